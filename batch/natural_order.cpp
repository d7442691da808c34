#include "batch/natural_order.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "convert/code_point_runs.h"
#include "platform/utf8.h"

namespace murik {
namespace {

struct PassedOverRange {
    std::uint16_t first;
    std::uint16_t last;
};

#include "batch/natural_order_table.inc"

static_assert(runsInOrder(kSortLetterRuns));
static_assert(std::is_sorted(std::begin(kPassedOverRanges), std::end(kPassedOverRanges),
                             [](const PassedOverRange& a, const PassedOverRange& b) { return a.last < b.first; }));

bool passedOver(char32_t codePoint) {
    const auto range = std::lower_bound(std::begin(kPassedOverRanges), std::end(kPassedOverRanges), codePoint,
                                        [](const PassedOverRange& r, char32_t c) { return r.last < c; });
    return range != std::end(kPassedOverRanges) && codePoint >= range->first;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// What names are compared by, one after another: a number (a run of digits) or a sort letter.
struct Element {
    bool number = false;
    std::string_view digits;  // of a number, without its leading zeros
    char32_t letter = 0;
};

class Elements {
public:
    explicit Elements(std::string_view text) : text_(text) {}

    // The next element, past the marks that are passed over; false at the end.
    bool next(Element& element) {
        while (at_ < text_.size()) {
            if (isDigit(text_[at_])) {
                element = {true, number(), 0};
                return true;
            }
            const platform::Utf8Character character = platform::utf8CharacterAt(text_, at_);
            at_ += character.bytes;
            if (character.valid && passedOver(character.codePoint)) continue;
            // a byte that is no UTF-8 sorts as itself
            element = {false, {}, character.valid ? mappedByRuns(kSortLetterRuns, character.codePoint) : character.codePoint};
            return true;
        }
        return false;
    }

private:
    std::string_view number() {
        const std::size_t start = at_;
        while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
        std::string_view digits = text_.substr(start, at_ - start);
        while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
        return digits;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// A key's units, one after another: each sort letter L as 2L + 2; each number as kNumber, the count
// of its digits and its digits, which compare as compareElements compares numbers; then kEnd;
// then the name's bytes, which break the tie as compareNaturally does. Letters lie below U+110000
// (a byte that is no UTF-8 sorts as a value up to 0xFF), so 2L + 2 fits a unit.
constexpr char32_t kEnd = 0;                 // below every element: a name that ends first comes first
constexpr char32_t kNumber = 2 * U'0' + 1;  // after the letters below '0', before all the others

char32_t letterUnit(char32_t letter) { return 2 * letter + 2; }

template <typename T>
int order(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

int compareElements(const Element& a, const Element& b) {
    if (a.number && b.number)  // the longer number, once its leading zeros are gone, is the larger
        return a.digits.size() != b.digits.size() ? order(a.digits.size(), b.digits.size()) : order(a.digits, b.digits);
    if (a.number) return b.letter < U'0' ? 1 : -1;
    if (b.number) return a.letter < U'0' ? -1 : 1;
    return order(a.letter, b.letter);
}

}  // namespace

int compareNaturally(std::string_view a, std::string_view b) {
    Elements left(a);
    Elements right(b);
    Element x;
    Element y;
    while (true) {
        const bool moreLeft = left.next(x);
        const bool moreRight = right.next(y);
        if (!moreLeft || !moreRight) {
            if (moreLeft != moreRight) return moreLeft ? 1 : -1;
            break;
        }
        if (const int elements = compareElements(x, y); elements != 0) return elements;
    }
    // UTF-8 bytes compare as their code points do
    return order(a, b);
}

bool naturallyBefore(std::string_view a, std::string_view b) { return compareNaturally(a, b) < 0; }

NaturalKey::NaturalKey(std::string_view name) {
    units_.reserve(2 * name.size() + 1);
    Elements elements(name);
    for (Element element; elements.next(element);) {
        if (!element.number) {
            units_ += letterUnit(element.letter);
            continue;
        }
        units_ += kNumber;
        units_ += static_cast<char32_t>(element.digits.size());
        units_.append(element.digits.begin(), element.digits.end());
    }
    units_ += kEnd;
    for (const char byte : name) units_ += static_cast<unsigned char>(byte);
}

}  // namespace murik
