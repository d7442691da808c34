#include "convert/source_paths.h"

namespace murik {
namespace {

std::size_t fileNameStart(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

std::string baseNameOf(std::string_view path) {
    const std::string_view name = path.substr(fileNameStart(path));
    return std::string(name.substr(0, name.rfind('.')));
}

std::string fileNameOf(std::string_view path) { return std::string(path.substr(fileNameStart(path))); }

std::string directoryOf(std::string_view path) { return std::string(path.substr(0, fileNameStart(path))); }

}  // namespace murik
