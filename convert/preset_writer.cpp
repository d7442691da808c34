#include "convert/preset_writer.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/code_page.h"

namespace murik {
namespace {

constexpr std::size_t kProgramNameSize = 28;

class ByteWriter {
public:
    explicit ByteWriter(PresetBytes& bytes) : bytes_(bytes) {}

    void text(std::string_view characters) {
        for (const char c : characters) bytes_[at_++] = static_cast<unsigned char>(c);
    }

    void bigEndian(std::uint32_t value) {
        put(bytes_.data() + at_, value);
        at_ += 4;
    }

    // The bits of each value, through a pointer of its own: a byte written through the writer's
    // position could alias that position, which would then be read again for every byte.
    void bigEndian(const ParameterImage& values) {
        unsigned char* to = bytes_.data() + at_;
        for (const float value : values) {
            put(to, std::bit_cast<std::uint32_t>(value));
            to += 4;
        }
        at_ += 4 * values.size();
    }

    // Copies at most size - 1 bytes, so the field always ends with a zero byte, and never the
    // first byte of a character without its second.
    void zeroPadded(std::string_view characters, std::size_t size) {
        const std::string_view kept = platform::presetTextPrefix(characters, size - 1);
        text(kept);
        at_ += size - kept.size();
    }

private:
    static void put(unsigned char* to, std::uint32_t value) {
        if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap32(value);
        std::memcpy(to, &value, sizeof value);
    }

    PresetBytes& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

PresetBytes encodePreset(const ParameterImage& image, std::string_view programName) {
    PresetBytes bytes{};
    ByteWriter out(bytes);
    out.text("CcnK");
    out.bigEndian(8240);  // the 48 header bytes after this field plus 2048 values, as declared below
    out.text("FxCk");
    out.bigEndian(1);  // format version
    out.text("Muri");
    out.bigEndian(1);     // fx version
    out.bigEndian(2048);  // declared although only 1024 values follow
    out.zeroPadded(programName, kProgramNameSize);
    out.bigEndian(image);
    return bytes;
}

}  // namespace murik
