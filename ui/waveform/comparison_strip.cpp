/*
 * Fills and lays out the legend and the cursor figures that accompany a plot, and decides when
 * they appear. follow() ties the strip to a PlotView and must come before showComparison(), which
 * reads the view's run, references and cursors afresh on a change signal or when the click timer
 * runs out. The results end in the legend's rows and in m_texts; place() derives the geometry from
 * the width and the rows, and fitTexts() then shortens the labels to it.
 */
#include "ui/waveform/comparison_strip.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "core/run/run_difference.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/look.h"
#include "ui/waveform/plot_view.h"

namespace vantelio {
namespace {

constexpr int kRows = 4;          // kMaxReferences legend rows; the panel's title, A, B and the differences
constexpr int kSampleWidth = 20;  // each line sample of a legend row

// A row's line samples, one a trace, each followed by a third of its width; the text after them.
int SampleWidth(int rowHeight) {
    // Scales with the row, so samples keep their proportion to the text in enlarged figures: 20
    // for a row of 16, 40 for one of 32.
    return kSampleWidth * rowHeight / 16;
}
int TextLeft(int rowHeight) {
    const int sample = SampleWidth(rowHeight);
    // Must match the steps of x in Paint(). For two traces and a row of 16: sample 20, gap 6, so
    // the text starts at 2 * 26 + 6 = 58.
    return static_cast<int>(kTraceBands.size()) * (sample + sample / 3) + sample / 3;
}

int RowHeight(const QWidget& widget) {
    return widget.fontMetrics().height() + 2;
}

}  // namespace

ReferenceLegend::ReferenceLegend(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("referenceLegend"));
    setAccessibleName(QStringLiteral("Riferimenti"));
    setFont(WindowFont(FontRole::Plain));
}

void ReferenceLegend::setRows(const std::vector<LegendRow>& rows) {
    m_rows = rows;
    QStringList texts;
    for (const LegendRow& row : rows) {
        texts << row.text;
    }
    // The rows are painted, not labels, so their texts reach a screen reader through this
    // description alone; the tooltip gives them whole where the painting shortens them.
    setAccessibleDescription(texts.join(QStringLiteral(" ; ")));
    setToolTip(texts.join(QLatin1Char('\n')));
    update();
}

int ReferenceLegend::rowsWidth() const {
    int widest = 0;
    for (const LegendRow& row : m_rows) {
        widest = std::max(widest, fontMetrics().horizontalAdvance(row.text));
    }
    // Zero for no rows tells place() to drop the gap beside the legend as well. The 4 spare pixels
    // keep Paint() from shortening the widest row, since its text room, taken from right(), is one
    // pixel less than the full width.
    return m_rows.empty() ? 0 : widest + TextLeft(RowHeight(*this)) + 4;
}

void ReferenceLegend::Paint(QPainter& painter, const std::vector<LegendRow>& rows, const QRect& rect,
                            int rowHeight) {
    // Measures with the painter's current font, so the caller sets the font before the call. Rows
    // are placed by rowHeight and not checked against the rect's height.
    const QFontMetrics metrics(painter.font());
    const int sample = SampleWidth(rowHeight);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const QRect row(rect.left(), rect.top() + static_cast<int>(k) * rowHeight, rect.width(), rowHeight);
        // A short dashed line in each trace's reference colour, as on the plot.
        int x = row.left();
        for (const QColor& colour : rows[k].colours) {
            // Flat caps end the thick line at its end points, so it does not run into the gap
            // before the next sample.
            painter.setPen(QPen(colour, std::max(2, rowHeight / 8), Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPoint(x, row.center().y()), QPoint(x + sample, row.center().y()));
            x += sample + sample / 3;
        }
        painter.setPen(Qt::black);
        const int left = row.left() + TextLeft(rowHeight);
        const QRect text(left, row.top(), std::max(0, row.right() - left), row.height());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(rows[k].text, Qt::ElideRight, text.width()));
    }
}

void ReferenceLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    Paint(painter, m_rows, rect(), RowHeight(*this));
}

ComparisonStrip::ComparisonStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("comparisonStrip"));
    setFont(WindowFont(FontRole::Plain));
    m_legend = new ReferenceLegend(this);
    m_title = new QLabel(QStringLiteral("Cursori"), this);
    m_title->setObjectName(QStringLiteral("cursorsTitle"));
    m_title->setFont(WindowFont(FontRole::Text));
    static constexpr std::array<const char*, 5> kNames{"Cursore A", "Cursore B", "Δt", "ΔVo", "1/Δt"};
    static constexpr std::array<const char*, 5> kObjects{"cursorA", "cursorB", "cursorDeltaT",
                                                         "cursorDeltaVo", "cursorFrequency"};
    for (std::size_t k = 0; k < m_figures.size(); ++k) {
        m_figures[k] = new QLabel(this);
        m_figures[k]->setObjectName(QString::fromLatin1(kObjects[k]));
        m_figures[k]->setAccessibleName(QString::fromUtf8(kNames[k]));
        m_figures[k]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // Needs the labels made above, because it goes through fitTexts(), which uses them all.
    setCursorTexts(nullptr);
    // An explicit hide() makes isHidden() true from the start, the state showComparison() compares
    // with.
    hide();
}

