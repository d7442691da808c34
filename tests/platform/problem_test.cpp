/*
 * Checks Result<T> through halved, a small function that returns a plain value for an even number
 * and a Problem for an odd one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/problem.h"

namespace murik {
namespace {

Result<std::string> halved(int number) {
    if (number % 2 != 0) return Problem{std::to_string(number) + " is odd"};
    return std::to_string(number / 2);
}

TEST(Result, HoldsEitherTheValueOrTheProblemThatKeptItFromOne) {
    const Result<std::string> half = halved(8);
    ASSERT_TRUE(half);
    EXPECT_EQ(*half, "4");
    EXPECT_EQ(half->size(), 1u);

    const Result<std::string> none = halved(7);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.problem(), Problem{"7 is odd"});
}

TEST(Result, GivesTheFallbackOnlyWhereThereIsNoValue) {
    EXPECT_EQ(halved(8).valueOr("none"), "4");
    EXPECT_EQ(halved(7).valueOr("none"), "none");
}

// A value that cannot be copied is used and taken where it is held.
TEST(Result, LetsItsHolderUseAndTakeItsValue) {
    Result<std::unique_ptr<int>> held = std::make_unique<int>(4);
    ASSERT_TRUE(held);
    **held += 1;
    // The move takes the pointer out of the value, not the value out of held: held still counts as
    // having one, now a null pointer, so the check of held->get() below is allowed.
    const std::unique_ptr<int> taken = std::move(*held);
    EXPECT_EQ(*taken, 5);
    EXPECT_EQ(held->get(), nullptr);
}

}  // namespace
}  // namespace murik
