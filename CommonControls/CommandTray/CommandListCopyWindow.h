#pragma once
// "コピー先選択": a modal dialog listing every installed service with its commands in a tree, from
// which the user picks one command. OK is enabled exactly on a node without children (a command,
// or a service that has none); TargetCommand is the chosen command, or null.
#include "CommonControls/WindowFramework/SubWindowBase.h"
#include "Host/Commands/CommandBase.h"
#include "Toolkit/Button.h"
#include "Toolkit/TreeView.h"

namespace Host {
class ServiceManager;
}

namespace CommonControls {

class CommandListCopyWindow : public SubWindowBase {
public:
    // An empty tree.
    CommandListCopyWindow();
    // The installed services of ServiceManager::Services(), in order; null gives an empty tree.
    explicit CommandListCopyWindow(const Host::ServiceManager* serviceManager);
    ~CommandListCopyWindow() override;

    // The command of the selected node; null when none is selected or it is a service.
    Host::CommandBase* TargetCommand() const;

    Toolkit::TreeView& CommandListCopyTreeView() const { return *m_treeView; }
    Toolkit::Button& AcceptButton() const { return *m_acceptButton; }
    Toolkit::Button& CancelButton() const { return *m_cancelButton; }

private:
    void InitializeComponent();
    void BuildTree();

    Toolkit::TreeView* m_treeView = nullptr;
    Toolkit::Button* m_acceptButton = nullptr;
    Toolkit::Button* m_cancelButton = nullptr;
};

}  // namespace CommonControls
