/*
 * Implements top-level windows over a QWidget. Border style, caption buttons, taskbar and top-most
 * settings become Qt window flags. Bounds are given as the outer size and are turned into the
 * widget's size by subtracting the frame the border style implies. The first showing runs Load
 * before the window appears and Shown after it. ShowDialog runs a nested QEventLoop until a dialog
 * result or a close request ends it, and FormClosing and FormClosed reach owned forms before the
 * form itself. Handlers can dispose the form, so each step after a callback checks an alive flag
 * copied before the call.
 */
#include "Toolkit/Form.h"

#include <QApplication>
#include <QBitmap>
#include <QEventLoop>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "Toolkit/Application.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/QtBridge.h"
#include "Toolkit/Screen.h"
#include "Toolkit/SystemInformation.h"

namespace Toolkit {

namespace {

// Every constructed form in construction order. The destructor removes it, and OpenForms filters
// the list.
std::vector<Form*>& AllForms() {
    static std::vector<Form*> forms;
    return forms;
}

bool IsSizable(FormBorderStyle s) { return s == FormBorderStyle::Sizable || s == FormBorderStyle::SizableToolWindow; }
bool IsToolWindow(FormBorderStyle s) { return s == FormBorderStyle::FixedToolWindow || s == FormBorderStyle::SizableToolWindow; }

// A bordered form shows the window manager's caption only when it has something to put there: a
// control box or a title. Without both it is a caption-less window whose owner draws its own title
// bar; X11 window managers give no thin border without a caption, so the window is frameless (no
// non-client area at all) and resizing is left to the form's own grip.
bool ShowsCaption(FormBorderStyle s, bool controlBox, const std::string& text) {
    return s != FormBorderStyle::None && (controlBox || !text.empty());
}

Toolkit::Size FrameSize(FormBorderStyle style, bool caption) {
    Toolkit::Size border;
    int captionHeight = SystemInformation::CaptionHeight();
    switch (style) {
        case FormBorderStyle::None: return {};
        case FormBorderStyle::FixedSingle: border = SystemInformation::BorderSize(); break;
        case FormBorderStyle::Fixed3D: border = SystemInformation::Border3DSize(); break;
        case FormBorderStyle::FixedDialog: border = SystemInformation::FixedFrameBorderSize(); break;
        case FormBorderStyle::Sizable: border = SystemInformation::FrameBorderSize(); break;
        case FormBorderStyle::FixedToolWindow:
            border = SystemInformation::BorderSize();
            captionHeight = SystemInformation::ToolWindowCaptionHeight();
            break;
        case FormBorderStyle::SizableToolWindow:
            border = SystemInformation::FrameBorderSize();
            captionHeight = SystemInformation::ToolWindowCaptionHeight();
            break;
    }
    // The border is chosen first but dropped when there is no caption, because a caption-less
    // bordered form is frameless. Example: a 4x4 border with a 23-pixel caption gives a frame of 8
    // by 31.
    if (!caption) return {};
    return {2 * border.Width, 2 * border.Height + captionHeight};
}

Qt::WindowStates ToQtState(FormWindowState s) {
    switch (s) {
        case FormWindowState::Minimized: return Qt::WindowMinimized;
        case FormWindowState::Maximized: return Qt::WindowMaximized;
        default: return Qt::WindowNoState;
    }
}

// Tab order: children sorted by TabIndex (z-order breaks ties), depth first.
void CollectTabOrder(Control& parent, std::vector<Control*>& out) {
    std::vector<Control*> children = parent.Controls().ToVector();
    // stable_sort keeps collection order among equal TabIndex values, which is how z-order breaks
    // ties.
    std::stable_sort(children.begin(), children.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    for (Control* c : children) {
        // A disposed child is left out together with all of its descendants.
        if (c->IsDisposed()) continue;
        out.push_back(c);
        CollectTabOrder(*c, out);
    }
}

}  // namespace

Form::Form() : Control(TopLevelTag{}) {
    AllForms().push_back(this);
    SetStyle(ControlStyles::ContainerControl, true);
    SetBounds(0, 0, 300, 300);
    ApplyWindowFlags();
}

Form::~Form() {
    Dispose();
    auto& all = AllForms();
    // Dispose runs while the form is still in the list.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<Form*> Form::OpenForms() {
    std::vector<Form*> result;
    for (Form* f : AllForms())
        if (!f->IsDisposed() && f->IsHandleCreated()) result.push_back(f);
    return result;
}

// ---------------------------------------------------------------- window style

void Form::ApplyWindowFlags() {
    if (!m_widget) return;
    // Tool windows and forms kept off the taskbar both use Qt::Tool.
    Qt::WindowFlags flags = (IsToolWindow(m_borderStyle) || !m_showInTaskbar) ? Qt::Tool : Qt::Window;
    if (!ShowsCaption(m_borderStyle, m_controlBox, Text())) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint turns off Qt's default decorations, so only the hints added below
        // appear.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (m_controlBox) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (m_minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
            // A maximize button is offered only with a sizable border.
            if (m_maximizeBox && IsSizable(m_borderStyle)) flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    if (m_topMost) flags |= Qt::WindowStaysOnTopHint;
    if (m_inputTransparent) flags |= Qt::WindowTransparentForInput;
    // Unchanged flags return early, because setWindowFlags hides the window and recreates its
    // native window.
    if (flags == m_widget->windowFlags()) return;
    const bool visible = m_widget->isVisible();
    m_widget->setWindowFlags(flags);  // hides the window and recreates its native window
    // The recreated native window has no transient parent, so the owner link is set again before
    // the window is shown.
    ApplyOwnerLink();
    if (visible) m_widget->show();
}

Toolkit::Size Form::NonClientSize() const {
    return FrameSize(m_borderStyle, ShowsCaption(m_borderStyle, m_controlBox, Text()));
}

void Form::SetFormBorderStyle(Toolkit::FormBorderStyle style) {
    if (m_borderStyle == style) return;
    // The client size is kept across the change, so the outer size grows or shrinks by the
    // difference between the old and new frames.
    const Toolkit::Size client = ClientSize();
    m_borderStyle = style;
    ApplyWindowFlags();
    SetClientSize(client);
}

void Form::SetControlBox(bool value) {
    if (m_controlBox == value) return;
    const Toolkit::Size client = ClientSize();
    m_controlBox = value;
    ApplyWindowFlags();
    SetClientSize(client);
}

void Form::SetMinimizeBox(bool value) {
    if (m_minimizeBox == value) return;
    m_minimizeBox = value;
    ApplyWindowFlags();
}

void Form::SetMaximizeBox(bool value) {
    if (m_maximizeBox == value) return;
    m_maximizeBox = value;
    ApplyWindowFlags();
}

void Form::SetShowInTaskbar(bool value) {
    if (m_showInTaskbar == value) return;
    m_showInTaskbar = value;
    ApplyWindowFlags();
}

void Form::SetTopMost(bool value) {
    if (m_topMost == value) return;
    m_topMost = value;
    ApplyWindowFlags();
}

void Form::SetInputTransparent(bool value) {
    if (m_inputTransparent == value) return;
    m_inputTransparent = value;
    ApplyWindowFlags();
}

void Form::SetOpacity(double value) {
    value = std::clamp(value, 0.0, 1.0);
    // Clamped first, so 1.5 equals a current 1.0 and does nothing.
    if (m_opacity == value) return;
    m_opacity = value;
    if (m_widget) m_widget->setWindowOpacity(value);
}

void Form::OnTextChanged(EventArgs& e) {
    if (m_widget) {
        m_widget->setWindowTitle(QString::fromStdString(Text()));
        // A title given to (or taken from) a caption-less bordered form adds (or removes) the caption;
        // the client area keeps its size, as it does when the control box changes.
        const bool caption = ShowsCaption(m_borderStyle, m_controlBox, Text());
        // The current flags tell whether a caption is shown now; a frameless bordered form has
        // none.
        const bool hadCaption = m_borderStyle != Toolkit::FormBorderStyle::None &&
                                !m_widget->windowFlags().testFlag(Qt::FramelessWindowHint);
        if (caption != hadCaption) {
            const Toolkit::Size oldFrame = FrameSize(m_borderStyle, hadCaption);
            // The client size is taken with the old frame, because NonClientSize already reflects
            // the new title. Example: a 300x300 frameless form that gains a caption keeps a
            // 300x300 client area and grows outside it.
            const Toolkit::Size client{Width() - oldFrame.Width, Height() - oldFrame.Height};
            ApplyWindowFlags();
            SetClientSize(client);
        }
    }
    Control::OnTextChanged(e);
}

// ---------------------------------------------------------------- geometry and state

void Form::SetBoundsCore(int x, int y, int width, int height) {
    if (m_widget) {
        const Toolkit::Size nc = NonClientSize();
        m_applyingBounds = true;
        // The limits are lifted so the resize is not clamped by an earlier fixed or minimum size;
        // ApplySizeLimits sets them again afterwards.
        m_widget->setMinimumSize(0, 0);
        m_widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_widget->move(x, y);
        // The widget takes the outer size minus the frame. Example: 300x300 with an 8x31 frame
        // gives a 292x269 widget.
        m_widget->resize(std::max(0, width - nc.Width), std::max(0, height - nc.Height));
        m_applyingBounds = false;
    }
    // The control records the outer bounds as given, whatever the widget ended up with.
    UpdateBounds(x, y, width, height);
    ApplySizeLimits();
}

void Form::ApplySizeLimits() {
    if (!m_widget) return;
    const Toolkit::Size nc = NonClientSize();
    // None counts as not fixed, so a borderless form keeps its minimum and maximum limits.
    const bool fixed = !IsSizable(m_borderStyle) && m_borderStyle != Toolkit::FormBorderStyle::None;
    m_applyingBounds = true;
    if (fixed) {
        // A fixed border pins the widget at its current size.
        m_widget->setFixedSize(m_widget->size());
    } else {
        const Toolkit::Size min = Control::MinimumSize(), max = Control::MaximumSize();
        m_widget->setMinimumSize(std::max(0, min.Width - nc.Width), std::max(0, min.Height - nc.Height));
        // A maximum of 0 on an axis means no limit on it.
        m_widget->setMaximumSize(max.Width > 0 ? std::max(0, max.Width - nc.Width) : QWIDGETSIZE_MAX,
                                 max.Height > 0 ? std::max(0, max.Height - nc.Height) : QWIDGETSIZE_MAX);
    }
    m_applyingBounds = false;
}

void Form::SetMinimumSize(Toolkit::Size size) {
    Control::SetMinimumSize(size);
    ApplySizeLimits();
}

void Form::SetMaximumSize(Toolkit::Size size) {
    Control::SetMaximumSize(size);
    ApplySizeLimits();
}

FormWindowState Form::WindowState() const { return m_windowState; }

void Form::SetWindowState(FormWindowState state) {
    if (m_windowState == state) return;
    m_windowState = state;
    // A hidden form only records the state; SetVisibleCore applies it when the form is shown.
    if (m_widget && m_widget->isVisible()) ApplyWindowStateToWidget();
}

void Form::ApplyWindowStateToWidget() {
    m_applyingState = true;
    m_widget->setWindowState(ToQtState(m_windowState));
    m_applyingState = false;
}

void Form::WindowStateChangedByUser(FormWindowState newState, FormWindowState oldState) {
    m_sysCommandAccepted = false;
    std::intptr_t command = newState == FormWindowState::Minimized   ? SC_MINIMIZE
                            : newState == FormWindowState::Maximized ? SC_MAXIMIZE
                                                                     : SC_RESTORE;
    auto alive = m_alive;
    // The user's change goes out as WM_SYSCOMMAND, and Form::WndProc marks it accepted. A derived
    // WndProc that handles the message without calling the base leaves the flag false, and the
    // window is put back in its old state.
    SendMessage(WM_SYSCOMMAND, command, 0);
    // The handler may have disposed the form or lost its widget.
    if (!*alive || !m_widget) return;
    if (m_sysCommandAccepted) {
        m_windowState = newState;
    } else {
        m_applyingState = true;
        m_widget->setWindowState(ToQtState(oldState));
        m_applyingState = false;
    }
}

// ---------------------------------------------------------------- transparency key

void Form::SetTransparencyKey(Color key) {
    if (m_transparencyKey == key) return;
    m_transparencyKey = key;
    if (!m_widget) return;
    if (key.IsEmpty()) {
        // An empty key drops the colour mask by applying the current Region again, or no region.
        SetRegion(Region() ? std::optional<Toolkit::Region>(*Region()) : std::nullopt);
        return;
    }
    UpdateTransparencyMask();
}

void Form::ScheduleTransparencyMask() {
    // At most one update is queued; UpdateTransparencyMask clears the flag when it runs.
    if (m_maskScheduled || !m_widget) return;
    m_maskScheduled = true;
    // The queued call holds only a weak pointer, so a destroyed form shows up as an expired token.
    std::weak_ptr<bool> alive = m_alive;
    QMetaObject::invokeMethod(
        m_widget,
        [this, alive] {
            auto token = alive.lock();
            if (!token || !*token || IsDisposed()) return;
            UpdateTransparencyMask();
        },
        Qt::QueuedConnection);
}

void Form::UpdateTransparencyMask() {
    // Cleared first, so a change made from here on can queue another update.
    m_maskScheduled = false;
    if (!m_widget || m_transparencyKey.IsEmpty()) return;
    const Toolkit::Size client = ClientSize();
    if (client.Width <= 0 || client.Height <= 0) return;
    // Our own tree painting, not QWidget::render: the latter clips to the current mask, so pixels
    // hidden once could never come back.
    QImage image(client.Width, client.Height, QImage::Format_RGB32);
    // Alpha is forced to 255 so the fill and the mask comparison use the same opaque colour.
    const QColor key = Internal::ToQColor(Color::FromArgb(255, m_transparencyKey));
    image.fill(key);
    {
        QPainter painter(&image);
        Internal::PaintControlTree(*this, painter);
    }
    // MaskInColor marks the key pixels 0 and everything else 1, and a region built from a bitmap
    // covers its 1 pixels.
    QRegion visible(QBitmap::fromImage(image.createMaskFromColor(key.rgb(), Qt::MaskInColor)));
    // A finite Region also trims the visible part; an infinite one would change nothing.
    if (const Toolkit::Region* shape = Region(); shape && !shape->IsInfinite()) visible &= Internal::ToQRegion(*shape);
    if (visible != m_widget->mask()) m_widget->setMask(visible);
}

// ---------------------------------------------------------------- owner

void Form::SetOwner(Form* owner) {
    if (owner == m_owner) return;
    // Walking up the owner chain from the new owner rejects cycles. Example: B is owned by A;
    // A.SetOwner(&B) visits B, then A, and throws.
    for (Form* f = owner; f; f = f->m_owner)
        if (f == this) throw ArgumentException("value", "フォームは、自分自身または自分の所有者を所有できません。");
    // The form leaves the old owner's list before joining the new one.
    DetachOwner();
    m_owner = owner;
    if (owner) owner->m_ownedForms.push_back(this);
    ApplyOwnerLink();
}

void Form::RemoveOwnedForm(Form& form) {
    // Does nothing unless the form is owned by this one.
    if (form.m_owner == this) form.SetOwner(nullptr);
}

void Form::DetachOwner() {
    if (!m_owner) return;
    auto& list = m_owner->m_ownedForms;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_owner = nullptr;
    ApplyOwnerLink();
}

void Form::ApplyOwnerLink() {
    if (!m_widget) return;
    QWidget* ownerWidget = m_owner ? Internal::WidgetOf(*m_owner) : nullptr;
    if (ownerWidget) {
        // winId creates both native windows if needed, so windowHandle exists for
        // setTransientParent.
        m_widget->winId();
        ownerWidget->winId();
        if (m_widget->windowHandle()) m_widget->windowHandle()->setTransientParent(ownerWidget->windowHandle());
    } else if (m_widget->windowHandle()) {
        m_widget->windowHandle()->setTransientParent(nullptr);
    }
}

// ---------------------------------------------------------------- showing

void Form::ApplyStartPosition() {
    const Rectangle b = Bounds();
    switch (m_startPosition) {
        case FormStartPosition::CenterScreen: {
            // Centres in the working area of the owner's screen, or of the primary screen without
            // an owner. Example: a 1920x1040 working area at 0,0 and a 300x300 form give 810,370.
            Rectangle wa = (m_owner ? Screen::FromControl(*m_owner) : Screen::PrimaryScreen()).WorkingArea();
            SetLocation({wa.X + (wa.Width - b.Width) / 2, wa.Y + (wa.Height - b.Height) / 2});
            break;
        }
        case FormStartPosition::CenterParent:
            // CenterParent applies only to a modal form with an owner; otherwise the location
            // stays.
            if (m_owner && m_modal) {
                Rectangle o = m_owner->Bounds();
                SetLocation({o.X + (o.Width - b.Width) / 2, o.Y + (o.Height - b.Height) / 2});
            }
            break;
        default:
            break;
    }
}

void Form::SetVisibleCore(bool value) {
    if (IsDisposed() || !m_widget) {
        // Hiding a disposed form is ignored; showing one throws.
        if (value) throw ObjectDisposedException(Name().empty() ? "Form" : Name());
        return;
    }
    auto alive = m_alive;
    if (!value) {
        if (!m_visible) return;
        m_visible = false;
        m_widget->hide();
        PropagateVisibleChanged();
        return;
    }
    if (m_visible && m_widget->isVisible()) return;
    CreateControl();
    // CreateControl can run handlers that dispose the form.
    if (!*alive || IsDisposed()) return;
    const bool first = !m_loaded;
    if (first) {
        // Set before OnLoad, so a Show called from inside Load does not run Load again.
        m_loaded = true;
        ApplyStartPosition();
        OnLoad(EventArgs::Empty());
        if (!*alive || IsDisposed()) return;
    }
    m_visible = true;
    ApplyOwnerLink();
    m_widget->setAttribute(Qt::WA_ShowWithoutActivating, ShowWithoutActivation());
    m_widget->setWindowOpacity(m_opacity);
    switch (m_windowState) {
        // The state flag covers the show call, as in ApplyWindowStateToWidget.
        case FormWindowState::Minimized: m_applyingState = true; m_widget->showMinimized(); break;
        case FormWindowState::Maximized: m_applyingState = true; m_widget->showMaximized(); break;
        default: m_widget->show(); break;
    }
    m_applyingState = false;
    if (!m_transparencyKey.IsEmpty()) UpdateTransparencyMask();
    PropagateVisibleChanged();
    if (!*alive || IsDisposed()) return;
    // Shown is raised only for the first showing, after visibility has spread to the children.
    if (first) OnShown(EventArgs::Empty());
}

void Form::Show(Form& owner) {
    if (&owner == this) throw ArgumentException("owner", "フォームは、自分自身または自分の所有者を所有できません。");
    SetOwner(&owner);
    Show();
}

Toolkit::DialogResult Form::ShowDialog(Form* owner) {
    if (IsDisposed() || !m_widget) throw ObjectDisposedException(Name().empty() ? "Form" : Name());
    if (owner == this) throw ArgumentException("owner", "フォームは、自分自身または自分の所有者を所有できません。");
    if (m_visible)
        throw InvalidOperationException(
            "表示されているフォームはモーダル ダイアログとして表示できません。ShowDialog を呼び出す前にフォームの Visible プロパティを false に設定してください。");
    if (m_modal) throw InvalidOperationException("フォームは既にモーダル ダイアログとして表示されています。");

    auto alive = m_alive;
    Form* previousOwner = m_owner;
    // A different owner is set only while the dialog runs and is restored at the end.
    if (owner && owner != m_owner) SetOwner(owner);
    m_modal = true;
    m_dialogResult = Toolkit::DialogResult::None;
    m_closeRequested = false;
    m_closeReason = Toolkit::CloseReason::None;
    // Application-modal: other windows get no input while the nested loop runs.
    m_widget->setWindowModality(Qt::ApplicationModal);

    QEventLoop loop;
    m_modalLoop = &loop;
    // If Show throws, for example from a Load handler, the modal state is undone before
    // rethrowing. A destroyed form is left untouched.
    try {
        Show();
    } catch (...) {
        if (*alive) {
            m_modalLoop = nullptr;
            m_modal = false;
        }
        throw;
    }
    // Each pass runs the nested loop until SetDialogResult, CloseCore or Dispose quits it. exec is
    // skipped when a result or close request is already pending. A cancelled FormClosing clears
    // the result and loops, so the dialog stays up.
    while (*alive && !IsDisposed()) {
        if (m_dialogResult == Toolkit::DialogResult::None && !m_closeRequested) loop.exec(QEventLoop::DialogExec);
        if (!*alive || IsDisposed()) break;
        if (m_dialogResult == Toolkit::DialogResult::None && !m_closeRequested) continue;  // the loop was left for another reason
        // Ending through SetDialogResult alone gives the reason None.
        const Toolkit::CloseReason reason = m_closeRequested ? m_closeReason : Toolkit::CloseReason::None;
        m_closeRequested = false;
        m_closeReason = Toolkit::CloseReason::None;
        const bool cancelled = RaiseClosing(reason);
        if (!*alive) break;
        if (cancelled) {
            m_dialogResult = Toolkit::DialogResult::None;
            continue;
        }
        RaiseClosed(reason);
        break;
    }
    // A destroyed form must not be touched, so Cancel is returned directly.
    if (!*alive) return Toolkit::DialogResult::Cancel;
    m_modalLoop = nullptr;
    m_modal = false;
    if (!IsDisposed() && m_widget) {
        // The dialog is hidden, not disposed, so it can be shown again and its properties read.
        SetVisibleCore(false);
        if (m_widget) m_widget->setWindowModality(Qt::NonModal);
        if (owner && previousOwner != owner && *alive) SetOwner(previousOwner);
    }
    return m_dialogResult;
}

void Form::SetDialogResult(Toolkit::DialogResult value) {
    m_dialogResult = value;
    // Setting None does not end the dialog.
    if (m_modal && value != Toolkit::DialogResult::None && m_modalLoop) static_cast<QEventLoop*>(m_modalLoop)->quit();
}

void Form::Activate() {
    if (!m_widget || !m_widget->isVisible()) return;
    m_widget->raise();
    m_widget->activateWindow();
}

Form* Form::ActiveForm() {
    if (!QCoreApplication::instance()) return nullptr;
    // Null when the active window is not a Form.
    return dynamic_cast<Form*>(Internal::ControlOf(QApplication::activeWindow()));
}

// ---------------------------------------------------------------- closing

void Form::Close() {
    if (IsDisposed()) return;
    // A form with no native window has nothing to close, so it is disposed without closing events.
    if (!IsHandleCreated()) {
        Dispose();
        return;
    }
    RequestClose(Toolkit::CloseReason::UserClosing);
}

void Form::RequestClose(Toolkit::CloseReason reason) {
    // The reason rides beside WM_CLOSE. WndProc takes it, resets it and uses UserClosing when none
    // was set.
    m_pendingReason = reason;
    SendMessage(WM_CLOSE);
}

void Form::CloseCore(Toolkit::CloseReason reason) {
    if (IsDisposed()) return;
    // A modal form only records the request here; ShowDialog's loop raises the events and hides
    // the form. A close with no result counts as Cancel.
    if (m_modal) {
        m_closeReason = reason;
        m_closeRequested = true;
        if (m_dialogResult == Toolkit::DialogResult::None) m_dialogResult = Toolkit::DialogResult::Cancel;
        if (m_modalLoop) static_cast<QEventLoop*>(m_modalLoop)->quit();
        return;
    }
    // m_closing blocks a Close made from inside FormClosing.
    if (m_closing) return;
    m_closing = true;
    auto alive = m_alive;
    const bool cancelled = RaiseClosing(reason);
    if (!*alive) return;
    m_closing = false;
    if (cancelled) return;
    RaiseClosed(reason);
    if (!*alive) return;
    // A modeless form is disposed once it has closed.
    Dispose();
}

bool Form::RaiseClosing(Toolkit::CloseReason reason) {
    auto alive = m_alive;
    bool cancel = false;
    // A copy is iterated because handlers may change the owned list. Each owned form gets its own
    // event with FormOwnerClosing. Any cancel there becomes the starting Cancel of the owner's
    // event, which its handlers can still change.
    for (Form* owned : std::vector<Form*>(m_ownedForms)) {
        if (owned->IsDisposed() || !owned->IsHandleCreated()) continue;
        FormClosingEventArgs e(Toolkit::CloseReason::FormOwnerClosing, false);
        owned->OnFormClosing(e);
        // If the owner was destroyed, cancelled is reported so the caller stops.
        if (!*alive) return true;
        if (e.Cancel()) cancel = true;
    }
    FormClosingEventArgs e(reason, cancel);
    OnFormClosing(e);
    if (!*alive) return true;
    return e.Cancel();
}

void Form::RaiseClosed(Toolkit::CloseReason reason) {
    auto alive = m_alive;
    for (Form* owned : std::vector<Form*>(m_ownedForms)) {
        if (owned->IsDisposed() || !owned->IsHandleCreated()) continue;
        auto ownedAlive = owned->m_alive;
        FormClosedEventArgs e(Toolkit::CloseReason::FormOwnerClosing);
        owned->OnFormClosed(e);
        if (!*alive) return;
        // After FormClosed, an owned form that is still alive is closed through its modal loop if
        // modal, and otherwise disposed.
        if (*ownedAlive) {
            if (owned->m_modal) owned->CloseCore(Toolkit::CloseReason::FormOwnerClosing);
            else owned->Dispose();
        }
        if (!*alive) return;
    }
    FormClosedEventArgs e(reason);
    OnFormClosed(e);
}

void Form::Dispose(bool disposing) {
    // Any running modal loop is left first; ShowDialog sees the disposal when exec returns.
    if (m_modalLoop) static_cast<QEventLoop*>(m_modalLoop)->quit();
    auto alive = m_alive;
    for (Form* owned : std::vector<Form*>(m_ownedForms)) {
        // Owned forms are unlinked and disposed before the owner itself.
        owned->SetOwner(nullptr);
        owned->Dispose();
        if (!*alive) return;
    }
    DetachOwner();
    // The Disposed subscriptions are released, so a button disposed later does not write into a
    // form that is gone.
    m_acceptButtonGone.Reset();
    m_cancelButtonGone.Reset();
    m_acceptButton = nullptr;
    m_cancelButton = nullptr;
    Control::Dispose(disposing);
}

// ---------------------------------------------------------------- messages and keys

void Form::WndProc(Message& m) {
    switch (m.Msg) {
        case WM_CLOSE: {
            Toolkit::CloseReason reason = m_pendingReason == Toolkit::CloseReason::None ? Toolkit::CloseReason::UserClosing : m_pendingReason;
            m_pendingReason = Toolkit::CloseReason::None;
            m.Result = 0;
            CloseCore(reason);
            return;
        }
        case WM_ACTIVATE:
            m.Result = 0;
            if (m.WParam == WA_INACTIVE) OnDeactivate(EventArgs::Empty());
            else OnActivated(EventArgs::Empty());
            return;
        case WM_SYSCOMMAND:
            m.Result = 0;
            // Reaching this base handler is what counts as accepting; WindowStateChangedByUser
            // reads the flag.
            m_sysCommandAccepted = true;
            return;
        default:
            Control::WndProc(m);
    }
}

bool Form::ProcessDialogKey(Keys keyData) {
    const Keys code = KeyCodeOf(keyData);
    const Keys mods = ModifiersOf(keyData);
    // Enter, Escape and Tab act as dialog keys only without Control or Alt; Shift is allowed.
    if ((mods & (Keys::Control | Keys::Alt)) == Keys::None) {
        if (code == Keys::Enter && m_acceptButton) {
            m_acceptButton->PerformClick();
            return true;
        }
        if (code == Keys::Escape && m_cancelButton) {
            m_cancelButton->PerformClick();
            return true;
        }
        if (code == Keys::Tab) {
            Control* focused = Internal::ControlOf(QApplication::focusWidget());
            // A focused control outside this form counts as no start, so tabbing begins at the
            // first control.
            if (focused && focused != this && !Contains(*focused)) focused = nullptr;
            if (SelectNextControl(focused, !HasFlag(mods, Keys::Shift), true, true)) return true;
        }
    }
    return Control::ProcessDialogKey(keyData);
}

bool Form::SelectNextControl(Control* start, bool forward, bool tabStopOnly, bool wrap) {
    std::vector<Control*> order;
    CollectTabOrder(*this, order);
    if (order.empty()) return false;
    auto eligible = [&](Control* c) { return c->CanSelect() && (!tabStopOnly || c->TabStop()); };
    const int n = int(order.size());
    int pos = -1;
    for (int i = 0; i < n; ++i)
        if (order[std::size_t(i)] == start) pos = i;
    for (int step = 1; step <= n; ++step) {
        // With no start, forward begins at index 0 and backward at n-1. Example: n=4, pos=3,
        // forward step 1 gives 4, which wraps to 0.
        int i = forward ? pos + step : (pos < 0 ? n : pos) - step;
        if (i >= n || i < 0) {
            if (!wrap) return false;
            // The double modulo maps negatives too: -1 becomes n-1.
            i = (i % n + n) % n;
        }
        Control* candidate = order[std::size_t(i)];
        // Reaching the start again means no other control was eligible.
        if (candidate == start) return false;
        if (eligible(candidate)) {
            candidate->Focus();
            return true;
        }
    }
    return false;
}

void Form::SetAcceptButton(IButtonControl* button) {
    if (m_acceptButton == button) return;
    // The previous accept button is told it is no longer the default.
    if (m_acceptButton) m_acceptButton->NotifyDefault(false);
    m_acceptButton = button;
    m_acceptButtonGone.Reset();
    if (auto* control = dynamic_cast<Control*>(button))
        m_acceptButtonGone = control->Disposed.Subscribe([this](Object*, EventArgs&) { m_acceptButton = nullptr; });
    if (button) button->NotifyDefault(true);
}

void Form::SetCancelButton(IButtonControl* button) {
    if (m_cancelButton == button) return;
    // Unlike the accept button, the cancel button is not told it became the default.
    m_cancelButton = button;
    m_cancelButtonGone.Reset();
    if (auto* control = dynamic_cast<Control*>(button))
        m_cancelButtonGone = control->Disposed.Subscribe([this](Object*, EventArgs&) { m_cancelButton = nullptr; });
}

// ---------------------------------------------------------------- events

void Form::OnLoad(EventArgs& e) { Load.Raise(this, e); }
void Form::OnShown(EventArgs& e) { Shown.Raise(this, e); }
void Form::OnFormClosing(FormClosingEventArgs& e) { FormClosing.Raise(this, e); }
void Form::OnFormClosed(FormClosedEventArgs& e) { FormClosed.Raise(this, e); }
void Form::OnActivated(EventArgs& e) { Activated.Raise(this, e); }
void Form::OnDeactivate(EventArgs& e) { Deactivate.Raise(this, e); }

}  // namespace Toolkit
