// Host controls lent to the windows that show them, and the grid views' scroll speed as a choice.
#include <gtest/gtest.h>

#include <memory>

#include "Host/Services/CommonGridViewSettings.h"
#include "Host/Services/ControlShelf.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Panel.h"

using namespace Toolkit;

namespace {

// Walks one panel through put, lend, refused lends and return, checking that the shelf tracks the
// lent state and throws a different exception type for each kind of misuse.
TEST(ControlShelfTest, LendsEachControlOnceAndTakesItBack) {
    Host::ControlShelf shelf;
    Panel& panel = shelf.Put(std::make_unique<Panel>());
    // Never put on the shelf, so lending it is rejected as a bad argument rather than as a bad
    // state.
    Panel stranger;
    EXPECT_TRUE(shelf.Knows(panel));
    EXPECT_FALSE(shelf.IsLent(panel));

    std::unique_ptr<Control> lent = shelf.Lend(panel);
    EXPECT_EQ(lent.get(), &panel);
    EXPECT_TRUE(shelf.IsLent(panel));
    // A second lend while the first unique_ptr is still out is a state error, not an argument
    // error.
    EXPECT_THROW(shelf.Lend(panel), InvalidOperationException) << "shown by another window";
    EXPECT_THROW(shelf.Lend(stranger), ArgumentException);
    EXPECT_THROW(shelf.Return(nullptr), ArgumentException);
    EXPECT_THROW(shelf.Put(std::unique_ptr<Panel>()), ArgumentNullException);

    shelf.Return(std::move(lent));
    EXPECT_FALSE(shelf.IsLent(panel));
    EXPECT_NE(shelf.Lend(panel), nullptr);  // lent again (and destroyed with the unique_ptr here)
}

// Each duration is first set raw and must read back as the speed the test name calls the nearest
// choice. Setting that speed must then replace the duration with the value DurationOf gives for
// it, so 5000 reads as Slow and afterwards holds Slow's own duration.
TEST(ScrollSpeedTest, SpeedSetsTheDurationAndIsReadAsTheNearestChoice) {
    // The settings object is a shared instance, so the last line restores DefaultDurationTime for
    // any test that runs later.
    Host::CommonGridViewSettings& settings = Host::CommonGridViewSettings::Instance();
    struct Case {
        int duration;
        Host::ScrlSpeed speed;
    };
    const Case cases[] = {{600, Host::ScrlSpeed::Slow},     {5000, Host::ScrlSpeed::Slow}, {300, Host::ScrlSpeed::Standard},
                          {400, Host::ScrlSpeed::Standard}, {150, Host::ScrlSpeed::Fast},  {0, Host::ScrlSpeed::Fast}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        settings.SetCurrentDurationTime(c.duration);
        EXPECT_EQ(settings.ScrollSpeed(), c.speed);
        settings.SetScrollSpeed(c.speed);
        EXPECT_EQ(settings.CurrentDurationTime(), Host::CommonGridViewSettings::DurationOf(c.speed));
    }
    // A speed cast from 3 is none of the three speeds used above, and setting it must throw.
    EXPECT_THROW(settings.SetScrollSpeed(Host::ScrlSpeed(3)), ArgumentOutOfRangeException);
    settings.SetCurrentDurationTime(Host::CommonGridViewSettings::DefaultDurationTime);
}

}  // namespace
