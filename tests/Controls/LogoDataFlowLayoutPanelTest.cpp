// The logo panel: one picture box per logo that follows the logo and the panel's common size, size
// mode and margin; CenterImage boxes sized once from their logo; change notification on every set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommonControls/Controls/LogoDataFlowLayoutPanel.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/PictureBox.h"
#include "support/EventSpy.h"
#include "support/Render.h"

using CommonControls::LogoDataFlowLayoutPanel;
using Host::LogoData;
using Toolkit::Bitmap;
using Toolkit::PictureBoxSizeMode;
using Toolkit::Size;

namespace {

// Each size becomes one LogoData holding a fresh bitmap of that width and height, added in the
// given order, so box i is expected to show logo i and the sizes can be traced into the
// CenterImage results below.
std::shared_ptr<LogoDataFlowLayoutPanel::LogoCollection> Logos(std::vector<Size> sizes) {
    auto logos = std::make_shared<LogoDataFlowLayoutPanel::LogoCollection>();
    for (Size s : sizes) logos->Add(std::make_shared<LogoData>(std::make_shared<Bitmap>(s.Width, s.Height)));
    return logos;
}

// Child controls come back in the panel's order, cast to PictureBox; a child of any other type
// would appear as null, which is why the first test checks each entry before dereferencing it.
std::vector<Toolkit::PictureBox*> Boxes(LogoDataFlowLayoutPanel& panel) {
    std::vector<Toolkit::PictureBox*> boxes;
    for (Toolkit::Control* c : panel.Controls().ToVector()) boxes.push_back(dynamic_cast<Toolkit::PictureBox*>(c));
    return boxes;
}

TEST(LogoDataFlowLayoutPanelTest, BoxesFollowTheLogosAndThePanel) {
    LogoDataFlowLayoutPanel panel;
    // Defaults before any data source: AutoSize mode, a common box size of 10 by 10 and a margin
    // of 2 on every side.
    EXPECT_EQ(panel.SizeMode(), PictureBoxSizeMode::AutoSize);
    EXPECT_EQ(panel.PictureBoxSize(), (Size{10, 10}));
    EXPECT_EQ(panel.PicturBoxMargin(), Toolkit::Padding(2));

    // The bitmaps are 64 by 20, 30 by 30 and 16 by 48, yet in AutoSize mode every box is expected
    // to report the panel's 10 by 10 rather than its logo's size.
    auto logos = Logos({{64, 20}, {30, 30}, {16, 48}});
    panel.SetDataSource(logos);
    auto boxes = Boxes(panel);
    ASSERT_EQ(boxes.size(), 3u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(boxes[i], nullptr);
        EXPECT_EQ(boxes[i]->Image(), (*logos)[int(i)]->LogoImage()) << "in the collection's order";
        EXPECT_EQ(boxes[i]->Size(), (Size{10, 10}));
        EXPECT_EQ(boxes[i]->SizeMode(), PictureBoxSizeMode::AutoSize);
        EXPECT_EQ(boxes[i]->Margin(), Toolkit::Padding(2));
    }

    // These setters run after the boxes exist; each one is expected to reach the existing boxes
    // without the data source being set again.
    panel.SetPictureBoxSize({40, 20});
    panel.SetSizeMode(PictureBoxSizeMode::Zoom);
    panel.SetPicturBoxMargin(Toolkit::Padding(5));
    for (Toolkit::PictureBox* box : boxes) {
        EXPECT_EQ(box->Size(), (Size{40, 20}));
        EXPECT_EQ(box->SizeMode(), PictureBoxSizeMode::Zoom);
        EXPECT_EQ(box->Margin(), Toolkit::Padding(5));
    }
    EXPECT_EQ(panel.PictureBoxSize(), (Size{40, 20})) << "a box's own size never flows back to the panel";

    // Changes made on a LogoData after binding, a new image and hiding it, are expected to reach
    // its box directly.
    auto replacement = std::make_shared<Bitmap>(8, 8);
    (*logos)[1]->SetLogoImage(replacement);
    (*logos)[2]->SetVisible(false);
    EXPECT_EQ(boxes[1]->Image(), replacement);
    // Showing the panel and giving it 200 by 40 lays the boxes out before rendering; the hidden
    // logo's box must then report itself invisible while the others stay visible.
    panel.Show();
    panel.SetSize({200, 40});
    TestSupport::SaveArtifact(*TestSupport::RenderControl(panel), "logo_panel");
    EXPECT_FALSE(boxes[2]->Visible());
    EXPECT_TRUE(boxes[0]->Visible());

    // A null data source leaves the panel with no boxes at all.
    panel.SetDataSource(nullptr);
    EXPECT_EQ(panel.Controls().Count(), 0);
}

TEST(LogoDataFlowLayoutPanelTest, CenterImageBoxesAreSizedOnceFromTheirLogo) {
    // Traced with a 64 by 36 logo and a panel box size of 40 by 20: horizontal flows take the
    // logo's width with the panel's height (64 by 20), vertical flows take the panel's width with
    // the logo's height (40 by 36).
    struct Case { Toolkit::FlowDirection direction; Size expected; };
    const Case cases[] = {
        {Toolkit::FlowDirection::LeftToRight, {64, 20}},
        {Toolkit::FlowDirection::RightToLeft, {64, 20}},
        {Toolkit::FlowDirection::TopDown, {40, 36}},
        {Toolkit::FlowDirection::BottomUp, {40, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        LogoDataFlowLayoutPanel panel;
        panel.SetFlowDirection(c.direction);
        panel.SetSizeMode(PictureBoxSizeMode::CenterImage);
        panel.SetPictureBoxSize({40, 20});
        // The data source is set last, so the single box is built after the mode and size are in
        // place; the later size change must leave it as first sized.
        panel.SetDataSource(Logos({{64, 36}}));
        auto boxes = Boxes(panel);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->Size(), c.expected);
        panel.SetPictureBoxSize({50, 50});
        EXPECT_EQ(boxes[0]->Size(), c.expected) << "stays";
    }
}

// Passing the same collection object again keeps every box, and the logo added in between gets
// none; a different collection rebuilds, here giving one box for its one logo.
TEST(LogoDataFlowLayoutPanelTest, SettingTheSameCollectionKeepsTheBoxes) {
    LogoDataFlowLayoutPanel panel;
    auto logos = Logos({{10, 10}, {10, 10}});
    panel.SetDataSource(logos);
    auto before = Boxes(panel);
    logos->Add(std::make_shared<LogoData>(std::make_shared<Bitmap>(4, 4)));
    panel.SetDataSource(logos);
    EXPECT_EQ(Boxes(panel), before) << "changes inside the collection are not followed";
    panel.SetDataSource(Logos({{10, 10}}));
    EXPECT_EQ(panel.Controls().Count(), 1);
}

TEST(LogoDataFlowLayoutPanelTest, EverySetReportsItsPropertyEvenWhenUnchanged) {
    LogoDataFlowLayoutPanel panel;
    // The spy keeps only each event's property name, so the three sets must raise exactly three
    // events, in call order, even though every value passed is the current one.
    TestSupport::EventSpy<Toolkit::PropertyChangedEventArgs, std::string> changes(
        panel.PropertyChanged, [](const Toolkit::PropertyChangedEventArgs& e) { return e.PropertyName(); });
    panel.SetPictureBoxSize(panel.PictureBoxSize());
    panel.SetSizeMode(panel.SizeMode());
    panel.SetPicturBoxMargin(panel.PicturBoxMargin());
    EXPECT_EQ(changes.Values(), (std::vector<std::string>{"PictureBoxSize", "SizeMode", "PicturBoxMargin"}));
    EXPECT_EQ(changes.Last().sender, &panel);
}

}  // namespace
