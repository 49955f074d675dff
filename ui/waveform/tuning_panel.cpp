/*
 * Builds a slider for each field in kFields and turns its movement into signals that carry the
 * field and the notch's text. setRun lays each scale around the run's values without signalling;
 * after that the slider holds just a notch, and the row's scale turns it into a value. The slots,
 * the event filter and changed share the row's before and abandoned, which tell a live drag from
 * one given up with Esc.
 */
#include "ui/waveform/tuning_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

#include "core/fields/field_table.h"
#include "core/text/number_text.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/figure_text.h"

namespace vantelio {
namespace {

// "C [nF]": the field's label, as the verification block writes it.
QString LabelOf(VerificationField field) {
    const QuantityInfo& info = InfoOf(field);
    // A field whose unit is empty gets its bare name, without empty brackets.
    return *info.unit != '\0'
               ? QStringLiteral("%1 [%2]").arg(QLatin1String(info.name), QLatin1String(info.unit))
               : QString::fromLatin1(info.name);
}

// The run's value of a field in the field's unit.
double ValueOf(const SimulatedRun& run, VerificationField field) {
    return FieldValueIn(run, InfoOf(field).quantity);
}

}  // namespace

TuningPanel::TuningPanel(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("Regola"));
    auto* grid = new QGridLayout(this);
    for (std::size_t k = 0; k < kFields.size(); ++k) {
        Row& row = m_rows[k];
        row.field = kFields[k];
        const QString label = LabelOf(row.field);
        auto* name = new QLabel(label, this);
        row.slider = new QSlider(Qt::Horizontal, this);
        row.slider->setAccessibleName(label);
        row.slider->setSingleStep(1);
        row.slider->setPageStep(10);
        row.slider->setMinimumWidth(260);
        row.slider->installEventFilter(this);
        name->setBuddy(row.slider);
        row.value = new QLabel(this);
        row.value->setAccessibleName(QStringLiteral("Valore di %1").arg(label));
        row.value->setMinimumWidth(
            row.value->fontMetrics().horizontalAdvance(QStringLiteral("0,000E+00 kohm")));
        grid->addWidget(name, static_cast<int>(k), 0);
        grid->addWidget(row.slider, static_cast<int>(k), 1);
        grid->addWidget(row.value, static_cast<int>(k), 2);
        // The slots keep a reference to the row, which stays valid because m_rows is a fixed array
        // inside the panel. The notch is noted at the press, before any move, so that Esc has
        // something to go back to.
        connect(row.slider, &QSlider::sliderPressed, this, [this, &row] {
            row.before = row.slider->value();
            row.abandoned = false;
        });
        connect(row.slider, &QSlider::valueChanged, this, [this, &row] { changed(row); });
        // A press let go without moving also ends here and sends released with the unchanged
        // notch. After Esc the release only clears the flag, so that the next key step or drag
        // counts again.
        connect(row.slider, &QSlider::sliderReleased, this, [this, &row] {
            if (row.abandoned) {
                row.abandoned = false;
                return;
            }
            emit released(row.field, QString::fromStdString(NotchText(row.scale, row.slider->value())));
        });
    }
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    m_status->setAccessibleName(QStringLiteral("Stato di Regola"));
    grid->addWidget(m_status, static_cast<int>(kFields.size()), 0, 1, 3);
    grid->setColumnStretch(1, 1);
}

TuningPanel::Row& TuningPanel::rowOf(VerificationField field) {
    // The field must be one of kFields: the search result is dereferenced without a check for the
    // end.
    return *std::find_if(m_rows.begin(), m_rows.end(),
                         [field](const Row& row) { return row.field == field; });
}

const TuningPanel::Row& TuningPanel::rowOf(VerificationField field) const {
    return *std::find_if(m_rows.begin(), m_rows.end(),
                         [field](const Row& row) { return row.field == field; });
}

QSlider* TuningPanel::slider(VerificationField field) const {
    return rowOf(field).slider;
}

QLabel* TuningPanel::valueLabel(VerificationField field) const {
    return rowOf(field).value;
}

const SliderScale& TuningPanel::scale(VerificationField field) const {
    return rowOf(field).scale;
}

// A slider stays down after Esc until the mouse button is let go, so an abandoned drag still
// counts here and setRun still leaves the scales alone.
bool TuningPanel::dragging() const {
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [](const Row& row) { return row.slider->isSliderDown(); });
}

void TuningPanel::setRun(const RunRecord& run) {
    if (!run || dragging()) {
        return;
    }
    const double r = ValueOf(*run, VerificationField::Resistance);
    for (Row& row : m_rows) {
        const double value = ValueOf(*run, row.field);
        row.scale = ScaleAround(row.field, value, r);
        // A new range can clamp the old notch, and either call would then run changed, which sends
        // released for a slider that is not down. With signals off, showValue has to be called by
        // hand.
        const QSignalBlocker quiet(row.slider);
        row.slider->setRange(0, row.scale.notches);
        row.slider->setValue(NearestNotch(row.scale, value));
        showValue(row);
    }
}

void TuningPanel::say(const QString& text) {
    ShowFigureText(m_status, text);
}

void TuningPanel::showValue(Row& row) {
    const Quantity quantity = InfoOf(row.field).quantity;
    const QString text =
        QString::fromStdString(FormatNumber(NotchValue(row.scale, row.slider->value()),
                                            NumberPattern::Scientific3, DecimalSeparator())) +
        QLatin1Char(' ') + QString::fromLatin1(InfoOf(quantity).unit);
    ShowFigureText(row.value, text);
    row.slider->setAccessibleDescription(text);
}

void TuningPanel::changed(Row& row) {
    if (row.abandoned) {
        const QSignalBlocker quiet(row.slider);
        row.slider->setValue(row.before);  // the rest of an abandoned drag does nothing
        return;
    }
    showValue(row);
    const QString text = QString::fromStdString(NotchText(row.scale, row.slider->value()));
    // Dragging from notch 50 to 52 sends moved for the new notches and released on letting go;
    // Page Up from 50 sends a single released, for 60 if the range reaches that far.
    if (row.slider->isSliderDown()) {
        emit moved(row.field, text);
    } else {
        emit released(row.field, text);  // a key step, the wheel, a click beside the handle
    }
}

bool TuningPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        for (Row& row : m_rows) {
            if (row.slider == watched && row.slider->isSliderDown() && !row.abandoned) {
                // The flag and the old notch are in place before abandoned is sent, so a receiver
                // that reads the panel finds the state from before the drag.
                row.abandoned = true;
                {
                    const QSignalBlocker quiet(row.slider);
                    row.slider->setValue(row.before);
                }
                showValue(row);
                emit abandoned(row.field);
                // Consumed here, so the slider does not see this Esc; a second one in the same
                // drag goes on to the base class.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vantelio
