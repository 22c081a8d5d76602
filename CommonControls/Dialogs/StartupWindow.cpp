/*
 * Builds the splash window and runs its progress animation. The constructor creates the controls,
 * binds the two labels to the VersionInfo, creates the animation timer without starting it,
 * applies the selected skin to the listed children and then captions the cancel button. Show()
 * starts the timer. Each tick puts the next ImageList frame into the picture box until Dispose
 * stops and disposes the timer. The cancel button closes the window itself only when the window is
 * modeless; Escape on that button closes it in either case.
 */
#include "CommonControls/Dialogs/StartupWindow.h"

#include <cstdio>

#include "CommonControls/Controls/DefaultStateImages.h"
#include "CommonControls/Dialogs/CaptionedStateImages.h"
#include "CommonControls/Resources/Images.h"
#include "CommonControls/WindowFramework/SkinBinding.h"
#include "Host/Services/VersionInfo.h"
#include "Host/Skins/SkinManager.h"
#include "Toolkit/Binding.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls {

namespace {

// Looks up the window's pictures under its own prefix in the shared image resources, e.g.
// "cancel_push.png" becomes "StartupWindow/cancel_push.png".
std::shared_ptr<Toolkit::Bitmap> Art(const std::string& name) {
    return CommonControls::Resources::Images().GetBitmap("StartupWindow/" + name);
}

const Toolkit::Color kTextColor = Toolkit::Color::FromArgb(57, 87, 113);

// Creates a right-aligned, transparent label in the window's text colour, hands it to the parent's
// control collection and returns the reference the collection gives back.
Toolkit::Label& AddLabel(Toolkit::Control& parent, const char* name, Toolkit::Rectangle bounds) {
    auto label = std::make_unique<Toolkit::Label>();
    label->SetName(name);
    label->SetBounds(bounds);
    label->SetTextAlign(Toolkit::ContentAlignment::MiddleRight);
    label->SetBackColor(Toolkit::Color::Transparent());
    label->SetForeColor(kTextColor);
    return parent.Controls().Add(std::move(label));
}

}  // namespace

StartupWindow::StartupWindow() : StartupWindow(std::make_shared<Host::VersionInfo>()) {}

StartupWindow::StartupWindow(std::shared_ptr<Host::VersionInfo> versionInfo)
    : StartupWindow(std::move(versionInfo), Host::SkinManager::Instance()) {}

StartupWindow::StartupWindow(std::shared_ptr<Host::VersionInfo> versionInfo, Host::SkinManager& skins)
    : m_versionInfo(std::move(versionInfo)) {
    // Checked before InitializeComponent and Bind, because Bind dereferences m_versionInfo.
    if (!m_versionInfo) throw Toolkit::ArgumentNullException("versionInfo");
    InitializeComponent();
    Bind();
    // The skin can only be applied once InitializeComponent has created the listed children;
    // otherwise these pointers would still be null.
    SkinBinding skin(*this, "StartupWindow",
                     {TitlePanel, CancelButton, ProductVersionLabel, CopyrightLabel, ProgressPictureBox}, {},
                     SkinChangeVariant::InPlace, skins);
    skin.SetSkin(skins.SelectedSkin().get());
    // Its pictures (the window's or the skin's) carry no lettering, and a picture button draws
    // nothing but its picture.
    CaptionedStateImages::Caption(*CancelButton, Toolkit::Font("MS UI Gothic", 12.0f, Toolkit::FontStyle::Regular, Toolkit::GraphicsUnit::Pixel));
}

StartupWindow::~StartupWindow() { Dispose(); }

