#pragma once
// A small tab that names a service (a display mode of the host) and offers one radio button (a small round button without text) per view
// of the service. Checking a button makes that view the service's selected one, raises ViewChanged
// and shows the view's name. The tabs that share a parent are mutually exclusive: selecting one
// deselects every sibling of exactly this type (each raising its own SelectedChanged) before it
// raises its own SelectedChanged.
#include <memory>
#include <vector>

#include "Toolkit/Control.h"
#include "Toolkit/FlowLayoutPanel.h"
#include "Toolkit/Label.h"
#include "Toolkit/RadioButton.h"

namespace Host {
class GridView3DContents;
class GridView3DHeaderInfo;
class ServiceBase;
}  // namespace Host

namespace CommonControls {

class ModeViewTab : public Toolkit::Control {
public:
    // The layout alone (no service).
    ModeViewTab();
    // ArgumentNullException("service"). The service must outlive the tab.
    explicit ModeViewTab(Host::ServiceBase* service);
    ~ModeViewTab() override;
    using Control::Dispose;

    Host::ServiceBase* Service() const { return m_service; }
    // The header information the view label shows now (null before a view was chosen).
    const std::shared_ptr<Host::GridView3DHeaderInfo>& ViewHeaderInfo() const { return m_viewHeaderInfo; }

    bool Selected() const { return m_selected; }
    void SetSelected(bool value);

    Toolkit::Label& ModeNameLabel() const { return *m_modeNameLabel; }
    Toolkit::Label& ViewNameLabel() const { return *m_viewNameLabel; }
    Toolkit::FlowLayoutPanel& ViewAreaFlowLayoutPanel() const { return *m_viewAreaPanel; }
    Toolkit::FlowLayoutPanel& ViewSelectionFlowLayoutPanel() const { return *m_viewSelectionPanel; }
    // The view buttons, in the order of the service's views.
    const std::vector<Toolkit::RadioButton*>& ViewButtons() const { return m_viewButtons; }

    Toolkit::Event<Toolkit::EventArgs> SelectedChanged;
    Toolkit::Event<Toolkit::EventArgs> ViewChanged;

protected:
    virtual void OnSelectedChanged(Toolkit::EventArgs& e);
    virtual void OnViewChanged(Toolkit::EventArgs& e);
    void Dispose(bool disposing) override;

private:
    void InitializeComponent();
    void CreateViewButtons();
    void ViewButtonCheckedChanged(Toolkit::RadioButton& button);
    void SetViewDataSource(std::shared_ptr<Host::GridView3DHeaderInfo> headerInfo);

    bool m_selected = false;
    Host::ServiceBase* m_service = nullptr;
    std::shared_ptr<Host::GridView3DHeaderInfo> m_viewHeaderInfo;
    Toolkit::Label* m_modeNameLabel = nullptr;
    Toolkit::Label* m_viewNameLabel = nullptr;
    Toolkit::FlowLayoutPanel* m_viewAreaPanel = nullptr;
    Toolkit::FlowLayoutPanel* m_viewSelectionPanel = nullptr;
    std::vector<Toolkit::RadioButton*> m_viewButtons;
    std::vector<Toolkit::Subscription> m_subscriptions;
};

}  // namespace CommonControls
