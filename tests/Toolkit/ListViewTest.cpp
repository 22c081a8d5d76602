// The list view in details view: rows and columns, checks through ItemCheck/ItemChecked, selection
// mirrored into the items, hit testing and scrolling on many rows, the insertion mark, the owner-drawn
// header, row drags, and the view's input reaching the control's own handlers.
#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

#include "EventSpy.h"
#include "HostedInput.h"
#include "Render.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/ImageList.h"
#include "Toolkit/ListView.h"

using namespace Toolkit;
namespace HostedInput = TestSupport::HostedInput;
using TestSupport::EventSpy;

namespace {

// Fixture: a 320 by 200 form filled by a full-row-select list view. Its three columns are 120, 80
// and 100 pixels wide (300 in all), and it holds five rows. Each row is given only two cell texts,
// so its Date cell is empty.
class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostedInput::Reset();
        form = std::make_unique<Form>();
        form->SetClientSize({320, 200});
        list = &form->Controls().Add(std::make_unique<ListView>());
        list->SetBounds(0, 0, 320, 200);
        list->SetFullRowSelect(true);
        list->Columns().Add("Name", 120);
        list->Columns().Add("Size", 80, HorizontalAlignment::Right);
        list->Columns().Add("Date", 100);
        for (int i = 0; i < 5; ++i)
            list->Items().Add(std::make_shared<ListViewItem>(std::vector<std::string>{"row" + std::to_string(i), std::to_string(i) + " KB"}));
        TestSupport::ShowAndExpose(*form);
    }
    void TearDown() override { HostedInput::Reset(); }

    // Returns a point 40 pixels into the row, moved right by the widths of the columns before
    // `column`, at the row's vertical centre. For column 1 that is r.X + 40 + 120 = r.X + 160,
    // inside the Size column, which spans 120 to 200.
    Point RowPoint(int row, int column = 0) {
        Rectangle r = list->GetItemRect(row);
        int x = r.X + 40;
        for (int c = 0; c < column; ++c) x += list->Columns()[c].Width();
        return {x, r.Y + r.Height / 2};
    }
    // Where the platform style puts the row's check box, in the list's client coordinates.
    Point CheckBoxPoint(int row) {
        // The list's QTreeView is located through HostedInput.
        auto* tree = HostedInput::Find<QTreeView>(*list);
        QModelIndex index = tree->model()->index(row, 0);
        QStyleOptionViewItem opt;
        opt.initFrom(tree);
        opt.rect = tree->visualRect(index);
        // Both the check indicator and the display text are declared, so the style lays out the
        // indicator as it would beside the item's text.
        opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        opt.text = index.data().toString();
        // subElementRect returns the indicator rectangle in viewport coordinates, the same space
        // visualRect uses.
        QRect r = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, tree);
        // The viewport sits below the header, so its point must be mapped to the list widget to
        // get the list's client coordinates.
        QPoint p = tree->viewport()->mapTo(Internal::WidgetOf(*list), r.center());
        return {p.x(), p.y()};
    }
    // Returns a point 20 pixels into the given column's header, at the header's vertical centre.
    // For column 1 that is x 140.
    Point HeaderPoint(int column) {
        int x = 0;
        for (int c = 0; c < column; ++c) x += list->Columns()[c].Width();
        return {x + 20, list->HeaderHeight() / 2};
    }

    std::unique_ptr<Form> form;
    ListView* list = nullptr;
};

