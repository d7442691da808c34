#pragma once
// SHA-256 of a byte string, as 64 lower-case hex digits: pins a whole file in one line.

#include <string>
#include <string_view>

namespace murik::test {

std::string sha256(std::string_view bytes);

}  // namespace murik::test
