#pragma once
// The walk of the auto-browse, run on its worker thread: from the start table to the last table, then
// table 0 brought to the front and every table again, endlessly, until a stop is asked for. Within a
// table the items go rows first (by Y, then by X). Items whose media object the condition refuses
// are skipped; after each browsed item the walk pauses ItemInterval ms. A pass that browsed nothing
// pauses IdlePassWait ms before the next, so that a condition no item satisfies does not spin.
//
// The walk reads the model only through Snapshot, which the dialog runs on the user-interface
// thread: the worker never walks the live model while the interface thread changes it.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Host/Media/MediaObjectBase.h"

namespace Host {
class GridView3DItem;
class GridView3DTable;
class GridView3DTableGroupList;
}  // namespace Host

namespace CommonControls {

struct AutoWandryTableSnapshot {
    // Identities only: the worker never touches them; they are handed back to the interface thread.
    const Host::GridView3DTable* Table = nullptr;
    std::vector<std::pair<Host::GridView3DItem*, Host::MediaObjectPtr>> Items;
};

class AutoWandryWalker {
public:
    using Condition = std::function<bool(const Host::MediaObjectBase&)>;
    static constexpr int ItemInterval = 200;
    static constexpr int IdlePassWait = 500;

    struct Hooks {
        std::function<bool()> StopRequested;
        std::function<std::vector<AutoWandryTableSnapshot>()> Snapshot;
        std::function<void(Host::GridView3DItem*)> Browse;
        std::function<void()> JumpToFirstTable;
    };

    // Returns when StopRequested answers true. A start table not in the model starts at table 0.
    static void Run(const Host::GridView3DTable* startTable, const Condition& condition, const Hooks& hooks);

    // Every table in group order, each with its items sorted rows first.
    static std::vector<AutoWandryTableSnapshot> TakeSnapshot(const Host::GridView3DTableGroupList& list);
};

}  // namespace CommonControls
