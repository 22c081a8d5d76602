#pragma once
// The browser's property window (F11): the active service gets a PhotoPropertyControl as its
// property control, and F11 shows it for the current selection in a PropertyWindow beside the
// browser. The window follows the selection while it is open; closing it hands the control back
// to the service, so F11 opens it again.
#include <memory>
#include <ostream>

#include "CommonControls/Dialogs/FaceIndexWindow.h"
#include "CommonControls/Dialogs/PropertyWindow.h"
#include "PhotoPropertyControl.h"
#include "Toolkit/Form.h"

namespace Host {
class ServiceBase;
}

namespace Demo {

class PropertyWiring {
public:
    // owner is not owned and outlives the wiring.
    explicit PropertyWiring(Toolkit::Form& owner);
    ~PropertyWiring();
    PropertyWiring(const PropertyWiring&) = delete;
    PropertyWiring& operator=(const PropertyWiring&) = delete;

    // F11: opens the window (or brings the open one forward) for the current selection.
    void ShowPropertyWindow();
    // The window while it is open, else null.
    CommonControls::PropertyWindow* Window() const;
    // Ctrl+F11: the face index window (its layout; nothing fills its lists), or the open one forward.
    void ShowFaceIndexWindow();
    CommonControls::FaceIndexWindow* FaceIndex() const;
    // The service's control made by this browser (null when the service had one already).
    PhotoPropertyControl* Control() const { return m_control; }
    // Lines for the state file.
    void WriteState(std::ostream& out) const;

private:
    void Refresh();

    Toolkit::Form& m_owner;
    Host::ServiceBase& m_service;
    PhotoPropertyControl* m_control = nullptr;
    std::unique_ptr<CommonControls::PropertyWindow> m_window;
    std::unique_ptr<CommonControls::FaceIndexWindow> m_faceIndex;
    Toolkit::Subscription m_selectionChanged;
};

}  // namespace Demo
