// The file functions on the disk, natively and (as a whole program) under Wine, with names and
// lengths that the ANSI functions of Windows could not handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace murik::platform {
namespace {

// preferred_separator is a wchar_t on Windows and a char elsewhere; both compare with the wide
// literal, so one expression serves either system.
constexpr bool kOnWindows = std::filesystem::path::preferred_separator == L'\\';

// The span only borrows the characters, so text must outlive it. A string literal always does.
std::span<const unsigned char> bytesOf(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

std::string contentOf(const std::string& path) {
    ReadFile file(path);
    // The reason comes back in angle brackets in place of the contents, so a file that did not
    // open fails a comparison visibly and is not mistaken for an empty one.
    if (!file.isOpen()) return "<" + file.problem()->words + ">";
    return {std::istreambuf_iterator<char>(file.stream()), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const FolderEntry& entry : listFolder(folder).entries) names.push_back(entry.name);
    // Sorted so that expectations do not depend on the order in which the entries are listed.
    std::sort(names.begin(), names.end());
    return names;
}

// A problem, in words that say something.
bool saysWhy(const std::optional<Problem>& problem) { return problem && !problem->words.empty(); }

std::function<void(ByteSink&)> filling(std::string_view text) {
    // The lambda copies the view and not the characters behind it, so the text must live as long
    // as the returned function may be called.
    return [text](ByteSink& sink) { sink.write(bytesOf(text)); };
}

// made() is tested before it is dereferenced, so a problem counts as not written, just as a taken
// name does.
bool isWritten(const TemporaryFile& file) { return file.made() && *file.made() == NewFile::written; }

// `text` written to a new temporary file at `temporary` and moved over `path`.
std::optional<Problem> replacedThrough(const std::string& temporary, const std::string& path, std::string_view text) {
    // A local object, so a temporary that was not moved is removed on return, whichever return is
    // taken.
    TemporaryFile file(temporary, filling(text));
    if (!file.made()) return file.made().problem();
    // A taken name is an outcome of made() and not a problem; it is turned into one here, so that
    // callers have a single optional to check.
    if (!isWritten(file)) return Problem{"something stands at " + temporary};
    return file.replace(path);
}

// GoogleTest builds a new fixture for every test, so each has its own TempFolder object. Many
// tests compare the whole listing of that folder, so anything extra left in it makes them fail.
class Files : public testing::Test {
protected:
    std::string at(const std::string& name) const { return folder.file(name); }

    test::TempFolder folder;
};

TEST_F(Files, ANewFileIsWrittenOnceAndNeverOpenedAgain) {
    // The fallback is the outcome that would be wrong: if the call gives a problem, valueOr yields
    // nameTaken and the expectation fails. The next line does the same the other way round.
    EXPECT_EQ(writeNewFile(at("A.fxp"), bytesOf("first")).valueOr(NewFile::nameTaken), NewFile::written);
    EXPECT_EQ(writeNewFile(at("A.fxp"), bytesOf("second")).valueOr(NewFile::written), NewFile::nameTaken);
    EXPECT_EQ(contentOf(at("A.fxp")), "first");
}

TEST_F(Files, AFileThatDoesNotOpenLeavesAFailedStreamAndItsReason) {
    ASSERT_EQ(createFolders(at("Sub")), std::nullopt);
    // One path has nothing at it, the other has a folder, which exists but cannot be read as a
    // file.
    for (const std::string& path : {at("missing.repatch"), at("Sub")}) {
        ReadFile file(path);
        EXPECT_FALSE(file.isOpen()) << path;
        EXPECT_TRUE(saysWhy(file.problem())) << path;
        EXPECT_TRUE(file.stream().fail() && !file.stream().bad()) << path << ": it did not break off, it never began";
    }
}

TEST_F(Files, ATemporaryFileReplacesTheOlderFileAndRemovingRemoves) {
    writeNewFile(at("old"), bytesOf("old"));
    const std::optional<Problem> replaced = replacedThrough(at("new"), at("old"), "new");
    // The streamed message is evaluated only when the assertion fails, so replaced is not
    // dereferenced while it is empty.
    ASSERT_FALSE(replaced) << replaced->words;
    EXPECT_EQ(namesIn(folder.file("")), std::vector<std::string>{"old"});
    EXPECT_EQ(contentOf(at("old")), "new");
    // The folder of the target does not exist, so the temporary is written and only the move
    // fails, which is the case where it has to be cleaned up.
    const std::optional<Problem> nowhere = replacedThrough(at("new"), at("missing") + pathSeparator() + "old", "x");
    EXPECT_TRUE(saysWhy(nowhere));
    EXPECT_EQ(namesIn(folder.file("")), std::vector<std::string>{"old"}) << "the temporary that did not move is gone";
    EXPECT_TRUE(removeFile(at("old")));
    EXPECT_FALSE(removeFile(at("old")));
}

// What stands at a temporary's name is never opened; a temporary that is not moved goes.
TEST_F(Files, ATemporaryFileIsMadeOnlyWhereNothingStandsAndGoesUnlessMoved) {
    writeNewFile(at("taken"), bytesOf("theirs"));
    {
        // The inner block ends the life of both objects before the last expectations. Destroying
        // onTaken must leave the file alone, since it did not make it, while dropped must take its
        // own file along.
        const TemporaryFile onTaken(at("taken"), filling("ours"));
        ASSERT_TRUE(onTaken.made()) << onTaken.made().problem().words;
        EXPECT_EQ(*onTaken.made(), NewFile::nameTaken);
        const TemporaryFile dropped(at("dropped"), filling("ours"));
        ASSERT_TRUE(isWritten(dropped));
        EXPECT_EQ(namesIn(folder.file("")), (std::vector<std::string>{"dropped", "taken"}));
    }
    EXPECT_EQ(namesIn(folder.file("")), std::vector<std::string>{"taken"});
    EXPECT_EQ(contentOf(at("taken")), "theirs");
}

// A name another program takes after the temporary was written (and, on Windows, while it is
// still open) is said taken: both files are as they were, and the temporary then goes.
TEST_F(Files, AFreeNameTakenJustBeforeTheMoveIsSaidTakenAndKept) {
    {
        TemporaryFile temporary(at("new"), filling("ours"));
        ASSERT_TRUE(isWritten(temporary));
        // The rival file appears once the temporary is complete, so looking at the name earlier
        // would not have found it; the move itself has to notice.
        writeNewFile(at("Bass.fxp"), bytesOf("theirs"));
        const Result<Moved> moved = temporary.moveToFreeName(at("Bass.fxp"));
        ASSERT_TRUE(moved) << moved.problem().words;
        EXPECT_EQ(*moved, Moved::nameTaken);
        EXPECT_EQ(contentOf(at("Bass.fxp")), "theirs");
        // The temporary still stands beside the rival file because its object is still in scope;
        // the listing after the block shows it gone.
        EXPECT_EQ(namesIn(folder.file("")), (std::vector<std::string>{"Bass.fxp", "new"}));
    }
    EXPECT_EQ(namesIn(folder.file("")), std::vector<std::string>{"Bass.fxp"});
    // The same temporary name is used again, which succeeds only because the first one was
    // removed.
    TemporaryFile temporary(at("new"), filling("ours"));
    ASSERT_TRUE(isWritten(temporary));
    const Result<Moved> moved = temporary.moveToFreeName(at("Pad.fxp"));
    ASSERT_TRUE(moved) << moved.problem().words;
    EXPECT_EQ(*moved, Moved::moved);
    EXPECT_EQ(contentOf(at("Pad.fxp")), "ours");
    EXPECT_EQ(namesIn(folder.file("")), (std::vector<std::string>{"Bass.fxp", "Pad.fxp"}));
}

// Names Explorer shows: each is written, listed, read, replaced and removed under its very name.
class NamedFile : public Files, public testing::WithParamInterface<const char*> {};

TEST_P(NamedFile, KeepsItsVeryNameThroughEveryOperation) {
    const std::string name = GetParam();
    // The name serves as the contents too, so reading it back shows that this very file was
    // opened. For "Pad." the temporary is "Pad..new", so the trailing dot is put to the test by
    // the move's target.
    const std::optional<Problem> replaced = replacedThrough(at(name + ".new"), at(name), name);
    ASSERT_FALSE(replaced) << replaced->words;
    const FolderListing listing = listFolder(folder.file(""));
    // Exactly one entry means that the temporary is gone as well, and it guards the use of
    // entries[0] below.
    ASSERT_EQ(listing.entries.size(), 1u) << (listing.problem ? listing.problem->words : "");
    EXPECT_EQ(listing.entries[0].name, name);
    EXPECT_EQ(listing.entries[0].kind, EntryKind::file);
    EXPECT_EQ(contentOf(at(name)), name);
    EXPECT_FALSE(isReadOnlyFile(at(name)));
    EXPECT_TRUE(removeFile(at(name)));
}

// Ordinary Windows path handling strips a trailing dot or space, so "Pad." and "Pad " would both
// become "Pad". The emoji lies outside the basic plane and takes two UTF-16 units.
INSTANTIATE_TEST_SUITE_P(Names, NamedFile,
                         testing::Values("Бас Тёплый.repatch", "🎹 Keys.repatch", "Pad.", "Pad ", "Drum & Bass;1,2=3",
                                         "日本語のパッチ.fxp", "~murik-1-0.tmp"));

TEST_F(Files, FoldersOfAnyNameAreMadeAndListedAsFolders) {
    // Three levels made by one call, the middle one ending in a dot and the last in a space.
    const std::string deep = at("Тёплые пэды") + pathSeparator() + "Глубже." + pathSeparator() + "🎹 ";
    ASSERT_EQ(createFolders(deep), std::nullopt);
    EXPECT_TRUE(isFolder(deep));
    EXPECT_EQ(createFolders(deep), std::nullopt) << "a folder that stands is no failure";
    // Only direct children are listed: the emoji folder two levels down does not appear.
    const FolderListing listing = listFolder(at("Тёплые пэды"));
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].name, "Глубже.");
    EXPECT_EQ(listing.entries[0].kind, EntryKind::folder);
    EXPECT_EQ(namesIn(deep), std::vector<std::string>{});
}

