// The image list: cell size from the surface, letter-boxed pictures, scrolling that follows the
// collection by whole pictures, selection by click with Shift and Control, and a surface too small
// for any cell.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CommonControls/Controls/ImageListControl.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"
#include "support/EventSpy.h"
#include "support/Input.h"
#include "support/Render.h"

using CommonControls::ImageListControl;
using CommonControls::ImageListItem;
using Toolkit::Bitmap;
using Toolkit::Color;
using Toolkit::Keys;
using Toolkit::Point;
using Toolkit::Rectangle;
using Toolkit::Size;
namespace Input = TestSupport::Input;

namespace {

// Builds a solid bitmap of the given size by clearing it with `color`; the tests compare painted
// pixels against this colour.
std::unique_ptr<Bitmap> Picture(int width, int height, Color color = Color::FromArgb(255, 200, 30, 30)) {
    auto bitmap = std::make_unique<Bitmap>(width, height);
    auto g = Toolkit::Graphics::FromImage(*bitmap);
    g->Clear(color);
    return bitmap;
}

// kStep is the horizontal distance from one cell to the next at the default height. Widths and
// slot positions below are whole multiples of it.
constexpr int kStep = 84 + ImageListControl::s_margin;  // one cell and its gap at the default height

class ImageListControlTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // Room for `cells` whole cells of 84 at the default height.
    void FitCells(int cells) { list.SetSize({cells * kStep, 102}); }
    // Each added item holds a 60 × 60 picture, which the control scales into its cell.
    void AddItems(int count) {
        for (int i = 0; i < count; ++i) list.Items().Add(std::make_shared<ImageListItem>(Picture(60, 60)));
    }
    // The centre of the cell in the display slot.
    static Point Slot(int slot) { return {ImageListControl::s_margin + kStep * slot + 42, 44}; }
    // Clicks the inner view control, not the outer list, at the centre of a display slot. A slot
    // counts from the first picture shown, not from item 0.
    void ClickSlot(int slot, Keys modifiers = Keys::None) {
        Input::Click(list.ImageViewControl(), Slot(slot), Toolkit::MouseButtons::Left, modifiers);
    }

    // A fresh control for each test, never shown on a form.
    ImageListControl list;
};

// At the default size, the view is 561 × 88 and a cell is 84 square. LargeChange is the number of
// whole cells that fit: 561 / kStep. Turning on captions does not resize cells until the size
// changes, so the height goes to 103 and back to 102. The cell then loses the font height plus two
// text margins; for example, a font height of 13 and a margin of 2 give 84 − 13 − 4 = 67.
TEST_F(ImageListControlTest, CellSideFollowsTheSurfaceHeightAndCaptions) {
    EXPECT_EQ(list.ImageViewControl().Size(), (Size{561, 88}));
    EXPECT_EQ(list.CellSize(), 84);
    EXPECT_EQ(list.HScrollBar().LargeChange(), 561 / kStep);

    list.SetShowItemText(true);
    EXPECT_EQ(list.CellSize(), 84) << "a caption change waits for the next size change";
    list.SetSize({561, 103});
    list.SetSize({561, 102});
    EXPECT_EQ(list.CellSize(), 84 - list.Font().Height() - 2 * ImageListControl::s_textMargin);
}

// Pictures keep their aspect ratio, with the longer side scaled to 84, and the stored image itself
// is resized. A 200 × 100 picture becomes 84 × 42 and is centred vertically: (84 − 42) / 2 = 21 px
// below the cell's top at y = 2. A 30 × 30 picture is enlarged to fill the whole cell.
TEST_F(ImageListControlTest, PicturesAreLetterBoxedIntoTheCell) {
    struct Case { Size picture; Size scaled; Rectangle drawn; };
    const Case cases[] = {
        {{200, 100}, {84, 42}, {2, 2 + 21, 84, 42}},
        {{100, 200}, {42, 84}, {2 + 21, 2, 42, 84}},
        {{30, 30}, {84, 84}, {2, 2, 84, 84}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.Width << "x" << c.picture.Height);
        // Clearing first keeps the new item at index 0 for ItemRectangle.
        list.Items().Clear();
        auto item = std::make_shared<ImageListItem>(Picture(c.picture.Width, c.picture.Height));
        list.Items().Add(item);
        EXPECT_EQ(item->Image().GetSize(), c.scaled);
        EXPECT_EQ(list.ItemRectangle(0, *item), c.drawn);
    }
}

