// Label, picture box, panel and tool tip: sizing to the text, where the picture lands in each size
// mode, the panel border, tool tips that follow their controls and show over inactive windows, and
// pictures decoded from bytes compiled in.
#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "Render.h"
#include "UniqueTempDir.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/EmbeddedResources.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Label.h"
#include "Toolkit/Panel.h"
#include "Toolkit/PictureBox.h"
#include "Toolkit/TextLayout.h"
#include "Toolkit/ToolTip.h"

using namespace Toolkit;

TEST(LabelTest, AutoSizeFollowsTextAndPadding) {
    Form form;
    Label& label = form.Controls().Add(std::make_unique<Label>());
    label.SetBounds(0, 0, 10, 10);
    label.SetPadding(Padding(2, 3, 4, 5));
    label.SetText("ラベルの文字");
    EXPECT_EQ(label.Size(), (Size{10, 10})) << "without AutoSize the size stays";

    label.SetAutoSize(true);
    // The text is measured with the label's own font, so the expectation follows the layout engine
    // rather than fixed pixel counts.
    const SizeF text = TextLayout::Layout("ラベルの文字", label.Font(), SizeF{0, 0}).Size;
    // With Padding(2, 3, 4, 5) the test expects the width to grow by 2 + 4 = 6 and the height by 3
    // + 5 = 8 over the measured text, each rounded up.
    EXPECT_EQ(label.Width(), int(std::ceil(text.Width)) + 6);
    EXPECT_EQ(label.Height(), int(std::ceil(text.Height)) + 8);

    const int oneLine = label.Height();
    label.SetText("一行目\n二行目");
    EXPECT_GT(label.Height(), oneLine) << "a second line makes it taller";
    EXPECT_FALSE(label.CanSelect()) << "a label never takes the focus";
}

// The form has no border, so the test reads the label's bounds, 10..110 by 10..50, straight off
// the rendered image in form coordinates.
TEST(LabelTest, TransparentBackgroundShowsTheParent) {
    Form form;
    form.SetFormBorderStyle(FormBorderStyle::None);
    form.SetBounds(100, 100, 120, 60);
    form.SetBackColor(Color::Navy());
    Label& label = form.Controls().Add(std::make_unique<Label>());
    label.SetBounds(10, 10, 100, 40);
    label.SetBackColor(Color::Transparent());
    label.SetForeColor(Color::White());
    label.SetText("透明");
    label.SetTextAlign(ContentAlignment::MiddleRight);
    TestSupport::ShowAndExpose(form);
    auto image = TestSupport::RenderControl(form);
    // Pixel (12, 12) lies inside the label but outside the right-aligned text, so seeing navy
    // there shows the transparent background lets the form's colour through.
    EXPECT_EQ(image->GetPixel(12, 12), Color::Navy());
    // The text sits at the right edge: white pixels only in the right half.
    int left = 0, right = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 110; ++x)
            if (image->GetPixel(x, y).R() > 128) (x < 60 ? left : right)++;
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 0);
}

