#pragma once
// A zero-terminated single-byte text in a fixed 256-byte field: 255 characters and the terminator.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace murik {

class FixedText {
public:
    static constexpr std::size_t kCapacity = 255;

    FixedText() = default;
    explicit FixedText(std::string_view text) { assign(text); }
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }

    // Keeps the first 255 characters; the rest of the field is cleared.
    void assign(std::string_view text);
    void append(std::string_view text);
    void clear() { bytes_.fill('\0'); }

    static bool fits(std::string_view text) { return text.size() <= kCapacity; }

    const char* c_str() const { return bytes_.data(); }
    std::string_view view() const { return std::string_view(bytes_.data()); }
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return view().size(); }
    bool empty() const { return bytes_[0] == '\0'; }

    friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

private:
    std::array<char, kCapacity + 1> bytes_{};
};

}  // namespace murik
