// The info pane's settings: the default lines, the INI in its new and older
// forms, the order, the text of an object under the mouse, and the settings
// dialog's rows.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "loads/hoist_line.h"
#include "model/class_codes.h"
#include "model/units.h"
#include "platform/ini.h"
#include "platform/qt/dialog.h"
#include "platform/resources.h"
#include "support/qt_app.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "views/info_settings.h"
#include "views/info_settings_dlg.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/install_model.h"

namespace {

// Gives a std::string, which the tests can search, join and compare by content.
std::string S(const CString& s) { return s.c_str(); }

// The fixture keeps the INI named by sGetProgramIni and does not swap it for a temporary one, so
// the keys are cleared both before and after each test.
class InfoSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pszGetCatalogueText(64606)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
    vClearIni();
  }
  void TearDown() override { vClearIni(); }
  // Clears the older "Show" keys along with the new ones, because vLoad reads both forms and a
  // leftover would alter the defaults of the next test.
  static void vClearIni() {
    for (const char* psz : {"Truss", "Wall", "Roof", "TrussShow", "WallShow", "RoofShow"})
      bWriteIniString("InfoSettings", psz, nullptr, sGetProgramIni().c_str());
  }
  static void Write(const char* pszKey, const char* pszValue) {
    bWriteIniString("InfoSettings", pszKey, pszValue, sGetProgramIni().c_str());
  }
  // A missing key reads as empty text, so "" after vSave means that no older list is left to be
  // read.
  static std::string Read(const char* pszKey) {
    return S(sGetIniString("InfoSettings", pszKey, "", sGetProgramIni().c_str()));
  }
};

TEST_F(InfoSettingsTest, DefaultsShowTheTrussLinesListedAndEveryOtherLine) {
  const CRInfoSettings s;
  // Indexed by line number, not by place in the text; the place comes from nGetOrderedLine.
  const bool truss[19] = {1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1};
  for (int i = 0; i < 19; ++i) EXPECT_EQ(s.bGetLine(CRInfoSettings::kTrusses, i), truss[i]) << i;
  EXPECT_TRUE(s.bGetLine(CRInfoSettings::kWalls, 1));
  EXPECT_TRUE(s.bGetLine(CRInfoSettings::kRoofs, 5));
  EXPECT_FALSE(s.bGetLine(CRInfoSettings::kRoofs, 6)) << "no such line";
  EXPECT_EQ(s.nGetOrderedLine(CRInfoSettings::kTrusses, 0), 1);
  EXPECT_EQ(s.nGetOrderedLine(CRInfoSettings::kTrusses, 3), 0);
  EXPECT_EQ(s.nGetOrderedLine(CRInfoSettings::kTrusses, 18), 17);
  for (int n : {9, 10, 14, 15, 18}) EXPECT_FALSE(CRInfoSettings::bOfferInfoLine(CRInfoSettings::kTrusses, n)) << n;
  EXPECT_TRUE(CRInfoSettings::bOfferInfoLine(CRInfoSettings::kTrusses, 8));
}

TEST_F(InfoSettingsTest, AnOrderTakesItsValidNumbersFirstAndTheRestInTheDefaultOrder) {
  CRInfoSettings s;
  // Traced: 4 is taken, x is no number, 2 is taken, the second 4 is a repeat and 99 is no line.
  // The rest, 0, 1, 3 and 5, follow in the default order.
  s.vSetLineOrder(CRInfoSettings::kRoofs, "4,x,2,4,99");
  const std::vector<int> expected = {4, 2, 0, 1, 3, 5};
  EXPECT_EQ(*s.pGetLineOrder(CRInfoSettings::kRoofs), expected);
}

