/*
 * Moves one path to the trash with Qt's QFile::moveToTrash, reporting success, the trashed
 * location or a reason in a TrashResult.
 */
#include "Toolkit/Trash.h"

#include <QFile>
#include <QFileInfo>

#include "Toolkit/Exceptions.h"

namespace Toolkit {

TrashResult Trash::MoveToTrash(const std::string& path) {
    if (path.empty()) throw ArgumentException("path", "パスを空にすることはできません。");
    TrashResult result;
    const QString source = QString::fromStdString(path);
    const QFileInfo info(source);
    // A dangling symbolic link fails QFileInfo's exists test, so the isSymLink check keeps it
    // movable.
    if (!info.exists() && !info.isSymLink()) {
        result.error = "not found: " + path;
        return result;
    }
    QString trashed;
    if (!QFile::moveToTrash(source, &trashed)) {
        result.error = "the trash is not available for " + path;
        return result;
    }
    result.moved = true;
    result.trashedPath = trashed.toStdString();
    return result;
}

}  // namespace Toolkit
