// F1: the guide in Italian, with its pictures, from every window.

#include <QAbstractButton>
#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include "ui/help/help_window.h"
#include "waveform_fixture.h"

namespace vantelio {
namespace {

using HelpTest = testing::WaveformWindowTest;

// The first key press goes to the main window and the second to the waveform window that
// RunExample leaves open. Comparing the pointers at the end shows that both reach the same
// HelpWindow.
TEST_F(HelpTest, F1OpensTheGuideFromEveryWindow) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F1);
    HelpWindow* help = window->helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Guida di Vantelio");
    const QString text = help->browser()->toPlainText();
    for (const char* part : {"Progetto", "Calcola C", "Grafici", "Soluzione esatta", "Regola",
                             "Curva di progetto", "Componenti e tolleranze", "Relazione", "F1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    }
    // Its pictures are in the program.
    for (const char* picture : {"main-window.png", "waveform-window.png", "tuning.png", "design-curve.png",
                                "parts-window.png", "report.png"}) {
        // Asking the browser's document resolves the address just as the displayed page would. A
        // missing file gives an invalid variant, and one that holds no image gives a null QImage,
        // so both are tested.
        const QVariant image = help->browser()->document()->resource(
            QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/help/") + QString::fromLatin1(picture)));
        EXPECT_TRUE(image.isValid() && !image.value<QImage>().isNull()) << picture;
    }
    // Hidden first, so that the visibility check below can only pass if the second F1 shows the
    // guide again.
    help->hide();
    RunExample();
    QTest::keyClick(form2(), Qt::Key_F1);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(window->helpWindow(), help) << "one guide";
}

// Every button of every window, and every item of the menus, has a mnemonic (the "Usa" of each
// row of standard values shares one).
TEST_F(HelpTest, EveryButtonAndMenuItemHasAMnemonic) {
    // The windows have to be open before the loop, since topLevelWidgets() lists only widgets that
    // exist.
    RunExample();
    window->openParts();
    window->verification().openDesignCurve();
    window->openHelp();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (const QAbstractButton* button : top->findChildren<QAbstractButton*>()) {
            // isVisibleTo(top) asks whether the button would show if its window did, so buttons of
            // the main window, which is not shown here, still count.
            if (button->inherits("QPushButton") && !button->text().isEmpty() && button->isVisibleTo(top)) {
                EXPECT_TRUE(button->text().contains(QLatin1Char('&')))
                    << top->windowTitle().toStdString() << ": " << button->text().toStdString();
            }
        }
    }
    for (QAction* menu : window->menuBar()->actions()) {
        EXPECT_TRUE(menu->text().contains(QLatin1Char('&'))) << menu->text().toStdString();
        // Emitted by hand because the menu is not opened: items that are filled in or renamed on
        // opening are then in place before they are read.
        emit menu->menu()->aboutToShow();
        for (const QAction* item : menu->menu()->actions()) {
            if (!item->isSeparator()) {
                EXPECT_TRUE(item->text().contains(QLatin1Char('&'))) << item->text().toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace vantelio
