// The image list: pictures fitted to one size with the transparent colour keyed out, refitted when
// the size, the key or the picture itself changes.
#include <gtest/gtest.h>

#include <memory>

#include "EventSpy.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/ImageList.h"

using namespace Toolkit;

namespace {

// A w by h bitmap cleared to one colour.
std::shared_ptr<Bitmap> Filled(int w, int h, Color color) {
    auto b = std::make_shared<Bitmap>(w, h);
    auto g = Graphics::FromImage(*b);
    g->Clear(color);
    return b;
}

TEST(ImageListTest, ImagesAreFittedToTheSizeAndKeyedOut) {
    ImageList list;
    // Counts Changed events across the whole test.
    TestSupport::EventSpy changes(list.Changed);
    const Color magenta = Color::FromArgb(255, 0, 255);
    list.SetImageSize({64, 64});
    // 100 by 50 is fitted into 64 by 64, as checked below.
    int big = list.Add("big", Filled(100, 50, Color::FromArgb(10, 20, 30)));
    auto keyed = Filled(64, 64, magenta);
    // One green pixel that the key colour must not touch.
    keyed->SetPixel(5, 5, Color::FromArgb(0, 128, 0));
    int exact = list.Add(keyed);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOfKey("big"), big);
    EXPECT_EQ(list.IndexOfKey("none"), -1);

    EXPECT_EQ(list.Image(big)->GetSize(), (Size{64, 64}));
    EXPECT_EQ(list.Image(exact)->GetPixel(0, 0).A(), 255) << "no key colour set yet";
    list.SetTransparentColor(magenta);
    EXPECT_EQ(list.Image(exact)->GetPixel(0, 0).A(), 0);
    EXPECT_EQ(list.Image(exact)->GetPixel(5, 5), Color::FromArgb(0, 128, 0));
    EXPECT_EQ(keyed->GetPixel(0, 0), magenta) << "the original is left alone";

    // Drawing into the original shows in the fitted copy.
    keyed->SetPixel(6, 6, Color::FromArgb(1, 2, 3));
    EXPECT_EQ(list.Image(exact)->GetPixel(6, 6), Color::FromArgb(1, 2, 3));

    list.SetImageSize({16, 16});
    EXPECT_EQ(list.Image(exact)->GetSize(), (Size{16, 16}));
    // Out-of-range indices give null here, while RemoveAt, Original and Set throw.
    EXPECT_EQ(list.Image(5), nullptr);
    EXPECT_EQ(list.Image(-1), nullptr);
    list.RemoveAt(big);
    EXPECT_EQ(list.Count(), 1);
    // Six changes: two SetImageSize, two Add, SetTransparentColor and RemoveAt; the SetPixel on
    // the original raised none.
    EXPECT_EQ(changes.Count(), 6);
}

TEST(ImageListTest, RefusesBadSizesIndicesAndNullImages) {
    ImageList list;
    // Zero, negative, or a side of 257 is refused.
    for (Size bad : {Size{0, 16}, Size{16, 0}, Size{257, 16}, Size{-1, -1}}) {
        SCOPED_TRACE(std::to_string(bad.Width) + "x" + std::to_string(bad.Height));
        EXPECT_THROW(list.SetImageSize(bad), ArgumentException);
    }
    // The default 16 by 16 survives every refused size.
    EXPECT_EQ(list.ImageSize(), (Size{16, 16}));
    EXPECT_THROW(list.Add(nullptr), ArgumentNullException);
    // On an empty list, index 0 is out of range.
    EXPECT_THROW(list.RemoveAt(0), ArgumentOutOfRangeException);
    EXPECT_THROW(list.Original(0), ArgumentOutOfRangeException);
    EXPECT_THROW(list.Set(0, Filled(2, 2, Color::FromArgb(0, 0, 0))), ArgumentOutOfRangeException);
}

}  // namespace
