#pragma once
// The skinned frame of the library's dialogs and tool windows: a borderless window that draws its
// own title bar from pictures (icon, title, help / minimize / maximize or restore / close buttons),
// moves by dragging the title, resizes by the grip in its lower-right corner, and asks its
// listeners (WindowStateChanging) before it minimizes, maximizes or restores.
//
// ControlBox, HelpButton, MinimizeBox, MaximizeBox and SizeGripStyle are plain values read once when
// the window loads; derived windows set them in their constructor. A hidden button right of a
// visible one leaves a gap (the buttons keep their places).
//
// While the title or the grip is dragged the pointer is confined (Toolkit::Cursor::SetClip): to the
// rectangle that lets half the window leave the working area, or to the sizes the window may take.
// The confinement ends with the drag, and also whenever the drag ends without its button release
// (the capture is lost, the window is deactivated, hidden or disposed), so that the pointer is never
// left trapped.
//
// Built with bCloseF4 false, the window hides instead of closing when the user closes it, and closes
// for good only for other reasons (owner closing, application exit) or when disposed.
#include <memory>
#include <string>

#include "CommonControls/Controls/StateImageButton.h"
#include "CommonControls/Controls/StateImageButtonState.h"
#include "CommonControls/WindowFramework/GestureWindowBase.h"
#include "CommonControls/WindowFramework/WindowStateChangingEventArgs.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Form.h"
#include "Toolkit/Label.h"
#include "Toolkit/Panel.h"
#include "Toolkit/PictureBox.h"
#include "Toolkit/SizeGripStyle.h"
#include "Toolkit/ToolTip.h"

namespace CommonControls {


class SubWindowBase : public GestureWindowBase {
public:
    SubWindowBase() : SubWindowBase(true) {}
    explicit SubWindowBase(bool bCloseF4);
    ~SubWindowBase() override;
    using GestureWindowBase::Dispose;

    static constexpr Toolkit::Color s_foreColorActive = Toolkit::Color::White();
    static constexpr Toolkit::Color s_foreColorInactive = Toolkit::Color::FromArgb(185, 186, 162);

    bool ControlBox() const { return m_controlBox; }
    void SetControlBox(bool value) { m_controlBox = value; }
    bool HelpButton() const { return m_helpButton; }
    void SetHelpButton(bool value) { m_helpButton = value; }
    bool MinimizeBox() const { return m_minimizeBox; }
    void SetMinimizeBox(bool value) { m_minimizeBox = value; }
    bool MaximizeBox() const { return m_maximizeBox; }
    void SetMaximizeBox(bool value) { m_maximizeBox = value; }
    Toolkit::SizeGripStyle SizeGripStyle() const { return m_sizeGripStyle; }
    void SetSizeGripStyle(Toolkit::SizeGripStyle value) { m_sizeGripStyle = value; }

    // Sets the title label and the window text; reading returns the window text.
    void SetText(const std::string& text) override;

    // The platform border around the client area. It never brings a caption (the title bar is part
    // of the client area), and X11 window managers draw no thin border without a caption, so the
    // window stays frameless on screen: the border only counts between Size and ClientSize.
    // Changing it keeps the client size.
    Toolkit::FormBorderStyle FormBorderStyle() const { return m_formBorderStyle; }
    void SetFormBorderStyle(Toolkit::FormBorderStyle style);

    const std::shared_ptr<Toolkit::Bitmap>& IconImage() const;
    void SetIconImage(std::shared_ptr<Toolkit::Bitmap> image);

    // Setting also swaps the maximize and restore buttons and shows or hides the grip.
    Toolkit::FormWindowState WindowState() const { return Toolkit::Form::WindowState(); }
    void SetWindowState(Toolkit::FormWindowState state);

    // The top-right corner of the close button, in screen coordinates.
    Toolkit::Point LinePointCloseButton() const;

