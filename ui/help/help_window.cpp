/*
 * Shows the guide from the program's embedded resources in a text browser that fills the window.
 */
#include "ui/help/help_window.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vantelio {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Guida di Vantelio"));
    m_browser = new QTextBrowser(this);
    m_browser->setAccessibleName(QStringLiteral("Guida"));
    // Links to the web open in the desktop's browser instead of replacing the guide.
    m_browser->setOpenExternalLinks(true);
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/guida.html")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(720, 760);
}

}  // namespace vantelio
