// The brace types' list and its property dialog: the rows show the bracing
// settings and write them back, a click toggles the shown switch and the
// enabled switch only where the design code allows the type, the property
// dialog edits one row and a cancelled one changes nothing.
#include <QCheckBox>
#include <QLineEdit>

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "dialogs/bracing_types_dlg.h"
#include "dialogs_support.h"
#include "document/vogdoc.h"
#include "widgets/colour_btn.h"
#include "widgets/line_pickers.h"

namespace {

using dlgtest::DialogTest;

// Fixture whose helpers find a row by its brace type, so the tests do not depend on the order in
// which the list shows the types.
class BracingTypesTest : public DialogTest {
 protected:
  // The row of a brace type.
  int Row(const CRBracingList& list, int nType) {
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
      int t = 0;
      bool bShown = false, bEnabled = false;
      list.vGetItemFlags(r, t, bShown, bEnabled);
      if (t == nType) return r;
    }
    // Flags passes this result on unchecked, so the type asked for must be in the list.
    return -1;
  }
  void Flags(const CRBracingList& list, int nType, bool& bShown, bool& bEnabled) {
    int t = 0;
    list.vGetItemFlags(Row(list, nType), t, bShown, bEnabled);
  }
};

// The type starts at bit 16, the enabled flag fills the second byte and the shown flag the lowest.
// Type 5, enabled but not shown, is 0x50000 + 0x100 = 0x50100.
TEST(BracingList, ItemDataPacksTypeAndFlags) {
  struct CCase {
    int nType;
    bool bShown, bEnabled;
    unsigned nData;
  } const cases[] = {
      {0, false, false, 0x0}, {16, true, false, 0x100001}, {5, false, true, 0x50100}, {12, true, true, 0xC0101}};
  for (const CCase& c : cases) {
    EXPECT_EQ(CRBracingList::nPackFlags(c.nType, c.bShown, c.bEnabled), c.nData) << c.nType;
    int t = -1;
    // Both flags start as the opposite of what is expected, so the check fails if vUnpackFlags
    // leaves one unwritten.
    bool s = !c.bShown, e = !c.bEnabled;
    CRBracingList::vUnpackFlags(c.nData, t, s, e);
    EXPECT_EQ(t, c.nType);
    EXPECT_EQ(s, c.bShown);
    EXPECT_EQ(e, c.bEnabled);
  }
  int t = 0;
  bool s = true, e = true;
  // This is type 3 with a 2 in each flag byte. A plain test for nonzero would read both flags as
  // set; only the value 1 counts.
  CRBracingList::vUnpackFlags(0x30202, t, s, e);
  EXPECT_FALSE(s) << "a byte of 2 is not set";
  EXPECT_FALSE(e);
}

// The answer depends on the pair and not on the type alone: type 2 is refused under code 7 and
// allowed under 15, a difference the next test builds on.
TEST_F(BracingTypesTest, WhichTypesMayBeGenerated) {
  struct CCase {
    short nCode;
    int nType;
    bool bAllowed;
  } const cases[] = {{3, 0, true},  {3, 9, false}, {102, 10, false}, {102, 4, true}, {7, 5, true},
                     {7, 11, true}, {7, 2, false}, {15, 2, true},    {15, 4, true},  {15, 3, false}};
  for (const CCase& c : cases) {
    // The code is read from the document at each call, so changing it between the cases is enough.
    m_doc.m_nDesignCode = c.nCode;
    EXPECT_EQ(bCanAutoGenerate(&m_doc, c.nType), c.bAllowed) << "code " << c.nCode << " type " << c.nType;
  }
}

// The list answers by its own project's design code, not the current one's.
TEST_F(BracingTypesTest, ClicksToggleTheSwitchesTheCodeAllows) {
  m_doc.m_nDesignCode = 15;  // the current project would allow raking braces
  CVogDoc project;
  project.m_nDesignCode = 7;
  CRBraceSettings settings;
  settings.vSetShown(2, true);
  settings.vSetEnabled(2, false);
  settings.vSetEnabled(5, false);
  CRBracingList list;
  // The list gets the project with code 7 while m_doc has 15. If it asked the current project
  // instead, the click on the enabled cell of type 2 would take effect and the check below would
  // fail.
  list.vSetDoc(&project);
  list.vSetupColumns();
  list.vFill(settings);
  ASSERT_EQ(list.topLevelItemCount(), kBraceTypes);
  bool bShown = false, bEnabled = false;

  // Type 2 starts shown and not enabled. The first click turns shown off; the second is refused by
  // the code and leaves enabled off.
  list.vClickCell(Row(list, 2), CRBracingList::kShown);
  list.vClickCell(Row(list, 2), CRBracingList::kEnabled);
  Flags(list, 2, bShown, bEnabled);
  EXPECT_FALSE(bShown) << "the shown switch always toggles";
  EXPECT_FALSE(bEnabled) << "raking braces are not generated under this code";
  list.vClickCell(Row(list, 5), CRBracingList::kEnabled);
  Flags(list, 5, bShown, bEnabled);
  EXPECT_TRUE(bEnabled) << "restraint braces are, under every code";
  list.vClickCell(Row(list, 5), CRBracingList::kPrefix);
  Flags(list, 5, bShown, bEnabled);
  EXPECT_TRUE(bEnabled) << "other columns change nothing";
  EXPECT_EQ(list.topLevelItem(Row(list, 5))->text(CRBracingList::kEnabled), "Yes");

  // The clicks changed the rows, and vStore carries them into the settings. bIsAvailable then
  // follows the enabled flag: true for type 5, false for type 2.
  list.vStore(settings);
  EXPECT_FALSE(settings.bGetShown(2));
  EXPECT_TRUE(settings.bIsAvailable(5));
  EXPECT_FALSE(settings.bIsAvailable(2));
}

