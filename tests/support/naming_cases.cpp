/*
 * Holds the expected outcome of naming each source of a run, as text that two small parsers take
 * apart again. Each row pairs a run with one entry per source, either "NAME.fxp" or "NAME (k).fxp
 * (from HOLDER)"; from() writes the longer form, and givenFileName() and holderOf() split it at
 * the same marker, kFrom. The file-based lists are filtered copies of the one table, so a new row
 * reaches them without further work.
 */
#include "naming_cases.h"

#include <algorithm>
#include <iterator>

namespace murik::test {
namespace {

const std::string kFrom = " (from ";
// 26 characters long, so names made by adding A, B or C differ only after the 24th character and
// are all cut to kLong24.
const std::string kLong = "Brightness Lead Version 2 ";
const std::string kEte = "\xC3\x89t\xC3\xA9";  // Été
const std::string kETE = "\xC3\x89T\xC3\x89";  // ÉTÉ
const std::string kCyrillic = "\xD0\xA2\xD1\x91\xD0\xBF\xD0\xBB\xD1\x8B\xD0\xB9 \xD0\xB1\xD0\xB0\xD1\x81 \xD1\x81 "
                              "\xD0\xB4\xD0\xBB\xD0\xB8\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xBC \xD1\x85\xD0\xB2\xD0\xBE"
                              "\xD1\x81\xD1\x82\xD0\xBE\xD0\xBC";  // Тёплый бас с длинным хвостом
// These cuts count bytes, not characters: a Cyrillic letter takes two bytes and a space one, so 37
// bytes hold 20 characters and 44 bytes hold 24. A changed text needs new counts, or a cut may
// split a letter. kCyrillic must stay defined above, as it is initialised in that order.
const std::string kCyrillic20 = kCyrillic.substr(0, 37);         // Тёплый бас с длинным
const std::string kCyrillic24 = kCyrillic.substr(0, 44) + ".fxp";
const std::string kLong24 = "Brightness Lead Version .fxp";
const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kAlphabet24 = "ABCDEFGHIJKLMNOPQRSTUVWX.fxp";

std::string from(const std::string& fileName, const std::string& holder) { return fileName + kFrom + holder + ")"; }

std::vector<std::string> theTenOfOneName() {
    std::vector<std::string> given{kAlphabet24};
    // " (2)" to " (9)" take four of the 24 characters and leave 20 letters; " (10)" takes five and
    // leaves 19. Each holder is the first source's name, the one all ten wanted.
    for (int k = 2; k <= 9; ++k) given.push_back(from("ABCDEFGHIJKLMNOPQRST (" + std::to_string(k) + ").fxp", kAlphabet24));
    given.push_back(from("ABCDEFGHIJKLMNOPQRS (10).fxp", kAlphabet24));
    return given;
}

}  // namespace

bool NamingCase::inOneFolder() const {
    // Sources that fail count too, and an empty run passes.
    return std::all_of(run.begin(), run.end(), [](const NamedSource& source) { return source.subfolder.empty(); });
}

const std::vector<NamingCase>& namingCases() {
    // Built on the first call, which must come after the strings above are initialised. An entry
    // for a failing source shows the name it would have had, and the next source may get the same
    // one: with A, a failing B and C, both B and C are given "(2)". The holder is whoever has the
    // wanted name, even a numbered one: "pad (2)" after two "Pad" sources becomes "pad (2)
    // (2).fxp" from "Pad (2).fxp".
    static const std::vector<NamingCase> cases{
        {"TwoOnOneName", {{kLong + "A"}, {kLong + "B"}}, {kLong24, from("Brightness Lead Vers (2).fxp", kLong24)}},
        {"ThreeOnOneName", {{kLong + "A"}, {kLong + "B"}, {kLong + "C"}},
         {kLong24, from("Brightness Lead Vers (2).fxp", kLong24), from("Brightness Lead Vers (3).fxp", kLong24)}},
        {"AFailedSourceBetweenTakesNoName", {{kLong + "A"}, {kLong + "B", "", false}, {kLong + "C"}},
         {kLong24, from("Brightness Lead Vers (2).fxp", kLong24), from("Brightness Lead Vers (2).fxp", kLong24)}},
        {"AFailedSourceDifferingInCaseTakesNoName", {{"Pad"}, {"pad", "", false}, {"PAD"}},
         {"Pad.fxp", from("pad (2).fxp", "Pad.fxp"), from("PAD (2).fxp", "Pad.fxp")}},
        {"AFailedFirstSourceLeavesNAMEToTheNext", {{"Pad", "", false}, {"Pad"}}, {"Pad.fxp", "Pad.fxp"}},
        {"ShorterThan24Characters", {{"Pad"}, {"Pad"}, {"Pad"}},
         {"Pad.fxp", from("Pad (2).fxp", "Pad.fxp"), from("Pad (3).fxp", "Pad.fxp")}},
        {"AsciiCase", {{"Pad"}, {"pad"}, {"PAD"}}, {"Pad.fxp", from("pad (2).fxp", "Pad.fxp"), from("PAD (3).fxp", "Pad.fxp")}},
        {"AccentedCase", {{kEte}, {kETE}}, {kEte + ".fxp", from(kETE + " (2).fxp", kEte + ".fxp")}},
        {"DotlessIIsAnotherLetter", {{"\xC4\xB1"}, {"I"}}, {"\xC4\xB1.fxp", "I.fxp"}},
        {"NumberedNameTakenByAnotherSourcesOwnName", {{"Pad (2)"}, {"Pad"}, {"Pad"}},
         {"Pad (2).fxp", "Pad.fxp", from("Pad (3).fxp", "Pad.fxp")}},
        {"OwnNameTakenByAnEarlierNumberedOne", {{"Pad"}, {"Pad"}, {"pad (2)"}},
         {"Pad.fxp", from("Pad (2).fxp", "Pad.fxp"), from("pad (2) (2).fxp", "Pad (2).fxp")}},
        {"TheTenthLeaves19Characters", std::vector<NamedSource>(10, {kAlphabet}), theTenOfOneName()},
        {"PrefixCutBetweenCharacters", {{kCyrillic}, {kCyrillic}},
         {kCyrillic24, from(kCyrillic20 + " (2).fxp", kCyrillic24)}},
        {"EmptyName", {{""}, {""}}, {".fxp", from(" (2).fxp", ".fxp")}},
        {"DeviceNamesKeepTheirUnderscore", {{"CON"}, {"con"}, {"aux.old"}, {"AUX.old"}},
         {"CON_.fxp", from("con (2).fxp", "CON_.fxp"), "aux_.old.fxp", from("AUX_.old (2).fxp", "aux_.old.fxp")},
         {from("CON_.fxp", "CON.fxp"), from("con (2).fxp", "CON_.fxp"), from("aux_.old.fxp", "aux.old.fxp"),
          from("AUX_.old (2).fxp", "aux_.old.fxp")},
         true},
        {"EachFolderHasItsOwnNames", {{"Pad", "a"}, {"Pad", "b"}, {"Pad", "a"}},
         {"Pad.fxp", "Pad.fxp", from("Pad (2).fxp", "Pad.fxp")}},
        {"FoldersCompareIgnoringCase", {{"Pad", "sub"}, {"Pad", "SUB"}}, {"Pad.fxp", from("Pad (2).fxp", "Pad.fxp")}},
        {"AFreedSearchIsNotCachedWrongly", {{"Pad"}, {"Pad"}, {"Pad", "", false}, {"Pad"}},
         {"Pad.fxp", from("Pad (2).fxp", "Pad.fxp"), from("Pad (3).fxp", "Pad.fxp"), from("Pad (3).fxp", "Pad.fxp")}},
    };
    return cases;
}

std::vector<NamingCase> namingCasesAsFiles() {
#ifdef _WIN32
    constexpr bool devicesAreFiles = false;
#else
    constexpr bool devicesAreFiles = true;
#endif
    std::vector<NamingCase> asFiles;
    // Copies rows in table order; where devices are not files, it drops only the rows marked
    // sourcesNamedAfterDevices.
    std::copy_if(namingCases().begin(), namingCases().end(), std::back_inserter(asFiles),
                 [](const NamingCase& row) { return devicesAreFiles || !row.sourcesNamedAfterDevices; });
    return asFiles;
}

std::vector<NamingCase> namingCasesAsFilesInOneFolder() {
    std::vector<NamingCase> inOne;
    for (const NamingCase& row : namingCasesAsFiles())
        if (row.inOneFolder()) inOne.push_back(row);
    return inOne;
}

// Without the marker find() gives npos, and substr then returns the whole entry.
std::string givenFileName(const std::string& given) { return given.substr(0, given.find(kFrom)); }

std::string holderOf(const std::string& given) {
    const std::size_t at = given.find(kFrom);
    // The last 1 drops the closing bracket. In "Pad (2).fxp (from Pad.fxp)" the marker is at 11
    // and 7 long, so 26 - 11 - 7 - 1 = 7 characters from 18 on give "Pad.fxp".
    return at == std::string::npos ? "" : given.substr(at + kFrom.size(), given.size() - at - kFrom.size() - 1);
}

}  // namespace murik::test
