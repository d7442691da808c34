# cmake -DRC_FILE=images.rc -DOUTPUT=embedded_images.cpp -P embed_images.cmake
# Writes every "ID PNG "file"" line of the resource script as a byte array in C++.
file(STRINGS "${RC_FILE}" lines REGEX "^[0-9]+[ \t]+PNG[ \t]+\"[^\"]+\"")
get_filename_component(folder "${RC_FILE}" DIRECTORY)

set(arrays "")
set(table "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([0-9]+)[ \t]+PNG[ \t]+\"([^\"]+)\"" _ "${line}")
  set(id ${CMAKE_MATCH_1})
  file(READ "${folder}/${CMAKE_MATCH_2}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const std::uint8_t image${id}[] = {${bytes}};\n")
  string(APPEND table "    {${id}, image${id}},\n")
endforeach()

file(WRITE "${OUTPUT}" "// Generated from ${RC_FILE} by embed_images.cmake; do not edit.
#include \"resources/embedded_images.h\"

namespace murik::resources {
namespace {
${arrays}
const EmbeddedImage images[] = {
${table}};
}  // namespace

std::span<const EmbeddedImage> embeddedImages() { return images; }

}  // namespace murik::resources
")