// The wide red picture is drawn from y = 23 to 65, so y = 10 falls in the empty band above it. The
// selected second cell starts at y = 2, so its frame shows at y = 1. With HideSelection on, that
// same pixel is white again.
TEST_F(ImageListControlTest, PaintsPicturesInOrderWithTheSelectionFrame) {
    FitCells(3);
    list.Items().Add(std::make_shared<ImageListItem>(Picture(200, 100, Color::FromArgb(255, 200, 0, 0))));
    list.Items().Add(std::make_shared<ImageListItem>(Picture(50, 50, Color::FromArgb(255, 0, 150, 0))));
    list.Items()[1]->SetSelected(true);

    auto picture = TestSupport::RenderControl(list.ImageViewControl());
    TestSupport::SaveArtifact(*picture, "image_list_control");
    EXPECT_EQ(picture->GetPixel(Slot(0).X, 44), Color::FromArgb(255, 200, 0, 0));
    EXPECT_EQ(picture->GetPixel(Slot(0).X, 10), Color::White()) << "the band above a wide picture stays clear";
    EXPECT_EQ(picture->GetPixel(Slot(1).X, 44), Color::FromArgb(255, 0, 150, 0));
    // The frame lies one pixel outside the second cell.
    EXPECT_EQ(picture->GetPixel(Slot(1).X, 1), ImageListControl::SelectionColor);
    EXPECT_EQ(picture->GetPixel(Slot(0).X, 1), Color::White()) << "no frame around an unselected picture";

    list.SetHideSelection(true);
    picture = TestSupport::RenderControl(list.ImageViewControl());
    EXPECT_EQ(picture->GetPixel(Slot(1).X, 1), Color::White());
}

// With four cells and ten items, Maximum is 9 (the last index) and Value 6 = 10 − 4, so the last
// four items show. An eleventh item moves Value to 11 − 4 = 7. Removing item 0 while the view is
// at 2 keeps 2. Setting 8 and then removing the last item leaves nine items, so Value falls back
// to 9 − 4 = 5. Clearing resets both values to 0.
TEST_F(ImageListControlTest, ScrollsToShowTheEndAsItemsComeAndGo) {
    FitCells(4);
    AddItems(10);
    EXPECT_EQ(list.HScrollBar().Maximum(), 9);
    EXPECT_EQ(list.HScrollBar().LargeChange(), 4);
    EXPECT_EQ(list.HScrollBar().Value(), 6);

    AddItems(1);
    EXPECT_EQ(list.HScrollBar().Value(), 7) << "items 7 to 10 are shown";

    list.HScrollBar().SetValue(2);
    list.Items().RemoveAt(0);
    EXPECT_EQ(list.HScrollBar().Value(), 2) << "a removal before the end keeps the view";
    list.HScrollBar().SetValue(8);
    list.Items().RemoveAt(9);
    EXPECT_EQ(list.HScrollBar().Value(), 5) << "a view past the new end comes back to it";

    list.Items().Clear();
    EXPECT_EQ(list.HScrollBar().Value(), 0);
    EXPECT_EQ(list.HScrollBar().Maximum(), 0);
}

// Shift extends from the last clicked item in either direction and keeps what was already
// selected. For example, click 0, Ctrl-click 2, Shift-click 5 gives 0 plus 2..5. Control toggles a
// single item. In single-selection mode, modifiers are ignored and a Ctrl-click on the selected
// item keeps it. Every click raises SelectChanged once, even when the selection ends up the same.
TEST_F(ImageListControlTest, ClicksSelectWithShiftAndControlFromTheLastClicked) {
    struct Step { int slot; Keys modifiers; };
    struct Case {
        const char* name;
        bool singleSelection;
        std::vector<Step> steps;
        std::vector<int> selected;
    };
    const Case cases[] = {
        {"plain click", false, {{3, Keys::None}}, {3}},
        {"shift range", false, {{2, Keys::None}, {5, Keys::Shift}}, {2, 3, 4, 5}},
        {"shift range backwards", false, {{5, Keys::None}, {2, Keys::Shift}}, {2, 3, 4, 5}},
        {"shift range keeps the earlier selection", false, {{0, Keys::None}, {2, Keys::Control}, {5, Keys::Shift}}, {0, 2, 3, 4, 5}},
        {"shift and control add", false, {{0, Keys::None}, {2, Keys::Control}, {5, Keys::Shift | Keys::Control}}, {0, 2, 3, 4, 5}},
        {"control toggles", false, {{1, Keys::None}, {3, Keys::Control}, {1, Keys::Control}}, {3}},
        {"single selection ignores modifiers", true, {{1, Keys::None}, {4, Keys::Shift}}, {4}},
        {"single selection control-click", true, {{2, Keys::None}, {2, Keys::Control}}, {2}},
    };
    FitCells(6);
    AddItems(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing through the items and creating the spy afterwards means these resets are not
        // counted as selection changes.
        for (const auto& item : list.Items()) item->SetSelected(false);
        list.SetSingleSelection(c.singleSelection);
        TestSupport::EventSpy changes(list.SelectChanged);
        for (const Step& step : c.steps) ClickSlot(step.slot, step.modifiers);
        EXPECT_EQ(list.SelectedIndices(), c.selected);
        EXPECT_EQ(changes.Count(), int(c.steps.size()));
        if (!changes.Empty()) EXPECT_EQ(changes.Last().sender, &list);
    }
}

