/*
 * Checks the paper table, the combo box helpers and the printer queries. A paper code leads to a
 * name and flags, and the combo box shows the name while keeping the code as item data. Tests that
 * build widgets or ask for printers call TestQtApp first. What the printer test can check depends
 * on the machine: the part about a default printer runs only where there is one.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "platform/paper.h"
#include "platform/qt/printers.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace {

TEST(Paper, NamesAndFlagsOfEveryCode) {
  struct Case {
    int code;
    const char* name;
    long flags;
  };
  // The codes -1 to -3 are A2, A3 and A4 with "(1)" and add 0x8000 to the plain flags; -4 to -6
  // are the same with "(2)" and add 0x10000. A3 has 0x2000, so -2 gives 0xA000 and -5 gives
  // 0x12000. Flags of -1 do not mean an unknown code: A5 has them and still has a name.
  const Case cases[] = {
      {66, "A2", 0x4000},
      {8, "A3", 0x2000},
      {9, "A4", 0},
      {11, "A5", -1},
      {-1, "A2 (1)", 0xC000},
      {-2, "A3 (1)", 0xA000},
      {-3, "A4 (1)", 0x8000},
      {-4, "A2 (2)", 0x14000},
      {-5, "A3 (2)", 0x12000},
      {-6, "A4 (2)", 0x10000},
      {0, "", -1},
      {-7, "", -1},
      {1, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_STREQ(sGetPaperName(c.code).c_str(), c.name);
    EXPECT_EQ(nGetPaperFlags(c.code), c.flags);
  }
}

TEST(Paper, ComboHoldsNamesWithCodesAndSelectsTheGivenOne) {
  TestQtApp();
  const int codes[] = {9, 8, -2, 66};
  QComboBox combo;
  vFillPaperCombo(&combo, codes, 4, -2);
  ASSERT_EQ(combo.count(), 4);
  EXPECT_EQ(combo.itemText(2), "A3 (1)");
  EXPECT_EQ(combo.itemData(3).toInt(), 66);
  EXPECT_EQ(combo.currentIndex(), 2);
  QComboBox none;
  // Code 11 is a known paper but not in the list, so nothing is selected, not even the first item.
  vFillPaperCombo(&none, codes, 4, 11);
  EXPECT_EQ(none.currentIndex(), -1);
}

TEST(ComboItems, RecasingKeepsOrderAndData) {
  TestQtApp();
  struct Case {
    int mode;
    bool lettersOnly;
    QStringList expected;
  };
  // Mode 0 lowers, 1 raises, and 2 raises the first character and lowers the rest. With
  // lettersOnly the item holding a digit stays as it was, while a space does not hold an item
  // back.
  const Case cases[] = {
      {0, false, {"mixed case", "", "1st item", "upper"}},
      {1, false, {"MIXED CASE", "", "1ST ITEM", "UPPER"}},
      {2, false, {"Mixed case", "", "1st item", "Upper"}},
      {1, true, {"MIXED CASE", "", "1st Item", "UPPER"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    QComboBox combo;
    combo.addItem("mIxEd CaSe", 10);
    combo.addItem("", 11);
    combo.addItem("1st Item", 12);
    combo.addItem("UPPER", 13);
    vRecaseComboItems(&combo, c.mode, c.lettersOnly);
    ASSERT_EQ(combo.count(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(combo.itemText(i), c.expected[i]);
      EXPECT_EQ(combo.itemData(i).toInt(), 10 + i);
    }
  }
}

TEST(ComboItems, FilesOfEveryPattern) {
  TestQtApp();
  CTempFolder dir;
  dir.Write("a.frm", "");
  dir.Write("b.frm", "");
  dir.Write("c.tpl", "");
  dir.Write("d.txt", "");
  QComboBox combo;
  vFillComboWithFiles(&combo, (dir.Path().string() + "/").c_str(), "*.frm|*.tpl");
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  // Sorted, so the test does not depend on the order in which the patterns and the folder deliver
  // the files.
  items.sort();
  EXPECT_EQ(items, (QStringList{"a.frm", "b.frm", "c.tpl"}));
}

TEST(Printers, UnknownPrintersAndTheDefaultPrinterSwitch) {
  TestQtApp();
  EXPECT_FALSE(bPrinterExists("no-such-printer-here"));
  EXPECT_FALSE(bPrinterExists(""));
  CPrinterSetup setup;
  EXPECT_FALSE(bGetPrinterSetup("no-such-printer-here", setup));
  CString port;
  EXPECT_FALSE(bGetPrinterPort("no-such-printer-here", port, 100));
  // The system's default printer is never switched.
  EXPECT_FALSE(bSetDefaultPrinter("no-such-printer-here"));
  CString name = "unchanged";
  // The size goes in as the room available and comes out as the bytes needed, terminator included.
  // For a name of 5 bytes it comes back as 6; offering 5 fails, sets 6 and leaves the name alone.
  int size = 1000;
  if (bGetDefaultPrinter(name, size)) {
    EXPECT_EQ(size, name.GetByteLength() + 1);
    // A buffer of the name's exact length is too small, and only the size is told.
    int exact = name.GetByteLength();
    CString other = "unchanged";
    EXPECT_FALSE(bGetDefaultPrinter(other, exact));
    EXPECT_EQ(exact, name.GetByteLength() + 1);
    EXPECT_STREQ(other.c_str(), "unchanged");
  }
}

}  // namespace
