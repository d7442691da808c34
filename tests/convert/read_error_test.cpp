/*
 * Checks that an input that fails while being read is reported as a read error, with the field and
 * line reached, and is not taken for a patch that simply ends early.
 */
#include <gtest/gtest.h>

#include <istream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "convert/conversion.h"
#include "recording_sink.h"
#include "tests/support/patch_builder.h"

namespace murik::test {
namespace {

// A source whose reading breaks off with an error, as a failing disk or network share does,
// once its first `good` bytes have been read.
class BreakingSource final : public std::streambuf {
public:
    BreakingSource(std::string text, std::size_t good) : text_(std::move(text)), good_(good) {}

protected:
    int_type underflow() override {
        // The input functions of std::istream catch this exception and set badbit, which sets the
        // failure apart from an ordinary end of file.
        if (served_) throw std::runtime_error("device error");
        served_ = true;
        setg(text_.data(), text_.data(), text_.data() + good_);
        return traits_type::to_int_type(text_[0]);
    }

private:
    std::string text_;
    std::size_t good_;
    bool served_ = false;
};

TEST(ReadError, IsReportedAsSuchAtTheFieldWhereReadingBrokeOff) {
    const std::string patch = makePatch();
    // Seven lines and then three for each of 40 fields make 127, so reading breaks off exactly
    // where field 41 begins.
    BreakingSource source(patch, firstLines(patch, 7 + 3 * 40).size());
    std::istream input(&source);
    ParameterImage working{};
    const ParameterImage defaults{};
    RecordingSink diagnostics;
    const ConversionResult result =
        convertPatch(working, defaults, input, {"source.repatch", "out", "Patch", false}, diagnostics);
    ASSERT_FALSE(result.converted());
    EXPECT_EQ(result.failure->text, "the patch could not be read to its end");
    EXPECT_EQ(result.failure->field, 41);
    EXPECT_EQ(result.failure->reason, "reading the file failed after line 127");
}

}  // namespace
}  // namespace murik::test
