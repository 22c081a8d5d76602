/*
 * Runs the endless walk and builds the snapshot it walks over. Run asks the hooks for a fresh
 * snapshot at the start of each pass and browses the matching items, pausing after each one;
 * between passes it calls JumpToFirstTable. TakeSnapshot flattens the model into tables of
 * position-sorted items.
 */
#include "CommonControls/Dialogs/AutoWandryWalker.h"

#include <algorithm>

#include "Host/GridModel/GridView3DItem.h"
#include "Host/GridModel/GridView3DTable.h"
#include "Host/GridModel/GridView3DTableGroup.h"
#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Toolkit/Sleep.h"

namespace CommonControls {

void AutoWandryWalker::Run(const Host::GridView3DTable* startTable, const Condition& condition, const Hooks& hooks) {
    bool started = false;
    while (!hooks.StopRequested()) {
        const std::vector<AutoWandryTableSnapshot> tables = hooks.Snapshot();
        // When the start table is gone from this snapshot, the first pass begins at table 0 rather
        // than skipping every table.
        if (!started && std::none_of(tables.begin(), tables.end(),
                                     [&](const AutoWandryTableSnapshot& t) { return t.Table == startTable; }))
            started = true;
        int browsed = 0;
        for (const AutoWandryTableSnapshot& table : tables) {
            // Only the first pass skips the tables before the start table; once started is true,
            // every later pass covers all tables.
            if (!started) {
                if (table.Table != startTable) continue;
                started = true;
            }
            for (const auto& [item, object] : table.Items) {
                // Without a condition every item is browsed, even one whose media object is null;
                // with a condition, items with a null object are skipped.
                if (!condition || (object && condition(*object))) {
                    hooks.Browse(item);
                    ++browsed;
                    Toolkit::Sleep::For(ItemInterval);
                }
                // The stop is checked after every item, refused or not, so a long run of refused
                // items still answers a stop before the pass ends.
                if (hooks.StopRequested()) break;
            }
            if (hooks.StopRequested()) break;
        }
        if (hooks.StopRequested()) break;
        hooks.JumpToFirstTable();
        if (browsed == 0) Toolkit::Sleep::For(IdlePassWait);
    }
}

std::vector<AutoWandryTableSnapshot> AutoWandryWalker::TakeSnapshot(const Host::GridView3DTableGroupList& list) {
    std::vector<AutoWandryTableSnapshot> tables;
    for (const auto& group : list.Items()) {
        if (!group) continue;
        for (const auto& table : group->Items()) {
            if (!table) continue;
            AutoWandryTableSnapshot snapshot;
            snapshot.Table = table.get();
            for (const auto& item : table->Items())
                if (item) snapshot.Items.emplace_back(item.get(), item->MediaObject());
            // stable_sort keeps the model's order among items at the same position; e.g. positions
            // (1,0), (0,1), (0,0) as (X,Y) become (0,0), (1,0), (0,1).
            std::stable_sort(snapshot.Items.begin(), snapshot.Items.end(), [](const auto& a, const auto& b) {
                const Toolkit::Point pa = a.first->PhysicalPosition();
                const Toolkit::Point pb = b.first->PhysicalPosition();
                return pa.Y != pb.Y ? pa.Y < pb.Y : pa.X < pb.X;
            });
            tables.push_back(std::move(snapshot));
        }
    }
    return tables;
}

}  // namespace CommonControls