TEST_F(ListViewTest, ItemsKnowTheirRowAndBelongToOneListAtATime) {
    // At returns a shared pointer, so the row object outlives its removal. Once removed, it
    // reports index -1 and no list.
    auto moved = list->Items().At(1);
    list->Items().RemoveAt(1);
    EXPECT_EQ(moved->Index(), -1);
    EXPECT_EQ(moved->ListView(), nullptr);
    // The rows after the removed one move up and are renumbered: "row2" is now at 1, and the last
    // row at 3.
    EXPECT_EQ(list->Items()[1].Text(), "row2");
    EXPECT_EQ(list->Items()[3].Index(), 3);

    // The same row object goes back in elsewhere (sorting and reordering reuse rows).
    list->Items().Insert(0, moved);
    // After the insert the order is row1, row0, row2, row3, row4. Every index is renumbered, so
    // row4 is still at 4.
    EXPECT_EQ(moved->Index(), 0);
    EXPECT_EQ(list->Items()[1].Index(), 1);
    EXPECT_EQ(list->Items()[4].Text(), "row4");
    EXPECT_EQ(list->Items().IndexOf(*moved), 0);

    ListView other;
    // A row that already belongs to one list cannot be added to another.
    EXPECT_THROW(other.Items().Add(moved), ArgumentException);
    // A null entry fails the whole AddRange, and so does a row given twice. The count staying at 5
    // shows that neither failed call added anything, not even the valid "x" placed before the
    // null.
    EXPECT_THROW(list->Items().AddRange({std::make_shared<ListViewItem>("x"), nullptr}), ArgumentNullException);
    auto twice = std::make_shared<ListViewItem>("twice");
    EXPECT_THROW(list->Items().AddRange({twice, twice}), ArgumentException);
    EXPECT_EQ(list->Items().Count(), 5);

    EXPECT_EQ(moved->CellText(1), "1 KB");
    // A cell past the ones the row was given reads as an empty string.
    EXPECT_EQ(moved->CellText(2), "");
    moved->SubItems()[1].SetText("2 KB");
    auto* tree = HostedInput::Find<QTreeView>(*list);
    // `moved` is now row 0, so the edited sub-item must show up in the tree model's cell at row 0,
    // column 1.
    EXPECT_EQ(tree->model()->index(0, 1).data().toString(), "2 KB");
}

// One way a check can arrive, and whether the ItemCheck handler vetoes it by setting NewValue back
// to CurrentValue.
struct CheckCase {
    const char* name;
    enum { Click, Space, Code } how;
    bool veto;
};

TEST_F(ListViewTest, ChecksGoThroughItemCheckWhicheverWayTheyArrive) {
    const CheckCase cases[] = {
        {"click", CheckCase::Click, false}, {"click vetoed", CheckCase::Click, true},
        {"space", CheckCase::Space, false}, {"space vetoed", CheckCase::Space, true},
        {"code", CheckCase::Code, false},   {"code vetoed", CheckCase::Code, true},
    };
    list->SetCheckBoxes(true);
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All checks are cleared before the handlers are subscribed, so the reset itself is never
        // logged.
        for (int i = 0; i < list->Items().Count(); ++i) list->Items()[i].SetChecked(false);
        std::vector<std::string> log;
        auto s1 = list->ItemCheck.Subscribe([&](Object*, ItemCheckEventArgs& e) {
            // Each ItemCheck entry records the index and the current and new states as integers. A
            // row going from unchecked to checked is logged as "check 2 0->1".
            log.push_back("check " + std::to_string(e.Index()) + " " + std::to_string(int(e.CurrentValue())) + "->" +
                          std::to_string(int(e.NewValue())));
            if (c.veto) e.SetNewValue(e.CurrentValue());
        });
        auto s2 = list->ItemChecked.Subscribe([&](Object*, ItemCheckedEventArgs& e) {
            log.push_back("checked " + std::to_string(e.Item().Index()) + " " + (e.Item().Checked() ? "on" : "off"));
        });
        switch (c.how) {
            case CheckCase::Click: HostedInput::Click(*list, CheckBoxPoint(2)); break;
            case CheckCase::Space:
                list->Focus();
                // Space toggles the focused row, so the list takes focus first and row 2 is made
                // the focused item.
                list->SetFocusedItem(&list->Items()[2]);
                HostedInput::KeyPress(*list, Keys::Space);
                break;
            case CheckCase::Code: list->Items()[2].SetChecked(true); break;
        }
        // Every way of checking raises one ItemCheck before anything changes. ItemChecked follows
        // only when the change is not vetoed.
        std::vector<std::string> expected{"check 2 0->1"};
        if (!c.veto) expected.push_back("checked 2 on");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(list->Items()[2].Checked(), !c.veto);
        EXPECT_EQ(list->CheckedIndices(), c.veto ? std::vector<int>{} : std::vector<int>{2});
        auto* tree = HostedInput::Find<QTreeView>(*list);
        // The Qt model's check state must agree with the row's state, so a veto also leaves the
        // view unchecked.
        EXPECT_EQ(tree->model()->index(2, 0).data(Qt::CheckStateRole).toInt(), c.veto ? Qt::Unchecked : Qt::Checked);
    }
}

