// The selection by query: the comparison, the truss criteria combined by
// "any" and "all", the whole sets, walls and roof surfaces, objects already
// selected, and the dialog reading its rows, keeping them and the method in
// the program INI and adding to the selection on OK only.
#include <QRadioButton>
#include <QTreeWidget>

#include "dialogs/sel_query_dlg.h"
#include "dialogs_support.h"
#include "platform/ini.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "util/host.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

using dlgtest::DialogTest;

TEST(SelQueryCompare, EqualWithinATolerance_GreaterAndLess) {
  struct Case {
    int nCompare;
    double v, r;
    bool bHolds;
  };
  // Comparison 0 is equal, 1 greater and 2 less. A difference of 0.0009 still counts as equal and
  // 0.002 does not, while greater and less are strict: 5000 is neither above nor below 5000.
  for (const Case& c :
       {Case{0, 45.0, 45.0, true}, Case{0, 45.0009, 45.0, true}, Case{0, 45.002, 45.0, false},
        Case{1, 5001, 5000, true}, Case{1, 5000, 5000, false}, Case{2, 4999, 5000, true}, Case{2, 5000, 5000, false}})
    EXPECT_EQ(bCompareQuery(c.nCompare, c.v, c.r), c.bHolds) << c.nCompare << " " << c.v << " " << c.r;
}

TEST(SelQueryPitches, EachPieceOfTheListIsOnePitchAndEmptyPiecesNone) {
  struct Case {
    const char* text;
    std::vector<double> pitches;
  };
  // The text is split at the slashes. In "/ /45" the first piece is empty and the second only a
  // blank, so 45 is the single pitch.
  for (const Case& c : {Case{"30", {30}}, Case{"30/45", {30, 45}}, Case{"22.5/", {22.5}}, Case{"/ /45", {45}},
                        Case{"", {}}, Case{"//", {}}}) {
    std::vector<double> out;
    vParsePitches(c.text, out);
    EXPECT_EQ(out, c.pitches) << c.text;
  }
}

// The tests fill the document with trusses and walls, run a query on it and compare the selection.
// Criteria are addressed by row number, the same number the dialog's tree uses for its rows.
class SelQueryTest : public DialogTest {
 protected:
  SelQueryTest() {
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    // The program INI is moved to the temporary folder before a dialog can read or write it. The
    // destructor puts the saved names back, so other tests are not affected.
    names.m_sIniPath = CString((m_dir / "program.ini").c_str());
    vSetAppIniNames(names);
  }
  ~SelQueryTest() override { vSetAppIniNames(m_saved); }

  CRTruss* AddTruss(short nMain, short nSub, short nPlies, double dCC) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
    p->m_nMainType = nMain;
    p->m_nSubType = nSub;
    p->m_nPlies = nPlies;
    p->m_dCC = dCC;
    // The array's size before the Add spaces the trusses 1000 apart: the first lies at y = 0, the
    // second at y = 1000. Each is 6000 long.
    p->m_pntEnd[0] = CGPoint(0, 1000.0 * m_doc.pGetTrussAr()->GetSize());
    p->m_pntEnd[1] = CGPoint(6000, p->m_pntEnd[0].y);
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  CRWall* AddWall(int nKind, double dTop) {
    // Each wall gets its own type, entered in the document first, because the query tells walls
    // apart by the kind of their type.
    auto* pType = new CRWallType("T", 300.0, 45.0, 10.0, nKind);
    m_doc.pGetWallTypeAr()->Add(pType);
    auto* p = new CRWall;
    p->vSetWallType(pType);
    p->vSetEnd(0, CGPoint(0, 0));
    p->vSetEnd(1, CGPoint(3000, 0));
    // Both ends get the same top height, so the wall has one height to compare.
    for (int e = 0; e < 2; ++e) p->vSetHeight(e, 1, dTop);
    p->vAdd(&m_doc);
    return p;
  }
  // Runs the truss, set, wall and roof passes with the criteria.
  std::vector<CObject*> Run(const CRQueryCriteria& c, bool bAny) {
    CRSelQueryRun(m_doc, c, bAny).vRun();
    std::vector<CObject*> out;
    // The result is copied out before the selection is emptied, so the next case starts with
    // nothing selected.
    for (int i = 0; i < m_doc.m_pSelection->GetSize(); ++i) out.push_back(m_doc.m_pSelection->GetAt(i));
    m_doc.m_pSelection->RemoveAll();
    return out;
  }
  // Each tuple is a row number, a comparison and a value. Rows not listed stay as a new criteria
  // object has them.
  static CRQueryCriteria On(std::initializer_list<std::tuple<int, int, double>> rows) {
    CRQueryCriteria c;
    for (const auto& [n, nCompare, dValue] : rows) {
      c.nActive[n] = 1;
      c.nCompare[n] = nCompare;
      c.dValue[n] = dValue;
    }
    return c;
  }

