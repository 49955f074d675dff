#include "ui/common/safe_file.h"

#include <QDir>
#include <QFileInfo>

namespace vantelio {

QString Failure(const QString& path, const QString& reason) {
    return QStringLiteral("Il file \"%1\" non è stato scritto: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

// A name is written only as an ordinary file: a symbolic link (whatever it points to, or to
// nothing), a device, a folder or anything else is refused, and nothing is written anywhere.
// QSaveFile would write through a link to its target, or put a new file in a device's place.
std::optional<QString> RefusedTarget(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) {
        return Failure(path, QStringLiteral("è un collegamento simbolico: scegli un file ordinario"));
    }
    if (info.exists() && !info.isFile()) {
        return Failure(path, QStringLiteral("non è un file ordinario"));
    }
    return std::nullopt;
}

// Drops what was written, so that the file at path stays as it was, and says why.
QString Abandoned(QSaveFile& file, const QString& path, const QString& reason) {
    file.cancelWriting();
    return Failure(path, reason);
}

// Every byte, or false with the file's error saying why. A write the system takes only in part
// reports no error: the next one for the rest meets it (a full disk, say) and says so.
bool WriteAll(QSaveFile& file, const char* data, qint64 size) {
    while (size > 0) {
        const qint64 written = file.write(data, size);
        if (written <= 0 || file.error() != QFileDevice::NoError) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

std::optional<QString> Finish(QSaveFile& file, const QString& path) {
    if (!file.commit()) {
        return Failure(path, file.errorString());
    }
    return std::nullopt;
}

}  // namespace vantelio
