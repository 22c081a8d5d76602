#pragma once
// Picture files for the thumbnail tests: real photos drawn and saved through the toolkit, and the
// broken files a photo folder collects in practice.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Host/HostTempDir.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Graphics.h"

namespace HostTest {

// A photo-like picture (gradient bands and a disc, varied by seed) saved in the format of the
// file name's extension.
inline std::filesystem::path WritePhoto(const std::filesystem::path& path, int width, int height, int seed = 0) {
    Toolkit::Bitmap bitmap(width, height, Toolkit::PixelFormat::Format24bppRgb);
    {
        auto g = Toolkit::Graphics::FromImage(bitmap);
        g->Clear(Toolkit::Color::FromArgb(255, (40 + seed * 37) % 256, 90, 140));
        const int bands = 8;
        for (int i = 0; i < bands; ++i) {
            Toolkit::SolidBrush brush(Toolkit::Color::FromArgb(255, (i * 30 + seed * 11) % 256, (200 - i * 20) % 256, (seed * 53) % 256));
            g->FillRectangle(brush, Toolkit::Rectangle(0, height * i / bands, width, height / bands + 1));
        }
        Toolkit::SolidBrush disc(Toolkit::Color::FromArgb(255, 250, 220, (seed * 90) % 256));
        g->FillEllipse(disc, Toolkit::RectangleF(width * 0.3f, height * 0.2f, width * 0.4f, height * 0.5f));
    }
    bitmap.Save(path.string());
    return path;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first `keep` bytes of a real JPEG: a download or copy cut short in the middle of the pixels.
inline std::filesystem::path WriteTruncatedJpeg(const TempDir& dir, const std::string& name) {
    const auto full = WritePhoto(dir / ("full-" + name), 800, 600, 3);
    std::string bytes = ReadBytes(full);
    std::filesystem::remove(full);
    bytes.resize(bytes.size() / 2);
    return dir.WriteFile(name, bytes);
}

inline std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

inline std::string BigEndian32(std::uint32_t v) {
    return {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
    return BigEndian32(std::uint32_t(data.size())) + type + data + BigEndian32(Crc32(type + data));
}

// A valid PNG header that declares width x height RGB pixels (and carries none): decoding it for
// real would need tens of gigabytes.
inline std::filesystem::path WriteHugeDeclaredPng(const TempDir& dir, const std::string& name, std::uint32_t width,
                                                  std::uint32_t height) {
    const std::string signature("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr = BigEndian32(width) + BigEndian32(height);
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
    return dir.WriteFile(name, signature + PngChunk("IHDR", ihdr) + PngChunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
                                   PngChunk("IEND", ""));
}

}  // namespace HostTest
