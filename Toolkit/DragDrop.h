#pragma once
// Drag and drop between controls of this process and other applications.
//
// A DataObject carries named in-process values (std::any under a format name) plus two standard
// formats that other applications understand: text and a file-drop list (exported as
// text/uri-list). Values stay in-process; a drop from another application arrives with only the
// standard formats filled in.
//
// Control::DoDragDrop hands the drag to the current DragDropHandler. The default one runs the
// platform's drag (a nested loop until the button is released); tests install their own with
// ScopedDragDropHandler to see what would have been dragged and answer with an effect.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Toolkit/Event.h"

namespace Toolkit {

class Control;

enum class DragDropEffects : std::int64_t {
    None = 0,
    Copy = 1,
    Move = 2,
    Link = 4,
    Scroll = 0x80000000LL,
    All = 0x80000003LL,  // Copy | Move | Scroll
};
constexpr DragDropEffects operator|(DragDropEffects a, DragDropEffects b) { return DragDropEffects(std::int64_t(a) | std::int64_t(b)); }
constexpr DragDropEffects operator&(DragDropEffects a, DragDropEffects b) { return DragDropEffects(std::int64_t(a) & std::int64_t(b)); }
constexpr bool HasFlag(DragDropEffects value, DragDropEffects flag) {
    return (std::int64_t(value) & std::int64_t(flag)) == std::int64_t(flag) && flag != DragDropEffects::None;
}

enum class DragAction { Continue = 0, Drop = 1, Cancel = 2 };

namespace DataFormats {
inline const std::string Text = "Text";
inline const std::string UnicodeText = "UnicodeText";
inline const std::string FileDrop = "FileDrop";
// The format under which SetData<T>/GetData<T> store a value of type T: the type itself.
template <typename T>
std::string Of() {
    return std::string("type:") + typeid(T).name();
}
}  // namespace DataFormats

class DataObject {
public:
    DataObject() = default;
    DataObject(const std::string& format, std::any value) { SetData(format, std::move(value)); }

    void SetData(const std::string& format, std::any value);
    template <typename T>
    void SetData(T value) {
        SetData(DataFormats::Of<T>(), std::any(std::move(value)));
    }
    bool GetDataPresent(const std::string& format) const;
    template <typename T>
    bool GetDataPresent() const {
        return GetDataPresent(DataFormats::Of<T>());
    }
    // Null when the format is absent.
    const std::any* GetData(const std::string& format) const;
    // Null when absent or of another type.
    template <typename T>
    const T* GetData() const {
        const std::any* value = GetData(DataFormats::Of<T>());
        return value ? std::any_cast<T>(value) : nullptr;
    }
    std::vector<std::string> GetFormats() const;

    // Text (UTF-8) under DataFormats::Text.
    void SetText(const std::string& text);
    bool ContainsText() const;
    std::string GetText() const;  // empty when absent
    // Absolute local paths under DataFormats::FileDrop.
    void SetFileDropList(const std::vector<std::string>& paths);
    bool ContainsFileDropList() const;
    std::vector<std::string> GetFileDropList() const;

private:
    std::map<std::string, std::any> m_values;
    std::vector<std::string> m_order;
};

// Keyboard and button state bits of drag events, as on the platform.
namespace DragKeyState {
constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int Shift = 4;
constexpr int Control = 8;
constexpr int MiddleButton = 16;
constexpr int Alt = 32;
}  // namespace DragKeyState

// DragEnter / DragOver / DragDrop. X and Y are screen coordinates, as on the platform. The target
// sets Effect to accept the drop (None refuses it).
class DragEventArgs : public EventArgs {
public:
    DragEventArgs(std::shared_ptr<DataObject> data, int keyState, int x, int y, DragDropEffects allowedEffect,
                  DragDropEffects effect)
        : m_data(std::move(data)), m_keyState(keyState), m_x(x), m_y(y), m_allowed(allowedEffect), m_effect(effect) {}
    DataObject& Data() const { return *m_data; }
    const std::shared_ptr<DataObject>& DataPtr() const { return m_data; }
    int KeyState() const { return m_keyState; }
    int X() const { return m_x; }
    int Y() const { return m_y; }
    DragDropEffects AllowedEffect() const { return m_allowed; }
    DragDropEffects Effect() const { return m_effect; }
    void SetEffect(DragDropEffects value) { m_effect = value; }

private:
    std::shared_ptr<DataObject> m_data;
    int m_keyState;
    int m_x;
    int m_y;
    DragDropEffects m_allowed;
    DragDropEffects m_effect;
};

// Raised on the drag source when the effect under the pointer changes.
class GiveFeedbackEventArgs : public EventArgs {
public:
    GiveFeedbackEventArgs(DragDropEffects effect, bool useDefaultCursors) : m_effect(effect), m_useDefault(useDefaultCursors) {}
    DragDropEffects Effect() const { return m_effect; }
    bool UseDefaultCursors() const { return m_useDefault; }
    void SetUseDefaultCursors(bool value) { m_useDefault = value; }

private:
    DragDropEffects m_effect;
    bool m_useDefault;
};

// Raised on the drag source when the drag target changes; Cancel aborts the drag.
class QueryContinueDragEventArgs : public EventArgs {
public:
    QueryContinueDragEventArgs(int keyState, bool escapePressed, DragAction action)
        : m_keyState(keyState), m_escape(escapePressed), m_action(action) {}
    int KeyState() const { return m_keyState; }
    bool EscapePressed() const { return m_escape; }
    DragAction Action() const { return m_action; }
    void SetAction(DragAction value) { m_action = value; }

private:
    int m_keyState;
    bool m_escape;
    DragAction m_action;
};

// Performs the drag that Control::DoDragDrop starts. Returns the effect the target chose.
class DragDropHandler {
public:
    virtual ~DragDropHandler() = default;
    virtual DragDropEffects DoDragDrop(Control& source, std::shared_ptr<DataObject> data, DragDropEffects allowedEffects) = 0;

    // The handler in use (the platform drag unless one was installed).
    static DragDropHandler& Current();
};

// Installs a handler for its lifetime (tests), restoring the previous one afterwards.
class ScopedDragDropHandler {
public:
    explicit ScopedDragDropHandler(std::shared_ptr<DragDropHandler> handler);
    ~ScopedDragDropHandler();
    ScopedDragDropHandler(const ScopedDragDropHandler&) = delete;
    ScopedDragDropHandler& operator=(const ScopedDragDropHandler&) = delete;

private:
    std::shared_ptr<DragDropHandler> m_previous;
};

}  // namespace Toolkit
