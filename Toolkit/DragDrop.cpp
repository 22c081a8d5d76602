/*
 * Carries drag data between controls and the platform drag. A DataObject keeps values in a map
 * keyed by format name, plus a list that records each format's first insertion. The text and
 * file-drop helpers store a std::string and a std::vector<std::string> under the standard names.
 * DataObjectMime copies those two formats into Qt mime data, and DataObjectFromMime rebuilds a
 * DataObject from incoming mime data. DragDropHandler::Current returns the installed handler, or
 * the static Qt-based one when none is installed, and ScopedDragDropHandler swaps handlers for a
 * scope.
 */
#include "Toolkit/DragDrop.h"

#include <QDrag>
#include <QPointer>
#include <QUrl>
#include <algorithm>

#include "Toolkit/Control.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/DataObjectMime.h"
#include "Toolkit/Internal/KeyMapping.h"

namespace Toolkit {

// ---------------------------------------------------------------- DataObject

void DataObject::SetData(const std::string& format, std::any value) {
    // Only a new format is appended to m_order, so replacing a value keeps its first position and
    // GetFormats lists each format once.
    if (m_values.find(format) == m_values.end()) m_order.push_back(format);
    m_values[format] = std::move(value);
}

bool DataObject::GetDataPresent(const std::string& format) const { return m_values.count(format) != 0; }

const std::any* DataObject::GetData(const std::string& format) const {
    auto it = m_values.find(format);
    return it == m_values.end() ? nullptr : &it->second;
}

std::vector<std::string> DataObject::GetFormats() const { return m_order; }

void DataObject::SetText(const std::string& text) { SetData(DataFormats::Text, std::any(text)); }

bool DataObject::ContainsText() const {
    const std::any* v = GetData(DataFormats::Text);
    // A pointer any_cast yields null when the stored type is not exactly std::string, so a Text
    // value stored as, say, const char* counts as no text.
    return v && std::any_cast<std::string>(v);
}

std::string DataObject::GetText() const {
    const std::any* v = GetData(DataFormats::Text);
    const std::string* s = v ? std::any_cast<std::string>(v) : nullptr;
    return s ? *s : std::string();
}

void DataObject::SetFileDropList(const std::vector<std::string>& paths) { SetData(DataFormats::FileDrop, std::any(paths)); }

bool DataObject::ContainsFileDropList() const {
    const std::any* v = GetData(DataFormats::FileDrop);
    return v && std::any_cast<std::vector<std::string>>(v);
}

std::vector<std::string> DataObject::GetFileDropList() const {
    const std::any* v = GetData(DataFormats::FileDrop);
    const auto* list = v ? std::any_cast<std::vector<std::string>>(v) : nullptr;
    return list ? *list : std::vector<std::string>();
}

// ---------------------------------------------------------------- Qt mime bridge

namespace Internal {

DataObjectMime::DataObjectMime(std::shared_ptr<DataObject> data) : m_data(std::move(data)) {
    // Only the two standard formats reach Qt; other values stay in m_data and come back only
    // through DataObjectFromMime's dynamic_cast.
    if (m_data->ContainsText()) setText(QString::fromStdString(m_data->GetText()));
    if (m_data->ContainsFileDropList()) {
        QList<QUrl> urls;
        // Each path becomes a local-file URL.
        for (const std::string& path : m_data->GetFileDropList()) urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
        setUrls(urls);
    }
}

std::shared_ptr<DataObject> DataObjectFromMime(const QMimeData* mime) {
    // A drag started by this process gets back the same shared DataObject, with every in-process
    // value. dynamic_cast of null is null, so a null mime falls through to the next check.
    if (auto* own = dynamic_cast<const DataObjectMime*>(mime)) return own->Data();
    auto data = std::make_shared<DataObject>();
    if (!mime) return data;
    if (mime->hasUrls()) {
        std::vector<std::string> paths;
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
        // Non-local URLs are dropped, and the list is set only when at least one local path
        // remains.
        if (!paths.empty()) data->SetFileDropList(paths);
    }
    // Set after the file list, so GetFormats lists FileDrop before Text when both arrive.
    if (mime->hasText()) data->SetText(mime->text().toStdString());
    return data;
}

}  // namespace Internal

// ---------------------------------------------------------------- handlers

namespace {

// The platform's drag: a nested loop until the button is released. The source hears about effect
// changes (GiveFeedback) and target changes (QueryContinueDrag, which may cancel).
class QtDragDropHandler : public DragDropHandler {
public:
    DragDropEffects DoDragDrop(Control& source, std::shared_ptr<DataObject> data, DragDropEffects allowed) override {
        QWidget* widget = Internal::WidgetOf(source);
        if (!widget) return DragDropEffects::None;
        auto* drag = new QDrag(widget);
        drag->setMimeData(new Internal::DataObjectMime(std::move(data)));
        Control* src = &source;
        // The lambdas may run during the nested loop after the widget is gone. The guard turns
        // null then, and they stop before touching src.
        QPointer<QWidget> guard(widget);
        QObject::connect(drag, &QDrag::actionChanged, drag, [src, guard](Qt::DropAction action) {
            if (!guard) return;
            GiveFeedbackEventArgs e(Internal::EffectsFromQt(action), true);
            Internal::Guarded([&] { Internal::ControlAccess::GiveFeedback(*src, e); });
        });
        QObject::connect(drag, &QDrag::targetChanged, drag, [src, guard](QObject*) {
            if (!guard) return;
            // No key state or Escape flag is passed. A handler that sets Cancel aborts the drag
            // through the static QDrag::cancel.
            QueryContinueDragEventArgs e(0, false, DragAction::Continue);
            Internal::Guarded([&] { Internal::ControlAccess::QueryContinueDrag(*src, e); });
            if (e.Action() == DragAction::Cancel) QDrag::cancel();
        });
        Qt::DropActions actions = Internal::EffectsToQt(allowed);
        // The allowed set becomes Qt's permitted actions, and the second call yields the single
        // preferred action.
        Qt::DropAction preferred = Internal::EffectToQt(allowed);
        Qt::DropAction result = drag->exec(actions, preferred);  // Qt deletes the drag afterwards
        return Internal::EffectsFromQt(result);
    }
};

std::shared_ptr<DragDropHandler>& CurrentHandler() {
    // A function-local static is created on first use. Empty means no handler is installed.
    static std::shared_ptr<DragDropHandler> handler;
    return handler;
}

}  // namespace

DragDropHandler& DragDropHandler::Current() {
    static QtDragDropHandler platform;
    auto& current = CurrentHandler();
    // A null installed handler falls back to the platform drag.
    return current ? *current : platform;
}

// The previous installed handler, possibly empty, is saved before the new one replaces it.
// Installing null therefore selects the platform drag for the scope.
ScopedDragDropHandler::ScopedDragDropHandler(std::shared_ptr<DragDropHandler> handler) : m_previous(CurrentHandler()) {
    CurrentHandler() = std::move(handler);
}

// Scopes restore correctly only when destroyed in reverse order of creation.
ScopedDragDropHandler::~ScopedDragDropHandler() { CurrentHandler() = std::move(m_previous); }

}  // namespace Toolkit
