/*
 * Splits a table of paths with baseNameOf and directoryOf. The cut falls after the last slash or
 * backslash, and the base name then loses what follows its own last dot, so a.b.repatch gives a.b.
 */
#include <gtest/gtest.h>

#include "convert/source_paths.h"

namespace murik {
namespace {

struct PathCase {
    const char* path;
    const char* baseName;
    const char* directory;
};

// The folder keeps its closing separator. It is empty when the path has none, and a path that ends
// in a separator has an empty base name.
const PathCase kPaths[] = {
    {"C:\\Patches\\Warm Pad.repatch", "Warm Pad", "C:\\Patches\\"},
    {"C:\\Patches\\a.b.repatch", "a.b", "C:\\Patches\\"},
    {"C:\\v1.2\\Pad", "Pad", "C:\\v1.2\\"},            // a dot in a folder is no extension
    {"/home/me/banks.old/Lead.repatch", "Lead", "/home/me/banks.old/"},
    {"C:\\mixed/sub\\Bass.repatch", "Bass", "C:\\mixed/sub\\"},
    {"C:\\Patches\\.repatch", "", "C:\\Patches\\"},
    {"Bare.repatch", "Bare", ""},
    {"C:\\", "", "C:\\"},
};

TEST(SourcePaths, SplitFolderAndBaseName) {
    for (const PathCase& c : kPaths) {
        EXPECT_EQ(baseNameOf(c.path), c.baseName) << c.path;
        EXPECT_EQ(directoryOf(c.path), c.directory) << c.path;
    }
}

}  // namespace
}  // namespace murik
