#pragma once
// The control pad floating over the grid view, shaped by its background: six scroll buttons, three
// thumbnail-size radio buttons, two toggles for the depth bar and the view-area map, and buttons for
// searching, the command tray, the settings and hiding the pad. The pad scrolls nothing itself: the
// host wires the public buttons and handles the events. Of its own it carries its two satellites,
// the depth bar centred above it and the view-area map centred below it, whenever it moves; the user
// drags it by its background (not by a button's see-through corner), never more than half out of
// the working area. A release on the background or on a size button gives the keyboard back to the
// owner window.
//
// Closing by the user hides it. A satellite that closes or is disposed is forgotten; a drag whose
// capture is lost (hidden, disposed, grabbed away) ends and frees the pointer.
#include <memory>

#include "CommonControls/Controls/StateImageButton.h"
#include "CommonControls/Controls/StateImageCheckBox.h"
#include "CommonControls/Controls/StateImageRadioButton.h"
#include "CommonControls/WindowFramework/SkinBinding.h"
#include "Host/Services/ThumbnailSize.h"
#include "Toolkit/Form.h"
#include "Toolkit/ToolTip.h"

namespace CommonControls::Panels {

class DepthScrollBar;
class TopmostViewAreaWindow;

class OperationPanel : public Toolkit::Form {
public:
    OperationPanel();
    ~OperationPanel() override;

    // Raised with the pad as sender and empty arguments.
    Toolkit::Event<Toolkit::EventArgs> Settings;
    Toolkit::Event<Toolkit::EventArgs> ViewOperationPanel;
    Toolkit::Event<Toolkit::EventArgs> Search;
    Toolkit::Event<Toolkit::EventArgs> Select;
    Toolkit::Event<Toolkit::EventArgs> ViewDepthPanel;
    Toolkit::Event<Toolkit::EventArgs> ViewScrollPanel;
    Toolkit::Event<Toolkit::EventArgs> ThumbnailSizeChanged;

    // For the host to wire.
    StateImageButton& BtnSearch() const { return *m_btnSearch; }
    StateImageButton& BtnScrollUp() const { return *m_btnScrollUp; }
    StateImageButton& BtnScrollDown() const { return *m_btnScrollDown; }
    StateImageButton& BtnScrollForward() const { return *m_btnScrollForward; }
    StateImageButton& BtnScrollBackward() const { return *m_btnScrollBackward; }
    StateImageButton& BtnScrollLeft() const { return *m_btnScrollLeft; }
    StateImageButton& BtnScrollRight() const { return *m_btnScrollRight; }
    StateImageCheckBox& BtnViewDepthPanel() const { return *m_btnViewDepthPanel; }
    StateImageCheckBox& BtnViewScrollPanel() const { return *m_btnViewScrollPanel; }
    // The pad's own buttons (tests and checks press them).
    StateImageButton& BtnViewOperationPanel() const { return *m_btnViewOperationPanel; }
    StateImageButton& BtnSettings() const { return *m_btnSettings; }
    StateImageButton& BtnSelect() const { return *m_btnSelect; }
    StateImageRadioButton& ThumbnailSizeLargeRadioButton() const { return *m_sizeLarge; }
    StateImageRadioButton& ThumbnailSizeMediumRadioButton() const { return *m_sizeMedium; }
    StateImageRadioButton& ThumbnailSizeSmallRadioButton() const { return *m_sizeSmall; }
    const Toolkit::ToolTip& ToolTip() const { return m_toolTip; }

    // Large when its button is checked, else small when that one is, else medium. Setting checks
    // Small's or Large's button, any other value the medium one.
    Host::ThumbnailSize ThumbnailSize() const;
    void SetThumbnailSize(Host::ThumbnailSize value);

    // The satellites; not owned. Forgotten when they close or are disposed.
    DepthScrollBar* DepthScrollBarInstance() const { return m_depthScrollBar; }
    void SetDepthScrollBarInstance(DepthScrollBar* bar);
    TopmostViewAreaWindow* TopmostViewWindowInstance() const { return m_topmostViewWindow; }
    void SetTopmostViewWindowInstance(TopmostViewAreaWindow* window);

