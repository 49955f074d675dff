#pragma once

// The toolkit's own texts (file and print dialogs, the text fields' context menu, message box
// buttons) in the user's language, from the translations Debian installs with the toolkit.

class QCoreApplication;

namespace vantelio {

// Loads the toolkit's translations for the user's locale into the application; false where
// there are none for it (English needs none).
bool InstallToolkitTranslations(QCoreApplication& application);

}  // namespace vantelio