TEST_F(Files, AFileInTheWayOfAFolderIsReported) {
    writeNewFile(at("file"), bytesOf("x"));
    // The file stands in the way first as a parent and then, on the next line, as the folder
    // itself. Only a folder that already stands is accepted.
    EXPECT_TRUE(saysWhy(createFolders(at("file") + pathSeparator() + "sub")));
    EXPECT_TRUE(saysWhy(createFolders(at("file"))));
    EXPECT_FALSE(isFolder(at("file")));
    EXPECT_TRUE(saysWhy(listFolder(at("file")).problem));
    EXPECT_TRUE(saysWhy(listFolder(at("missing")).problem));
}

// "." and ".." and doubled or trailing separators mean what the system makes of them.
TEST_F(Files, DotsAndSeparatorsResolveAsTheSystemResolvesThem) {
    ASSERT_EQ(createFolders(at("a") + pathSeparator() + "b"), std::nullopt);
    // With / as separator this is a/b/.././/x.txt: b is entered and left again, so the file must
    // land in a, next to b.
    const std::string viaDots = at("a") + pathSeparator() + "b" + pathSeparator() + ".." + pathSeparator() + "." +
                                pathSeparator() + pathSeparator() + "x.txt";
    ASSERT_EQ(writeNewFile(viaDots, bytesOf("x")).valueOr(NewFile::nameTaken), NewFile::written);
    EXPECT_EQ(contentOf(at("a") + pathSeparator() + "x.txt"), "x");
    EXPECT_EQ(namesIn(at("a") + pathSeparator()), (std::vector<std::string>{"b", "x.txt"}));
}

