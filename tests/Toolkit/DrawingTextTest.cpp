// Strings: measuring, wrapping, trimming with an ellipsis, and drawing what was measured.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/Canvas.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/TextLayout.h"

using namespace Toolkit;

namespace {

// Handled as a byte string, so stripping it uses its byte length rather than a count of
// characters.
const std::string kEllipsis = "…";

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Strips one trailing ellipsis to recover the part of the text that trimming kept.
std::string WithoutEllipsis(const std::string& s) { return EndsWith(s, kEllipsis) ? s.substr(0, s.size() - kEllipsis.size()) : s; }

// Only trimming and flags are set; every other StringFormat field keeps its default.
StringFormat Format(StringTrimming trimming, StringFormatFlags flags = StringFormatFlags::None) {
    StringFormat f;
    f.Trimming = trimming;
    f.FormatFlags = flags;
    return f;
}

// The bounding box of inked pixels, edges inclusive. left and top start very large and right and
// bottom start at -1, so the first ink pixel sets all four, and Any stays false until one is
// found.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    bool Any() const { return right >= 0; }
};

Ink InkOf(const Bitmap& b) {
    Ink ink;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.GetPixel(x, y).R() < 160) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

using TestSupport::RenderOnWhite;

// A 1x1 scratch bitmap gives a Graphics that is used only for measuring. m_scratch is declared
// before m_g, so it already exists when FromImage runs in the initializer.
class DrawingTextTest : public ::testing::Test {
protected:
    Font m_font;  // the UI font: "MS UI Gothic" 9 pt
    Bitmap m_scratch{1, 1};
    std::unique_ptr<Graphics> m_g = Graphics::FromImage(m_scratch);
};

}  // namespace

TEST_F(DrawingTextTest, MeasuringGrowsWithTheTextAndCountsLines) {
    const SizeF empty = m_g->MeasureString("", m_font);
    EXPECT_EQ(empty, SizeF(0, 0));
    const std::pair<const char*, const char*> shorterLonger[] = {
        {"a", "ab"}, {"Thumb", "Thumbnail"}, {"日本", "日本語"}, {"iiii", "WWWW"}};
    for (auto [shorter, longer] : shorterLonger) {
        SCOPED_TRACE(std::string(shorter) + " < " + longer);
        EXPECT_LT(m_g->MeasureString(shorter, m_font).Width, m_g->MeasureString(longer, m_font).Width);
    }
    const SizeF one = m_g->MeasureString("line", m_font);
    // Three lines separated by \n and \r\n measure as wide as one line and about three layout line
    // heights tall, within 1 pixel.
    const SizeF three = m_g->MeasureString("line\nline\r\nline", m_font);
    EXPECT_EQ(one.Width, three.Width);
    EXPECT_NEAR(three.Height, 3 * TextLayout::Layout("line", m_font, {}).LineHeight, 1.0f);
    EXPECT_NEAR(one.Height, float(m_font.Height()), 1.0f);
    const SizeF bigger = m_g->MeasureString("line", Font("MS UI Gothic", 18));
    EXPECT_GT(bigger.Height, one.Height * 1.5f);
}

// Each text is laid out 60 wide and must break into several lines that each fit. Spaces are
// removed from both sides before comparing, because a break may drop the space at the line end.
// The overlong word has no space to break at, so it must be cut inside itself.
TEST_F(DrawingTextTest, WrappingBreaksBetweenWordsOrJapaneseCharactersUnlessNoWrap) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"words", "the quick brown fox jumps over the lazy dog"},
        {"japanese", "日本語の文章は単語の間に空白がありません"},
        {"one overlong word", "Supercalifragilisticexpialidocious"},
    };
    const float width = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = TextLayout::LayoutLines(c.text, m_font, width);
        ASSERT_GT(lines.size(), 1u);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(m_g->MeasureString(line, m_font).Width, width) << line;
            joined += line;
        }
        std::string compact = c.text;
        std::erase(compact, ' ');
        std::erase(joined, ' ');
        EXPECT_EQ(joined, compact) << "no text lost or added";

        // The int overload wraps at 60. With NoWrap the same text stays on one line, so it must
        // come out shorter than the wrapped height.
        const SizeF wrapped = m_g->MeasureString(c.text, m_font, int(width));
        const StringFormat noWrap = Format(StringTrimming::None, StringFormatFlags::NoWrap);
        const SizeF single = m_g->MeasureString(c.text, m_font, int(width), &noWrap);
        EXPECT_NEAR(wrapped.Height, lines.size() * TextLayout::Layout(c.text, m_font, {}).LineHeight, 1.0f);
        EXPECT_LE(wrapped.Width, width);
        EXPECT_LT(single.Height, wrapped.Height);
    }
}