TEST_F(ListViewTest, SelectionIsMirroredInTheItemsAndFollowsRemovals) {
    EventSpy changes(list->SelectedIndexChanged);
    // A plain click both selects row 1 and focuses it.
    HostedInput::Click(*list, RowPoint(1));
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{1}));
    EXPECT_TRUE(list->Items()[1].Selected());
    EXPECT_TRUE(list->Items()[1].Focused());
    EXPECT_GE(changes.Count(), 1);

    HostedInput::Click(*list, RowPoint(3), MouseButtons::Left, Keys::Control);
    list->Items()[0].SetSelected(true);
    // The control-click adds row 3 and the code adds row 0. SelectedIndices lists them in
    // ascending order: 0, 1, 3.
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{0, 1, 3}));

    auto removed = list->Items().At(1);
    // Removing the selected row 1 deselects it, and the rows after it move up, so the old row 3 is
    // now selected at index 2.
    list->Items().RemoveAt(1);
    EXPECT_FALSE(removed->Selected());
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{0, 2}));
    EXPECT_TRUE(list->Items()[2].Selected());
    EXPECT_FALSE(list->Items()[1].Selected());

    // Turning off multi-select keeps only the lowest selected row, 0. Afterwards a control-click
    // and a selection made in code each replace the selection.
    list->SetMultiSelect(false);
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{0}));
    HostedInput::Click(*list, RowPoint(3), MouseButtons::Left, Keys::Control);
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{3}));
    list->Items()[1].SetSelected(true);
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{1}));
}

TEST_F(ListViewTest, OnlyTheFirstCellTakesClicksUnlessWholeRowsSelect) {
    for (bool fullRow : {true, false}) {
        SCOPED_TRACE(fullRow ? "full row" : "first cell");
        list->SetFullRowSelect(fullRow);
        // Rows 0 and 4 are deselected at the start of each pass, so the first pass's clicks do not
        // decide the second pass's results.
        list->Items()[0].SetSelected(false);
        list->Items()[4].SetSelected(false);
        // This point lies in the Size column of row 4. It selects the row only when whole rows
        // select.
        HostedInput::Click(*list, RowPoint(4, 1));
        EXPECT_EQ(list->Items()[4].Selected(), fullRow);
        HostedInput::Click(*list, RowPoint(0, 0));
        EXPECT_TRUE(list->Items()[0].Selected());
    }
}

