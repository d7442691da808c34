// The record of presets read from any bytes (a damaged, cut or foreign file): it is read whole
// or not at all, and whatever it gives is written back as a record that reads the same. Any
// entries, of any bytes, written as a record read back exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "batch/presets_record.h"
#include "fuzz_check.h"

namespace {

using murik::fuzz::require;

bool sameEntries(const std::vector<murik::RecordEntry>& a, const std::vector<murik::RecordEntry>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].fileName != b[i].fileName || a[i].source != b[i].source || a[i].sha256 != b[i].sha256) return false;
    return true;
}

// Entries whose names and sources are the input's bytes, three zero-separated fields at a time.
std::vector<murik::RecordEntry> entriesOf(std::string_view input) {
    std::vector<murik::RecordEntry> entries;
    const std::string digest(64, 'a');
    while (!input.empty()) {
        const std::size_t nameEnd = std::min(input.find('\0'), input.size());
        const std::string_view name = input.substr(0, nameEnd);
        input.remove_prefix(std::min(nameEnd + 1, input.size()));
        const std::size_t sourceEnd = std::min(input.find('\0'), input.size());
        const std::string_view source = input.substr(0, sourceEnd);
        input.remove_prefix(std::min(sourceEnd + 1, input.size()));
        if (name.empty() || source.empty() || name.find_first_of("/\\") != std::string_view::npos) continue;
        entries.push_back({std::string(name), std::string(source), digest});
    }
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto read = murik::recordEntries(input)) {
        const auto again = murik::recordEntries(murik::recordText(*read));
        require(again && sameEntries(*again, *read), "a record read and written again reads otherwise");
    }
    const std::vector<murik::RecordEntry> entries = entriesOf(input);
    const auto back = murik::recordEntries(murik::recordText(entries));
    require(back && sameEntries(*back, entries), "entries written as a record read back otherwise");
    return 0;
}
