/*
 * Lays out a mode label above a view area holding a strip of radio buttons and a view-name label.
 * Given a service, it binds the mode label to the service's DisplayName and adds one button per
 * view contents. A checked button pushes that view into the service, raises ViewChanged and
 * rebinds the view-name label to the view's header. The tab that becomes selected clears its
 * sibling tabs.
 */
#include "CommonControls/Controls/ModeViewTab.h"

#include <mutex>
#include <typeinfo>

#include "Host/GridModel/GridView3DContents.h"
#include "Host/GridModel/GridView3DHeaderInfo.h"
#include "Host/Services/ServiceBase.h"
#include "Toolkit/Binding.h"
#include "Toolkit/DisposalWatch.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/PropertyRegistry.h"

namespace CommonControls {

namespace {

using Toolkit::AnchorStyles;

// Registers only a getter, so bindings to DisplayName can read but never write.
void RegisterServiceName() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        Toolkit::PropertyRegistry::Register<Host::ServiceBase, std::string>("DisplayName", &Host::ServiceBase::DisplayName);
    });
}

}  // namespace

// No service, no name binding and no buttons; m_service stays null.
ModeViewTab::ModeViewTab() { InitializeComponent(); }

ModeViewTab::ModeViewTab(Host::ServiceBase* service) {
    // Checked before anything is built, so a null service leaves no half-built tab.
    if (!service) throw Toolkit::ArgumentNullException("service");
    InitializeComponent();
    RegisterServiceName();
    m_service = service;
    // Formatting is on and the label never writes back to the service.
    Toolkit::Bindings::Of(*m_modeNameLabel).Add("Text", *service, "DisplayName", true, Toolkit::DataSourceUpdateMode::Never);
    CreateViewButtons();
}

ModeViewTab::~ModeViewTab() { Dispose(); }

void ModeViewTab::Dispose(bool disposing) {
    // The CheckedChanged subscriptions are cleared before the base disposes the controls.
    if (disposing) m_subscriptions.clear();
    Control::Dispose(disposing);
}

void ModeViewTab::InitializeComponent() {
    SuspendLayout();
    auto modeName = std::make_unique<Toolkit::Label>();
    modeName->SetName("ModeNameLabel");
    modeName->SetBounds(0, 0, 117, 12);
    modeName->SetMargin(Toolkit::Padding(0));
    modeName->SetAnchor(AnchorStyles::Top | AnchorStyles::Left | AnchorStyles::Right);
    modeName->SetTabIndex(1);
    modeName->SetText("ModeNameLabel");

    auto viewArea = std::make_unique<Toolkit::FlowLayoutPanel>();
    viewArea->SetName("ViewAreaFlowLayoutPanel");
    viewArea->SetBounds(0, 15, 117, 50);
    // The view area stretches both ways with the tab; the mode label only across.
    viewArea->SetAnchor(AnchorStyles::Top | AnchorStyles::Bottom | AnchorStyles::Left | AnchorStyles::Right);
    viewArea->SetTabIndex(2);

    auto viewSelection = std::make_unique<Toolkit::FlowLayoutPanel>();
    viewSelection->SetName("ViewSelectionFlowLayoutPanel");
    viewSelection->SetBounds(3, 3, 111, 19);
    viewSelection->SetTabIndex(2);

    auto viewName = std::make_unique<Toolkit::Label>();
    viewName->SetName("ViewNameLabel");
    viewName->SetAutoSize(true);
    viewName->SetBounds(3, 25, 86, 12);
    viewName->SetTabIndex(1);
    viewName->SetText("ViewNameLabel");

    // The view area owns the strip and the view label, the tab owns the other two; the kept
    // pointers refer into those collections.
    m_viewSelectionPanel = &viewArea->Controls().Add(std::move(viewSelection));
    m_viewNameLabel = &viewArea->Controls().Add(std::move(viewName));
    m_modeNameLabel = &Controls().Add(std::move(modeName));
    m_viewAreaPanel = &Controls().Add(std::move(viewArea));

    SetName("ModeViewTab");
    SetSize({117, 68});
    ResumeLayout(false);
}