TEST_F(ListViewTest, HitTestingAndScrollingWorkOnTenThousandRows) {
    std::vector<std::shared_ptr<ListViewItem>> rows;
    for (int i = 0; i < 10000; ++i) rows.push_back(std::make_shared<ListViewItem>("item" + std::to_string(i)));
    // BeginUpdate and EndUpdate bracket the clear and the bulk add, and DoEvents then lets the
    // deferred layout run before anything is measured.
    list->BeginUpdate();
    list->Items().Clear();
    list->Items().AddRange(rows);
    list->EndUpdate();
    Application::DoEvents();
    ASSERT_EQ(list->Items().Count(), 10000);
    EXPECT_EQ(rows[9999]->Index(), 9999);

    EXPECT_EQ(list->TopItem(), rows[0].get());
    // A point in the header maps to no row, even though row 0 lies just below it.
    EXPECT_EQ(list->GetItemAt(40, list->HeaderHeight() / 2), nullptr) << "the header holds no row";
    EXPECT_EQ(list->GetItemAt(RowPoint(0).X, RowPoint(0).Y), rows[0].get());

    list->SetTopItem(rows[5000].get());
    EXPECT_EQ(list->TopItem(), rows[5000].get());
    Rectangle r = list->GetItemRect(5000);
    // After SetTopItem, row 5000's top lies between the bottom of the header and one row height
    // below it.
    EXPECT_GE(r.Y, list->HeaderHeight());
    EXPECT_LT(r.Y, list->HeaderHeight() + r.Height);
    // One pixel above the top row must map to no row.
    EXPECT_EQ(list->GetItemAt(r.X + 5, r.Y - 1), nullptr) << "nothing above the top row";
    EXPECT_EQ(list->GetItemAt(r.X + 5, r.Y + r.Height / 2), rows[5000].get());
    // Half a row further than one full row below row 5000's top lands in row 5001. This relies on
    // every row having the same height.
    EXPECT_EQ(list->GetItemAt(r.X + 5, r.Y + r.Height + r.Height / 2), rows[5001].get());

    // EnsureVisible scrolls the last row fully into the client area below the header. Index 10000,
    // one past the last row, is rejected.
    list->EnsureVisible(9999);
    Rectangle last = list->GetItemRect(9999);
    EXPECT_GE(last.Y, list->HeaderHeight());
    EXPECT_LE(last.Bottom(), list->ClientSize().Height);
    EXPECT_EQ(list->GetItemAt(last.X + 5, last.Y + 1), rows[9999].get());
    EXPECT_THROW(list->EnsureVisible(10000), ArgumentOutOfRangeException);
}

TEST_F(ListViewTest, InsertionMarkSitsBetweenRowsAndFindsTheNearestRow) {
    auto& mark = list->InsertionMark();
    // With no index set, the mark has empty bounds.
    EXPECT_TRUE(mark.Bounds().IsEmpty());
    Rectangle row2 = list->GetItemRect(2);
    mark.SetIndex(2);
    // The mark is 2 pixels tall and starts one pixel above row 2's top, so it straddles the border
    // between rows 1 and 2. With AppearsAfterItem it straddles row 2's bottom edge instead.
    EXPECT_EQ(mark.Bounds().Y, row2.Y - 1);
    mark.SetAppearsAfterItem(true);
    EXPECT_EQ(mark.Bounds().Y, row2.Bottom() - 1);
    EXPECT_EQ(mark.Bounds().Height, 2);

    struct Case {
        const char* name;
        Point point;
        int expected;
    } cases[] = {
        {"on row 2", {10, row2.Y + 1}, 2},
        {"on the bottom of row 2", {10, row2.Bottom() - 1}, 2},
        {"in the header", {10, 1}, 0},
        {"below the last row", {10, list->ClientSize().Height - 2}, 4},
    };
    // The header maps to the first row, and the empty space below the five rows maps to the last
    // row, 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mark.NearestIndex(c.point), c.expected);
    }

    // The mark is drawn on the rows.
    mark.SetColor(Color::FromArgb(255, 0, 0));
    auto shot = HostedInput::Snapshot(*list);
    // x 60 lies inside the first column, on the mark's top pixel row.
    EXPECT_EQ(shot->GetPixel(60, mark.Bounds().Y), Color::FromArgb(255, 0, 0));

    list->Items().RemoveAt(4);
    list->Items().RemoveAt(3);
    // After rows 4 and 3 go, rows 0 to 2 remain, so mark index 2 is still valid. Removing row 2
    // leaves only rows 0 and 1, and the mark is dropped to -1. With no rows at all, NearestIndex
    // also gives -1.
    EXPECT_EQ(mark.Index(), 2);
    list->Items().RemoveAt(2);
    EXPECT_EQ(mark.Index(), -1) << "a mark past the rows is dropped";
    list->Items().Clear();
    EXPECT_EQ(mark.NearestIndex({10, 30}), -1);
}

