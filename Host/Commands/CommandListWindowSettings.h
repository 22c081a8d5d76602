/*
 * Keeps both command trays' placement as plain fields behind ICommandListWindowSettings, starting
 * from fixed defaults. Save only counts the call and hands this object to an optional action.
 */
#pragma once
// The tray placement held in memory, with a hook that Save calls (a host writes its file there).
#include <functional>

#include "Host/Commands/ICommandListWindowSettings.h"

namespace Host {

class CommandListWindowSettings : public ICommandListWindowSettings {
public:
    // Both locations start at this point, so a reader that compares with
    // InvalidCommandListWindowLocation sees that nothing was stored yet.
    static constexpr Toolkit::Point kInvalidLocation{-32000, -32000};

    Toolkit::Point CommandListWindowLocation() const override { return m_location; }
    void SetCommandListWindowLocation(Toolkit::Point value) override { m_location = value; }
    Toolkit::Size CommandListWindowSize() const override { return m_size; }
    void SetCommandListWindowSize(Toolkit::Size value) override { m_size = value; }
    Toolkit::FormWindowState CommandListWindowState() const override { return m_state; }
    void SetCommandListWindowState(Toolkit::FormWindowState value) override { m_state = value; }
    int CommandListWindowSplitterDistance() const override { return m_splitterDistance; }
    void SetCommandListWindowSplitterDistance(int value) override { m_splitterDistance = value; }
    Toolkit::Point CommandListSmallWindowLocation() const override { return m_smallLocation; }
    void SetCommandListSmallWindowLocation(Toolkit::Point value) override { m_smallLocation = value; }
    Toolkit::Size CommandListSmallWindowSize() const override { return m_smallSize; }
    void SetCommandListSmallWindowSize(Toolkit::Size value) override { m_smallSize = value; }
    Toolkit::Point InvalidCommandListWindowLocation() const override { return kInvalidLocation; }
    // Raises SaveCount before the action runs; with no action set, nothing else happens.
    void Save() override;

    // The action receives this object after the count has been raised, so it can read every
    // current value, SaveCount included.
    void SetSaveAction(std::function<void(const CommandListWindowSettings&)> action) { m_saveAction = std::move(action); }
    // How many times Save ran, whether or not an action was set.
    int SaveCount() const { return m_saveCount; }

private:
    Toolkit::Point m_location = kInvalidLocation;
    Toolkit::Size m_size{700, 372};
    Toolkit::FormWindowState m_state = Toolkit::FormWindowState::Normal;
    int m_splitterDistance = 276;
    Toolkit::Point m_smallLocation = kInvalidLocation;
    // The small tray's default is exactly half the large one's: 700 x 372 halves to 350 x 186.
    Toolkit::Size m_smallSize{350, 186};
    int m_saveCount = 0;
    std::function<void(const CommandListWindowSettings&)> m_saveAction;
};

}  // namespace Host