void ModeViewTab::CreateViewButtons() {
    // One button per item, in item order, which ViewButtons keeps.
    for (const std::shared_ptr<Host::GridView3DContents>& contents : m_service->GridView3DContentsSet().Items()) {
        auto button = std::make_unique<Toolkit::RadioButton>();
        button->SetSize({16, 16});
        button->SetText("");
        // The tag holds the same shared_ptr type the handler casts back to.
        button->SetTag(contents);
        Toolkit::RadioButton& added = m_viewSelectionPanel->Controls().Add(std::move(button));
        m_subscriptions.push_back(added.CheckedChanged.Subscribe(
            [this, &added](Toolkit::Object*, Toolkit::EventArgs&) { ViewButtonCheckedChanged(added); }));
        m_viewButtons.push_back(&added);
    }
}

void ModeViewTab::ViewButtonCheckedChanged(Toolkit::RadioButton& button) {
    // CheckedChanged also fires on the button being unchecked; only the newly checked one acts.
    if (!button.Checked()) return;
    const auto* contents = std::any_cast<std::shared_ptr<Host::GridView3DContents>>(&button.Tag());
    // A tag of another type or a null contents pointer is ignored.
    if (!contents || !*contents) return;
    // This copy holds a share of the view, so it lasts through the calls below even if the service
    // lets go of it.
    const std::shared_ptr<Host::GridView3DContents> view = *contents;
    // Handlers of the service or of ViewChanged may dispose the tab; each check stops before
    // members are touched.
    Toolkit::DisposalWatch watch(*this);
    m_service->GridView3DContentsSet().SetSelectedItem(view);
    if (watch.Gone()) return;
    OnViewChanged(Toolkit::EventArgs::Empty());
    if (watch.Gone()) return;
    SetViewDataSource(view->HeaderInfo());
}

void ModeViewTab::SetViewDataSource(std::shared_ptr<Host::GridView3DHeaderInfo> headerInfo) {
    Toolkit::ControlBindingsCollection& bindings = Toolkit::Bindings::Of(*m_viewNameLabel);
    // The old binding is removed before its header is released, so it never reads a released
    // header.
    bindings.Clear();
    // The binding reads the header it is given; the tab keeps that header alive while it does.
    m_viewHeaderInfo = std::move(headerInfo);
    if (m_viewHeaderInfo) {
        bindings.Add("Text", *m_viewHeaderInfo, "DisplayName", true, Toolkit::DataSourceUpdateMode::Never);
    } else {
        // Without a header the label is cleared instead of keeping the last view's name.
        m_viewNameLabel->SetText("");
    }
}

void ModeViewTab::SetSelected(bool value) {
    // Setting the current value raises nothing; this also ends the chain when siblings are
    // cleared.
    if (value == m_selected) return;
    m_selected = value;
    OnSelectedChanged(Toolkit::EventArgs::Empty());
}

void ModeViewTab::OnSelectedChanged(Toolkit::EventArgs& e) {
    if (m_selected && Parent()) {
        for (Toolkit::Control* sibling : Parent()->Controls().ToVector()) {
            // typeid matches the exact type only: a sibling of a class derived from ModeViewTab is
            // left as it is.
            if (sibling == this || typeid(*sibling) != typeid(ModeViewTab)) continue;
            static_cast<ModeViewTab*>(sibling)->SetSelected(false);
        }
    }
    // Raised after the siblings are cleared, so handlers see at most one selected tab.
    SelectedChanged.Raise(this, e);
}

void ModeViewTab::OnViewChanged(Toolkit::EventArgs& e) { ViewChanged.Raise(this, e); }

}  // namespace CommonControls
