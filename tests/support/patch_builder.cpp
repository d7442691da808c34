/*
 * Writes patch text of a fixed shape, 7 header lines and 493 fields of three lines, 1486 lines in
 * all, and cuts it short on request. Generated patches go through the same builder, with values
 * computed from field and file number.
 */
#include "patch_builder.h"

namespace murik::test {

std::string makePatch(const std::map<int, std::string>& values, std::string_view lineEnd) {
    constexpr int kHeaderLines = 7;
    constexpr int kFields = 493;
    std::string patch;
    for (int line = 1; line <= kHeaderLines; ++line) patch.append("header ").append(std::to_string(line)).append(lineEnd);
    for (int field = 1; field <= kFields; ++field) {
        const auto value = values.find(field);
        patch.append("\t{").append(lineEnd);
        patch.append(value == values.end() ? "0" : value->second).append(lineEnd);
        patch.append("\t}").append(lineEnd);
    }
    return patch;
}

// Asking for 8 lines gives the headers and the first field's opening brace; 0 gives an empty text,
// and more lines than there are gives the whole patch.
std::string firstLines(const std::string& patch, int lines) {
    std::size_t end = 0;
    for (int line = 0; line < lines && end != std::string::npos; ++line) {
        end = patch.find('\n', end);
        if (end != std::string::npos) ++end;
    }
    return end == std::string::npos ? patch : patch.substr(0, end);
}

std::string generatedPatch(int file) {
    std::map<int, std::string> fields;
    // For file 1, field 1 becomes "2.8", two tabs and "true"; odd files end their lines with a
    // carriage return and line feed.
    for (int k = 1; k <= 493; ++k)
        fields[k] = std::to_string((k + file) % 7) + "." + std::to_string((k * 7 + file) % 1000) +
                    ((k + file) % 3 == 0 ? "\t\tfalse" : "\t\ttrue");
    return makePatch(fields, file % 2 == 0 ? "\n" : "\r\n");
}

}  // namespace murik::test
