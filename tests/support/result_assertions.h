#pragma once

#include "platform/result.h"

#include <gtest/gtest.h>

namespace xl {

// Success, or a test failure that shows the failure's message:
// ASSERT_TRUE(succeeded(createSchema(db))).
template <class T>
::testing::AssertionResult succeeded(const Result<T>& result) {
  if (result) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << result.message().toStdString();
}

}  // namespace xl
