#pragma once

// The save dialog of the program's files: its caption, filters and suggested name, the name it
// gives back, and the tests' stand-in for it.

#include <QString>
#include <QStringList>
#include <functional>

class QFileDialog;
class QWidget;

namespace vantelio {

// The file dialogs: a caption, the suggested path and the filters; the path chosen, or empty.
struct FileRequest {
    QString caption;
    QString suggested;
    QStringList filters;
};
struct FileChoice {
    QString path;
    QString filter;
};
using FileChooser = std::function<FileChoice(QWidget* parent, const FileRequest& request)>;
// Tests answer the dialogs themselves; an empty chooser restores the system's dialog.
void SetFileChooserForTesting(FileChooser chooser);
// A save dialog for a request: its caption, filters and suggested name, and the chosen
// filter's extension added by the dialog to a name typed without one, so that its question
// about replacing a file is about the file that will be written.
void PrepareSaveDialog(QFileDialog& dialog, const FileRequest& request);
// The name a save dialog was given: the one it shows, with the filter's extension added to a
// name typed without one, unless the name typed is already something else than an ordinary
// file (a device, a folder, a link), which is then refused as typed.
QString ChosenPath(const QFileDialog& dialog);

// The dialog for a request (or the tests' chooser): the path chosen and its filter, or an empty
// path.
FileChoice ChooseSaveFile(QWidget* parent, const FileRequest& request);

// An open dialog for a request (or the tests' chooser): the path chosen, or an empty path.
FileChoice ChooseOpenFile(QWidget* parent, const FileRequest& request);

}  // namespace vantelio
