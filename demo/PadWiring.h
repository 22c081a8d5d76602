#pragma once
// The browser's operation pad floating over the grid (F3 brings it back after "非表示"), carrying
// the depth bar above it and the view-area map below it. Its scroll buttons drive the grid's
// controller, its size buttons the thumbnail size, its toggles show and hide the two satellites.
#include <memory>
#include <ostream>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/Panels/DepthScrollBar.h"
#include "CommonControls/Panels/OperationPanel.h"
#include "CommonControls/Panels/TopmostViewAreaWindow.h"
#include "Toolkit/Form.h"

namespace Demo {

class PadWiring {
public:
    // Cells across the grid's widest size for each thumbnail size.
    static int CellsAcross(Host::ThumbnailSize size);

    // owner, view and bar are not owned and outlive the wiring.
    PadWiring(Toolkit::Form& owner, CommonControls::GridView3D& view, CommonControls::Panels::DepthScrollBar& bar);
    ~PadWiring();
    PadWiring(const PadWiring&) = delete;
    PadWiring& operator=(const PadWiring&) = delete;

    // F3: shows the pad (and the satellites its toggles want); hides it when shown.
    void TogglePad();
    CommonControls::Panels::OperationPanel& Pad() const { return *m_pad; }
    // The map, null when the user closed it and it was not reopened.
    CommonControls::Panels::TopmostViewAreaWindow* Map() const;
    // Lines for the state file.
    void WriteState(std::ostream& out) const;

private:
    void PlacePad();
    void ShowPad();
    void EnsureMap();
    void SetMapShown(bool shown);
    void SetBarShown(bool shown);
    void ApplyThumbnailSize();

    Toolkit::Form& m_owner;
    CommonControls::GridView3D& m_view;
    CommonControls::Panels::DepthScrollBar& m_bar;
    std::unique_ptr<CommonControls::Panels::OperationPanel> m_pad;
    std::unique_ptr<CommonControls::Panels::TopmostViewAreaWindow> m_map;
    std::vector<Toolkit::Subscription> m_subscriptions;
    bool m_placed = false;
    int m_selectRequests = 0;
    int m_searchRequests = 0;
    int m_settingsRequests = 0;
};

}  // namespace Demo
