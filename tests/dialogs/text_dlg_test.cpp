// The text dialog on one text or a selection, and the store of named texts.
#include <QPlainTextEdit>
#include <QRadioButton>
#include <optional>

#include <filesystem>

#include "annotation/text.h"
#include "annotation/text_edit.h"
#include "dialogs/dialog_services.h"
#include "dialogs/text_dlg.h"
#include "dialogs/text_tables.h"
#include "dialogs_support.h"
#include "model/draw_link.h"
#include "model/view_transform.h"
#include "platform/ini.h"
#include "support/temp_folder.h"
#include "widgets/menus.h"

namespace {

// The active plan view draws at 1:50: a paper millimetre is 50 model units.
class CScaleLink : public CRDrawViewServices {
 public:
  // The view-scale helper divides 10 by dPrintScale, so 10.0 / 50.0 = 0.2 gives the factor 50. The
  // object serves as the active view for as long as it lives, so a test must keep it in scope
  // while the dialog runs.
  CScaleLink() : m_scope(this) { m_transform.dPrintScale = 10.0 / 50.0; }
  bool bGetActiveViewRect(CGRect&) override { return false; }
  const CGViewTransform* pGetFrameTransform() override { return &m_transform; }

  CGViewTransform m_transform;

 private:
  // Declared after m_transform so that it is destroyed first: the service is withdrawn while the
  // transform it hands out still exists.
  TRServiceScope<CRDrawViewServices> m_scope;
};

class TextDlgTest : public dlgtest::DialogTest {
 protected:
  static QString Shown(CDialog& dlg, int nId) { return Item<QLineEdit>(dlg, nId)->text(); }
};

TEST_F(TextDlgTest, DifferentHeightsLeaveTheFieldsEmptyAndAreKept) {
  CRText a;
  CRText b;
  a.m_dHeight = 3.0;
  b.m_dHeight = 5.0;
  a.m_sText = "one";
  b.m_sText = "two";
  CObArray sel;
  sel.Add(&a);
  sel.Add(&b);
  // The script has to be queued before nProperties, because that call is modal and returns only
  // once the dialog has closed. Without an end code vThen closes the dialog with OK.
  vThen([](CDialog& dlg) {
    EXPECT_TRUE(Shown(dlg, CRTextDlg::kIdPaperHeight).isEmpty());
    EXPECT_TRUE(Shown(dlg, CRTextDlg::kIdModelHeight).isEmpty());
    EXPECT_FALSE(Item<QRadioButton>(dlg, CRTextDlg::kIdOnPaper)->isChecked());
    EXPECT_FALSE(Item<QRadioButton>(dlg, CRTextDlg::kIdInModel)->isChecked());
    EXPECT_TRUE(Item<QPlainTextEdit>(dlg, CRTextDlg::kIdText)->toPlainText().isEmpty()) << "the texts differ";
  });
  // OK is pressed with the fields still empty. Empty means "the texts differ", not "set to
  // nothing", so 3.0 and 5.0 must both survive.
  EXPECT_TRUE(a.nProperties(&sel));
  EXPECT_DOUBLE_EQ(a.m_dHeight, 3.0);
  EXPECT_DOUBLE_EQ(b.m_dHeight, 5.0);
  EXPECT_EQ(a.m_sText, "one") << "an empty text field keeps each text";
  EXPECT_EQ(b.m_sText, "two");
}

TEST_F(TextDlgTest, HeightFieldsFollowEachOtherThroughTheDrawingScale) {
  CScaleLink scale;
  CRText t;
  t.m_dHeight = 2.5;
  t.m_bHeightOnPaper = 1;
  vThen([](CDialog& dlg) {
    EXPECT_EQ(Shown(dlg, CRTextDlg::kIdPaperHeight), "2.5");
    // 2.5 mm on paper times 50 is 125 in the model. The derived field is written with two
    // decimals, while the height the text holds appears as "2.5".
    EXPECT_EQ(Shown(dlg, CRTextDlg::kIdModelHeight), "125.00");
    Item<QRadioButton>(dlg, CRTextDlg::kIdInModel)->setChecked(true);
    EXPECT_FALSE(dlg.GetDlgItem(CRTextDlg::kIdPaperHeight)->isEnabled());
    // With the model height as the leading one, the paper field is locked but still follows at
    // once: 200 / 50 = 4.00.
    Item<QLineEdit>(dlg, CRTextDlg::kIdModelHeight)->setText("200");
    EXPECT_EQ(Shown(dlg, CRTextDlg::kIdPaperHeight), "4.00");
  });
  EXPECT_TRUE(t.nProperties(nullptr));
  // The text stores one height and a flag telling how to read it. As the model button was chosen,
  // 200 is stored with the flag 0, not the 4.00 shown in the paper field.
  EXPECT_DOUBLE_EQ(t.m_dHeight, 200.0);
  EXPECT_EQ(t.m_bHeightOnPaper, 0);
}

TEST(TextHeightFactorTest, IsOneBelowOneAndWithoutAView) {
  // The factor is 10 / dPrintScale and never falls below 1: 10 / 0.2 = 50, whereas 10 / 20 = 0.5
  // is raised to 1. A null transform also gives 1, so heights can be converted without a view.
  CGViewTransform t;
  t.dPrintScale = 10.0 / 50.0;
  EXPECT_DOUBLE_EQ(dTextHeightFactor(&t), 50.0);
  t.dPrintScale = 20.0;  // 2:1, a factor of 0.5
  EXPECT_DOUBLE_EQ(dTextHeightFactor(&t), 1.0);
  EXPECT_DOUBLE_EQ(dTextHeightFactor(nullptr), 1.0);
  // Reading stops at the first character that does not belong to the number, which lets a typed
  // unit pass. Text with no leading number counts as 0.
  EXPECT_DOUBLE_EQ(dLeadingNumber("12.5mm"), 12.5);
  EXPECT_DOUBLE_EQ(dLeadingNumber("abc"), 0.0);
}

TEST_F(TextDlgTest, StylesAlignmentAndTextAreWrittenOnlyWhenChanged) {
  CRText a;
  CRText b;
  // The two texts agree on italic and baseline but differ in weight, horizontal alignment and
  // font. Shared values show as pressed buttons; differing ones must come through OK unchanged
  // unless the script sets them.
  a.m_nWeight = 0;
  b.m_nWeight = 1;
  a.m_bItalic = b.m_bItalic = 1;
  a.m_nHAlign = kTextAlignLeft;
  b.m_nHAlign = kTextAlignRight;
  a.m_nVAlign = b.m_nVAlign = kTextAlignBaseline;
  a.m_sFont = "Arial";
  b.m_sFont = "Times";
  CObArray sel;
  sel.Add(&a);
  sel.Add(&b);
  vThen([](CDialog& d) {
    auto& dlg = static_cast<CRTextDlg&>(d);
    EXPECT_TRUE(dlg.bIsPressed(CRTextDlg::kCmdItalic));
    EXPECT_TRUE(dlg.bIsPressed(CRTextDlg::kCmdBaseline));
    EXPECT_FALSE(dlg.bIsPressed(CRTextDlg::kCmdRight)) << "the alignments differ";
    dlg.OnCommand(CRTextDlg::kCmdUnderline);
    // The horizontal alignments exclude one another. Choosing centre replaces left on the one text
    // and right on the other, and leaves the vertical alignment alone.
    dlg.OnCommand(CRTextDlg::kCmdCentre);
    EXPECT_TRUE(dlg.bIsPressed(CRTextDlg::kCmdCentre));
    EXPECT_FALSE(dlg.bIsPressed(CRTextDlg::kCmdLeft));
    // Non-Latin text, two lines.
    Item<QPlainTextEdit>(dlg, CRTextDlg::kIdText)
        ->setPlainText(QString::fromUtf8("Dach\u00fcberstand\n\u0394 \u65e5\u672c"));
  });
  EXPECT_TRUE(a.nProperties(&sel));
  for (CRText* p : {&a, &b}) {
    EXPECT_EQ(p->m_bUnderline, 1);
    EXPECT_EQ(p->m_bItalic, 1);
    EXPECT_EQ(p->m_nHAlign, kTextAlignCentre);
    EXPECT_EQ(p->m_nVAlign, kTextAlignBaseline);
    // The edit field separates lines with a bare \n, while the text keeps \r\n, so OK has to
    // convert the breaks.
    EXPECT_EQ(p->m_sText, CString("Dach\u00fcberstand\r\n\u0394 \u65e5\u672c"));
  }
  EXPECT_EQ(a.m_nWeight, 0) << "the weight was not touched";
  EXPECT_EQ(b.m_nWeight, 1);
  EXPECT_EQ(a.m_sFont, "Arial");
  EXPECT_EQ(b.m_sFont, "Times");
}

TEST_F(TextDlgTest, InsertedTablesAreAppendedInTheFixedFont) {
  class CNumberedTables : public CRTextTableServices {
   public:
    bool bBuildTable(CVogDoc&, int nCommand, CString& sText, bool& bFixed) override {
      // Putting the command number into the text proves which command reached the builder. The
      // text brings its own leading line break, and the dialog adds no further separator:
      // "Trusses:" becomes "Trusses:\r\nTable 616".
      sText = CString::Formatted("\r\nTable %d", nCommand);
      bFixed = true;
      return true;
    }
  } tables;
  std::optional<TRServiceScope<CRTextTableServices>> scope(&tables);
  CRText t;
  t.vSetDoc(&m_doc);  // the project whose tables the dialog offers
  t.m_sText = "Trusses:";
  vThen([](CDialog& d) {
    auto& dlg = static_cast<CRTextDlg&>(d);
    EXPECT_TRUE(dlg.GetDlgItem(CRTextDlg::kIdInsertTable)->isEnabled());
    // Called directly, this skips the popup menu, so no menu chooser has to be installed.
    dlg.vInsertTable(616);
  });
  EXPECT_TRUE(t.nProperties(nullptr));
  scope.reset();
  EXPECT_EQ(t.m_sText, "Trusses:\r\nTable 616");
}

class TextArchiveTest : public dlgtest::DialogTest {
 protected:
  // A folder of its own: the cases run in parallel processes.
  TextArchiveTest() : m_sPath(CString((m_folder / "text.dat").c_str())) {}

