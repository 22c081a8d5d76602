// Bitmaps in memory: pixel access, locked bits in every format, change tracking.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "support/Canvas.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"

using namespace Toolkit;

namespace {

// Gives readable labels for SCOPED_TRACE. "?" is returned only for a value outside the four named
// formats.
const char* Name(PixelFormat f) {
    switch (f) {
        case PixelFormat::Format24bppRgb: return "24bppRgb";
        case PixelFormat::Format32bppRgb: return "32bppRgb";
        case PixelFormat::Format32bppArgb: return "32bppArgb";
        case PixelFormat::Format32bppPArgb: return "32bppPArgb";
    }
    return "?";
}

// The two formats with an alpha channel. A translucent sample is only expected to survive when
// both the stored and the locked format keep alpha.
bool StoresAlpha(PixelFormat f) { return f == PixelFormat::Format32bppArgb || f == PixelFormat::Format32bppPArgb; }

// A distinct colour per pixel; translucent only where the bitmap can keep alpha.
Color Sample(int x, int y, bool alpha) {
    // In the 3x2 area the test writes, every channel stays in 0..255. Alpha runs 60, 100, 140
    // across x; blue runs from 200 at (0,0) down to 150 at (2,1).
    return Color::FromArgb(alpha ? 60 + 40 * x : 255, 10 + 50 * x, 20 + 30 * y, 200 - 20 * x - 10 * y);
}

// Bytes of one pixel in the locked format as the platform lays them out (B, G, R[, A]).
std::vector<std::uint8_t> Encode(Color c, PixelFormat f) {
    switch (f) {
        case PixelFormat::Format24bppRgb: return {c.B(), c.G(), c.R()};
        case PixelFormat::Format32bppRgb: return {c.B(), c.G(), c.R(), 255};
        case PixelFormat::Format32bppArgb: return {c.B(), c.G(), c.R(), c.A()};
        case PixelFormat::Format32bppPArgb: {
            auto pm = [&](int v) { return std::uint8_t((v * c.A() + 127) / 255); };
            return {pm(c.B()), pm(c.G()), pm(c.R()), c.A()};
        }
    }
    return {};
}

// 24bpp rows pack 3 bytes per pixel; every other format uses 4.
int BytesPerPixel(PixelFormat f) { return f == PixelFormat::Format24bppRgb ? 3 : 4; }


}  // namespace

// Non-positive sizes must name the offending parameter. The default format then starts fully
// transparent (ToArgb 0), 24bpp starts opaque black, and two bitmaps never share an Id.
TEST(BitmapTest, ConstructionValidatesSizeAndStartsTransparentOrBlack) {
    for (auto [w, h, param] : {std::tuple{0, 5, "width"}, {-3, 5, "width"}, {5, 0, "height"}, {5, -1, "height"}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        try {
            Bitmap b(w, h);
            ADD_FAILURE() << "no exception";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), param);
        }
    }
    Bitmap argb(3, 2);
    EXPECT_EQ(argb.GetPixel(2, 1).ToArgb(), 0u);
    EXPECT_FALSE(argb.IsOpaque());
    Bitmap rgb(3, 2, PixelFormat::Format24bppRgb);
    EXPECT_EQ(rgb.GetPixel(2, 1), Color::Black());
    EXPECT_TRUE(rgb.IsOpaque());
    EXPECT_NE(argb.Id(), rgb.Id());
}

TEST(BitmapTest, PixelsRoundTripAndOutOfRangeAccessThrows) {
    Bitmap b(4, 4);
    b.SetPixel(1, 2, Color::FromArgb(255, 12, 34, 56));
    EXPECT_EQ(b.GetPixel(1, 2), Color::FromArgb(255, 12, 34, 56));
    b.SetPixel(3, 3, Color::FromArgb(128, 200, 100, 50));
    // The tolerance of 2 absorbs rounding of the half-transparent channels.
    TestSupport::ExpectColorNear(b.GetPixel(3, 3), Color::FromArgb(128, 200, 100, 50), 2);  // stored premultiplied

    // Each pair lies one step outside the 4x4 range on one side and names the coordinate that is
    // out of range.
    for (auto [x, y, param] : {std::tuple{-1, 0, "x"}, {4, 0, "x"}, {0, -1, "y"}, {0, 4, "y"}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        try {
            b.GetPixel(x, y);
            ADD_FAILURE() << "no exception";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), param);
        }
        EXPECT_THROW(b.SetPixel(x, y, Color::Red()), ArgumentOutOfRangeException);
    }
}

