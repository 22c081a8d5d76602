#pragma once
// Flags of an item's drawing state (GridView3DItem::States). An item is Normal (1); a selected
// item carries 5 (Normal | Selected); a command target adds 8, so a selected command target is 13.

namespace Host {

struct ItemStates {
    static constexpr int Normal = 1;
    static constexpr int Selected = 4;
    static constexpr int CommandTarget = 8;

    static constexpr bool IsSelected(int states) { return (states & Selected) != 0; }
    static constexpr bool IsCommandTarget(int states) { return (states & CommandTarget) != 0; }
};

}  // namespace Host
