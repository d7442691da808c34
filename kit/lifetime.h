#pragma once
// Lets code that called out (a listener may open a modal dialog, during which the host may close
// the editor) learn afterwards whether an object it used is still there.

#include <memory>
#include <utility>

namespace murik::kit {

class Lifetime {
public:
    class Watch {
    public:
        bool alive() const { return !token_.expired(); }

    private:
        friend class Lifetime;
        explicit Watch(std::weak_ptr<const char> token) : token_(std::move(token)) {}
        std::weak_ptr<const char> token_;
    };

    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    Watch watch() const { return Watch(token_); }

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace murik::kit
