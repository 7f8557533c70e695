/*
 * Checks how Status and Result report their outcome: Fail keeps a given reason, replaces an empty
 * one with a stock text and leaves the pointer value null.
 */
#include "platform/core/result.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Result, AFailureAlwaysCarriesAMessageAndNoValue) {
  struct Case {
    const char* why;
    const char* error;
  };
  for (Case c : {Case{"disk full", "disk full"}, Case{"", "failed (no reason given)"}}) {
    SCOPED_TRACE(c.why);
    sd::Status s = sd::Status::Fail(c.why);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.error, c.error);
    sd::Result<std::unique_ptr<int>> r = sd::Result<std::unique_ptr<int>>::Fail(c.why);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.value, nullptr);
  }
  EXPECT_TRUE(sd::Status{}.ok());
  // The empty second initializer stands for no error, so the result counts as a success.
  sd::Result<int> seven{7, {}};
  EXPECT_TRUE(seven.ok());
  EXPECT_EQ(seven.value, 7);
}

}  // namespace
