/*
 * Provides the fonts that the layouts name by code, and the window icon in two sizes.
 */
#include "ui/look.h"

namespace vantelio {

namespace {
// Constructed during static initialisation, so WindowFont must not be called from another file's
// static initialisers.
const QString kFamily = QStringLiteral("MS Sans Serif");
}

void InstallFontSubstitutes() {
    QFont::insertSubstitutions(
        kFamily, {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});
}

QFont WindowFont(FontCode code) {
    // The comma expression runs the installation once, on the first call, before any font of this
    // family is built here.
    static const bool substitutesInstalled = (InstallFontSubstitutes(), true);
    (void)substitutesInstalled;
    QFont font(kFamily);
    font.setStyleHint(QFont::SansSerif);
    switch (code) {
        case FontCode::W:
            font.setPointSizeF(8.25);
            font.setBold(true);
            break;
        case FontCode::U:
            font.setPointSizeF(9.75);
            font.setBold(true);
            break;
        case FontCode::T:
            font.setPointSizeF(18);
            font.setBold(true);
            break;
        case FontCode::P:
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
