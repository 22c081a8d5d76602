#pragma once
// The splash window shown while the application starts: the application's name, version and rights
// notice (bound to the host's VersionInfo), a nine-frame progress animation and a cancel button
// "中止" that closes the window. The skin in force when it is made is applied once; later skin
// changes are not followed.
//
// The animation runs from Show() until disposal: every 500 ms tick shows the next frame, 0 to 8 and
// round again, starting with frame 0.
#include <memory>

#include "CommonControls/Controls/StateImageButton.h"
#include "CommonControls/WindowFramework/SubWindowBase.h"
#include "Toolkit/ImageList.h"
#include "Toolkit/Label.h"
#include "Toolkit/PictureBox.h"
#include "Toolkit/Timer.h"

namespace Host {
class SkinManager;
class VersionInfo;
}  // namespace Host

namespace CommonControls {

class StartupWindow : public SubWindowBase {
public:
    static constexpr int animationInterval = 500;
    static constexpr int FrameCount = 9;

    // Binds a new VersionInfo (the host's identity and the loaded modules).
    StartupWindow();
    // versionInfo must not be null (ArgumentNullException "versionInfo").
    explicit StartupWindow(std::shared_ptr<Host::VersionInfo> versionInfo);
    StartupWindow(std::shared_ptr<Host::VersionInfo> versionInfo, Host::SkinManager& skins);
    ~StartupWindow() override;
    using SubWindowBase::Dispose;
    using SubWindowBase::Show;

    // Shows the window and starts the animation.
    void Show();

    StateImageButton* CancelButton = nullptr;
    Toolkit::Label* ProductVersionLabel = nullptr;
    Toolkit::Label* CopyrightLabel = nullptr;
    Toolkit::PictureBox* ProgressPictureBox = nullptr;
    Toolkit::ImageList ProgressImageList;

    const Host::VersionInfo& Version() const { return *m_versionInfo; }
    // The frame on show (-1 before the first tick) and the one the next tick shows.
    int DisplayedFrame() const { return m_displayedFrame; }
    int NextFrame() const { return m_imageNum; }
    bool IsAnimating() const { return myTimer && myTimer->Enabled(); }

protected:
    void Dispose(bool disposing) override;

private:
    void InitializeComponent();
    void Bind();
    void OnAnimationTick();

    std::shared_ptr<Host::VersionInfo> m_versionInfo;
    int m_imageNum = 0;
    int m_displayedFrame = -1;
    std::unique_ptr<Toolkit::Timer> myTimer;
};

}  // namespace CommonControls
