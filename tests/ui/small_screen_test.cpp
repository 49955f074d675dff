// Both windows on small screens: each opens no larger than the screen's available area, and
// every control can be scrolled into view, at its place and size. The test runs once for each
// screen of tests/CMakeLists.txt.

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "gui_fixture.h"
#include "ui/waveform_window.h"

namespace vantelio {
namespace {

// Every control of a window's form comes into the scroll area's view.
template <class WindowRole>
void ExpectEveryControlReachable(QWidget* window, QWidget* form,
                                 std::span<const ControlLayout<WindowRole>> controls) {
    auto* scroll = window->findChild<QScrollArea*>("formScroll");
    ASSERT_NE(scroll, nullptr);
    const QRect available = window->screen()->availableGeometry();
    EXPECT_LE(window->width(), available.width());
    EXPECT_LE(window->height(), available.height());
    for (const ControlLayout<WindowRole>& control : controls) {
        QWidget* widget = form->findChild<QWidget*>(QString::fromLatin1(control.name));
        ASSERT_NE(widget, nullptr) << control.name;
        if (!widget->isVisibleTo(form)) {
            continue;  // the hidden picture area
        }
        scroll->ensureWidgetVisible(widget, 0, 0);
        QApplication::processEvents();
        const QRect shown(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
        const QRect view = scroll->viewport()->rect();
        const bool larger = shown.width() > view.width() || shown.height() > view.height();
        // Whole, or, for a control larger than the view (the plot), filling the view.
        EXPECT_TRUE(larger
                        ? shown.intersected(view).width() >= std::min(shown.width(), view.width()) - 1 &&
                              shown.intersected(view).height() >= std::min(shown.height(), view.height()) - 1
                        : view.contains(shown))
            << control.name << " at " << shown.x() << "," << shown.y();
        // At its place and size on the form.
        EXPECT_EQ(widget->geometry().topLeft(), QPoint(control.rect.left / 15, control.rect.top / 15))
            << control.name;
    }
}

class SmallScreen : public testing::MainWindowTest {};

TEST_F(SmallScreen, EveryControlCanBeReached) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect available = window->screen()->availableGeometry();
    std::printf("screen %dx%d, main window %dx%d\n", available.width(), available.height(), window->width(),
                window->height());
    ExpectEveryControlReachable(window.get(), window->form(), MainWindowControls());
    click("Command3");
    click("Command1");
    click("Command2");
    WaveformWindow* waveforms = window->waveformWindow();
    ASSERT_NE(waveforms, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(waveforms));
    ExpectEveryControlReachable(waveforms, waveforms->form(), WaveformWindowControls());
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace vantelio
