/*
 * Supplies the windows' fonts by role and their icon; both are built afresh for the caller, while
 * the font substitutions sit in Qt's application-wide table, filled by the first font request at
 * the latest.
 */
#include "ui/common/look.h"

namespace vantelio {

namespace {
const QString kFamily = QStringLiteral("MS Sans Serif");
}

void InstallFontSubstitutes() {
    QFont::insertSubstitutions(
        kFamily, {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});
}

QFont WindowFont(FontRole role) {
    // The static's initialiser runs once, at the first call, and the comma operator turns the void
    // call into a bool; later calls, whatever the role, skip it.
    static const bool substitutesInstalled = (InstallFontSubstitutes(), true);
    (void)substitutesInstalled;
    QFont font(kFamily);
    font.setStyleHint(QFont::SansSerif);
    switch (role) {
        case FontRole::Text:
            font.setPointSizeF(8.25);
            font.setBold(true);
            break;
        case FontRole::Symbol:
            font.setPointSizeF(9.75);
            font.setBold(true);
            break;
        case FontRole::Title:
            font.setPointSizeF(18);
            font.setBold(true);
            break;
        case FontRole::Plain:
            font.setPointSizeF(8.25);
            font.setBold(false);
            break;
    }
    return font;
}

QIcon WindowIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/assets/icon-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/assets/icon-16.png"), QSize(16, 16));
    return icon;
}

}  // namespace vantelio