// Slot 4 is empty because only three items exist. Each block has its own spy, so each count covers
// one click. With DeselectItemOnClickSpace off, a click there changes nothing; with it on, the
// selection clears with one event. With HideSelection on, even a click on a picture neither
// selects nor raises an event.
TEST_F(ImageListControlTest, ClickBesideThePictures) {
    FitCells(6);
    AddItems(3);
    ClickSlot(1);
    const Point beside = Slot(4);

    list.SetDeselectItemOnClickSpace(false);
    {
        TestSupport::EventSpy changes(list.SelectChanged);
        Input::Click(list.ImageViewControl(), beside);
        EXPECT_EQ(list.SelectedIndices(), std::vector<int>{1});
        EXPECT_TRUE(changes.Empty());
    }
    list.SetDeselectItemOnClickSpace(true);
    {
        TestSupport::EventSpy changes(list.SelectChanged);
        Input::Click(list.ImageViewControl(), beside);
        EXPECT_TRUE(list.SelectedIndices().empty());
        EXPECT_EQ(changes.Count(), 1);
    }
    list.SetHideSelection(true);
    {
        TestSupport::EventSpy changes(list.SelectChanged);
        ClickSlot(0);
        EXPECT_TRUE(list.SelectedIndices().empty()) << "clicks are ignored while the selection is hidden";
        EXPECT_TRUE(changes.Empty());
    }
}

// Eight items in three cells scroll to Value 8 − 3 = 5, so slot 0 shows item 5 and a click there
// selects index 5.
TEST_F(ImageListControlTest, HitsCountFromTheFirstPictureShown) {
    FitCells(3);
    AddItems(8);
    ASSERT_EQ(list.HScrollBar().Value(), 5);
    ClickSlot(0);
    EXPECT_EQ(list.SelectedIndices(), std::vector<int>{5});
}

// Clicking slot 9 sets item 9 as the range origin. After five removals only items 0..4 remain, so
// Shift-click on slot 1 gives 1..4, bounded by the last existing item.
TEST_F(ImageListControlTest, ShiftClickAfterTheAnchorWasRemovedSelectsWithinTheItems) {
    FitCells(10);
    AddItems(10);
    ClickSlot(9);
    for (int i = 0; i < 5; ++i) list.Items().RemoveAt(list.Items().Count() - 1);
    ClickSlot(1, Keys::Shift);
    EXPECT_EQ(list.SelectedIndices(), (std::vector<int>{1, 2, 3, 4}));
}

// For each of these heights, the computed cell side is zero or less. LargeChange is then 0, Value
// stays within 0..Maximum, and pictures are left at their own size. Painting runs only when the
// view has a positive area. The click, removal and clear still run on such a control.
TEST_F(ImageListControlTest, ASurfaceTooSmallForACellShowsAndScrollsNothing) {
    for (int height : {14 + 4, 14 + 2, 14 + 1, 14}) {
        SCOPED_TRACE(height);
        ImageListControl tiny;
        tiny.SetSize({200, height});
        tiny.Items().Add(std::make_shared<ImageListItem>(Picture(40, 20)));
        tiny.Items().Add(std::make_shared<ImageListItem>(Picture(40, 20)));
        EXPECT_LE(tiny.CellSize(), 0);
        EXPECT_EQ(tiny.HScrollBar().LargeChange(), 0);
        EXPECT_GE(tiny.HScrollBar().Value(), 0);
        EXPECT_LE(tiny.HScrollBar().Value(), tiny.HScrollBar().Maximum());
        EXPECT_EQ(tiny.Items()[0]->Image().GetSize(), (Size{40, 20})) << "pictures keep their size";
        if (tiny.ImageViewControl().Width() > 0 && tiny.ImageViewControl().Height() > 0) {
            TestSupport::RenderControl(tiny.ImageViewControl());
        }
        Input::Click(tiny.ImageViewControl(), {1, 0});
        tiny.Items().RemoveAt(0);
        tiny.Items().Clear();
    }
    // Back to a usable height, the pictures are fitted again.
    ImageListControl list2;
    list2.SetSize({200, 14});
    auto item = std::make_shared<ImageListItem>(Picture(40, 20));
    list2.Items().Add(item);
    list2.SetSize({200, 102});
    EXPECT_EQ(item->Image().GetSize(), (Size{84, 42}));
}

// Each constructor refuses a null source and names the parameter. FAIL() runs only if no exception
// is thrown.
TEST(ImageListItemTest, RefusesMissingPictures) {
    try {
        ImageListItem item(std::unique_ptr<Bitmap>{});
        FAIL() << "no exception";
    } catch (const Toolkit::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "image");
    }
    try {
        ImageListItem item(static_cast<const char*>(nullptr), "caption");
        FAIL() << "no exception";
    } catch (const Toolkit::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "imagePath");
    }
}

}  // namespace
