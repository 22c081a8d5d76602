#pragma once
// The encoded (PNG) bytes of the sub-window frame's pictures, compiled into the library. Generated
// together with SubWindowImageData.cpp by scripts/artwork/make-subwindow-artwork.sh.
#include <cstddef>
#include <cstdint>
#include <span>

namespace CommonControls::SubWindowImageData {

struct Entry {
    const char* Name;  // "TitleLeft", "CloseNormal", "CloseMouseOn", "Grip", "Background", ...
    const std::uint8_t* Data;
    std::size_t Size;
};

std::span<const Entry> All();

}  // namespace CommonControls::SubWindowImageData