TEST_F(ListViewTest, HeaderClicksAndWidthsReachTheColumns) {
    // The spy records each ColumnClick's column index in the order the clicks arrive.
    EventSpy<ColumnClickEventArgs, int> clicks(list->ColumnClick, [](const ColumnClickEventArgs& e) { return e.Column(); });
    HostedInput::Click(*list, HeaderPoint(1));
    HostedInput::Click(*list, HeaderPoint(0));
    EXPECT_EQ(clicks.Values(), (std::vector<int>{1, 0}));

    EventSpy<ColumnWidthChangedEventArgs, int> widths(list->ColumnWidthChanged,
                                                      [](const ColumnWidthChangedEventArgs& e) { return e.ColumnIndex(); });
    list->Columns()[0].SetWidth(150);
    EXPECT_EQ(widths.Values(), (std::vector<int>{0}));
    // A row's rectangle spans every column: 150 + 80 + 100 = 330, which is wider than the 320
    // pixel list.
    EXPECT_EQ(list->GetItemRect(0).Width, 150 + 80 + 100);
    // The user drags the border between the first two headers.
    HostedInput::Drag(*list, {150, list->HeaderHeight() / 2}, {110, list->HeaderHeight() / 2});
    // After the resize, the border between the first two headers is at x 150. Dragging it to x 110
    // sets column 0 to 110 and raises another width event for column 0.
    EXPECT_EQ(list->Columns()[0].Width(), 110);
    EXPECT_EQ(widths.Last().value, 0);
}

TEST_F(ListViewTest, OwnerDrawnHeaderIsPaintedByDrawColumnHeader) {
    list->SetOwnerDraw(true);
    std::vector<std::pair<int, ListViewItemStates>> painted;
    // Column 0 is filled blue by hand, column 1 draws its background and text through the event's
    // helpers, and column 2 asks for the default drawing. Each paint records the column and its
    // state.
    auto s = list->DrawColumnHeader.Subscribe([&](Object*, DrawListViewColumnHeaderEventArgs& e) {
        painted.emplace_back(e.ColumnIndex(), e.State());
        EXPECT_EQ(e.Header(), &list->Columns()[e.ColumnIndex()]);
        if (e.ColumnIndex() == 0) {
            e.Graphics().FillRectangle(SolidBrush(Color::FromArgb(0, 0, 255)), e.Bounds());
        } else if (e.ColumnIndex() == 1) {
            e.DrawBackground();
            e.DrawText();
        } else {
            e.SetDrawDefault(true);
        }
    });
    // The pointer is moved over header 1 so it is painted hot before the snapshot.
    HostedInput::Move(*list, HeaderPoint(1));
    auto shot = HostedInput::Snapshot(*list);
    TestSupport::SaveArtifact(*shot, "listview_owner_header");
    // Pixel (5, 3) lies in column 0's header and must be blue. The point over column 1 must not
    // be.
    EXPECT_EQ(shot->GetPixel(5, 3), Color::FromArgb(0, 0, 255));
    EXPECT_NE(shot->GetPixel(HeaderPoint(1).X, 3), Color::FromArgb(0, 0, 255));
    bool sawHot = false;
    // Only column 1 may be painted hot, and it must be painted hot at least once. Every other
    // paint, and column 1's paints before the hover, must lack the Hot flag.
    for (auto& [column, state] : painted)
        if (column == 1 && HasFlag(state, ListViewItemStates::Hot)) sawHot = true;
        else EXPECT_FALSE(HasFlag(state, ListViewItemStates::Hot)) << "column " << column;
    EXPECT_TRUE(sawHot);
    // Rows still start below the header when the owner draws it.
    EXPECT_GE(list->GetItemRect(0).Y, list->HeaderHeight());
}

TEST_F(ListViewTest, PullingARowAwayRaisesItemDrag) {
    std::vector<ListViewItem*> dragged;
    auto s = list->ItemDrag.Subscribe([&](Object*, ItemDragEventArgs& e) {
        EXPECT_EQ(e.Button(), MouseButtons::Left);
        dragged.push_back(e.Item());
    });
    // The pointer is dragged 60 pixels straight down from row 1, which must raise exactly one
    // ItemDrag, carrying row 1.
    HostedInput::Drag(*list, RowPoint(1), {RowPoint(1).X, RowPoint(1).Y + 60}, 6);
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(dragged[0], &list->Items()[1]);
}

