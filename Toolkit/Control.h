#pragma once
// The base of every window and control: a node in the control tree with a rectangle, colours, a
// font, painting and input handlers, backed by a Qt widget that forwards its events here.
//
// Ownership: a parent owns its children (Controls().Add takes a unique_ptr and returns a reference;
// Remove gives the child back). Top-level forms are owned by whoever created them. Dispose() destroys
// the window (children first) and is idempotent; the destructor calls it. Derived classes that
// override Dispose(bool) must call Dispose() in their own destructor, because a base destructor
// cannot reach the derived override, and should say `using Control::Dispose;` so that the
// overload does not hide Dispose().
//
// Events are raised only through the protected virtual OnX(e) handlers, with the control as sender.
// A handler may dispose (even destroy) the control that raised the event: the dispatch checks after
// every call and stops touching the control once it is gone.
//
// Z-order follows the Controls() collection: index 0 is the front. Docking processes children from
// the back (last index) to the front, so the front-most Fill child takes what remains.
//
// Anchoring keeps the distances a child had to its parent's edges when its bounds were last set
// from outside the layout. To build a window at its final size, wrap the construction in
// SuspendLayout() / ResumeLayout(false): the latter re-records every child's distances from the
// bounds as they stand, so that setting the parent's size last moves nothing.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Toolkit/Color.h"
#include "Toolkit/ControlEnums.h"
#include "Toolkit/ControlEventArgs.h"
#include "Toolkit/DragDrop.h"
#include "Toolkit/Event.h"
#include "Toolkit/Font.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Keys.h"
#include "Toolkit/Layout.h"
#include "Toolkit/Message.h"
#include "Toolkit/Object.h"
#include "Toolkit/Region.h"

namespace Toolkit {

class Bitmap;
class Control;
class Form;
class Timer;

namespace Internal {
class ControlWidget;
struct ControlAccess;
struct PaintState;
}  // namespace Internal

// An opaque window identifier, unique for the process; FromHandle maps it back to its control.
using WindowHandle = std::uintptr_t;

// The children of a control, front (index 0) to back.
class ControlCollection {
public:
    explicit ControlCollection(Control& owner) : m_owner(owner) {}
    ControlCollection(const ControlCollection&) = delete;
    ControlCollection& operator=(const ControlCollection&) = delete;

    // Takes ownership and appends the child at the back of the z-order; returns the child.
    // Throws ArgumentNullException("value") for null and ArgumentException("value") for a form.
    template <typename T>
    T& Add(std::unique_ptr<T> control) {
        T* raw = control.get();
        AddControl(std::unique_ptr<Control>(std::move(control)));
        return *raw;
    }
    Control& AddControl(std::unique_ptr<Control> control);
    // Gives the child back to the caller (null if it is not a child of this collection).
    std::unique_ptr<Control> Remove(Control& control);
    // Destroys every child.
    void Clear();

    int Count() const { return int(m_items.size()); }
    Control& operator[](int index) const;  // ArgumentOutOfRangeException("index")
    int IndexOf(const Control& control) const;  // -1 when absent
    bool Contains(const Control& control) const { return IndexOf(control) >= 0; }
    int GetChildIndex(const Control& control) const;  // ArgumentException("child") when absent
    void SetChildIndex(Control& control, int newIndex);
    // The first control with that name, among the children or (searchAllChildren) all descendants.
    Control* Find(const std::string& name, bool searchAllChildren) const;

    class Iterator {
    public:
        using Inner = std::vector<std::unique_ptr<Control>>::const_iterator;
        explicit Iterator(Inner it) : m_it(it) {}
        Control& operator*() const { return **m_it; }
        Control* operator->() const { return m_it->get(); }
        Iterator& operator++() { ++m_it; return *this; }
        bool operator!=(const Iterator& other) const { return m_it != other.m_it; }
        bool operator==(const Iterator& other) const { return m_it == other.m_it; }

