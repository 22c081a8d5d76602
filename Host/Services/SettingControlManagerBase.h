#pragma once
// A service's setting pages and what is done with them when the settings dialog ends: the dialog asks
// every manager VerifyInputData() before it calls any Save(), and calls Cancel() when the user cancels.
// A manager that refuses its input tells the user why itself.
//
// The manager keeps its pages on a shelf (Shelf()); the dialog borrows each page's control while it is
// open and gives it back when it closes.
#include <memory>
#include <vector>

#include "Host/Services/ControlShelf.h"
#include "Host/Services/ISettingControl.h"

namespace Host {

class SettingControlManagerBase {
public:
    SettingControlManagerBase() = default;
    SettingControlManagerBase(const SettingControlManagerBase&) = delete;
    SettingControlManagerBase& operator=(const SettingControlManagerBase&) = delete;
    virtual ~SettingControlManagerBase() = default;

    // Adds a page that is its own control (a control implementing ISettingControl).
    template <typename T>
    T& AddSettingControl(std::unique_ptr<T> page) {
        T& ref = m_shelf.Put(std::move(page));
        m_controls.push_back(&ref);
        return ref;
    }
    const std::vector<ISettingControl*>& Controls() const { return m_controls; }
    // The page the dialog opens on when this manager's service is the active one (null: none).
    ISettingControl* ActiveSettingControl() const { return m_active; }
    void SetActiveSettingControl(ISettingControl* value) { m_active = value; }

    virtual bool VerifyInputData() { return true; }
    virtual void Save() {}
    virtual void Cancel() {}

    ControlShelf& Shelf() { return m_shelf; }

private:
    ControlShelf m_shelf;
    std::vector<ISettingControl*> m_controls;
    ISettingControl* m_active = nullptr;
};

}  // namespace Host
