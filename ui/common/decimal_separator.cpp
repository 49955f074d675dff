/*
 * Gives the separator held in one function-local static unless that is empty, and otherwise asks
 * the system locale again at each call.
 */
#include "ui/common/decimal_separator.h"

#include <QLocale>

namespace vantelio {
namespace {
QString& Override() {
    static QString separator;
    return separator;
}
}  // namespace

std::string DecimalSeparator() {
    const QString separator = Override().isEmpty() ? QLocale::system().decimalPoint() : Override();
    return separator.toStdString();
}

void SetDecimalSeparatorForTesting(const QString& separator) {
    Override() = separator;
}

}  // namespace vantelio
