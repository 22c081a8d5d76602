#pragma once
// The browser's auto-browse (F8): the show over the folder's photos, with the photo service's popup
// over each one and the screen saver held off, until Esc or the stop button. While it runs, a new
// library made by the folder scan is held back and shown when the show has ended, so that the show
// never walks a model being replaced.
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Toolkit/Form.h"

namespace CommonControls {
class AutoWandryDialog;
class DesktopScreenSaverSwitch;
class GridView3D;
}  // namespace CommonControls

namespace Demo {

class AutoBrowsePopup;

class AutoBrowseWiring {
public:
    using ModelPtr = std::shared_ptr<Host::GridView3DTableGroupList>;

    // owner and view are not owned and outlive the wiring; showModel shows a held model.
    AutoBrowseWiring(Toolkit::Form& owner, CommonControls::GridView3D& view, std::function<void(ModelPtr)> showModel);
    ~AutoBrowseWiring();
    AutoBrowseWiring(const AutoBrowseWiring&) = delete;
    AutoBrowseWiring& operator=(const AutoBrowseWiring&) = delete;

    // Runs the show (modal) until it is stopped; then shows a model held meanwhile.
    void Run();
    bool Running() const { return m_running; }
    // While the show runs: keeps the model for later and answers true.
    bool HoldModel(const ModelPtr& model);

    // Lines for the state file.
    void WriteState(std::ostream& out) const;

private:
    Toolkit::Form& m_owner;
    CommonControls::GridView3D& m_view;
    std::function<void(ModelPtr)> m_showModel;
    std::shared_ptr<AutoBrowsePopup> m_popup;
    std::shared_ptr<CommonControls::DesktopScreenSaverSwitch> m_screenSaver;
    CommonControls::AutoWandryDialog* m_dialog = nullptr;
    bool m_running = false;
    bool m_holding = false;
    ModelPtr m_heldModel;
    int m_runs = 0;
};

}  // namespace Demo
