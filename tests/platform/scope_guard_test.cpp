/*
 * Checks that a scope guard runs its cleanup exactly once when its scope ends, whether the scope
 * falls off its end or is left by an exception, and that Dismiss stops the cleanup from running.
 * It also checks how cleanup failures surface: a throwing cleanup reaches the caller, but an
 * exception already on its way out wins over the cleanup's.
 */
#include "platform/scope_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vorlanth {
namespace {

TEST(ScopeGuard, CleansUpWhenTheScopeEndsNormallyOrByAnException) {
  int cleanups = 0;
  {
    TScopeGuard guard([&] { ++cleanups; });
  }
  EXPECT_EQ(cleanups, 1);
  EXPECT_THROW(
      {
        TScopeGuard guard([&] { ++cleanups; });
        throw std::runtime_error("body");
      },
      std::runtime_error);
  EXPECT_EQ(cleanups, 2);
}

TEST(ScopeGuard, DismissedGuardLeavesTheWorkAsItIs) {
  int cleanups = 0;
  {
    TScopeGuard guard([&] { ++cleanups; });
    guard.Dismiss();
  }
  EXPECT_EQ(cleanups, 0);
}

TEST(ScopeGuard, FailingCleanupRaisesToTheCaller) {
  EXPECT_THROW({ TScopeGuard guard([] { throw std::runtime_error("cleanup"); }); }, std::runtime_error);
}

TEST(ScopeGuard, FirstFailureWinsWhenTheCleanupFailsToo) {
  std::string reported;
  try {
    TScopeGuard guard([] { throw std::logic_error("cleanup"); });
    // The catch sees the body's runtime_error; had the cleanup's logic_error replaced it, what()
    // would read "cleanup".
    throw std::runtime_error("body");
  } catch (const std::exception& e) {
    reported = e.what();
  }
  EXPECT_EQ(reported, "body");
}

}  // namespace
}  // namespace vorlanth
