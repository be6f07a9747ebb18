// The small helpers the dialogs share: the entries of a "|"-separated
// catalogue text put in a list.
#include "dialogs/dlg_util.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>

#include "dialogs_support.h"

namespace {

using dlgtest::DialogTest;

class DlgUtilTest : public DialogTest {};

TEST_F(DlgUtilTest, CatalogueItemsComeFromTheCatalogueElseTheFallbackAfterWhatTheListHolds) {
  struct Case {
    const char* pszName;
    UINT nId;
    const char* pszFallback;
    QStringList expected;
  };
  // The first fallback, "A|B", appears nowhere in its expected list, so a catalogue text replaces
  // the fallback completely and is not merged with it. Id 1 has no text, which leaves the fallback
  // to be split; "Only" has no separator and gives one entry.
  const Case cases[] = {
      {"the catalogue's entries", 62201, "A|B", {"kept", "Line load", "Point loads", "Line and point loads"}},
      {"no text: the fallback's", 1, "First|Second", {"kept", "First", "Second"}},
      {"one entry", 1, "Only", {"kept", "Only"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    QComboBox combo;
    // An entry present beforehand shows that the helper appends: clearing the list or inserting at
    // the front would break the comparison.
    combo.addItem("kept");
    dlgutil::vAddCatalogueItems(&combo, c.nId, c.pszFallback);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
    EXPECT_EQ(items, c.expected);
  }
}

}  // namespace
