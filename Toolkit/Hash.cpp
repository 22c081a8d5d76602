/*
 * Hashes bytes with Qt's MD5 and returns the digest as lowercase hex text.
 */
#include "Toolkit/Hash.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace Toolkit {

std::string Hash::Md5Hex(std::string_view data) {
    // fromRawData wraps the view's bytes without copying them.
    const QByteArray raw = QByteArray::fromRawData(data.data(), qsizetype(data.size()));
    return QCryptographicHash::hash(raw, QCryptographicHash::Md5).toHex().toStdString();
}

}  // namespace Toolkit
