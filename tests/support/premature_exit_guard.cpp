// Linked into every test program: a case that ends the process in its middle fails. Some paths end
// the process on purpose (the window's data file failure calls std::exit(0)); a case that reaches one
// by mistake would otherwise stop the program with exit code 0 and be counted as passed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

class PrematureExitGuard : public testing::EmptyTestEventListener {
 public:
  PrematureExitGuard() { std::atexit(&PrematureExitGuard::OnExit); }

  void OnTestStart(const testing::TestInfo& test) override { running = &test; }
  void OnTestEnd(const testing::TestInfo& /*test*/) override { running = nullptr; }

 private:
  static void OnExit() {
    if (running == nullptr || InDeathTestChild()) return;
    std::fprintf(stderr, "%s.%s ended the process in its middle\n", running->test_suite_name(),
                 running->name());
    std::fflush(stderr);
    std::_Exit(1);
  }

  // A death test's child is meant to end the process.
  static bool InDeathTestChild() {
#if GTEST_HAS_DEATH_TEST
    return testing::internal::InDeathTestChild();
#else
    return false;
#endif
  }

  static inline const testing::TestInfo* running = nullptr;
};

// GoogleTest takes ownership of the listeners appended to it.
const bool kGuardInstalled = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new PrematureExitGuard);
  return true;
}();

}  // namespace
