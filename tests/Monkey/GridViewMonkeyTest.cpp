// Seeded random input through a grid view's real event path, on the sample library: keys, clicks,
// drags, the wheel (Alt + wheel as X11 delivers it), resizes, animated and instant moves, model
// replacement and rescans that keep the view's state, and disposal with timers still running. The
// view's invariants are checked after every event; a failure prints the seed to replay it
// (CC_MONKEY_SEED) and the events before it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "Host/Builders/SampleLibraryBuilder.h"
#include "MonkeySupport.h"
#include "Toolkit/Form.h"
#include "support/Render.h"

namespace {

using CommonControls::GridView3D;

constexpr std::int64_t kGridEvents = Monkey::kSanitized ? 32'000 : 160'000;

class GridViewMonkey {
public:
    GridViewMonkey(std::uint64_t seed, TestSupport::TestClock& time, bool strict = Monkey::Strict())
        : m_random(seed), m_time(time), m_strict(strict) {}
    ~GridViewMonkey() {
        Close();
        Monkey::Library().ClearSelectedObjectSet();
        TestSupport::Input::Reset();
    }

    // Runs `count` events; stops at the first broken invariant and returns what broke.
    std::string Run(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
            m_trail.SetIndex(i);
            if (!m_form || m_eventsLeftInSession-- <= 0) Open();
            try {
                Step();
            } catch (const std::exception& e) {
                return std::string("an exception reached the test driver: ") + e.what();
            }
            std::string broken = m_escaped.Take();
            if (broken.empty() && m_view) broken = Monkey::CheckGridView(*m_view, m_strict, m_trail, m_reported);
            if (!broken.empty()) return broken;
        }
        Close();
        return m_escaped.Take();
    }
    std::string Trail() const { return m_trail.Text(); }

private:
    // A session: a new window, view and model, which ends disposed, often in mid-animation.
    void Open() {
        Close();
        TestSupport::Input::Reset();
        m_eventsLeftInSession = m_random.Uniform(200, 4000);
        m_form = std::make_unique<Toolkit::Form>();
        m_form->SetFormBorderStyle(Toolkit::FormBorderStyle::None);
        m_form->SetStartPosition(Toolkit::FormStartPosition::Manual);
        m_form->SetBounds(0, 0, 800, 600);
        m_view = &m_form->Controls().Add(std::make_unique<GridView3D>());
        m_view->SetBounds(0, 0, m_random.Uniform(200, 800), m_random.Uniform(150, 600));
        SetAnimated(m_random.Chance(0.3));
        TestSupport::ShowAndExpose(*m_form);
        ReplaceModel(false);
        m_trail.Add("open " + std::to_string(m_view->Width()) + "x" + std::to_string(m_view->Height()) + ", animations " +
                    std::to_string(m_animationMs) + " ms");
    }

    void Close() {
        if (!m_form) return;
        m_trail.Add("dispose");
        m_form.reset();
        m_view = nullptr;
        // Whatever was running when the view went must not fire into it.
        m_time.Advance(2000);
        Toolkit::Application::DoEvents();
    }

    // Animations run to their end inside the event that starts them, frame by frame on the clock;
    // the clock steps on each reading so that they take a few frames.
    void SetAnimated(bool animated) {
        m_animationMs = animated ? m_random.Uniform(50, 400) : 0;
        m_view->Controller().SetAnimationSettings(
            CommonControls::GridView3DAnimationSettings(std::chrono::milliseconds(m_animationMs)));
        m_time.SetAutoStep(animated ? m_random.Uniform(10, 60) : 0);
    }

    void ReplaceModel(bool keepState) {
        Host::SampleLibraryOptions options;
        options.TableCount = m_random.Chance(0.1) ? m_random.Uniform(0, 1) : m_random.Uniform(1, 16);
        options.TablesPerGroup = m_random.Uniform(1, 5);
        options.Columns = m_random.Uniform(1, 12);
        options.Rows = m_random.Uniform(1, 9);
        options.VaryTableSizes = m_random.Chance(0.7);
        options.SpanningColumns = m_random.Chance(0.5);
        m_trail.Add(std::string(keepState ? "rescan" : "new model") + ": " + std::to_string(options.TableCount) +
                    " tables of " + std::to_string(options.Columns) + "x" + std::to_string(options.Rows));
        Host::SampleLibraryBuilder builder(options);
        std::optional<Host::GridViewState> state;
        if (keepState && m_view->TableGroupList()) state = m_view->SaveState();
        std::shared_ptr<Host::GridView3DTableGroupList> list = builder.Build(*m_view);
        m_view->AttachTableGroupList(list);
        if (state) m_view->RestoreState(*state);
        else m_view->Controller().JumpToInitialPosition(nullptr);
        Monkey::DropSelectionOutside(list.get());
    }

