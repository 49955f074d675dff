#include "ui/waveform/read_out_panel.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

#include "core/text/number_text.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/look.h"

namespace vantelio {
namespace {

// How to place the cursors, the longest that the line has room for.
const QString kCursorsHint = QStringLiteral(" ; clic: cursore A, Maiusc+clic: B");
const QString kShortCursorsHint = QStringLiteral(" ; clic: cursore A");

// The last three numbers of a row: its role, its slot within the role (the trace buttons in
// kTraceBands order), its place in the window's focus order.
// clang-format off
constexpr WaveformControlRow kRows[] = {
    {"Option1", ControlKind::Radio, "V&i(t)", {15360, 1800, 975, 375}, FontRole::Text, Look::Face, nullptr, WaveformWindowRole::TraceButton, 0, 1},
    {"Option3", ControlKind::Radio, "V&o(t)", {15360, 5280, 735, 615}, FontRole::Text, Look::Face, nullptr, WaveformWindowRole::TraceButton, 1, 2},
    {"Label6", ControlKind::Label, "Max Vo", {15480, 6120, 735, 255}, FontRole::Text, Look::Face},
    {"Label2", ControlKind::Label, "", {16200, 6000, 1815, 375}, FontRole::Text, Look::ValueBox, nullptr, WaveformWindowRole::MaxVoBox, 0, -1},
    {"Label4", ControlKind::Label, "[V]", {18120, 6120, 375, 255}, FontRole::Text, Look::Face},
    {"Label7", ControlKind::Label, "Min Vo", {15480, 6720, 615, 255}, FontRole::Text, Look::Face},
    {"Label3", ControlKind::Label, "", {16200, 6600, 1815, 375}, FontRole::Text, Look::ValueBox, nullptr, WaveformWindowRole::MinVoBox, 0, -1},
    {"Label5", ControlKind::Label, "[V]", {18120, 6720, 375, 255}, FontRole::Text, Look::Face},
    {"Label1", ControlKind::Label, "Sposta il cursore del mouse sulla forma d'onda , comparirà il valore in quel punto",
     {120, 9480, 8655, 375}, FontRole::Symbol, Look::Face, nullptr, WaveformWindowRole::Hint, 0, -1},
};
// clang-format on

}  // namespace

std::span<const WaveformControlRow> ReadOutPanel::Rows() {
    return kRows;
}

ReadOutPanel::ReadOutPanel(QWidget* form, QObject* parent)
    : QObject(parent), m_controls(MakeControls(form, kRows)) {
    m_maxVo = ControlOf<QLabel>(m_controls, WaveformWindowRole::MaxVoBox);
    m_minVo = ControlOf<QLabel>(m_controls, WaveformWindowRole::MinVoBox);
    m_hint = ControlOf<QLabel>(m_controls, WaveformWindowRole::Hint);
    // The designer's hint, and how to place the cursors where the line has room for it.
    m_designerHint = m_hint->text();
    m_hint->setAccessibleDescription(m_designerHint + kCursorsHint);
    auto* group = new QButtonGroup(this);
    for (std::size_t k = 0; k < kTraceBands.size(); ++k) {
        QRadioButton* radio =
            ControlOf<QRadioButton>(m_controls, WaveformWindowRole::TraceButton, static_cast<int>(k));
        QPalette palette = radio->palette();
        palette.setColor(QPalette::WindowText, ColourOf(kTraceBands[k]));
        palette.setColor(QPalette::ButtonText, ColourOf(kTraceBands[k]));
        radio->setPalette(palette);
        group->addButton(radio);
        m_radios[k] = radio;
    }
}

QRadioButton* ReadOutPanel::radioButton(Trace trace) const {
    return trace == Trace::Vi ? m_radios[0] : m_radios[1];
}

Trace ReadOutPanel::selectedTrace() const {
    for (std::size_t k = 0; k < kTraceBands.size(); ++k) {
        if (m_radios[k]->isChecked()) {
            return kTraceBands[k].trace;
        }
    }
    return Trace::None;
}

void ReadOutPanel::selectTrace(Trace trace) {
    radioButton(trace)->setChecked(true);
}

void ReadOutPanel::setRun(const RunRecord& run) {
    if (!run) {
        m_maxVo->clear();
        m_minVo->clear();
        return;
    }
    const std::string separator = DecimalSeparator();
    m_maxVo->setText(QString::fromStdString(FormatNumber(run->MaxVo, NumberPattern::Scientific3, separator)));
    m_minVo->setText(QString::fromStdString(FormatNumber(run->MinVo, NumberPattern::Scientific3, separator)));
}

TwipsRect ReadOutPanel::HintRect() {
    for (const WaveformControlRow& row : kRows) {
        if (row.role == WaveformWindowRole::Hint) {
            return row.rect;
        }
    }
    return {};
}

void ReadOutPanel::showPointerSample(const QString& text, const QLabel* timeRange) {
    m_pointerSample = text;
    fitHint(timeRange);
}

void ReadOutPanel::fitHint(const QLabel* timeRange) {
    // The range's label, empty while the whole plot is shown, covers nothing then. While the
    // pointer is over the plot, the line gives the sample under it instead. How to place the
    // cursors follows where the line has room for it, and goes first where it has not.
    const QString first = m_pointerSample.isEmpty() ? m_designerHint : m_pointerSample;
    int room = m_hint->width();
    if (!timeRange->text().isEmpty()) {
        const int rangeLeft = timeRange->x() + timeRange->width() -
                              timeRange->fontMetrics().horizontalAdvance(timeRange->text()) - 3;
        room = std::min(room, rangeLeft - m_hint->x() - 8);
    }
    const QFontMetrics metrics = m_hint->fontMetrics();
    QString shown = metrics.elidedText(first, Qt::ElideRight, std::max(0, room));
    for (const QString& cursors : {kCursorsHint, kShortCursorsHint}) {
        if (metrics.horizontalAdvance(first + cursors) <= room) {
            shown = first + cursors;
            break;
        }
    }
    if (m_hint->text() != shown) {
        m_hint->setText(shown);
    }
}

}  // namespace vantelio