TEST_F(InfoSettingsTest, TheIniPairsAndTheOlderListsAreReadAndOnlyTheNewFormIsWritten) {
  // Of the three entries just 3:1 has an effect: 40 is no truss line and 7 has no value.
  Write("Truss", "3:1,40:1,7");
  Write("WallShow", "1");
  Write("RoofShow", "0,9");
  CRInfoSettings s;
  s.vLoad();
  EXPECT_TRUE(s.bGetLine(CRInfoSettings::kTrusses, 3));
  EXPECT_TRUE(s.bGetLine(CRInfoSettings::kTrusses, 1)) << "the others keep their defaults";
  EXPECT_FALSE(s.bGetLine(CRInfoSettings::kTrusses, 7)) << "an entry without ':' is passed over";
  EXPECT_FALSE(s.bGetLine(CRInfoSettings::kWalls, 0));
  EXPECT_TRUE(s.bGetLine(CRInfoSettings::kWalls, 1));
  // The older roof list clears the first four lines and turns on those listed.
  EXPECT_TRUE(s.bGetLine(CRInfoSettings::kRoofs, 0));
  EXPECT_FALSE(s.bGetLine(CRInfoSettings::kRoofs, 1));
  EXPECT_TRUE(s.bGetLine(CRInfoSettings::kRoofs, 4)) << "past the cleared ones";

  s.vSave();
  EXPECT_EQ(Read("Wall"), "0:0,1:1");
  EXPECT_EQ(Read("WallShow"), "");
  EXPECT_EQ(Read("RoofShow"), "");
  EXPECT_EQ(Read("Roof"), "0:1,1:0,2:0,3:0,4:1,5:1");
  EXPECT_EQ(Read("Truss").substr(0, 12), "0:1,1:1,2:0,");
  // A second object reads the saved form by itself, now that the older keys hold nothing.
  CRInfoSettings again;
  again.vLoad();
  for (int i = 0; i < 19; ++i)
    EXPECT_EQ(again.bGetLine(CRInfoSettings::kTrusses, i), s.bGetLine(CRInfoSettings::kTrusses, i)) << i;
}

TEST_F(InfoSettingsTest, TheTextJoinsTheLinesSwitchedOnInOrder) {
  vInstallModel();
  CVogDoc doc;
  auto* pTruss = new CRTruss(&doc, CRTrussKind(0, 1));
  pTruss->iSetMark("A1");
  pTruss->m_pntEnd[1] = CGPoint(6000, 0);
  pTruss->m_dCC = 600;
  pTruss->vSetDoc(&doc);
  doc.pGetTrussAr()->Add(pTruss);
  CRInfoSettings s;
  CString sText;
  s.vGetInfoText(pTruss, kClassTruss, sText);
  // Mark (line 1) comes before the quantity (line 0); the design lines of a
  // truss without a design status are empty and left out.
  const std::string text = S(sText);
  // rfind with position 0 can match at the start alone, so this tests how the text begins.
  EXPECT_EQ(text.rfind("A1, ", 0), 0u) << text;
  EXPECT_NE(text.find(" pcs"), std::string::npos) << text;
  EXPECT_EQ(text.find("c/c"), std::string::npos) << text;
  s.vSetLine(CRInfoSettings::kTrusses, 8, true);
  s.vSetLine(CRInfoSettings::kTrusses, 0, false);
  // vGetInfoText appends, so the former text must go before the next call.
  sText.Empty();
  s.vGetInfoText(pTruss, kClassTruss, sText);
  EXPECT_EQ(S(sText), "A1, c/c 600 mm");
  // Without a design the family is the name of the truss's kind.
  const CString sKind = doc.pGetFormats()->sGetName(0, 1);
  // An empty kind name would give no line at all, and the text expected below would not hold.
  ASSERT_FALSE(sKind.IsEmpty());
  s.vSetLine(CRInfoSettings::kTrusses, 2, true);
  CString sWithKind;
  s.vGetInfoText(pTruss, kClassTruss, sWithKind);
  EXPECT_EQ(S(sWithKind), "A1, " + S(sKind) + ", c/c 600 mm");
  s.vSetLine(CRInfoSettings::kTrusses, 2, false);
  // The heel dimensions: the largest of groups 1, 3 and 2, without zeros and
  // repeated values.
  CRDimensions* pDims = pTruss->m_Dimensions.pAs<CRDimensions>();
  ASSERT_NE(pDims, nullptr);
  CUIntArray kinds;
  pDims->vGetAllKinds(kinds);
  // Zeroes whatever dimensions the truss came with. Zeros are left out of the line, so the three
  // records added next decide it alone.
  for (int i = 0; i < kinds.GetSize(); ++i) pDims->vSetValue(static_cast<int>(kinds[i]), 0);
  // The second argument is the group, the third the value. Groups 1 and 3 both give 120, which
  // shows once, and group 2 gives 80, hence "120/80".
  pDims->vAddRecord(90, 1, 120, "", 0, 0, "");
  pDims->vAddRecord(91, 3, 120, "", 0, 0, "");
  pDims->vAddRecord(92, 2, 80, "", 0, 0, "");
  s.vSetLine(CRInfoSettings::kTrusses, 7, true);
  CString sWithDims;
  s.vGetInfoText(pTruss, kClassTruss, sWithDims);
  EXPECT_NE(S(sWithDims).find("heels 120/80 mm"), std::string::npos) << S(sWithDims);
  s.vSetLine(CRInfoSettings::kTrusses, 7, false);
  // Appended to what is there; objects of other kinds add nothing.
  s.vGetInfoText(pTruss, 5, sText);
  // The class passed does have lines, so the null object itself has to be caught. The text must
  // still be the one from before the family and heel lines were tried.
  s.vGetInfoText(nullptr, kClassTruss, sText);
  EXPECT_EQ(S(sText), "A1, c/c 600 mm");

  CRWall wall;
  CRWallType type("Outer 200", 200, 0, 0, 0);
  wall.vSetWallType(&type);
  CString sWall;
  s.vGetInfoText(&wall, kClassWall, sWall);
  // Only the beginning is compared; the height after "h " is whatever a new wall has.
  EXPECT_EQ(S(sWall).rfind("Outer 200, h ", 0), 0u) << S(sWall);
}

