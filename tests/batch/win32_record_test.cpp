// On Windows the record of presets and its lock carry the hidden attribute, where the dot that
// starts their names hides nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "batch/library_run.h"
#include "batch/presets_record.h"
#include "convert/default_image.h"
#include "platform/win32/wide_text.h"
#include "tests/support/patch_builder.h"
#include "tests/support/quiet_run.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

TEST(Win32Record, TheRecordAndItsLockAreHidden) {
    test::TempFolder library, out;
    test::writeFile(library.file("Pad.repatch"), test::generatedPatch(1));
    const ParameterImage defaults = makeDefaultImage();
    ParameterImage working{};
    test::QuietRun quiet;
    runLibrary({{library.file("Pad.repatch"), ""}}, {out.path().string()}, working, defaults, quiet);
    for (const std::string_view name : {kRecordFileName, kRecordLockName}) {
        const DWORD attributes = GetFileAttributesW(platform::shownWideOf(out.file(name)).c_str());
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << name;
        EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u) << name;
    }
}

}  // namespace
}  // namespace murik
