// Runs GoogleTest inside a QApplication on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "core/run/allocator_policy.h"

int main(int argc, char* argv[]) {
    vantelio::MapLargeBlocksOnTheirOwn();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The settings (the folder the file dialogs start in) go to a folder of this process's own:
    // the tests run in parallel processes, and none writes into the user's configuration. The
    // environment alone is not enough: with the standard paths' test mode on, the settings go
    // to ~/.qttest/config whatever XDG_CONFIG_HOME says, so their path is set outright.
    const QTemporaryDir config;
    if (!config.isValid()) {
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The autosaves too.
    qputenv("XDG_DATA_HOME", config.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantelio"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
