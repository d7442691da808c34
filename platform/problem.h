#pragma once
// The one shape of a failure outside the conversion itself: what can fail gives a Result<T>, a
// value or the Problem that kept it from one, or std::optional<Problem> where there is no value
// (nothing means it went). The conversion's own outcome is convert/conversion.h's
// ConversionFailure, which a Problem's words become where a source fails.
// (C++23's std::expected is not at hand: clang 14's library lacks it, and the product is C++20.)

#include <string>
#include <utility>
#include <variant>

namespace murik {

// What went wrong, in the words a person reads: the system's own reason ("Permission denied"),
// or ours ("the preset is read-only").
struct Problem {
    std::string words;

    bool operator==(const Problem&) const = default;
};

template <class T>
class Result {
public:
    Result(T value) : held_(std::in_place_index<0>, std::move(value)) {}
    Result(Problem problem) : held_(std::in_place_index<1>, std::move(problem)) {}

    bool hasValue() const { return held_.index() == 0; }
    explicit operator bool() const { return hasValue(); }

    // Only where hasValue().
    const T& value() const { return std::get<0>(held_); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    T& value() { return std::get<0>(held_); }
    T& operator*() { return value(); }
    T* operator->() { return &value(); }

    // Only where !hasValue().
    const Problem& problem() const { return std::get<1>(held_); }

    // The value, or `fallback` where there is none: for a caller to whom the problem changes nothing.
    T valueOr(T fallback) && { return hasValue() ? std::get<0>(std::move(held_)) : std::move(fallback); }

private:
    std::variant<T, Problem> held_;
};

}  // namespace murik
