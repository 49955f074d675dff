#pragma once

#include <QObject>

namespace vantelio {

// Holds the interface during a run: while it lives, every click, key, wheel turn and window
// close that reaches the application is dropped, so that nothing the user does during a run
// changes a control or starts another run afterwards. Painting goes on. Its destructor first
// lets the events that arrived during the run through the filter, where they are dropped too.
class InputBlocker : public QObject {
  public:
    InputBlocker();
    ~InputBlocker() override;
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

    // Handles what is pending apart from input (painting, mapping of new windows), with input
    // dropped.
    static void processPendingEvents();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vantelio
