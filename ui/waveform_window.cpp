#include "ui/waveform_window.h"

#include <QButtonGroup>
#include <QCursor>
#include <QLabel>
#include <QRadioButton>
#include <QToolTip>

#include "ui/decimal_separator.h"
#include "ui/plot_area.h"

namespace vantelio {
namespace {

using K = ControlKind;
using F = FontCode;
using L = Look;

// clang-format off
constexpr ControlLayout kControls[] = {
    {"Picture1", K::Picture, "", {120, 120, 15015, 9135}, F::W, L::Face},
    {"Picture2", K::Picture, "", {16440, 4680, 495, 375}, F::W, L::Face},
    {"Option1", K::Radio, "Vi(t)", {15360, 1800, 975, 375}, F::W, L::Face},
    {"Option3", K::Radio, "Vo(t)", {15360, 5280, 735, 615}, F::W, L::Face},
    {"Label6", K::Label, "Max Vo", {15480, 6120, 735, 255}, F::W, L::Face},
    {"Label2", K::Label, "", {16200, 6000, 1815, 375}, F::W, L::ValueBox},
    {"Label4", K::Label, "[V]", {18120, 6120, 375, 255}, F::W, L::Face},
    {"Label7", K::Label, "Min Vo", {15480, 6720, 615, 255}, F::W, L::Face},
    {"Label3", K::Label, "", {16200, 6600, 1815, 375}, F::W, L::ValueBox},
    {"Label5", K::Label, "[V]", {18120, 6720, 375, 255}, F::W, L::Face},
    {"Label1", K::Label, "Sposta il cursore del mouse sulla forma d'onda , comparirà il valore in quel punto",
     {120, 9480, 8655, 375}, F::U, L::Face},
};
// clang-format on

constexpr TwipsRect kClientArea{0, 0, 18930, 10005};

}  // namespace

std::span<const ControlLayout> WaveformWindowControls() {
    return kControls;
}

WaveformWindow::WaveformWindow(CircuitState& state) : QWidget(nullptr), m_state(state) {
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpWindow(this, QStringLiteral("Forme d'onda reali"), kClientArea);

    for (const ControlLayout& control : kControls) {
        if (control.kind == ControlKind::Picture &&
            QLatin1String(control.name) == QLatin1String("Picture1")) {
            m_plot = new PlotArea(this);
            m_plot->setObjectName(QStringLiteral("Picture1"));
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
    for (const TraceBand& band : kTraceBands) {
        QRadioButton* radio = option(band.radioButton);
        QPalette palette = radio->palette();
        palette.setColor(QPalette::WindowText, ColourOf(band));
        palette.setColor(QPalette::ButtonText, ColourOf(band));
        radio->setPalette(palette);
    }
    auto* vi = option("Option1");
    auto* vo = option("Option3");
    // One group, and neither selected until the read-out or the user picks one.
    auto* group = new QButtonGroup(this);
    group->addButton(vi);
    group->addButton(vo);

    setTabOrder(m_plot, vi);
    setTabOrder(vi, vo);
    m_plot->setFocus();
    connect(m_plot, &PlotArea::cursorMoved, this, &WaveformWindow::onCursorMoved);
}

QLabel* WaveformWindow::label(const char* name) const {
    return findChild<QLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

QRadioButton* WaveformWindow::option(const char* name) const {
    return findChild<QRadioButton*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

Trace WaveformWindow::selectedTrace() const {
    if (option("Option1")->isChecked()) {
        return Trace::Vi;
    }
    if (option("Option3")->isChecked()) {
        return Trace::Vo;
    }
    return Trace::None;
}

void WaveformWindow::onCursorMoved(float x, float y) {
    const Readout readout = ReadCursor(m_state, x, y, selectedTrace(), DecimalSeparator());
    if (readout.selected == Trace::Vi) {
        option("Option1")->setChecked(true);
    } else if (readout.selected == Trace::Vo) {
        option("Option3")->setChecked(true);
    }
    if (!readout.hasText) {
        return;
    }
    const QString text = QString::fromStdString(readout.text);
    m_plot->setToolTip(text);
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
