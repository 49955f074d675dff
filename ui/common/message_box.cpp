#include "ui/common/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace vantelio {
namespace {

std::function<void(const QString&)>& Handler() {
    static std::function<void(const QString&)> handler;
    return handler;
}

std::function<SaveAnswer(const QString&)>& SaveHandler() {
    static std::function<SaveAnswer(const QString&)> handler;
    return handler;
}

std::function<bool(const QString&)>& RestoreHandler() {
    static std::function<bool(const QString&)> handler;
    return handler;
}

}  // namespace

bool AskToRestore(const QString& text) {
    if (RestoreHandler()) {
        return RestoreHandler()(text);
    }
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    QPushButton* reopen = box.addButton(QStringLiteral("Riapri"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Scarta"), QMessageBox::DestructiveRole);
    box.setDefaultButton(reopen);
    box.setEscapeButton(discard);
    box.exec();
    return box.clickedButton() == reopen;
}

void SetRestoreQuestionHandler(std::function<bool(const QString&)> handler) {
    RestoreHandler() = std::move(handler);
}

SaveAnswer AskToSave(const QString& text) {
    if (SaveHandler()) {
        return SaveHandler()(text);
    }
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    QPushButton* save = box.addButton(QStringLiteral("Salva"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Non salvare"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) {
        return SaveAnswer::Save;
    }
    return box.clickedButton() == discard ? SaveAnswer::Discard : SaveAnswer::Cancel;
}

void SetSaveQuestionHandler(std::function<SaveAnswer(const QString&)> handler) {
    SaveHandler() = std::move(handler);
}

void ShowMessage(const QString& text) {
    if (Handler()) {
        Handler()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // Text and a plain "OK": some styles put an icon on dialog buttons.
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
        ok->setText(QStringLiteral("OK"));
        ok->setIcon(QIcon());
    }
    box.exec();
}

ShowMessageFn CoreShowMessage() {
    return [](std::string_view text) {
        ShowMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
}

void SetMessageHandler(std::function<void(const QString&)> handler) {
    Handler() = std::move(handler);
}

}  // namespace vantelio
