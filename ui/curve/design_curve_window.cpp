/*
 * Runs a sweep of one circuit value and shows the resulting curve, its answer at the goal and its
 * files. The curve itself lives in the session: calculate() reads the fields and starts the sweep,
 * the session's signals bring each finished point to showPoint() and the end to finish(), and both
 * read the curve back through curveData(). The window keeps only the circuit, level and goal for
 * the next sweep, so what it shows may belong to an earlier circuit; nameCircuit() compares the
 * two and words the title and the answer to suit. curveData() and sweptCircuit() need hasCurve()
 * to hold first.
 */
#include "ui/curve/design_curve_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/sweep_service.h"
#include "core/run/run_difference.h"
#include "core/text/number_text.h"
#include "core/text/sweep_csv.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/enter_button.h"
#include "ui/common/field_shortcuts.h"
#include "ui/common/figure_text.h"
#include "ui/common/look.h"
#include "ui/common/message_box.h"
#include "ui/main/run_progress_window.h"

namespace vantelio {
namespace {

// A sweep that ends within this time never opens the progress window, since finish() stops the
// timer first.
constexpr int kProgressDelayMs = 500;
constexpr int kDefaultPoints = 21;
constexpr int kFigureFontPixels = 24;  // the files' pictures, at twice the window's plot
const QString kTitle = QStringLiteral("Vantelio - curva di progetto");

// A label for a control, which names it for screen readers too.
QLabel* Caption(const QString& text, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(control);
    control->setAccessibleName(text);
    return label;
}

QString FieldNumber(double value) {
    return QString::fromStdString(FormatForField(value));
}

}  // namespace

// Builds the controls first and connects them afterwards, then takes up whatever curve and sweep
// the session already has. The circuit is not known yet: setCircuit() supplies it and fills the
// range fields.
DesignCurveWindow::DesignCurveWindow(Session& session) : QWidget(nullptr), m_session(session) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("DesignCurve"));
    setWindowTitle(QStringLiteral("Curva di progetto"));
    setWindowIcon(WindowIcon());
    setFont(WindowFont(FontRole::Text));

    m_parameter = new QComboBox(this);
    m_parameter->setObjectName(QStringLiteral("parameter"));
    // The row of an entry is cast straight to SweptValue in prefill() and calculate(), so the
    // order of kSweptValues has to match the enum's values.
    for (const SweptValueInfo& info : kSweptValues) {
        m_parameter->addItem(
            QString::fromLatin1(info.name) +
            (*info.unit != '\0' ? QStringLiteral(" [%1]").arg(QString::fromLatin1(info.unit)) : QString()));
    }
    m_from = new QLineEdit(this);
    m_from->setObjectName(QStringLiteral("from"));
    m_to = new QLineEdit(this);
    m_to->setObjectName(QStringLiteral("to"));
    m_points = new QLineEdit(QString::number(kDefaultPoints), this);
    m_points->setObjectName(QStringLiteral("points"));
    m_scale = new QComboBox(this);
    m_scale->setObjectName(QStringLiteral("scale"));
    // Row 0 is linear and row 1 logarithmic; prefill() and calculate() rely on these positions,
    // not on the texts.
    m_scale->addItems({QStringLiteral("lineare"), QStringLiteral("logaritmica")});
    m_calculate = new EnterButton(QStringLiteral("&Calcola"), this);
    m_calculate->setObjectName(QStringLiteral("calculate"));
    m_calculate->setAccessibleName(QStringLiteral("Calcola"));
    m_calculate->setDefault(true);

    auto* fields = new QGridLayout;
    int column = 0;
    for (const auto& [text, control] :
         std::initializer_list<std::pair<QString, QWidget*>>{{QStringLiteral("Parametro"), m_parameter},
                                                             {QStringLiteral("Da"), m_from},
                                                             {QStringLiteral("A"), m_to},
                                                             {QStringLiteral("Punti"), m_points},
                                                             {QStringLiteral("Scala"), m_scale}}) {
        fields->addWidget(Caption(text, control, this), 0, column);
        fields->addWidget(control, 1, column);
        ++column;
    }
    fields->addWidget(m_calculate, 1, column);
    m_points->setMaximumWidth(m_points->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));

    m_plot = new CurvePlot(this);
    m_plot->setObjectName(QStringLiteral("curve"));
    m_plot->setAccessibleName(QStringLiteral("Curva dei tempi di discesa e di risalita"));
    m_crossing = new QLabel(this);
    m_crossing->setObjectName(QStringLiteral("crossing"));
    m_crossing->setAccessibleName(QStringLiteral("Obiettivo raggiunto per"));
    m_crossing->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setFont(WindowFont(FontRole::Plain));
    m_status->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_plot, 1);
    layout->addWidget(m_crossing);
    layout->addWidget(m_status);

    // The curve's files, in the plot's menu and as the window's shortcuts.
    m_save = new QAction(QStringLiteral("Salva immagine..."), this);
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    m_export = new QAction(QStringLiteral("Esporta dati..."), this);
    m_export->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    for (QAction* action : {m_save, m_export}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        m_plot->addAction(action);
    }
    m_plot->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The curve is checked here as well as in updateActions(), because picture() and csv() read
    // the session's optional curve without testing it. During a sweep the curve is still
    // incomplete, so no file is made from it.
    connect(m_save, &QAction::triggered, this, [this] {
        if (hasCurve() && !sweep().inProgress()) {
            SavePicture(this, picture(), QStringLiteral("vantelio-curva-di-progetto.png"));
        }
    });
    connect(m_export, &QAction::triggered, this, [this] {
        if (hasCurve() && !sweep().inProgress()) {
            ExportCsv(
                this, [this](CsvDialect dialect) { return csv(dialect); },
                QStringLiteral("vantelio-curva-di-progetto.csv"));
        }
    });

    m_progressDelay = new QTimer(this);
    m_progressDelay->setSingleShot(true);
    m_progressDelay->setInterval(kProgressDelayMs);
    connect(m_progressDelay, &QTimer::timeout, this, &DesignCurveWindow::showProgress);
    connect(&m_session, &Session::curvePointDone, this, &DesignCurveWindow::showPoint);
    connect(&m_session, &Session::curveFinished, this, &DesignCurveWindow::finish);
    connect(m_calculate, &QPushButton::clicked, this, &DesignCurveWindow::calculate);
    for (QLineEdit* field : {m_from, m_to, m_points}) {
        connect(field, &QLineEdit::returnPressed, this, &DesignCurveWindow::calculate);
        // "Da", "A" and "Punti" leave Ctrl+Alt+S and Ctrl+E to the window's files.
        PassShortcutsThrough(field, {m_save, m_export});
    }
    // Connected only now that the range fields and the scale box exist: filling the parameter box
    // above already moves its index from -1 to 0, and prefill() writes to those controls.
    connect(m_parameter, &QComboBox::currentIndexChanged, this, &DesignCurveWindow::prefill);
    // A click is answered from the session's curve, not from the plot's copy. The index is
    // compared with the number of points before it is used on the present flags, and a point
    // without a result yet is ignored. The circuit sent on is the curve's own, whatever
    // setCircuit() has set since.
    connect(m_plot, &CurvePlot::pointClicked, this, [this](std::int32_t k) {
        const std::optional<DesignCurve>& curve = m_session.curve();
        if (curve && k < static_cast<std::int32_t>(curve->data.points.size()) &&
            curve->data.present[static_cast<std::size_t>(k)]) {
            // The field's own form; the run is that text's, as "Grafici" would read it.
            const SweepRange& range = curve->data.range;
            const std::string text = PointFieldText(range, k);
            emit pointChosen(WithFieldValue(curve->circuit, range.value, ParseNumber(text)), range.value,
                             QString::fromStdString(text));
        }
    });
    // Escape stops the sweep and leaves the window open; the points done so far stay on the plot.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, &m_session.sweep(), &SweepService::cancel);

    m_from->setFocus();
    ShowFigureText(m_crossing, QStringLiteral("Scegli il parametro e il suo intervallo, poi Calcola."));
    // The curve the session holds from before, if any, until the next "Calcola".
    if (hasCurve()) {
        m_plot->setData(curveData());
    }
    // A sweep may already be under way when the window opens. The button then stays disabled until
    // curveFinished arrives and finish() enables it.
    m_calculate->setEnabled(!sweep().inProgress());
    updateActions();
    resize(900, 600);
}

