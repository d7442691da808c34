/*
 * Copies the printable start of a name, stopping at the first other byte, the terminating zero
 * included.
 */
#include "plugin/program_name.h"

namespace murik {
namespace {

bool printable(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte <= 0x7F;
}

}  // namespace

void cleanProgramName(const char* source, char* destination) {
    int length = 0;
    // The length is tested first, so source[24] is never read.
    while (length < kProgramNameLength && printable(source[length])) {
        destination[length] = source[length];
        ++length;
    }
    destination[length] = '\0';
}

}  // namespace murik