TEST_F(BracingTypesTest, ThePropertyDialogEditsOneRow) {
  m_doc.m_nDesignCode = 7;
  CRBraceSettings settings;
  settings.vSetPrefix(1, "CH");
  settings.vSetLineType(1, 0);
  settings.vSetLineThickness(1, 2);
  settings.vSetColour(1, RGB(10, 20, 30));
  settings.vSetEnabled(1, true);
  CRBracingList list;
  list.vSetDoc(&m_doc);
  list.vSetupColumns();
  list.vFill(settings);
  const int nRow = Row(list, 1);
  // vEditItem works on the selected row, so the selection has to be made before the call.
  list.topLevelItem(nRow)->setSelected(true);

  // The dialog shows the row; the enabled switch may not be used for
  // chevron braces under this code and keeps its flag.
  vThen([](CDialog& d) {
    Item<QLineEdit>(d, CRBracingProp::kIdPrefix)->setText("CHV");
    EXPECT_FALSE(Item<QCheckBox>(d, CRBracingProp::kIdEnabled)->isEnabled());
    Item<QCheckBox>(d, CRBracingProp::kIdShown)->setChecked(false);
  });
  // The list hands its dialog to this hook instead of running it itself. The values taken from the
  // row can be checked here first; DoModal then plays the step scripted above.
  list.m_runDialog = [&list](CRBracingProp& dlg) {
    EXPECT_FALSE(list.bOwnerPaint) << "no owner painting while the dialog is open";
    EXPECT_EQ(dlg.m_sPrefix, CString("CH"));
    EXPECT_EQ(dlg.m_nThickness, 2);
    EXPECT_EQ(dlg.m_nColour, RGB(10, 20, 30));
    EXPECT_FALSE(dlg.m_bEnabledAllowed);
    return static_cast<int>(dlg.DoModal());
  };
  list.vEditItem();
  EXPECT_TRUE(list.bOwnerPaint);
  // The edit reaches the row first and the settings only through vStore. Enabled was on before and
  // its switch was locked, so it must come back on, not cleared.
  list.vStore(settings);
  EXPECT_EQ(settings.sGetPrefix(1), CString("CHV"));
  EXPECT_FALSE(settings.bGetShown(1));
  EXPECT_TRUE(settings.bIsAvailable(1)) << "the locked switch kept its flag";
  EXPECT_EQ(settings.nGetLineThickness(1), 2);
  EXPECT_EQ(settings.nGetColour(1), RGB(10, 20, 30));

  // Cancelled: nothing changes.
  list.m_runDialog = [](CRBracingProp& dlg) { return static_cast<int>(dlg.DoModal()); };
  vThen([](CDialog& d) { Item<QLineEdit>(d, CRBracingProp::kIdPrefix)->setText("XX"); }, IDCANCEL);
  list.vEditItem();
  list.vStore(settings);
  EXPECT_EQ(settings.sGetPrefix(1), CString("CHV"));

  // Nothing selected: no dialog.
  list.clearSelection();
  // Replaces the earlier hook with one that fails the test if it is run at all; the returned IDOK
  // only satisfies the hook's result type.
  list.m_runDialog = [](CRBracingProp&) {
    ADD_FAILURE() << "no row is selected";
    return IDOK;
  };
  list.vEditItem();
}

// Both dialogs work on the same settings object, and the step differs only in how it ends. Row 0
// is looked up with nBraceTypeAt, as its type need not be 0.
TEST_F(BracingTypesTest, TheTypesDialogWritesTheSettingsOnlyOnOk) {
  m_doc.m_nDesignCode = 3;
  CRBraceSettings settings;
  settings.vSetShown(nBraceTypeAt(0), true);
  {
    // The block destroys the cancelled dialog before the second one is built from the settings.
    CRBracingTypesDlg dlg(&m_doc, settings);
    vThen([&dlg](CDialog&) { dlg.pGetList()->vClickCell(0, CRBracingList::kShown); }, IDCANCEL);
    dlg.DoModal();
  }
  EXPECT_TRUE(settings.bGetShown(nBraceTypeAt(0)));
  // The second dialog reads the settings again and finds shown still on, so one click turns it off
  // and OK stores that. Had the cancelled click leaked through, this one would have turned it on
  // again.
  CRBracingTypesDlg dlg(&m_doc, settings);
  vThen([&dlg](CDialog&) { dlg.pGetList()->vClickCell(0, CRBracingList::kShown); });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_NE(settings.bGetShown(nBraceTypeAt(0)), true);
}

}  // namespace
