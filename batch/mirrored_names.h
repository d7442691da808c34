#pragma once
// The names of folders mirrored side by side below one folder of the output: the banks of
// several folders given, or the subfolders of one folder of a library. Two names are one folder
// once Windows holds them (windows_names.h), banks also once it compares them (case_folding.h), so the second
// is numbered as banks are ("a:b" and "a_b" give "a:b" and "a_b (2)", held as "a_b" and
// "a_b (2)"; "CON" and "CON_" give "CON" and "CON_ (2)", held as "CON_" and "CON_ (2)"), and
// no two banks are merged. A name is cut, by code points, so that its held form with its
// " (k)" fits a folder (platform::nameFits).

#include <set>
#include <string>
#include <string_view>

namespace murik {

class MirroredNames {
public:
    // Banks compare ignoring case, as Windows compares names; subfolders of one folder by their
    // held names alone, as the run spells names alike but for case as one folder (library_run.h).
    enum class Compare { ignoringCase, heldNames };
    explicit MirroredNames(Compare compare) : compare_(compare) {}

    // The name `name` is mirrored under, as the library spells it: the held form is what the
    // run makes (library_run.h).
    std::string nameFor(std::string_view name);

private:
    Compare compare_;
    std::set<std::string> taken_;  // held, and folded when so compared
};

}  // namespace murik