    private:
        Inner m_it;
    };
    Iterator begin() const { return Iterator(m_items.begin()); }
    Iterator end() const { return Iterator(m_items.end()); }
    // A snapshot, safe to iterate while children are added or removed.
    std::vector<Control*> ToVector() const;

private:
    friend class Control;
    Control& m_owner;
    std::vector<std::unique_ptr<Control>> m_items;
};

class Control : public Object {
public:
    Control();
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // ---- tree ----
    ControlCollection& Controls() { return m_controls; }
    const ControlCollection& Controls() const { return m_controls; }
    Control& AddControl(std::unique_ptr<Control> control) { return m_controls.AddControl(std::move(control)); }
    Control* Parent() const { return m_parent; }
    // The form this control sits on (itself for a form), or null.
    Form* FindForm() const;
    Control* TopLevelControl() const;
    bool Contains(const Control& descendant) const;
    // The front-most visible child at the client point (within its Region, if shaped), or null.
    Control* GetChildAtPoint(Point point) const;
    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    virtual std::string Text() const { return m_text; }
    virtual void SetText(const std::string& text);
    const std::any& Tag() const { return m_tag; }
    void SetTag(std::any tag) { m_tag = std::move(tag); }
    void BringToFront();
    void SendToBack();

    // ---- geometry (parent's client coordinates) ----
    Point Location() const { return {m_bounds.X, m_bounds.Y}; }
    void SetLocation(Point location) { SetBounds(location.X, location.Y, m_bounds.Width, m_bounds.Height); }
    Toolkit::Size Size() const { return {m_bounds.Width, m_bounds.Height}; }
    void SetSize(Toolkit::Size size) { SetBounds(m_bounds.X, m_bounds.Y, size.Width, size.Height); }
    Toolkit::Size ClientSize() const;
    void SetClientSize(Toolkit::Size size) { SetClientSizeCore(size.Width, size.Height); }
    Rectangle ClientRectangle() const { return Rectangle(Point(), ClientSize()); }
    // The client area less the padding: where docked children go.
    virtual Rectangle DisplayRectangle() const;
    Rectangle Bounds() const { return m_bounds; }
    void SetBounds(const Rectangle& bounds) { SetBounds(bounds.X, bounds.Y, bounds.Width, bounds.Height); }
    void SetBounds(int x, int y, int width, int height);
    int Left() const { return m_bounds.X; }
    int Top() const { return m_bounds.Y; }
    int Width() const { return m_bounds.Width; }
    int Height() const { return m_bounds.Height; }
    int Right() const { return m_bounds.Right(); }
    int Bottom() const { return m_bounds.Bottom(); }
    void SetLeft(int value) { SetBounds(value, m_bounds.Y, m_bounds.Width, m_bounds.Height); }
    void SetTop(int value) { SetBounds(m_bounds.X, value, m_bounds.Width, m_bounds.Height); }
    void SetWidth(int value) { SetBounds(m_bounds.X, m_bounds.Y, value, m_bounds.Height); }
    void SetHeight(int value) { SetBounds(m_bounds.X, m_bounds.Y, m_bounds.Width, value); }
    // A zero component means "no limit" (maximum) or "no minimum".
    virtual Toolkit::Size MinimumSize() const { return m_minimumSize; }
    virtual void SetMinimumSize(Toolkit::Size size);
    virtual Toolkit::Size MaximumSize() const { return m_maximumSize; }
    virtual void SetMaximumSize(Toolkit::Size size);
    Toolkit::Padding Padding() const { return m_padding; }
    void SetPadding(Toolkit::Padding padding);
    Toolkit::Padding Margin() const { return m_margin; }
    void SetMargin(Toolkit::Padding margin) { m_margin = margin; }
    AnchorStyles Anchor() const { return m_anchor; }
    void SetAnchor(AnchorStyles anchor);
    DockStyle Dock() const { return m_dock; }
    void SetDock(DockStyle dock);
    void PerformLayout() { PerformLayout(nullptr, std::string()); }
    void PerformLayout(Control* affectedControl, const std::string& affectedProperty);
    void SuspendLayout() { ++m_layoutSuspendCount; }
    void ResumeLayout(bool performLayout = true);