TEST_F(InfoSettingsTest, TheDialogShowsARowPerOfferedLineAndOkTakesTheChecks) {
  TestQtApp();
  CRInfoSettings s;
  CRScriptedDialogs script;
  script.vQueue([&](CDialog& d) {
    auto& dlg = static_cast<CRInfoSettingsDlg&>(d);
    EXPECT_EQ(dlg.pGetRow(CRInfoSettings::kTrusses, 10), nullptr) << "a line with no text has no row";
    // Stops the script before the row is dereferenced below.
    ASSERT_NE(dlg.pGetRow(CRInfoSettings::kTrusses, 1), nullptr);
    EXPECT_EQ(dlg.pGetRow(CRInfoSettings::kTrusses, 1)->text(0), "Mark");
    EXPECT_EQ(dlg.pGetRow(CRInfoSettings::kTrusses, 1)->checkState(0), Qt::Checked);
    EXPECT_EQ(dlg.pGetRow(CRInfoSettings::kTrusses, 2)->checkState(0), Qt::Unchecked);
    ASSERT_NE(dlg.pGetRow(CRInfoSettings::kHoistLoads, 0), nullptr);
    dlg.pGetRow(CRInfoSettings::kTrusses, 1)->setCheckState(0, Qt::Unchecked);
    dlg.pGetRow(CRInfoSettings::kWalls, 0)->setCheckState(0, Qt::Unchecked);
    dlg.pGetRow(CRInfoSettings::kTrusses, 2)->setCheckState(0, Qt::Checked);
    dlg.OnCommand(IDOK);
  });
  // The dialog works on s itself, so the results are read from s after DoModal.
  CRInfoSettingsDlg dlg(s);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(s.bGetLine(CRInfoSettings::kTrusses, 1));
  EXPECT_FALSE(s.bGetLine(CRInfoSettings::kWalls, 0));
  EXPECT_TRUE(s.bGetLine(CRInfoSettings::kTrusses, 2));
  EXPECT_TRUE(s.bGetLine(CRInfoSettings::kTrusses, 0)) << "unchanged";

  // Cancel changes nothing.
  script.vQueue([&](CDialog& d) {
    static_cast<CRInfoSettingsDlg&>(d).pGetRow(CRInfoSettings::kTrusses, 0)->setCheckState(0, Qt::Unchecked);
    d.OnCommand(IDCANCEL);
  });
  // Opened on the same settings, with the same script object now handing out its second callback.
  CRInfoSettingsDlg again(s);
  again.DoModal();
  EXPECT_TRUE(s.bGetLine(CRInfoSettings::kTrusses, 0));
}

}  // namespace

