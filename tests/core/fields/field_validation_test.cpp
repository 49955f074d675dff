/*
 * Feeds texts to ValidateField and checks its flag, 0 for accepted and 1 for refused, together
 * with what reaches the message callback. The function takes its three messages from the caller,
 * and the recorder shows which one it picked. The table covers characters and the length limit,
 * and a second test covers how that length is counted.
 */
#include "core/fields/field_validation.h"

#include <gtest/gtest.h>

#include <string>

#include "core/message_recorder.h"

namespace vantelio {
namespace {

constexpr std::string_view kEmpty = "vuoto";
constexpr std::string_view kInvalid = "caratteri";
constexpr std::string_view kTooLong = "troppo lungo";

struct Case {
    const char* name;
    // A std::string keeps the nul row whole: its octal escape stops after three digits, so the
    // text is 1, a zero byte and 2.
    std::string text;
    std::int16_t flag;
    std::string_view message;  // empty: no message
};

// Characters are judged, not grammar, so 1.2.3--5e+E passes. Length comes before characters: an
// overlong run of x gets kTooLong, not kInvalid. Blanks are not empty text, so they get kInvalid.
TEST(ValidateField, AcceptsOnlyNumberCharacters) {
    const Case cases[] = {
        {"empty", "", 1, kEmpty},
        {"blanks only", "   ", 1, kInvalid},
        {"integer", "12", 0, ""},
        {"decimal", "0.5", 0, ""},
        {"exponent", "1.5e-3", 0, ""},
        {"upper exponent", "4.7E3", 0, ""},
        {"plus sign", "+2", 0, ""},
        {"minus sign", "-7", 0, ""},
        {"comma", "1,5", 1, kInvalid},
        {"inner blank", "1 000", 1, kInvalid},
        {"trailing blank", "12 ", 1, kInvalid},
        {"unit", "5V", 1, kInvalid},
        {"hex", "0x1F", 1, kInvalid},
        {"d exponent", "1d3", 1, kInvalid},
        {"lone e", "e", 0, ""},
        {"lone dot", ".", 0, ""},
        {"lone minus", "-", 0, ""},
        {"malformed", "1.2.3--5e+E", 0, ""},
        {"tab", "1\t2", 1, kInvalid},
        {"nul byte", std::string("1\0002", 3), 1, kInvalid},
        {"arabic-indic digit", "\xD9\xA3", 1, kInvalid},
        {"typographic minus",
         "\xE2\x88\x92"
         "5",
         1, kInvalid},
        {"fullwidth digit", "\xEF\xBC\x95", 1, kInvalid},
        {"longest scanned", std::string(kMaxFieldCharacters, '1'), 0, ""},
        {"one beyond the longest", std::string(kMaxFieldCharacters + 1, '1'), 1, kTooLong},
        {"too long, with letters", std::string(kMaxFieldCharacters + 1, 'x'), 1, kTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::MessageRecorder recorder;
        EXPECT_EQ(ValidateField(c.text, kEmpty, kInvalid, kTooLong, recorder.fn()), c.flag);
        if (c.message.empty()) {
            EXPECT_TRUE(recorder.texts.empty());
        } else {
            ASSERT_EQ(recorder.texts.size(), 1u);  // one message, however many bad characters
            EXPECT_EQ(recorder.texts[0], c.message);
        }
    }
}

TEST(ValidateField, CountsCharactersNotBytes) {
    // 20,000 two-byte characters are 40,000 bytes but fewer than 32,767 characters; they are
    // refused for their characters, with the same single message.
    testing::MessageRecorder recorder;
    std::string text;
    for (int k = 0; k < 20000; ++k) {
        text += "\xC3\xA8";
    }
    // A limit counted in bytes would give kTooLong here, so expecting kInvalid tells the two
    // counts apart.
    EXPECT_EQ(ValidateField(text, kEmpty, kInvalid, kTooLong, recorder.fn()), 1);
    EXPECT_EQ(recorder.texts, std::vector<std::string>{std::string(kInvalid)});
}

}  // namespace
}  // namespace vantelio
