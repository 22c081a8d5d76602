#pragma once
// Private to the toolkit (and the test harness): a DataObject carried through Qt's drag and drop.
// Drops inside the process get the very DataObject back; other applications see its text and its
// file-drop list (text/uri-list).
#include <QMimeData>
#include <memory>

#include "Toolkit/DragDrop.h"

namespace Toolkit::Internal {

class DataObjectMime : public QMimeData {
public:
    explicit DataObjectMime(std::shared_ptr<DataObject> data);
    const std::shared_ptr<DataObject>& Data() const { return m_data; }

private:
    std::shared_ptr<DataObject> m_data;
};

// The DataObject of a drag: the original one for an in-process drag, otherwise one filled from the
// standard formats of the mime data.
std::shared_ptr<DataObject> DataObjectFromMime(const QMimeData* mime);

}  // namespace Toolkit::Internal
