/*
 * Maps controls to tip text and pushes that text onto each control's widget, showing an empty tip
 * while the tooltip is inactive. Each entry subscribes to the control's Disposed event, to drop
 * the entry, and to its ParentChanged event, to reapply the tip in its new window.
 */
#include "Toolkit/ToolTip.h"

#include <QWidget>

#include "Toolkit/Control.h"
#include "Toolkit/Internal/ControlWidget.h"

namespace Toolkit {

ToolTip::~ToolTip() { RemoveAll(); }

void ToolTip::Apply(Control& control, const std::string& text) const {
    QWidget* widget = Internal::WidgetOf(control);
    if (!widget) return;
    // While inactive, the widget shows an empty tip but the stored text is kept, so
    // SetActive(true) brings it back.
    widget->setToolTip(m_active ? QString::fromStdString(text) : QString());
    // Tips of floating panels must show although their window is not the active one.
    widget->setAttribute(Qt::WA_AlwaysShowToolTips, true);
    widget->window()->setAttribute(Qt::WA_AlwaysShowToolTips, true);
}

void ToolTip::SetToolTip(Control& control, const std::string& text) {
    // Empty text removes the control's entry after clearing its widget's tip; for a control with
    // no entry it does nothing.
    if (text.empty()) {
        auto it = m_entries.find(&control);
        if (it == m_entries.end()) return;
        Apply(control, std::string());
        m_entries.erase(it);
        return;
    }
    Control* key = &control;
    // try_emplace subscribes to a control's events only once; setting new text on an existing
    // entry just replaces the text.
    auto [it, added] = m_entries.try_emplace(key);
    it->second.text = text;
    if (added) {
        it->second.disposed = control.Disposed.Subscribe([this, key](Object*, EventArgs&) { m_entries.erase(key); });
        // Moved to another window: that window must show tips while inactive too.
        it->second.parentChanged = control.ParentChanged.Subscribe([this, key](Object*, EventArgs&) {
            auto found = m_entries.find(key);
            if (found != m_entries.end()) Apply(*key, found->second.text);
        });
    }
    Apply(control, text);
}

std::string ToolTip::GetToolTip(const Control& control) const {
    auto it = m_entries.find(const_cast<Control*>(&control));
    return it == m_entries.end() ? std::string() : it->second.text;
}

void ToolTip::SetActive(bool value) {
    if (m_active == value) return;
    m_active = value;
    for (auto& [control, entry] : m_entries) Apply(*control, entry.text);
}

void ToolTip::RemoveAll() {
    // The map is moved out first, so it is empty while the widgets are cleared; controls already
    // disposed are skipped.
    auto entries = std::move(m_entries);
    m_entries.clear();
    for (auto& [control, entry] : entries)
        if (!control->IsDisposed()) Apply(*control, std::string());
}

}  // namespace Toolkit
