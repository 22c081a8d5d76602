#pragma once
// A borderless top-most notice shown for a moment while the host switches modes ("モード切替中...")
// or reloads ("再読み込み中..."), white text on its background picture. It takes no input and has no
// task-bar entry.
#include <memory>

#include "CommonControls/WindowFramework/StatusTextLabel.h"
#include "Toolkit/Form.h"

namespace Toolkit {
class Bitmap;
}

namespace CommonControls {

class ModeChangingWindow : public Toolkit::Form {
public:
    static constexpr const char* ModeChangingText = "モード切替中...";
    static constexpr const char* ReloadingText = "再読み込み中...";

    ModeChangingWindow();
    ~ModeChangingWindow() override;
    using Toolkit::Form::Dispose;

    // True: "モード切替中..." shows; false: "再読み込み中..." shows.
    bool ModeChanging() const;
    void SetModeChanging(bool value);

    StatusTextLabel& ModeChangingLabel() const { return *m_label1; }
    StatusTextLabel& ReloadingLabel() const { return *m_label2; }

    // The built-in background: a 300 × 70 plate.
    static std::shared_ptr<Toolkit::Bitmap> CreateBackgroundPicture();

protected:
    bool ShowWithoutActivation() const override { return true; }

private:
    void InitializeComponent();

    StatusTextLabel* m_label1 = nullptr;
    StatusTextLabel* m_label2 = nullptr;
    // label1's own visibility (Visible() also asks the window, hidden until shown).
    bool m_modeChanging = true;
};

}  // namespace CommonControls
