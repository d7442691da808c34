// Wildcard matching of any pattern against any name: the same answer as a plain table over the
// two, in time that a per-input limit bounds (a matcher that backtracks star by star would not).
// The input is the pattern, a zero byte, then the name.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cli/wildcards.h"
#include "convert/name_characters.h"
#include "fuzz_check.h"

namespace {

std::vector<std::string_view> charactersOf(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t bytes = murik::characterBytes(text, at);
        characters.push_back(text.substr(at, bytes));
        at += bytes;
    }
    return characters;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// matches[i][j]: the first i pattern characters match the first j name characters.
bool tableMatches(std::string_view pattern, std::string_view name) {
    const std::vector<std::string_view> p = charactersOf(pattern);
    const std::vector<std::string_view> n = charactersOf(name);
    std::vector<std::vector<bool>> matches(p.size() + 1, std::vector<bool>(n.size() + 1, false));
    matches[0][0] = true;
    for (std::size_t i = 1; i <= p.size(); ++i) {
        for (std::size_t j = 0; j <= n.size(); ++j) {
            if (p[i - 1] == "*") matches[i][j] = matches[i - 1][j] || (j > 0 && matches[i][j - 1]);
            else if (j > 0 && (p[i - 1] == "?" || same(p[i - 1], n[j - 1]))) matches[i][j] = matches[i - 1][j - 1];
        }
    }
    return matches[p.size()][n.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = input.find('\0');
    if (zero == std::string_view::npos) return 0;
    const std::string_view pattern = input.substr(0, zero);
    const std::string_view name = input.substr(zero + 1);
    if (murik::cli::wildcardMatches(pattern, name) != tableMatches(pattern, name))
        murik::fuzz::fail("wildcardMatches differs from the table");
    murik::fuzz::require(murik::cli::wildcardMatches(name, name) || name.find_first_of("*?") != std::string_view::npos,
                         "a name without wildcards does not match itself");
    return 0;
}
