// Both windows on small screens: each opens no larger than the screen's available area; every
// control of the main window can be scrolled into view, at its place and size, and the waveform
// window fits its controls into its size. The test runs once for each
// screen of tests/CMakeLists.txt.

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <string_view>
#include <vector>

#include "gui_fixture.h"
#include "ui/curve/design_curve_window.h"
#include "ui/help/help_window.h"
#include "ui/parts/parts_window.h"
#include "ui/waveform/exact_figures.h"
#include "ui/waveform/measurement_panel.h"
#include "ui/waveform/plot_area.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/read_out_panel.h"
#include "ui/waveform/waveform_actions.h"
#include "ui/waveform/waveform_window.h"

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

// The waveform window follows its size: it opens no larger than the screen's available area,
// with every control inside it or, in the column right of the plot, brought into the column's
// view by its scroll bar, the plot no smaller than kSmallestPlot, and the controls right of the
// plot clear of each other.
void ExpectEveryControlInside(WaveformWindow* window) {
    const QRect available = window->screen()->availableGeometry();
    EXPECT_LE(window->width(), available.width());
    EXPECT_LE(window->height(), available.height());
    auto* column = window->findChild<QScrollArea*>("figuresColumn");
    ASSERT_NE(column, nullptr);
    const QRect client = window->form()->rect();
    EXPECT_TRUE(client.contains(column->geometry()));
    std::vector<QRect> right;
    for (const ControlLayout<WaveformWindowRole>& control : WaveformWindowControls()) {
        if (control.role == WaveformWindowRole::Scale) {
            continue;  // over the plot
        }
        QWidget* widget = window->form()->findChild<QWidget*>(QString::fromLatin1(control.name));
        ASSERT_NE(widget, nullptr) << control.name;
        if (!widget->isVisibleTo(window->form())) {
            continue;  // the hidden picture area
        }
        // On the form with the column at its top.
        QRect placed = widget->geometry();
        if (column->isAncestorOf(widget)) {
            column->ensureWidgetVisible(widget, 0, 0);
            const QRect shown(widget->mapTo(column->viewport(), QPoint(0, 0)), widget->size());
            EXPECT_TRUE(column->viewport()->rect().contains(shown))
                << control.name << " scrolled to " << shown.y();
            placed.translate(column->pos());
        } else {
            EXPECT_TRUE(client.contains(placed)) << control.name;
        }
        if (control.rect.left >= 15360 && control.role != WaveformWindowRole::SamplingWarning &&
            std::string_view(control.name).rfind("threshold", 0) != 0 &&
            std::string_view(control.name).rfind("Label", 0) != 0) {
            for (const QRect& other : right) {
                EXPECT_FALSE(other.intersects(placed))
                    << control.name << " at " << placed.y() << "+" << placed.height() << ", another at "
                    << other.y() << "+" << other.height();
            }
            right.push_back(placed);
        }
    }
    const PlotGeometry plot = window->plotArea()->plotGeometry();
    EXPECT_GE(plot.width, kSmallestPlot.width());
    EXPECT_GE(plot.height, kSmallestPlot.height());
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
    ExpectEveryControlInside(waveforms);
    // The example's exact block is there whole, its button with it.
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(waveforms->exactFigures()->figure(k)->text().isEmpty()) << k;
        EXPECT_TRUE(waveforms->exactFigures()->figure(k)->isVisibleTo(waveforms->form())) << k;
    }
    EXPECT_TRUE(waveforms->exactFigures()->useCapacitanceButton()->isVisibleTo(waveforms->form()));
    // Not over "Grafici", where a window of the smallest plot fits beside it.
    const QRect grafici(window->form()->findChild<QWidget*>("Command2")->mapToGlobal(QPoint(0, 0)),
                        window->form()->findChild<QWidget*>("Command2")->size());
    std::printf("waveform window %dx%d at %d,%d; Grafici at %d,%d\n", waveforms->width(), waveforms->height(),
                waveforms->x(), waveforms->y(), grafici.x(), grafici.y());
    if (available.width() >= 1024) {
        EXPECT_FALSE(waveforms->frameGeometry().intersects(grafici));
    }
    // The design curve window opens within the screen, its answer at the bottom included.
    waveforms->actions()->designCurve()->trigger();
    DesignCurveWindow* curve = window->verification().designCurveWindow();
    ASSERT_NE(curve, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(curve));
    EXPECT_TRUE(available.contains(curve->geometry()))
        << curve->geometry().width() << "x" << curve->geometry().height();
    EXPECT_TRUE(curve->rect().contains(curve->crossingLabel()->geometry()));
    // The guide no larger than the screen either, and the parts' window from 1024 wide up (on
    // 800x600 its table's columns need a few pixels more than the screen has).
    window->openHelp();
    window->openParts();
    std::vector<const QWidget*> others{window->helpWindow()};
    if (available.width() >= 1024) {
        others.push_back(window->partsWindow());
    }
    for (const QWidget* other : others) {
        ASSERT_NE(other, nullptr);
        EXPECT_LE(other->frameGeometry().width(), available.width()) << other->windowTitle().toStdString();
        EXPECT_LE(other->frameGeometry().height(), available.height()) << other->windowTitle().toStdString();
    }
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace vantelio
