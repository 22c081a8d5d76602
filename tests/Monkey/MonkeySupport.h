#pragma once
// Pieces shared by the random-input ("monkey") tests: the run's seed and size, a trail of the last
// events for the failure message, random input on a grid view through the real event path, and the
// grid view's invariants.
//
// CC_MONKEY_EVENTS sets the number of events of a run, CC_MONKEY_SEED replays one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "CommonControls/GridView3D/CameraGeometry.h"
#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "CommonControls/GridView3D/GridView3DZenfoldCursor.h"
#include "Host/GridModel/GridView3DItem.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Application.h"
#include "support/Input.h"
#include "support/TestClock.h"

namespace Monkey {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// The events of all random runs together (the grid view's and the browser's share): 170,000 in
// the normal build (about a minute) and 35,000 under the sanitizers, over 200,000 per CI run.
inline constexpr std::int64_t kAllEvents = kSanitized ? 35'000 : 170'000;

// The share of a run's events that `defaultEvents` is, scaled by CC_MONKEY_EVENTS when set (the
// default run's total is `total`).
inline std::int64_t EventCount(std::int64_t defaultEvents, std::int64_t total) {
    if (const char* text = std::getenv("CC_MONKEY_EVENTS")) {
        const std::int64_t asked = std::max<std::int64_t>(1, std::atoll(text));
        return std::max<std::int64_t>(1, asked * defaultEvents / total);
    }
    return defaultEvents;
}

inline std::uint64_t Seed() {
    if (const char* text = std::getenv("CC_MONKEY_SEED")) return std::strtoull(text, nullptr, 10);
    return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

class Random {
public:
    explicit Random(std::uint64_t seed) : m_engine(seed) {}
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_engine); }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[std::size_t(Uniform(0, int(items.size()) - 1))];
    }

private:
    std::mt19937_64 m_engine;
};

// The last events, numbered, for the message of a failure.
class Trail {
public:
    void SetIndex(std::int64_t index) { m_index = index; }
    void Add(const std::string& line) {
        m_lines.push_back("#" + std::to_string(m_index) + " " + line);
        if (m_lines.size() > 40) m_lines.pop_front();
    }
    std::string Text() const {
        std::ostringstream out;
        for (const std::string& line : m_lines) out << "  " << line << "\n";
        return out.str();
    }

private:
    std::int64_t m_index = 0;
    std::deque<std::string> m_lines;
};

// Collects the messages of exceptions that reach the event loop while it lives.
class EscapedExceptions {
public:
    EscapedExceptions() {
        m_token = Toolkit::Application::ThreadException() +=
            [this](Toolkit::Object*, Toolkit::ThreadExceptionEventArgs& e) { m_messages.push_back(e.Message()); };
    }
    ~EscapedExceptions() { Toolkit::Application::ThreadException() -= m_token; }
    EscapedExceptions(const EscapedExceptions&) = delete;
    EscapedExceptions& operator=(const EscapedExceptions&) = delete;

    // Empty when none; otherwise the first, and the list is cleared.
    std::string Take() {
        if (m_messages.empty()) return {};
        std::string first = "an exception reached the event loop: " + m_messages.front();
        m_messages.clear();
        return first;
    }

private:
    Toolkit::EventToken m_token = 0;
    std::vector<std::string> m_messages;
};

inline std::string Text(Toolkit::Point p) { return "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")"; }
inline std::string Text(Toolkit::Keys k) { return "keys " + std::to_string(static_cast<long long>(k)); }

inline Toolkit::Point AnyPoint(Random& random, const Toolkit::Control& control) {
    // Mostly inside, sometimes on or past the edges.
    const int w = control.Width(), h = control.Height();
    if (random.Chance(0.05)) return {random.Uniform(-50, w + 50), random.Uniform(-50, h + 50)};
    return {random.Uniform(0, std::max(0, w - 1)), random.Uniform(0, std::max(0, h - 1))};
}

inline Toolkit::Keys AnyModifiers(Random& random) {
    using Toolkit::Keys;
    static const std::vector<Keys> modifiers = {Keys::None,    Keys::None,    Keys::None, Keys::Shift,
                                                Keys::Control, Keys::Control | Keys::Shift, Keys::Alt};
    return random.Pick(modifiers);
}

