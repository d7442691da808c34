#pragma once
// The cases of the rule that names a run's presets, tabled once: the rule's own test walks them,
// and the batch and murik-convert replay them through their own front doors, which shows that
// both name by the rule rather than by a table of their own.

#include <ostream>
#include <string>
#include <vector>

namespace murik::test {

struct NamedSource {
    std::string name;            // the patch's base name, after which its preset is named
    std::string subfolder = "";  // where its preset goes below the export folder ("" for that folder)
    bool converts = true;        // a source that fails takes no name
};

struct NamingCase {
    const char* name;
    std::vector<NamedSource> run;
    // What each source is given, in run order: its preset's file name, followed by
    // " (from HOLDER)" when an earlier source of the run had taken the name it wanted, HOLDER
    // being that name as the earlier source spelled it.
    std::vector<std::string> given;
    // What a run tells of each, where that differs from `given`: a run also tells a device
    // name's underscore as a rename, from the name without it.
    std::vector<std::string> toldByARun = {};
    bool sourcesNamedAfterDevices = false;  // files that Windows cannot hold, such as CON.repatch

    const std::vector<std::string>& told() const { return toldByARun.empty() ? given : toldByARun; }
    bool inOneFolder() const;  // every preset goes to the export folder itself
};

inline void PrintTo(const NamingCase& row, std::ostream* out) { *out << row.name; }

const std::vector<NamingCase>& namingCases();
// The cases whose sources this system can hold as patch files, for the front doors that read them.
std::vector<NamingCase> namingCasesAsFiles();
// Those of them whose presets all go to the export folder, as the plug-in's batch writes them.
std::vector<NamingCase> namingCasesAsFilesInOneFolder();

// "NAME.fxp" of a given entry, without what it wanted.
std::string givenFileName(const std::string& given);
// Who held the name an entry wanted, when it was renamed; else "".
std::string holderOf(const std::string& given);

}  // namespace murik::test
