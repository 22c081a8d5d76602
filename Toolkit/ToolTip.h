#pragma once
// Tool-tip texts for controls, shown by the platform when the pointer rests on a control, also over
// windows that are not active (floating panels). Not a control: a window keeps one and attaches
// texts to its children. A control's text goes away when the control is disposed; disposing the
// tool tip removes all its texts.
#include <map>
#include <string>

#include "Toolkit/Event.h"

namespace Toolkit {

class Control;

class ToolTip {
public:
    ToolTip() = default;
    ~ToolTip();
    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;

    // An empty text removes the control's tip.
    void SetToolTip(Control& control, const std::string& text);
    std::string GetToolTip(const Control& control) const;
    // While inactive no tip shows (the texts are kept).
    bool Active() const { return m_active; }
    void SetActive(bool value);
    void RemoveAll();
    void Dispose() { RemoveAll(); }

private:
    struct Entry {
        std::string text;
        Subscription disposed;
        Subscription parentChanged;
    };
    void Apply(Control& control, const std::string& text) const;

    std::map<Control*, Entry> m_entries;
    bool m_active = true;
};

}  // namespace Toolkit
