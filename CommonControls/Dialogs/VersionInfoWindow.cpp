/*
 * Builds the version dialog, a borderless window whose key-coloured background corners are
 * see-through. InitializeComponent creates every control first; Bind then ties the labels and the
 * module text box one way to the VersionInfo and fills the module ListView row by row. Only after
 * that is the selected skin applied once to the listed children and the close button captioned.
 * The close button and Escape close the window, and the small modules button toggles the framed
 * module text panel with its own flag.
 */
#include "CommonControls/Dialogs/VersionInfoWindow.h"

#include "CommonControls/Controls/DefaultStateImages.h"
#include "CommonControls/Dialogs/CaptionedStateImages.h"
#include "CommonControls/Resources/Images.h"
#include "CommonControls/WindowFramework/SkinBinding.h"
#include "Host/Services/VersionInfo.h"
#include "Host/Skins/SkinManager.h"
#include "Toolkit/Binding.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/ListViewItem.h"

namespace CommonControls {

namespace {

using Toolkit::AnchorStyles;
using Toolkit::Color;

// Same lookup scheme as the other dialogs, under the "VersionInfoWindow/" prefix.
std::shared_ptr<Toolkit::Bitmap> Art(const std::string& name) {
    return CommonControls::Resources::Images().GetBitmap("VersionInfoWindow/" + name);
}

const Color kTextColor = Color::FromArgb(99, 161, 210);

// Creates a control of type T, names and positions it, and gives it to the parent's collection.
// The parent is either the window or, for the module text box, the frame panel.
template <typename T>
T& AddChild(Toolkit::Control& parent, const char* name, Toolkit::Rectangle bounds) {
    auto child = std::make_unique<T>();
    child->SetName(name);
    child->SetBounds(bounds);
    return parent.Controls().Add(std::move(child));
}

// Sets the key-coloured back colour and the three state pictures. The stem "close", for example,
// gives close_normal.png, close_mouseon.png and close_push.png.
void SetButtonArt(StateImageButton& button, const std::string& stem) {
    button.SetBackColor(DefaultStateImages::KeyColor());
    button.SetNormalImage(Art(stem + "_normal.png"));
    button.SetMouseOnImage(Art(stem + "_mouseon.png"));
    button.SetPushImage(Art(stem + "_push.png"));
}

}  // namespace

VersionInfoWindow::VersionInfoWindow() : VersionInfoWindow(std::make_shared<Host::VersionInfo>()) {}

VersionInfoWindow::VersionInfoWindow(std::shared_ptr<Host::VersionInfo> versionInfo)
    : VersionInfoWindow(std::move(versionInfo), Host::SkinManager::Instance()) {}

VersionInfoWindow::VersionInfoWindow(std::shared_ptr<Host::VersionInfo> versionInfo, Host::SkinManager& skins)
    : m_versionInfo(std::move(versionInfo)) {
    // Thrown before InitializeComponent and Bind, which both dereference m_versionInfo.
    if (!m_versionInfo) throw Toolkit::ArgumentNullException("versionInfo");
    InitializeComponent();
    Bind();
    std::vector<Toolkit::Control*> children{ProductVersionLabel, CopyrightLabel, CloseButton, ModuleListTextBox,
                                           ShowModuleListButton, ModuleListFramePanel};
    SkinBinding skin(*this, "VersionInfoWindow", std::move(children), {}, SkinChangeVariant::InPlace, skins);
    skin.SetSkin(skins.SelectedSkin().get());
    // Its pictures (the window's or the skin's) carry no lettering, and a picture button draws
    // nothing but its picture.
    CaptionedStateImages::Caption(*CloseButton, Toolkit::Font("MS UI Gothic", 12.0f, Toolkit::FontStyle::Regular, Toolkit::GraphicsUnit::Pixel));
}

VersionInfoWindow::~VersionInfoWindow() { Dispose(); }

void VersionInfoWindow::InitializeComponent() {
    SetName("VersionInfoWindow");
    // With no border and no control box, the close button and Escape are the only ways to close
    // the window that it offers.
    SetFormBorderStyle(Toolkit::FormBorderStyle::None);
    SetControlBox(false);
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::CenterParent);
    SetText("バージョン情報");
    SetForeColor(Color::White());
    SetClientSize({480, 270});
    // The background's rounded corners are painted in the key colour and so are see-through.
    SetBackColor(DefaultStateImages::KeyColor());
    SetTransparencyKey(DefaultStateImages::KeyColor());
    SetBackgroundImage(Art("background.png"));
    SetBackgroundImageLayout(Toolkit::ImageLayout::None);

    // AutoSize lets the label grow to fit the bound text instead of the initial width of 100.
    ProductVersionLabel = &AddChild<Toolkit::Label>(*this, "ProductVersionLabel", {8, 57, 100, 12});
    ProductVersionLabel->SetAutoSize(true);
    ProductVersionLabel->SetMargin({2, 0, 2, 0});
    ProductVersionLabel->SetBackColor(Color::Transparent());
    ProductVersionLabel->SetForeColor(kTextColor);

