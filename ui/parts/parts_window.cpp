/*
 * Answers two questions about the circuit in the session's verification fields: which standard
 * values lie near its parts, and how far part tolerances move its fall and rise. refresh rebuilds
 * the table of values, while compute reads the tolerance fields, works out the worst case at once
 * and hands the Monte Carlo to a worker thread, which comes back through showDraws. Both write
 * their half of m_report, and publish gives the session a copy of it while the window is visible.
 * The choices in the widgets are mirrored in the session by keepChoice and showChoice, with
 * m_showingChoice keeping one from answering the other. keepExtremes simulates the two worst
 * corners apart from the draws, and extremesEnded hands them on as references.
 */
#include "ui/parts/parts_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <tuple>

#include "app/session.h"
#include "core/exact/target_capacitance.h"
#include "core/fields/verification_input.h"
#include "core/text/messages.h"
#include "core/text/number_text.h"
#include "core/text/parts_caption.h"
#include "core/text/parts_csv.h"
#include "plot/plot_drawing.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/enter_button.h"
#include "ui/common/figure_text.h"
#include "ui/common/message_box.h"
#include "ui/common/result_files.h"
#include "ui/parts/histogram_view.h"
#include "ui/parts/parts_picture.h"

namespace vantelio {
namespace {

// The order C, R, Rs is shared with kDefaultTolerances, m_tolerances and the three members of
// PartTolerances, which are filled by position: a change here has to be made in each of them.
const char* const kToleranceNames[] = {"C", "R", "Rs"};
// In percent, as typed in the fields; readQuestions divides by 100.
constexpr double kDefaultTolerances[] = {5, 1, 0};

// For labels and cells only: it follows the chosen decimal separator, while a text meant for a
// field goes through FormatForField.
QString Number(double value, NumberPattern pattern) {
    return QString::fromStdString(FormatNumber(value, pattern, DecimalSeparator()));
}

QString Share(double share) {
    return QString::fromStdString(ShareText(share, DecimalSeparator()));
}

// A labelled field, its accessible name its label.
QLineEdit* Field(const QString& label, const QString& text, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setAccessibleName(label);
    return field;
}

}  // namespace

// Builds the widgets first, then fills them from the session, and connects the slots that write
// back to the session last. The order matters: refresh and compute use nearly every widget, so a
// signal that reached them earlier would find null pointers.
PartsWindow::PartsWindow(Session& session, QWidget* parent) : QWidget(parent), m_session(session) {
    setWindowTitle(QStringLiteral("Componenti e tolleranze"));
    // Closing only hides the window, so its fields, its results and any running draws outlive it
    // until the owner destroys it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_goal = new QLabel(this);
    m_goal->setWordWrap(true);
    m_goal->setAccessibleName(QStringLiteral("Obiettivo"));
    auto* seriesRow = new QHBoxLayout;
    seriesRow->addWidget(new QLabel(QStringLiteral("Serie:"), this));
    for (const Series series : kSeries) {
        auto* box = new QCheckBox(QString::fromLatin1(SeriesName(series)), this);
        box->setAccessibleName(box->text());
        // Set before the connection below, since refresh would reach for the table and for boxes
        // that do not exist yet.
        box->setChecked(series == Series::E12 || series == Series::E24);
        // While showChoice sets several boxes the table is left alone; showChoice refreshes it
        // once at the end.
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!m_showingChoice) {
                refresh();
            }
        });
        m_series[static_cast<std::size_t>(series)] = box;
        seriesRow->addWidget(box);
    }
    seriesRow->addStretch();

    // Columns 0 to 5 hold the texts addRow writes, and kUseColumn the button. The header labels
    // below must stay in the order of those texts, because addRow also takes each cell's
    // accessible name from them.
    m_values = new QTableWidget(0, kUseColumn + 1, this);
    m_values->setAccessibleName(QStringLiteral("Valori normalizzati"));
    m_values->setHorizontalHeaderLabels(
        {QStringLiteral("Serie"), QStringLiteral("Componente"), QStringLiteral("Valore"),
         QStringLiteral("Discesa (soluzione esatta)"), QStringLiteral("Esito"),
         QStringLiteral("Risalita (soluzione esatta)"), QStringLiteral("Usa")});
    m_values->verticalHeader()->hide();
    m_values->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_values->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The header and four rows at least.
    m_values->setMinimumHeight(m_values->horizontalHeader()->sizeHint().height() +
                               4 * m_values->verticalHeader()->defaultSectionSize() +
                               2 * m_values->frameWidth());
    m_pair = new QLabel(this);
    m_pair->setAccessibleName(QStringLiteral("Coppia E12 in parallelo"));

    auto* tolerances = new QGridLayout;
    for (int k = 0; k < 3; ++k) {
        const QString label = QStringLiteral("Tolleranza di %1 [%]").arg(QLatin1String(kToleranceNames[k]));
        // QString::number writes a dot in every locale, which is what readQuestions expects back.
        m_tolerances[static_cast<std::size_t>(k)] =
            Field(label, QString::number(kDefaultTolerances[k]), this);
        tolerances->addWidget(new QLabel(label, this), 0, k);
        tolerances->addWidget(m_tolerances[static_cast<std::size_t>(k)], 1, k);
    }
    m_spread = new QComboBox(this);
    // The position is the meaning: index 1 is read as the normal spread in shownChoice and
    // compute, and set as such in showChoice.
    m_spread->addItems({QStringLiteral("uniforme"), QStringLiteral("normale (sigma = tolleranza / 3)")});
    m_spread->setAccessibleName(QStringLiteral("Distribuzione"));
    tolerances->addWidget(new QLabel(QStringLiteral("Distribuzione"), this), 0, 3);
    tolerances->addWidget(m_spread, 1, 3);
    m_draws = Field(QStringLiteral("Estrazioni"), QStringLiteral("100000"), this);
    m_seed = Field(QStringLiteral("Seme"), QStringLiteral("1"), this);
    tolerances->addWidget(new QLabel(QStringLiteral("Estrazioni"), this), 0, 4);
    tolerances->addWidget(m_draws, 1, 4);
    tolerances->addWidget(new QLabel(QStringLiteral("Seme"), this), 0, 5);
    tolerances->addWidget(m_seed, 1, 5);
    m_calculate = new EnterButton(QStringLiteral("&Calcola"), this);
    m_calculate->setAccessibleName(QStringLiteral("Calcola"));
    tolerances->addWidget(m_calculate, 1, 6);
    // What is wrong with a field, beside them while typing; a box only on "Calcola".
    m_problem = new QLabel(this);
    m_problem->setAccessibleName(QStringLiteral("Errore nei campi delle tolleranze"));
    QPalette red = m_problem->palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    m_problem->setPalette(red);
    m_worst = new QLabel(this);
    m_worst->setWordWrap(true);
    m_worst->setAccessibleName(QStringLiteral("Caso peggiore"));
    m_monteCarlo = new QLabel(this);
    m_monteCarlo->setWordWrap(true);
    m_monteCarlo->setAccessibleName(QStringLiteral("Monte Carlo"));
    m_histogram = new HistogramView(this);
    m_histogram->hide();  // until the first draws
    m_keepExtremes = new EnterButton(QStringLiteral("&Tieni gli estremi"), this);
    m_keepExtremes->setAccessibleName(QStringLiteral("Tieni gli estremi"));
    m_keepExtremes->setToolTip(
        QStringLiteral("Simula i due circuiti del caso peggiore e li tiene come riferimenti nel grafico"));
    m_extremes = new QLabel(this);
    m_extremes->setWordWrap(true);
    m_extremes->setAccessibleName(QStringLiteral("Estremi"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_goal);
    layout->addLayout(seriesRow);
    layout->addWidget(m_values, 1);
    layout->addWidget(m_pair);
    auto* title = new QLabel(QStringLiteral("Tolleranze dei componenti"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addLayout(tolerances);
    layout->addWidget(m_problem);
    auto* worstRow = new QHBoxLayout;
    worstRow->addWidget(m_worst, 1);
    worstRow->addWidget(m_keepExtremes, 0, Qt::AlignTop);
    layout->addLayout(worstRow);
    layout->addWidget(m_extremes);
    layout->addWidget(m_monteCarlo);
    layout->addWidget(m_histogram);
    // Its results out, as data in either dialect or as a picture (PNG, SVG, PDF).
    m_export = new QAction(QStringLiteral("Esporta &dati..."), this);
    m_export->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_save = new QAction(QStringLiteral("Salva &immagine..."), this);
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    auto* files = new QHBoxLayout;
    files->addStretch();
    // Each action carries the shortcut and each button only triggers its action, so a click and
    // the keys take the same path. addAction is what makes the shortcut work in this window, as
    // the actions sit in no menu here.
    for (QAction* action : {m_export, m_save}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        auto* button = new EnterButton(action->text(), this);
        // The ampersand marks the keyboard mnemonic; it is taken out where the text is read aloud
        // or shown in a tooltip.
        button->setAccessibleName(QString(action->text()).remove(QLatin1Char('&')));
        button->setToolTip(
            QStringLiteral("%1 (%2)").arg(QString(action->text()).remove(QLatin1Char('&')),
                                          action->shortcut().toString(QKeySequence::NativeText)));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        files->addWidget(button);
    }
    layout->addLayout(files);
    connect(m_export, &QAction::triggered, this, [this] {
        // A copy, held by the writer below, so the file has the results of the moment of the click
        // even if new draws change m_report before it is written.
        const PartsReport report = m_report;
        ExportCsv(
            this,
            [report](CsvDialect dialect) {
                return PartsCsv(report, "Vantelio " VANTELIO_VERSION,
                                QDateTime::currentDateTime().toString(Qt::ISODate).toStdString(), dialect);
            },
            QStringLiteral("vantelio-componenti-e-tolleranze.csv"));
    });
    connect(m_save, &QAction::triggered, this, [this] {
        SavePicture(this, PartsPicture(m_report), QStringLiteral("vantelio-componenti-e-tolleranze.png"));
    });

    connect(m_calculate, &QPushButton::clicked, this, &PartsWindow::calculate);
    connect(m_keepExtremes, &QPushButton::clicked, this, &PartsWindow::keepExtremes);
    for (QLineEdit* field : {m_tolerances[0], m_tolerances[1], m_tolerances[2], m_draws, m_seed}) {
        connect(field, &QLineEdit::returnPressed, this, &PartsWindow::calculate);
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &PartsWindow::cancel);
    // The table and the tolerances both depend on the circuit and the goal, so a change of either
    // redoes both. refresh runs even when the window is hidden; follow then only marks the results
    // as stale.
    const auto followTheSession = [this] {
        refresh();
        follow();
    };
    connect(&m_session, &Session::verificationFieldChanged, this, followTheSession);
    connect(&m_session, &Session::goalChanged, this, followTheSession);
    // The questions are the session's: a project keeps them. Shown, they fill the rows.
    showChoice();
    // showChoice returns early when the session's choice equals the defaults just built, and the
    // table would then stay empty without this call.
    refresh();
    connect(&m_session, &Session::partsChanged, this, &PartsWindow::showChoice);
    for (QCheckBox* box : m_series) {
        connect(box, &QCheckBox::toggled, this, &PartsWindow::keepChoice);
    }
    // Connected before follow, and Qt calls slots in the order of connection, so the session
    // already has the new text when compute runs.
    for (QLineEdit* field : {m_tolerances[0], m_tolerances[1], m_tolerances[2], m_draws, m_seed}) {
        connect(field, &QLineEdit::textChanged, this, &PartsWindow::keepChoice);
    }
    connect(m_spread, &QComboBox::currentIndexChanged, this, &PartsWindow::keepChoice);
    for (QLineEdit* field : {m_tolerances[0], m_tolerances[1], m_tolerances[2], m_draws, m_seed}) {
        connect(field, &QLineEdit::textChanged, this, &PartsWindow::follow);
    }
    connect(m_spread, &QComboBox::currentIndexChanged, this, &PartsWindow::follow);
    m_busy = new QTimer(this);
    // The notice appears only for draws that last longer than 100 ms; showDraws stops the timer
    // before that for short ones, so the label does not flicker while typing.
    m_busy->setSingleShot(true);
    m_busy->setInterval(100);
    connect(m_busy, &QTimer::timeout, this, [this] {
        ShowFigureText(m_monteCarlo, QStringLiteral("Monte Carlo in corso... (Esc lo ferma)"));
    });
    resize(960, 700);
}

// Brings the widgets to the session's choice, for instance after a project is opened. The
// comparison ends the circle that starts with a keystroke: keepChoice writes to the session,
// partsChanged comes back here, and the two are already equal.
void PartsWindow::showChoice() {
    const PartsChoice& choice = m_session.parts();
    if (choice == shownChoice()) {
        return;  // the window's own change, kept, or nothing new
    }
    // Each setter below emits its change signal. Without the flag the first one would make
    // keepChoice send the session a mix of new and old choices.
    m_showingChoice = true;
    for (std::size_t k = 0; k < m_series.size(); ++k) {
        m_series[k]->setChecked(choice.series[k]);
    }
    for (std::size_t k = 0; k < m_tolerances.size(); ++k) {
        // setText moves the cursor to the end and clears the undo history, so a field that already
        // has the right text is left untouched.
        if (m_tolerances[k]->text() != choice.tolerances[k]) {
            m_tolerances[k]->setText(choice.tolerances[k]);
        }
    }
    m_spread->setCurrentIndex(choice.normal ? 1 : 0);
    if (m_draws->text() != choice.draws) {
        m_draws->setText(choice.draws);
    }
    if (m_seed->text() != choice.seed) {
        m_seed->setText(choice.seed);
    }
    m_showingChoice = false;
    refresh();
    follow();
}

// Takes the texts as typed, without reading them as numbers, so a half-typed or wrong entry is
// kept in the session too and comes back the same.
PartsChoice PartsWindow::shownChoice() const {
    PartsChoice choice;
    for (std::size_t k = 0; k < m_series.size(); ++k) {
        choice.series[k] = m_series[k]->isChecked();
    }
    for (std::size_t k = 0; k < m_tolerances.size(); ++k) {
        choice.tolerances[k] = m_tolerances[k]->text();
    }
    choice.normal = m_spread->currentIndex() == 1;
    choice.draws = m_draws->text();
    choice.seed = m_seed->text();
    return choice;
}

void PartsWindow::keepChoice() {
    if (!m_showingChoice) {
        m_session.setParts(shownChoice());
    }
}

// The worker is a std::jthread, whose destructor waits for it, but the draws watch m_stop and not
// the thread's own stop token. Without this line destroying the window could wait for the whole
// run, up to ten million draws.
PartsWindow::~PartsWindow() {
    m_stop.store(true, std::memory_order_relaxed);
}

// Reads the session's verification texts anew at each call, with no message and no focus change:
// both callbacks are empty because the callers word the refusal themselves. Anything but Accepted
// gives no circuit, never a partly read one.
std::optional<CircuitState> PartsWindow::circuit() const {
    const std::array<std::string, kVerificationFieldCount> texts = m_session.verificationTexts();
    CircuitState read;
    const VerificationOutcome outcome = ReadVerificationFields(
        read, ViewsOf(texts), [](std::string_view) {}, [](VerificationField) {});
    if (outcome.status != VerificationStatus::Accepted) {
        return std::nullopt;
    }
    return read;
}

// Turns the session's percent of ton into the fraction that the fall shares use: 80 becomes 0.8.
// The level stays in percent. Without a goal the share is empty, which callers take as nothing to
// judge, and the level is PartsGoal's default.
PartsGoal PartsWindow::goal() const {
    const std::optional<DesignTarget>& goal = m_session.goal();
    if (!goal) {
        return {};
    }
    return {goal->levelPercent, goal->onTimeShare / 100};
}

// Appends one row. The value is converted to the unit of its verification field once, and both the
// cell and the button start from that number.
void PartsWindow::addRow(const StandardValueRow& value, const PartsGoal& goal) {
    const QString quantity = value.capacitance ? QStringLiteral("C") : QStringLiteral("R");
    const Quantity kind = value.capacitance ? Quantity::Capacitance : Quantity::Resistance;
    const double inField = InFieldUnit(kind, value.value);
    const int row = m_values->rowCount();
    m_values->insertRow(row);
    // An empty share is tested first, so goal.met is asked only when there is a goal.
    const QString verdict = !goal.share            ? QStringLiteral("(nessun obiettivo)")
                            : goal.met(value.fall) ? QStringLiteral("obiettivo rispettato")
                                                   : QStringLiteral("obiettivo non rispettato");
    const QString texts[] = {QString::fromLatin1(SeriesName(value.series)),
                             quantity,
                             Number(inField, NumberPattern::Scientific2) + QLatin1Char(' ') +
                                 QString::fromLatin1(InfoOf(kind).unit),
                             Share(value.fall) + QStringLiteral(" di ton"),
                             verdict,
                             Share(value.rise) + QStringLiteral(" di toff")};
    for (int column = 0; column < 6; ++column) {
        auto* item = new QTableWidgetItem(texts[column]);
        // A screen reader names the cell by its column, and reads its figure.
        item->setData(Qt::AccessibleTextRole, m_values->horizontalHeaderItem(column)->text());
        item->setData(Qt::AccessibleDescriptionRole, texts[column]);
        m_values->setItem(row, column, item);
    }
    auto* use = new EnterButton(QStringLiteral("&Usa"), m_values);
    use->setAccessibleName(QStringLiteral("Usa %1 = %2").arg(quantity, texts[2]));
    const VerificationField field =
        value.capacitance ? VerificationField::Capacitance : VerificationField::Resistance;
    // The button writes the field's own format rather than the cell's text, which is shortened and
    // may have a decimal comma. The lambda holds copies, so it depends neither on the row nor on
    // the report it came from.
    const QString text = QString::fromStdString(FormatForField(inField));
    connect(use, &QPushButton::clicked, this, [this, field, text, quantity] {
        m_session.writeVerification(field, text, QStringLiteral("Usa %1 normalizzato").arg(quantity));
    });
    m_values->setCellWidget(row, kUseColumn, use);
}

// Rebuilds the table, the E12 pair and m_report.values from the session and the ticked series. The
// tolerances half of m_report is not touched.
void PartsWindow::refresh() {
    // Emptied before anything can return, so fields that give no circuit leave no rows of the
    // previous one.
    m_values->setRowCount(0);
    const std::optional<DesignTarget>& target = m_session.goal();
    ShowFigureText(
        m_goal, target
                    ? QStringLiteral("Obiettivo: discesa al %1 % di E entro il %2 % di ton (da Calcola C).")
                          .arg(Number(target->levelPercent, NumberPattern::Fixed2),
                               Number(target->onTimeShare, NumberPattern::Fixed2))
                    : QStringLiteral("Nessun obiettivo: Calcola C lo fissa."));
    const std::optional<CircuitState> read = circuit();
    if (!read) {
        ShowFigureText(
            m_pair, QStringLiteral("I campi della verifica non descrivono un circuito: correggili per vedere "
                                   "i valori normalizzati."));
        // Dropped and published at once, so that neither the session nor an export keeps values
        // that belong to an earlier circuit.
        m_report.values.reset();
        publish();
        return;
    }
    StandardValuesReport report;
    report.circuit = *read;
    report.goal = goal();
    // Around the C that meets the goal with the fields' Rs, where one does; the fields' C otherwise.
    double c = read->C;
    if (target) {
        // Both figures go in as percents, time share first; PartsGoal instead has the level first
        // and the share as a fraction.
        const TargetCapacitance found =
            CapacitanceForTarget(*read, target->onTimeShare, target->levelPercent);
        if (found.reachable) {
            c = found.capacitance;
        }
    }
    // C, then R: each chosen series' values below and above (one where the value is the series').
    for (const bool capacitance : {true, false}) {
        for (const Series series : kSeries) {
            if (!m_series[static_cast<std::size_t>(series)]->isChecked()) {
                continue;
            }
            // In E12, 11 nF has 10 nF below and 12 nF above and gives two rows; 10 nF is in the
            // series, both neighbours are equal, and one row is enough.
            const Neighbours near = NearestInSeries(capacitance ? c : read->R, series);
            const int count = near.above != near.below ? 2 : 1;
            for (int k = 0; k < count; ++k) {
                const double value = k == 0 ? near.below : near.above;
                // Only one part is replaced at a time. The R rows therefore keep the C of the
                // fields, not the c found above for the goal, and the C rows keep the fields' R.
                CircuitState with = *read;
                (capacitance ? with.C : with.R) = value;
                report.rows.push_back({series, capacitance, value, SteadyFallShare(with, report.goal.percent),
                                       SteadyRiseShare(with, report.goal.percent)});
                // The reference into rows is good only until the next push_back; addRow has copied
                // what it needs by then.
                addRow(report.rows.back(), report.goal);
            }
        }
    }
    // Searched around the same c as the rows, and in E12 whichever boxes are ticked.
    report.pair = NearestParallelPair(c, Series::E12);
    CircuitState paired = *read;
    paired.C = report.pair.sum();
    report.pairFall = SteadyFallShare(paired, report.goal.percent);
    ShowFigureText(
        m_pair,
        QStringLiteral("E12 in parallelo: %1 nF + %2 nF = %3 nF, discesa %4 di ton (soluzione esatta)")
            .arg(Number(InFieldUnit(Quantity::Capacitance, report.pair.larger), NumberPattern::Scientific2),
                 Number(InFieldUnit(Quantity::Capacitance, report.pair.smaller), NumberPattern::Scientific2),
                 Number(InFieldUnit(Quantity::Capacitance, report.pair.sum()), NumberPattern::Scientific2),
                 Share(report.pairFall)));
    // Moved last, because the label above still reads the pair from the local report.
    m_report.values = std::move(report);
    publish();
}

// The session gets its own immutable copy, so later changes to m_report reach it only through
// another call here. While the window is hidden it gets null instead.
void PartsWindow::publish() {
    m_session.setPartsReport(isVisible() ? std::make_shared<const PartsReport>(m_report) : nullptr);
}

// Reads the fields in order and stops at the first wrong one, returning its message and the widget
// to focus. The other answers are valid only if problem is empty.
PartsWindow::Questions PartsWindow::readQuestions() const {
    Questions questions;
    for (int k = 0; k < 3; ++k) {
        QLineEdit* field = m_tolerances[static_cast<std::size_t>(k)];
        // With a dot whatever the locale, as every field of the program reads its numbers.
        const std::string text = field->text().trimmed().toStdString();
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it cannot use, so the end must be checked as
        // well: "5,5" reads 5 and is refused for the rest. The range is written as a negation so
        // that "nan", which from_chars accepts, fails it too.
        if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
            !(value >= 0 && value < 100)) {
            questions.problem =
                QStringLiteral("La tolleranza di %1 deve essere un numero da 0 a meno di 100 (in %).")
                    .arg(QLatin1String(kToleranceNames[k]));
            questions.field = field;
            return questions;
        }
        // From percent to fraction: 5 becomes 0.05.
        questions.tolerances[static_cast<std::size_t>(k)] = value / 100;
    }
    bool drawsRead = false;
    questions.draws = m_draws->text().trimmed().toLongLong(&drawsRead);
    // Both ends are accepted: 100 and 10000000 pass, 99 does not. An empty text or one with
    // separators, such as 100.000, already fails the conversion.
    if (!drawsRead || questions.draws < 100 || questions.draws > 10'000'000) {
        questions.problem =
            QStringLiteral("Le estrazioni \"Estrazioni\" devono essere un numero intero da 100 a 10000000.");
        questions.field = m_draws;
        return questions;
    }
    bool seedRead = false;
    // A minus sign fails the conversion, and so does a number too large for 64 bits.
    questions.seed = m_seed->text().trimmed().toULongLong(&seedRead);
    if (!seedRead) {
        questions.problem = QStringLiteral("Il seme \"Seme\" deve essere un numero intero non negativo.");
        questions.field = m_seed;
    }
    return questions;
}

// Catches up on what follow put off while the window was hidden. publish is called here as well
// because compute may not run at all, or may return on a wrong field before it publishes.
void PartsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_stale) {
        compute(false);
    }
    publish();
}