    // The fallback minimum size computed at load (empty before).
    Toolkit::Size FallbackMinimumSize() const { return m_minimumSize; }
    bool IsMovingWindow() const { return m_movingWindow; }
    bool IsSizeChangingWindow() const { return m_sizeChangeWindow; }

    Toolkit::Event<WindowStateChangingEventArgs> WindowStateChanging;

    // The frame's parts (public, as derived windows and skins reach them by name).
    // The close button is the window's cancel button. It reports no dialog result of its own: its
    // click hands over to the dialog's cancel button (or ends the dialog with Cancel when it is that
    // button itself), and a result set by the click before that would end the dialog first.
    StateImageButton* HelpBoxButton = nullptr;
    StateImageButton* MinimizeButton = nullptr;
    StateImageButton* MaximizeButton = nullptr;
    StateImageButton* NormalButton = nullptr;
    StateImageButton* CloseButton = nullptr;
    Toolkit::Panel* TitlePanel = nullptr;
    Toolkit::Panel* TitlePanelLeft = nullptr;
    Toolkit::Panel* TitlePanelCenter = nullptr;
    Toolkit::Panel* TitlePanelRight = nullptr;
    Toolkit::Label* TitleLabel = nullptr;
    Toolkit::Panel* SizePanel = nullptr;
    Toolkit::PictureBox* IconPictureBox = nullptr;
    // The tips of the buttons and the grip, shown also while the window is inactive.
    Toolkit::ToolTip toolTip1;

protected:
    virtual void OnWindowStateChanging(WindowStateChangingEventArgs& e);

    // Applies the image set to the button of that state (normal: restore, minimized: minimize,
    // maximized: maximize); a state missing from the set clears that picture.
    void ChangeWindowStateChangeButtonImage(Toolkit::FormWindowState windowState,
                                            const StateImageSet& imageSet,
                                            const std::string& tooltipText);

    void OnLoad(Toolkit::EventArgs& e) override;
    void OnFormClosing(Toolkit::FormClosingEventArgs& e) override;
    void OnActivated(Toolkit::EventArgs& e) override;
    void OnDeactivate(Toolkit::EventArgs& e) override;
    void OnVisibleChanged(Toolkit::EventArgs& e) override;
    void SetClientSizeCore(int width, int height) override;
    Toolkit::Size NonClientSize() const override;
    void Dispose(bool disposing) override;

private:
    void InitializeComponent();
    void LayoutTitleBar();
    void ComputeFallbackMinimumSize();
    void CenterOnOwner();
    void RequestWindowState(Toolkit::FormWindowState state);

    void TitleMouseDown(Toolkit::MouseEventArgs& e);
    void TitleMouseMove(Toolkit::MouseEventArgs& e);
    void TitleMouseUp(Toolkit::MouseEventArgs& e);
    void TitleMouseDoubleClick(Toolkit::MouseEventArgs& e);
    void GripMouseDown(Toolkit::MouseEventArgs& e);
    void GripMouseMove(Toolkit::MouseEventArgs& e);
    void GripMouseUp(Toolkit::MouseEventArgs& e);
    void CloseButtonClick(Toolkit::Object* sender);
    // Ends a move or resize drag and frees the pointer; safe to call when none is running.
    void EndDrag();

    Toolkit::FormBorderStyle m_formBorderStyle = Toolkit::FormBorderStyle::None;
    bool m_bCloseAltF4 = true;
    bool m_controlBox = false;
    bool m_helpButton = false;
    bool m_minimizeBox = false;
    bool m_maximizeBox = false;
    Toolkit::SizeGripStyle m_sizeGripStyle = Toolkit::SizeGripStyle::Auto;
    bool m_sizeChangeWindow = false;
    bool m_movingWindow = false;
    Toolkit::Point m_titleBarMousePos;
    Toolkit::Point m_desktopLocation;
    Toolkit::Size m_desktopSize;
    Toolkit::Size m_minimumSize;
    bool m_ownsClip = false;
    std::shared_ptr<Toolkit::Bitmap> m_iconImage;
};

}  // namespace CommonControls