  // Reads through a new archive on the same path, so the names come from the file and not from an
  // object that a test still holds. They arrive in index order.
  std::vector<CString> Names() const {
    std::vector<CString> names;
    for (const CRStoredText& t : CRTextArchive(m_sPath).ReadAll()) names.push_back(t.sName);
    return names;
  }
  // Mode 0 stores sText under the name entered, mode 1 fetches a stored text. The dialog is local,
  // so its text is copied to m_sFetched before it goes, after Cancel as well as after OK.
  int nRun(int nMode, const CString& sText = CString()) {
    CRTextArchiveDlg dlg(nMode, nullptr, m_sPath);
    dlg.m_sText = sText;
    const int n = dlg.DoModal();
    m_sFetched = dlg.m_sText;
    return n;
  }

  // Must stay declared before m_sPath: members are initialised in the order of declaration, and
  // the path is built from the folder.
  CTempFolder m_folder;
  CString m_sPath;
  CString m_sFetched;
};

TEST_F(TextArchiveTest, LineBreaksAreStoredAsDoubleBarsAndComeBack) {
  CRTextArchive archive(m_sPath);
  ASSERT_TRUE(archive.bStore("Roof", "one\r\ntwo\r\nthree"));
  // Every text has a section of its own, named after it. An INI value ends with its line, so the
  // breaks cannot be stored as they are.
  EXPECT_EQ(sGetIniString("Roof", "Text", "", m_sPath.c_str()), "one||two||three");
  // "Ro" is only the beginning of the stored name, yet OK fetches "Roof".
  vThen([](CDialog& dlg) { Item<QLineEdit>(dlg, CRTextArchiveDlg::kIdName)->setText("Ro"); });
  EXPECT_EQ(nRun(1), IDOK);
  EXPECT_EQ(m_sFetched, "one\r\ntwo\r\nthree");
}

TEST_F(TextArchiveTest, StoringUnderAnExistingNameAsksFirst) {
  CRTextArchive archive(m_sPath);
  archive.bStore("roof", "old");
  archive.bStore("wall", "w");

  // No: the store stays as it was and the dialog open (then cancelled).
  m_messages.vQueueAnswer(IDNO);
  // vQueue leaves the closing to the script, unlike vThen. That is needed here, since OK is
  // answered with No and the dialog must be seen open before it is cancelled.
  m_dialogs.vQueue([](CDialog& dlg) {
    Item<QLineEdit>(dlg, CRTextArchiveDlg::kIdName)->setText("Roof");
    dlg.OnCommand(IDOK);
    EXPECT_TRUE(dlg.bIsOpen());
    dlg.OnCommand(IDCANCEL);
  });
  EXPECT_EQ(nRun(0, "new"), IDCANCEL);
  EXPECT_EQ(sGetIniString("roof", "Text", "", m_sPath.c_str()), "old");

  // Yes: that index now names Roof.
  m_messages.vQueueAnswer(IDYES);
  vThen([](CDialog& dlg) { Item<QLineEdit>(dlg, CRTextArchiveDlg::kIdName)->setText("Roof"); });
  EXPECT_EQ(nRun(0, "new"), IDOK);
  // "roof" and "Roof" count as the same name, so the entry is replaced in its place: still two
  // names, with the new spelling first.
  EXPECT_EQ(Names(), (std::vector<CString>{"Roof", "wall"}));
  EXPECT_EQ(CRTextArchive(m_sPath).ReadAll()[0].sText, "new");
}

TEST_F(TextArchiveTest, DeletingRewritesTheIndex) {
  CRTextArchive archive(m_sPath);
  for (const char* psz : {"a", "b", "c"}) archive.bStore(psz, psz);
  m_messages.vQueueAnswer(IDOK);
  // Deletion is written to the file at once, so ending with Cancel does not bring "b" back.
  vThen(
      [](CDialog& dlg) {
        Item<QLineEdit>(dlg, CRTextArchiveDlg::kIdName)->setText("b");
        dlg.OnCommand(CRTextArchiveDlg::kIdDelete);
      },
      IDCANCEL);
  nRun(1);
  EXPECT_EQ(Names(), (std::vector<CString>{"a", "c"}));
  // With "b" gone, two names fill the index, and the third key has to be removed or it would still
  // name a text.
  EXPECT_TRUE(sGetIniString("Index", "Text3", "", m_sPath.c_str()).IsEmpty());
}

TEST_F(TextArchiveTest, ANameTheFileCannotHoldIsRefusedWithAMessage) {
  m_messages.vQueueAnswer(IDOK);
  m_dialogs.vQueue([](CDialog& dlg) {
    // The name becomes a section header, where "]" would end it early, so "a]b" could not be read
    // back.
    Item<QLineEdit>(dlg, CRTextArchiveDlg::kIdName)->setText("a]b");
    dlg.OnCommand(IDOK);
    EXPECT_TRUE(dlg.bIsOpen()) << "nothing was stored, the dialog stays";
    dlg.OnCommand(IDCANCEL);
  });
  nRun(0, "text");
  EXPECT_TRUE(Names().empty());
  ASSERT_EQ(m_messages.Records().size(), 1u);
}

}  // namespace

