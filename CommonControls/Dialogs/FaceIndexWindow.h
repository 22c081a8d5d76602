#pragma once
// "顔インデックス": the layout of a face-index browser (groups, faces, picture information and the
// jump, move and group buttons). It fills nothing itself: a derived window fills the lists in
// InitializeFaceListView and gives the move and group buttons their work. The jump button ends the
// dialog with OK. The face list and the information text stretch with the window.
#include "CommonControls/WindowFramework/SubWindowBase.h"
#include "Toolkit/Button.h"
#include "Toolkit/Label.h"
#include "Toolkit/ListView.h"

namespace Host {
class ServiceManager;
}

namespace CommonControls {

class FaceIndexWindow : public SubWindowBase {
public:
    FaceIndexWindow();
    // The service manager is for derived windows; this one does not use it.
    explicit FaceIndexWindow(Host::ServiceManager* serviceManager);
    ~FaceIndexWindow() override;
    using SubWindowBase::Dispose;

    Toolkit::Label* GroupLabel = nullptr;
    Toolkit::Label* FaceLabel = nullptr;
    Toolkit::ListView* FaceListView = nullptr;
    Toolkit::Button* JumpButton = nullptr;
    Toolkit::Button* MoveButton = nullptr;
    Toolkit::Button* GroupButton = nullptr;
    Toolkit::Label* InfoLabel = nullptr;
    Toolkit::Label* PhotoInfoLabel = nullptr;
    Toolkit::ListView* GroupListView = nullptr;

protected:
    virtual void InitializeFaceListView(Host::ServiceManager* serviceManager);
    virtual void JumpButton_Click();
    virtual void MoveButton_Click();
    virtual void GroupButton_Click();

private:
    void InitializeComponent();
    std::vector<Toolkit::Subscription> m_subscriptions;
};

}  // namespace CommonControls
