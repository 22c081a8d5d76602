#pragma once
// The browser's floating depth panels: the depth bar above the grid (F2 shows or hides it), fed
// with every table of the model and following every camera move, and the axis description window
// at start while the user has not turned it off.
#include <memory>
#include <ostream>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/Panels/AxisDescriptionWindow.h"
#include "CommonControls/Panels/DepthScrollBar.h"
#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Toolkit/Form.h"

namespace Demo {

class PanelsWiring {
public:
    // owner and view are not owned and outlive the wiring.
    PanelsWiring(Toolkit::Form& owner, CommonControls::GridView3D& view);
    ~PanelsWiring();
    PanelsWiring(const PanelsWiring&) = delete;
    PanelsWiring& operator=(const PanelsWiring&) = delete;

    // The model shown now (null: none).
    void ModelChanged(const Host::GridView3DTableGroupList* model);
    // F2.
    void ToggleDepthBar();
    // The axis window, when the settings want it; once per run. Offered when the browser is first
    // shown only after SetOfferAxisWindow(true) (the interactive program; not tests or screenshots).
    void ShowAxisWindowIfWanted();
    void SetOfferAxisWindow(bool value) { m_offerAxisWindow = value; }

    CommonControls::Panels::DepthScrollBar& DepthBar() const { return *m_depthBar; }
    // Lines for the state file.
    void WriteState(std::ostream& out) const;

private:
    void PlaceDepthBar();

    Toolkit::Form& m_owner;
    CommonControls::GridView3D& m_view;
    std::unique_ptr<CommonControls::Panels::DepthScrollBar> m_depthBar;
    std::unique_ptr<CommonControls::Panels::AxisDescriptionWindow> m_axisWindow;
    bool m_axisWindowOffered = false;
    bool m_offerAxisWindow = false;
    bool m_placed = false;
    Toolkit::Subscription m_ownerShown;
};

}  // namespace Demo
