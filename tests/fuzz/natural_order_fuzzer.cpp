// Natural order over names of any bytes: a total order, so that sorting a folder's names gives
// one order on every system, and the names' keys, made once, order them as comparing them does.
// The input holds up to three names separated by zero bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "batch/natural_order.h"
#include "fuzz_check.h"

namespace {

using murik::compareNaturally;
using murik::fuzz::require;

int sign(int order) { return order < 0 ? -1 : order > 0 ? 1 : 0; }

int keyOrder(std::string_view a, std::string_view b) {
    const auto order = murik::NaturalKey(a) <=> murik::NaturalKey(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> names;
    while (names.size() < 2 && rest.find('\0') != std::string_view::npos) {
        names.push_back(rest.substr(0, rest.find('\0')));
        rest.remove_prefix(names.back().size() + 1);
    }
    names.push_back(rest);
    for (const std::string_view a : names) {
        for (const std::string_view b : names) {
            const int ab = compareNaturally(a, b);
            require(sign(ab) == -sign(compareNaturally(b, a)), "the order is not antisymmetric");
            require((ab == 0) == (a == b), "two different names compare equal, or one name unequal to itself");
            if (keyOrder(a, b) != sign(ab)) murik::fuzz::fail("the keys order two names otherwise than comparing them");
            for (const std::string_view c : names)
                if (ab < 0 && compareNaturally(b, c) < 0) require(compareNaturally(a, c) < 0, "the order is not transitive");
        }
    }
    return 0;
}
