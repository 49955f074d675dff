#include "ui/common/save_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace vantelio {
namespace {

FileChooser& TestChooser() {
    static FileChooser chooser;
    return chooser;
}

}  // namespace

void PrepareSaveDialog(QFileDialog& dialog, const FileRequest& request) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(request.caption);
    dialog.setNameFilters(request.filters);
    dialog.selectFile(request.suggested);
    // The extension of a filter, "png" of "Immagine PNG (*.png)": the dialog adds it to a name
    // typed without one before it asks whether to replace a file of that name.
    const auto suffixOf = [](const QString& filter) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("\\*\\.(\\w+)\\)$")).match(filter);
        return match.hasMatch() ? match.captured(1) : QString();
    };
    dialog.setDefaultSuffix(suffixOf(request.filters.value(0)));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
}

QString ChosenPath(const QFileDialog& dialog) {
    const QString path = dialog.selectedFiles().value(0);
    // "/dev/full" typed comes back as "/dev/full.csv": the extension is for a name of a file
    // to be, not for a device, a folder or a link that the name already is.
    const QString added = QStringLiteral(".") + dialog.defaultSuffix();
    if (!dialog.defaultSuffix().isEmpty() && path.endsWith(added)) {
        const QString typed = path.chopped(added.size());
        const QFileInfo info(typed);
        if (info.isSymLink() || (info.exists() && !info.isFile())) {
            return typed;
        }
    }
    return path;
}

void SetFileChooserForTesting(FileChooser chooser) {
    TestChooser() = std::move(chooser);
}

FileChoice ChooseSaveFile(QWidget* parent, const FileRequest& request) {
    if (TestChooser()) {
        return TestChooser()(parent, request);
    }
    QFileDialog dialog(parent);
    PrepareSaveDialog(dialog, request);
    FileChoice choice;
    if (dialog.exec() == QDialog::Accepted) {
        choice.path = ChosenPath(dialog);
        choice.filter = dialog.selectedNameFilter();
    }
    return choice;
}

FileChoice ChooseOpenFile(QWidget* parent, const FileRequest& request) {
    if (TestChooser()) {
        return TestChooser()(parent, request);
    }
    QFileDialog dialog(parent, request.caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    if (!request.suggested.isEmpty()) {
        dialog.setDirectory(QFileInfo(request.suggested).absolutePath());
    }
    FileChoice choice;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        choice.path = dialog.selectedFiles().constFirst();
        choice.filter = dialog.selectedNameFilter();
    }
    return choice;
}

}  // namespace vantelio
