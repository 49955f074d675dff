/*
 * Shows how far a long run has got in a small fixed-size dialog that does not block the main
 * window. The figures come from outside through setProgress, and two text helpers turn them into
 * the status and time lines, so the dialog measures nothing itself. The button, Esc and the close
 * box all end in reject(), which hides the dialog and then emits cancelRequested; stopping the run
 * is left to whoever listens.
 */
#include "ui/main/run_progress_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/common/enter_button.h"
#include "ui/common/look.h"

namespace vantelio {
namespace {

constexpr int kBarSteps = 1000;

QString PeriodsText(RunProgressWindow::Counting counting, std::int64_t done, std::int64_t periods,
                    double share) {
    // Rounded down, so 100 % appears only once the share reaches 1: 0.999 gives 99.
    const int percent = static_cast<int>(std::floor(share * 100));
    return (counting == RunProgressWindow::Counting::Points
                ? QStringLiteral("Curva di progetto: punto %1 di %2 (%3 %)")
                : QStringLiteral("Simulazione in corso: periodo %1 di %2 (%3 %)"))
        .arg(done)
        .arg(periods)
        .arg(percent);
}

QString TimeLeftText(double seconds) {
    // Written as a negation so that a NaN, like a negative value, counts as no estimate and never
    // reaches the integer conversion below.
    if (!(seconds >= 0)) {
        return QStringLiteral("Tempo rimanente: calcolo in corso...");
    }
    if (seconds < 1) {
        return QStringLiteral("Tempo rimanente: meno di 1 s");
    }
    // Rounded up: 1.2 seconds left reads as 2.
    return QStringLiteral("Tempo rimanente: circa %1 s").arg(static_cast<qint64>(std::ceil(seconds)));
}

}  // namespace

RunProgressWindow::RunProgressWindow(QWidget* owner, Counting counting)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_counting(counting) {
    setObjectName(QStringLiteral("RunProgress"));
    setWindowTitle(counting == Counting::Points ? QStringLiteral("Curva di progetto in corso")
                                                : QStringLiteral("Simulazione in corso"));
    setWindowIcon(WindowIcon());
    setModal(false);
    // It never takes the keyboard from a field the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(WindowFont(FontRole::Text));

    m_status = new QLabel(PeriodsText(m_counting, 0, 0, 0), this);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, kBarSteps);
    m_bar->setTextVisible(false);
    m_bar->setAccessibleName(QStringLiteral("Avanzamento della simulazione"));
    m_timeLeft = new QLabel(TimeLeftText(-1), this);
    m_cancel = new EnterButton(QStringLiteral("&Annulla"), this);
    m_cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_bar);
    layout->addWidget(m_timeLeft);
    layout->addLayout(buttons);
    // Room for the longest status line without the window growing as the figures grow.
    m_status->setMinimumWidth(
        m_status->fontMetrics().horizontalAdvance(PeriodsText(m_counting, 2147483647, 2147483647, 1)));
    // Fixed only after the minimum width above is set, since the size hint takes it in.
    setFixedSize(sizeHint());

    connect(m_cancel, &QPushButton::clicked, this, &RunProgressWindow::reject);
}

void RunProgressWindow::setProgress(std::int64_t periodsDone, std::int64_t periods, double share,
                                    double secondsLeft) {
    m_status->setText(PeriodsText(m_counting, periodsDone, periods, share));
    // QProgressBar ignores a value outside its range, hence the clamp; a share of 0.4567 becomes
    // step 457 of 1000.
    m_bar->setValue(static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * kBarSteps)));
    m_timeLeft->setText(TimeLeftText(secondsLeft));
}

void RunProgressWindow::reject() {
    // Hidden first, so a listener that hides the window again finds it already gone.
    QDialog::reject();
    emit cancelRequested();
}

}  // namespace vantelio