// Every stored format × every lock format: what is written through LockBits reads back through
// GetPixel and through a second lock, byte for byte.
TEST(BitmapTest, LockBitsRoundTripsEveryFormat) {
    // All 16 pairs are tested. When either side lacks alpha, the samples are opaque and must match
    // exactly; otherwise a tolerance of 3 covers premultiplication rounding.
    const PixelFormat formats[] = {PixelFormat::Format24bppRgb, PixelFormat::Format32bppRgb, PixelFormat::Format32bppArgb,
                                   PixelFormat::Format32bppPArgb};
    for (PixelFormat stored : formats) {
        for (PixelFormat locked : formats) {
            SCOPED_TRACE(std::string("stored ") + Name(stored) + ", locked " + Name(locked));
            const bool alpha = StoresAlpha(stored) && StoresAlpha(locked);
            Bitmap b(5, 3, stored);
            // The rectangle starts at (1,1), so row 0, column 0 and column 4 stay untouched for
            // the outside-the-rect check.
            const Rectangle rect(1, 1, 3, 2);

            BitmapData w = b.LockBits(rect, ImageLockMode::WriteOnly, locked);
            ASSERT_NE(w.Scan0, nullptr);
            EXPECT_EQ(w.Width, 3);
            EXPECT_EQ(w.Height, 2);
            // The stride may include padding, so every row address below is computed from Stride
            // rather than from width times bytes per pixel.
            EXPECT_GE(w.Stride, 3 * BytesPerPixel(locked));
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) {
                    auto bytes = Encode(Sample(x, y, alpha), locked);
                    std::memcpy(static_cast<std::uint8_t*>(w.Scan0) + y * w.Stride + x * BytesPerPixel(locked), bytes.data(),
                                bytes.size());
                }
            b.UnlockBits(w);

            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) TestSupport::ExpectColorNear(b.GetPixel(1 + x, 1 + y), Sample(x, y, alpha), alpha ? 3 : 0);
            // Pixels outside the rectangle keep their initial value: transparent where alpha is
            // stored, black otherwise.
            EXPECT_EQ(b.GetPixel(0, 0), StoresAlpha(stored) ? Color::FromArgb(0u) : Color::Black()) << "outside the rect";

            // A second lock in the same format must reproduce the bytes that were written, which
            // shows the first unlock released the lock and kept the data.
            BitmapData r = b.LockBits(rect, ImageLockMode::ReadOnly, locked);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) {
                    const auto expected = Encode(Sample(x, y, alpha), locked);
                    const auto* got = static_cast<const std::uint8_t*>(r.Scan0) + y * r.Stride + x * BytesPerPixel(locked);
                    for (std::size_t k = 0; k < expected.size(); ++k)
                        EXPECT_LE(std::abs(int(got[k]) - int(expected[k])), alpha ? 3 : 0) << x << "," << y << " byte " << k;
                }
            b.UnlockBits(r);
        }
    }
}

TEST(BitmapTest, PackedRowsArePaddedToFourBytesAndPaddingNeverReachesPixels) {
    for (int width : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(width);
        Bitmap b(width, 2);
        BitmapData d = b.LockBits({0, 0, width, 2}, ImageLockMode::ReadWrite, PixelFormat::Format24bppRgb);
        // A 24bpp row rounds up to a multiple of 4 bytes: widths 1 to 5 give 3→4, 6→8, 9→12, 12→12
        // and 15→16.
        EXPECT_EQ(d.Stride, (width * 3 + 3) / 4 * 4);
        auto* bytes = static_cast<std::uint8_t*>(d.Scan0);
        // The padding bytes are also set to 0xAB. The stored default format reads back only 3
        // bytes per pixel, with alpha 255.
        std::memset(bytes, 0xAB, std::size_t(d.Stride) * 2);  // pixels and padding alike
        // Bytes are laid out B, G, R, so offset +2 is red.
        for (int x = 0; x < width; ++x) bytes[d.Stride + x * 3 + 2] = 0x11;  // second row: red 0x11
        b.UnlockBits(d);
        for (int x = 0; x < width; ++x) {
            EXPECT_EQ(b.GetPixel(x, 0), Color::FromArgb(255, 0xAB, 0xAB, 0xAB));
            EXPECT_EQ(b.GetPixel(x, 1), Color::FromArgb(255, 0x11, 0xAB, 0xAB));
        }
    }
}

