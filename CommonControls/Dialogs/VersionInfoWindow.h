#pragma once
// The version dialog: the application's name, version and rights notice (bound to the host's
// VersionInfo), a close button (Esc too) and a small button that unfolds the list of the modules
// loaded into the process with their versions. The skin in force when it is made is applied once.
//
// The module table (ModuleListDataGridView) is filled but hidden: nothing in the window shows it;
// a skin may.
#include <memory>

#include "CommonControls/Controls/StateImageButton.h"
#include "Toolkit/Form.h"
#include "Toolkit/Label.h"
#include "Toolkit/ListView.h"
#include "Toolkit/Panel.h"
#include "Toolkit/TextBox.h"
#include "Toolkit/ToolTip.h"

namespace Host {
class SkinManager;
class VersionInfo;
}  // namespace Host

namespace CommonControls {

class VersionInfoWindow : public Toolkit::Form {
public:
    // Binds a new VersionInfo (the host's identity and the loaded modules).
    VersionInfoWindow();
    // versionInfo must not be null (ArgumentNullException "versionInfo").
    explicit VersionInfoWindow(std::shared_ptr<Host::VersionInfo> versionInfo);
    VersionInfoWindow(std::shared_ptr<Host::VersionInfo> versionInfo, Host::SkinManager& skins);
    ~VersionInfoWindow() override;
    using Toolkit::Form::Dispose;

    Toolkit::Label* ProductVersionLabel = nullptr;
    Toolkit::Label* CopyrightLabel = nullptr;
    Toolkit::ListView* ModuleListDataGridView = nullptr;
    Toolkit::ColumnHeader* OriginalFilenameColumn = nullptr;
    Toolkit::ColumnHeader* FileVersionColumn = nullptr;
    Toolkit::ColumnHeader* FileDescriptionColumn = nullptr;
    StateImageButton* CloseButton = nullptr;
    Toolkit::TextBox* ModuleListTextBox = nullptr;
    StateImageButton* ShowModuleListButton = nullptr;
    Toolkit::Panel* ModuleListFramePanel = nullptr;
    Toolkit::ToolTip toolTip1;

    const Host::VersionInfo& Version() const { return *m_versionInfo; }
    bool ModuleListShown() const { return m_moduleListShown; }

private:
    void InitializeComponent();
    void Bind();

    std::shared_ptr<Host::VersionInfo> m_versionInfo;
    bool m_moduleListShown = false;
};

}  // namespace CommonControls
