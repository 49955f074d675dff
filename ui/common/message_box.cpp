/*
 * Puts messages and questions to the user in modal boxes, or hands the text to a replacement
 * function when one is set. The message and the two questions each check their own stored handler
 * first and build a box only if it is empty. Both questions share one routine that turns the
 * clicked button into an index, which they map to their answer.
 */
#include "ui/common/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace vantelio {
namespace {

// A function-local static is built at first use, so a call during another file's static
// initialisation finds it ready; the reference returned lets the setter replace it.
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

// A question with its answers as buttons, the first the default, the last Esc's: the answer's
// number.
int Ask(const QString& text, std::initializer_list<std::pair<QString, QMessageBox::ButtonRole>> answers) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // By default Qt guesses the format, and a text that resembles HTML would be shown as markup.
    box.setTextFormat(Qt::PlainText);
    std::vector<QPushButton*> buttons;
    for (const auto& [name, role] : answers) {
        buttons.push_back(box.addButton(name, role));
    }
    box.setDefaultButton(buttons.front());
    box.setEscapeButton(buttons.back());
    box.exec();
    // A box closed without one of these buttons counts as the last answer: with three answers, 3 -
    // 1 = 2.
    const auto clicked = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return clicked == buttons.end() ? static_cast<int>(buttons.size()) - 1
                                    : static_cast<int>(clicked - buttons.begin());
}

bool AskToRestore(const QString& text) {
    if (RestoreHandler()) {
        return RestoreHandler()(text);
    }
    // Only button 0 gives true; Esc picks button 1, so it returns false.
    return Ask(text, {{QStringLiteral("Riapri"), QMessageBox::AcceptRole},
                      {QStringLiteral("Scarta"), QMessageBox::DestructiveRole}}) == 0;
}

void SetRestoreQuestionHandler(std::function<bool(const QString&)> handler) {
    RestoreHandler() = std::move(handler);
}

SaveAnswer AskToSave(const QString& text) {
    if (SaveHandler()) {
        return SaveHandler()(text);
    }
    // Must keep the order of the buttons below, as the answer's number indexes it: Esc gives 2,
    // Cancel.
    static constexpr SaveAnswer kAnswers[] = {SaveAnswer::Save, SaveAnswer::Discard, SaveAnswer::Cancel};
    return kAnswers[Ask(text, {{QStringLiteral("Salva"), QMessageBox::AcceptRole},
                               {QStringLiteral("Non salvare"), QMessageBox::DestructiveRole},
                               {QStringLiteral("Annulla"), QMessageBox::RejectRole}})];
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
    // The size is passed because a string_view need not end in a null; the handler is looked up at
    // each call, so one set later still applies.
    return [](std::string_view text) {
        ShowMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
}

void SetMessageHandler(std::function<void(const QString&)> handler) {
    Handler() = std::move(handler);
}

}  // namespace vantelio
