// A skin's text files come from wherever the user got the skin: any text parses without throwing,
// and every value either converts within the limits the skin code relies on or is refused with a
// SkinValueException, never with another error. Pictures are looked up in a folder that holds none.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "Host/Skins/SkinTextFile.h"
#include "Host/Skins/SkinValue.h"

namespace {

template <typename Convert>
void TryConvert(Convert convert) {
    try {
        convert();
    } catch (const Host::SkinValueException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzSupport::ScratchFolder folder("cc-fuzz-skin");
    Host::SkinTextFile file;
    file.Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const auto& entry : file.Entries()) {
        FuzzSupport::Check(Host::SkinTextFile::IsValidUtf8(entry.Key) && Host::SkinTextFile::IsValidUtf8(entry.Value),
                           "an entry that is not UTF-8 was kept");
        FuzzSupport::Check(file.Find(entry.Key) != nullptr, "a kept key cannot be found");
        const Host::SkinValue value(entry.Value, folder.Path());
        TryConvert([&] { (void)value.AsInt(-100, 100); });
        TryConvert([&] { (void)value.AsBool(); });
        TryConvert([&] {
            const auto p = value.AsPoint();
            FuzzSupport::Check(p.X >= -Host::SkinValue::MaxCoordinate && p.X <= Host::SkinValue::MaxCoordinate &&
                                   p.Y >= -Host::SkinValue::MaxCoordinate && p.Y <= Host::SkinValue::MaxCoordinate,
                               "a point beyond the coordinate limit");
        });
        TryConvert([&] {
            const auto s = value.AsSize();
            FuzzSupport::Check(s.Width >= 0 && s.Height >= 0 && s.Width <= Host::SkinValue::MaxSize &&
                                   s.Height <= Host::SkinValue::MaxSize,
                               "a size outside 0..MaxSize");
        });
        TryConvert([&] { (void)value.AsColor(); });
        TryConvert([&] { (void)value.AsFont(); });
        TryConvert([&] { (void)value.AsImageLayout(); });
        TryConvert([&] { FuzzSupport::Check(value.AsPicture() != nullptr, "a null picture"); });
    }
    return 0;
}
