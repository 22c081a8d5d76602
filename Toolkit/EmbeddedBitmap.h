#pragma once
// Pictures compiled into a library as encoded bytes (PNG), decoded on demand.
//
// The bytes belong to the program, not to the user, so a picture that does not decode is a build
// fault: Decode throws IOException rather than handing back an empty picture that would paint as
// nothing.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Toolkit/Bitmap.h"

namespace Toolkit {

class EmbeddedBitmap {
public:
    // ArgumentNullException("data") for null data with a size; IOException when undecodable.
    static std::unique_ptr<Bitmap> Decode(const std::uint8_t* data, std::size_t size);
};

}  // namespace Toolkit
