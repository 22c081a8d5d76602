// The image list view: its layout and scroll range, fitting pictures and keeping the key colour out
// of them, the list's argument checks and removal reports, focus after removal, and selection by
// mouse, keys and wheel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommonControls/Controls/ImageListView.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Brush.h"
#include "support/Input.h"
#include "support/Render.h"

namespace CommonControls {
namespace {

using Toolkit::Color;
using Toolkit::Keys;
using Toolkit::Point;
using Toolkit::Size;
namespace Input = TestSupport::Input;

// Builds a solid bitmap of `size` filled with `color`.
std::unique_ptr<Toolkit::Bitmap> Picture(Size size, Color color = Color::FromArgb(40, 90, 160)) {
    auto bitmap = std::make_unique<Toolkit::Bitmap>(size.Width, size.Height);
    auto g = Toolkit::Graphics::FromImage(*bitmap);
    g->Clear(color);
    return bitmap;
}

// Items are shared pointers, so a test can keep one after it is removed from the view, inspect it
// and add it again.
ImageListViewItemPtr Item(Size size = {32, 32}, Color color = Color::FromArgb(40, 90, 160)) {
    auto item = std::make_shared<ImageListViewItem>();
    item->SetImage(Picture(size, color));
    return item;
}

// Each item gets a different red channel (20 × i mod 256), so painted cells can be told apart. The
// returned vector holds the same pointers the view holds.
std::vector<ImageListViewItemPtr> Fill(ImageListView& view, int count) {
    std::vector<ImageListViewItemPtr> items;
    for (int i = 0; i < count; ++i) {
        items.push_back(Item({32, 32}, Color::FromArgb(20 * i % 256, 100, 200)));
        view.Items().Add(items.back());
    }
    return items;
}

// The centre of item i's cell with the default metrics and no scrolling.
Point CellCentre(int index, int columns = 3) { return {2 + (index % columns) * 40 + 20, 2 + (index / columns) * 40 + 20}; }

// Returns indices in the order SelectedItems lists the items, which the click test shows is the
// order they became selected, not index order.
std::vector<int> SelectedIndices(const ImageListView& view) {
    std::vector<int> result;
    for (ImageListViewItem* item : view.SelectedItems()) result.push_back(view.Items().IndexOf(item));
    return result;
}

// The scroll bar counts rows of three. Maximum is the row count minus 1: 9 items give 3 rows and
// Maximum 2; 10 items give 4 rows and Maximum 3; 30 items give 10 rows and Maximum 9. Focusing the
// last item scrolls to the highest value, rows − 3 (1 for 10 items, 7 for 30), and focusing the
// first scrolls back to 0. With 0 or 2 items, the page size is 1.
TEST(ImageListViewLayoutTest, DesignedSizeGivesThreeByThreeAndTheScrollRangeFollowsTheCount) {
    struct Case { int count; int maximum; int page; int highestValue; };
    const Case cases[] = {
        {0, 0, 1, 0},
        {2, 0, 1, 0},
        {9, 2, 3, 0},
        {10, 3, 3, 1},
        {30, 9, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ImageListView view;
        ASSERT_EQ(view.ClientSize(), Size(166, 157));
        auto items = Fill(view, c.count);
        EXPECT_EQ(view.ItemSize(), Size(40, 40));
        EXPECT_EQ(view.VisibleItemCount().Columns, 3);
        EXPECT_EQ(view.VisibleItemCount().Rows, 3);
        EXPECT_EQ(view.ScrollBar().Maximum(), c.maximum);
        EXPECT_EQ(view.ScrollBar().PageSize(), c.page);
        if (c.count > 0) {
            view.SetFocus(items.back().get());
            EXPECT_EQ(view.ScrollBar().Value(), c.highestValue);
            view.SetFocus(items.front().get());
            EXPECT_EQ(view.ScrollBar().Value(), 0);
        }
    }
}

// RemoveRange(10, 20) leaves ten items. Maximum drops to 3 and the old value 7 is pulled back to
// 1, the highest value for four rows.
TEST(ImageListViewLayoutTest, RemovingItemsPullsTheScrollValueBackIntoRange) {
    ImageListView view;
    auto items = Fill(view, 30);
    view.SetFocus(items.back().get());
    ASSERT_EQ(view.ScrollBar().Value(), 7);
    view.Items().RemoveRange(10, 20);
    EXPECT_EQ(view.ScrollBar().Maximum(), 3);
    EXPECT_EQ(view.ScrollBar().Value(), 1);
}

// The picture is scaled by one factor so it fits the target: 64 × 48 halves to 32 × 24, and 48 ×
// 32 gives 32 × 21.33, stored as 32 × 21. Smaller pictures are enlarged. No value means the
// picture is kept: one side already equals the target and the other fits. A side scaled below one
// pixel (1000 × 1 gives 0.032) is held at 1.
TEST(ImageListViewLayoutTest, FittedSizes) {
    struct Case { Size image; Size target; std::optional<Size> expected; };
    const Case cases[] = {
        {{64, 48}, {32, 32}, Size(32, 24)},
        {{16, 16}, {32, 32}, Size(32, 32)},   // enlarged
        {{32, 20}, {32, 32}, std::nullopt},    // one dimension matches: kept
        {{20, 32}, {32, 32}, std::nullopt},
        {{48, 32}, {32, 32}, Size(32, 21)},
        {{1000, 1}, {32, 32}, Size(32, 1)},    // never below one pixel
        {{3, 1000}, {32, 32}, Size(1, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.image.Width) + "x" + std::to_string(c.image.Height));
        EXPECT_EQ(ImageListViewLayout::FittedSize(c.image, c.target), c.expected);
    }
}

// Fitting happens on addition (64 × 48 to 32 × 24), on SetImage (16 × 16 enlarged to 32 × 32) and
// when the image size changes (to 64 × 64). The cell grows with the image, staying 8 px larger in
// each direction: 32 gives 40, and 64 gives 72. Setting a null image leaves the item without one.
TEST(ImageListViewFittingTest, PicturesAreFittedOnAdditionOnChangeAndWhenTheSizeChanges) {
    ImageListView view;
    auto item = Item({64, 48});
    view.Items().Add(item);
    EXPECT_EQ(item->Image()->GetSize(), Size(32, 24));
    item->SetImage(Picture({16, 16}).get());
    EXPECT_EQ(item->Image()->GetSize(), Size(32, 32));
    view.SetItemImageSize({64, 64});
    EXPECT_EQ(item->Image()->GetSize(), Size(64, 64));
    EXPECT_EQ(view.ItemSize(), Size(72, 72));
    item->SetImage(static_cast<const Toolkit::Bitmap*>(nullptr));
    EXPECT_EQ(item->Image(), nullptr);
}

// A pixel equal to the key colour has its red channel raised by one. This happens whether the
// picture was scaled (64 × 64) or kept at its size (32 × 20), and both corners are checked. Other
// colours pass through unchanged.
TEST(ImageListViewFittingTest, TheKeyColourIsNudgedInScaledAndInKeptPictures) {
    struct Case { const char* name; Size size; Color pixel; Color expected; };
    const Case cases[] = {
        {"scaled, key colour", {64, 64}, Color::FromArgb(127, 0, 0), Color::FromArgb(128, 0, 0)},
        {"scaled, other red", {64, 64}, Color::FromArgb(255, 0, 0), Color::FromArgb(255, 0, 0)},
        {"kept at its size, key colour", {32, 20}, Color::FromArgb(127, 0, 0), Color::FromArgb(128, 0, 0)},
        {"kept at its size, other red", {32, 20}, Color::FromArgb(255, 0, 0), Color::FromArgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageListView view;
        auto item = Item(c.size, c.pixel);
        view.Items().Add(item);
        const Toolkit::Bitmap& image = *item->Image();
        EXPECT_EQ(image.GetPixel(0, 0), c.expected);
        EXPECT_EQ(image.GetPixel(image.Width() - 1, image.Height() - 1), c.expected);
    }
    // The key is the view's TransparentColor at fitting time.
    ImageListView view;
    view.SetTransparentColor(Color::FromArgb(255, 10, 20, 30));
    auto item = Item({32, 32}, Color::FromArgb(10, 20, 30));
    view.Items().Add(item);
    EXPECT_EQ(item->Image()->GetPixel(5, 5), Color::FromArgb(11, 20, 30));
}

// Every case catches the ArgumentException base, so null and range errors both match, and only the
// parameter name is compared. RemoveRange(0, 0) on an empty list throws even with a count of zero.
// ADD_FAILURE is non-fatal, so the remaining cases still run after one does not throw.
TEST(ImageListViewItemListTest, ArgumentChecksNameTheirParameter) {
    struct Case { const char* name; int existing; std::function<void(ImageListView&)> call; std::string param; };
    const std::vector<Case> cases = {
        {"RemoveRange(0, 0) on an empty list", 0, [](ImageListView& v) { v.Items().RemoveRange(0, 0); }, "index"},
        {"RemoveRange past the end", 3, [](ImageListView& v) { v.Items().RemoveRange(1, 3); }, "count"},
        {"RemoveRange negative count", 3, [](ImageListView& v) { v.Items().RemoveRange(1, -1); }, "count"},
        {"RemoveRange negative index", 3, [](ImageListView& v) { v.Items().RemoveRange(-1, 1); }, "index"},
        {"RemoveAt(count)", 3, [](ImageListView& v) { v.Items().RemoveAt(3); }, "index"},
        {"Add(null)", 0, [](ImageListView& v) { v.Items().Add(nullptr); }, "item"},
        {"AddRange with a null", 0, [](ImageListView& v) { v.Items().AddRange({Item(), nullptr}); }, "item"},
        {"SelectionLineWidth 0", 0, [](ImageListView& v) { v.SetSelectionLineWidth(0); }, "value"},
        {"list without a view", 0, [](ImageListView&) { ImageListViewItemList list(nullptr); }, "listView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageListView view;
        auto items = Fill(view, c.existing);
        try {
            c.call(view);
            ADD_FAILURE() << "no exception";
        } catch (const Toolkit::ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
}

// After the first removal only items 0, 1 and 2 remain, so the last one takes the focus. A removed
// item also loses its Selected and Focused flags and its place in the selection. After
// RemoveAt(1), the list holds items 0 and 2, and item 2 now sits at index 1 and takes the focus.
TEST(ImageListViewItemListTest, RemovalsMoveTheFocusAndLeaveTheSelection) {
    ImageListView view;
    auto items = Fill(view, 4);
    EXPECT_EQ(view.FocusedItem(), items[0].get());  // the first addition takes the focus

    view.SetFocus(items[3].get());
    view.SelectSingleItem(items[3].get());
    view.Items().Remove(items[3].get());
    EXPECT_EQ(view.FocusedItem(), items[2].get()) << "the focused last item hands the focus to the new last";
    EXPECT_TRUE(view.SelectedItems().empty());
    EXPECT_FALSE(items[3]->Selected()) << "a removed item may come back: it must not look selected";
    EXPECT_FALSE(items[3]->Focused());

    view.SetFocus(items[1].get());
    view.Items().RemoveAt(1);
    EXPECT_EQ(view.FocusedItem(), items[2].get()) << "the item now at the index takes the focus";

    // RemoveAll reports each removal; Clear empties one by one.
    EXPECT_EQ(view.Items().RemoveAll([&](const ImageListViewItem& i) { return &i == items[0].get(); }), 1);
    EXPECT_EQ(view.FocusedItem(), items[2].get());
    view.Items().Clear();
    EXPECT_EQ(view.Items().Count(), 0);
    EXPECT_EQ(view.FocusedItem(), nullptr);
    EXPECT_FALSE(items[2]->Focused());
}

// ReverseItemSelection selects item 4, and the range from the focused item 4 to item 2 fixes item
// 4 as the range origin. After item 4 is removed and added back, it is not selected, and a new
// range runs from the focused item 1 to item 0.
TEST(ImageListViewItemListTest, AReAddedItemStartsPlainAndTheOldAnchorIsForgotten) {
    ImageListView view;
    auto items = Fill(view, 5);
    view.ReverseItemSelection(items[4].get());
    view.SetFocus(items[4].get());
    view.SelectItemRange(items[2].get());  // anchor: item 4
    view.Items().Remove(items[4].get());
    view.Items().Add(items[4]);
    EXPECT_FALSE(items[4]->Selected());
    view.SetFocus(items[1].get());
    view.SelectItemRange(items[0].get());
    EXPECT_EQ(SelectedIndices(view), (std::vector<int>{0, 1})) << "the range starts at the focus, not at a removed anchor";
}

// The form is declared before the view, so it already exists when the view's initializer adds the
// view to the form's controls.
class ImageListViewInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.SetBounds(0, 0, 166, 157);
        items = Fill(view, 10);
        TestSupport::ShowAndExpose(form);
    }
    void TearDown() override { TestSupport::Input::Reset(); }

    Toolkit::Form form;
    ImageListView& view = form.Controls().Add(std::make_unique<ImageListView>());
    std::vector<ImageListViewItemPtr> items;
};

// A plain click selects one item. Control adds items in click order and moves the focus to the
// last clicked. Shift then replaces the selection with the ascending range from the focused item 0
// to item 5, and a second Shift-click to item 2 narrows it to 0..2 from the same origin.
TEST_F(ImageListViewInputTest, ClicksSelectOneToggleAndExtendFromTheAnchor) {
    Input::Click(view, CellCentre(1));
    EXPECT_EQ(SelectedIndices(view), (std::vector<int>{1}));
    Input::Click(view, CellCentre(4), Toolkit::MouseButtons::Left, Keys::Control);
    Input::Click(view, CellCentre(0), Toolkit::MouseButtons::Left, Keys::Control);
    EXPECT_EQ(SelectedIndices(view), (std::vector<int>{1, 4, 0})) << "in the order they became selected";
    EXPECT_EQ(view.FocusedItem(), items[0].get());
    // Shift after Ctrl: the range runs from the focused item.
    Input::Click(view, CellCentre(5), Toolkit::MouseButtons::Left, Keys::Shift);
    EXPECT_EQ(SelectedIndices(view), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    Input::Click(view, CellCentre(2), Toolkit::MouseButtons::Left, Keys::Shift);
    EXPECT_EQ(SelectedIndices(view), (std::vector<int>{0, 1, 2})) << "the anchor stays for the next range";
    // The right edge of the last column and empty cells hit nothing; a click there clears.
    EXPECT_EQ(view.GetItemAt({2 + 3 * 40, 20}), nullptr);
    EXPECT_EQ(view.GetItemAt({2 + 3 * 40 - 1, 20}), items[2].get());
    EXPECT_EQ(view.GetItemAt({1, 20}), nullptr);
    Input::Click(view, {2 + 3 * 40, 20});
    EXPECT_TRUE(view.SelectedItems().empty());
}

// View.Focus gives the control keyboard focus, and SetFocus marks item 0 as the focused item. In
// the steps, Ctrl+Left moves only the focus. Ctrl+Space toggles the focused item. Plain Space adds
// the focused item to the end of the selection. Plain arrows replace the selection with the new
// item. A move past the grid's edge or the last item changes nothing.
TEST_F(ImageListViewInputTest, ArrowKeysSpaceAndTheirModifiers) {
    struct Step { Keys key; int focus; std::vector<int> selected; };
    // Three columns: 0 1 2 / 3 4 5 / 6 7 8 / 9.
    const Step steps[] = {
        {Keys::Right, 1, {1}},
        {Keys::Down, 4, {4}},
        {Keys::Down | Keys::Shift, 7, {4, 5, 6, 7}},
        {Keys::Left | Keys::Control, 6, {4, 5, 6, 7}},
        {Keys::Space | Keys::Control, 6, {4, 5, 7}},
        {Keys::Space, 6, {4, 5, 7, 6}},
        {Keys::Left, 6, {4, 5, 7, 6}},  // first column: nothing
        {Keys::Down, 9, {9}},
        {Keys::Right, 9, {9}},          // no item 10
        {Keys::Down, 9, {9}},
        {Keys::Up, 6, {6}},
        {Keys::PageDown, 6, {6}},
    };
    view.Focus();
    view.SetFocus(items[0].get());
    for (const Step& s : steps) {
        SCOPED_TRACE(int(s.key));
        Input::KeyPress(view, s.key);
        EXPECT_EQ(view.FocusedItem(), items[s.focus].get());
        EXPECT_EQ(SelectedIndices(view), s.selected);
    }
}

TEST_F(ImageListViewInputTest, WheelNotchesScrollAndSmallDeltasAddUp) {
    // Twenty more items make 30 in 10 rows, so the highest value is 10 − 3 = 7.
    auto more = Fill(view, 20);  // 30 items, 10 rows, highest value 7
    // One notch of −120 scrolls three rows down, from 0 to 3. Two notches would reach 9, which is
    // clamped to 7.
    Input::Wheel(view, {50, 50}, -120);
    EXPECT_EQ(view.ScrollBar().Value(), 3);
    Input::Wheel(view, {50, 50}, -240);
    EXPECT_EQ(view.ScrollBar().Value(), 7) << "clamped to the last page";
    // A touchpad: three deltas of 40 make one notch.
    Input::Wheel(view, {50, 50}, 40);
    Input::Wheel(view, {50, 50}, 40);
    EXPECT_EQ(view.ScrollBar().Value(), 7);
    Input::Wheel(view, {50, 50}, 40);
    EXPECT_EQ(view.ScrollBar().Value(), 4);
    // Turning the other way starts the count afresh.
    Input::Wheel(view, {50, 50}, 80);
    Input::Wheel(view, {50, 50}, -80);
    EXPECT_EQ(view.ScrollBar().Value(), 4);
    Input::Wheel(view, {50, 50}, -40);
    EXPECT_EQ(view.ScrollBar().Value(), 7);
}

// Item 4's cell starts at (42, 42). Its 32 px picture is centred with 4 px on each side, so x = 44
// falls in the frame and the cell's centre shows the picture. Item 0 is unselected, so the same
// offset in its cell stays the white background. Item 9's row starts at y = 122, and its picture
// is still painted at y = 132 in the 157 px client area.
TEST_F(ImageListViewInputTest, PaintsSelectionFramesAndPicturesInTheirCells) {
    view.SetBackColor(Color::White());
    view.SelectSingleItem(items[4].get());
    view.Focus();
    view.SetFocus(items[4].get());
    auto shot = TestSupport::RenderControl(view);
    TestSupport::SaveArtifact(*shot, "image-list-view");
    const Toolkit::Rectangle cell(2 + 40, 2 + 40, 40, 40);  // item 4
    // The frame of the selected item: 3 px of the selection colour around the 32 px picture.
    EXPECT_EQ(shot->GetPixel(cell.X + 2, cell.Y + 20), Color::FromArgb(0, 255, 255));
    EXPECT_EQ(shot->GetPixel(cell.X + 20, cell.Y + 20), items[4]->Image()->GetPixel(0, 0));
    // An unselected item has no frame.
    EXPECT_EQ(shot->GetPixel(2 + 2, 2 + 20), Color::White());
    // Item 9 (fourth row, partly visible) is drawn too.
    EXPECT_EQ(shot->GetPixel(2 + 20, 2 + 3 * 40 + 10), items[9]->Image()->GetPixel(0, 0));
}

}  // namespace
}  // namespace CommonControls
