#pragma once
// Names compared as Windows compares file names: every character replaced by its upper-case
// form from one fixed table (convert/upper_case_table.inc), never by the C library's locale, so
// that a library of names gives the same comparisons on every system and disk.

#include <string>
#include <string_view>

namespace murik {

// The table's upper-case form of one code point; a code point it does not fold is its own.
char32_t upperCaseOf(char32_t codePoint);

// The text with each character (as convert/name_characters.h counts them) replaced by its
// upper-case form; a byte that is not part of valid UTF-8 stays as it is. Two names are the
// same file name on a case-insensitive disk when their folded forms are equal.
std::string foldedCase(std::string_view text);

}  // namespace murik