void StartupWindow::InitializeComponent() {
    SetName("StartupWindow");
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::CenterScreen);
    SetClientSize({480, 270});
    TitlePanel->SetSize({588, 22});
    SetText("起動中");
    SetBackgroundImage(Art("background.png"));
    SetBackgroundImageLayout(Toolkit::ImageLayout::None);

    auto cancel = std::make_unique<StateImageButton>();
    cancel->SetName("CancelButton");
    cancel->SetBounds(384, 221, 88, 20);
    cancel->SetBackColor(DefaultStateImages::KeyColor());
    cancel->SetNormalImage(Art("cancel_normal.png"));
    cancel->SetMouseOnImage(Art("cancel_mouseon.png"));
    cancel->SetPushImage(Art("cancel_push.png"));
    cancel->SetText("中止");
    cancel->SetForeColor(Toolkit::Color::White());
    cancel->SetTabIndex(0);
    // When the window is shown modally, this result is what ends the dialog on a click.
    cancel->SetDialogResult(Toolkit::DialogResult::Cancel);
    CancelButton = &Controls().Add(std::move(cancel));
    // In a modal window the DialogResult already closes it, so Close is called here only for a
    // modeless window.
    CancelButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        if (!Modal()) Close();
    };
    // Escape is marked handled and closes the window whether or not it is modal.
    CancelButton->KeyDown += [this](Toolkit::Object*, Toolkit::KeyEventArgs& e) {
        if (e.KeyCode() != Toolkit::Keys::Escape) return;
        e.SetHandled(true);
        Close();
    };

    ProductVersionLabel = &AddLabel(*this, "ProductVersionLabel", {7, 242, 464, 12});
    CopyrightLabel = &AddLabel(*this, "CopyrightLabel", {7, 254, 464, 12});

    auto picture = std::make_unique<Toolkit::PictureBox>();
    picture->SetName("ProgressPictureBox");
    picture->SetBounds(385, 208, 86, 10);
    picture->SetTabStop(false);
    ProgressPictureBox = &Controls().Add(std::move(picture));

    // The frame size matches the picture box's 86 x 10 bounds. Frame 3, for example, is stored
    // under the key "splash_loading03.bmp" and loaded from "StartupWindow/splash_loading03.png".
    ProgressImageList.SetImageSize({86, 10});
    ProgressImageList.SetColorDepth(Toolkit::ColorDepth::Depth32Bit);
    ProgressImageList.SetTransparentColor(Toolkit::Color::Transparent());
    for (int frame = 0; frame < FrameCount; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "splash_loading%02d", frame);
        ProgressImageList.Add(std::string(name) + ".bmp", Art(std::string(name) + ".png"));
    }
}

void StartupWindow::Bind() {
    using Toolkit::Bindings;
    Bindings::Of(*ProductVersionLabel).Add("Text", *m_versionInfo, "ApplicationName", false, Toolkit::DataSourceUpdateMode::Never);
    Bindings::Of(*CopyrightLabel).Add("Text", *m_versionInfo, "CopyrightText", false, Toolkit::DataSourceUpdateMode::Never);
    // Starting at 0 makes the first tick show frame 0. The timer is only created here; Show()
    // starts it.
    m_imageNum = 0;
    myTimer = std::make_unique<Toolkit::Timer>(animationInterval);
    myTimer->Tick += [this](Toolkit::Object*, Toolkit::EventArgs&) { OnAnimationTick(); };
}

void StartupWindow::Show() {
    SubWindowBase::Show();
    // A disposed window never restarts the timer.
    if (myTimer && !IsDisposed()) myTimer->Start();
}

void StartupWindow::OnAnimationTick() {
    // A tick that arrives after disposal must not touch the destroyed picture box.
    if (IsDisposed()) return;
    ProgressPictureBox->SetImage(ProgressImageList.Image(m_imageNum));
    m_displayedFrame = m_imageNum;
    // Wraps after the last frame: (8 + 1) % 9 gives 0.
    m_imageNum = (m_imageNum + 1) % FrameCount;
}

void StartupWindow::Dispose(bool disposing) {
    // The timer is stopped before the base class tears down the controls, so that no tick fires in
    // between.
    if (myTimer) {
        myTimer->Stop();
        myTimer->Dispose();
    }
    SubWindowBase::Dispose(disposing);
}

}  // namespace CommonControls
