// The auto-browse walk on its own: order of tables and items, the condition, the pauses, stopping.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CommonControls/Dialogs/AutoWandryPopupPlacement.h"
#include "CommonControls/Dialogs/AutoWandryWalker.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Host/GridModel/HeadlessGridView3D.h"
#include "Host/Media/GeneratedMediaObject.h"
#include "Toolkit/Sleep.h"

namespace CommonControls::Testing {

namespace {

// Installs a RecordingSleeper for the lifetime of the scope and installs nullptr again when the
// scope ends. Each test can then read the pauses that the walk asked for.
class SleepScope {
public:
    SleepScope() : sleeper(std::make_shared<Toolkit::RecordingSleeper>()) { Toolkit::Sleep::Install(sleeper); }
    ~SleepScope() { Toolkit::Sleep::Install(nullptr); }
    std::shared_ptr<Toolkit::RecordingSleeper> sleeper;
};

// groups[g] tables of 2 x 2 items each; the items are added in a scrambled order so that the walk
// has to sort them.
struct Model {
    Host::HeadlessGridView3D view;
    std::shared_ptr<Host::GridView3DTableGroupList> list;
    int objects = 0;

    // Each group gets a uniform 2 x 2 layout. objects numbers the generated media objects from 1,
    // so every item's object is distinct.
    explicit Model(const std::vector<int>& groups) : list(std::make_shared<Host::GridView3DTableGroupList>(&view)) {
        // z runs on across groups. With groups {3, 1}, the tables get z 0, 1, 2 and 3.
        int z = 0;
        for (int tables : groups) {
            auto& group = list->AddGroup(Host::GridView3DLayout(Host::AxisLayoutInfo::Uniform(2), Host::AxisLayoutInfo::Uniform(2)));
            for (int t = 0; t < tables; ++t) {
                auto table = view.CreateTable({2, 2}, {2, 2}, z++, nullptr);
                // The items are added in the reverse of the row-first order (0,0), (1,0), (0,1),
                // (1,1) that the walk is expected to produce.
                for (Toolkit::Point p : {Toolkit::Point(1, 1), Toolkit::Point(0, 1), Toolkit::Point(1, 0), Toolkit::Point(0, 0)})
                    table->AddItem(view.CreateItem(Host::GeneratedMediaObject::Create(++objects), nullptr, p));
                group.AddTable(std::move(table));
            }
        }
    }
    // at() throws std::out_of_range for an index past the last table.
    Host::GridView3DTable* Table(int index) const { return list->AllTables().at(index); }
};

// Runs the walk until `limit` events were recorded; each event "T<table>(x,y)" or "jump".
std::vector<std::string> Walk(const Model& model, const Host::GridView3DTable* start, std::size_t limit,
                              const AutoWandryWalker::Condition& condition = {}) {
    std::vector<std::string> events;
    AutoWandryWalker::Hooks hooks;
    // The walk is asked to stop once limit events have been recorded. With limit 0 it is stopped
    // before its first event.
    hooks.StopRequested = [&] { return events.size() >= limit; };
    hooks.Snapshot = [&] { return AutoWandryWalker::TakeSnapshot(*model.list); };
    const std::vector<Host::GridView3DTable*> tables = model.list->AllTables();
    hooks.Browse = [&](Host::GridView3DItem* item) {
        const Toolkit::Point p = item->PhysicalPosition();
        // The table number is the owner table's position in AllTables. For example, an item at
        // (1,0) in the third table is recorded as "T2(1,0)".
        const auto index = std::find(tables.begin(), tables.end(), item->OwnerTable()) - tables.begin();
        events.push_back("T" + std::to_string(index) + "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")");
    };
    hooks.JumpToFirstTable = [&] { events.push_back("jump"); };
    AutoWandryWalker::Run(start, condition, hooks);
    return events;
}

}  // namespace

TEST(AutoWandryWalkerTest, StartsAtTheStartTableThenCyclesFromTableZeroRowsFirst) {
    SleepScope sleep;
    Model model({3, 1});  // four tables over two groups
    // The limit is 27 events: 4 + 4 for tables 2 and 3, a jump, 16 for a full pass over tables 0
    // to 3, another jump, and T0(0,0). That makes 25 browses and 2 jumps.
    const std::vector<std::string> events = Walk(model, model.Table(2), 4 + 4 + 1 + 4 + 4 + 4 + 4 + 1 + 1);
    const std::vector<std::string> table2 = {"T2(0,0)", "T2(1,0)", "T2(0,1)", "T2(1,1)"};
    std::vector<std::string> expected = table2;
    for (int t : {3}) for (const char* p : {"(0,0)", "(1,0)", "(0,1)", "(1,1)"}) expected.push_back("T" + std::to_string(t) + p);
    expected.push_back("jump");
    for (int t : {0, 1, 2, 3}) for (const char* p : {"(0,0)", "(1,0)", "(0,1)", "(1,1)"}) expected.push_back("T" + std::to_string(t) + p);
    expected.push_back("jump");
    expected.push_back("T0(0,0)");
    EXPECT_EQ(events, expected);
    // One 200 ms pause after each browsed item, none after the jumps of passes that browsed.
    const std::vector<int> calls = sleep.sleeper->Calls();
    // There is one pause for each of the 25 browses, and the two jumps add none.
    EXPECT_EQ(calls.size(), 25u);
    EXPECT_EQ(sleep.sleeper->TotalMilliseconds(), 25 * AutoWandryWalker::ItemInterval);
}

TEST(AutoWandryWalkerTest, ConditionSkipsItemsAndAFruitlessPassWaitsInsteadOfSpinning) {
    struct Case {
        const char* name;
        int column;  // the column whose objects satisfy the condition; -1: none
        std::vector<std::string> expected;
        std::vector<int> sleeps;
    };
    const int item = AutoWandryWalker::ItemInterval;
    const int idle = AutoWandryWalker::IdlePassWait;
    const std::vector<Case> cases = {
        {"nothing satisfies", -1, {"jump", "jump", "jump"}, {idle, idle, idle}},
        {"only the right column", 1, {"T1(1,0)", "T1(1,1)", "jump", "T0(1,0)"}, {item, item, item}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SleepScope sleep;
        Model model({2});
        std::set<const Host::MediaObjectBase*> accepted;
        for (auto* table : model.list->AllTables())
            for (const auto& i : table->Items())
                if (i->PhysicalPosition().X == c.column) accepted.insert(i->MediaObject().get());
        const auto events = Walk(model, model.Table(1), c.expected.size(),
                                 [&](const Host::MediaObjectBase& o) { return accepted.count(&o) != 0; });
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(sleep.sleeper->Calls(), c.sleeps);
    }
}

TEST(AutoWandryWalkerTest, UnknownStartTableStartsAtTableZeroAndAStopEndsTheWalkAtOnce) {
    SleepScope sleep;
    Model model({2});
    Model other({1});
    // A start table from another model, or a null start, is treated like table 0.
    EXPECT_EQ(Walk(model, other.Table(0), 1), std::vector<std::string>{"T0(0,0)"});
    EXPECT_EQ(Walk(model, nullptr, 1), std::vector<std::string>{"T0(0,0)"});
    EXPECT_TRUE(Walk(model, model.Table(0), 0).empty());
}

TEST(AutoWandryPopupGeometryTest, PopupLiesOverTheMagnifiedItem) {
    struct Case {
        const char* name;
        Toolkit::Size3D item;
        Toolkit::Rectangle thumbnail;
        Toolkit::Size popup;
        Toolkit::Point centre;
        double ratio;
        Toolkit::Size size;
        Toolkit::Point location;
    };
    const std::vector<Case> cases = {
        {"square item in a wide popup", {200, 200, 0}, {10, 10, 180, 150}, {400, 300}, {640, 400}, 1.5, {300, 300}, {490, 272}},
        {"centred thumbnail, exact fit", {100, 50, 0}, {0, 0, 100, 50}, {200, 100}, {0, 0}, 2.0, {200, 100}, {-100, -50}},
        {"empty popup keeps the default ratio", {100, 100, 0}, {0, 0, 100, 100}, {0, 0}, {50, 50}, 2.0, {200, 200}, {-50, -50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AutoWandryPopupPlacement p = AutoWandryPopupGeometry::Place(c.item, c.thumbnail, c.popup, c.centre);
        EXPECT_DOUBLE_EQ(p.Ratio, c.ratio);
        EXPECT_EQ(p.MagnifiedSize, c.size);
        EXPECT_EQ(p.Location, c.location);
    }
    // The 200 x 100 picture is scaled by 0.5 to fit the 100 x 100 box, giving 100 x 50. It is
    // centred vertically: 20 + (100 − 50) / 2 = 45.
    EXPECT_EQ(AutoWandryPopupGeometry::LetterBoxRectangle({200, 100}, {10, 20, 100, 100}), Toolkit::Rectangle(10, 45, 100, 50));
}

}  // namespace CommonControls::Testing