    // ---- appearance and state ----
    // True when this control and all its parents are visible.
    bool Visible() const;
    void SetVisible(bool value) { SetVisibleCore(value); }
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // True when this control and all its parents are enabled.
    bool Enabled() const;
    void SetEnabled(bool value);
    // Ambient: unless set, the parent's (or the system colour / Japanese UI font at the root).
    Color BackColor() const;
    // Translucent colours need the SupportsTransparentBackColor style (ArgumentException "value").
    void SetBackColor(Color color);
    Color ForeColor() const;
    void SetForeColor(Color color);
    Toolkit::Font Font() const;
    void SetFont(const Toolkit::Font& font);
    const std::shared_ptr<Bitmap>& BackgroundImage() const { return m_backgroundImage; }
    void SetBackgroundImage(std::shared_ptr<Bitmap> image);
    ImageLayout BackgroundImageLayout() const { return m_backgroundImageLayout; }
    void SetBackgroundImageLayout(ImageLayout layout);
    // The window shape; null for the full rectangle.
    const Toolkit::Region* Region() const { return m_region ? &*m_region : nullptr; }
    void SetRegion(std::optional<Toolkit::Region> region);
    Cursors Cursor() const { return m_cursor; }
    void SetCursor(Cursors cursor);
    int TabIndex() const { return m_tabIndex; }
    void SetTabIndex(int value) { m_tabIndex = value; }
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool value);
    bool CanFocus() const;
    bool CanSelect() const;
    bool Focus();
    bool Focused() const;
    bool ContainsFocus() const;
    bool Capture() const;
    void SetCapture(bool value);
    bool GetStyle(ControlStyles flag) const { return (int(m_styles) & int(flag)) == int(flag); }
    void SetStyle(ControlStyles flags, bool value);
    bool DoubleBuffered() const { return GetStyle(ControlStyles::OptimizedDoubleBuffer); }
    void SetDoubleBuffered(bool value) { SetStyle(ControlStyles::OptimizedDoubleBuffer | ControlStyles::AllPaintingInWmPaint, value); }
    bool AllowDrop() const { return m_allowDrop; }
    void SetAllowDrop(bool value);

    // ---- painting ----
    void Invalidate();
    void Invalidate(const Rectangle& rect);
    // Paints the invalid areas now, synchronously; nothing when there are none.
    void Update();
    void Refresh() { Invalidate(); Update(); }
    // Puts a finished frame on the window at once, bypassing OnPaint. Inside this control's own
    // paint the frame is drawn into that paint; otherwise the window is repainted with just the frame.
    void PresentFrame(const Bitmap& frame);
    // Renders the control and its children through their paint handlers into the bitmap at
    // targetBounds (clipped to its size). ArgumentException("targetBounds") outside the bitmap.
    void DrawToBitmap(Bitmap& bitmap, const Rectangle& targetBounds);

    // ---- window handle ----
    WindowHandle Handle();
    bool IsHandleCreated() const { return m_handle != 0; }
    void CreateControl();
    static Control* FromHandle(WindowHandle handle);

    // ---- coordinates and global input state ----
    Point PointToScreen(Point p) const;
    Point PointToClient(Point p) const;
    Rectangle RectangleToScreen(const Rectangle& r) const;
    Rectangle RectangleToClient(const Rectangle& r) const;
    static Point MousePosition();
    static MouseButtons MouseButtonsState();
    static Keys ModifierKeys();

    // ---- drag and drop ----
    DragDropEffects DoDragDrop(std::shared_ptr<DataObject> data, DragDropEffects allowedEffects);

    // ---- threads ----
    bool InvokeRequired() const;
    void Invoke(const std::function<void()>& action);
    void BeginInvoke(std::function<void()> action);

    // ---- messages ----
    std::intptr_t SendMessage(int msg, std::intptr_t wParam = 0, std::intptr_t lParam = 0);

    // ---- lifetime ----
    void Dispose();
    bool IsDisposed() const { return m_disposed; }
    bool Disposing() const { return m_disposing; }

