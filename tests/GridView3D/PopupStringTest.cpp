// The popup string: its layout arithmetic, where it opens around the pointer, what it takes from the
// text items, its picture and the optional character-by-character reveal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "CommonControls/GridView3D/PopupString.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/ManualTime.h"
#include "Toolkit/Screen.h"
#include "support/Render.h"

using CommonControls::PopupString;

namespace {

// A fixed 1920 x 1080 working area keeps the layout tests independent of the real screen.
const Toolkit::Rectangle kDesktop(0, 0, 1920, 1080);

}  // namespace

TEST(PopupStringLayoutTest, AMainTextOf200By16GivesA253By42Window) {
    const PopupString::Layout layout = PopupString::ComputeLayout({200, 16}, {}, {500, 500}, kDesktop);
    // The text block is 202 x 18, raised to 39 so that the slash reaches the underline.
    EXPECT_EQ(layout.AllStringSize, Toolkit::SizeF(202, 39));
    // The window is 253 wide and 42 high, and 500 - 42 = 458 puts its bottom edge on the pointer's
    // row, as RightAbove needs.
    EXPECT_EQ(layout.WindowSize, Toolkit::Size(253, 42));
    EXPECT_EQ(layout.Location, Toolkit::Point(500, 458));
    EXPECT_EQ(layout.DrawDirection, PopupString::RightAbove);
}

