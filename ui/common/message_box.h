#pragma once

#include <QString>
#include <functional>

#include "core/text/show_message.h"

namespace vantelio {

// A modal message box with the text, no icon, one OK button and the application's title.
void ShowMessage(const QString& text);

// The same, for core/.
ShowMessageFn CoreShowMessage();

// Tests replace the box: every text goes to the handler instead. An empty handler restores it.
void SetMessageHandler(std::function<void(const QString&)> handler);

}  // namespace vantelio