namespace {

// Every insert command's builder, with the trusses and flags it is given.
class TextTablesTest : public dlgtest::DialogTest {
 protected:
  // s_calls and sCall are static so that the service classes local to a test can use them without
  // a fixture object. The list therefore outlives each test and is emptied here.
  TextTablesTest() { s_calls.clear(); }
  static inline std::vector<std::string> s_calls;
  static CString sCall(std::string s) {
    s_calls.push_back(s);
    return CString(s.c_str());
  }
  static std::string Flag(bool b) { return b ? "1" : "0"; }
};

TEST_F(TextTablesTest, EachCommandBuildsItsListWithItsFlags) {
  class CLists : public CRTextTableListServices {
   public:
    CString sMemberStockList(CVogDoc&, const CObArray&, bool bWithout) override {
      return sCall("stock " + Flag(bWithout));
    }
    CString sTrussCountList(CVogDoc&, const CObArray&, bool bSizes) override { return sCall("count " + Flag(bSizes)); }
    CString sJoistList(CVogDoc&, const CObArray&, bool bProfiled, bool bLength, bool bFrame) override {
      return sCall("joists " + Flag(bProfiled) + Flag(bLength) + Flag(bFrame));
    }
    CString sMetalWorkList(CVogDoc&, const CStringArray&, int n) override {
      return sCall("metal " + std::to_string(n));
    }
    CString sPlateList(CVogDoc&, const CStringArray&, bool bFixed) override { return sCall("plates " + Flag(bFixed)); }
    CString sScabList(CVogDoc&, const CObArray&) override { return sCall("scabs"); }
  } lists;
  class CQuotation : public CRTextTableQuotationServices {
   public:
    CString sQuoRoofList(CVogDoc&, bool bFixed) override { return sCall("roofs " + Flag(bFixed)); }
  } quotation;
  class CCassettes : public CRTextTableCassetteServices {
   public:
    CString sAllCassettesList(CVogDoc&, bool bFrame) override { return sCall("cassettes " + Flag(bFrame)); }
  } cassettes;
  class CPieces : public CRTextTablePieceServices {
   public:
    CString sPieceList(CVogDoc&) override { return sCall("pieces"); }
  } pieces;
  // The scopes come after the services they register, so they end first and no destroyed service
  // stays registered.
  const TRServiceScope<CRTextTableListServices> listsScope(&lists);
  const TRServiceScope<CRTextTableQuotationServices> quotationScope(&quotation);
  const TRServiceScope<CRTextTableCassetteServices> cassettesScope(&cassettes);
  const TRServiceScope<CRTextTablePieceServices> piecesScope(&pieces);
  // The digits are the flags in argument order: "joists 010" means not profiled, with length,
  // without frame.
  const struct {
    int nCommand;
    const char* pszBuilt;
    bool bFixed;
  } kCases[] = {
      {3028, "joists 010", true},   {3029, "joists 000", true}, {3030, "joists 110", true}, {3031, "joists 100", true},
      {33117, "metal 0", true},     {33300, "metal 1", true},   {614, "stock 1", true},     {615, "stock 0", true},
      {616, "count 0", true},       {980, "count 1", true},     {33115, "plates 0", true},  {33116, "roofs 0", true},
      {33384, "cassettes 0", true}, {32941, "pieces", false},   {33252, "scabs", false},
  };
  for (const auto& c : kCases) {
    CString sText;
    // Starting from the opposite value proves that the builder sets the flag itself; a call that
    // left it alone would fail the check.
    bool bFixed = !c.bFixed;
    ASSERT_TRUE(bBuildTextTable(m_doc, c.nCommand, sText, bFixed)) << c.nCommand;
    EXPECT_EQ(sText, c.pszBuilt);
    EXPECT_EQ(bFixed, c.bFixed) << c.nCommand;
  }
  CString sText;
  bool bFixed = false;
  EXPECT_FALSE(bBuildTextTable(m_doc, 32816, sText, bFixed)) << "no table";
}

TEST_F(TextTablesTest, TheMenuBelowTheButtonAppendsTheChosenTable) {
  // The truss lists build the schedule only.
  class CSchedule : public CRTextTableListServices {
   public:
    CString sMemberStockList(CVogDoc&, const CObArray&, bool) override { return CString(); }
    // The other lists return empty text, so a line in the result can only come from this one.
    CString sTrussCountList(CVogDoc&, const CObArray&, bool) override { return CString("\r\nA1 - 2 pcs"); }
    CString sJoistList(CVogDoc&, const CObArray&, bool, bool, bool) override { return CString(); }
    CString sMetalWorkList(CVogDoc&, const CStringArray&, int) override { return CString(); }
    CString sPlateList(CVogDoc&, const CStringArray&, bool) override { return CString(); }
    CString sScabList(CVogDoc&, const CObArray&) override { return CString(); }
  } schedule;
  std::optional<TRServiceScope<CRTextTableListServices>> scope(&schedule);
  // The chooser stands in for showing the menu, and its return value is the chosen command. It is
  // shared by all menus, so the previous one is kept and put back below.
  const CGContextMenu::Chooser old = CGContextMenu::SetChooser([](CGContextMenu& menu) {
    // The project has no trusses: the menu offers the schedule greyed, but the
    // choice still goes through the builder.
    EXPECT_EQ(menu.nGetMenuId(), 563u);
    return 616;
  });
  CRText t;
  t.vSetDoc(&m_doc);  // the project whose tables the dialog offers
  t.m_sText = "Trusses:";
  vThen([](CDialog& d) { d.OnCommand(CRTextDlg::kIdInsertTable); });
  EXPECT_TRUE(t.nProperties(nullptr));
  CGContextMenu::SetChooser(old);
  EXPECT_EQ(t.m_sText, "Trusses:\r\nA1 - 2 pcs");

  // A table whose builder is missing appends nothing.
  scope.reset();
  // The text still ends with the table from the first run, so an unchanged string shows that
  // nothing was added.
  vThen([](CDialog& d) { static_cast<CRTextDlg&>(d).vInsertTable(616); });
  EXPECT_TRUE(t.nProperties(nullptr));
  EXPECT_EQ(t.m_sText, "Trusses:\r\nA1 - 2 pcs");
}

}  // namespace
