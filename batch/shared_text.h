#pragma once
// A text that copies share rather than repeat: the relative folder that every source scanned in
// one folder carries (library_scan.h) is kept once for them all, whatever their number.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace murik {

class SharedText {
public:
    SharedText() = default;
    SharedText(std::string text)
        : text_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}

    const std::string& str() const { return text_ ? *text_ : noText(); }
    operator const std::string&() const { return str(); }
    bool empty() const { return str().empty(); }

    friend bool operator==(const SharedText& a, std::string_view b) { return a.str() == b; }

private:
    static const std::string& noText() {
        static const std::string none;
        return none;
    }
    std::shared_ptr<const std::string> text_;  // none for ""
};

}  // namespace murik
