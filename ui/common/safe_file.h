#pragma once

// The safe writing of a file the user chose: only an ordinary file (no link, device or folder),
// through a QSaveFile that replaces the old file only when the new one is complete, and every
// failure as one Italian sentence naming the file and the system's reason.

#include <QSaveFile>
#include <QString>
#include <optional>

namespace vantelio {

// "Il file "..." non è stato scritto: <reason>."
QString Failure(const QString& path, const QString& reason);
// The sentence for a name that is not to be written, if it is not.
std::optional<QString> RefusedTarget(const QString& path);
// Drops what was written, so that the file at path stays as it was, and says why.
QString Abandoned(QSaveFile& file, const QString& path, const QString& reason);
// Every byte, or false with the file's error saying why.
bool WriteAll(QSaveFile& file, const char* data, qint64 size);
// Commits the file: nothing, or the sentence saying why it failed.
std::optional<QString> Finish(QSaveFile& file, const QString& path);

}  // namespace vantelio
