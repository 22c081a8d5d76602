/*
 * Builds a fixed tool window that holds one vertical menu strip below the 22-pixel title panel,
 * and lets the host swap in a menu's items and resize the window to fit them. The constructor runs
 * InitializeComponent first, because SetMenu dereferences the menu pointer that it stores.
 */
#include "CommonControls/CommandTray/CommandHelpWindow.h"

#include <memory>

namespace CommonControls {

CommandHelpWindow::CommandHelpWindow() { InitializeComponent(); }

CommandHelpWindow::~CommandHelpWindow() { Dispose(true); }

void CommandHelpWindow::InitializeComponent() {
    SuspendLayout();
    SetName("CommandHelpWindow");
    SetText("コマンドヘルプ");
    SetStartPosition(Toolkit::FormStartPosition::Manual);
    SetShowInTaskbar(false);
    SetControlBox(true);
    SetMinimizeBox(false);
    SetMaximizeBox(false);
    SetClientSize({318, 228});
    TitlePanel->SetSize({382, 22});

    auto menu = std::make_unique<Toolkit::MenuStrip>();
    menu->SetName("MainMenu");
    menu->SetDock(Toolkit::DockStyle::None);
    menu->SetLayoutStyle(Toolkit::ToolStripLayoutStyle::VerticalStackWithOverflow);
    menu->SetBounds(0, 22, 30, 206);
    menu->SetBackColor(Toolkit::Color::FromArgb(173, 173, 173));
    menu->SetFont(Toolkit::Font("MS UI Gothic", 9.0f));
    menu->SetAutoSize(true);
    // Controls().Add takes ownership and returns a reference to the added strip, so m_mainMenu is
    // a non-owning pointer into the form's controls.
    m_mainMenu = &Controls().Add(std::move(menu));
    ResumeLayout(false);
}

void CommandHelpWindow::SetMenu(Toolkit::MenuStrip& menu) {
    m_mainMenu->Items().Clear();
    // The items are moved out of the caller's strip, so that strip gives them up.
    for (std::unique_ptr<Toolkit::ToolStripItem>& item : menu.Items().TakeAll()) m_mainMenu->Items().AddItem(std::move(item));
    const Toolkit::Size size = m_mainMenu->PreferredSize();
    m_mainMenu->SetSize(size);
    // The client height is the title panel plus the menu: a 22-pixel title and a 150-pixel menu
    // give a client area of menu width by 172.
    SetClientSize({size.Width, TitlePanel->Height() + size.Height});
}

}  // namespace CommonControls
