// The image decode path as the thumbnail loader and the viewer use it: the file read, the header
// guards (pixel limits, cut-short and progressive JPEGs), the scaled decode with orientation, and
// the full decode with text entries that the thumbnail cache uses.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "Toolkit/ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzSupport::ScratchFolder folder("cc-fuzz-image");
    const std::string path = folder.Write("input", data, size);
    Toolkit::Size original;
    std::string error;
    Toolkit::ImageReadStatus status;
    auto scaled = Toolkit::ImageFile::DecodeScaled(path, {96, 64}, 4'000'000, &original, &error, &status);
    if (scaled) {
        FuzzSupport::Check(scaled->Width() >= 1 && scaled->Width() <= 96 && scaled->Height() >= 1 && scaled->Height() <= 64,
                           "a scaled decode larger than its box");
        FuzzSupport::Check(status == Toolkit::ImageReadStatus::Decoded, "a picture without the decoded status");
    } else {
        FuzzSupport::Check(!error.empty(), "a failed decode without a reason");
    }
    Toolkit::ImageTextEntries text;
    auto whole = Toolkit::ImageFile::ReadWithText(path, &text, 1'000'000, &error, &status);
    if (whole) FuzzSupport::Check(std::int64_t(whole->Width()) * whole->Height() <= 1'000'000, "the pixel limit let a picture through");
    return 0;
}
