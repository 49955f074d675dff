#pragma once

// The progress of a long verification run: how far it is, about how long it still takes, and
// "Annulla". Owned by the main window and kept above it, but not modal: the fields and the
// main window's close button keep working while it shows.

#include <QDialog>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vantelio {

class RunProgressWindow : public QDialog {
    Q_OBJECT
  public:
    // What is counted: the periods of a verification run, or the points of a design curve.
    enum class Counting { Periods, Points };
    explicit RunProgressWindow(QWidget* owner, Counting counting = Counting::Periods);

    // periodsDone of periods (or points), share in 0..1, secondsLeft < 0 while there is no
    // estimate yet.
    void setProgress(std::int64_t periodsDone, std::int64_t periods, double share, double secondsLeft);

    QLabel* statusLabel() const { return m_status; }
    QLabel* timeLeftLabel() const { return m_timeLeft; }
    QPushButton* cancelButton() const { return m_cancel; }

  signals:
    // "Annulla", Esc, or the window closed.
    void cancelRequested();

  public slots:
    void reject() override;

  private:
    Counting m_counting;
    QLabel* m_status = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_timeLeft = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace vantelio
