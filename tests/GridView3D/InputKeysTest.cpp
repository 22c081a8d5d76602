// The wheel and the keys of the grid view: scrolling by cells, depth steps with Alt and their
// suppression window, the command keys, Control + A and the Apps key.
#include <iterator>

#include "InputTestFixture.h"

namespace CommonControls::Testing {

using Toolkit::Keys;
using Toolkit::MouseButtons;
namespace Input = TestSupport::Input;

namespace {

class RecordingMainMenu : public IToolStripMenuItem {
public:
    bool IsOnDropDown() const override { return open; }
    void ShowDropDown() override { open = true; }
    void HideDropDown() override { open = false; }
    bool open = false;
};

}  // namespace

class InputKeysTest : public GridInputTest {
protected:
    void SetUp() override {
        GridInputTest::SetUp();
        Attach({{{{6, 8}, {}}, {{6, 8}, {}}, {{6, 8}, {}}, {{6, 8}, {}}}});
    }
};

TEST_F(InputKeysTest, AltWheelNotchesCloserThanTheSuppressionTimeAreDropped) {
    struct Case {
        double gap;
        int frontAfterTwoNotches;
    };
    for (const Case c : {Case{50, 1}, Case{150, 2}}) {
        SCOPED_TRACE(c.gap);
        Controller().BringTableToFront(0);
        time.Advance(1000);  // well after any earlier notch
        Input::Wheel(*view, {300, 200}, 120, Keys::Alt);
        EXPECT_EQ(FrontIndex(), 1);
        time.Advance(c.gap);
        Input::Wheel(*view, {300, 200}, 120, Keys::Alt);
        EXPECT_EQ(FrontIndex(), c.frontAfterTwoNotches);
    }
    // A notch toward the user steps back.
    time.Advance(1000);
    Input::Wheel(*view, {300, 200}, -120, Keys::Alt);
    EXPECT_EQ(FrontIndex(), 1);
}

TEST_F(InputKeysTest, APlainWheelNotchScrollsThreeRows) {
    struct Case {
        int delta;
        int cells;
    };
    for (const Case c : {Case{-120, 3}, Case{-240, 6}, Case{120, -3}}) {
        SCOPED_TRACE(c.delta);
        // From the middle of the table, where the rows above and below can be reached.
        Controller().JumpToInitialPosition(Object(0, 0, 4));
        const Toolkit::Point3D start = view->Camera().Position();
        Controller().ScrollCells(0, c.cells);
        const Toolkit::Point3D expected = view->Camera().Position();
        ASSERT_NE(expected, start);
        view->Camera().SetPosition(start);

        Input::Wheel(*view, {300, 200}, c.delta);
        EXPECT_EQ(view->Camera().Position(), expected);
        EXPECT_EQ(FrontIndex(), 0);
    }
}

TEST_F(InputKeysTest, ATiltWheelMovesOverTheColumnsAndAltWheelStillStepsInDepth) {
    // As X11 delivers them: a tilt is a horizontal turn; Alt turns the wheel horizontal too.
    struct Case {
        Toolkit::Point angle;
        Keys modifiers;
        int columns;
        int front;
    };
    for (const Case c : {Case{{-120, 0}, Keys::None, 3, 0}, Case{{120, 0}, Keys::None, -3, 0},
                         Case{{120, 0}, Keys::Alt, 0, 1}}) {
        SCOPED_TRACE(c.angle.X);
        SCOPED_TRACE(static_cast<int>(c.modifiers));
        // From the middle of the table, where the columns on both sides can be reached.
        Controller().JumpToInitialPosition(Object(0, 3, 4));
        const Toolkit::Point3D start = view->Camera().Position();
        Toolkit::Point3D expected = start;
        if (c.columns != 0) {
            Controller().ScrollCells(c.columns, 0);
            expected = view->Camera().Position();
            ASSERT_NE(expected, start);
            view->Camera().SetPosition(start);
        }
        Input::Wheel(*view, {300, 200}, c.angle, c.modifiers);
        EXPECT_EQ(FrontIndex(), c.front);
        if (c.front == 0) EXPECT_EQ(view->Camera().Position(), expected);
        if (c.front != 0) Controller().BringTableToFront(0);
        time.Advance(1000);
    }
}

TEST_F(InputKeysTest, CommandKeysStepThroughTheDepthAndPageTheTable) {
    struct Case {
        Keys keys;
        int front;
    };
    const Case cases[] = {
        {Keys::Alt | Keys::PageUp, 2},
        {Keys::Alt | Keys::PageDown, 0},
        {Keys::Alt | Keys::End, 3},
        {Keys::Alt | Keys::Home, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.keys));
        Controller().BringTableToFront(1);
        view->SetEnableThumbnailTextInfo(true);
        Input::Click(*view, PointOn(1, 1, 1));
        ASSERT_NE(view->CurrentPopupString(), nullptr);
        Input::KeyPress(*view, c.keys);
        EXPECT_EQ(FrontIndex(), c.front);
        EXPECT_EQ(view->CurrentPopupString(), nullptr);
    }

