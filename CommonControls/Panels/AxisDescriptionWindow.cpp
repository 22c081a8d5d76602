/*
 * Builds a borderless, partly see-through window that explains the 3D view's axes and closes
 * itself after a countdown. The constructor lays out the child controls, then hands them to a
 * SkinBinding whose fix-up re-captions the close button. OnLoad reads the countdown length from
 * the settings, and OnShown starts the single timer. Each tick shows the seconds left until the
 * count reaches zero, then closes the window. OnFormClosing sets m_closing once the close is
 * final, and from then on the timer, check-box and close-button handlers do nothing.
 */
#include "CommonControls/Panels/AxisDescriptionWindow.h"

#include <algorithm>

#include "CommonControls/Controls/DefaultStateImages.h"
#include "CommonControls/Dialogs/CaptionedStateImages.h"
#include "CommonControls/Panels/CommonControlsResources.h"
#include "CommonControls/Panels/PanelSkinProperties.h"
#include "CommonControls/Resources/Images.h"

namespace CommonControls::Panels {

namespace {

using Toolkit::Color;

const Color kTextColor = Color::FromArgb(224, 224, 192);

// Every picture comes from the shared image resources under the AxisDescriptionWindow/ prefix.
std::shared_ptr<Toolkit::Bitmap> Art(const char* name) {
    return CommonControls::Resources::Images().GetBitmap(std::string("AxisDescriptionWindow/") + name);
}

template <typename T>
T& AddChild(Toolkit::Control& parent, const char* name, Toolkit::Rectangle bounds) {
    // The new control is moved into the parent's control collection; the window keeps only the
    // returned reference, as a raw pointer.
    auto child = std::make_unique<T>();
    child->SetName(name);
    child->SetBounds(bounds);
    return parent.Controls().Add(std::move(child));
}

// Replaces only the first {0}: with the format "{0} s" and the value 5, the text is "5 s"; a
// format without the hole comes back unchanged.
std::string Format(const std::string& format, int value) {
    std::string text = format;
    const std::string hole = "{0}";
    if (const auto at = text.find(hole); at != std::string::npos) text.replace(at, hole.size(), std::to_string(value));
    return text;
}

}  // namespace

AxisDescriptionWindow::AxisDescriptionWindow(Host::AxisDescriptionWindowSettings& settings) : m_settings(settings) {
    PanelSkinProperties::RegisterOnce();
    // The layout has to exist first, because the skin binding is given pointers to the controls it
    // creates.
    BuildLayout();
    m_skin = std::make_unique<SkinBinding>(
        *this, "AxisDescriptionWindow",
        std::vector<Toolkit::Control*>{m_showWindowCheckBox, m_closeButton, m_pictureBox, m_descriptionLabel,
                                       m_remainTimeLabel, m_titleLabel},
        std::vector<Toolkit::Control*>{}, SkinChangeVariant::InPlace);
    m_skin->SetFixUp([this] { CaptionCloseButton(); });
    m_skin->Start();
    // If Start already ran the fix-up, the check at the top of CaptionCloseButton makes this call
    // do nothing.
    CaptionCloseButton();
}

// The button's pictures (the window's or a skin's) carry no lettering, and a picture button draws
// nothing but its picture: its caption is drawn into them. A skin that brings no pictures for it
// leaves the captioned ones, which are not lettered twice.
void AxisDescriptionWindow::CaptionCloseButton() {
    // Compares picture pointers: when the normal picture is still the one captioned last time,
    // captioning again would letter it twice.
    if (m_captionedClose && m_closeButton->NormalImage() == m_captionedClose) return;
    CaptionedStateImages::Caption(*m_closeButton, Toolkit::Font("MS UI Gothic", 12.0f, Toolkit::FontStyle::Regular,
                                                                Toolkit::GraphicsUnit::Pixel));
    m_captionedClose = m_closeButton->NormalImage();
}

AxisDescriptionWindow::~AxisDescriptionWindow() { Dispose(true); }

std::shared_ptr<Toolkit::Bitmap> AxisDescriptionWindow::DefaultDescriptionImage() { return Art("axes.png"); }

void AxisDescriptionWindow::BuildLayout() {
    SetFormBorderStyle(Toolkit::FormBorderStyle::None);
    SetControlBox(false);
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::Manual);
    SetText("AxisDescriptionWindow");
    SetClientSize({480, 270});
    // The background's rounded corners are painted in the key colour and so are see-through.
    SetBackColor(DefaultStateImages::KeyColor());
    SetTransparencyKey(DefaultStateImages::KeyColor());
    SetBackgroundImage(Art("background.png"));
    SetBackgroundImageLayout(Toolkit::ImageLayout::None);

    // Created here but started only in OnShown.
    m_autoCloseTimer = std::make_unique<Toolkit::Timer>(TimerInterval);
    m_autoCloseTimer->Tick += [this](Toolkit::Object*, Toolkit::EventArgs&) { OnTimerTick(); };

