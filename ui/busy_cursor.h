#pragma once

#include <QApplication>

namespace vantelio {

// The busy cursor while a run holds the interface; restored however the run ends.
class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { release(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    void release() {
        if (m_active) {
            m_active = false;
            QApplication::restoreOverrideCursor();
        }
    }

  private:
    bool m_active = true;
};

}  // namespace vantelio
