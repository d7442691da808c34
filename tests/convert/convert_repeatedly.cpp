// Converts one patch into one preset name again and again, as one of several programs writing
// into the same folder at the same time.
//   convert_repeatedly SOURCE EXPORT_FOLDER PRESET_NAME TIMES
// Prints every failure; exits with 1 when there was any.
#include <cstdio>
#include <string>

#include "convert/conversion.h"
#include "convert/default_image.h"

namespace {

class Silent final : public murik::DiagnosticSink {
public:
    void diagnostic(const murik::Diagnostic&) override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: convert_repeatedly SOURCE EXPORT_FOLDER PRESET_NAME TIMES\n");
        return 2;
    }
    const murik::ConversionJob job{argv[1], argv[2], argv[3], true};
    const murik::ParameterImage defaults = murik::makeDefaultImage();
    murik::ParameterImage working{};
    Silent silent;
    int failed = 0;
    for (int i = 0, times = std::stoi(argv[4]); i < times; ++i) {
        const murik::ConversionResult result = murik::convertPatch(working, defaults, job, silent);
        if (result.converted()) continue;
        ++failed;
        std::printf("write %d failed: %s\n", i, result.failure->text.c_str());
    }
    return failed == 0 ? 0 : 1;
}