// One random user action on the control through the real event path: a key, a click, a double
// click, a drag, a move, a wheel notch or an Alt + wheel notch as X11 delivers it (sideways).
// `keys` are the key codes to choose from.
inline void SendInput(Random& random, Toolkit::Control& control, const std::vector<Toolkit::Keys>& keys, Trail& trail) {
    namespace Input = TestSupport::Input;
    using Toolkit::Keys;
    using Toolkit::MouseButtons;
    const int kind = random.Uniform(0, 99);
    if (kind < 40) {
        const Keys key = random.Pick(keys) | AnyModifiers(random);
        trail.Add("key " + Text(key));
        Input::KeyDown(control, key);
        // A key that closes its window gets no key-up there.
        if (!control.IsDisposed()) Input::KeyUp(control, key);
    } else if (kind < 55) {
        const Toolkit::Point p = AnyPoint(random, control);
        const Keys m = AnyModifiers(random);
        const MouseButtons button = random.Chance(0.85) ? MouseButtons::Left : MouseButtons::Right;
        trail.Add("click " + Text(p) + " button " + std::to_string(int(button)) + " " + Text(m));
        Input::Click(control, p, button, m);
    } else if (kind < 60) {
        const Toolkit::Point p = AnyPoint(random, control);
        trail.Add("double click " + Text(p));
        Input::DoubleClick(control, p);
    } else if (kind < 70) {
        const Toolkit::Point from = AnyPoint(random, control), to = AnyPoint(random, control);
        const MouseButtons button = random.Chance(0.7)   ? MouseButtons::Left
                                    : random.Chance(0.5) ? MouseButtons::Right
                                                         : MouseButtons::Middle;
        const Keys m = AnyModifiers(random);
        const int steps = random.Uniform(1, 6);
        trail.Add("drag " + Text(from) + " to " + Text(to) + " button " + std::to_string(int(button)) + " " + Text(m));
        Input::Drag(control, from, to, button, m, steps);
    } else if (kind < 80) {
        const Toolkit::Point p = AnyPoint(random, control);
        trail.Add("move " + Text(p));
        Input::Move(control, p);
    } else if (kind < 93) {
        const Toolkit::Point p = AnyPoint(random, control);
        const int delta = 120 * random.Uniform(-3, 3) + (random.Chance(0.1) ? random.Uniform(-60, 60) : 0);
        const Keys m = AnyModifiers(random);
        trail.Add("wheel " + Text(p) + " " + std::to_string(delta) + " " + Text(m));
        Input::Wheel(control, p, delta, m);
    } else {
        const Toolkit::Point p = AnyPoint(random, control);
        const int delta = random.Chance(0.5) ? 120 : -120;
        trail.Add("alt wheel sideways " + Text(p) + " " + std::to_string(delta));
        Input::HorizontalWheel(control, p, delta, Keys::Alt);
    }
}

inline const std::vector<Toolkit::Keys>& GridKeys() {
    using Toolkit::Keys;
    static const std::vector<Keys> keys = {Keys::Left,  Keys::Right,  Keys::Up,   Keys::Down,   Keys::Left, Keys::Right,
                                           Keys::Up,    Keys::Down,   Keys::PageUp, Keys::PageDown, Keys::Home, Keys::End,
                                           Keys::Space, Keys::Enter,  Keys::A,    Keys::Escape, Keys::Apps, Keys::Tab,
                                           Keys::Menu,  Keys::F5};
    return keys;
}

inline Host::MediaObjectLibrary& Library() { return Host::ServiceManager::ActiveService().ObjectLibrary(); }

inline std::unordered_set<const Host::MediaObjectBase*> ObjectsOf(const Host::GridView3DTableGroupList* list) {
    std::unordered_set<const Host::MediaObjectBase*> objects;
    if (!list) return objects;
    for (int t = 0; t < int(list->TableCount()); ++t)
        if (const Host::GridView3DTable* table = list->GetTable(t))
            for (const auto& item : table->Items())
                if (item) objects.insert(item->MediaObject().get());
    return objects;
}

