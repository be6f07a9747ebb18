// The select-by-kind items of the context menu: the class code an item stands
// for and its command id.
#include <gtest/gtest.h>

#include "commands/menu_ids.h"

namespace {

TEST(MenuKindIds, HelpShapesShareTheHelpLineItemAndLateCodesHaveTheirOwnIds) {
  struct Case {
    short nCode;
    UINT nWant;
  } const cases[] = {
      {74, 33311}, {71, 33311}, {1, 33311}, {8, 33318}, {5, 33315}, {84, 33385}, {85, 33387}, {86, 33388}, {88, 33391},
  };
  for (const Case& c : cases) {
    const UINT nId = nKindCommandId(nMenuKindCode(c.nCode));
    EXPECT_EQ(nId, c.nWant) << "class code " << c.nCode;
    // The id leads back to the code the item chooses.
    EXPECT_EQ(nKindItemCode(nId), nMenuKindCode(c.nCode)) << "class code " << c.nCode;
  }
}

}  // namespace
