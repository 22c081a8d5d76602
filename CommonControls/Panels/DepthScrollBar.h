#pragma once
// The floating depth bar: every table of the grid's contents as one row (front-most at the bottom),
// bars per logical column lit when an item of it is selected, a frame over the rows the 3D view
// shows, markers at the grid's front table and a highlight on the bar's current row. Hovering moves
// the current row; a click or Enter brings its table to the front of the grid view; the wheel and
// the scroll bar move the list. The bar follows the grid view's Scroll event.
//
// An owner (the operation pad) moves it like any form: SetLocation, Show, Hide. Closing by the user
// hides it; a real close (owner closing, application exit) saves the date-column choice.
//
// Rows reach their tables through GridView3DTableInfo's self-clearing links, so a replaced model is
// never touched; a grid view that is disposed is dropped together with its subscription.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommonControls/Controls/StateImageButton.h"
#include "CommonControls/Controls/StateImageCheckBox.h"
#include "CommonControls/Panels/DepthScrollBarGeometry.h"
#include "CommonControls/Panels/DoubleBufferedControl.h"
#include "CommonControls/WindowFramework/SkinBinding.h"
#include "Host/GridModel/GridView3DContents.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Form.h"
#include "Toolkit/Label.h"
#include "Toolkit/Panel.h"
#include "Toolkit/ToolTip.h"
#include "Toolkit/VScrollBar.h"

namespace CommonControls {
class GridView3D;
}

namespace CommonControls::Panels {

class DepthScrollBar : public Toolkit::Form {
public:
    static constexpr float s_lineWidth = 10.0f;
    static constexpr int s_dateWidth = 26;

    DepthScrollBar();
    ~DepthScrollBar() override;

    int HorizontalMargin() const { return m_horizontalMargin; }
    void SetHorizontalMargin(int value);
    int VerticalMargin() const { return m_verticalMargin; }
    void SetVerticalMargin(int value);
    int VerticalGap() const { return m_verticalGap; }
    void SetVerticalGap(int value);

    // The grid view followed and driven; not owned. Null detaches.
    CommonControls::GridView3D* GridView3D() const { return m_gridView; }
    void SetGridView3D(CommonControls::GridView3D* view);

    void SetTableInfoList(const Host::GridView3DContents& contents);
    // "<description> <item count>" of the grid's front table's row; "" when there is none.
    std::string GetTopmostZInfo() const;

    // Shows the window keeping the width it had.
    using Toolkit::Form::Show;
    void Show();

    // --- what owners, tests and checks read ---
    int CurrentRow() const { return m_viewPoint; }
    int RowCount() const { return static_cast<int>(m_allTableInfoList.size()); }
    // The row's centre line in the depth view's coordinates at the current scroll value.
    int RowY(int index) const;
    DoubleBufferedControl& DepthView() const { return *m_zplaneViewArea; }
    Toolkit::VScrollBar& ScrollBar() const { return *m_vscrollBar; }
    Toolkit::Label& InfoLabel() const { return *m_infoLabel; }
    StateImageButton& TopMostButton() const { return *m_topMostButton; }
    StateImageButton& BottomMostButton() const { return *m_bottomMostButton; }
    StateImageCheckBox& DateShowButton() const { return *m_dateShowButton; }
    Toolkit::Panel& SizeChangePanel() const { return *m_sizeChangePanel; }
    bool ViewDateOnDepthPanel() const { return m_viewDateOnDepthPanel; }
    bool DatesShown() const { return m_viewDateOnDepthPanel && m_showDateView; }

protected:
    void OnFormClosing(Toolkit::FormClosingEventArgs& e) override;
    void OnMouseWheel(Toolkit::MouseEventArgs& e) override;
    void OnMouseUp(Toolkit::MouseEventArgs& e) override;
    void Dispose(bool disposing) override;
    // A floating panel: showing it leaves the keyboard with the window that has it.
    bool ShowWithoutActivation() const override { return true; }

private:
    void BuildLayout();
    void SetUpDepthView();
    DepthRowFrame Frame() const;
    int ReachableTop() const;
    void MakeVisible(int index);
    void Repaint();
    void Jump();
    void ActivateOwner();
    void UpdateInfoLabel();
    void FollowGridView();
    void PaintDepthView(Toolkit::PaintEventArgs& e);
    void OnDepthViewMouseMove(Toolkit::MouseEventArgs& e);
    void OnDepthViewMouseClick(Toolkit::MouseEventArgs& e);
    void OnDepthViewKeyDown(Toolkit::KeyEventArgs& e);
    void OnDepthViewResize();
    void ScrollByWheel(const Toolkit::MouseEventArgs& e);
    void OnSizeStripMouseDown(Toolkit::MouseEventArgs& e);
    void OnSizeStripMouseMove(Toolkit::MouseEventArgs& e);
    void OnSizeStripMouseUp(Toolkit::MouseEventArgs& e);
    bool IsSelected(const Host::GridView3DTable& table, int logicalColumn) const;

    Toolkit::Panel* m_dummyPanel = nullptr;
    Toolkit::VScrollBar* m_vscrollBar = nullptr;
    Toolkit::Label* m_infoLabel = nullptr;
    Toolkit::ToolTip m_toolTip;
    Toolkit::Panel* m_upperPanel = nullptr;
    Toolkit::Panel* m_lowerPanel = nullptr;
    Toolkit::Panel* m_centerPanel = nullptr;
    Toolkit::Panel* m_sizeChangePanel = nullptr;
    Host::ServiceManager m_serviceManager;
    StateImageButton* m_bottomMostButton = nullptr;
    StateImageButton* m_topMostButton = nullptr;
    StateImageCheckBox* m_dateShowButton = nullptr;

    int m_horizontalMargin = 8;
    int m_verticalMargin = 10;
    int m_verticalGap = 16;
    CommonControls::GridView3D* m_gridView = nullptr;
    Toolkit::Subscription m_gridScroll;
    Toolkit::Subscription m_gridDisposed;
    Toolkit::Subscription m_selectionChanged;
    bool m_showDateView = false;
    bool m_viewDateOnDepthPanel = true;
    DoubleBufferedControl* m_zplaneViewArea = nullptr;
    std::vector<Host::GridView3DTableInfoPtr> m_allTableInfoList;
    std::vector<bool> m_hasItem;
    int m_viewPoint = 0;
    bool m_sizeChangeWindow = false;
    Toolkit::Point m_titleBarMousePos;
    Toolkit::Point m_desktopLocation;
    Toolkit::Size m_desktopSize;
    std::shared_ptr<Toolkit::Bitmap> m_leftFrontImage;
    std::shared_ptr<Toolkit::Bitmap> m_rightFrontImage;
    std::unique_ptr<SkinBinding> m_skin;
    bool m_disposed = false;
};

}  // namespace CommonControls::Panels