DesignCurveWindow::~DesignCurveWindow() = default;

// Changes only what the next sweep will use. The three members are set before the two calls,
// because prefill() takes its range from m_circuit and nameCircuit() compares all three with the
// curve shown. The range fields are overwritten, including what was typed there.
void DesignCurveWindow::setCircuit(const CircuitState& circuit, double percent,
                                   std::optional<double> targetShare) {
    m_circuit = circuit;
    m_percent = percent;
    m_targetShare = targetShare;
    prefill();
    nameCircuit();
}

// Lets two circuits be compared without regard to the swept value. With a curve over R, a run that
// differs from the curve's circuit in R alone comes back equal to it, so choosing a point does not
// make the curve a previous one. Needs a curve.
CircuitState DesignCurveWindow::withSweptValueOfTheCurve(CircuitState circuit) const {
    // The swept value may be any of the curve's: a point's run is the curve's circuit.
    const SweptValueInfo& info = InfoOf(curveData().range.value);
    // A swept value without a member pointer is N, which is copied by name.
    if (info.member != nullptr) {
        circuit.*info.member = sweptCircuit().*info.member;
    } else {
        circuit.N = sweptCircuit().N;
    }
    return circuit;
}

// The curve is tested first because the rest reads it. The circuits are compared through their
// difference text, where the separator does not matter, as only the fixed text for equal circuits
// counts. A changed level or goal makes the curve a previous one even when the circuit is the
// same.
bool DesignCurveWindow::curveIsPrevious() const {
    return hasCurve() &&
           (DifferenceText(sweptCircuit(), withSweptValueOfTheCurve(m_circuit), ".") != kSameCircuitText ||
            curveData().percent != m_percent || curveData().targetShare != m_targetShare);
}

