#include "core/tuning/slider_scale.h"

#include <gtest/gtest.h>

#include <set>

#include "core/text/number_text.h"

namespace vantelio {
namespace {

// Each scale spans what it should, every notch's text is the field's own form and reads back
// to its value, the notches grow and differ from their neighbours, and the nearest notch of a
// notch's value is that notch.
TEST(SliderScale, NotchesAreDistinctFieldTextsAcrossTheRange) {
    struct Case {
        VerificationField field;
        double centre;
        double from;
        double to;
        bool logarithmic;
    };
    const Case cases[] = {
        {VerificationField::Capacitance, 0.2171, 0.2171 / 4, 0.2171 * 4, true},
        {VerificationField::Resistance, 10, 2.5, 40, true},
        {VerificationField::Frequency, 10, 2.5, 40, true},
        {VerificationField::SourceResistance, 1, 0, 40, false},  // 0 to 4 R, R = 10 kohm
        {VerificationField::DutyCycle, 50, 1, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.field));
        ASSERT_TRUE(HasSlider(c.field));
        const SliderScale scale = ScaleAround(c.field, c.centre, 10);
        EXPECT_EQ(scale.logarithmic, c.logarithmic);
        EXPECT_NEAR(NotchValue(scale, 0), c.from, c.from * 1e-3 + 1e-12);
        EXPECT_NEAR(NotchValue(scale, scale.notches), c.to, c.to * 1e-3);
        std::set<std::string> texts;
        double last = -1;
        for (int k = 0; k <= scale.notches; ++k) {
            const std::string text = NotchText(scale, k);
            EXPECT_EQ(text, FormatForField(ParseNumber(text)));  // the field's own form
            EXPECT_GT(NotchValue(scale, k), last) << k;
            last = NotchValue(scale, k);
            texts.insert(text);
            EXPECT_EQ(NearestNotch(scale, NotchValue(scale, k)), k);
        }
        EXPECT_EQ(texts.size(), static_cast<std::size_t>(scale.notches) + 1);
        // Beyond the ends, the ends.
        EXPECT_EQ(NearestNotch(scale, c.to * 10), scale.notches);
        EXPECT_EQ(NearestNotch(scale, -1), 0);
    }
    // The logarithmic scales have their centre in the middle.
    const SliderScale c = ScaleAround(VerificationField::Capacitance, 0.2171, 10);
    EXPECT_EQ(NotchText(c, c.notches / 2), "2.171E-01");
    EXPECT_FALSE(HasSlider(VerificationField::SampleCount));
    EXPECT_FALSE(HasSlider(VerificationField::Amplitude));
}

}  // namespace
}  // namespace vantelio
