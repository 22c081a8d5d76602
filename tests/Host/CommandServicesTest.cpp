// The host's command services: moving targets by index, the tray's column sorting and header state,
// the commands list, and the Started event of the service manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Host/Commands/CommandListItemManager.h"
#include "Host/Commands/Commands.h"
#include "Host/Commands/DelegateCommand.h"
#include "Host/Media/GeneratedMediaObject.h"
#include "Host/Services/ServiceBase.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Exceptions.h"

using Host::CommandListItemManager;
using Host::MediaObjectPtr;

namespace {

// Object i has id i and the name "p<i>.jpg", so the ascending sort by the first column puts object
// 1 before object 2.
std::vector<MediaObjectPtr> Objects(int n) {
    std::vector<MediaObjectPtr> result;
    for (int i = 0; i < n; ++i) result.push_back(Host::GeneratedMediaObject::Create(i, "p" + std::to_string(i) + ".jpg"));
    return result;
}

// The targets as the numbers of their objects ("2 3 0 1 4").
std::string Order(const Host::CommandTargets& targets, const std::vector<MediaObjectPtr>& objects) {
    // Each target is matched to its object number by pointer identity. A target that matches none
    // is left out of the string.
    std::string out;
    for (const auto& t : targets.Targets()) {
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i] == t) out += (out.empty() ? "" : " ") + std::to_string(i);
    }
    return out;
}

}  // namespace

TEST(CommandTargetsTest, MoveTargetByIndexPutsTheRowsTogetherBeforeTheInsertionIndex) {
    struct Case {
        std::vector<int> indices;
        int insertion;
        const char* expected;
    };
    // The insertion index refers to the order before the move. For {0, 1} at 4, rows 0 and 1 are
    // taken out and put before the old row 4, which gives "2 3 0 1 4". For {4, 0} at 2 they are
    // put, in the order given, before the old row 2, which gives "1 4 0 2 3".
    const Case cases[] = {
        {{0, 1}, 4, "2 3 0 1 4"},  // two rows dropped after row 3
        {{1}, 5, "0 2 3 4 1"},     // below the last row: to the end
        {{3, 4}, 0, "3 4 0 1 2"},  // to the top
        {{4, 0}, 2, "1 4 0 2 3"},  // in the order given, not sorted
        {{2}, 2, "0 1 2 3 4"},     // onto itself
        {{2}, 3, "0 1 2 3 4"},     // right after itself
        {{1, 1}, 4, "0 2 3 1 4"},  // a repeated index counts once
    };
    for (const Case& c : cases) {
        Host::CommandTargets targets(nullptr);
        auto objects = Objects(5);
        targets.Register(objects);
        // Object 3 is deselected before the move so that the checks below can show the move leaves
        // selection alone.
        targets.Deselect(objects[3].get());
        EXPECT_TRUE(targets.MoveTargetByIndex(c.indices, c.insertion));
        EXPECT_EQ(Order(targets, objects), c.expected) << "insertion " << c.insertion;
        // The selection is untouched by the move.
        EXPECT_FALSE(targets.IsSelected(objects[3].get()));
        EXPECT_EQ(targets.SelectedTargets().size(), 4u);
    }
}

TEST(CommandTargetsTest, MoveTargetByIndexRefusesPositionsOutsideTheTargets) {
    Host::CommandTargets targets(nullptr);
    auto objects = Objects(3);
    targets.Register(objects);
    // An empty list of indices returns false and changes nothing, instead of throwing.
    EXPECT_FALSE(targets.MoveTargetByIndex({}, 1));
    try {
        // With 3 targets, 3 still means "at the end", but 4 is out of range and is reported under
        // insertionIndex.
        targets.MoveTargetByIndex({0}, 4);
        FAIL() << "insertion past the end";
    } catch (const Toolkit::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "insertionIndex");
    }
    try {
        targets.MoveTargetByIndex({3}, 0);
        FAIL() << "index past the end";
    } catch (const Toolkit::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "indices");
    }
    EXPECT_THROW(targets.MoveTargetByIndex({-1}, 0), Toolkit::ArgumentOutOfRangeException);
    // The refused calls above must not have moved any target.
    EXPECT_EQ(Order(targets, objects), "0 1 2");
}