    // The top-right corner of the hide button, on the screen.
    Toolkit::Point LinePointCloseButton() const;

    // Shows the pad keeping the width it had.
    using Toolkit::Form::Show;
    void Show();

    bool Dragging() const { return m_movingWindow; }
    bool DepthPanelRepaintPending() const { return m_updateDepthPanel; }

protected:
    virtual void OnSettings(Toolkit::EventArgs& e) { Settings.Raise(this, e); }
    virtual void OnViewOperationPanel(Toolkit::EventArgs& e) { ViewOperationPanel.Raise(this, e); }
    virtual void OnSearch(Toolkit::EventArgs& e) { Search.Raise(this, e); }
    virtual void OnSelect(Toolkit::EventArgs& e) { Select.Raise(this, e); }
    virtual void OnViewDepthPanel(Toolkit::EventArgs& e) { ViewDepthPanel.Raise(this, e); }
    virtual void OnViewScrollPanel(Toolkit::EventArgs& e) { ViewScrollPanel.Raise(this, e); }
    virtual void OnThumbnailSizeChanged(Toolkit::EventArgs& e) { ThumbnailSizeChanged.Raise(this, e); }

    void OnMouseEnter(Toolkit::EventArgs& e) override;
    void OnMouseLeave(Toolkit::EventArgs& e) override;
    void OnMouseMove(Toolkit::MouseEventArgs& e) override;
    void OnMouseDown(Toolkit::MouseEventArgs& e) override;
    void OnMouseUp(Toolkit::MouseEventArgs& e) override;
    void OnMouseCaptureChanged(Toolkit::EventArgs& e) override;
    void OnLocationChanged(Toolkit::EventArgs& e) override;
    void OnVisibleChanged(Toolkit::EventArgs& e) override;
    void OnBackColorChanged(Toolkit::EventArgs& e) override;
    void OnFormClosing(Toolkit::FormClosingEventArgs& e) override;
    void Dispose(bool disposing) override;
    bool ShowWithoutActivation() const override { return true; }

private:
    void BuildLayout();
    void UpdateRegion();
    bool OverChild(Toolkit::Point p);
    void PlaceSatellites();
    void EndDrag();
    void ActivateOwner();

    StateImageButton* m_btnSearch = nullptr;
    StateImageButton* m_btnScrollUp = nullptr;
    StateImageButton* m_btnScrollDown = nullptr;
    StateImageButton* m_btnScrollForward = nullptr;
    StateImageButton* m_btnScrollBackward = nullptr;
    StateImageButton* m_btnScrollLeft = nullptr;
    StateImageButton* m_btnScrollRight = nullptr;
    StateImageCheckBox* m_btnViewDepthPanel = nullptr;
    StateImageCheckBox* m_btnViewScrollPanel = nullptr;
    StateImageButton* m_btnViewOperationPanel = nullptr;
    StateImageButton* m_btnSettings = nullptr;
    StateImageButton* m_btnSelect = nullptr;
    Toolkit::ToolTip m_toolTip;
    StateImageRadioButton* m_sizeLarge = nullptr;
    StateImageRadioButton* m_sizeMedium = nullptr;
    StateImageRadioButton* m_sizeSmall = nullptr;

    bool m_updateDepthPanel = false;
    bool m_movingWindow = false;
    bool m_ownsClip = false;
    Toolkit::Point m_titleBarMousePos;
    Toolkit::Point m_desktopLocation;
    DepthScrollBar* m_depthScrollBar = nullptr;
    TopmostViewAreaWindow* m_topmostViewWindow = nullptr;
    Toolkit::Subscription m_barClosed;
    Toolkit::Subscription m_barDisposed;
    Toolkit::Subscription m_mapClosed;
    Toolkit::Subscription m_mapDisposed;
    std::unique_ptr<SkinBinding> m_skin;
    bool m_disposed = false;
};

}  // namespace CommonControls::Panels