// A lock in the stored format must hand out the bitmap's own memory, with no conversion buffer.
TEST(BitmapTest, PremultipliedLockOnPremultipliedStorageIsDirectAndOpaqueStorageStaysOpaque) {
    Bitmap argb(2, 2);
    BitmapData d = argb.LockBits({0, 0, 2, 2}, ImageLockMode::ReadOnly, PixelFormat::Format32bppPArgb);
    EXPECT_TRUE(d.Direct);
    EXPECT_TRUE(d.Buffer.empty());
    argb.UnlockBits(d);

    // Writing alpha 0 into a bitmap without alpha cannot make it translucent.
    Bitmap rgb(2, 1, PixelFormat::Format32bppRgb);
    BitmapData w = rgb.LockBits({0, 0, 2, 1}, ImageLockMode::WriteOnly, PixelFormat::Format32bppArgb);
    // Bytes are B, G, R, A, with alpha 0 in both pixels. 32bppRgb storage ignores that alpha, so
    // the pixels read back as alpha 255 with R = 3, G = 2, B = 1.
    const std::uint8_t pixel[8] = {1, 2, 3, 0, 4, 5, 6, 0};
    std::memcpy(w.Scan0, pixel, sizeof pixel);
    rgb.UnlockBits(w);
    EXPECT_EQ(rgb.GetPixel(0, 0), Color::FromArgb(255, 3, 2, 1));
    EXPECT_EQ(rgb.GetPixel(1, 0), Color::FromArgb(255, 6, 5, 4));
    EXPECT_TRUE(rgb.IsOpaque());
}

TEST(BitmapTest, GenerationChangesWithEveryWriteButNotWithReads) {
    Bitmap b(4, 4);
    auto gen = b.Generation();
    // The lambda compares against the last seen generation and then updates it, so each step is
    // judged on its own.
    auto expectChanged = [&](const char* what, bool changed) {
        SCOPED_TRACE(what);
        EXPECT_EQ(b.Generation() != gen, changed);
        gen = b.Generation();
    };

    BitmapData r = b.LockBits({0, 0, 4, 4}, ImageLockMode::ReadOnly, PixelFormat::Format32bppArgb);
    b.UnlockBits(r);
    expectChanged("read-only lock", false);
    b.GetPixel(1, 1);
    b.IsOpaque();
    expectChanged("reads", false);
    for (auto mode : {ImageLockMode::WriteOnly, ImageLockMode::ReadWrite}) {
        // A writable lock counts as a change even when nothing is written, both in a converting
        // format and in the storage format.
        for (auto format : {PixelFormat::Format32bppPArgb, PixelFormat::Format24bppRgb}) {
            BitmapData w = b.LockBits({1, 1, 2, 2}, mode, format);
            b.UnlockBits(w);
            expectChanged("writable lock", true);
        }
    }
    b.SetPixel(0, 0, Color::Red());
    expectChanged("SetPixel", true);
    b.MakeTransparent(Color::Red());
    expectChanged("MakeTransparent", true);
    b.Touch();
    expectChanged("Touch", true);
    {
        // Drawing bumps the generation only when the Graphics is released at the end of this
        // scope, not at Clear.
        auto g = Graphics::FromImage(b);
        g->Clear(Color::White());
        expectChanged("drawing not finished yet", false);
    }
    expectChanged("Graphics released", true);
}