    m_showWindowCheckBox = &AddChild<Toolkit::CheckBox>(*this, "ShowWindowCheckBox", {339, 240, 139, 16});
    // The toolkit's check box does not size itself: wide enough for its text.
    m_showWindowCheckBox->SetText("次回からは表示しない");
    m_showWindowCheckBox->SetBackColor(Color::Transparent());
    m_showWindowCheckBox->SetForeColor(Color::FromArgb(87, 109, 125));
    m_showWindowCheckBox->SetTabIndex(1);
    m_showWindowCheckBox->CheckedChanged += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        if (m_closing) return;
        // A ticked box means the window should not be shown, so the setting stores the opposite,
        // and it is saved on every change.
        m_settings.SetShowAxisDescriptionWindow(!m_showWindowCheckBox->Checked());
        m_settings.Save();
    };

    m_closeButton = &AddChild<StateImageButton>(*this, "CloseButton", {197, 238, 86, 18});
    m_closeButton->SetBackColor(DefaultStateImages::KeyColor());
    m_closeButton->SetNormalImage(Art("close_normal.png"));
    m_closeButton->SetMouseOnImage(Art("close_mouseon.png"));
    m_closeButton->SetPushImage(Art("close_push.png"));
    m_closeButton->SetTabIndex(0);
    m_closeButton->SetText("閉じる");
    m_closeButton->SetForeColor(kTextColor);
    m_closeButton->SetDialogResult(Toolkit::DialogResult::Cancel);
    m_closeButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        // Ignored once closing has begun.
        if (!m_closing) Close();
    };
    SetCancelButton(m_closeButton);

    m_pictureBox = &AddChild<Toolkit::PictureBox>(*this, "AxisDescriptionPictureBox", {43, 71, 128, 128});
    m_pictureBox->SetBackColor(Color::Transparent());
    m_pictureBox->SetTabStop(false);

    m_descriptionLabel = &AddChild<Toolkit::Label>(*this, "AxisDescriptionLabel", {182, 68, 286, 134});
    m_descriptionLabel->SetBackColor(Color::Transparent());
    m_descriptionLabel->SetForeColor(kTextColor);

    m_remainTimeLabel = &AddChild<Toolkit::Label>(*this, "RemainTimeLabel", {12, 209, 100, 12});
    m_remainTimeLabel->SetAutoSize(true);
    m_remainTimeLabel->SetBackColor(Color::Transparent());
    m_remainTimeLabel->SetForeColor(kTextColor);
    m_remainTimeLabel->SetVisible(false);

    m_titleLabel = &AddChild<Toolkit::Label>(*this, "TitleLabel", {40, 40, 400, 20});
    m_titleLabel->SetTextAlign(Toolkit::ContentAlignment::MiddleCenter);
    m_titleLabel->SetBackColor(Color::Transparent());
    m_titleLabel->SetForeColor(kTextColor);
    m_titleLabel->SetText("3Dビューの表示内容について");
}

void AxisDescriptionWindow::ShowRemainTime() {
    m_remainTimeLabel->SetText(Format(m_remainTimeFormat, m_remainTime));
}

void AxisDescriptionWindow::OnLoad(Toolkit::EventArgs& e) {
    m_remainTimeFormat = CommonControlsResources().GetString("AxisDescriptionWindow.RemainTimeFormat");
    // A negative time would start the count below 0 and never reach the tick that closes.
    m_remainTime = std::max(0, m_settings.AutoCloseTime() / 1000);
    ShowRemainTime();
    Form::OnLoad(e);
}

void AxisDescriptionWindow::OnShown(Toolkit::EventArgs& e) {
    // The timer is not started if the window began closing before it was shown.
    if (!m_closing && m_autoCloseTimer) m_autoCloseTimer->Start();
    Form::OnShown(e);
}

void AxisDescriptionWindow::OnTimerTick() {
    if (m_closing) return;
    // From 3 the ticks show 2, 1 and 0, and the last of them closes; a count that starts at 0 goes
    // to -1, shows nothing and closes on the first tick.
    m_remainTime -= 1;
    if (m_remainTime >= 0) ShowRemainTime();
    if (m_remainTime <= 0) Close();
}

void AxisDescriptionWindow::OnFormClosing(Toolkit::FormClosingEventArgs& e) {
    // Once the close is final, later closing events only reach the base class, so nothing here is
    // released twice.
    if (m_closing) {
        Form::OnFormClosing(e);
        return;
    }
    // Listeners hear first: a close they cancel leaves the countdown and the close button working.
    Form::OnFormClosing(e);
    if (e.Cancel()) return;
    // Set before the timer and skin are released, so the tick, click and check-box handlers return
    // early from here on.
    m_closing = true;
    // The close may come from the timer's own tick: stop and release it, but keep the object.
    if (m_autoCloseTimer) {
        m_autoCloseTimer->Stop();
        m_autoCloseTimer->Dispose();
    }
    m_skin->Dispose();
}

void AxisDescriptionWindow::Dispose(bool disposing) {
    // m_disposed makes the release run only once, even when the destructor follows an explicit
    // Dispose.
    if (!m_disposed && disposing) {
        m_disposed = true;
        if (m_skin) m_skin->Dispose();
        if (m_autoCloseTimer) m_autoCloseTimer->Dispose();
    }
    Form::Dispose(disposing);
}

}  // namespace CommonControls::Panels
