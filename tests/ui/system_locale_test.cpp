// The decimal separator comes from the user's locale (LANG / LC_ALL); the test runs once in an
// Italian and once in an English environment, and VANTELIO_SEPARATOR says what to expect.

#include "gui_fixture.h"

namespace vantelio {
namespace {

using testing::Child;

class SystemLocaleTest : public testing::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SetDecimalSeparatorForTesting({});
    }
};

TEST_F(SystemLocaleTest, ExampleFlowUsesTheLocalesSeparator) {
    const QString separator = qEnvironmentVariable("VANTELIO_SEPARATOR");
    ASSERT_FALSE(separator.isEmpty());
    EXPECT_EQ(QString::fromStdString(DecimalSeparator()), separator);
    click("Command3");
    click("Command1");
    EXPECT_EQ(label("Label25")->text(), "2" + separator + "17E-01");
    EXPECT_EQ(text("Text10"), "2.171E-01");  // fields always carry a dot
    click("Command2");
    ASSERT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    EXPECT_EQ(Child<QLabel>(window->waveformWindow(), "Label2")->text(), "1" + separator + "000E+01");
    EXPECT_EQ(Child<QLabel>(window->waveformWindow(), "Label3")->text(), "-1" + separator + "000E+01");
}

}  // namespace
}  // namespace vantelio