TEST_F(Files, ARelativePathIsTakenFromTheCurrentFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const Result<NewFile> made = writeNewFile("relative.txt", bytesOf("here"));
    const std::string read = contentOf(std::string{'.', pathSeparator()} + "relative.txt");
    // The current folder belongs to the whole process, so it is put back before the first ASSERT,
    // which would leave the test early and strand later tests in this folder. That is why the
    // results are stored first and checked afterwards.
    std::filesystem::current_path(before);
    ASSERT_TRUE(made) << made.problem().words;
    EXPECT_EQ(*made, NewFile::written);
    EXPECT_EQ(read, "here");
    // Reading by the full path shows that the relative name landed in the test's folder.
    EXPECT_EQ(contentOf(at("relative.txt")), "here");
}

// Windows' MAX_PATH is 260 characters; every operation goes beyond it.
TEST_F(Files, PathsOfMoreThan300CharactersWork) {
    std::string deep = at("long");
    // Six levels, a to f, each a separator and 60 letters, add 6 * 61 = 366 characters. Each
    // single name stays short, so it is the length of the whole path that is tested.
    for (char c = 'a'; c < 'g'; ++c) deep += pathSeparator() + std::string(60, c);
    const std::string file = deep + pathSeparator() + "Бас Тёплый.repatch";
    // size() counts UTF-8 bytes, in which a Cyrillic letter takes two: the file name has 18
    // characters but 27 bytes.
    ASSERT_GT(file.size(), 400u);
    ASSERT_EQ(createFolders(deep), std::nullopt);
    EXPECT_TRUE(isFolder(deep));
    const std::optional<Problem> replaced = replacedThrough(file + ".new", file, "deep");
    EXPECT_FALSE(replaced) << replaced->words;
    EXPECT_EQ(contentOf(file), "deep");
    EXPECT_EQ(namesIn(deep), std::vector<std::string>{"Бас Тёплый.repatch"});
    EXPECT_TRUE(removeFile(file));
}