  CTempFolder m_dir;
  CRAppIniNames m_saved;
};

TEST_F(SelQueryTest, TrussCriteriaCombineByAnyOrAll) {
  CRTruss* pRoof2 = AddTruss(0, 0, 2, 600);
  CRTruss* pRoof1 = AddTruss(0, 0, 1, 1200);
  CRTruss* pStub = AddTruss(0, 4, 1, 600);
  CRTruss* pFive = AddTruss(5, 0, 3, 600);
  struct Case {
    const char* what;
    CRQueryCriteria c;
    bool bAny;
    std::vector<CObject*> expected;
  };
  // Row 5 is the ply count, 19 the spacing, 8 the span, 12 the roof trusses, 13 main type 5 and 15
  // the stubs. For spacing 600 and one ply, the first truss fails with 2 plies, the second with
  // spacing 1200 and the fourth with 3 plies, which leaves the stub.
  const std::vector<Case> cases = {
      {"plies greater than 1", On({{5, 1, 1}}), true, {pRoof2, pFive}},
      {"spacing 600 and plies 1, all", On({{19, 0, 600}, {5, 0, 1}}), false, {pStub}},
      {"spacing 600 or plies 1, any", On({{19, 0, 600}, {5, 0, 1}}), true, {pRoof2, pRoof1, pStub, pFive}},
      // A roof truss of sub-type 4 offers no value to the roof-truss row: it is skipped,
      // not failed, so the stub row decides for it.
      {"roof trusses and stubs, all", On({{12, 0, 1}, {15, 0, 1}}), false, {pStub}},
      {"roof trusses, any", On({{12, 0, 1}}), true, {pRoof2, pRoof1}},
      {"main type 5", On({{13, 0, 1}}), true, {pFive}},
      // Without an exchange file a truss has no span: with all criteria the span row
      // does not reject it; only the plies row can select it.
      {"span and plies, all", On({{8, 2, 5000}, {5, 0, 2}}), false, {pRoof2}},
      {"span alone", On({{8, 2, 5000}}), false, {}},
      {"nothing on", CRQueryCriteria(), true, {}},
  };
  // The vectors are compared in order, so the expected trusses stand in the order in which they
  // were added.
  for (const Case& c : cases) EXPECT_EQ(Run(c.c, c.bAny), c.expected) << c.what;
}

TEST_F(SelQueryTest, WallsByHeightAndKindAndFireWallsDecideLast) {
  CRWall* pOuter = AddWall(CRWallType::kOuter, 2500);
  CRWall* pInner = AddWall(CRWallType::kInner, 2700);
  CRWall* pFire = AddWall(CRWallType::kFire, 2500);
  struct Case {
    const char* what;
    CRQueryCriteria c;
    bool bAny;
    std::vector<CObject*> expected;
  };
  // Row 0 is the height, 25 the inner, 26 the outer and 27 the fire walls. With height 2500 and
  // outer both required, the fire wall has the height but not the kind and drops out. In the last
  // case the inner wall passes by its 2700 and the fire wall only by its kind.
  const std::vector<Case> cases = {
      {"fire walls alone, all", On({{27, 0, 1}}), false, {pFire}},
      {"height 2500, any", On({{0, 0, 2500}}), true, {pOuter, pFire}},
      {"height 2500 and outer, all", On({{0, 0, 2500}, {26, 0, 1}}), false, {pOuter}},
      {"inner or fire, any", On({{25, 0, 1}, {27, 0, 1}}), true, {pInner, pFire}},
      {"higher than 2600 or fire, any", On({{0, 1, 2600}, {27, 0, 1}}), true, {pInner, pFire}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.c, c.bAny), c.expected) << c.what;
}