TEST(BitmapTest, LockBitsRejectsBadRectanglesAndDoubleLocks) {
    Bitmap b(4, 4);
    // The bad rectangles are: negative x, negative y, zero width, zero height, one running past
    // the right and bottom edges (3 + 2 > 4), and one wider than the bitmap. Each must be reported
    // under the name "rect".
    const Rectangle bad[] = {{-1, 0, 2, 2}, {0, -1, 2, 2}, {0, 0, 0, 2}, {0, 0, 2, 0}, {3, 3, 2, 1}, {0, 0, 5, 1}};
    for (const Rectangle& r : bad) {
        SCOPED_TRACE(ToString(r));
        try {
            b.LockBits(r, ImageLockMode::ReadOnly, PixelFormat::Format32bppArgb);
            ADD_FAILURE() << "no exception";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), "rect");
        }
    }
    BitmapData d = b.LockBits({0, 0, 4, 4}, ImageLockMode::ReadOnly, PixelFormat::Format32bppArgb);
    // While a lock is held, a second lock and a new Graphics both throw. Unlocking the same data
    // twice also throws.
    EXPECT_THROW(b.LockBits({0, 0, 1, 1}, ImageLockMode::ReadOnly, PixelFormat::Format32bppArgb), InvalidOperationException);
    EXPECT_THROW(Graphics::FromImage(b), InvalidOperationException);
    b.UnlockBits(d);
    EXPECT_THROW(b.UnlockBits(d), InvalidOperationException);
}

TEST(BitmapTest, OpacityIsRecomputedWhenThePixelsChange) {
    Bitmap b(3, 3);
    {
        auto g = Graphics::FromImage(b);
        g->Clear(Color::White());
    }
    EXPECT_TRUE(b.IsOpaque());
    // Alpha 254 in a single pixel is enough to make the bitmap non-opaque, and restoring 255 makes
    // it opaque again.
    b.SetPixel(2, 2, Color::FromArgb(254, 255, 255, 255));
    EXPECT_FALSE(b.IsOpaque());
    b.SetPixel(2, 2, Color::White());
    EXPECT_TRUE(b.IsOpaque());
}

TEST(BitmapTest, MakeTransparentKeysOutOneColourAndGainsAnAlphaChannel) {
    // Only exact matches are keyed out: a red of 254 differs by one and stays opaque. Keying also
    // switches 24bpp storage to 32bppArgb.
    Bitmap b(3, 1, PixelFormat::Format24bppRgb);
    b.SetPixel(0, 0, Color::Magenta());
    b.SetPixel(1, 0, Color::FromArgb(255, 254, 0, 255));
    b.SetPixel(2, 0, Color::Magenta());
    b.MakeTransparent(Color::Magenta());
    EXPECT_EQ(b.Format(), PixelFormat::Format32bppArgb);
    EXPECT_EQ(b.GetPixel(0, 0).A(), 0);
    EXPECT_EQ(b.GetPixel(1, 0), Color::FromArgb(255, 254, 0, 255));
    EXPECT_EQ(b.GetPixel(2, 0).A(), 0);
    EXPECT_FALSE(b.IsOpaque());
}

TEST(BitmapTest, ClonesAndScaledCopiesAreIndependent) {
    Bitmap b(4, 2);
    b.SetPixel(0, 0, Color::Red());
    // The clone must be independent in both directions. Changes made through SetPixel and through
    // a Graphics on the clone leave the original's red pixel and transparent pixel (2,1) as they
    // were.
    auto clone = b.Clone();
    EXPECT_NE(clone->Id(), b.Id());
    EXPECT_EQ(clone->GetPixel(0, 0), Color::Red());
    clone->SetPixel(0, 0, Color::Blue());
    {
        auto g = Graphics::FromImage(*clone);
        g->FillRectangle(SolidBrush(Color::Lime()), Rectangle(1, 0, 3, 2));
    }
    EXPECT_EQ(b.GetPixel(0, 0), Color::Red());
    EXPECT_EQ(b.GetPixel(2, 1).ToArgb(), 0u);

    // Scaled does not keep the aspect ratio (4x2 becomes 8x6) and keeps the format. A zero side
    // throws.
    auto scaled = b.Scaled({8, 6});
    EXPECT_EQ(scaled->GetSize(), Size(8, 6));
    EXPECT_EQ(scaled->Format(), b.Format());
    EXPECT_THROW(b.Scaled({0, 3}), ArgumentOutOfRangeException);
}

TEST(BitmapTest, GraphicsOutlivingItsBitmapDoesNotTouchFreedPixels) {
    // The bitmap is destroyed while its Graphics is still alive; the test passes only if Dispose
    // returns without crashing.
    auto b = std::make_unique<Bitmap>(8, 8);
    auto g = Graphics::FromImage(*b);
    g->Clear(Color::White());
    b.reset();
    g->Dispose();  // must not write the generation of a destroyed bitmap
    SUCCEED();
}
