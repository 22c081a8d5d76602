/*
 * Builds the whole gallery in the constructor as rows of image buttons, image check boxes and
 * image radio buttons, each row followed by a captioned strip of pictures showing that control's
 * looks, then a panel of the toolkit's standard controls and a status label at the bottom. Every
 * image control's handler, and the standard button's, goes through Report, which keeps the last
 * action and rewrites the status label. A close by the user is turned into a hide, and Dispose
 * clears the tool tips before the base class disposes the form.
 */
#include "ControlsGalleryWindow.h"

#include "CommonControls/Controls/DefaultStateImages.h"
#include "Toolkit/Button.h"
#include "Toolkit/CheckBox.h"
#include "Toolkit/Panel.h"
#include "Toolkit/PictureBox.h"
#include "Toolkit/RadioButton.h"

namespace Demo {

using CommonControls::DefaultStateImages;
using CommonControls::StateImageButtonState;
using Toolkit::Color;

namespace {
const Color kText = Color::FromArgb(230, 234, 242);
const Color kDimText = Color::FromArgb(160, 170, 190);
}  // namespace

ControlsGalleryWindow::ControlsGalleryWindow() {
    // Layout is held while the controls are added, and the matching ResumeLayout(false) at the end
    // resumes it without forcing a layout pass.
    SuspendLayout();
    SetText("コントロール見本");
    SetFormBorderStyle(Toolkit::FormBorderStyle::FixedSingle);
    SetMaximizeBox(false);
    // The form and each image button take the artwork's key colour as background, so the area
    // around a drawn shape matches the form behind it.
    SetBackColor(DefaultStateImages::KeyColor());
    SetForeColor(kText);

    AddLabel("画像ボタン (形は絵から、背景色がキー色)", 16, 12, 400, 20);
    const CommonControls::StateImageSet round = DefaultStateImages::RoundButton();
    const char* buttonNames[] = {"丸ボタン 1", "丸ボタン 2", "使用不可"};
    // The buttons are 32 px wide and placed 44 px apart, at x = 16, 60 and 104; the third one (i
    // == 2) is disabled to show that look live.
    for (int i = 0; i < 3; ++i) {
        auto& button = Controls().Add(std::make_unique<CommonControls::StateImageButton>());
        button.SetName(buttonNames[i]);
        button.SetBounds(16 + i * 44, 38, 32, 32);
        button.SetBackColor(DefaultStateImages::KeyColor());
        button.ApplyImageSet(round);
        if (i == 2) button.SetEnabled(false);
        // The handler keeps its own copy of the name. The control itself is owned by Controls(),
        // so m_buttons holds only non-owning pointers.
        const std::string name = buttonNames[i];
        button.Click += [this, name](Toolkit::Object*, Toolkit::EventArgs&) { Report(name + " をクリック"); };
        m_toolTip.SetToolTip(button, name);
        m_buttons.push_back(&button);
    }
    // The strip starts at x = 170, to the right of the buttons, with five pictures 72 px apart
    // (170, 242, 314, 386, 458); the last one ends at 522.
    AddLookStrip({{"通常", round.at(StateImageButtonState::Normal)},
                  {"押下", round.at(StateImageButtonState::Pushed)},
                  {"マウスオン", round.at(StateImageButtonState::MouseOn)},
                  {"フォーカス", round.at(StateImageButtonState::Focused)},
                  {"使用不可", round.at(StateImageButtonState::Disabled)}},
                 170, 34);

    AddLabel("画像チェックボックス", 16, 100, 300, 20);
    for (int i = 0; i < 2; ++i) {
        auto& box = Controls().Add(std::make_unique<CommonControls::StateImageCheckBox>());
        box.SetName(i == 0 ? "チェック 1" : "チェック 2");
        box.SetBounds(16 + i * 36, 126, 22, 22);
        DefaultStateImages::Apply(box);
        // The second box starts checked, so both checked and unchecked looks are visible from the
        // start.
        box.SetChecked(i == 1);
        const std::string name = box.Name();
        // The box is captured by reference, so the handler reads its state after the change.
        box.CheckedChanged += [this, name, &box](Toolkit::Object*, Toolkit::EventArgs&) {
            Report(name + (box.Checked() ? " をオン" : " をオフ"));
        };
        m_toolTip.SetToolTip(box, name);
        m_checkBoxes.push_back(&box);
    }
    // The look strip takes its images from the first check box only.
    const auto& box0 = *m_checkBoxes[0];
    AddLookStrip({{"オフ", box0.UncheckedNormalImage()},
                  {"オフ押下", box0.UncheckedMouseDownImage()},
                  {"オン", box0.CheckedNormalImage()},
                  {"オンマウス", box0.CheckedMouseOnImage()},
                  {"オン不可", box0.CheckedDisabledImage()}},
                 170, 118);

    AddLabel("画像ラジオボタン", 16, 184, 300, 20);
    for (int i = 0; i < 3; ++i) {
        auto& radio = Controls().Add(std::make_unique<CommonControls::StateImageRadioButton>());
        radio.SetName("ラジオ " + std::to_string(i + 1));
        radio.SetBounds(16 + i * 36, 210, 22, 22);
        DefaultStateImages::Apply(radio);
        // The first radio starts selected. The handler reports only when a radio becomes checked,
        // so a radio that loses its check reports nothing.
        radio.SetChecked(i == 0);
        const std::string name = radio.Name();
        radio.CheckedChanged += [this, name, &radio](Toolkit::Object*, Toolkit::EventArgs&) {
            if (radio.Checked()) Report(name + " を選択");
        };
        m_toolTip.SetToolTip(radio, name);
        m_radios.push_back(&radio);
    }
    const auto& radio0 = *m_radios[0];
    AddLookStrip({{"通常", radio0.NormalImage()},
                  {"マウスオン", radio0.MouseOnImage()},
                  {"選択", radio0.SelectedImage()},
                  {"選択押下", radio0.SelectedPushImage()},
                  {"選択不可", radio0.SelectedDisabledImage()}},
                 170, 202);

    // The toolkit's standard controls, on a light panel.
    auto& panel = Controls().Add(std::make_unique<Toolkit::Panel>());
    // The width of 508 matches the status label and leaves a 16 px margin on each side of the 540
    // px client area.
    panel.SetBounds(16, 270, 508, 48);
    panel.SetBorderStyle(Toolkit::BorderStyle::FixedSingle);
    panel.SetBackColor(Color::FromArgb(240, 240, 240));
    panel.SetForeColor(Color::Black());
    auto& standardButton = panel.Controls().Add(std::make_unique<Toolkit::Button>());
    standardButton.SetBounds(8, 10, 90, 28);
    standardButton.SetText("標準ボタン");
    standardButton.Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { Report("標準ボタン をクリック"); };
    auto& standardCheck = panel.Controls().Add(std::make_unique<Toolkit::CheckBox>());
    standardCheck.SetBounds(110, 12, 110, 24);
    standardCheck.SetText("チェック");
    standardCheck.SetChecked(true);
    for (int i = 0; i < 2; ++i) {
        auto& radio = panel.Controls().Add(std::make_unique<Toolkit::RadioButton>());
        radio.SetBounds(230 + i * 100, 12, 95, 24);
        radio.SetText(i == 0 ? "ラジオ A" : "ラジオ B");
        radio.SetChecked(i == 0);
    }

    // m_status is null until this line, and Report checks for that. Report("") then puts the hint
    // text into the new label.
    m_status = &AddLabel("", 16, 328, 508, 20);
    m_status->SetForeColor(kDimText);
    Report("");

    // The status label ends at y = 328 + 20 = 348, which leaves 8 px below it in the 356 px client
    // height.
    SetClientSize({540, 356});
    ResumeLayout(false);
}

ControlsGalleryWindow::~ControlsGalleryWindow() { Dispose(); }

Toolkit::Label& ControlsGalleryWindow::AddLabel(const std::string& text, int x, int y, int width, int height) {
    auto& label = Controls().Add(std::make_unique<Toolkit::Label>());
    label.SetBounds(x, y, width, height);
    label.SetBackColor(Color::Transparent());
    label.SetText(text);
    return label;
}

// Each look is a 64×40 picture at x + i·72. Its caption is 72 px wide and starts 4 px to the left,
// so it is centred right under the picture at y + 40.
void ControlsGalleryWindow::AddLookStrip(const std::vector<std::pair<std::string, std::shared_ptr<Toolkit::Bitmap>>>& looks,
                                         int x, int y) {
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const int left = x + int(i) * 72;
        auto& picture = Controls().Add(std::make_unique<Toolkit::PictureBox>());
        picture.SetBounds(left, y, 64, 40);
        picture.SetSizeMode(Toolkit::PictureBoxSizeMode::CenterImage);
        picture.SetImage(looks[i].second);
        auto& caption = AddLabel(looks[i].first, left - 4, y + 40, 72, 18);
        caption.SetTextAlign(Toolkit::ContentAlignment::TopCenter);
        caption.SetForeColor(kDimText);
    }
}

// m_lastAction is recorded even while there is no status label. An empty action shows the hint;
// any other action gets the "last operation" prefix.
void ControlsGalleryWindow::Report(const std::string& action) {
    m_lastAction = action;
    if (m_status) m_status->SetText(action.empty() ? "クリックした物がここに出ます" : "最後の操作: " + action);
}

// Only UserClosing is cancelled and turned into Hide. Any other close reason goes ahead, and the
// base handler runs in both cases.
void ControlsGalleryWindow::OnFormClosing(Toolkit::FormClosingEventArgs& e) {
    // A floating window of the demo: closing hides it, the browser owns it.
    if (e.CloseReason() == Toolkit::CloseReason::UserClosing) {
        e.SetCancel(true);
        Hide();
    }
    Toolkit::Form::OnFormClosing(e);
}

void ControlsGalleryWindow::Dispose(bool disposing) {
    // Tool tips are removed only on an explicit dispose, before the base class disposes the form
    // and its controls.
    if (disposing) m_toolTip.RemoveAll();
    Toolkit::Form::Dispose(disposing);
}

}  // namespace Demo