    Controller().JumpToInitialPosition(nullptr);
    const double top = view->Camera().Position().Y;
    Input::KeyPress(*view, Keys::PageDown);
    EXPECT_LT(view->Camera().Position().Y, top);
    Input::KeyPress(*view, Keys::PageUp);
    EXPECT_DOUBLE_EQ(view->Camera().Position().Y, top);
}

TEST_F(InputKeysTest, ControlASelectsTheWholeFrontTableOnly) {
    Controller().BringTableToFront(1);
    Input::KeyPress(*view, Keys::A);
    EXPECT_TRUE(Selected().empty());
    Input::KeyPress(*view, Keys::A | Keys::Control);
    const std::vector<std::string> selected = SelectedSorted();
    ASSERT_EQ(selected.size(), 48u);
    EXPECT_EQ(selected.front(), "t1:0,0");
    EXPECT_EQ(selected.back(), "t1:5,7");
}

TEST_F(InputKeysTest, TheAppsKeyOpensAndClosesTheMainMenu) {
    auto menu = std::make_shared<RecordingMainMenu>();
    view->SetMainMenuRootMenuItem(menu);
    Input::KeyPress(*view, Keys::Apps);
    EXPECT_TRUE(menu->open);
    Input::KeyPress(*view, Keys::Apps);
    EXPECT_FALSE(menu->open);
}

TEST_F(InputKeysTest, ArrowsAndAltAreInputKeysOfTheView) {
    // Arrows with Shift reach the view instead of moving the focus between controls.
    Input::KeyPress(*view, Keys::Down | Keys::Shift);
    EXPECT_EQ(Cursor(), "t0:0,1");
    EXPECT_EQ(SelectedSorted(), (std::vector<std::string>{"t0:0,0", "t0:0,1"}));
}

}  // namespace CommonControls::Testing

namespace CommonControls::Testing {

// The item under the key cursor is drawn enlarged over its neighbours' cells; among objects at one
// depth the scene paints the nearer-ranked ones last, so it must rank before its neighbours.
TEST_F(InputKeysTest, TheItemUnderTheKeyCursorIsPaintedOverItsNeighbours) {
    auto rank = [&](int x, int y) {
        const auto& index = view->VxScene()->GetDepthIndex();
        const auto it = index.find(Item(0, x, y).ZenfoldObject());
        EXPECT_NE(it, index.end());
        return std::distance(index.begin(), it);  // near to far
    };
    Input::KeyPress(*view, Keys::Down);
    Input::KeyPress(*view, Keys::Right);
    ASSERT_EQ(Cursor(), "t0:1,1");
    for (const Toolkit::Point neighbour : {Toolkit::Point(0, 1), Toolkit::Point(2, 1), Toolkit::Point(1, 0),
                                           Toolkit::Point(1, 2), Toolkit::Point(2, 2)}) {
        SCOPED_TRACE(testing::Message() << neighbour.X << "," << neighbour.Y);
        EXPECT_LT(rank(1, 1), rank(neighbour.X, neighbour.Y));
    }
    Input::Click(*view, PointOn(0, 2, 2));
    EXPECT_LT(rank(2, 2), rank(3, 2));
    EXPECT_LT(rank(2, 2), rank(1, 1));
}

// Stepping to another table keeps the cursor's cell, so no cell change announces the new item.
TEST_F(InputKeysTest, AfterATableStepTheItemUnderTheKeyCursorIsStillPaintedOverItsNeighbours) {
    auto rank = [&](int table, int x, int y) {
        const auto& index = view->VxScene()->GetDepthIndex();
        const auto it = index.find(Item(table, x, y).ZenfoldObject());
        EXPECT_NE(it, index.end());
        return std::distance(index.begin(), it);
    };
    Input::KeyPress(*view, Keys::Down);
    Input::KeyPress(*view, Keys::Right);
    Input::KeyPress(*view, Keys::Alt | Keys::PageUp);
    ASSERT_EQ(Cursor(), "t1:1,1");
    for (const Toolkit::Point neighbour : {Toolkit::Point(2, 1), Toolkit::Point(1, 2), Toolkit::Point(2, 2)}) {
        SCOPED_TRACE(testing::Message() << neighbour.X << "," << neighbour.Y);
        EXPECT_LT(rank(1, 1, 1), rank(1, neighbour.X, neighbour.Y));
    }
}

}  // namespace CommonControls::Testing
