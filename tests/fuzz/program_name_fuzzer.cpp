// Program-name cleaning over arbitrary bytes: directly, in place, and through the host's
// effSetProgramName, effGetProgramName and effGetProgramNameIndexed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "hosted_instance.h"
#include "plugin/program_name.h"

namespace {

using murik::fuzz::require;
using murik::kProgramNameLength;

bool printable(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte <= 0x7F;
}

// The leading printable characters of the input, at most 24 of them.
std::string expectedName(const std::string& input) {
    std::size_t length = 0;
    while (length < input.size() && length < static_cast<std::size_t>(kProgramNameLength) && printable(input[length]))
        ++length;
    return input.substr(0, length);
}

// Holds for every name the plug-in hands out.
void requireCleanName(const std::string& name, const std::string& what) {
    require(name.size() <= static_cast<std::size_t>(kProgramNameLength), what + " longer than 24: " + name);
    for (const char c : name) require(printable(c), what + " holds an unprintable byte");
}

// Exactly the buffer the host offers, so AddressSanitizer sees a byte written past it.
std::string readName(murik::test::HostedPlugin& hosted, VstInt32 opcode) {
    const auto buffer = std::make_unique<char[]>(kProgramNameLength + 1);
    std::memset(buffer.get(), 'x', kProgramNameLength + 1);
    const VstIntPtr answer = hosted.dispatch(opcode, 0, 0, buffer.get());
    if (opcode == effGetProgramNameIndexed) require(answer == 1, "effGetProgramNameIndexed of program 0 refused");
    require(std::memchr(buffer.get(), '\0', kProgramNameLength + 1) != nullptr, "program name not terminated");
    return buffer.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The host's text is terminated; bytes after a zero are never part of the name.
    const auto source = std::make_unique<char[]>(size + 1);
    std::memcpy(source.get(), data, size);
    source[size] = '\0';
    const std::string input(source.get());
    const std::string expected = expectedName(input);

    char cleaned[kProgramNameLength + 1];
    murik::cleanProgramName(source.get(), cleaned);
    require(cleaned == expected, "cleaned '" + std::string(cleaned) + "', expected '" + expected + "'");

    // In place, the text itself is the destination.
    std::string inPlace = input;
    inPlace.resize(std::max(inPlace.size(), static_cast<std::size_t>(kProgramNameLength) + 1), '\0');
    murik::cleanProgramName(inPlace.data(), inPlace.data());
    require(std::string(inPlace.c_str()) == expected, "cleaned in place to '" + std::string(inPlace.c_str()) + "'");

    auto& hosted = murik::fuzz::hostedInstance();
    const std::string before = readName(hosted, effGetProgramName);
    hosted.dispatch(effSetProgramName, 0, 0, source.get());
    const std::string after = readName(hosted, effGetProgramName);
    requireCleanName(after, "effGetProgramName");
    // A name that cleans to nothing keeps the one before.
    require(after == (expected.empty() ? before : expected),
            "program name '" + after + "' after setting '" + expected + "' over '" + before + "'");
    require(input.rfind(after, 0) == 0 || expected.empty(), "program name is not a prefix of the input");

    const std::string indexed = readName(hosted, effGetProgramNameIndexed);
    requireCleanName(indexed, "effGetProgramNameIndexed");
    require(indexed == after, "effGetProgramNameIndexed '" + indexed + "' differs from '" + after + "'");
    murik::fuzz::requireOnlyCallsAHostExpects();
    return 0;
}
