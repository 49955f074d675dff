#pragma once

// The main window's fixture with the waveform window's mouse: positions across the plot's
// drawing area, wheel notches and drags.

#include <QApplication>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <cmath>

#include "gui_fixture.h"
#include "ui/waveform/exact_figures.h"
#include "ui/waveform/measurement_panel.h"
#include "ui/waveform/plot_area.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/read_out_panel.h"
#include "ui/waveform/waveform_actions.h"
#include "ui/waveform/waveform_window.h"

namespace vantelio::testing {

class WaveformWindowTest : public MainWindowTest {
  protected:
    // The example's run, which must open the waveform window.
    void RunExample(std::initializer_list<std::pair<const char*, QString>> changes = {}) {
        MainWindowTest::RunExample(changes);
        ASSERT_NE(form2(), nullptr);
    }
    PlotArea* plot() const { return form2()->plotArea(); }
    QString fall() const { return form2()->measurements()->fallTimeLabel()->text(); }
    QString rise() const { return form2()->measurements()->riseTimeLabel()->text(); }
    // Widget position of a position across the plot's drawing area, at mid height.
    QPoint across(double x) const {
        const PlotGeometry g = plot()->plotGeometry();
        return QPoint(2 + static_cast<int>(std::lround(x * (g.width - 1) / 100)), plot()->height() / 2);
    }
    void wheel(double x, int notches) {
        const QPointF p = across(x);
        QWheelEvent event(p, plot()->mapToGlobal(p), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(plot(), &event);
    }
    void drag(double from, double to) {
        QTest::mousePress(plot(), Qt::LeftButton, Qt::NoModifier, across(from));
        for (int k = 1; k <= 4; ++k) {
            QTest::mouseMove(plot(), across(from + (to - from) * k / 4));
        }
        QTest::mouseRelease(plot(), Qt::LeftButton, Qt::NoModifier, across(to));
    }
};

}  // namespace vantelio::testing
