#pragma once
// Writes key/value text chunks into an encoded PNG. Values that are plain ASCII become tEXt chunks
// (never the compressed zTXt that encoders choose for long texts: many readers, GLib's thumbnail
// code among them, only look at tEXt); other values become uncompressed UTF-8 iTXt chunks. The
// chunks go right after IHDR, before the image data, where readers that stop at the pixels still
// find them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Toolkit {

class PngTextChunks {
public:
    // The PNG with one chunk per entry added after its IHDR. Throws ArgumentException("png") when
    // png is not a PNG that starts with a whole IHDR chunk, and ArgumentException("text") for a key
    // that PNG does not allow (empty, longer than 79 bytes, or with bytes outside printable Latin-1).
    static std::vector<std::uint8_t> Insert(const std::vector<std::uint8_t>& png,
                                            const std::vector<std::pair<std::string, std::string>>& text);

    // The CRC-32 that PNG chunks carry (over type and data).
    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
};

}  // namespace Toolkit
