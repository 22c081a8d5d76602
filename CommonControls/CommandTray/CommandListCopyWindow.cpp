/*
 * Builds the command-picking dialog: a tree of installed services and their commands, with OK and
 * Cancel buttons. InitializeComponent creates the controls and wires the selection and button
 * events. BuildTree runs only when a service manager is passed, and it fills the tree from the
 * static ServiceManager::Services() list. Each node's tag holds a shared pointer to its service or
 * command, and TargetCommand reads the selected node's tag back. The buttons only set the dialog
 * result, so the caller reads TargetCommand after the dialog closes.
 */
#include "CommonControls/CommandTray/CommandListCopyWindow.h"

#include <memory>

#include "Host/Commands/Commands.h"
#include "Host/Services/ServiceManager.h"

namespace CommonControls {

namespace {

using Toolkit::AnchorStyles;

// Node tags: the service or the command, kept alive by the tag.
using ServiceTag = std::shared_ptr<Host::ServiceBase>;
using CommandTag = std::shared_ptr<Host::CommandBase>;

}  // namespace

CommandListCopyWindow::CommandListCopyWindow() { InitializeComponent(); }

CommandListCopyWindow::CommandListCopyWindow(const Host::ServiceManager* serviceManager) {
    InitializeComponent();
    // The pointer is only tested for null; the services themselves come from the static list.
    if (serviceManager) BuildTree();
}

CommandListCopyWindow::~CommandListCopyWindow() { Dispose(true); }

void CommandListCopyWindow::InitializeComponent() {
    SuspendLayout();
    SetName("CommandListCopyWindow");
    SetText("コピー先選択");
    SetStartPosition(Toolkit::FormStartPosition::CenterParent);
    SetShowInTaskbar(false);
    SetControlBox(true);
    SetMinimizeBox(false);
    SetMaximizeBox(false);
    SetClientSize({373, 284});
    TitlePanel->SetSize({382, 22});

    auto tree = std::make_unique<Toolkit::TreeView>();
    tree->SetName("CommandListCopyTreeView");
    tree->SetBounds(8, 30, 357, 216);
    tree->SetAnchor(AnchorStyles::Top | AnchorStyles::Bottom | AnchorStyles::Left | AnchorStyles::Right);
    tree->SetTabIndex(0);
    m_treeView = &Controls().Add(std::move(tree));

    auto ok = std::make_unique<Toolkit::Button>();
    ok->SetName("AcceptButton");
    ok->SetText("OK");
    ok->SetBounds(211, 254, 75, 25);
    ok->SetAnchor(AnchorStyles::Bottom | AnchorStyles::Right);
    // Starts disabled until AfterSelect reports a childless node.
    ok->SetEnabled(false);
    ok->SetTabIndex(1);
    m_acceptButton = &Controls().Add(std::move(ok));

    auto cancel = std::make_unique<Toolkit::Button>();
    cancel->SetName("CancelButton");
    cancel->SetText("キャンセル");
    cancel->SetBounds(290, 254, 75, 25);
    cancel->SetAnchor(AnchorStyles::Bottom | AnchorStyles::Right);
    cancel->SetTabIndex(2);
    m_cancelButton = &Controls().Add(std::move(cancel));

    m_treeView->AfterSelect += [this](Toolkit::Object*, Toolkit::TreeViewEventArgs& e) {
        // A null node, as when the selection is cleared, disables OK.
        m_acceptButton->SetEnabled(e.Node() && e.Node()->Nodes().Empty());
    };
    m_acceptButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { SetDialogResult(Toolkit::DialogResult::OK); };
    m_cancelButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { SetDialogResult(Toolkit::DialogResult::Cancel); };
    ResumeLayout(false);
}

void CommandListCopyWindow::BuildTree() {
    // BeginUpdate and EndUpdate bracket the fill so the tree repaints once rather than once per
    // node.
    m_treeView->BeginUpdate();
    for (const std::shared_ptr<Host::ServiceBase>& service : Host::ServiceManager::Services().Items()) {
        // An uninstalled service is skipped together with all of its commands.
        if (!service->Installed()) continue;
        auto serviceNode = std::make_unique<Toolkit::TreeNode>(service->DisplayName());
        serviceNode->SetTag(ServiceTag(service));
        for (const std::shared_ptr<Host::CommandBase>& command : service->Commands().Items()) {
            auto commandNode = std::make_unique<Toolkit::TreeNode>(command->DisplayName());
            commandNode->SetToolTipText(command->Description());
            // The tag's shared pointer keeps the command alive as long as the node, so the pointer
            // that TargetCommand returns stays valid while the tree holds it.
            commandNode->SetTag(CommandTag(command));
            serviceNode->Nodes().Add(std::move(commandNode));
        }
        m_treeView->Nodes().Add(std::move(serviceNode));
    }
    // Every service is expanded so its commands are visible without clicking.
    m_treeView->ExpandAll();
    m_treeView->EndUpdate();
}

Host::CommandBase* CommandListCopyWindow::TargetCommand() const {
    const Toolkit::TreeNode* node = m_treeView->SelectedNode();
    if (!node) return nullptr;
    // any_cast on a pointer gives null instead of throwing when the tag holds another type, such
    // as a ServiceTag, or nothing at all.
    const auto* command = std::any_cast<CommandTag>(&node->Tag());
    return command ? command->get() : nullptr;
}

}  // namespace CommonControls
