#pragma once
// A zero-terminated text of at most 255 characters in a fixed field. Characters are counted as
// names are (convert/name_characters.h), so the field holds 255 of them in UTF-8, four bytes
// each at most, and the terminator.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace murik {

class FixedText {
public:
    static constexpr std::size_t kCapacity = 255;        // characters
    static constexpr std::size_t kBytes = 4 * kCapacity;  // what 255 characters take at most

    FixedText() = default;
    explicit FixedText(std::string_view text) { assign(text); }
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }

    // Keeps the first 255 characters; the rest of the field is cleared.
    void assign(std::string_view text);
    // Keeps as many of the text's first characters as still fit.
    void append(std::string_view text);
    void clear() { bytes_.fill('\0'); }

    static bool fits(std::string_view text);

    const char* c_str() const { return bytes_.data(); }
    std::string_view view() const { return std::string_view(bytes_.data()); }
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return view().size(); }  // bytes
    bool empty() const { return bytes_[0] == '\0'; }

    friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

private:
    std::array<char, kBytes + 1> bytes_{};
};

}  // namespace murik
