#pragma once

#include <QString>
#include <string>

namespace vantelio {

// The user's decimal separator, from the system locale, read each time numbers are shown.
std::string DecimalSeparator();

// Tests set a separator of their own; an empty one goes back to the system locale.
void SetDecimalSeparatorForTesting(const QString& separator);

}  // namespace vantelio
