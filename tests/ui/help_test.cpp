// F1: the guide in Italian, with its pictures, from every window.

#include <QAccessible>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include "ui/help/help_window.h"
#include "waveform_fixture.h"

namespace vantelio {
namespace {

using HelpTest = testing::WaveformWindowTest;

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
                             "Curva di progetto", "Componenti e tolleranze", "F1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    }
    // Its pictures are in the program.
    for (const char* picture :
         {"main-window.png", "waveform-window.png", "tuning.png", "design-curve.png", "parts-window.png"}) {
        const QVariant image = help->browser()->document()->resource(
            QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/help/") + QString::fromLatin1(picture)));
        EXPECT_TRUE(image.isValid() && !image.value<QImage>().isNull()) << picture;
    }
    help->hide();
    RunExample();
    QTest::keyClick(form2(), Qt::Key_F1);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(window->helpWindow(), help) << "one guide";
}

}  // namespace
}  // namespace vantelio