TEST(PopupStringLayoutTest, ExtraLinesWidenAndHeightenTheWindowUpToHalfTheWorkingArea) {
    struct Case {
        const char* name;
        Toolkit::SizeF main;
        std::vector<Toolkit::SizeF> extras;
        Toolkit::Rectangle workingArea;
        Toolkit::Size expected;
    };
    // The widest line sets the width: a 300-wide extra line gives 353, 100 more than the 253 of a
    // 200-wide main text. Three extra lines add 33 to the 42 of one line. With a 400-wide working
    // area, the width stops at 200.
    const Case cases[] = {
        {"wider extra line", {200, 16}, {{300, 16}}, kDesktop, {353, 42}},
        {"three lines below", {100, 16}, {{80, 16}, {80, 16}, {80, 16}}, kDesktop, {153, 75}},
        {"capped at half the working area", {300, 16}, {{500, 16}}, {0, 0, 400, 1080}, {200, 42}},
        {"empty text: only the leader", {0, 0}, {}, kDesktop, {53, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PopupString::ComputeLayout(c.main, c.extras, {500, 500}, c.workingArea).WindowSize, c.expected);
    }
}

TEST(PopupStringLayoutTest, OpensLeftNearTheRightEdgeAndBelowNearTheTopWithTheLeaderAtThePointer) {
    struct Case {
        Toolkit::Point point;
        Toolkit::Point location;
        int direction;
    };
    // At x 1667 the window reaches 1667 + 253 = 1920, the right edge exactly, and at y 42 its top
    // reaches 0. One pixel further, at x 1668 or y 41, it would overflow, so it opens left or
    // below instead.
    const Case cases[] = {
        {{500, 500}, {500, 458}, PopupString::RightAbove},
        {{1667, 42}, {1667, 0}, PopupString::RightAbove},  // exactly fits on both edges
        {{1668, 500}, {1668 - 253, 458}, PopupString::LeftAbove},
        {{500, 41}, {500, 41}, PopupString::RightBelow},
        {{1800, 20}, {1800 - 253, 20}, PopupString::LeftBelow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.X << "," << c.point.Y);
        const PopupString::Layout layout = PopupString::ComputeLayout({200, 16}, {}, c.point, kDesktop);
        EXPECT_EQ(layout.Location, c.location);
        EXPECT_EQ(layout.DrawDirection, c.direction);
        // The leader starts in the window corner that touches the pointer.
        const PopupString::Leader leader = PopupString::ComputeLeader(layout.DrawDirection, layout.WindowSize, {200, 16});
        // The leader start, offset by the window location, must land within 2 pixels of the
        // pointer in both x and y.
        EXPECT_LE(std::abs(layout.Location.X + leader.Start.X - c.point.X), 2);
        EXPECT_LE(std::abs(layout.Location.Y + leader.Start.Y - c.point.Y), 2);
        // It bends under the main text and runs along it.
        EXPECT_EQ(leader.Bend.Y, 3 + 16);
        EXPECT_EQ(leader.End.Y, leader.Bend.Y);
        EXPECT_GE(std::abs(leader.End.X - leader.Bend.X), 200);
    }
}

TEST(PopupStringTest, TakesTheFirstTextAndTheLaterImportantOnes) {
    // Only the first item becomes the main text, whatever its flag; of the later ones, only those
    // flagged true become additional strings, so the date line is dropped.
    const std::vector<Host::PropertyWindowTextItem> items = {
        {"名前: IMG_0001.JPG", false},
        {"日付: 2024/05/03 14:07", false},
        {"サイズ: 3.4 MB", true},
        {"大きさ: 4000 x 3000", true},
    };
    PopupString popup({300, 300}, items, false);
    EXPECT_EQ(popup.MainText(), "名前: IMG_0001.JPG");
    EXPECT_EQ(popup.AdditionalStrings(), (std::vector<std::string>{"サイズ: 3.4 MB", "大きさ: 4000 x 3000"}));
    // The string holds 2 characters of three bytes each and 14 of one byte, so 20 bytes give 16
    // code points. With the reveal off, the whole text is shown.
    EXPECT_EQ(popup.ShownCharacterCount(), 16);  // code points, not bytes

    PopupString empty({300, 300}, std::vector<Host::PropertyWindowTextItem>{}, false);
    EXPECT_EQ(empty.MainText(), "");
    EXPECT_TRUE(empty.AdditionalStrings().empty());
}

TEST(PopupStringTest, IsASeeThroughDisabledWindowSizedByItsMeasuredText) {
    const Toolkit::Rectangle area = Toolkit::Screen::FromPoint({300, 300}).WorkingArea();
    // Centring the point in the working area keeps it away from every edge, so the window opens
    // right-above.
    const Toolkit::Point point(area.X + area.Width / 2, area.Y + area.Height / 2);
    PopupString popup(point, "名前: IMG_0001.JPG", false, {"サイズ: 3.4 MB"});
    EXPECT_FALSE(popup.Enabled());
    EXPECT_EQ(popup.FormBorderStyle(), Toolkit::FormBorderStyle::None);
    EXPECT_FALSE(popup.ShowInTaskbar());
    EXPECT_EQ(popup.TransparencyKey(), PopupString::KeyColor());
    // The back colour equals the transparency key, so every pixel left unpainted is cut away and
    // shows the desktop.
    EXPECT_EQ(popup.BackColor(), PopupString::KeyColor());
    EXPECT_GT(popup.MainTextSize().Width, 0);
    ASSERT_EQ(popup.AdditionalStringSizes().size(), 1u);
    const PopupString::Layout expected =
        PopupString::ComputeLayout(popup.MainTextSize(), popup.AdditionalStringSizes(), point, area);
    EXPECT_EQ(popup.Bounds(), Toolkit::Rectangle(expected.Location, expected.WindowSize));
    // In the right-above placement, the window's bottom-left corner lies on the pointer.
    EXPECT_EQ(popup.Bounds(), Toolkit::Rectangle(point.X, point.Y - popup.Height(), popup.Width(), popup.Height()));
}

TEST(PopupStringTest, NearTheRightEdgeOpensLeftAndNearTheTopOpensBelow) {
    const Toolkit::Rectangle area = Toolkit::Screen::FromPoint({300, 300}).WorkingArea();
    PopupString right({area.Right() - 10, area.Y + area.Height / 2}, "名前: IMG_0001.JPG", false);
    EXPECT_EQ(right.DrawDirection(), PopupString::LeftAbove);
    // The pointer is 10 pixels from the right edge, so the window opens to the left and its right
    // side ends on the pointer's x.
    EXPECT_EQ(right.Right(), area.Right() - 10);

    PopupString top({area.X + 10, area.Y + 5}, "名前: IMG_0001.JPG", false);
    EXPECT_EQ(top.DrawDirection(), PopupString::RightBelow);
    // Opening below, the window's top-left corner is the pointer itself.
    EXPECT_EQ(top.Location(), Toolkit::Point(area.X + 10, area.Y + 5));
}

TEST(PopupStringTest, DrawsWhiteOutlinedTextAndTheLeaderOnTheKeyColour) {
    const Toolkit::Rectangle area = Toolkit::Screen::FromPoint({300, 300}).WorkingArea();
    PopupString popup({area.X + 40, area.Y + area.Height / 2}, "名前: IMG_0001.JPG", false, {"サイズ: 3.4 MB"});
    // The picture as painted, before the window system cuts the key colour away.
    ASSERT_EQ(popup.TransparencyKey(), PopupString::KeyColor());
    // With the key cleared, the rendered picture keeps the key colour where nothing was painted,
    // so the pixel checks can tell the background apart.
    popup.SetTransparencyKey(Toolkit::Color());
    auto picture = TestSupport::RenderControl(popup);
    TestSupport::SaveArtifact(*picture, "PopupString");
    {
        // Enlarged over a mid-blue desktop, for a person to look at.
        Toolkit::Bitmap zoom(picture->Width() * 4, picture->Height() * 4);
        auto g = Toolkit::Graphics::FromImage(zoom);
        g->Clear(Toolkit::Color::FromArgb(40, 90, 160));
        g->SetInterpolationMode(Toolkit::InterpolationMode::NearestNeighbor);
        g->DrawImage(*picture, Toolkit::Rectangle(0, 0, zoom.Width(), zoom.Height()));
        g->Dispose();
        TestSupport::SaveArtifact(zoom, "PopupString_x4");
    }

    const int w = picture->Width(), h = picture->Height();
    const Toolkit::Color key = PopupString::KeyColor();
    // The slash starts at the bottom-left corner, at the pointer.
    EXPECT_EQ(picture->GetPixel(1, h - 2).ToArgb(), Toolkit::Color::White().ToArgb());
    // Top-left and bottom-right corners lie away from the leader and the text.
    EXPECT_EQ(picture->GetPixel(2, 2).ToArgb(), key.ToArgb());
    EXPECT_EQ(picture->GetPixel(w - 1, h - 1).ToArgb(), key.ToArgb());

    int white = 0, black = 0;
    // The rows covered are those of the main text, which starts at y 1. The columns start just
    // right of the slash, so that its white pixels are not counted.
    const int textTop = 1, textBottom = static_cast<int>(1 + popup.MainTextSize().Height);
    for (int y = textTop; y < textBottom; ++y) {
        for (int x = PopupString::SlashWidth + 1; x < w; ++x) {
            const auto argb = picture->GetPixel(x, y).ToArgb();
            if (argb == Toolkit::Color::White().ToArgb()) ++white;
            if (argb == Toolkit::Color::Black().ToArgb()) ++black;
        }
    }
    // At least 20 pixels each of white and black show a white text body drawn with a black
    // outline.
    EXPECT_GT(white, 20) << "text body";
    EXPECT_GT(black, 20) << "text outline";
}

TEST(PopupStringTest, RevealsOneCharacterPerIntervalAndStopsAtTheEnd) {
    Toolkit::ManualTime time;
    const Toolkit::Rectangle area = Toolkit::Screen::FromPoint({300, 300}).WorkingArea();
    PopupString popup({area.X + 40, area.Y + area.Height / 2}, "写真a", true);
    TestSupport::ShowAndExpose(popup);
    // The reveal starts with 1 character shown and adds one each interval. The text has 3 code
    // points, so after 3 intervals the count is 4.
    EXPECT_EQ(popup.ShownCharacterCount(), 1);
    EXPECT_TRUE(popup.IsAnimating());
    time.Advance(PopupString::AnimationInterval);
    EXPECT_EQ(popup.ShownCharacterCount(), 2);
    time.Advance(2 * PopupString::AnimationInterval);
    EXPECT_EQ(popup.ShownCharacterCount(), 4);
    EXPECT_FALSE(popup.IsAnimating());  // the count passed the text: the whole text stays
    time.Advance(10 * PopupString::AnimationInterval);
    EXPECT_EQ(popup.ShownCharacterCount(), 4);
}

TEST(PopupStringTest, DisposalStopsTheRevealTimer) {
    Toolkit::ManualTime time;
    auto popup = std::make_unique<PopupString>(Toolkit::Point(300, 300), "写真", true);
    // Constructing with the reveal on starts one timer on the manual clock, without the window
    // being shown.
    EXPECT_EQ(time.Timers().ActiveCount(), 1u);
    popup->Dispose();
    EXPECT_EQ(time.Timers().ActiveCount(), 0u);
}