TEST(CommandListItemManagerTest, ColumnsSortByTheColumnSetLastInEitherDirection) {
    CommandListItemManager manager;
    // A header of the manager starts as Unsorted. A header it does not own reports NoSort.
    ASSERT_EQ(manager.Headers().size(), 3u);
    const auto& name = *manager.Headers()[0];
    EXPECT_EQ(manager.OrderType(name), CommandListItemManager::Unsorted);
    Toolkit::ColumnHeader foreign("外");
    EXPECT_EQ(manager.OrderType(foreign), CommandListItemManager::NoSort);

    auto a = Host::GeneratedMediaObject::Create(1, "a.jpg");
    auto b = Host::GeneratedMediaObject::Create(2, "b.jpg");
    // Compare is a strict ordering, so with no sort column it is false both ways.
    EXPECT_FALSE(manager.Compare(a, b));  // nothing sorts yet
    EXPECT_FALSE(manager.Compare(b, a));
    manager.SetOrderType(name, CommandListItemManager::Ascending);
    EXPECT_TRUE(manager.Compare(a, b));
    EXPECT_FALSE(manager.Compare(b, a));
    manager.SetOrderType(name, CommandListItemManager::Descending);
    EXPECT_TRUE(manager.Compare(b, a));
    EXPECT_FALSE(manager.Compare(a, b));
}

TEST(CommandListItemManagerTest, HeaderStateRoundTripsAndIgnoresDamagedText) {
    CommandListItemManager saved;
    saved.Headers()[0]->SetWidth(201);
    saved.Headers()[2]->SetWidth(55);
    saved.SetOrderType(*saved.Headers()[1], CommandListItemManager::Descending);
    std::string stored;
    // SaveHeaderState hands its text to this sink, and the restore below is fed exactly that text.
    saved.SetHeaderStateSink([&](const std::string& s) { stored = s; });
    saved.SaveHeaderState();
    ASSERT_FALSE(stored.empty());

    CommandListItemManager restored;
    restored.RestoreHeaderState(stored);
    EXPECT_EQ(restored.Headers()[0]->Width(), 201);
    EXPECT_EQ(restored.Headers()[2]->Width(), 55);
    EXPECT_EQ(restored.OrderType(*restored.Headers()[1]), CommandListItemManager::Descending);

    // A damaged line changes nothing at all.
    for (const char* damaged : {"", "x;y;z", "10,20;1;3", "10,20,30,40;0;2", "10,20,30;9;2", "1,2,99999;0;2", "10,20,30;0;7"}) {
        CommandListItemManager m;
        const std::string before = m.HeaderState();
        m.RestoreHeaderState(damaged);
        EXPECT_EQ(m.HeaderState(), before) << damaged;
    }
    // Widths without a sort column are fine.
    CommandListItemManager unsorted;
    // -1 as the sort column is accepted, and the widths are still applied.
    unsorted.RestoreHeaderState("90,91,92;-1;0");
    EXPECT_EQ(unsorted.Headers()[1]->Width(), 91);
}

TEST(CommandsTest, KeepOrderAndRefuseNull) {
    Host::Commands commands;
    int runs = 0;
    // The two commands add different amounts, so the final count shows which one ran.
    commands.Add(std::make_shared<Host::DelegateCommand>("一", "", [&](Host::CommandTargets&) { ++runs; }));
    commands.Add(std::make_shared<Host::DelegateCommand>("二", "", [&](Host::CommandTargets&) { runs += 10; }));
    ASSERT_EQ(commands.Items().size(), 2u);
    EXPECT_EQ(commands.Items()[1]->DisplayName(), "二");
    Host::CommandTargets targets(nullptr);
    commands.Items()[1]->Execute(targets);
    EXPECT_EQ(runs, 10);
    EXPECT_THROW(commands.Add(nullptr), Toolkit::ArgumentNullException);
    // The delegate is checked when the command is built, not when it runs.
    EXPECT_THROW(Host::DelegateCommand("x", "", nullptr), Toolkit::ArgumentNullException);
}

TEST(ServiceManagerTest, StartedIsRaisedWhenAnotherServiceBecomesActive) {
    auto first = std::make_shared<Host::ServiceBase>("一");
    auto second = std::make_shared<Host::ServiceBase>("二");
    // Services() is one list shared by the whole process. That is why this test removes its two
    // services at the end.
    auto& services = Host::ServiceManager::Services();
    services.Add(first);
    services.Add(second);
    services.SetSelectedItem(first);
    int started = 0;
    std::string active;
    {
        Host::ServiceManager manager;
        auto s = manager.Started.Subscribe([&](Toolkit::Object*, Toolkit::EventArgs&) {
            ++started;
            active = Host::ServiceManager::ActiveService().DisplayName();
        });
        services.SetSelectedItem(second);
        // Selecting the service that is already active raises no Started event.
        services.SetSelectedItem(second);  // no change, no event
        EXPECT_EQ(started, 1);
        EXPECT_EQ(active, "二");
        // The manager answers for the active service.
        EXPECT_EQ(&manager.Commands(), &second->Commands());
    }
    // Started stops being delivered once the manager and the subscription leave their scope.
    services.SetSelectedItem(first);  // the manager is gone: nothing is called
    EXPECT_EQ(started, 1);
    services.Remove(first.get());
    services.Remove(second.get());
}