TEST(PictureBoxTest, ImageRectangleFollowsTheSizeMode) {
    Form form;
    PictureBox& box = form.Controls().Add(std::make_unique<PictureBox>());
    box.SetBounds(0, 0, 100, 50);
    EXPECT_EQ(box.ImageRectangle(), Rectangle()) << "no picture, no rectangle";
    auto picture = std::make_shared<Bitmap>(40, 20);
    box.SetImage(picture);
    struct Case {
        PictureBoxSizeMode mode;
        Rectangle expected;
    };
    // For a 40x20 picture in a 100x50 box, CenterImage offsets by (100-40)/2 = 30 and (50-20)/2 =
    // 15, and Zoom fills the box because both have a 2:1 aspect.
    const Case cases[] = {
        {PictureBoxSizeMode::Normal, {0, 0, 40, 20}},
        {PictureBoxSizeMode::StretchImage, {0, 0, 100, 50}},
        {PictureBoxSizeMode::CenterImage, {30, 15, 40, 20}},
        {PictureBoxSizeMode::Zoom, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        // The mode is traced as an int so a failure names the case that broke.
        SCOPED_TRACE(int(c.mode));
        box.SetSizeMode(c.mode);
        EXPECT_EQ(box.ImageRectangle(), c.expected);
    }
    box.SetSize({100, 100});
    box.SetSizeMode(PictureBoxSizeMode::Zoom);
    // In 100x100 the zoom scale is min(100/40, 100/20) = 2.5, giving 100x50, centred vertically at
    // (100-50)/2 = 25.
    EXPECT_EQ(box.ImageRectangle(), (Rectangle{0, 25, 100, 50})) << "zoom keeps the aspect ratio, centred";

    box.SetSizeMode(PictureBoxSizeMode::AutoSize);
    EXPECT_EQ(box.Size(), (Size{40, 20}));
    box.SetImage(std::make_shared<Bitmap>(64, 8));
    EXPECT_EQ(box.Size(), (Size{64, 8})) << "a new picture resizes an auto-sized box";
    // Nine is outside the size-mode enumerators, so the setter must reject it.
    EXPECT_THROW(box.SetSizeMode(PictureBoxSizeMode(9)), ArgumentOutOfRangeException);
}

TEST(PictureBoxTest, DisposingReleasesThePictureWithoutDestroyingIt) {
    auto picture = std::make_shared<Bitmap>(4, 4);
    {
        Form form;
        PictureBox& box = form.Controls().Add(std::make_unique<PictureBox>());
        box.SetImage(picture);
        // One reference is the test's local and one is held by the box; Dispose must drop the
        // box's, leaving one.
        EXPECT_EQ(picture.use_count(), 2);
        box.Dispose();
        EXPECT_EQ(picture.use_count(), 1);
    }
    // The bitmap outlives the form and box and still answers, so disposal only released it.
    EXPECT_EQ(picture->Width(), 4);
}

TEST(PanelTest, BorderIsDrawnInsideTheEdges) {
    Form form;
    form.SetFormBorderStyle(FormBorderStyle::None);
    form.SetBounds(100, 100, 100, 100);
    Panel& panel = form.Controls().Add(std::make_unique<Panel>());
    panel.SetBounds(10, 10, 50, 40);
    panel.SetBackColor(Color::White());
    TestSupport::ShowAndExpose(form);
    // Without a border the client area equals the 50x40 bounds.
    EXPECT_EQ(panel.ClientSize(), (Size{50, 40}));
    EXPECT_EQ(TestSupport::RenderControl(panel)->GetPixel(0, 0), Color::White());

    panel.SetBorderStyle(BorderStyle::FixedSingle);
    auto single = TestSupport::RenderControl(panel);
    // The corner pixels (0, 0) and (49, 39) are the panel's outermost edge, so the border is drawn
    // on them, while the centre (25, 20) keeps the white background.
    EXPECT_NE(single->GetPixel(0, 0), Color::White());
    EXPECT_NE(single->GetPixel(49, 39), Color::White());
    EXPECT_EQ(single->GetPixel(25, 20), Color::White());
    EXPECT_FALSE(panel.CanSelect());
    EXPECT_THROW(panel.SetBorderStyle(BorderStyle(5)), ArgumentOutOfRangeException);
}

TEST(ToolTipTest, TextsFollowTheirControlsAndShowOverInactiveWindows) {
    Form form;
    Label& label = form.Controls().Add(std::make_unique<Label>());
    auto tip = std::make_unique<ToolTip>();
    tip->SetToolTip(label, "閉じる");
    EXPECT_EQ(tip->GetToolTip(label), "閉じる");
    QWidget* widget = Internal::WidgetOf(label);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->toolTip(), QString::fromUtf8("閉じる"));
    // The attribute is checked on the top-level window, which is what lets tips appear while that
    // window is inactive.
    EXPECT_TRUE(widget->window()->testAttribute(Qt::WA_AlwaysShowToolTips));

    tip->SetActive(false);
    // Deactivating clears the widget's text; reactivating brings it back.
    EXPECT_TRUE(widget->toolTip().isEmpty()) << "an inactive tool tip shows nothing";
    tip->SetActive(true);
    EXPECT_FALSE(widget->toolTip().isEmpty());

    tip->SetToolTip(label, "");
    EXPECT_EQ(tip->GetToolTip(label), "");
    EXPECT_TRUE(widget->toolTip().isEmpty());

    // A disposed control's text goes; disposing the tool tip clears the others.
    Label& other = form.Controls().Add(std::make_unique<Label>());
    tip->SetToolTip(label, "a");
    tip->SetToolTip(other, "b");
    other.Dispose();
    EXPECT_EQ(tip->GetToolTip(other), "");
    // Destroying the tool tip must clear the text "a" still set on the first label.
    tip.reset();
    EXPECT_TRUE(widget->toolTip().isEmpty());
}

TEST(EmbeddedResourcesTest, DecodesOnceSharesAndRefusesUnknownOrBrokenFiles) {
    // The bytes of a real PNG, as the generated table would hold them.
    TestSupport::UniqueTempDir dir;
    // A 2x1 bitmap saved as PNG and read back gives real PNG bytes for the table, with red and
    // blue pixels to check the decode.
    Bitmap red(2, 1, PixelFormat::Format24bppRgb);
    red.SetPixel(0, 0, Color::Red());
    red.SetPixel(1, 0, Color::Blue());
    red.Save((dir / "red.png").string());
    std::ifstream in(dir / "red.png", std::ios::binary);
    const std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Nine bytes that are not an image: the name is known, so the failure must be an IOException,
    // not an ArgumentException.
    const unsigned char garbage[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    const EmbeddedFile files[] = {
        {"Dir/red.png", png.data(), png.size()},
        {"broken.png", garbage, sizeof garbage},
    };

    EmbeddedResources resources(files, 2);
    EXPECT_EQ(resources.Names(), (std::vector<std::string>{"Dir/red.png", "broken.png"}));
    auto decoded = resources.GetBitmap("Dir/red.png");
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->GetSize(), (Size{2, 1}));
    EXPECT_EQ(decoded->GetPixel(0, 0), Color::Red());
    EXPECT_EQ(decoded->GetPixel(1, 0), Color::Blue());
    // The second lookup returns the same shared pointer, so the picture is decoded once and
    // shared.
    EXPECT_EQ(resources.GetBitmap("Dir/red.png"), decoded) << "the same picture for every caller";
    EXPECT_THROW(resources.GetBitmap("missing.png"), ArgumentException);
    EXPECT_THROW(resources.GetBitmap("broken.png"), IOException);
    EXPECT_FALSE(resources.Contains("missing.png"));

    // A null table with a count of zero is accepted and yields no names.
    EmbeddedResources empty(nullptr, 0);
    EXPECT_TRUE(empty.Names().empty());
}
