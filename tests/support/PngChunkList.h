#pragma once
// The chunks of a PNG file, walked by hand (length, type, data, CRC) so that tests see what a file
// really holds rather than what a decoder makes of it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace TestSupport {

struct PngChunk {
    std::string Type;
    std::vector<std::uint8_t> Data;
    std::uint32_t Crc = 0;
};

// Empty when the bytes are not a PNG or a chunk runs past the end.
inline std::vector<PngChunk> PngChunkList(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) return {};
    std::vector<PngChunk> chunks;
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) | (std::uint32_t(bytes[at + 2]) << 8) |
               std::uint32_t(bytes[at + 3]);
    };
    std::size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = be32(at);
        if (at + 12 + std::size_t(length) > bytes.size()) return {};
        PngChunk chunk;
        chunk.Type.assign(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        chunk.Data.assign(bytes.begin() + std::ptrdiff_t(at + 8), bytes.begin() + std::ptrdiff_t(at + 8 + length));
        chunk.Crc = be32(at + 8 + length);
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    return at == bytes.size() ? chunks : std::vector<PngChunk>{};
}

inline std::vector<PngChunk> PngChunkList(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return PngChunkList(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

// The key of a text chunk (tEXt, zTXt, iTXt): the bytes before the first NUL.
inline std::string PngTextKey(const PngChunk& chunk) {
    auto end = std::find(chunk.Data.begin(), chunk.Data.end(), std::uint8_t(0));
    return std::string(chunk.Data.begin(), end);
}

}  // namespace TestSupport
