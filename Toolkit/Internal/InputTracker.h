#pragma once
// Private to the toolkit: the application-wide record of the input state (modifier keys, mouse
// buttons, pointer position) and the pointer confinement.
//
// It watches every input event that reaches the application, real or sent by tests, so that the
// static queries (Control::ModifierKeys, MouseButtonsState, MousePosition) agree with the events
// the handlers are processing. Qt's own query functions only follow real window-system input.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <optional>

#include "Toolkit/ControlEnums.h"
#include "Toolkit/Keys.h"

namespace Toolkit::Internal {

class InputTracker : public QObject {
public:
    // The tracker of the running application (installed on first use).
    static InputTracker& Instance();

    Keys Modifiers() const { return m_modifiers; }
    MouseButtons Buttons() const { return m_buttons; }
    QPoint Position() const;
    void SetPosition(const QPoint& global);
    std::optional<QRect> Clip() const { return m_clip; }
    void SetClip(std::optional<QRect> clip);
    Cursors Current() const { return m_current; }
    void SetCurrent(Cursors cursor);
    // Forgets held buttons and modifiers (the application lost the input focus).
    void Reset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputTracker();
    QPoint Confine(const QPoint& global) const;

    Keys m_modifiers = Keys::None;
    MouseButtons m_buttons = MouseButtons::None;
    std::optional<QPoint> m_position;
    std::optional<QRect> m_clip;
    Cursors m_current = Cursors::Default;
    bool m_warping = false;
};

}  // namespace Toolkit::Internal
