/*
 * Holds the command tray's large and small window placement in plain fields with fixed starting
 * values. The getters and setters only read and write these fields, and Save only raises
 * SettingsSaving for whoever persists them.
 */
#pragma once
// Command tray placement kept in memory: the defaults of a first start, nothing stored. Save()
// raises SettingsSaving, where a host that persists the values writes them.
#include <climits>

#include "Host/Services/ICommandListWindowSettings.h"
#include "Toolkit/Event.h"
#include "Toolkit/Object.h"

namespace Host {

class CommandListWindowSettings : public Toolkit::Object, public ICommandListWindowSettings {
public:
    // Marks a location as not set yet. Both starting locations use it, and
    // InvalidCommandListWindowLocation hands it out so callers can compare a stored location
    // against it.
    static constexpr Toolkit::Point Invalid{INT_MIN, INT_MIN};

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

    Toolkit::Point InvalidCommandListWindowLocation() const override { return Invalid; }
    // Raises SettingsSaving through the virtual OnSettingsSaving, so a subclass can act before the
    // event or in its place.
    void Save() override { OnSettingsSaving(Toolkit::EventArgs::Empty()); }

    Toolkit::Event<Toolkit::EventArgs> SettingsSaving;

protected:
    virtual void OnSettingsSaving(Toolkit::EventArgs& e) { SettingsSaving.Raise(this, e); }

private:
    Toolkit::Point m_location = Invalid;
    // The large window starts at 560 by 420 with the splitter at 300; the small window starts at
    // 350 by 186.
    Toolkit::Size m_size{560, 420};
    Toolkit::FormWindowState m_state = Toolkit::FormWindowState::Normal;
    int m_splitterDistance = 300;
    Toolkit::Point m_smallLocation = Invalid;
    Toolkit::Size m_smallSize{350, 186};
};

}  // namespace Host
