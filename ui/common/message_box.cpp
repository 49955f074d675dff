#include "ui/common/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

namespace vantelio {
namespace {

std::function<void(const QString&)>& Handler() {
    static std::function<void(const QString&)> handler;
    return handler;
}

}  // namespace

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
