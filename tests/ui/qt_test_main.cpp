// The main of the Qt test programs: a QApplication on the offscreen platform with the screens of
// offscreen_screens.json unless another platform is named, and death tests that start a fresh process
// (the "fast" style hangs under a window system).
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>

// std::exit in a death test leaves the font library's caches behind; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=" TOLVANE_OFFSCREEN_SCREENS));
  }
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
