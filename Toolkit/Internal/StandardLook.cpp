/*
 * Paints push buttons, check boxes and radio buttons with the platform QStyle, onto the painter
 * behind a toolkit Graphics. LookOf fills in the part of a ButtonLook snapshot that comes from the
 * control. The caller adds pressed, hot, default, check and alignment before passing it to
 * DrawStandardButton. That function builds a QStyleOptionButton from the snapshot and, when a
 * control is given, from its widget and style. It then draws inside a save and restore pair on the
 * painter.
 */
#include "Toolkit/Internal/StandardLook.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include "Toolkit/Control.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/DrawingImpl.h"
#include "Toolkit/Internal/QtBridge.h"

namespace Toolkit::Internal {

namespace {

Qt::Alignment ToQtAlignment(ContentAlignment a) {
    const int v = int(a);
    // Each axis is picked by which mask has a bit set, tested in order. For example, v = 0x10
    // matches neither 0x111 nor 0x444, which gives HCenter, and neither 0x7 nor 0x700, which gives
    // VCenter. Any v matching both masks of one axis takes the first one tested.
    Qt::Alignment h = (v & 0x111) ? Qt::AlignLeft : (v & 0x444) ? Qt::AlignRight : Qt::AlignHCenter;
    Qt::Alignment vert = (v & 0x7) ? Qt::AlignTop : (v & 0x700) ? Qt::AlignBottom : Qt::AlignVCenter;
    return h | vert;
}

}  // namespace

ButtonLook LookOf(const Control& control, ButtonKind kind) {
    ButtonLook look;
    look.kind = kind;
    look.bounds = control.ClientRectangle();
    look.text = control.Text();
    look.font = control.Font();
    look.foreColor = control.ForeColor();
    look.enabled = control.Enabled();
    look.focused = control.Focused();
    return look;
}

void DrawStandardButton(Graphics& graphics, const ButtonLook& look, const Control* control) {
    QPainter* painter = graphics.impl().painter;
    // A Graphics with no Qt painter, or a zero or negative size, draws nothing.
    if (!painter || look.bounds.Width <= 0 || look.bounds.Height <= 0) return;
    QWidget* widget = control ? WidgetOf(*control) : nullptr;
    // The widget's style is used when there is a widget; otherwise the application's style is
    // used.
    QStyle* style = widget ? widget->style() : QApplication::style();

    QStyleOptionButton option;
    if (widget) option.initFrom(widget);
    option.rect = ToQRect(look.bounds);
    option.text = QString::fromStdString(look.text);
    option.fontMetrics = QFontMetrics(ToQFont(look.font));
    // initFrom also copied the widget's own state, so the state is cleared here and then built
    // only from the snapshot.
    option.state = QStyle::State_None;
    if (look.enabled) option.state |= QStyle::State_Enabled;
    // Hover is shown only on an enabled button.
    if (look.hot && look.enabled) option.state |= QStyle::State_MouseOver;
    if (look.focused) option.state |= QStyle::State_HasFocus;
    option.palette.setColor(QPalette::ButtonText, ToQColor(look.foreColor));
    // Both text roles get the fore colour, so the label takes it whichever of the two roles the
    // style draws with.
    option.palette.setColor(QPalette::WindowText, ToQColor(look.foreColor));

    // The painter is restored at the end, so neither the font change nor the style's drawing is
    // left on the Graphics.
    painter->save();
    painter->setFont(ToQFont(look.font));
    switch (look.kind) {
        case ButtonKind::Push: {
            option.state |= look.pressed ? QStyle::State_Sunken : QStyle::State_Raised;
            if (look.isDefault) option.features |= QStyleOptionButton::DefaultButton;
            // The bevel from the style, the text placed by our alignment.
            style->drawControl(QStyle::CE_PushButtonBevel, &option, painter, widget);
            // Only the bevel comes from CE_PushButtonBevel; the text is drawn in the contents
            // rectangle, so look.textAlign places it.
            const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, widget);
            const QPalette::ColorRole role = QPalette::ButtonText;
            QRect textRect = contents;
            // When pressed, the text moves by the style's own button shift, keeping it in step
            // with the sunken bevel.
            if (look.pressed) textRect.translate(style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, widget),
                                                 style->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, widget));
            // TextShowMnemonic makes '&' underline the next character, while "&&" shows a single
            // '&'.
            style->drawItemText(painter, textRect, int(ToQtAlignment(look.textAlign)) | Qt::TextShowMnemonic,
                                option.palette, look.enabled, option.text, role);
            if (look.focused) {
                QStyleOptionFocusRect focus;
                // This copies the base QStyleOption part (rect, state, palette, direction) of the
                // button option into the focus option.
                focus.QStyleOption::operator=(option);
                focus.rect = style->subElementRect(QStyle::SE_PushButtonFocusRect, &option, widget);
                style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
            }
            break;
        }
        case ButtonKind::Check:
        case ButtonKind::Radio: {
            if (look.pressed) option.state |= QStyle::State_Sunken;
            // Indeterminate maps to State_NoChange; any other value besides Checked is drawn as
            // off.
            option.state |= look.check == CheckState::Checked ? QStyle::State_On
                            : look.check == CheckState::Indeterminate ? QStyle::State_NoChange
                                                                      : QStyle::State_Off;
            // Check boxes and radio buttons draw their label themselves from option.text, so
            // look.textAlign has no effect for them.
            style->drawControl(look.kind == ButtonKind::Check ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, &option,
                               painter, widget);
            break;
        }
    }
    painter->restore();
}

}  // namespace Toolkit::Internal
