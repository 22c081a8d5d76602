// Fonts: size validation and units, and the mapping of the platform's Japanese UI families to an
// installed font that really has Japanese glyphs.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QList>
#include <QStringList>
#include <cmath>
#include <limits>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Font.h"
#include "Toolkit/Graphics.h"

using namespace Toolkit;

// Each bad size is zero, negative, NaN or infinite, and each must throw ArgumentException naming
// emSize. Reaching ADD_FAILURE means the constructor accepted the value.
TEST(FontTest, SizeMustBePositiveAndFinite) {
    const float bad[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (float size : bad) {
        SCOPED_TRACE(size);
        try {
            Font f("MS UI Gothic", size);
            ADD_FAILURE() << "no exception";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), "emSize");
        }
    }
}

// At 96 dpi a point is 96/72 of a pixel, so 9 pt is 12 px. In the table one inch, 25.4 mm and 300
// document units each come out as 72 pt and 96 px.
TEST(FontTest, SizesConvertBetweenUnitsAt96Dpi) {
    struct Case {
        float size;
        GraphicsUnit unit;
        float points, pixels;
    } cases[] = {
        {9, GraphicsUnit::Point, 9, 12},
        {12, GraphicsUnit::Pixel, 9, 12},
        {1, GraphicsUnit::Inch, 72, 96},
        {25.4f, GraphicsUnit::Millimeter, 72, 96},
        {300, GraphicsUnit::Document, 72, 96},
    };
    for (const Case& c : cases) {
        // The unit's integer value in the trace tells which row failed.
        SCOPED_TRACE(int(c.unit));
        Font f("Meiryo", c.size, FontStyle::Regular, c.unit);
        EXPECT_NEAR(f.SizeInPoints(), c.points, 1e-3);
        EXPECT_NEAR(f.SizeInPixels(), c.pixels, 1e-3);
    }
    // A default Font is 9 pt, so by the table above it is 12 px, which is what the Height bounds
    // below are measured against.
    Font def;
    EXPECT_EQ(def.Name(), "MS UI Gothic");
    EXPECT_FLOAT_EQ(def.Size(), 9.0f);
    // Building from another font with a style keeps that font's family and applies every flag
    // combined with the bitwise or.
    const Font bold(def, FontStyle::Bold | FontStyle::Underline);
    EXPECT_TRUE(bold.Bold());
    EXPECT_TRUE(bold.Underline());
    EXPECT_EQ(bold.Name(), def.Name());
    // Line spacing of a 12 px font: more than its size, not absurdly more.
    EXPECT_GE(def.Height(), 12);
    EXPECT_LE(def.Height(), 24);
}

// The family must pass three checks. It must be installed, it must declare the Japanese writing
// system, and it must really hold a glyph for each sampled kanji and kana code point.
TEST(FontTest, JapaneseFamiliesResolveToAnInstalledJapaneseFont) {
    const std::string japanese = FontFamilyMap::JapaneseUiFamily();
    const QString family = QString::fromStdString(japanese);
    ASSERT_TRUE(QFontDatabase::families().contains(family)) << japanese;
    EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) << japanese;
    const QFontMetrics metrics{QFont(family)};
    // On failure the code point is printed as a plain number.
    for (char32_t ch : {U'日', U'本', U'語', U'あ', U'ア'}) EXPECT_TRUE(metrics.inFontUcs4(ch)) << std::uint32_t(ch);

    // Full-width, romanised and all-lowercase spellings must all resolve to the same installed
    // family. This holds for the static Resolve and for a Font's ResolvedFamily alike.
    for (const char* name : {"MS UI Gothic", "ＭＳ Ｐゴシック", "MS PGothic", "MS Gothic", "ＭＳ ゴシック", "Meiryo", "メイリオ",
                             "Meiryo UI", "Yu Gothic", "Yu Gothic UI", "ms ui gothic"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FontFamilyMap::Resolve(name), japanese);
        EXPECT_EQ(Font(name, 9).ResolvedFamily(), japanese);
    }
    // An unknown name does not pass through; it falls back to the Japanese UI family as well.
    EXPECT_EQ(FontFamilyMap::Resolve("No Such Family 4711"), japanese);
}

// Any other installed family comes back unchanged, and its lowercase spelling comes back in its
// installed case. So the lookup ignores case but returns the database's own spelling.
TEST(FontTest, InstalledFamiliesPassThroughWhateverTheirCase) {
    QString other;
    for (const QString& f : QFontDatabase::families())
        if (f != QString::fromStdString(FontFamilyMap::JapaneseUiFamily()) && !f.contains('[')) {
            other = f;
            break;
        }
    // With only the Japanese family installed there is no second family to compare, so the test is
    // skipped rather than failed.
    if (other.isEmpty()) GTEST_SKIP() << "only one font family installed";
    EXPECT_EQ(FontFamilyMap::Resolve(other.toStdString()), other.toStdString());
    EXPECT_EQ(FontFamilyMap::Resolve(other.toLower().toStdString()), other.toStdString());
}

TEST(FontTest, JapaneseTextDrawsGlyphs) {
    Bitmap canvas(80, 24, PixelFormat::Format24bppRgb);
    {
        // The Graphics object lives in its own block, so it is destroyed before the pixels are
        // read.
        auto g = Graphics::FromImage(canvas);
        g->Clear(Color::White());
        g->DrawString("日本語", Font(), SolidBrush(Color::Black()), PointF(2, 2));
    }
    // left starts at the width and right at -1, so the first dark pixel found sets both. A red
    // channel below 128 counts as ink, since black is drawn on white.
    int ink = 0, left = canvas.Width(), right = -1;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.GetPixel(x, y).R() < 128) {
                ++ink;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // More than 40 dark pixels rules out an empty or almost empty drawing.
    EXPECT_GT(ink, 40);
    // Three full-width glyphs of a 12 px font span about 36 px, not one replacement box.
    EXPECT_GE(right - left, 28);
}
