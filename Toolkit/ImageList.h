#pragma once
// A list of pictures of one size, shared by the controls that show them by index (a list view's
// small images, a tree's node images, an animation's frames). Images are kept as given; Image(i)
// gives the picture fitted to ImageSize with TransparentColor keyed out, made once per change.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Toolkit/Color.h"
#include "Toolkit/Event.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Object.h"

namespace Toolkit {

class Bitmap;

enum class ColorDepth { Depth4Bit = 4, Depth8Bit = 8, Depth16Bit = 16, Depth24Bit = 24, Depth32Bit = 32 };

class ImageList : public Object {
public:
    ImageList() = default;
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    // Each side 1..256 (ArgumentException "value"). Changing it refits every image.
    Size ImageSize() const { return m_imageSize; }
    void SetImageSize(Size size);
    ColorDepth GetColorDepth() const { return m_colorDepth; }
    void SetColorDepth(ColorDepth depth) { m_colorDepth = depth; }
    // Pixels of this colour become transparent in the fitted images (Transparent: none are keyed).
    Color TransparentColor() const { return m_transparentColor; }
    void SetTransparentColor(Color color);

    // ---- the images ----
    int Count() const { return int(m_entries.size()); }
    bool Empty() const { return m_entries.empty(); }
    // Null images are refused (ArgumentNullException "value"). Returns the new index.
    int Add(std::shared_ptr<Bitmap> image);
    int Add(const std::string& key, std::shared_ptr<Bitmap> image);
    // Replaces the image at the index (ArgumentOutOfRangeException "index").
    void Set(int index, std::shared_ptr<Bitmap> image);
    void RemoveAt(int index);
    void Clear();
    // The image as added (ArgumentOutOfRangeException "index").
    const std::shared_ptr<Bitmap>& Original(int index) const;
    // The image fitted to ImageSize with the transparent colour keyed out; null for an index out of
    // range, so that painting code can ask freely.
    std::shared_ptr<Bitmap> Image(int index) const;
    int IndexOfKey(const std::string& key) const;  // -1 when absent
    bool ContainsKey(const std::string& key) const { return IndexOfKey(key) >= 0; }
    const std::string& Key(int index) const;

    // Raised after any change of the images or of how they are fitted.
    Event<EventArgs> Changed;

private:
    struct Entry {
        std::string key;
        std::shared_ptr<Bitmap> image;
        mutable std::shared_ptr<Bitmap> fitted;
        mutable std::uint64_t fittedGeneration = 0;
    };
    void CheckIndex(int index) const;
    void RaiseChanged();

    std::vector<Entry> m_entries;
    Size m_imageSize{16, 16};
    ColorDepth m_colorDepth = ColorDepth::Depth8Bit;
    Color m_transparentColor = Color::Transparent();
};

}  // namespace Toolkit