// Takes the results back from the session but leaves m_report and running draws as they are, so
// the next showEvent can publish them again.
void PartsWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_session.setPartsReport(nullptr);
}

// For changes nobody confirmed: no message boxes, and no draws for a hidden window, where the
// stale mark leaves the work to showEvent.
void PartsWindow::follow() {
    m_stale = true;
    if (isVisible()) {
        compute(false);
    }
}

void PartsWindow::calculate() {
    compute(true);
}

// The path from the fields to the draws: read and check, show and publish the worst case, then
// queue the Monte Carlo. asked is true for Calcola and Return, and only then may a problem open a
// box or move the focus, which would interrupt someone still typing. On a problem the earlier
// results stay.
void PartsWindow::compute(bool asked) {
    const Questions questions = readQuestions();
    ShowFigureText(m_problem, questions.problem);
    if (!questions.problem.isEmpty()) {
        if (asked) {
            ShowMessage(questions.problem);
            questions.field->setFocus();
        }
        return;
    }
    const std::optional<CircuitState> read = circuit();
    if (!read) {
        if (asked) {
            ShowMessage(QStringLiteral(
                "I campi della verifica non descrivono un circuito: correggili, poi Calcola."));
        }
        return;
    }
    // Cleared only once the fields and the circuit have been read, so an attempt that failed is
    // tried again when the window is next shown.
    m_stale = false;
    const std::array<double, 3>& tolerance = questions.tolerances;
    const PartsGoal judged = goal();
    MonteCarloInput input;
    input.circuit = *read;
    input.tolerances = {tolerance[0], tolerance[1], tolerance[2]};
    input.spread = m_spread->currentIndex() == 1 ? Spread::Normal : Spread::Uniform;
    input.percent = judged.percent;
    // Without a goal no draw meets one.
    input.goalShare = judged.share.value_or(-std::numeric_limits<double>::infinity());
    input.seed = questions.seed;
    input.draws = questions.draws;
    // Worked out here on the window's own thread, so the worst case is on screen before the first
    // draw ends; its bounds also set the histogram's range below.
    const WorstCase worst = WorstCaseCorners(*read, input.tolerances, input.percent);
    ShowFigureText(
        m_worst,
        QStringLiteral("Caso peggiore (soluzione esatta, ai vertici delle tolleranze): discesa da %1 a %2 "
                       "di ton, risalita da %3 a %4 di toff.")
            .arg(Share(worst.fallLow), Share(worst.fallHigh), Share(worst.riseLow), Share(worst.riseHigh)));
    // The histogram spans the worst case and as much again on each side, within the phase (a
    // fall share is at most 1); all of the phase where a corner never gets there.
    const bool bounded = std::isfinite(worst.fallHigh);
    // A fall from 0.60 to 0.70 has width 0.10 and gives a histogram from 0.50 to 0.80; one from
    // 0.85 to 0.95 would reach 1.05 and is cut at 1.
    const double width = bounded ? worst.fallHigh - worst.fallLow : 1;
    input.histogramLow = bounded ? std::max(0.0, worst.fallLow - width) : 0;
    input.histogramHigh = bounded ? std::min(1.0, worst.fallHigh + width) : 1;
    // With all tolerances at 0 the two bounds coincide and the range would be empty, so the whole
    // phase is shown.
    if (!(input.histogramHigh > input.histogramLow)) {
        input.histogramLow = 0;
        input.histogramHigh = 1;
    }
    // The last two members, the draws' input and result, start empty: the report published next
    // has the new worst case and no draws left over from earlier questions. showDraws fills them
    // in.
    m_report.tolerances = TolerancesReport{*read, judged, input.tolerances, input.spread, worst, {}, {}};
    publish();
    // One place, overwritten each time: of many quick changes only the latest is drawn. It is not
    // written to m_input, which the running worker may still be reading.
    m_next = input;
    if (drawing()) {
        m_stop.store(true, std::memory_order_relaxed);  // the newest questions start once they stop
        return;
    }
    startDraws();
}