TEST_F(ListViewTest, TheViewsInputReachesTheControlsHandlers) {
    list->SetCheckBoxes(true);
    EventSpy<MouseEventArgs, Point> downs(list->MouseDown, [](const MouseEventArgs& e) { return e.Location(); });
    HostedInput::Click(*list, RowPoint(1));
    ASSERT_EQ(downs.Count(), 1);
    // MouseDown reports RowPoint(1) unchanged, so the view's events are given in the list's client
    // coordinates, where the header is included.
    EXPECT_EQ(downs.Last().value, RowPoint(1)) << "client coordinates of the list, header included";

    // A key handled by the owner never reaches the view: Space does not toggle the check.
    auto s = list->KeyDown.Subscribe([](Object*, KeyEventArgs& e) {
        // Marking Space handled keeps it from the view, so row 1 stays unchecked. Down is not
        // handled, so it moves the focus from row 1, focused by the click, to row 2.
        if (e.KeyCode() == Keys::Space) e.SetHandled(true);
    });
    list->Focus();
    HostedInput::KeyPress(*list, Keys::Space);
    EXPECT_FALSE(list->Items()[1].Checked());
    HostedInput::KeyPress(*list, Keys::Down);
    EXPECT_TRUE(list->Items()[2].Focused());
}

TEST_F(ListViewTest, DisposingTheListInsideItsCheckHandlerIsSafe) {
    list->SetCheckBoxes(true);
    auto item = list->Items().At(0);
    // The handler disposes the list in the middle of the check event, and DoEvents then runs any
    // work the disposal left queued.
    auto s = list->ItemCheck.Subscribe([&](Object*, ItemCheckEventArgs&) { list->Dispose(); });
    HostedInput::Click(*list, CheckBoxPoint(0));
    Application::DoEvents();
    EXPECT_TRUE(list->IsDisposed());
    // The check is never applied, the row is detached from the disposed list, and the detached row
    // still takes a new check state.
    EXPECT_FALSE(item->Checked());
    EXPECT_EQ(item->ListView(), nullptr);
    item->SetChecked(true);  // a detached row keeps working
    EXPECT_TRUE(item->Checked());
}

TEST_F(ListViewTest, SmallImagesAreShownInTheFirstColumn) {
    ImageList images;
    images.SetImageSize({24, 24});
    // A 40 by 40 red bitmap is added to a 24 by 24 image list.
    auto red = std::make_shared<Bitmap>(40, 40);
    {
        auto g = Graphics::FromImage(*red);
        g->Clear(Color::FromArgb(220, 0, 0));
    }
    images.Add(red);
    list->SetSmallImageList(&images);
    list->SetCheckBoxes(true);
    list->Items()[1].SetImageIndex(0);
    list->Items()[1].SetChecked(true);
    list->Items()[2].SetSelected(true);
    list->SetHideSelection(false);
    // A check, a selection that stays shown without focus, and an insertion mark are all set so
    // that one snapshot shows them together.
    list->InsertionMark().SetIndex(3);
    Application::DoEvents();
    auto shot = HostedInput::Snapshot(*list);
    TestSupport::SaveArtifact(*shot, "listview_details");
    Rectangle row = list->GetItemRect(1);
    EXPECT_GE(row.Height, 24) << "rows make room for the images";
    // Along row 1's middle, the first 80 pixels are scanned for the image's red. At least 20 red
    // pixels show that the image is drawn in the first column.
    int reds = 0;
    for (int x = row.X; x < row.X + 80; ++x)
        if (shot->GetPixel(x, row.Y + row.Height / 2) == Color::FromArgb(220, 0, 0)) ++reds;
    EXPECT_GE(reds, 20);
    // `images` is destroyed when the test body ends, before the fixture's form, so the list is
    // detached from it first.
    list->SetSmallImageList(nullptr);
}

}  // namespace
