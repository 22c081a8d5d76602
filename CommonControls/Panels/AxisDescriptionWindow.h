#pragma once
// A small borderless skinned window that explains the 3D view's axes with the host's picture and
// text. It counts down "あと{0}秒で閉じます。" once a second and closes itself when the count reaches
// 0; "次回からは表示しない" stores ShowAxisDescriptionWindow at once; the close button and Esc close it.
//
// A close that a listener cancels leaves the window as it was: the countdown keeps running and the
// button and Esc still close it. A negative AutoCloseTime counts down from 0.
#include <memory>
#include <string>

#include "CommonControls/Controls/StateImageButton.h"
#include "CommonControls/WindowFramework/SkinBinding.h"
#include "Host/Services/AxisDescriptionWindowSettings.h"
#include "Toolkit/CheckBox.h"
#include "Toolkit/Form.h"
#include "Toolkit/Label.h"
#include "Toolkit/PictureBox.h"
#include "Toolkit/Timer.h"

namespace CommonControls::Panels {

class AxisDescriptionWindow : public Toolkit::Form {
public:
    static constexpr int TimerInterval = 1000;

    // settings: not owned; the shared instance by default.
    explicit AxisDescriptionWindow(Host::AxisDescriptionWindowSettings& settings = Host::AxisDescriptionWindowSettings::Instance());
    ~AxisDescriptionWindow() override;

    const std::shared_ptr<Toolkit::Bitmap>& DescriptionImage() const { return m_pictureBox->Image(); }
    void SetDescriptionImage(std::shared_ptr<Toolkit::Bitmap> image) { m_pictureBox->SetImage(std::move(image)); }
    std::string DescriptionText() const { return m_descriptionLabel->Text(); }
    void SetDescriptionText(const std::string& text) { m_descriptionLabel->SetText(text); }

    // The picture shown when the host gives none.
    static std::shared_ptr<Toolkit::Bitmap> DefaultDescriptionImage();

    // --- what tests and checks read ---
    int RemainTime() const { return m_remainTime; }
    bool Closing() const { return m_closing; }
    bool TimerRunning() const { return m_autoCloseTimer && m_autoCloseTimer->Enabled(); }
    Toolkit::CheckBox& ShowWindowCheckBox() const { return *m_showWindowCheckBox; }
    StateImageButton& CloseButton() const { return *m_closeButton; }
    Toolkit::Label& RemainTimeLabel() const { return *m_remainTimeLabel; }
    Toolkit::Label& TitleLabel() const { return *m_titleLabel; }

protected:
    void OnLoad(Toolkit::EventArgs& e) override;
    void OnShown(Toolkit::EventArgs& e) override;
    void OnFormClosing(Toolkit::FormClosingEventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    void BuildLayout();
    void ShowRemainTime();
    void OnTimerTick();
    void CaptionCloseButton();

    Host::AxisDescriptionWindowSettings& m_settings;
    std::unique_ptr<Toolkit::Timer> m_autoCloseTimer;
    Toolkit::CheckBox* m_showWindowCheckBox = nullptr;
    StateImageButton* m_closeButton = nullptr;
    Toolkit::PictureBox* m_pictureBox = nullptr;
    Toolkit::Label* m_descriptionLabel = nullptr;
    Toolkit::Label* m_remainTimeLabel = nullptr;
    Toolkit::Label* m_titleLabel = nullptr;
    bool m_closing = false;
    std::string m_remainTimeFormat;
    int m_remainTime = 0;
    std::unique_ptr<SkinBinding> m_skin;
    std::shared_ptr<Toolkit::Bitmap> m_captionedClose;  // the normal picture last captioned
    bool m_disposed = false;
};

}  // namespace CommonControls::Panels
