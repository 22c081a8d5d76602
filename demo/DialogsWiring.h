#pragma once
// The browser's settings and narrowing dialogs. It registers the photo service, whose settings page
// (the preview delay) joins the library's own page in the settings dialog (F10), and whose search
// condition (part of the name, file types) the narrowing dialog (Ctrl+F) edits; each applied
// condition narrows the grid to the photos it keeps.
#include <functional>
#include <memory>
#include <ostream>

#include "CommonControls/Dialogs/SearchConditionWindow.h"
#include "CommonControls/GridView3D/GridView3D.h"
#include "Host/Services/ServiceBase.h"
#include "PhotoSearchControl.h"
#include "PhotoSettingPage.h"
#include "Toolkit/Form.h"
#include "Toolkit/ControlEventArgs.h"

namespace CommonControls {
class SettingWindow;
}

namespace Demo {

class DialogsWiring {
public:
    using FilterSink = std::function<void(const PhotoFilter&)>;
    // owner and view are not owned and outlive the wiring; narrow receives each applied condition.
    DialogsWiring(Toolkit::Form& owner, CommonControls::GridView3D& view, FilterSink narrow);
    ~DialogsWiring();
    DialogsWiring(const DialogsWiring&) = delete;
    DialogsWiring& operator=(const DialogsWiring&) = delete;

    // F10 and Ctrl+F; true when the key was one of them.
    bool HandleKey(Toolkit::KeyEventArgs& e);
    // Modal until closed.
    void ShowSettings();
    void ShowNarrowing();

    CommonControls::SearchConditionWindow* NarrowingWindow() const;
    // The settings dialog while it is shown, else null.
    CommonControls::SettingWindow* SettingsWindow() const { return m_settingsWindow; }
    const PhotoFilter& Filter() const { return m_condition.Stored(); }
    void WriteState(std::ostream& out) const;

private:
    Toolkit::Form& m_owner;
    CommonControls::GridView3D& m_view;
    FilterSink m_narrow;
    PhotoSearchCondition m_condition;
    std::shared_ptr<Host::ServiceBase> m_service;
    std::unique_ptr<CommonControls::SearchConditionWindow> m_narrowing;
    Toolkit::Subscription m_conditionChanged;
    bool m_settingsOpen = false;
    CommonControls::SettingWindow* m_settingsWindow = nullptr;
    PhotoSearchControl* m_searchControl = nullptr;
};

}  // namespace Demo
