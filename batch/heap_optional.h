#pragma once
// An optional value kept on the heap: one pointer where it is absent. For the parts of a run's
// record of each source (library_scan.h, run_conversion.h) that most sources lack, a failure
// or a reason to skip, so that a run of 100,000 sources does not keep room for them all. It is
// used as std::optional is: tested, dereferenced, assigned a value, std::nullopt or an optional.

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace murik {

template <typename T>
class HeapOptional {
public:
    HeapOptional() = default;
    HeapOptional(std::nullopt_t) {}
    HeapOptional(T value) : value_(std::make_unique<T>(std::move(value))) {}
    HeapOptional(const std::optional<T>& value) : value_(value ? std::make_unique<T>(*value) : nullptr) {}
    HeapOptional(std::optional<T>&& value) : value_(value ? std::make_unique<T>(std::move(*value)) : nullptr) {}
    HeapOptional(const HeapOptional& other) : value_(other ? std::make_unique<T>(*other) : nullptr) {}
    HeapOptional(HeapOptional&&) noexcept = default;
    HeapOptional& operator=(const HeapOptional& other) {
        if (this != &other) value_ = other ? std::make_unique<T>(*other) : nullptr;
        return *this;
    }
    HeapOptional& operator=(HeapOptional&&) noexcept = default;
    HeapOptional& operator=(std::nullopt_t) {
        value_.reset();
        return *this;
    }
    HeapOptional& operator=(T value) {
        value_ = std::make_unique<T>(std::move(value));
        return *this;
    }

    bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return value_.get(); }
    const T* operator->() const { return value_.get(); }
    T value_or(T otherwise) const { return value_ ? *value_ : std::move(otherwise); }
    void reset() { value_.reset(); }

    friend bool operator==(const HeapOptional& a, std::nullopt_t) { return !a; }
    friend bool operator==(const HeapOptional& a, const HeapOptional& b) {
        return a && b ? *a == *b : a.has_value() == b.has_value();
    }
    // Compares as std::optional<T> with a value: equal only when it holds one equal to it.
    template <typename U>
        requires(!std::is_same_v<U, HeapOptional> && !std::is_same_v<U, std::nullopt_t>)
    friend bool operator==(const HeapOptional& a, const U& value) {
        return a && *a == value;
    }

private:
    std::unique_ptr<T> value_;
};

}  // namespace murik