    // ---- events ----
    Event<EventArgs> Click;
    Event<EventArgs> DoubleClick;
    Event<MouseEventArgs> MouseClick;
    Event<MouseEventArgs> MouseDoubleClick;
    Event<MouseEventArgs> MouseDown;
    Event<MouseEventArgs> MouseUp;
    Event<MouseEventArgs> MouseMove;
    Event<MouseEventArgs> MouseWheel;
    // A tilt wheel or a sideways scroll: Delta positive to the right, 120 per notch.
    Event<MouseEventArgs> MouseWheelHorizontal;
    Event<EventArgs> MouseEnter;
    Event<EventArgs> MouseLeave;
    Event<EventArgs> MouseHover;
    Event<EventArgs> MouseCaptureChanged;
    Event<KeyEventArgs> KeyDown;
    Event<KeyEventArgs> KeyUp;
    Event<KeyPressEventArgs> KeyPress;
    Event<EventArgs> GotFocus;
    Event<EventArgs> LostFocus;
    Event<PaintEventArgs> Paint;
    Event<LayoutEventArgs> Layout;
    Event<EventArgs> Resize;
    Event<EventArgs> SizeChanged;
    Event<EventArgs> ClientSizeChanged;
    Event<EventArgs> LocationChanged;
    Event<EventArgs> VisibleChanged;
    Event<EventArgs> EnabledChanged;
    Event<EventArgs> ParentChanged;
    Event<EventArgs> TextChanged;
    Event<EventArgs> BackColorChanged;
    Event<EventArgs> ForeColorChanged;
    Event<EventArgs> FontChanged;
    Event<EventArgs> HandleCreated;
    Event<EventArgs> HandleDestroyed;
    Event<EventArgs> Disposed;
    Event<ControlEventArgs> ControlAdded;
    Event<ControlEventArgs> ControlRemoved;
    Event<DragEventArgs> DragEnter;
    Event<DragEventArgs> DragOver;
    Event<EventArgs> DragLeave;
    Event<DragEventArgs> DragDrop;
    Event<GiveFeedbackEventArgs> GiveFeedback;
    Event<QueryContinueDragEventArgs> QueryContinueDrag;

protected:
    // Input. Each raises its event.
    virtual void OnClick(EventArgs& e);
    virtual void OnDoubleClick(EventArgs& e);
    virtual void OnMouseClick(MouseEventArgs& e);
    virtual void OnMouseDoubleClick(MouseEventArgs& e);
    virtual void OnMouseDown(MouseEventArgs& e);
    virtual void OnMouseUp(MouseEventArgs& e);
    virtual void OnMouseMove(MouseEventArgs& e);
    virtual void OnMouseWheel(MouseEventArgs& e);
    virtual void OnMouseWheelHorizontal(MouseEventArgs& e);
    virtual void OnMouseEnter(EventArgs& e);
    virtual void OnMouseLeave(EventArgs& e);
    virtual void OnMouseHover(EventArgs& e);
    virtual void OnMouseCaptureChanged(EventArgs& e);
    virtual void OnKeyDown(KeyEventArgs& e);
    virtual void OnKeyUp(KeyEventArgs& e);
    virtual void OnKeyPress(KeyPressEventArgs& e);
    // Whether a key that would otherwise be a dialog key (Tab, Enter, Escape, arrows...) is delivered
    // to this control's OnKeyDown instead of the form's dialog-key processing. Default: false.
    virtual bool IsInputKey(Keys keyData);
    // First look at every key down; returning true consumes it. Default: asks the parent.
    virtual bool ProcessCmdKey(Keys keyData);
    // While a key down is dispatched (ProcessCmdKey included): whether the platform repeats it
    // because the key is held.
    bool IsKeyAutoRepeat() const { return m_keyAutoRepeat; }
    // Dialog keys (not input keys of the focused control). Default: asks the parent. Forms handle
    // Enter (accept button), Escape (cancel button) and Tab (next control).
    virtual bool ProcessDialogKey(Keys keyData);
    virtual void OnGotFocus(EventArgs& e);
    virtual void OnLostFocus(EventArgs& e);

    // Painting. The default background fills BackColor and draws BackgroundImage.
    virtual void OnPaintBackground(PaintEventArgs& e);
    virtual void OnPaint(PaintEventArgs& e);

    // Layout and state.
    virtual void OnLayout(LayoutEventArgs& e);
    virtual void OnResize(EventArgs& e);
    virtual void OnSizeChanged(EventArgs& e);
    virtual void OnClientSizeChanged(EventArgs& e);
    virtual void OnLocationChanged(EventArgs& e);
    virtual void OnVisibleChanged(EventArgs& e);
    virtual void OnEnabledChanged(EventArgs& e);
    virtual void OnParentChanged(EventArgs& e);
    virtual void OnTextChanged(EventArgs& e);
    virtual void OnBackColorChanged(EventArgs& e);
    virtual void OnForeColorChanged(EventArgs& e);
    virtual void OnFontChanged(EventArgs& e);
    virtual void OnHandleCreated(EventArgs& e);
    virtual void OnHandleDestroyed(EventArgs& e);
    virtual void OnControlAdded(ControlEventArgs& e);
    virtual void OnControlRemoved(ControlEventArgs& e);