// Beyond what any system takes, every operation fails with a reason and nothing is made.
TEST_F(Files, PathsOf32000CharactersFailWithAReason) {
    // Grown by 201 characters at a time, so it ends between 32000 and 32200. Names of 200 letters
    // are acceptable by themselves, which leaves the total length as the cause of failure.
    std::string huge = at("huge");
    while (huge.size() < 32000) huge += pathSeparator() + std::string(200, 'h');
    EXPECT_TRUE(saysWhy(createFolders(huge)));
    const Result<NewFile> made = writeNewFile(huge + pathSeparator() + "A.fxp", bytesOf("x"));
    ASSERT_FALSE(made);
    EXPECT_NE(made.problem().words, "");
    EXPECT_TRUE(saysWhy(ReadFile(huge).problem()));
    EXPECT_TRUE(saysWhy(listFolder(huge).problem));
    EXPECT_FALSE(isFolder(huge));
}

// A Windows name may hold a UTF-16 unit that pairs with nothing. Where the file system takes
// such a name it comes back as it went in; where not (Wine keeps names as UTF-8), it fails
// with a reason.
TEST_F(Files, AnUnpairedSurrogateNamesItsFileOrFailsWithAReason) {
    // The three escaped bytes are the surrogate U+D800 written the way UTF-8 writes other code
    // points, which strict UTF-8 forbids.
    const std::string name = "lone \xED\xA0\x80 half.repatch";
    const Result<NewFile> made = writeNewFile(at(name), bytesOf("x"));
    // Either outcome passes, but it must be complete: the file is listed and read under the same
    // bytes, or there is a reason and nothing is left behind.
    if (made) {
        EXPECT_EQ(*made, NewFile::written);
        EXPECT_EQ(namesIn(folder.file("")), std::vector<std::string>{name});
        EXPECT_EQ(contentOf(at(name)), "x");
    } else {
        EXPECT_NE(made.problem().words, "");
        EXPECT_EQ(namesIn(folder.file("")), std::vector<std::string>{});
    }
}

// Text cut at a zero byte, or (on Windows, where names are UTF-16) not UTF-8 at all, would name
// another file; it names none.
TEST_F(Files, TextThatNamesNoFileIsRefused) {
    // The explicit length 3 keeps the zero byte and the b; built from the bare literal, the string
    // would end after the a.
    std::vector<std::string> refused{at(std::string("a\0b", 3))};
    // \xE9 announces a three-byte sequence that never follows, so this is not UTF-8. It is tried
    // on Windows alone, since POSIX names are plain bytes.
    if (kOnWindows) refused.push_back(at("Caf\xE9"));
    for (const std::string& path : refused) {
        const Result<NewFile> made = writeNewFile(path, bytesOf("x"));
        ASSERT_FALSE(made);
        EXPECT_NE(made.problem().words, "");
        EXPECT_TRUE(saysWhy(ReadFile(path).problem()));
        EXPECT_TRUE(saysWhy(createFolders(path)));
    }
    // An empty folder also shows that no file named by the part before the zero byte was made.
    EXPECT_EQ(namesIn(folder.file("")), std::vector<std::string>{});
}

TEST_F(Files, AFolderLinkIsNeverEnteredAndAFileLinkReadsItsFile) {
    ASSERT_EQ(createFolders(at("real")), std::nullopt);
    writeNewFile(at("real") + pathSeparator() + "A.repatch", bytesOf("x"));
    std::error_code error;
    // The overload with an error code does not throw, so a system or account that may not make
    // links skips the test.
    std::filesystem::create_directory_symlink(folder.path() / "real", folder.path() / "up", error);
    if (error) GTEST_SKIP() << "this system makes no folder links here: " << error.message();
    std::filesystem::create_symlink(folder.path() / "real" / "A.repatch", folder.path() / "B.repatch", error);
    std::vector<std::pair<std::string, EntryKind>> kinds;
    for (const FolderEntry& entry : listFolder(folder.file("")).entries) kinds.emplace_back(entry.name, entry.kind);
    std::sort(kinds.begin(), kinds.end());
    // In the order of the sorted pairs, where upper case comes before lower case. A link to a
    // folder has a kind of its own, while a link to a file is listed as a file.
    const std::vector<std::pair<std::string, EntryKind>> expected{
        {"B.repatch", EntryKind::file}, {"real", EntryKind::folder}, {"up", EntryKind::linkedFolder}};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(contentOf(at("B.repatch")), "x");
}

}  // namespace
}  // namespace murik::platform
