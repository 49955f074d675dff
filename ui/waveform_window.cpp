#include "ui/waveform_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QRadioButton>
#include <QToolTip>

#include "plot/cursor_readout.h"
#include "ui/decimal_separator.h"
#include "ui/look.h"
#include "ui/plot_area.h"

namespace vantelio {
namespace {

// clang-format off
constexpr ControlLayout kControls[] = {
    {"Picture1", ControlKind::Picture, "", {120, 120, 15015, 9135}, FontRole::Text, Look::Face},
    {"Picture2", ControlKind::Picture, "", {16440, 4680, 495, 375}, FontRole::Text, Look::Face},
    {"Option1", ControlKind::Radio, "Vi(t)", {15360, 1800, 975, 375}, FontRole::Text, Look::Face},
    {"Option3", ControlKind::Radio, "Vo(t)", {15360, 5280, 735, 615}, FontRole::Text, Look::Face},
    {"Label6", ControlKind::Label, "Max Vo", {15480, 6120, 735, 255}, FontRole::Text, Look::Face},
    {"Label2", ControlKind::Label, "", {16200, 6000, 1815, 375}, FontRole::Text, Look::ValueBox},
    {"Label4", ControlKind::Label, "[V]", {18120, 6120, 375, 255}, FontRole::Text, Look::Face},
    {"Label7", ControlKind::Label, "Min Vo", {15480, 6720, 615, 255}, FontRole::Text, Look::Face},
    {"Label3", ControlKind::Label, "", {16200, 6600, 1815, 375}, FontRole::Text, Look::ValueBox},
    {"Label5", ControlKind::Label, "[V]", {18120, 6720, 375, 255}, FontRole::Text, Look::Face},
    {"Label1", ControlKind::Label, "Sposta il cursore del mouse sulla forma d'onda , comparirà il valore in quel punto",
     {120, 9480, 8655, 375}, FontRole::Symbol, Look::Face},
};
// clang-format on

constexpr TwipsRect kClientArea{0, 0, 18930, 10005};

}  // namespace

std::span<const ControlLayout> WaveformWindowControls() {
    return kControls;
}

WaveformWindow::WaveformWindow(CircuitState& state) : QWidget(nullptr), m_state(state) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The read-out is read while the user works in the main window: its tooltip shows whether
    // or not this window is the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    SetUpWindow(this, QStringLiteral("Forme d'onda reali"), kClientArea);

    for (const ControlLayout& control : kControls) {
        if (control.kind == ControlKind::Picture &&
            QLatin1String(control.name) == QLatin1String("Picture1")) {
            m_plot = new PlotArea(this);
            m_plot->setObjectName(QStringLiteral("Picture1"));
            m_plot->setAccessibleName(QStringLiteral("Forme d'onda Vi(t) e Vo(t)"));
            const PixelRect r = ToPixels(control.rect);
            m_plot->setGeometry(r.x, r.y, r.width, r.height);
            continue;
        }
        QWidget* widget = CreateControl(this, control);
        if (QLatin1String(control.name) == QLatin1String("Picture2")) {
            widget->setFocusPolicy(Qt::NoFocus);
            widget->hide();
        }
    }
    m_maxVo = Created<QLabel>(this, "Label2");
    m_minVo = Created<QLabel>(this, "Label3");
    auto* group = new QButtonGroup(this);  // neither selected until the read-out or the user picks one
    for (std::size_t k = 0; k < kTraceBands.size(); ++k) {
        const TraceBand& band = kTraceBands[k];
        QRadioButton* radio = Created<QRadioButton>(this, band.radioButton);
        QPalette palette = radio->palette();
        palette.setColor(QPalette::WindowText, ColourOf(band));
        palette.setColor(QPalette::ButtonText, ColourOf(band));
        radio->setPalette(palette);
        group->addButton(radio);
        m_radios[k] = radio;
    }

    QWidget* previous = m_plot;
    for (QRadioButton* radio : m_radios) {
        setTabOrder(previous, radio);
        previous = radio;
    }
    m_plot->setFocus();
    connect(m_plot, &PlotArea::cursorMoved, this, &WaveformWindow::onCursorMoved);
}

QRadioButton* WaveformWindow::radioButton(Trace trace) const {
    return trace == Trace::Vi ? m_radios[0] : m_radios[1];
}

Trace WaveformWindow::selectedTrace() const {
    for (std::size_t k = 0; k < kTraceBands.size(); ++k) {
        if (m_radios[k]->isChecked()) {
            return kTraceBands[k].trace;
        }
    }
    return Trace::None;
}

void WaveformWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

void WaveformWindow::clearPlot() {
    m_plot->clear();
    m_maxVo->clear();
    m_minVo->clear();
}

void WaveformWindow::setRunInProgress(bool inProgress) {
    if (inProgress == m_runInProgress) {
        return;
    }
    m_runInProgress = inProgress;
    if (inProgress) {
        m_toolTipBeforeTheRun = m_plot->toolTip();
        m_plot->setToolTip({});
        if (QToolTip::isVisible()) {
            QToolTip::hideText();
        }
    } else {
        m_plot->setToolTip(m_toolTipBeforeTheRun);
    }
}

void WaveformWindow::onCursorMoved(float x, float y) {
    if (m_runInProgress) {
        return;
    }
    const Readout readout = ReadCursor(m_state, x, y, selectedTrace(), DecimalSeparator());
    if (readout.selected != Trace::None) {
        radioButton(readout.selected)->setChecked(true);
    }
    if (!readout.hasText) {
        return;
    }
    const QString text = QString::fromStdString(readout.text);
    m_plot->setToolTip(text);
    // A screen reader gets the read-out as the plot's description.
    if (m_plot->accessibleDescription() != text) {
        m_plot->setAccessibleDescription(text);
    }
    // A tooltip on show follows the cursor; otherwise it appears when the cursor rests.
    if (QToolTip::isVisible()) {
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(QCursor::pos(), text, m_plot);
        }
    }
}

}  // namespace vantelio
