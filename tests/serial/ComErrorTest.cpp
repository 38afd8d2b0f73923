/*
 * Checks EComPort's message text. what() is the code's text from CodeText, with the system error
 * added in brackets only when it is above zero; 0 and -1 leave the text bare.
 */
#include <gtest/gtest.h>

#include <string>

#include "EComPort.h"

namespace {

struct MessageCase {
  int code;
  int systemError;
  std::string message;
};

TEST(ComError, MessageAddsOnlyPositiveSystemErrors) {
  const MessageCase cases[] = {
      {ComError::Open, 2, "Unable to open com port (Error: 2)"},
      {ComError::Write, 110, "WriteFile function failed (Error: 110)"},
      {ComError::SetState, 22, "SetCommState function failed (Error: 22)"},
      {ComError::Escape, 0, "EscapeCommFunction function failed"},
      {ComError::NotOpen, -1, "Port Not Open"},
      {ComError::ClearError, -1, "ClearCommError function failed"},
  };
  for (const MessageCase& c : cases) {
    const EComPort e(c.code, c.systemError);
    EXPECT_EQ(e.what(), c.message) << "code " << c.code;
    EXPECT_EQ(e.Code(), c.code);
    EXPECT_EQ(e.SystemError(), c.systemError);
  }
}

TEST(ComError, EveryCodeHasItsOwnText) {
  // Codes 1 to 24 are compared pairwise, so a duplicate text names both codes in the failure.
  for (int code = 1; code <= 24; ++code) {
    const std::string text = EComPort::CodeText(code);
    EXPECT_FALSE(text.empty()) << "code " << code;
    for (int other = 1; other < code; ++other) {
      EXPECT_NE(text, EComPort::CodeText(other)) << "codes " << other << " and " << code;
    }
  }
}

}  // namespace
