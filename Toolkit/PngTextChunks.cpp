/*
 * Adds text chunks to an encoded PNG without decoding it. Insert checks the signature and a
 * leading IHDR chunk, and rejects the whole call on any bad key before writing. It then copies the
 * bytes through IHDR, appends one chunk per entry in the given order, and copies the rest
 * unchanged. AppendChunk frames each chunk as a big-endian length, the type, the data, and a CRC
 * from Crc32 over type and data.
 */
#include "Toolkit/PngTextChunks.h"

#include <array>
#include <cstring>

#include "Toolkit/Exceptions.h"

namespace Toolkit {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// IHDR data is always 13 bytes, so the whole chunk is 25 bytes and IHDR ends at byte 33 of the
// file.
constexpr std::size_t kIhdrChunkSize = 4 + 4 + 13 + 4;  // length, type, data, CRC

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void PutUint32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void AppendChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    PutUint32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data, not the length in front of them.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutUint32(out, PngTextChunks::Crc32(out.data() + typeAt, 4 + data.size()));
}

bool IsValidKey(const std::string& key) {
    // Allowed bytes are 32 to 126 and 161 to 255. An empty key, a key over 79 bytes, or one with a
    // leading or trailing space is refused.
    if (key.empty() || key.size() > 79) return false;
    for (unsigned char c : key)
        if (c < 32 || (c > 126 && c < 161)) return false;
    return key.front() != ' ' && key.back() != ' ';
}

bool IsAscii(const std::string& text) {
    // A value holding a NUL or any byte above 127 is written as iTXt instead of tEXt.
    for (unsigned char c : text)
        if (c == 0 || c > 127) return false;
    return true;
}

}  // namespace

std::uint32_t PngTextChunks::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    // Inverting on entry and on exit lets a caller pass a previous result as crc to continue over
    // more bytes.
    std::uint32_t c = crc ^ 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> PngTextChunks::Insert(const std::vector<std::uint8_t>& png,
                                                const std::vector<std::pair<std::string, std::string>>& text) {
    const std::size_t ihdrEnd = sizeof kSignature + kIhdrChunkSize;
    if (png.size() < ihdrEnd || std::memcmp(png.data(), kSignature, sizeof kSignature) != 0 ||
        std::memcmp(png.data() + sizeof kSignature, "\0\0\0\x0DIHDR", 8) != 0)
        throw ArgumentException("png", "IHDR で始まる PNG ではありません。");
    for (const auto& entry : text)
        if (!IsValidKey(entry.first)) throw ArgumentException("text", "PNG のキーにできない名前です: " + entry.first);

    std::vector<std::uint8_t> out(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(ihdrEnd));
    for (const auto& [key, value] : text) {
        std::vector<std::uint8_t> data(key.begin(), key.end());
        data.push_back(0);
        if (IsAscii(value)) {
            data.insert(data.end(), value.begin(), value.end());
            AppendChunk(out, "tEXt", data);
        } else {
            // Uncompressed, no language tag, no translated key.
            data.insert(data.end(), {0, 0, 0, 0});
            data.insert(data.end(), value.begin(), value.end());
            AppendChunk(out, "iTXt", data);
        }
    }
    out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(ihdrEnd), png.end());
    return out;
}

}  // namespace Toolkit
