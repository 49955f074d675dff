// The decimal separator comes from the user's locale (LANG / LC_ALL); the test runs once in an
// Italian and once in an English environment, and VANTELIO_SEPARATOR says what to expect.

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>

#include "gui_fixture.h"
#include "ui/common/toolkit_translations.h"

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

// The toolkit's dialogs speak the user's language: "Salva" and "Annulla" in Italian.
TEST_F(SystemLocaleTest, TheToolkitsDialogsSpeakTheUsersLanguage) {
    const bool italian = qEnvironmentVariable("VANTELIO_SEPARATOR") == QLatin1String(",");
    EXPECT_EQ(InstallToolkitTranslations(*QCoreApplication::instance()), italian);
    QFileDialog dialog(nullptr, QStringLiteral("Salva immagine"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) {
        texts << button->text().remove(QLatin1Char('&'));
    }
    texts.sort();
    EXPECT_EQ(texts, italian ? QStringList({"Annulla", "Salva"}) : QStringList({"Cancel", "Save"}));
}

}  // namespace
}  // namespace vantelio
