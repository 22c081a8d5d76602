// A held navigation key: the platform repeats it, and each repeat lands at once instead of
// animating, so a released key leaves the view still within a frame or two. A single press still
// animates. Time is the manual clock; every reading of it moves it on, as drawing takes time.
#include <chrono>
#include <functional>

#include "InputTestFixture.h"

namespace CommonControls::Testing {

using Toolkit::Keys;
namespace Input = TestSupport::Input;

class HeldKeyTest : public GridInputTest {
protected:
    static constexpr double kAnimationMs = 400;
    static constexpr double kClockStepMs = 20;

    void SetUp() override {
        GridInputTest::SetUp();
        Controller().SetAnimationSettings(GridView3DAnimationSettings(std::chrono::milliseconds(int(kAnimationMs))));
    }

    // A large first table to page and scroll across, then eight small ones to step through; the
    // cursor on the top-left item. The clock moves on at every reading from here on.
    void Start() {
        time.SetAutoStep(0);
        Attach({{TableShape{{16, 30}, {}}}, std::vector<TableShape>(8, TableShape{{3, 2}, {}})});
        Input::Click(*view, PointOn(0, 0, 0));
        time.SetAutoStep(kClockStepMs);
    }

    struct Result {
        Toolkit::Point3D camera;
        int front;
        std::string cursor;
        double ms;  // clock time the presses took
    };
    // The key pressed once, then repeated `repeats` times while held, then released.
    Result Hold(Keys key, int repeats) {
        const double start = time.Now();
        Input::KeyDown(*view, key);
        for (int i = 0; i < repeats; ++i) Input::KeyRepeat(*view, key);
        Input::KeyUp(*view, key);
        return {view->Camera().Position(), FrontIndex(), Cursor(), time.Now() - start};
    }
    // The same number of single presses.
    Result Presses(Keys key, int count) {
        const double start = time.Now();
        for (int i = 0; i < count; ++i) Input::KeyPress(*view, key);
        return {view->Camera().Position(), FrontIndex(), Cursor(), time.Now() - start};
    }
};

TEST_F(HeldKeyTest, RepeatsLandWhereSinglePressesWouldWithoutTheirAnimations) {
    struct Case {
        const char* name;
        Keys key;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"Alt + Page Up, a step deeper", Keys::Alt | Keys::PageUp, [] {}},
        {"Alt + Page Down, a step back",
         Keys::Alt | Keys::PageDown,
         [this] { Controller().BringTableToFront(8); }},
        {"Page Down, a page down the table", Keys::PageDown, [] {}},
        {"Right, the cursor along the row and the view after it", Keys::Right,
         [this] {
             for (int i = 0; i < 5; ++i) Input::KeyPress(*view, Keys::Right);
         }},
    };
    constexpr int kRepeats = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        c.before();
        const Result pressed = Presses(c.key, kRepeats + 1);
        Start();
        c.before();
        const Result held = Hold(c.key, kRepeats);

        EXPECT_EQ(held.front, pressed.front);
        EXPECT_EQ(held.camera, pressed.camera);
        EXPECT_EQ(held.cursor, pressed.cursor);
        // The single presses each animate; the held key animates its first press only.
        EXPECT_GT(pressed.ms, kAnimationMs);
        EXPECT_LT(held.ms, pressed.ms / 2);
    }
}

TEST_F(HeldKeyTest, AfterTheRepeatsASinglePressAnimatesAgain) {
    Start();
    Hold(Keys::Alt | Keys::PageUp, 3);
    ASSERT_EQ(FrontIndex(), 4);
    const std::int64_t frames = Controller().AnimationFrameCount();
    const double start = time.Now();
    Input::KeyPress(*view, Keys::Alt | Keys::PageUp);
    EXPECT_EQ(FrontIndex(), 5);
    EXPECT_GT(Controller().AnimationFrameCount() - frames, 10);
    EXPECT_GE(time.Now() - start, kAnimationMs / 2);
}

}  // namespace CommonControls::Testing
