// The table through which the frames route ids: which entry an id finds, and
// what an id without an entry, or an entry without state handlers, answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/command_table.h"
#include "model/command_ids.h"

namespace {

TEST(CommandTableTest, AnEntryOfItsOwnComesBeforeARangeAndTheFirstAddedBeforeALaterOne) {
  std::vector<std::string> ran;
  CRCommandTable table;
  const auto log = [&ran](const char* psz) { return [&ran, psz](const CRInputEvent&) { ran.push_back(psz); }; };
  table.vAddRange(ID_BUILD_FIRST, ID_BUILD_LAST, log("range"));
  table.vAddRange(ID_BUILD_FIRST, ID_BUILD_FIRST + 5, log("later range"));
  // Added after the ranges, still found first for its id.
  table.vAdd(ID_BUILD_FIRST + 2, log("own"));
  table.vAdd(ID_BUILD_FIRST + 2, log("second own"));
  struct Case {
    UINT nID;
    const char* pszRan;  // null: the table does not route the id
  };
  const Case cases[] = {
      {ID_BUILD_FIRST - 1, nullptr},  // just below the range
      {ID_BUILD_FIRST, "range"},      // both ends belong to it
      {ID_BUILD_FIRST + 2, "own"},    // the id's own entry, the first of two
      {ID_BUILD_FIRST + 5, "range"},  // in both ranges: the first added
      {ID_BUILD_LAST, "range"},       //
      {ID_BUILD_LAST + 1, nullptr},   // just above it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nID);
    ran.clear();
    EXPECT_EQ(table.bHandles(c.nID), c.pszRan != nullptr);
    EXPECT_EQ(table.bRun(CRInputEvent::Command(c.nID)), c.pszRan != nullptr);
    EXPECT_EQ(ran, c.pszRan ? std::vector<std::string>{c.pszRan} : std::vector<std::string>{});
  }
}

TEST(CommandTableTest, StateHandlersAnswerForTheirIdsAndMissingOnesHaveDefaults) {
  CRCommandTable table;
  std::vector<UINT> asked;
  table.vAdd(ID_CMD_SELECT, {});  // no handlers: enabled, no check mark
  table.vAdd(
      ID_CMD_TOGGLE, {},
      [&asked](UINT nID) {
        asked.push_back(nID);
        return false;
      },
      [&asked](UINT nID) {
        asked.push_back(nID);
        return true;
      });
  EXPECT_TRUE(table.bIsEnabled(ID_CMD_SELECT));
  EXPECT_FALSE(table.bHasCheck(ID_CMD_SELECT));
  EXPECT_FALSE(table.bIsChecked(ID_CMD_SELECT));
  EXPECT_FALSE(table.bIsEnabled(ID_CMD_TOGGLE));
  EXPECT_TRUE(table.bHasCheck(ID_CMD_TOGGLE));
  EXPECT_TRUE(table.bIsChecked(ID_CMD_TOGGLE));
  EXPECT_EQ(asked, (std::vector<UINT>{ID_CMD_TOGGLE, ID_CMD_TOGGLE})) << "each handler is asked with its item's id";
  // An id the table does not route is neither enabled nor checked.
  EXPECT_FALSE(table.bIsEnabled(ID_CMD_RETURN));
  EXPECT_FALSE(table.bHasCheck(ID_CMD_RETURN));
  EXPECT_FALSE(table.bIsChecked(ID_CMD_RETURN));
  // An entry without a handler to run is still the id's: it is taken and does nothing.
  EXPECT_TRUE(table.bRun(CRInputEvent::Command(ID_CMD_SELECT)));
}

TEST(CommandTableTest, TheEventReachesTheEntryWithItsValue) {
  CRCommandTable table;
  CRInputEvent seen;
  table.vAdd(ID_CMD_NEXT_STEP, [&seen](const CRInputEvent& ev) { seen = ev; });
  table.bRun(CRInputEvent::Point(ID_CMD_NEXT_STEP, CGPoint(12, -7), true, 4));
  EXPECT_EQ(seen.eKind, EInputKind::kPoint);
  EXPECT_EQ(seen.pnt.x, 12);
  EXPECT_EQ(seen.pnt.y, -7);
  EXPECT_TRUE(seen.bPressed);
  EXPECT_EQ(seen.nKeyFlags, 4u);
}

}  // namespace
