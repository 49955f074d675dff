#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text/show_message.h"

namespace vantelio::testing {

// Collects the texts that would have been shown.
struct MessageRecorder {
    std::vector<std::string> texts;
    ShowMessageFn fn() {
        return [this](std::string_view text) { texts.emplace_back(text); };
    }
};

}  // namespace vantelio::testing