// Needs m_next to be set and no worker running: compute checks drawing() first, and showDraws has
// already joined. From here until the join, m_input and m_result belong to the worker.
void PartsWindow::startDraws() {
    m_input = *m_next;
    m_next.reset();
    // Cleared before the thread exists; a stop left from the previous draws would end the new ones
    // at once.
    m_stop.store(false);
    m_done.store(false);
    m_busy->start();
    try {
        if (!m_pool) {
            // Made at the first draws and reused. hardware_concurrency may return 0 for unknown;
            // raising it to 1 makes the subtraction give 0 threads instead of wrapping round to a
            // huge unsigned number. With 8 it gives 7.
            m_pool = std::make_unique<WorkerPool>(std::max(1u, std::thread::hardware_concurrency()) - 1);
        }
        m_worker = std::jthread([this] {
            // The order is the handover: the result is written, m_done is released, then showDraws
            // is queued onto the window's thread, since widgets may not be touched from here. The
            // slot is found by its name as text, so renaming it means changing the string too.
            m_result = RunMonteCarlo(m_input, *m_pool, 0, &m_stop);
            m_done.store(true, std::memory_order_release);
            QMetaObject::invokeMethod(this, "showDraws", Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // No showDraws will follow, so the timer must be stopped here, or its notice would replace
        // the message below after 100 ms.
        m_busy->stop();
        ShowFigureText(
            m_monteCarlo,
            QStringLiteral("Il Monte Carlo non è partito: il sistema non ha concesso di avviarlo."));
    }
}

// Drops the waiting questions first, so that showDraws shows the stopped draws instead of starting
// new ones. With nothing running it has no effect, as startDraws clears m_stop.
void PartsWindow::cancel() {
    m_next.reset();
    m_stop.store(true, std::memory_order_relaxed);
    if (m_extremeRuns) {
        m_extremeRuns->cancel();
    }
}

// An empty text means there is room for both. One free place is not enough, as the extremes are
// kept together or not at all. It is asked before the simulation and again after it, because
// references can be added in between.
QString PartsWindow::noPlacesForTheExtremes() const {
    const auto taken = static_cast<int>(m_session.shown().references().size());
    if (kMaxReferences - taken >= 2) {
        return {};
    }
    return QStringLiteral(
               "I posti dei riferimenti sono %1 e ne sono occupati %2: i due estremi non ci stanno, e "
               "nessuno è stato tenuto. Togli i riferimenti (\"Rimuovi riferimenti\" nella finestra "
               "delle forme d'onda), poi Tieni gli estremi.")
        .arg(kMaxReferences)
        .arg(taken);
}

// Goes through the refusals first, each with its own message and nothing changed, then builds the
// two corners and starts their simulation, which ends in extremesEnded.
void PartsWindow::keepExtremes() {
    if (simulatingExtremes()) {
        return;
    }
    if (!m_session.shown().run() || !m_keeper) {
        ShowMessage(
            QStringLiteral("Tieni gli estremi li mette accanto alla forma d'onda mostrata: premi "
                           "Grafici, poi Tieni gli estremi."));
        return;
    }
    if (const QString full = noPlacesForTheExtremes(); !full.isEmpty()) {
        ShowMessage(full);
        return;
    }
    const Questions questions = readQuestions();
    if (!questions.problem.isEmpty()) {
        ShowMessage(questions.problem);
        questions.field->setFocus();
        return;
    }
    const std::optional<CircuitState> read = circuit();
    if (!read) {
        ShowMessage(QStringLiteral(
            "I campi della verifica non descrivono un circuito: correggili, poi Tieni gli estremi."));
        return;
    }
    const PartTolerances tolerances{questions.tolerances[0], questions.tolerances[1],
                                    questions.tolerances[2]};
    if (tolerances.c == 0 && tolerances.r == 0 && tolerances.rs == 0) {
        ShowMessage(QStringLiteral(
            "Con tutte le tolleranze a 0 gli estremi sono il circuito stesso: non c'è nulla da tenere."));
        return;
    }
    // Kept in a member because extremesEnded needs the fall shares of these very corners, while
    // m_report may have moved on to other questions by then.
    m_extremeCase = WorstCaseCorners(*read, tolerances, goal().percent);
    // Each corner as the texts of its fields, with all the digits of its values: its record
    // keeps them, and a project opened again runs the same circuit.
    std::vector<RunSeries::Circuit> corners;
    const std::array<std::string, kVerificationFieldCount> texts = m_session.verificationTexts();
    // Fastest first, then slowest: extremesEnded tells the two runs apart by this order alone.
    for (const CircuitState* corner : {&m_extremeCase.fastest, &m_extremeCase.slowest}) {
        RunSeries::Circuit run{*read, texts};
        for (const auto& [field, quantity, value] :
             {std::tuple{VerificationField::Capacitance, Quantity::Capacitance, corner->C},
              std::tuple{VerificationField::Resistance, Quantity::Resistance, corner->R},
              std::tuple{VerificationField::SourceResistance, Quantity::SourceResistance, corner->Rs}}) {
            run.texts[static_cast<std::size_t>(field)] = FormatForField(InFieldUnit(quantity, value), 16);
        }
        std::string refusal;
        // Reading the texts back replaces run.circuit, so what is simulated is exactly what the
        // texts say. It also catches a corner outside a field's limits: a value at its maximum
        // with a 5 % tolerance would go beyond it.
        if (ReadVerificationFields(
                run.circuit, ViewsOf(run.texts), [&refusal](std::string_view text) { refusal = text; },
                [](VerificationField) {})
                .status != VerificationStatus::Accepted) {
            ShowMessage(QStringLiteral("Un circuito estremo esce dai limiti dei campi della verifica: %1")
                            .arg(QString::fromStdString(refusal)));
            return;
        }
        corners.push_back(std::move(run));
    }
    m_extremeRuns = std::make_unique<RunSeries>(m_session.budget(), m_session.shown().referenceBytes());
    // Connected before start, so that no end of the runs can be missed.
    connect(m_extremeRuns.get(), &RunSeries::finished, this, &PartsWindow::extremesEnded);
    if (!m_extremeRuns->start(std::move(corners))) {
        m_extremeRuns.reset();
        ShowMessage(QStringLiteral(
            "La simulazione non è partita: il sistema non ha concesso di avviarla. Riprova più tardi."));
        return;
    }
    // Stays disabled until extremesEnded, which enables it again on every outcome.
    m_keepExtremes->setEnabled(false);
    ShowFigureText(m_extremes, QStringLiteral("Simulo i due circuiti estremi... (Esc li ferma)"));
}

void PartsWindow::extremesEnded(bool completed, const std::vector<RunRecord>& runs,
                                const SimulationOutcome& failed) {
    m_extremeRuns.release()->deleteLater();  // inside its signal
    m_keepExtremes->setEnabled(true);
    // The label always tells the outcome; a box is added only when StopMessage has something to
    // say.
    if (!completed) {
        ShowFigureText(m_extremes, failed.status == SimulationStatus::Cancelled
                                       ? QStringLiteral("Estremi fermati: nessuno è stato tenuto.")
                                       : QStringLiteral("Gli estremi non sono stati tenuti."));
        const std::string stop = StopMessage(failed, TraceStatus::Completed, DecimalSeparator());
        if (!stop.empty()) {
            ShowMessage(QString::fromStdString(stop));
        }
        return;
    }
    if (const QString full = noPlacesForTheExtremes(); !full.isEmpty()) {
        ShowFigureText(m_extremes, QStringLiteral("Gli estremi non sono stati tenuti."));
        ShowMessage(full);
        return;
    }
    // Both runs go in one call, and its answer decides whether the label may say they were kept.
    if (!m_keeper(runs)) {
        ShowFigureText(m_extremes,
                       QStringLiteral("Gli estremi non sono stati tenuti: nessuna forma d'onda mostrata."));
        return;
    }
    // The part values are those of the run that was simulated; the share beside them is the exact
    // solution's, from m_extremeCase.
    const auto describe = [](const SimulatedRun& run, double share) {
        return QStringLiteral("C = %1 nF, R = %2 kohm, Rs = %3 kohm (discesa %4 di ton)")
            .arg(Number(InFieldUnit(Quantity::Capacitance, run.C), NumberPattern::Scientific3),
                 Number(InFieldUnit(Quantity::Resistance, run.R), NumberPattern::Scientific3),
                 Number(InFieldUnit(Quantity::SourceResistance, run.Rs), NumberPattern::Scientific3),
                 Share(share));
    };
    ShowFigureText(
        m_extremes,
        QStringLiteral("Tenuti come riferimenti: il più rapido, %1, e il più lento, %2.")
            .arg(describe(*runs[0], m_extremeCase.fallLow), describe(*runs[1], m_extremeCase.fallHigh)));
}

// Takes over the worker's result on the window's thread. It returns at once if the result was
// already taken, as the worker is then no longer joinable, or if the draws are still running. The
// acquire pairs with the worker's release, so m_result is complete when read.
void PartsWindow::showDraws() {
    if (!m_worker.joinable() || !m_done.load(std::memory_order_acquire)) {
        return;
    }
    // Waits only for the thread's last steps, and leaves m_worker free for startDraws.
    m_worker.join();
    if (m_next) {
        startDraws();  // stopped for newer questions: theirs are the results to show
        return;
    }
    m_busy->stop();
    const MonteCarloResult& r = m_result;
    // Without a goal compute sets goalShare to minus infinity, so being finite tells whether there
    // was a goal to judge.
    const bool judged = std::isfinite(m_input.goalShare);
    // Each single arg fills the lowest marker left, so the first three calls must keep their
    // order; the last one fills the remaining five in one pass, without searching the inserted
    // texts for markers. The plain percent signs in "1 %:" and "99 %:" are no markers, since no
    // digit follows them.
    QString text = QStringLiteral(
                       "Monte Carlo di %1 circuiti (seme %2)%3: %4; discesa media %5 "
                       "di ton, scarto %6; 1 %: %7, 99 %: %8.")
                       .arg(r.draws)
                       .arg(m_input.seed)
                       .arg(r.cancelled ? QStringLiteral(", fermato") : QString())
                       .arg(judged ? QStringLiteral("il %1 rispetta l'obiettivo").arg(Share(r.metShare()))
                                   : QStringLiteral("nessun obiettivo da rispettare"),
                            Share(r.mean), Share(r.spread), Share(r.low), Share(r.high));
    if (r.invalid > 0) {
        text += QStringLiteral(" %1 estrazioni con C, R o Rs senza senso fisico non sono state valutate.")
                    .arg(r.invalid);
    }
    if (r.unreached > 0) {
        text +=
            QStringLiteral(" In %1 circuiti la discesa non arriva al livello entro ton.").arg(r.unreached);
    }
    ShowFigureText(m_monteCarlo, text);
    // The range comes from m_input, the one these draws were counted with, not from the fields,
    // which may have changed.
    m_histogram->setData(r.histogram, m_input.histogramLow, m_input.histogramHigh, m_input.goalShare);
    m_histogram->show();
    if (m_report.tolerances) {
        m_report.tolerances->drawsAsked = m_input;
        m_report.tolerances->draws = m_result;
        publish();
    }
    // Last, so that whoever listens finds the label, the histogram and the report already up to
    // date.
    emit drawsFinished();
}

}  // namespace vantelio
