// Colour matrices as item tinting uses them: applied to the source pixels of a DrawImage.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/Canvas.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/ColorMatrix.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/ImageAttributes.h"

using namespace Toolkit;

namespace {

// Starts from the default identity and replaces only the four diagonal scale factors, leaving
// every other entry at its identity value. For example, Diagonal(0.5, 0.5, 0.5, 1) maps red 200 to
// 100 and keeps alpha.
ColorMatrix Diagonal(float r, float g, float b, float a) {
    ColorMatrix m;
    m(0, 0) = r;
    m(1, 1) = g;
    m(2, 2) = b;
    m(3, 3) = a;
    return m;
}

// Draws `source` 1:1 onto a fully transparent bitmap through the attributes and returns the result.
std::unique_ptr<Bitmap> DrawThrough(const Bitmap& source, const ImageAttributes* attributes, Rectangle src) {
    // The target is exactly the size of the source rectangle. The destination rectangle sits at
    // the origin with that same size, so no scaling happens and result pixel (x, y) comes from
    // source (src.X + x, src.Y + y).
    auto target = std::make_unique<Bitmap>(src.Width, src.Height);
    auto g = Graphics::FromImage(*target);
    g->DrawImage(source, Rectangle(0, 0, src.Width, src.Height), src.X, src.Y, src.Width, src.Height,
                 GraphicsUnit::Pixel, attributes);
    // The Graphics is disposed before the bitmap is returned, so callers read pixels only once
    // drawing on it has ended.
    g->Dispose();
    return target;
}


}  // namespace