// Each case lays the text out on one line (NoWrap) at the given width. The result must be marked
// Trimmed, fit the width, and contain an ellipsis exactly when the case expects one.
TEST_F(DrawingTextTest, OverlongLinesAreTrimmedByTheFormat) {
    const std::string sentence = "Lorem ipsum dolor sit amet consectetur";
    const std::string path = "C:\\Pictures\\2009\\Holiday\\IMG_0042.JPG";
    struct Case {
        const char* name;
        std::string text;
        StringTrimming trimming;
        bool ellipsis;
        float width;
    } cases[] = {
        {"ellipsis character", sentence, StringTrimming::EllipsisCharacter, true, 90},
        {"ellipsis word", sentence, StringTrimming::EllipsisWord, true, 90},
        {"ellipsis path", path, StringTrimming::EllipsisPath, true, 140},
        {"japanese ellipsis", "日本語の長いファイル名の説明文", StringTrimming::EllipsisCharacter, true, 90},
        {"character", sentence, StringTrimming::Character, false, 90},
        {"word", sentence, StringTrimming::Word, false, 90},
    };
    for (const Case& c : cases) {
        const float width = c.width;
        SCOPED_TRACE(c.name);
        const StringFormat format = Format(c.trimming, StringFormatFlags::NoWrap);
        const TextLayoutResult layout = TextLayout::Layout(c.text, m_font, {width, 0}, format);
        ASSERT_EQ(layout.Lines.size(), 1u);
        const std::string& line = layout.Lines[0].Text;
        EXPECT_TRUE(layout.Trimmed);
        EXPECT_LE(layout.Lines[0].Width, width) << line;
        EXPECT_EQ(line.find(kEllipsis) != std::string::npos, c.ellipsis) << line;
        // Trimming must keep some text besides the ellipsis.
        EXPECT_GT(WithoutEllipsis(line).size(), 0u);
        if (c.trimming == StringTrimming::EllipsisPath) {
            EXPECT_TRUE(EndsWith(line, "\\IMG_0042.JPG")) << "the file name survives: " << line;
            // rfind with position 0 tests for a prefix: the path must still start with its drive,
            // while the middle is replaced.
            EXPECT_EQ(line.rfind("C:\\", 0), 0u) << "the middle goes: " << line;
        } else {
            EXPECT_EQ(EndsWith(line, kEllipsis), c.ellipsis) << line;
            EXPECT_EQ(c.text.rfind(WithoutEllipsis(line), 0), 0u) << "a prefix of the text: " << line;
        }
        if (c.trimming == StringTrimming::EllipsisWord || c.trimming == StringTrimming::Word) {
            const std::string kept = WithoutEllipsis(line);
            // The character right after the kept text must be a space. For example, if "Lorem
            // ipsum" is kept, 11 bytes long, then text[11] is the space before "dolor".
            EXPECT_EQ(c.text[kept.size()], ' ') << "cut at a word boundary: " << line;
        }
    }
    // Text that fits is never touched.
    const StringFormat format = Format(StringTrimming::EllipsisCharacter, StringFormatFlags::NoWrap);
    EXPECT_EQ(TextLayout::LayoutLines("short", m_font, 200, format), std::vector<std::string>{"short"});
}

