// The program in a desktop session: a real X server with a window manager, where activation,
// stacking and tooltips behave as a user meets them. Run by scripts/desktop_session.sh, which
// starts a virtual display and openbox; elsewhere the test is skipped.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "gui_fixture.h"
#include "ui/plot_area.h"
#include "ui/waveform_window.h"

namespace vantelio {

// Returned to CTest for a test that did not run.
constexpr int kSkipped = 77;

namespace {

QWidget* VisibleTooltip() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// The client windows from bottom to top, as the window manager stacks them.
QStringList Stacking() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    xprop.waitForFinished(5000);
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    QStringList ids;
    for (const QString& part : out.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        ids << QString::number(part.trimmed().toULongLong(nullptr, 16));
    }
    return ids;
}

// The main window of the GUI tests, shown on the display.
class DesktopSession : public testing::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // "Dati Esempio", "Calcola C", "Grafici": the waveform window of the example, on screen.
    WaveformWindow* openWaveforms() {
        click("Command3");
        click("Command1");
        click("Command2");
        WaveformWindow* waveforms = window->waveformWindow();
        EXPECT_NE(waveforms, nullptr);
        EXPECT_TRUE(waveforms != nullptr && QTest::qWaitForWindowExposed(waveforms));
        return waveforms;
    }
    void activateMainWindow() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 5000));
    }
};

TEST_F(DesktopSession, TheReadoutTooltipShowsOverAnInactiveWaveformWindow) {
    WaveformWindow* waveforms = openWaveforms();
    ASSERT_NE(waveforms, nullptr);
    // The user goes back to the main window, then points at the plot.
    activateMainWindow();
    PlotArea* plot = waveforms->plotArea();
    waveforms->raise();  // in view, but not active
    QTest::qWait(300);
    ASSERT_EQ(QApplication::activeWindow(), window.get());
    const QPoint target = plot->mapToGlobal(QPoint(plot->width() / 4, plot->height() / 10));
    QCursor::setPos(target - QPoint(3, 3));
    QTest::qWait(100);
    QCursor::setPos(target);
    EXPECT_TRUE(QTest::qWaitFor([] { return VisibleTooltip() != nullptr; }, 5000));
    QWidget* tooltip = VisibleTooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(plot->toolTip().startsWith("t= "));
    EXPECT_EQ(QToolTip::text(), plot->toolTip());
    EXPECT_EQ(qobject_cast<QLabel*>(tooltip)->text(), plot->toolTip());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DesktopSession, ASecondGraficiBringsTheWaveformWindowToTheFront) {
    WaveformWindow* waveforms = openWaveforms();
    ASSERT_NE(waveforms, nullptr);
    const QRect placed = waveforms->geometry();
    activateMainWindow();
    QTest::qWait(300);
    ASSERT_EQ(Stacking().value(Stacking().size() - 1), QString::number(window->winId()));
    click("Command2");
    EXPECT_TRUE(QTest::qWaitForWindowActive(waveforms, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Stacking().value(Stacking().size() - 1) ==
                                             QString::number(waveforms->winId()); },
                                5000));
    EXPECT_EQ(waveforms->geometry(), placed);
}

}  // namespace
}  // namespace vantelio

int main(int argc, char* argv[]) {
    if (qEnvironmentVariable("VANTELIO_DESKTOP_SESSION") != QLatin1String("1") ||
        qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts("skipped: run by scripts/desktop_session.sh on a virtual display with a window manager");
        return vantelio::kSkipped;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantelio"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
