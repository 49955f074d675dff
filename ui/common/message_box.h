#pragma once

#include <QString>
#include <functional>

#include "core/text/show_message.h"

namespace vantelio {

// A modal message box with the text, no icon, one OK button and the application's title.
void ShowMessage(const QString& text);

// The same, for core/.
ShowMessageFn CoreShowMessage();

// Whether to keep the changes of a design before it goes: "Salva", "Non salvare" or "Annulla".
enum class SaveAnswer { Save, Discard, Cancel };
SaveAnswer AskToSave(const QString& text);
// Whether to bring back what was autosaved: "Riapri" or "Scarta".
bool AskToRestore(const QString& text);
void SetRestoreQuestionHandler(std::function<bool(const QString&)> handler);
// Tests answer the question themselves; an empty handler restores the box.
void SetSaveQuestionHandler(std::function<SaveAnswer(const QString&)> handler);

// Tests replace the box: every text goes to the handler instead. An empty handler restores it.
void SetMessageHandler(std::function<void(const QString&)> handler);

}  // namespace vantelio