    // Drag and drop.
    virtual void OnDragEnter(DragEventArgs& e);
    virtual void OnDragOver(DragEventArgs& e);
    virtual void OnDragLeave(EventArgs& e);
    virtual void OnDragDrop(DragEventArgs& e);
    virtual void OnGiveFeedback(GiveFeedbackEventArgs& e);
    virtual void OnQueryContinueDrag(QueryContinueDragEventArgs& e);

    // The message hook (see Message.h for what is synthesised).
    virtual void WndProc(Message& m);

    // Geometry hooks. SetBoundsCore applies bounds already clamped to the minimum and maximum size.
    virtual void SetBoundsCore(int x, int y, int width, int height);
    virtual void SetClientSizeCore(int width, int height);
    // Size of the frame around the client area (none for a plain control).
    virtual Toolkit::Size NonClientSize() const { return {}; }
    virtual void SetVisibleCore(bool value);
    // Cleanup of derived classes (release images, timers, subscriptions); called once by Dispose()
    // with true, after the children are disposed and before Disposed is raised and the window
    // destroyed. Overrides call the base.
    virtual void Dispose(bool disposing) {}

    // Records new bounds and raises the move and size notifications (no window change).
    void UpdateBounds(int x, int y, int width, int height);
    // For forms and the toolkit: the Qt widget is created by the constructor of the most derived
    // kind; a form asks for a top-level window.
    struct TopLevelTag {};
    explicit Control(TopLevelTag);
    bool IsTopLevelWindow() const { return m_topLevel; }
    // True while parts of the window are invalid and not yet painted.
    bool HasPendingPaint() const;

private:
    friend class ControlCollection;
    friend class Form;
    friend class Internal::ControlWidget;
    friend struct Internal::ControlAccess;

    void Construct();
    void AttachToParent(Control* parent);
    void ApplyVisibilityToWidget();
    void ApplyStylesToWidget();
    void ApplyFocusPolicy();
    void RestackChildren();
    void CreateHandleCore();
    void DestroyWidget();
    void PropagateAmbient(int which);
    void PropagateVisibleChanged();
    void PropagateEnabledChanged();
    void RecordAnchorInfo();
    void LayoutChildren();
    void StartHoverTracking();
    void StopHoverTracking();
    void ParentVisibleChanged();
    void ParentEnabledChanged();
    std::shared_ptr<bool> AliveToken() const { return m_alive; }

    ControlCollection m_controls;
    Control* m_parent = nullptr;
    Internal::ControlWidget* m_widget = nullptr;
    std::shared_ptr<bool> m_alive;
    bool m_topLevel = false;
    bool m_disposed = false;
    bool m_disposing = false;
    bool m_keyAutoRepeat = false;
    WindowHandle m_handle = 0;

    std::string m_name;
    std::string m_text;
    std::any m_tag;

    Rectangle m_bounds;
    Toolkit::Size m_minimumSize;
    Toolkit::Size m_maximumSize;
    Toolkit::Padding m_padding;
    Toolkit::Padding m_margin{3};
    AnchorStyles m_anchor = DefaultAnchor;
    DockStyle m_dock = DockStyle::None;
    // Distances to the parent's display rectangle edges, recorded whenever the bounds are set from
    // outside the layout, so that anchoring never accumulates rounding or clamping errors.
    LayoutEngine::AnchorDistances m_anchorDistances;
    bool m_anchorValid = false;
    int m_layoutSuspendCount = 0;
    bool m_layoutPending = false;
    bool m_inLayout = false;
    bool m_applyingBounds = false;

    bool m_visible = true;
    bool m_enabled = true;
    Color m_backColor;
    Color m_foreColor;
    std::optional<Toolkit::Font> m_font;
    std::shared_ptr<Bitmap> m_backgroundImage;
    ImageLayout m_backgroundImageLayout = ImageLayout::Tile;
    std::optional<Toolkit::Region> m_region;
    Cursors m_cursor = Cursors::Default;
    int m_tabIndex = 0;
    bool m_tabStop = true;
    ControlStyles m_styles;
    bool m_allowDrop = false;

    // Mouse state of the dispatch.
    MouseButtons m_pressedButtons = MouseButtons::None;
    bool m_doubleClickPending = false;
    bool m_capture = false;
    bool m_mouseInside = false;
    bool m_hoverFired = false;
    std::unique_ptr<Timer> m_hoverTimer;

    // Painting state: the painter of the paint in progress (for PresentFrame), the invalid area
    // and the frame being presented.
    std::unique_ptr<Internal::PaintState> m_paint;
};

}  // namespace Toolkit
