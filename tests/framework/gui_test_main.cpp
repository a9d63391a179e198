// Runs widget tests headless unless the caller chose a platform, and keeps
// the program's state (recovery copies, recent files) and the toolkit's
// settings in a folder of the run's own, never in the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A child run of a test (tests/app/recovery_test.cpp) is given its folder.
  QTemporaryDir home;
  if (std::getenv("FOTOVUELO_TEST_KEEP_STATE") == nullptr) {
    if (!home.isValid())
      return 2;
    const QByteArray state = QDir(home.path()).filePath("state").toLocal8Bit();
    const QByteArray config = QDir(home.path()).filePath("config").toLocal8Bit();
    setenv("XDG_STATE_HOME", state.constData(), 1);
    setenv("XDG_CONFIG_HOME", config.constData(), 1);
  }
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
