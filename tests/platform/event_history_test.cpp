/*
 * Appends the shared event history to a temporary file through Written and compares the text,
 * emptying the history first and last because it outlives a single test.
 */
#include "platform/event_history.h"

#include <gtest/gtest.h>

#include "platform/file.h"
#include "support/temp_folder.h"

namespace {

std::string Written(const std::string& before) {
  CTempFolder dir;
  const std::string path = dir.Write("crash.log", before);
  CFile file;
  EXPECT_TRUE(file.Open(path.c_str(), CFile::modeReadWrite | CFile::typeBinary));
  file.SeekToEnd();
  vWriteRecentEvents(file);
  EXPECT_TRUE(file.IsOpen());
  file.Close();
  return CTempFolder::Read(path);
}

TEST(EventHistory, WritesTheLastThirtyOldestFirstAndKeepsThem) {
  GetEventHistory().vRemoveAll();
  EXPECT_EQ(Written("entry\n"), "entry\n");  // an empty history adds nothing

  // 0x00020010 splits into low word 16 and high word 2, printed in that order.
  vAddCommandEvent("c", 0x00020010ul, 5);
  vAddTextEvent("line");
  vAddKeyEvent('A');
  EXPECT_EQ(Written(""), "WM_COMMAND: 16, 2;  5. c\nline\nA (65)\n");

  GetEventHistory().vRemoveAll();
  // One event more than the thirty kept: 1 drops out, 2 to 31 remain.
  for (int i = 1; i <= 31; ++i) vAddTextEvent(CString(std::to_string(i)));
  std::string expected;
  for (int i = 2; i <= 31; ++i) expected += std::to_string(i) + "\n";
  EXPECT_EQ(Written(""), expected);
  EXPECT_EQ(GetEventHistory().nGetCount(), 30u);
  EXPECT_EQ(Written(""), expected);  // writing changes nothing
  GetEventHistory().vRemoveAll();
}

}  // namespace
