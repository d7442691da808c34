/*
 * Adds one name to a display list, or leaves the text untouched and sets shortened, which is never
 * reset here.
 */
#include "plugin_batch/source_list_text.h"

#include "convert/name_characters.h"

namespace murik {

void appendToListText(FixedText& text, std::string_view name, bool& shortened) {
    if (characterCount(text.view()) + characterCount(name) >= kListTextLimit) {
        // A shorter name that follows may still be added.
        shortened = true;
        return;
    }
    if (!text.empty()) text.append(", ");
    text.append(name);
}

}  // namespace murik
