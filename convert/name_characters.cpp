/*
 * Counts and cuts text by stepping from one character start to the next.
 */
#include "convert/name_characters.h"

#include "platform/utf8.h"

namespace murik {

std::size_t characterBytes(std::string_view text, std::size_t at) {
    return platform::utf8CharacterAt(text, at).bytes;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    // Inside the text a step is at least one byte, so the loop ends.
    for (std::size_t at = 0; at < text.size(); at += characterBytes(text, at)) ++count;
    return count;
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    // A count beyond the text's length returns all of it.
    for (std::size_t taken = 0; taken < count && at < text.size(); ++taken) at += characterBytes(text, at);
    return text.substr(0, at);
}

}  // namespace murik