TEST_F(SelQueryTest, WholeSetsAndObjectsAlreadySelected) {
  CRTruss* pJoist = AddTruss(8, 3, 1, 600);
  CRTruss* pRoof = AddTruss(0, 0, 1, 600);
  // Selected before the query runs, although it also meets the ply criterion.
  m_doc.m_pSelection->Add(pRoof);
  // Row 21 takes the joist as a set and row 5 takes both trusses by their single ply. The joist
  // therefore matches twice but is added once, behind the truss already there.
  CRSelQueryRun(m_doc, On({{21, 0, 1}, {5, 0, 1}}), true).vRun();
  ASSERT_EQ(m_doc.m_pSelection->GetSize(), 2) << "the roof truss is not added a second time";
  EXPECT_EQ(m_doc.m_pSelection->GetAt(0), pRoof);
  EXPECT_EQ(m_doc.m_pSelection->GetAt(1), pJoist);
}

TEST_F(SelQueryTest, TheDialogReadsItsRowsKeepsThemAndAddsOnOkOnly) {
  CRTruss* pTwo = AddTruss(0, 0, 2, 600);
  AddTruss(0, 0, 1, 600);
  const CString ini = GetAppIniNames().m_sIniPath;
  // Written before a dialog exists, since the method is read from the INI to set the radio button;
  // 0 means that all criteria must hold.
  bWriteIniString("Query", "Method", "0", ini.c_str());
  // Both runs use the same entries, so the only difference between them is Cancel or OK.
  const auto vSetPlies = [](CDialog& d, const char* pszText) {
    auto& dlg = static_cast<CRSelQuery&>(d);
    EXPECT_TRUE(Item<QRadioButton>(d, CRSelQuery::kIdAll)->isChecked()) << "the method kept in the INI";
    QTreeWidgetItem* pRow = dlg.pTree()->pQueryRow(5);
    // A failed ASSERT leaves only this lambda, not the test, but it keeps the null row from being
    // used.
    ASSERT_NE(pRow, nullptr);
    pRow->setCheckState(0, Qt::Checked);
    // Comparison and value are typed as one text; ">1" picks the truss with 2 plies and not the
    // one with 1.
    pRow->setText(1, pszText);
    // An enabled value row left empty is turned off.
    QTreeWidgetItem* pEmpty = dlg.pTree()->pQueryRow(19);
    pEmpty->setCheckState(0, Qt::Checked);
    pEmpty->setText(1, "");
  };
  vThen([&](CDialog& d) { vSetPlies(d, ">1"); }, IDCANCEL);
  CRSelQuery cancelled(m_doc);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(m_doc.m_pSelection->GetSize(), 0);
  // The INI keys count from 1, so row 5 is kept as Query#6.
  EXPECT_EQ(sGetIniString("Query", "Query#6", "", ini.c_str()), "") << "Cancel keeps no rows";

  vThen([&](CDialog& d) { vSetPlies(d, ">1"); });
  CRSelQuery dlg(m_doc);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(m_doc.m_pSelection->GetSize(), 1);
  EXPECT_EQ(m_doc.m_pSelection->GetAt(0), pTwo);
  // The kept text is the on/off flag, a comma and the text as typed.
  EXPECT_EQ(sGetIniString("Query", "Query#6", "", ini.c_str()), "1,>1");
  // Row 19 was ticked but left empty, so it is kept with flag 0. Had it stayed on, it would take
  // part in a query without a value.
  EXPECT_EQ(sGetIniString("Query", "Query#20", "", ini.c_str()), "0,");
  // The default -1 would show that the key is missing.
  EXPECT_EQ(nGetIniInt("Query", "Method", -1, ini.c_str()), 0);
}

}  // namespace