TEST(ColorMatrixTest, DefaultIsIdentityAndElementAccessIsRangeChecked) {
    ColorMatrix m;
    EXPECT_TRUE(m.IsIdentity());
    // Row 4 is the offset row. Any entry off the identity makes IsIdentity false and the matrix
    // unequal to a default one.
    m.Set(4, 0, 0.25f);
    EXPECT_FLOAT_EQ(m.Get(4, 0), 0.25f);
    EXPECT_FALSE(m.IsIdentity());
    EXPECT_NE(m, ColorMatrix());

    struct Case {
        int row, column;
        const char* param;
    } cases[] = {{-1, 0, "row"}, {5, 0, "row"}, {0, -1, "column"}, {0, 5, "column"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        try {
            m.Get(c.row, c.column);
            ADD_FAILURE() << "Get did not throw";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
        EXPECT_THROW(m.Set(c.row, c.column, 1.0f), ArgumentOutOfRangeException);
    }
}

TEST(ColorMatrixTest, MatrixIsAppliedToSourcePixels) {
    ColorMatrix offset;
    // An offset of 0.2 in the red column adds 0.2 × 255 = 51, so red 100 becomes 151. The -1.0 in
    // the blue column removes all of blue, and the result clamps to 0.
    offset(4, 0) = 0.2f;   // +51 red
    offset(4, 2) = -1.0f;  // no blue at all
    ColorMatrix swap;  // red and blue exchanged
    swap(0, 0) = 0;
    swap(2, 2) = 0;
    // Entry (0, 2) feeds input red into output blue, and (2, 0) feeds input blue into output red.
    // Rows are inputs and columns are outputs.
    swap(0, 2) = 1;
    swap(2, 0) = 1;
    // Each output channel becomes 0.5 × red + 0.5 × green. For red 200 and green 100 every channel
    // is 150, while alpha 160 passes through.
    ColorMatrix grey;  // each output = (red + green) / 2; exercises the general path on translucent pixels
    for (int c = 0; c < 3; ++c) {
        grey(0, c) = 0.5f;
        grey(1, c) = 0.5f;
        grey(2, c) = 0.0f;
    }

    struct Case {
        const char* name;
        ColorMatrix matrix;
        Color in, expected;
        int tolerance;
    } cases[] = {
        {"halve rgb, opaque", Diagonal(0.5f, 0.5f, 0.5f, 1), Color::FromArgb(255, 200, 100, 50), Color::FromArgb(255, 100, 50, 25), 1},
        {"halve rgb, translucent", Diagonal(0.5f, 0.5f, 0.5f, 1), Color::FromArgb(128, 200, 100, 50), Color::FromArgb(128, 100, 50, 25), 3},
        {"halve alpha", Diagonal(1, 1, 1, 0.5f), Color::FromArgb(200, 40, 80, 120), Color::FromArgb(100, 40, 80, 120), 3},
        {"offset row, clamped below", offset, Color::FromArgb(255, 100, 100, 100), Color::FromArgb(255, 151, 100, 0), 1},
        {"scale clamped above", Diagonal(2, 2, 1, 1), Color::FromArgb(255, 200, 100, 7), Color::FromArgb(255, 255, 200, 7), 1},
        {"translucent scale clamped above", Diagonal(3, 1, 1, 1), Color::FromArgb(100, 200, 10, 10), Color::FromArgb(100, 255, 10, 10), 3},
        {"channels swapped", swap, Color::FromArgb(255, 10, 20, 240), Color::FromArgb(255, 240, 20, 10), 1},
        {"mix on translucent", grey, Color::FromArgb(160, 200, 100, 50), Color::FromArgb(160, 150, 150, 150), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap source(1, 1);
        source.SetPixel(0, 0, c.in);
        // The reference is what the bitmap actually stored, not c.in, so the check compares the
        // source before and after the draw on equal terms.
        const Color before = source.GetPixel(0, 0);
        ImageAttributes attributes;
        attributes.SetColorMatrix(c.matrix);
        auto result = DrawThrough(source, &attributes, {0, 0, 1, 1});
        TestSupport::ExpectColorNear(result->GetPixel(0, 0), c.expected, c.tolerance);
        EXPECT_EQ(source.GetPixel(0, 0), before) << "the source itself is never adjusted";
    }
}

TEST(ColorMatrixTest, OnlyTheSourceRectangleIsAdjustedAndKeyedPixelsVanish) {
    // The 24-bit source has no alpha channel, so a transparent result pixel can only come from the
    // colour key.
    Bitmap source(4, 1, PixelFormat::Format24bppRgb);
    source.SetPixel(0, 0, Color::Red());
    source.SetPixel(1, 0, Color::Magenta());
    source.SetPixel(2, 0, Color::FromArgb(200, 200, 200));
    source.SetPixel(3, 0, Color::Blue());

    ImageAttributes attributes;
    attributes.SetColorMatrix(Diagonal(0.5f, 0.5f, 0.5f, 1));
    // The key range (250,0,250)..(255,5,255) contains magenta and excludes the other three
    // colours.
    attributes.SetColorKey(Color::FromArgb(250, 0, 250), Color::FromArgb(255, 5, 255));
    // The source rectangle starts at x = 1 and is 2 wide, so only magenta and grey are drawn. Grey
    // 200 halves to 100 in result pixel 1.
    auto result = DrawThrough(source, &attributes, {1, 0, 2, 1});
    EXPECT_EQ(result->GetPixel(0, 0).A(), 0) << "magenta is keyed out before the matrix tints it";
    TestSupport::ExpectColorNear(result->GetPixel(1, 0), Color::FromArgb(255, 100, 100, 100), 1);
}

TEST(ColorMatrixTest, IdentityOrMissingMatrixDrawsThePixelsUnchanged) {
    Bitmap source(3, 1);
    source.SetPixel(0, 0, Color::FromArgb(128, 255, 0, 0));
    source.SetPixel(1, 0, Color::FromArgb(255, 1, 2, 3));
    source.SetPixel(2, 0, Color::FromArgb(0, 0, 0, 0));
    ImageAttributes identity;
    identity.SetColorMatrix(ColorMatrix());
    // Both a null attributes pointer and an identity matrix must reproduce every pixel exactly,
    // with no tolerance. That includes the half-transparent and the fully transparent pixel.
    const ImageAttributes* variants[] = {nullptr, &identity};
    for (const ImageAttributes* attributes : variants) {
        SCOPED_TRACE(attributes ? "identity" : "no attributes");
        auto result = DrawThrough(source, attributes, {0, 0, 3, 1});
        for (int x = 0; x < 3; ++x) EXPECT_EQ(result->GetPixel(x, 0), source.GetPixel(x, 0)) << x;
    }
}
