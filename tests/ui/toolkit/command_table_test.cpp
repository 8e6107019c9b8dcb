/*
 * Checks a table that ties command ids to member functions: Dispatch runs the match on the object
 * passed in and returns true, or calls nothing and returns false.
 */
#include "ui/toolkit/command_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvane::toolkit {
namespace {

// Polymorphic, as every dialog class is.
struct Handlers {
  virtual ~Handlers() = default;
  void Load() { calls.push_back("load"); }
  void Run() { calls.push_back("run"); }
  std::vector<const char*> calls;
};

// Constant and shared by the tests; what a run changes is the calls list of the Handlers object
// each test makes.
const CommandTable<Handlers> kTable{{1001, &Handlers::Load}, {1009, &Handlers::Run}};

TEST(CommandTableTest, RunsOnlyTheHandlerOfTheId) {
  Handlers handlers;
  EXPECT_TRUE(kTable.Dispatch(handlers, 1009));
  EXPECT_TRUE(kTable.Dispatch(handlers, 1001));
  EXPECT_TRUE(kTable.Dispatch(handlers, 1009));
  EXPECT_EQ(handlers.calls, (std::vector<const char*>{"run", "load", "run"}));
}

TEST(CommandTableTest, AnIdWithoutHandlerIsLeftToTheCaller) {
  Handlers handlers;
  EXPECT_FALSE(kTable.Dispatch(handlers, 1));
  EXPECT_FALSE(kTable.Dispatch(handlers, -1));
  EXPECT_TRUE(handlers.calls.empty());
  EXPECT_TRUE(kTable.Handles(1001));
  EXPECT_FALSE(kTable.Handles(1011));
}

}  // namespace
}  // namespace tolvane::toolkit
