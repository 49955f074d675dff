#pragma once

// "Guida di Vantelio" (F1 in every window): the program's guide in Italian, with its pictures,
// from the program's resources, in a browser of its own.

#include <QWidget>

class QTextBrowser;

namespace vantelio {

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);
    QTextBrowser* browser() const { return m_browser; }

  private:
    QTextBrowser* m_browser = nullptr;
};

}  // namespace vantelio
