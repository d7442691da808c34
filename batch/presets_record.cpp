/*
 * Turns record entries into text and back. recordText escapes the two free fields of an entry and
 * joins them to its digest with tabs; recordEntries cuts the text at line ends, checks the first
 * line and hands each later one to entryOf, which splits, unescapes and checks it. Reading is all
 * or nothing: one bad line makes the whole text yield none. RecordedDigest checks no digits
 * itself, so entryOf builds one only after isDigest has passed the text.
 */
#include "batch/presets_record.h"

#include <algorithm>

#include "convert/name_characters.h"

namespace murik {
namespace {

constexpr std::string_view kFormatLine = "Murik RE Converter record of presets, version 1";
constexpr std::size_t kDigestDigits = 64;
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kDigestHexDigits[] = "0123456789abcdef";

bool escaped(unsigned char byte) { return byte < 0x20 || byte == 0x7F || byte == '%'; }

// A character of several bytes is copied as it stands; a single byte from 0x80 up is escaped like
// a control byte. A tab becomes %09 and '%' becomes %25, so the tabs and line ends left in a line
// are the record's own.
void appendField(std::string& line, std::string_view field) {
    for (std::size_t at = 0; at < field.size();) {
        const std::size_t bytes = characterBytes(field, at);
        const auto first = static_cast<unsigned char>(field[at]);
        if (bytes > 1) {
            line += field.substr(at, bytes);
        } else if (first >= 0x80 || escaped(first)) {
            ((line += '%') += kHexDigits[first >> 4]) += kHexDigits[first & 0xF];
        } else {
            line += static_cast<char>(first);
        }
        at += bytes;
    }
}

// Upper-case digits only, as appendField writes them: "%0a" is refused, "%0A" is read.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> fieldOf(std::string_view text) {
    std::string field;
    field.reserve(text.size());  // the size of a field without escapes, which a run keeps for every entry
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte == 0x7F) return std::nullopt;
        if (byte != '%') {
            field += text[at];
            continue;
        }
        // Both digits must lie within the text: in "a%4" the '%' is at 1, and 1 + 2 reaches the
        // size 3, so the field is refused.
        if (at + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[at + 1]);
        const int low = hexValue(text[at + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        field += static_cast<char>(high << 4 | low);
        at += 2;
    }
    return field;
}

bool isDigest(std::string_view text) {
    return text.size() == kDigestDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::optional<RecordEntry> entryOf(std::string_view line) {
    const std::size_t first = line.find('\t');
    // Without a first tab the second counts as not found too, so one test below covers both; a
    // third tab is refused as well.
    const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
    if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos) return std::nullopt;
    std::optional<std::string> fileName = fieldOf(line.substr(0, first));
    std::optional<std::string> source = fieldOf(line.substr(first + 1, second - first - 1));
    const std::string_view digest = line.substr(second + 1);
    // The name is checked once unescaped, so a separator spelled %2F is refused like a plain one.
    if (!fileName || fileName->empty() || fileName->find_first_of("/\\") != std::string::npos || !source ||
        source->empty() || !isDigest(digest))
        return std::nullopt;
    return RecordEntry{std::move(*fileName), std::move(*source), std::string(digest)};
}

int digestDigitValue(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

}  // namespace

RecordedDigest::RecordedDigest(const std::string& hex) {
    // Two digits make a byte: "3f" gives 3 << 4 | 15 = 63. A shorter text leaves the remaining
    // bytes zero.
    for (std::size_t i = 0; i < bytes_.size() && 2 * i + 1 < hex.size(); ++i)
        bytes_[i] = static_cast<unsigned char>(digestDigitValue(hex[2 * i]) << 4 | digestDigitValue(hex[2 * i + 1]));
}

std::string RecordedDigest::hex() const {
    std::string text;
    text.reserve(kDigestDigits);
    for (const unsigned char byte : bytes_) (text += kDigestHexDigits[byte >> 4]) += kDigestHexDigits[byte & 0xF];
    return text;
}

std::string recordText(const std::vector<RecordEntry>& entries) {
    std::string text(kFormatLine);
    text += '\n';
    for (const RecordEntry& entry : entries) {
        appendField(text, entry.fileName);
        text += '\t';
        appendField(text, entry.source);
        ((text += '\t') += entry.sha256.hex()) += '\n';
    }
    return text;
}

std::optional<std::vector<RecordEntry>> recordEntries(std::string_view text) {
    std::vector<RecordEntry> entries;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut inside a line
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        // Lines ending in CR LF read the same; a bare CR elsewhere in a field makes fieldOf refuse
        // it.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (first) {
            if (line != kFormatLine) return std::nullopt;
            first = false;
            continue;
        }
        std::optional<RecordEntry> entry = entryOf(line);
        if (!entry) return std::nullopt;
        entries.push_back(std::move(*entry));
    }
    // An empty text is no record, while the format line alone is a record with no entries.
    if (first) return std::nullopt;
    return entries;
}

}  // namespace murik