// Called whenever the circuit set or the curve shown changes. Without a curve only the title is
// written, and the hint in the answer's label stays.
void DesignCurveWindow::nameCircuit() {
    const QString curve = curveCaption();
    if (!hasCurve()) {
        setWindowTitle(QStringLiteral("Curva di progetto: ") + curve);
        return;
    }
    const std::string separator = DecimalSeparator();
    if (!curveIsPrevious()) {
        setWindowTitle(QStringLiteral("Curva di progetto: ") + curve);
        // While a sweep runs its crossings are not final, so the label keeps the text calculate()
        // put there.
        if (!sweep().inProgress()) {
            ShowFigureText(m_crossing, crossingText());
        }
        return;
    }
    setWindowTitle(QStringLiteral("Curva di progetto (circuito precedente): ") + curve);
    QString what = QString::fromStdString(
        DifferenceText(sweptCircuit(), withSweptValueOfTheCurve(m_circuit), separator));
    // Equal circuits here mean that the level or the goal made the curve a previous one. There is
    // no circuit difference to quote, so the text gives the level the curve was measured at.
    if (what == QString::fromUtf8(kSameCircuitText.data(), kSameCircuitText.size())) {
        what = QStringLiteral("soglia al %1 % di E")
                   .arg(QString::fromStdString(
                       FormatDigits(curveData().percent, Digits::Significant, 6, separator)));
    }
    ShowFigureText(
        m_crossing,
        QStringLiteral("Curva del circuito precedente (%1): premi \"Calcola\" per il circuito attuale.")
            .arg(what));
}

// With a curve this describes the curve's own circuit, not m_circuit, so the title and the
// picture's caption stay true after setCircuit() has moved on.
QString DesignCurveWindow::curveCaption() const {
    const std::string separator = DecimalSeparator();
    if (!hasCurve()) {
        return QString::fromStdString(CircuitText(m_circuit, separator));
    }
    const SweptValueInfo& info = InfoOf(curveData().range.value);
    return QStringLiteral("%1 per %2")
        .arg(QString::fromLatin1(info.name),
             QString::fromStdString(CircuitText(sweptCircuit(), separator, info.name)));
}

// Without a target share there is no line for the fall time to meet, so the text says which
// calculation would supply one, at the curve's level. Otherwise it words the crossings already
// held in the curve's data. Needs a curve.
QString DesignCurveWindow::crossingText() const {
    const std::string separator = DecimalSeparator();
    if (!curveData().targetShare) {
        return QStringLiteral("nessun obiettivo a questa soglia: manca un Calcola C al %1 % di E")
            .arg(
                QString::fromStdString(FormatDigits(curveData().percent, Digits::Significant, 6, separator)));
    }
    return QString::fromStdString(CrossingsText(curveData().range.value, curveData().crossings, separator));
}

