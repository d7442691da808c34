// On Linux, subfolders whose names differ only in case are one mirrored folder, as on Windows,
// read and recorded once: lib/Soft and lib/SOFT never read the presets under one spelling and
// write them under another.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/library_run.h"
#include "batch/library_scan.h"
#include "batch/presets_record.h"
#include "convert/default_image.h"
#include "tests/support/patch_builder.h"
#include "tests/support/quiet_run.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

TEST(MirroredFolders, NamesThatDifferOnlyInCaseShareTheFolderThatStands) {
    test::TempFolder library, out;
    const std::string soft = library.file("Soft"), capitals = library.file("SOFT");
    std::filesystem::create_directories(soft);
    test::writeFile(soft + "/Brightness Lead Version 2 A.repatch", test::generatedPatch(1));
    const ParameterImage defaults = makeDefaultImage();
    ParameterImage working{};
    test::QuietRun quiet;
    // Scans the library afresh each time, so what the second run knows of the first one's names
    // comes from what stands in the output folder.
    const auto runOver = [&] {
        std::vector<LibrarySource> sources;
        ScanTally tally;
        scanFolder(library.file(""), "", true, sources, tally);
        return runLibrary(sources, {out.path().string()}, working, defaults, quiet);
    };
    runOver();
    // The name is cut to 24 characters, ending in a space: "Brightness Lead Version 2 A" loses its
    // "2 A". The B patch added below is cut to the same 24, which makes the two clash.
    const std::string first = test::readFile(out.file("Soft/Brightness Lead Version .fxp"));

    std::filesystem::create_directories(capitals);
    // Generated from another number than the A patch, so that a preset replaced by this one would
    // show in its bytes.
    test::writeFile(capitals + "/Brightness Lead Version 2 B.repatch", test::generatedPatch(2));
    const std::vector<SourceOutcome> outcomes = runOver();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(test::readFile(out.file("Soft/Brightness Lead Version .fxp")), first) << "another patch's preset was replaced";
    // SOFT's patch comes first in this run, yet the plain name is already held by the earlier
    // run's preset. The number has to fit in the 24 characters too: 20 of the name, then the 4 of
    // " (2)".
    EXPECT_EQ(outcomes[0].preset, out.file("Soft/Brightness Lead Vers (2).fxp")) << "SOFT's patch, in Soft as it stands";
    EXPECT_EQ(out.listing(), "Soft") << "a second spelling of the folder was made";
    const auto record = recordEntries(test::readFile(out.file("Soft/" + std::string(kRecordFileName))));
    ASSERT_TRUE(record);
    // One record covers both spellings, with an entry for the patch of each.
    EXPECT_EQ(record->size(), 2u);
}

}  // namespace
}  // namespace murik