TEST_F(DrawingTextTest, TextTallerThanItsBoxEndsWithAnEllipsisOnTheLastWholeLine) {
    const std::string text = "one two three four five six seven eight nine ten eleven twelve";
    const float lineHeight = TextLayout::Layout(text, m_font, {}).LineHeight;
    // A 70-wide box 2.5 lines tall. With ellipsis trimming only the two whole lines remain, and
    // the second ends with the ellipsis to show that text continues.
    const SizeF box(70, lineHeight * 2.5f);

    const TextLayoutResult ellipsis = TextLayout::Layout(text, m_font, box, Format(StringTrimming::EllipsisCharacter));
    ASSERT_EQ(ellipsis.Lines.size(), 2u) << "only whole lines";
    EXPECT_TRUE(EndsWith(ellipsis.Lines[1].Text, kEllipsis)) << ellipsis.Lines[1].Text;
    EXPECT_LE(ellipsis.Lines[1].Width, box.Width);
    EXPECT_FALSE(EndsWith(ellipsis.Lines[0].Text, kEllipsis));

    // Without an ellipsis the partly visible third line stays (clipped when drawn), unless LineLimit.
    EXPECT_EQ(TextLayout::Layout(text, m_font, box, Format(StringTrimming::Character)).Lines.size(), 3u);
    EXPECT_EQ(TextLayout::Layout(text, m_font, box, Format(StringTrimming::Character, StringFormatFlags::LineLimit)).Lines.size(), 2u);

    // Later paragraphs that do not fit also count as cut text.
    const TextLayoutResult paragraphs = TextLayout::Layout("first\nsecond", m_font, {200, lineHeight}, Format(StringTrimming::EllipsisWord));
    ASSERT_EQ(paragraphs.Lines.size(), 1u);
    EXPECT_EQ(paragraphs.Lines[0].Text, "first" + kEllipsis);
    EXPECT_LE(m_g->MeasureString("first\nsecond", m_font, SizeF(200, lineHeight)).Height, lineHeight);
}

TEST_F(DrawingTextTest, DrawnTextStaysInsideWhatWasMeasured) {
    const std::string text = "Measured 日本語 text";
    const SizeF size = m_g->MeasureString(text, m_font);
    // Text is drawn at (10,10). Its ink must lie within [10, 10 + measured size) on both axes and
    // span more than three quarters of the measured width.
    auto b = RenderOnWhite(200, 40, [&](Graphics& g) { g.DrawString(text, m_font, SolidBrush(Color::Black()), PointF(10, 10)); });
    const Ink ink = InkOf(*b);
    ASSERT_TRUE(ink.Any());
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 10);
    EXPECT_LT(ink.right, 10 + int(size.Width));
    EXPECT_LT(ink.bottom, 10 + int(size.Height));
    EXPECT_GT(ink.right - ink.left, int(size.Width) * 3 / 4) << "the measured width is not padded much";
}

TEST_F(DrawingTextTest, LayoutRectanglesAlignAndClip) {
    const RectangleF box(20, 10, 100, 30);
    StringFormat centred;
    centred.Alignment = StringAlignment::Center;
    centred.LineAlignment = StringAlignment::Center;
    auto b = RenderOnWhite(140, 50, [&](Graphics& g) { g.DrawString("mid", m_font, SolidBrush(Color::Black()), box, &centred); });
    const Ink ink = InkOf(*b);
    ASSERT_TRUE(ink.Any());
    // The box covers x 20..119 and y 10..39. Centred ink leaves the gap ink.left-20 equal to
    // 119-ink.right within 3 pixels, and the vertical gaps equal within 4.
    EXPECT_NEAR(ink.left - 20, 119 - ink.right, 3) << "centred horizontally";
    EXPECT_NEAR(ink.top - 10, 39 - ink.bottom, 4) << "centred vertically";

    // An overlong unbreakable string is clipped to the box unless NoClip.
    const std::string wide = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    // The string is much wider than the 100-pixel box and cannot wrap. Clipped, its ink ends
    // before x 120, the box's right edge. With NoClip it spills past that edge.
    const StringFormat clipped = Format(StringTrimming::None, StringFormatFlags::NoWrap);
    const StringFormat spilling = Format(StringTrimming::None, StringFormatFlags::NoWrap | StringFormatFlags::NoClip);
    auto inside = RenderOnWhite(140, 50, [&](Graphics& g) { g.DrawString(wide, m_font, SolidBrush(Color::Black()), box, &clipped); });
    auto outside = RenderOnWhite(140, 50, [&](Graphics& g) { g.DrawString(wide, m_font, SolidBrush(Color::Black()), box, &spilling); });
    EXPECT_LT(InkOf(*inside).right, 120);
    EXPECT_GE(InkOf(*outside).right, 120);

    // An ellipsis line drawn in a narrow box ends inside it.
    const StringFormat ellipsis = Format(StringTrimming::EllipsisCharacter, StringFormatFlags::NoWrap);
    // With an ellipsis the ink ends inside the box but beyond x 90, so the trimmed line still uses
    // most of the 100-pixel width.
    auto trimmed = RenderOnWhite(140, 50, [&](Graphics& g) { g.DrawString(wide, m_font, SolidBrush(Color::Black()), box, &ellipsis); });
    EXPECT_LT(InkOf(*trimmed).right, 120);
    EXPECT_GT(InkOf(*trimmed).right, 90);
}