// Overwrites both range fields and the scale, from m_circuit and the parameter chosen; the number
// of points is left alone. It runs on a new circuit and on each change of parameter. A value of
// 4.7 gives 2.35 to 9.4 on the logarithmic scale.
void DesignCurveWindow::prefill() {
    // Around the circuit's own value: a factor of two each way on a logarithmic scale, the
    // duty cycle and a zero Rs over a linear one.
    const auto value = static_cast<SweptValue>(m_parameter->currentIndex());
    const double v = FieldValueOf(m_circuit, value);
    double from = v / 2;
    double to = v * 2;
    SweepScale scale = SweepScale::Logarithmic;
    if (value == SweptValue::D) {
        from = 10;
        to = 90;
        scale = SweepScale::Linear;
    } else if (value == SweptValue::N) {
        // N gets a factor of ten each way, in whole numbers and starting no lower than 10: 2000
        // gives 200 to 20000, while 50 gives 10 to 500, as 5 is raised to 10.
        from = std::max(10.0, std::round(v / 10));
        to = std::round(v * 10);
    } else if (!(v > 0) || !std::isfinite(v)) {
        // Halving and doubling zero would give an empty range, and a logarithmic scale cannot
        // start at zero. The negated comparison above also brings NaN here.
        from = 0;
        to = 1;
        scale = SweepScale::Linear;
    }
    // N is written with all its digits; the default format of QString::number would turn 20000000
    // into 2e+07.
    m_from->setText(value == SweptValue::N ? QString::number(from, 'f', 0) : FieldNumber(from));
    m_to->setText(value == SweptValue::N ? QString::number(to, 'f', 0) : FieldNumber(to));
    m_scale->setCurrentIndex(scale == SweepScale::Logarithmic ? 1 : 0);
}

// Reached from the button and from Enter in a field, so a second request during a sweep is dropped
// here. Nothing on screen changes until the fields have been read and the sweep has started;
// either failure leaves the old curve in place.
void DesignCurveWindow::calculate() {
    if (sweep().inProgress()) {
        return;
    }
    const auto value = static_cast<SweptValue>(m_parameter->currentIndex());
    const auto scale = m_scale->currentIndex() == 1 ? SweepScale::Logarithmic : SweepScale::Linear;
    const std::string from = m_from->text().toStdString();
    const std::string to = m_to->text().toStdString();
    const std::string points = m_points->text().toStdString();
    const std::optional<SweepRange> range =
        ReadSweepFields(value, scale, {from, to, points}, CoreShowMessage());
    if (!range) {
        return;  // the message named the field; the curve shown stays
    }
    if (!m_session.startCurve(m_circuit, *range, m_percent, m_targetShare, DecimalSeparator(), m_workers)) {
        ShowMessage(
            QStringLiteral("Il calcolo della curva non è partito: il sistema non ha concesso di avviarlo. "
                           "Riprova più tardi."));
        return;
    }
    // A successful start has put the new curve into the session, so it can be read without a test.
    // Giving it to the plot now replaces the old points before the first new one arrives.
    m_plot->setData(m_session.curve()->data);
    nameCircuit();
    // Written after nameCircuit(), so that this text is the one left in the label.
    ShowFigureText(m_crossing, QStringLiteral("Calcolo in corso..."));
    m_status->setText(QStringLiteral("%1 punti su %2 core").arg(range->points).arg(sweep().workerCount()));
    m_progressDelay->start();
    m_calculate->setEnabled(false);
    updateActions();
}

// The plot gets the whole curve again for each point, while the progress window is updated only
// once it is on screen.
void DesignCurveWindow::showPoint() {
    m_plot->setData(curveData());
    if (m_progress != nullptr && m_progress->isVisible()) {
        // The cast keeps the division from being a whole-number one: 5 points of 21 give 0.238,
        // not 0.
        const double share = static_cast<double>(sweep().pointsDone()) / sweep().pointCount();
        m_progress->setProgress(sweep().pointsDone(), sweep().pointCount(), share, -1);
    }
}

// The delay timer's slot. The progress window is created the first time a sweep lasts long enough,
// then hidden and shown again for later ones, so its cancel signal is connected just once.
void DesignCurveWindow::showProgress() {
    if (!sweep().inProgress()) {
        return;
    }
    if (m_progress == nullptr) {
        m_progress = new RunProgressWindow(this, RunProgressWindow::Counting::Points);
        connect(m_progress, &RunProgressWindow::cancelRequested, &m_session.sweep(), &SweepService::cancel);
    }
    m_progress->setProgress(sweep().pointsDone(), sweep().pointCount(),
                            static_cast<double>(sweep().pointsDone()) / sweep().pointCount(), -1);
    m_progress->show();
    m_progress->raise();
}

