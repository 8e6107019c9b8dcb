/*
 * Checks that an Outcome holds either a value or a failure's reason, and converts from both in a
 * return statement.
 */
#include "base/outcome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tolvane {
namespace {

Outcome<int> Half(int n) {
  if (n % 2 != 0) return Failure{std::to_string(n) + " is odd"};
  return n / 2;
}

TEST(Outcome, CarriesTheValueOrTheReason) {
  const auto even = Half(8);
  ASSERT_TRUE(even.ok());
  EXPECT_EQ(*even, 4);
  const auto odd = Half(7);
  ASSERT_FALSE(odd);
  EXPECT_EQ(odd.reason(), "7 is odd");
}

TEST(Outcome, MovesAValueThatCannotBeCopied) {
  Outcome<std::unique_ptr<int>> made(std::make_unique<int>(3));
  // Calling value() on the moved Outcome hands over the pointer, which cannot be copied.
  std::unique_ptr<int> taken = std::move(made).value();
  EXPECT_EQ(*taken, 3);
  const Status done = Done{};
  EXPECT_TRUE(done.ok());
}

}  // namespace
}  // namespace tolvane
