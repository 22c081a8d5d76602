/*
 * Tests inserting tables and items into a grid model. Inserting a table must renumber the group
 * index, depth and list index of every table behind it, and the TableInserted listener must
 * already see that final state. Inserting items reflows a table's items row by row, adds rows as
 * needed and raises one ItemsInserted event carrying the moved items and a mapping from old to new
 * positions. Both operations must check every argument before changing anything and name the
 * offending parameter. Helpers read a table's layout as item numbers and a list's tables as Place
 * records that are compared as whole vectors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Host/GridModel/GridView3DTableGroupList.h"
#include "HostTestModel.h"
#include "Toolkit/Exceptions.h"

using HostTest::Model;
using Toolkit::Point;
using Toolkit::Size;

namespace {

int NumberOf(const Host::GridView3DItem* item) {
    // The cast holds only for items made by the test helpers, whose media objects are all
    // GeneratedMediaObject.
    return static_cast<const Host::GeneratedMediaObject*>(item->MediaObject().get())->Number();
}

// The items' numbers in cell order (row by row), -1 for an empty cell before the last item.
std::vector<int> Layout(const Host::GridView3DTable& table) {
    std::vector<int> numbers;
    // The area's width and height are the size minus one because the area finder includes its
    // right and bottom edges; the items come back in cell order, row by row.
    for (auto* item : table.FindItemsAtPhysicalXYArea({0, 0, table.PhysicalSize().Width - 1, table.PhysicalSize().Height - 1}))
        numbers.push_back(NumberOf(item));
    return numbers;
}

// (group, table index in group, depth, list index) of every table, in list order.
struct Place {
    int group, index, depth, listIndex;
    std::string description;
    // Defaulted equality lets whole vectors of places be compared at once, and the description
    // identifies a misplaced table by name.
    friend bool operator==(const Place&, const Place&) = default;
};
// Found by gtest through argument-dependent lookup, so a failing comparison prints each place as
// name@group/index, depth and list index.
void PrintTo(const Place& p, std::ostream* os) {
    *os << p.description << "@g" << p.group << "/" << p.index << " z" << p.depth << " #" << p.listIndex;
}
std::vector<Place> Places(const Host::GridView3DTableGroupList& list) {
    std::vector<Place> places;
    for (auto* table : list.AllTables())
        places.push_back({table->Group()->IndexInList(), table->GroupIndex(), table->PhysicalZPosition(),
                          table->GroupListIndex(), table->Description()});
    return places;
}

// Tables are named by description, and nextZ gives a0, a1 and b0 the depths 0, 1 and 2.
struct InsertionModel : Model {
    // Two groups: "a" (tables a0, a1) and "b" (table b0), depths 0, 1, 2.
    InsertionModel() {
        auto& a = AddGroup();
        Name(AddTable(a, {3, 1}, Filled(3, 1)), "a0");
        Name(AddTable(a, {3, 1}, Filled(3, 1)), "a1");
        auto& b = AddGroup();
        Name(AddTable(b, {3, 1}, Filled(3, 1)), "b0");
    }
    static void Name(Host::GridView3DTable& table, std::string name) { table.SetDescription(std::move(name)); }
    std::unique_ptr<Host::GridView3DTable> NewTable(std::string name) {
        // Created with depth 99, which the insertion must overwrite: every expected place below
        // has depths renumbered 0 to 3.
        auto table = view.CreateTable({3, 1}, {3, 1}, 99, nullptr);
        table->SetDescription(std::move(name));
        return table;
    }
    std::unique_ptr<Host::GridView3DItem> NewItem() {
        // Numbers come from the same nextNumber counter as the tables' items, so each new item
        // stays distinguishable from the existing ones.
        return view.CreateItem(Host::GeneratedMediaObject::Create(nextNumber++), nullptr, {0, 0});
    }
};

}  // namespace

TEST(GridModelInsertionTest, TablesGoWhereTheyAreInsertedAndTheRestStepBack) {
    struct Case {
        const char* name;
        int group, index;
        std::vector<Place> expected;
    };
    // In the "end" case the table goes into group 1 at index 1, behind b0, and so takes depth 3
    // and list index 3.
    const std::vector<Case> cases = {
        {"front", 0, 0, {{0, 0, 0, 0, "new"}, {0, 1, 1, 1, "a0"}, {0, 2, 2, 2, "a1"}, {1, 0, 3, 3, "b0"}}},
        {"middle", 0, 1, {{0, 0, 0, 0, "a0"}, {0, 1, 1, 1, "new"}, {0, 2, 2, 2, "a1"}, {1, 0, 3, 3, "b0"}}},
        {"end of a group", 0, 2, {{0, 0, 0, 0, "a0"}, {0, 1, 1, 1, "a1"}, {0, 2, 2, 2, "new"}, {1, 0, 3, 3, "b0"}}},
        {"end", 1, 1, {{0, 0, 0, 0, "a0"}, {0, 1, 1, 1, "a1"}, {1, 0, 2, 2, "b0"}, {1, 1, 3, 3, "new"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InsertionModel model;
        std::vector<Place> seenDuringEvent;
        Host::GridView3DTable* announced = nullptr;
        model.list->TableInserted += [&](Toolkit::Object* sender, Host::GridView3DTableInsertedEventArgs& e) {
            EXPECT_EQ(sender, model.list.get());
            announced = e.Table();
            EXPECT_EQ(model.list->GetTable(e.GroupListIndex()), e.Table());
            // The snapshot taken inside the event must already match the final places, so the
            // renumbering has to be finished before TableInserted is raised.
            seenDuringEvent = Places(*model.list);  // the listener reads a whole model
        };
        auto& group = *model.list->Items()[c.group];
        Host::GridView3DTable& inserted = model.list->InsertTable(group, c.index, model.NewTable("new"));
        EXPECT_EQ(announced, &inserted);
        EXPECT_EQ(inserted.Group(), &group);
        EXPECT_EQ(Places(*model.list), c.expected);
        EXPECT_EQ(seenDuringEvent, c.expected);
    }
}

TEST(GridModelInsertionTest, TablesIntoAnEmptyListOrNewGroup) {
    Model model;
    // Each group inserted at 0 goes in front of the existing ones, so "earlier" ends up at list
    // index 0 and "later" at 1.
    auto& later = model.list->InsertGroup(0, {}, "later");
    auto& earlier = model.list->InsertGroup(0, {}, "earlier");
    EXPECT_EQ(earlier.IndexInList(), 0);
    EXPECT_EQ(later.IndexInList(), 1);
    auto& first = model.list->InsertTable(later, 0, model.view.CreateTable({1, 1}, {1, 1}, 7, nullptr));
    EXPECT_EQ(first.PhysicalZPosition(), 0);
    // The table in the earlier group takes depth 0 and pushes the first table back to depth 1 and
    // list index 1.
    auto& before = model.list->InsertTable(earlier, 0, model.view.CreateTable({1, 1}, {1, 1}, 7, nullptr));
    EXPECT_EQ(before.PhysicalZPosition(), 0);
    EXPECT_EQ(first.PhysicalZPosition(), 1);
    EXPECT_EQ(first.GroupListIndex(), 1);
    EXPECT_EQ(model.list->GetTable(0), &before);
}

TEST(GridModelInsertionTest, InsertTableRejectsBadArguments) {
    InsertionModel model;
    InsertionModel other;
    auto& group = *model.list->Items()[0];
    // Fails if the call returns normally; if it throws, the parameter name it reports is compared.
    auto expectParam = [](auto&& call, const std::string& param) {
        try {
            call();
            ADD_FAILURE() << "accepted; expected a complaint about " << param;
        } catch (const Toolkit::ArgumentException& ex) {
            EXPECT_EQ(ex.ParamName(), param);
        }
    };
    expectParam([&] { model.list->InsertTable(group, 0, nullptr); }, "table");
    expectParam([&] { model.list->InsertTable(*other.list->Items()[0], 0, model.NewTable("x")); }, "group");
    // Group 0 holds two tables, so valid insertion indices are 0 to 2, and 3 is past the end.
    expectParam([&] { model.list->InsertTable(group, 3, model.NewTable("x")); }, "index");
    expectParam([&] { model.list->InsertTable(group, -1, model.NewTable("x")); }, "index");
    // The list holds two groups, so valid group indices are likewise 0 to 2.
    expectParam([&] { model.list->InsertGroup(3); }, "index");
    EXPECT_EQ(model.list->TableCount(), 3u);
    // Tables placed by AddTable report a GroupListIndex of -1, so these places also show that no
    // rejected call renumbered anything.
    EXPECT_EQ(Places(*model.list), (std::vector<Place>{{0, 0, 0, -1, "a0"}, {0, 1, 1, -1, "a1"}, {1, 0, 2, -1, "b0"}}));
}

TEST(GridModelInsertionTest, ItemsFlowRowByRowAndTheTableGrows) {
    // A 3-column table holding 1 2 3 / 4 5; numbers of new items start at 100.
    struct Case {
        const char* name;
        std::vector<int> indices;
        std::vector<int> expected;
        int rowsAdded;
    };
    // Indices are positions in the final item sequence. For example, {0, 3, 7} gives 100 1 2 101 3
    // 4 5 102: eight items need three rows, so one row is added. Ten items need four rows, so two
    // are added.
    const std::vector<Case> cases = {
        {"front", {0}, {100, 1, 2, 3, 4, 5}, 0},
        {"middle", {2}, {1, 2, 100, 3, 4, 5}, 0},
        {"end", {5}, {1, 2, 3, 4, 5, 100}, 0},
        {"several, growing", {0, 3, 7}, {100, 1, 2, 101, 3, 4, 5, 102}, 1},
        {"many at the end", {5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 100, 101, 102, 103, 104}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model model;
        auto& group = model.AddGroup();
        // Filled(3, 2, 2) gives the five items numbered 1 to 5, with the second row holding 4 and
        // 5.
        auto& table = model.AddTable(group, {3, 2}, Model::Filled(3, 2, 2));
        model.nextNumber = 100;
        std::vector<Host::GridView3DItemInsertion> insertions;
        for (int index : c.indices) insertions.push_back({index, model.view.CreateItem(Host::GeneratedMediaObject::Create(model.nextNumber++), nullptr, {0, 0})});

        Host::GridView3DItem* cursorItem = table.FindItemAtPhysicalPosition({1, 1});  // number 5
        int events = 0;
        model.list->ItemsInserted += [&](Toolkit::Object*, Host::GridView3DItemsInsertedEventArgs& e) {
            ++events;
            EXPECT_EQ(e.Table(), &table);
            EXPECT_EQ(e.Items().size(), c.indices.size());
            EXPECT_EQ(e.RowsAdded(), c.rowsAdded);
            // Consistent during the notification: cells, sizes and the moved items agree.
            EXPECT_EQ(Layout(table), c.expected);
            // NewPositionOf maps an old cell to where its item now sits. In the "front" case, item
            // 5 moves from sequence index 4 to index 5, which is cell (2,1).
            EXPECT_EQ(table.FindItemAtPhysicalPosition(e.NewPositionOf({1, 1})), cursorItem);
            // Every item reported as moved must have a position that differs from its old one.
            for (const auto& [item, old] : e.Moved()) EXPECT_NE(item->PhysicalPosition(), old);
        };
        model.list->InsertItems(table, std::move(insertions));
        EXPECT_EQ(events, 1);
        EXPECT_EQ(Layout(table), c.expected);
        EXPECT_EQ(table.PhysicalSize(), Size(3, 2 + c.rowsAdded));
        EXPECT_EQ(table.LogicalSize(), Size(3, 2 + c.rowsAdded));
        for (std::size_t i = 0; i < table.Items().size(); ++i) {
            EXPECT_EQ(table.Items()[i]->OwnerTable(), &table);
            // After the insert, the item at vector index i sits at (i % 3, i / 3); for example,
            // index 4 is at (1,1).
            EXPECT_EQ(table.Items()[i]->PhysicalPosition(), Point(int(i % 3), int(i / 3)));
        }
    }
}

// Each rejected call must leave the first table's layout and its three items untouched, so
// validation has to finish before any change is made.
TEST(GridModelInsertionTest, InsertItemsChecksEverythingBeforeChangingAnything) {
    InsertionModel model;
    InsertionModel other;
    Host::GridView3DTable& table = *model.list->GetTable(0);
    const std::vector<int> before = Layout(table);
    auto expectParam = [&](std::vector<Host::GridView3DItemInsertion> items, const std::string& param,
                           Host::GridView3DTable* target = nullptr) {
        try {
            model.list->InsertItems(target ? *target : table, std::move(items));
            ADD_FAILURE() << "accepted; expected a complaint about " << param;
        } catch (const Toolkit::ArgumentException& ex) {
            EXPECT_EQ(ex.ParamName(), param);
        }
        EXPECT_EQ(Layout(table), before);
        EXPECT_EQ(table.Items().size(), 3u);
    };
    auto items = [&](std::vector<int> indices) {
        std::vector<Host::GridView3DItemInsertion> result;
        for (int i : indices) result.push_back({i, model.NewItem()});
        return result;
    };
    // A table from another model is rejected under the name "table", even though the items
    // themselves are valid.
    expectParam(items({0}), "table", other.list->GetTable(0));
    std::vector<Host::GridView3DItemInsertion> withNull;
    withNull.push_back({0, nullptr});
    expectParam(std::move(withNull), "items");
    expectParam(items({1, 1}), "items");
    // Together with the duplicate {1, 1}, this shows indices must be strictly increasing; the
    // descending {2, 1} is rejected too.
    expectParam(items({2, 1}), "items");
    expectParam(items({-1}), "items");
    expectParam(items({0, 5}), "items");  // 5 items afterwards: index 5 is past the end
    // An empty insertion is accepted and changes nothing.
    model.list->InsertItems(table, {});  // nothing to do
    EXPECT_EQ(Layout(table), before);
}