    void Step() {
        const int kind = m_random.Uniform(0, 99);
        if (kind < 80) {
            Monkey::SendInput(m_random, *m_view, Monkey::GridKeys(), m_trail);
        } else if (kind < 90) {
            const double ms = m_random.Chance(0.5) ? m_random.Uniform(1, 40) : m_random.Uniform(100, 1500);
            m_trail.Add("time +" + std::to_string(int(ms)) + " ms");
            m_time.Advance(ms);
        } else if (kind < 93) {
            const int w = m_random.Chance(0.05) ? m_random.Uniform(0, 20) : m_random.Uniform(100, 800);
            const int h = m_random.Chance(0.05) ? m_random.Uniform(0, 20) : m_random.Uniform(80, 600);
            m_trail.Add("resize " + std::to_string(w) + "x" + std::to_string(h));
            m_view->SetBounds(0, 0, w, h);
        } else if (kind < 95) {
            ReplaceModel(m_random.Chance(0.6));
        } else if (kind < 96) {
            m_trail.Add("detach the model");
            m_view->AttachTableGroupList(nullptr);
            Monkey::DropSelectionOutside(nullptr);
        } else if (kind < 97) {
            SetAnimated(m_animationMs == 0);
            m_trail.Add("animations " + std::to_string(m_animationMs) + " ms");
        } else if (kind < 98) {
            m_trail.Add("clear the selection");
            Monkey::Library().ClearSelectedObjectSet();
        } else {
            m_trail.Add("process events (paint)");
            Toolkit::Application::DoEvents();
        }
    }

    Monkey::Random m_random;
    TestSupport::TestClock& m_time;
    bool m_strict;
    Monkey::Trail m_trail;
    Monkey::EscapedExceptions m_escaped;
    std::unique_ptr<Toolkit::Form> m_form;
    GridView3D* m_view = nullptr;
    int m_eventsLeftInSession = 0;
    int m_animationMs = 0;
    bool m_reported = false;
};

class GridViewMonkeyTest : public TestSupport::ManualTimeTest {};

TEST_F(GridViewMonkeyTest, RandomInputKeepsTheViewConsistent) {
    const std::uint64_t seed = Monkey::Seed();
    const std::int64_t events = Monkey::EventCount(kGridEvents, Monkey::kAllEvents);
    RecordProperty("seed", std::to_string(seed));
    RecordProperty("events", std::to_string(events));
    SCOPED_TRACE("replay with CC_MONKEY_SEED=" + std::to_string(seed));
    const auto start = std::chrono::steady_clock::now();
    GridViewMonkey monkey(seed, time);
    const std::string broken = monkey.Run(events);
    EXPECT_EQ(broken, "") << "seed " << seed << "; the events before it:\n" << monkey.Trail();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "grid view monkey: %lld events in %.1f s, seed %llu\n", static_cast<long long>(events), seconds,
                 static_cast<unsigned long long>(seed));
}

// Seeds of runs in which the camera left its movable area: the key cursor's cell was followed in a
// view too small to contain a cell (a view resized to a sliver), and the camera was not clamped.
// Each replays strictly the events up to where the break was (CC_MONKEY_SEED=<seed>
// CC_MONKEY_STRICT=1 shows the events).
struct FaultySeed {
    std::uint64_t seed;
    std::int64_t events;
};

TEST_F(GridViewMonkeyTest, CameraStaysWithinItsMovableArea_Seeds2And3And4) {
    // Seed 2: after Alt alone (event 1715) the camera stood at y -10 in an area y [-8, -8].
    // Seed 3: the camera (30, -54) in an area x [4, 6] after Ctrl+Shift+Escape (event 3826).
    // Seed 4: the camera (31.5, -40) in an area y [-20, 0] after Shift+Right in a view 20 pixels high.
    for (const FaultySeed& c : {FaultySeed{2, 18'666}, FaultySeed{3, 18'666}, FaultySeed{4, 18'666}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        GridViewMonkey monkey(c.seed, time, true);
        const std::string broken = monkey.Run(c.events);
        EXPECT_EQ(broken, "") << monkey.Trail();
    }
}

}  // namespace
