#pragma once
// "コマンドヘルプ": a small tool window that shows a vertical menu supplied by the host.
#include "CommonControls/WindowFramework/SubWindowBase.h"
#include "Toolkit/MenuStrip.h"

namespace CommonControls {

class CommandHelpWindow : public SubWindowBase {
public:
    CommandHelpWindow();
    ~CommandHelpWindow() override;

    // Moves every item of menu into MainMenu (replacing its items) and shapes the window to the
    // title bar plus the menu.
    void SetMenu(Toolkit::MenuStrip& menu);

    Toolkit::MenuStrip& MainMenu() const { return *m_mainMenu; }

private:
    void InitializeComponent();

    Toolkit::MenuStrip* m_mainMenu = nullptr;
};

}  // namespace CommonControls