    CopyrightLabel = &AddChild<Toolkit::Label>(*this, "CopyrightLabel", {8, 71, 100, 12});
    CopyrightLabel->SetAutoSize(true);
    CopyrightLabel->SetMargin({2, 0, 2, 0});
    CopyrightLabel->SetAnchor(AnchorStyles::Bottom | AnchorStyles::Left);
    CopyrightLabel->SetBackColor(Color::Transparent());
    CopyrightLabel->SetForeColor(kTextColor);

    ModuleListDataGridView = &AddChild<Toolkit::ListView>(*this, "ModuleListDataGridView", {178, 149, 284, 75});
    ModuleListDataGridView->SetVisible(false);
    ModuleListDataGridView->SetFullRowSelect(true);
    // The three column widths add up to 470, more than the list's 284-pixel width.
    OriginalFilenameColumn = &ModuleListDataGridView->Columns().Add("モジュール名", 150);
    FileVersionColumn = &ModuleListDataGridView->Columns().Add("バージョン", 80);
    FileDescriptionColumn = &ModuleListDataGridView->Columns().Add("説明", 240);

    CloseButton = &AddChild<StateImageButton>(*this, "CloseButton", {197, 238, 86, 18});
    SetButtonArt(*CloseButton, "close");
    CloseButton->SetText("閉じる");
    CloseButton->SetForeColor(Color::White());
    CloseButton->SetAnchor(AnchorStyles::Bottom | AnchorStyles::Left);
    // Together with SetCancelButton below, Escape presses this button, and in a modal window the
    // result closes the dialog.
    CloseButton->SetDialogResult(Toolkit::DialogResult::Cancel);
    // Close is called only when the window is modeless; a modal window is ended by the
    // DialogResult.
    CloseButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        if (!Modal()) Close();
    };
    toolTip1.SetToolTip(*CloseButton, "閉じる");
    SetCancelButton(CloseButton);

    // The text box sits at 1,1 with size 450 x 140 inside this 452 x 142 panel, so a one-pixel
    // frame in the panel's colour shows around it.
    ModuleListFramePanel = &AddChild<Toolkit::Panel>(*this, "ModuleListFramePanel", {14, 86, 452, 142});
    ModuleListFramePanel->SetAnchor(AnchorStyles::Top | AnchorStyles::Bottom | AnchorStyles::Left | AnchorStyles::Right);
    ModuleListFramePanel->SetBackColor(Color::FromArgb(108, 161, 203));
    ModuleListFramePanel->SetVisible(false);

    ModuleListTextBox = &AddChild<Toolkit::TextBox>(*ModuleListFramePanel, "ModuleListTextBox", {1, 1, 450, 140});
    ModuleListTextBox->SetMultiline(true);
    ModuleListTextBox->SetReadOnly(true);
    ModuleListTextBox->SetAnchor(AnchorStyles::Top | AnchorStyles::Bottom | AnchorStyles::Left | AnchorStyles::Right);
    ModuleListTextBox->SetBackColor(Color::FromArgb(0, 43, 76));
    ModuleListTextBox->SetForeColor(Color::FromArgb(108, 161, 203));

    ShowModuleListButton = &AddChild<StateImageButton>(*this, "ShowModuleListButton", {448, 238, 18, 18});
    SetButtonArt(*ShowModuleListButton, "modules");
    ShowModuleListButton->SetAnchor(AnchorStyles::Bottom | AnchorStyles::Right);
    // m_moduleListShown starts false, so the first click shows the panel and the second hides it
    // again.
    ShowModuleListButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        // The panel's own flag: Visible() also answers false while the window itself is hidden.
        m_moduleListShown = !m_moduleListShown;
        ModuleListFramePanel->SetVisible(m_moduleListShown);
    };
    toolTip1.SetToolTip(*ShowModuleListButton, "モジュール情報");
}

void VersionInfoWindow::Bind() {
    using Toolkit::Bindings;
    const auto never = Toolkit::DataSourceUpdateMode::Never;
    // With DataSourceUpdateMode::Never the binding only reads from VersionInfo; nothing typed into
    // the controls is written back.
    Bindings::Of(*ProductVersionLabel).Add("Text", *m_versionInfo, "ApplicationName", false, never);
    Bindings::Of(*CopyrightLabel).Add("Text", *m_versionInfo, "CopyrightText", false, never);
    Bindings::Of(*ModuleListTextBox).Add("Text", *m_versionInfo, "ModuleListString", false, never);
    // One row per module, with its cells in the same order as the three column headers.
    for (const Host::ModuleInfo& module : m_versionInfo->ModuleList())
        ModuleListDataGridView->Items().Add(std::make_shared<Toolkit::ListViewItem>(
            std::vector<std::string>{module.OriginalFilename, module.FileVersion, module.FileDescription}));
}

}  // namespace CommonControls
