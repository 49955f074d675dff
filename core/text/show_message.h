#pragma once

#include <functional>
#include <string_view>

namespace vantelio {

// Shows a message to the user and returns once it has been dismissed. The user interface
// supplies a modal message box; tests record the texts instead.
using ShowMessageFn = std::function<void(std::string_view text)>;

}  // namespace vantelio
