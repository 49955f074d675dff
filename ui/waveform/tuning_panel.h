#pragma once

// "Regola": a slider for each of C, R, Rs, f and D, in a small window of its own over the
// waveform window. Each stands around the run shown (core/tuning/slider_scale.h), with the
// notch's value in the field's unit beside it, and is named for a screen reader by its field's
// label. A drag tells each new notch (moved) and its end (released); a key step (arrows: one
// notch, Page Up and Page Down: ten) is a release at once; Esc during a drag goes back to the
// notch before it (abandoned) and the rest of that drag is ignored. A line under the sliders
// says what a drag could not do.

#include <QString>
#include <QWidget>
#include <array>

#include "core/fields/field_ids.h"
#include "core/run/simulated_run.h"
#include "core/tuning/slider_scale.h"

class QLabel;
class QSlider;

namespace vantelio {

class TuningPanel : public QWidget {
    Q_OBJECT
  public:
    static constexpr std::array<VerificationField, 5> kFields{
        VerificationField::Capacitance, VerificationField::Resistance, VerificationField::SourceResistance,
        VerificationField::Frequency, VerificationField::DutyCycle};

    explicit TuningPanel(QWidget* parent);

    // The run the sliders stand around: each scale centred on its value again, unless a drag is
    // under way.
    void setRun(const RunRecord& run);
    // What a drag could not do (a value refused, a run stopped, a large N), or nothing.
    void say(const QString& text);

    QSlider* slider(VerificationField field) const;
    QLabel* valueLabel(VerificationField field) const;
    QLabel* statusLabel() const { return m_status; }
    bool dragging() const;
    const SliderScale& scale(VerificationField field) const;

  signals:
    void moved(VerificationField field, const QString& text);
    void released(VerificationField field, const QString& text);
    void abandoned(VerificationField field);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Row {
        VerificationField field;
        QSlider* slider = nullptr;
        QLabel* value = nullptr;
        SliderScale scale;
        int before = 0;          // the notch when the drag started
        bool abandoned = false;  // Esc during this drag
    };
    Row& rowOf(VerificationField field);
    const Row& rowOf(VerificationField field) const;
    void showValue(Row& row);
    void changed(Row& row);

    std::array<Row, kFields.size()> m_rows;
    QLabel* m_status = nullptr;
};

}  // namespace vantelio