// Meant to be called once, with a view that is not null: a further call would add another timer
// and another set of connections.
void ComparisonStrip::follow(PlotView* view) {
    m_view = view;
    m_clickDelay = new QTimer(this);
    m_clickDelay->setSingleShot(true);
    m_clickDelay->setInterval(QApplication::doubleClickInterval());
    connect(m_clickDelay, &QTimer::timeout, this, &ComparisonStrip::showComparison);
    // Another click restarts the interval. The start without arguments is chosen, so the interval
    // set above applies.
    connect(view, &PlotView::cursorClicked, m_clickDelay, qOverload<>(&QTimer::start));
    connect(view, &PlotView::comparisonChanged, this, &ComparisonStrip::showComparison);
}

void ComparisonStrip::showComparison() {
    const RunRecord& shown = m_view->run();
    const std::vector<PlotView::Reference>& references = m_view->references();
    if (shown) {
        // Each reference by what differs from the run shown; the newest first, as it is darkest.
        const std::string separator = DecimalSeparator();
        const BandScales scales = m_view->scalesWith(*shown);
        std::vector<LegendRow> rows;
        // Counts down without an unsigned index going below zero: three references give 2, 1, 0,
        // and none skips the loop.
        for (std::size_t k = references.size(); k-- > 0;) {
            const TraceLook look = m_view->referenceLook(k, scales);
            rows.push_back({{ColourOf(look.inks[0], Qt::black), ColourOf(look.inks[1], Qt::black)},
                            QString::fromStdString(DifferenceText(*references[k].run, *shown, separator))});
        }
        setLegend(rows);
        const CursorPanelTexts texts = CursorTexts(*shown, m_view->cursorSample(CursorName::A),
                                                   m_view->cursorSample(CursorName::B), separator);
        setCursorTexts(&texts);
    } else {
        // The legend keeps its last rows here, and the strip can stay visible, since the test
        // below asks for references and cursors but not for a run.
        setCursorTexts(nullptr);
    }
    const bool wanted = !references.empty() || m_view->hasCursors();
    // Works when the timer is already running as the change arrives. The timeout calls this method
    // again with the single-shot timer stopped, and the cursors are read anew, so one removed
    // meanwhile brings nothing up. With a reference there is no wait.
    if (wanted && isHidden() && references.empty() && m_clickDelay->isActive()) {
        return;  // a click's cursor: shown once no double-click came
    }
    // True when the state has to change: wanted while hidden, or unwanted while shown. isHidden()
    // tells the strip's own state even while its window is not visible; the signal is sent on a
    // change alone.
    if (wanted == isHidden()) {
        setVisible(wanted);
        emit shownChanged();
    }
}

int ComparisonStrip::preferredHeight() const {
    // The 4 pixels are the 2 above the first row, where place() starts, and 2 below the last.
    return kRows * RowHeight(*this) + 4;
}

void ComparisonStrip::setLegend(const std::vector<LegendRow>& rows) {
    m_legend->setRows(rows);
    // The legend's width follows its texts, so new rows also move the panel and refit its figures.
    place();
}

void ComparisonStrip::setCursorTexts(const CursorPanelTexts* texts) {
    // The order is that of m_figures and of the names in the constructor; null gives five empty
    // texts.
    const std::array<std::string, 5> strings =
        texts ? std::array<std::string, 5>{texts->a, texts->b, texts->deltaT, texts->deltaVo, texts->inverse}
              : std::array<std::string, 5>{};
    for (std::size_t k = 0; k < m_figures.size(); ++k) {
        m_texts[k] = QString::fromStdString(strings[k]);
        // A screen reader reads the figure as the label's description as well.
        m_figures[k]->setAccessibleDescription(m_texts[k]);
    }
    fitTexts();
}

void ComparisonStrip::fitTexts() {
    for (std::size_t k = 0; k < m_figures.size(); ++k) {
        QLabel* figure = m_figures[k];
        // Shortens from the whole text in m_texts, not from the label, so a wider strip brings the
        // cut part back.
        const QString shown =
            figure->fontMetrics().elidedText(m_texts[k], Qt::ElideRight, figure->width() - 2);
        figure->setText(shown);
        figure->setToolTip(shown == m_texts[k] ? QString() : m_texts[k]);
    }
}

void ComparisonStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ComparisonStrip::place() {
    // The legend at the left, as wide as its rows (up to 45 % of the strip), the panel in the
    // rest: its title, A, B, then the differences side by side.
    const int row = RowHeight(*this);
    // For a strip 600 wide and rows of 180: the limit is 270, the legend takes 180, the panel
    // starts at 192 with 408 left, and each difference gets 136.
    const int legendWidth = std::min(width() * 45 / 100, m_legend->rowsWidth());
    m_legend->setGeometry(0, 2, legendWidth, kRows * row);
    const int left = legendWidth > 0 ? legendWidth + 12 : 0;
    const int w = width() - left;
    m_title->setGeometry(left, 2, w, row);
    m_figures[0]->setGeometry(left, 2 + row, w, row);
    m_figures[1]->setGeometry(left, 2 + 2 * row, w, row);
    const int third = w / 3;
    for (std::size_t k = 2; k < 5; ++k) {
        m_figures[k]->setGeometry(left + static_cast<int>(k - 2) * third, 2 + 3 * row, third, row);
    }
    fitTexts();
}

}  // namespace vantelio
