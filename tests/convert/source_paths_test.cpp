/*
 * Checks how a source path is split into folder, file name and base name. Each table row goes
 * through expectSplit, which calls the three functions on the same path, and the table for the
 * system's own separators is picked at run time.
 */
#include <gtest/gtest.h>

#include "convert/source_paths.h"
#include "platform/files.h"

namespace murik {
namespace {

struct PathCase {
    const char* path;
    const char* baseName;
    const char* directory;
};

// Paths every system splits alike.
const PathCase kPaths[] = {
    {"/home/me/banks.old/Lead.repatch", "Lead", "/home/me/banks.old/"},
    {"C:/v1.2/Pad", "Pad", "C:/v1.2/"},  // a dot in a folder is no extension
    {"C:/Patches/a.b.repatch", "a.b", "C:/Patches/"},
    {"C:/Patches/.repatch", "", "C:/Patches/"},
    {"Bare.repatch", "Bare", ""},
};

// Windows splits at both separators.
const PathCase kWindowsPaths[] = {
    {"C:\\Patches\\Warm Pad.repatch", "Warm Pad", "C:\\Patches\\"},
    {"C:\\mixed/sub\\Bass.repatch", "Bass", "C:\\mixed/sub\\"},
    {"C:\\", "", "C:\\"},
};

// On Linux a backslash is part of a name.
const PathCase kLinuxPaths[] = {
    {"back\\slash.repatch", "back\\slash", ""},
    {"lib/sub\\/inner.repatch", "inner", "lib/sub\\/"},
    {"lib/sub\\inner.repatch", "sub\\inner", "lib/"},
    {"C:\\Patches\\Warm Pad.repatch", "C:\\Patches\\Warm Pad", ""},
};

void expectSplit(const PathCase& c) {
    EXPECT_EQ(baseNameOf(c.path), c.baseName) << c.path;
    EXPECT_EQ(directoryOf(c.path), c.directory) << c.path;
    // The directory keeps its final separator, so directory and file name together give the path
    // again: "C:/Patches/a.b.repatch" without its first 11 characters is "a.b.repatch".
    EXPECT_EQ(fileNameOf(c.path), std::string(c.path).substr(std::string(c.directory).size())) << c.path;
}

TEST(SourcePaths, SplitFolderAndBaseNameAtTheSystemsSeparators) {
    for (const PathCase& c : kPaths) expectSplit(c);
    // Both tables hold "C:\Patches\Warm Pad.repatch" with different results, so just one of them
    // can apply.
    if (platform::pathSeparator() == '\\')
        for (const PathCase& c : kWindowsPaths) expectSplit(c);
    else
        for (const PathCase& c : kLinuxPaths) expectSplit(c);
}

}  // namespace
}  // namespace murik