namespace {

// The truss lines that need more than the truss itself: the heights of main
// type 10, the main beam, the piece counts by group and the other trusses of
// the mark; each is left out where it has nothing to tell.
TEST_F(InfoSettingsTest, TrussLinesOfHeightsMainBeamPiecesAndTheMark) {
  vInstallModel();
  CVogDoc doc;
  // Gives each truss its mark, its length and its document before it joins the list; the mark line
  // counts the trusses found there.
  const auto add = [&](CRTruss* p, const char* pszMark) {
    p->iSetMark(pszMark);
    p->m_pntEnd[1] = CGPoint(6000, 0);
    p->vSetDoc(&doc);
    doc.pGetTrussAr()->Add(p);
    return p;
  };
  CRTruss* pTruss = add(new CRTruss(&doc, CRTrussKind(0, 1)), "A1");
  CRInfoSettings s;
  // Asks for a single line by number, without the joining and ordering done by vGetInfoText.
  const auto line = [&](CObject* p, int nLine) { return S(s.sGetLineText(p, CRInfoSettings::kTrusses, nLine)); };
  struct Case {
    const char* pszWhat;
    std::function<void()> arrange;
    int nLine;
    const char* pszText;
  };
  // The cases build on one another, as each arrange changes the same truss and document: the
  // second needs the heights set by the first, and the piece count of 3 shows once setting 254 is
  // on. They cannot be reordered or run singly.
  const Case cases[] = {
      {"heights only for main type 10", [&] { pTruss->m_dHeight[0] = 2400, pTruss->m_dHeight[1] = 2600; }, 11, ""},
      {"two heights of main type 10", [&] { pTruss->m_nMainType = 10; }, 11, "h 2400/2600"},
      {"heights within 0.1 show once", [&] { pTruss->m_dHeight[1] = 2400.05; }, 11, "h 2400"},
      {"no main beam", [&] { pTruss->m_nMainType = 0; }, 13, ""},
      {"a main beam within 0.05 of 0 is none", [&] { pTruss->m_dIntJoist = 0.04; }, 13, ""},
      {"the main beam", [&] { pTruss->m_dIntJoist = 1.256; }, 13, "main beam 1.26"},
      {"piece counts need the groups on", [&] { pTruss->m_nQuantity = 3; }, 16, ""},
      {"a truss's own count", [&] { doc.vSetCommonShort(254, 1); }, 16, "pieces: 3"},
      {"one truss of its mark tells nothing more", [] {}, 17, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    c.arrange();
    EXPECT_EQ(line(pTruss, c.nLine), c.pszText);
  }
  // Now two trusses carry A1. The B1 added next must not raise the count, so the line begins with
  // 2.
  add(new CRTruss(&doc, CRTrussKind(0, 1)), "A1");
  add(new CRTruss(&doc, CRTrussKind(0, 1)), "B1");
  EXPECT_EQ(line(pTruss, 17).rfind("2 of this mark, ", 0), 0u) << line(pTruss, 17);

  // A truss list entry counts its pieces per group, up to the project's number of groups.
  auto* pEntry = new CRBasicTruss(&doc, CRTrussKind(0, 1));
  // With three groups in the project, group 1 gives 4 and group 3 gives 2. Group 2 has no pieces
  // and is left out, and the 7 of group 4 lie past the limit. Setting 254 is still on from the
  // cases above.
  pEntry->vSetGroupCount(1, 4);
  pEntry->vSetGroupCount(3, 2);
  pEntry->vSetGroupCount(4, 7);
  pEntry->vSetDoc(&doc);
  doc.vSetCommonShort(255, 3);
  EXPECT_EQ(line(pEntry, 16), "pieces: 1 (4 pcs), 3 (2 pcs)");
  // The entry was never added to the document's lists, so the test deletes it.
  delete pEntry;
}

// A hoist-load line tells its name, the side that takes the load, the line
// load at both ends (once when they read the same) and the point loads with
// the share the truss under them keeps, as its kind has them.
TEST_F(InfoSettingsTest, AHoistLineTellsItsLoadsByItsKind) {
  vInstallModel();
  CVogDoc doc;
  doc.pGetUnit()->vSetUnit(0, 1);  // the stored values themselves
  // Read from the document so that the expected texts hold whatever the unit is called.
  const std::string unit = S(doc.pGetUnit()->sGetUnitName(0));
  CRHoistLoadLine line(&doc, CGPoint(0, 0), CGPoint(4000, 0));
  line.sName = "H1";
  line.nSide = 1;
  // The first two values are the point loads, shown as 400+500; the third, d3, is the line load at
  // that end.
  line.lvStart = {400, 500, 300};
  line.lvEnd = {400, 500, 300};
  line.dShare = 0.5;
  struct Case {
    const char* pszWhat;
    WORD nKind;
    double dEndLoad;
    std::string text;
  };
  // Kind 0 tells the line load, 1 the point loads and 2 both. In the point load case the 350 at
  // the end must stay out of the text, and the share x0.5 appears just with point loads.
  const Case cases[] = {
      {"line load", 0, 300, "H1, side 1, line load 300 " + unit + "/m"},
      {"line load varying", 0, 350, "H1, side 1, line load 300/350 " + unit + "/m"},
      {"point loads", 1, 350, "H1, side 1, point loads 400+500 " + unit + ", x0.5"},
      {"both", 2, 300, "H1, side 1, line load 300 " + unit + "/m, point loads 400+500 " + unit + ", x0.5"},
  };
  CRInfoSettings s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    // Each case sets both fields it depends on, so nothing carries over from the case before.
    line.nKind = c.nKind;
    line.lvEnd.d3 = c.dEndLoad;
    CString sText;
    s.vGetInfoText(&line, kClassHoistLoadLine, sText);
    EXPECT_EQ(S(sText), c.text);
  }
}

}  // namespace