// The selection is the host's: a host that replaces the view's model drops the selected objects
// the new model lacks (as the browser does after a rescan). The monkey does the same as host.
inline void DropSelectionOutside(const Host::GridView3DTableGroupList* list) {
    const auto objects = ObjectsOf(list);
    std::vector<Host::MediaObjectPtr> gone;
    for (const Host::MediaObjectPtr& object : Library().SelectedObjectSet())
        if (!objects.count(object.get())) gone.push_back(object);
    for (const Host::MediaObjectPtr& object : gone) Library().CancelSelect(object);
}

// Empty when the selection holds only objects of the view's model.
inline std::string CheckSelection(const CommonControls::GridView3D& view) {
    const auto objects = ObjectsOf(view.TableGroupList());
    for (const Host::MediaObjectPtr& object : Library().SelectedObjectSet())
        if (!objects.count(object.get())) return "a selected object is not in the model: " + object->DisplayName();
    return {};
}

inline bool IsTableOfList(const Host::GridView3DTable* table, const Host::GridView3DTableGroupList* list) {
    if (!list) return false;
    for (int t = 0; t < int(list->TableCount()); ++t)
        if (list->GetTable(t) == table) return true;
    return false;
}

// Empty when the key cursor is on a cell of the front table, or on an item of a table behind it
// (a click on a picture that shows behind the front table puts it there, by design; the next arrow
// key brings it back), and the camera within its movable area (between events: animations end
// inside the event that starts them).
inline std::string CheckCursorAndCamera(const CommonControls::GridView3D& view) {
    if (view.Width() <= 0 || view.Height() <= 0) return {};
    auto& controller = view.Controller();
    const Host::GridView3DTable* front = controller.FrontTable();
    if (!front) return {};
    const CommonControls::GridView3DZenfoldCursor* cursor = view.KeyCursor();
    if (!cursor || !cursor->Table()) return "no key cursor while there is a front table";
    if (cursor->Table() != front) {
        const Host::GridView3DTable* table = cursor->Table();
        const std::string where = "the key cursor is on table " + std::to_string(table->GroupListIndex()) +
                                  " and the front table is " + std::to_string(front->GroupListIndex());
        if (!IsTableOfList(table, view.TableGroupList())) return where + ", but its table is not in the model";
        if (table->PhysicalZPosition() <= front->PhysicalZPosition()) return where + ", not behind it";
        if (!view.GetItemOnKeyCursor()) return where + ", on no item there";
    }
    const Toolkit::Point cell = cursor->PhysicalPosition();
    const Toolkit::Size size = cursor->Table()->PhysicalSize();
    if (cell.X < 0 || cell.Y < 0 || cell.X >= size.Width || cell.Y >= size.Height)
        return "the key cursor is off its table's cells: " + Text(cell);
    const Toolkit::Point3D camera = view.Camera().Position();
    const CommonControls::MovableArea& area = controller.MovableAreaOfCamera();
    const Toolkit::Point3D clamped = CommonControls::CameraGeometry::Clamp(area, camera);
    if (std::abs(clamped.X - camera.X) > 1e-6 || std::abs(clamped.Y - camera.Y) > 1e-6) {
        std::ostringstream out;
        out << "the camera (" << camera.X << ", " << camera.Y << ") is outside its movable area x [" << area.Left()
            << ", " << area.Right() << "] y [" << area.Bottom() << ", " << area.Top() << "]";
        return out.str();
    }
    return {};
}

// CC_MONKEY_STRICT=0 reports the first break of the cursor and camera invariants on standard error
// instead of failing the run on it (to look past one while hunting another).
inline bool Strict() {
    const char* text = std::getenv("CC_MONKEY_STRICT");
    return !text || std::string(text) != "0";
}

// Checks the view after an event: the first broken invariant that fails the run, or empty.
// `reported` remembers that a break of the cursor and camera invariants was reported already.
inline std::string CheckGridView(const CommonControls::GridView3D& view, bool strict, const Trail& trail, bool& reported) {
    if (std::string broken = CheckSelection(view); !broken.empty()) return broken;
    std::string broken = CheckCursorAndCamera(view);
    if (broken.empty() || strict) return broken;
    if (!reported) {
        reported = true;
        std::fprintf(stderr, "monkey: open fault (not failing the run): %s; the events before it:\n%s", broken.c_str(),
                     trail.Text().c_str());
    }
    return {};
}

}  // namespace Monkey
