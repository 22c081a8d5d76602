/*
 * Gives the active service a PhotoPropertyControl and opens two tool windows owned by the browser
 * form. The control is installed only when the service has none, and while the property window is
 * open each selection change refreshes it. Both windows are made on first use and made again once
 * disposed; Window() and FaceIndex() return null for a disposed window.
 */
#include "PropertyWiring.h"

#include <algorithm>

#include "Host/Services/ServiceManager.h"

namespace Demo {

PropertyWiring::PropertyWiring(Toolkit::Form& owner) : m_owner(owner), m_service(Host::ServiceManager::ActiveService()) {
    // One browser's control per service: a second browser of the process (tests) goes without.
    if (m_service.PropertyViewItem()) return;
    // The service takes ownership of the control; m_control is only a non-owning pointer, used for
    // refreshes and for the destructor's identity check.
    auto control = std::make_unique<PhotoPropertyControl>();
    control->SetService(&m_service);
    m_control = control.get();
    m_service.SetPropertyViewItem(std::move(control));
    m_selectionChanged = m_service.SelectedObjectsChanged.Subscribe(
        [this](Toolkit::Object*, Host::SelectedObjectsChangedEventArgs&) {
            if (Window()) Refresh();
        });
}

PropertyWiring::~PropertyWiring() {
    m_selectionChanged = {};
    m_faceIndex.reset();
    m_window.reset();  // gives the control back if the window is still open
    // The slot is cleared only if it still holds this wiring's control and the control is not lent
    // out, so a control that was taken or replaced is left alone.
    if (m_control && !m_service.IsPropertyViewItemLent() && m_service.PropertyViewItem() == m_control) {
        m_service.SetPropertyViewItem(nullptr);
    }
}

CommonControls::PropertyWindow* PropertyWiring::Window() const {
    return m_window && !m_window->IsDisposed() ? m_window.get() : nullptr;
}

void PropertyWiring::Refresh() {
    if (!m_control) return;
    m_control->ShowSelection(m_service.ObjectLibrary().SelectedObjectSet().ToVector());
}

void PropertyWiring::ShowPropertyWindow() {
    if (!m_control) return;
    if (!Window()) {
        m_window.reset();
        Refresh();
        m_window = std::make_unique<CommonControls::PropertyWindow>(&m_service);
        const Toolkit::Rectangle owner = m_owner.Bounds();
        // Places the window 24 pixels in from the owner's right edge and 96 below its top; for
        // example, owner X 100 and width 1000 with a window 300 wide gives X 776.
        m_window->SetLocation({owner.Right() - m_window->Width() - 24, owner.Y + 96});
        m_window->Show(m_owner);
    }
    m_window->Activate();
}

CommonControls::FaceIndexWindow* PropertyWiring::FaceIndex() const {
    return m_faceIndex && !m_faceIndex->IsDisposed() ? m_faceIndex.get() : nullptr;
}

void PropertyWiring::ShowFaceIndexWindow() {
    if (!FaceIndex()) {
        m_faceIndex.reset();
        m_faceIndex = std::make_unique<CommonControls::FaceIndexWindow>();
        const Toolkit::Rectangle owner = m_owner.Bounds();
        m_faceIndex->SetStartPosition(Toolkit::FormStartPosition::Manual);
        m_faceIndex->SetLocation({owner.X + std::max(0, (owner.Width - m_faceIndex->Width()) / 2), owner.Y + 96});
        m_faceIndex->Show(m_owner);
    }
    m_faceIndex->Activate();
}

void PropertyWiring::WriteState(std::ostream& out) const {
    CommonControls::PropertyWindow* window = Window();
    out << "property=" << (window && window->Visible() ? 1 : 0) << "\n";
    out << "propertyItems=" << (m_control ? m_control->Strip().Items().Count() : 0) << "\n";
    if (window) {
        const Toolkit::Rectangle b = window->Bounds();
        out << "propertyWindow=" << b.X << "," << b.Y << "," << b.Width << "," << b.Height << "\n";
    } else {
        out << "propertyWindow=\n";
    }
    out << "faceIndex=" << (FaceIndex() && FaceIndex()->Visible() ? 1 : 0) << "\n";
}

}  // namespace Demo