// Ends a sweep, whether complete or cancelled. The timer is stopped first, or a short sweep would
// still bring up the progress window afterwards. A cancelled curve is kept and shown with the
// points it has.
void DesignCurveWindow::finish(bool cancelled) {
    m_progressDelay->stop();
    if (m_progress != nullptr) {
        m_progress->hide();
    }
    const CurveData& curve = curveData();
    int done = 0;
    int stopped = 0;
    for (std::size_t k = 0; k < curve.points.size(); ++k) {
        // Stopped points are counted among the done ones too. With 21 points, 8 present and 2 of
        // those stopped, a cancelled sweep reports 8 of 21 and then the 2. A point's result is
        // looked at only if it is present.
        done += curve.present[k] ? 1 : 0;
        stopped += curve.present[k] && !curve.points[k].completed() ? 1 : 0;
    }
    m_plot->setData(curve);
    ShowFigureText(m_crossing, crossingText());
    // Comes after the answer, because the circuit may have been changed during the sweep; the
    // notice about the previous circuit then replaces the crossings.
    nameCircuit();
    QString status =
        cancelled ? QStringLiteral("Calcolo annullato: %1 punti di %2.").arg(done).arg(curve.points.size())
                  : QStringLiteral("%1 punti calcolati su %2 core.").arg(done).arg(sweep().workerCount());
    if (stopped > 0) {
        status +=
            QStringLiteral(" %1 si sono fermati (crocette sul bordo inferiore: il suggerimento dice perché).")
                .arg(stopped);
    }
    m_status->setText(status);
    m_calculate->setEnabled(true);
    updateActions();
}

// Has to be called after each change in whether there is a curve or a sweep is running, as the
// actions do not follow these by themselves.
void DesignCurveWindow::updateActions() {
    const bool available = hasCurve() && !sweep().inProgress();
    m_save->setEnabled(available);
    m_export->setEnabled(available);
}

// Everything written comes from the curve, including its level, so a circuit set later does not
// get into the file. The time is that of the export, not of the sweep.
std::string DesignCurveWindow::csv(CsvDialect dialect) const {
    return SweepCsv(sweptCircuit(), curveData().range, curveData().percent, curveData().points, "Vantelio",
                    QDateTime::currentDateTime().toString(Qt::ISODate).toStdString(), dialect);
}

// Returns a size and a routine that paints at that size. A plot of 880 by 400 gives 1760 by 848:
// twice each way, plus a caption band of 48. Needs a curve.
Picture DesignCurveWindow::picture() const {
    // A caption above the curve names what was swept, for which circuit.
    const QString caption = curveCaption();
    const int captionHeight = kFigureFontPixels * 2;
    const QSize plot = m_plot->size() * 2;
    const QSize size(plot.width(), plot.height() + captionHeight);
    return {
        size,
        [data = curveData(), plot, caption, captionHeight](QPainter& painter, FigureBackground background) {
            painter.fillRect(QRect(0, 0, plot.width(), captionHeight), background == FigureBackground::Screen
                                                                           ? colours::kPlotBackground
                                                                           : QColor(Qt::white));
            QFont font = WindowFont(FontRole::Plain);
            font.setPixelSize(kFigureFontPixels * 3 / 4);
            painter.setFont(font);
            painter.setPen(Qt::black);
            // The band is inset by 12 on each side, and a caption too long for it is cut with an
            // ellipsis rather than running off the picture.
            const QRect band(kFigureFontPixels / 2, 0, plot.width() - kFigureFontPixels, captionHeight);
            painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(caption, Qt::ElideRight, band.width()));
            PaintCurve(painter, QRect(QPoint(0, captionHeight), plot), data, kFigureFontPixels, background);
        },
        kTitle + QStringLiteral(": ") + caption};
}

// The sweep runs in the session's service, so closing the window would not end it; it is cancelled
// before the close goes on to delete the window.
void DesignCurveWindow::closeEvent(QCloseEvent* event) {
    sweep().cancel();
    QWidget::closeEvent(event);
}

}  // namespace vantelio
