// The entries of a truss's geometry section that say how it meets its
// surroundings: hip diagonals, fire walls, openings, infill keys, the top-hat
// pair, heels, raised supports, chamfer lengths and the attic reference, as
// the design program reads them from the exchange file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_geometry.h"
#include "exchange/kbi_names.h"
#include "platform/ini.h"
#include "support/record_fixtures.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_pair.h"
#include "walls/opening.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace kbi_geometry_test {

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

class KbiGeometryTest : public ::testing::Test {
 protected:
  KbiGeometryTest() { m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str()); }
  ~KbiGeometryTest() override {
    m_doc.pGetTrussAr()->RemoveAll();
    m_doc.pGetOpeningAr()->RemoveAll();
    m_doc.pGetWallAr()->RemoveAll();
    // Trusses linked to others go first, while what they are linked to still stands.
    for (auto it = m_trusses.rbegin(); it != m_trusses.rend(); ++it) delete *it;
  }

  CRTruss& Truss(const char* pszMark, CGPoint a, CGPoint b, short nMain = 0, short nSub = 0) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
    m_trusses.push_back(p);
    p->iSetMark(pszMark);
    p->m_pntEnd[0] = a;
    p->m_pntEnd[1] = b;
    p->m_dHeight[0] = p->m_dHeight[1] = 2500;
    p->m_dPlyThickness = 45;
    p->m_nPlies = 1;
    m_doc.pGetTrussAr()->Add(p);
    return *p;
  }

  // Links end nEnd of the truss to the other truss as a truss link in use.
  static void vLink(CRTruss& t, int nEnd, CRTruss& other) {
    t.m_pLink[nEnd] = &other;
    t.m_nLinkType[nEnd] = 2;
    t.m_nLinkUsed[nEnd] = 1;
    other.m_aLinkedBy.Add(&t);
  }

  CString Key(const CRTruss& t, const char* pszSection, const char* pszKey) {
    return sGetIniString(pszSection, pszKey, "<none>", t.sGetKbiPath(&m_doc));
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  std::vector<CRTruss*> m_trusses;
};

TEST_F(KbiGeometryTest, HipDiagonalsCountThoseOfTheirKindOnTheSameSideOfTheHip) {
  CRTruss& hip = Truss("H1", CGPoint(0, 0), CGPoint(6000, 0), 0, 1);
  // Three diagonals end on the hip from its left, one from its right, and a
  // truss of another kind from the left.
  CRTruss& a = Truss("D1", CGPoint(1000, 2000), CGPoint(1000, 0), 0, 2);
  CRTruss& b = Truss("D2", CGPoint(2000, 2000), CGPoint(2000, 0), 0, 2);
  CRTruss& c = Truss("D3", CGPoint(3000, 2000), CGPoint(3000, 0), 0, 2);
  CRTruss& d = Truss("D4", CGPoint(4000, -2000), CGPoint(4000, 0), 0, 2);
  CRTruss& other = Truss("J1", CGPoint(5000, 2000), CGPoint(5000, 0), 0, 3);
  for (CRTruss* p : {&a, &b, &c, &d, &other}) vLink(*p, 1, hip);
  EXPECT_EQ(nCountHipDiagonals(a), 3);
  EXPECT_EQ(nCountHipDiagonals(c), 3);
  EXPECT_EQ(nCountHipDiagonals(d), 1);
  EXPECT_EQ(nCountHipDiagonals(other), 1);
  // Linked to the hip through a roof line rather than as a truss: none.
  d.m_nLinkType[1] = 101;
  EXPECT_EQ(nCountHipDiagonals(d), 0);
  // A main-type-3 truss with a free end 1, and the diagonal's count in the file.
  CRTruss& free3 = Truss("T3", CGPoint(0, 5000), CGPoint(3000, 5000), 3, 0);
  EXPECT_EQ(nCountHipDiagonals(free3), 0);
  vExchangeKbi(b, &m_doc, true, 0, false);
  EXPECT_EQ(Key(b, "Geo", "HipDiagQty"), CString("3"));
}

TEST_F(KbiGeometryTest, HeelsTopHatAndRaisedSupportsAreWrittenAsTheTrussHasThem) {
  CRTruss& t = Truss("A1", CGPoint(0, 0), CGPoint(7200, 0));
  t.m_nEndSupport[0] = 5;
  t.m_nEndSupport[1] = 6;
  t.m_dEndSupportA[0] = 120.5;
  t.m_dEndSupportB[0] = 999;  // not the dimension of heel 5
  t.m_dEndSupportA[1] = 999;
  t.m_dEndSupportB[1] = 80.12345;
  t.m_nDormerCheek[0] = 2;
  t.m_nDormerCheek[1] = 1;
  m_doc.vSetCommonDouble(81, 350);
  CRTruss& second = Truss("A2", CGPoint(0, 300), CGPoint(7200, 300));
  auto* pPair = new CRTrussPair;  // owned by its first truss
  pPair->m_pFirst = &t;
  pPair->m_pSecond = &second;
  pPair->m_dR[0] = 16;
  pPair->m_dR[1] = 24;
  pPair->m_dR[2] = 32;
  pPair->m_dR[3] = 40;
  t.m_pPair = second.m_pPair = pPair;
  struct Case {
    short nCode;
    const CRTruss* pTruss;
    const char* pszTopHat;
  } cases[] = {
      {1, &t, "1,2,24.00,16.00,40.00"},
      {0, &t, "1,1,24.00,16.00,32.00"},
      {0, &second, "2,1,24.00,16.00,32.00"},
  };
  for (const Case& c : cases) {
    pPair->m_nCode = c.nCode;
    vExchangeKbi(*const_cast<CRTruss*>(c.pTruss), &m_doc, true, 0, false);
    EXPECT_EQ(Key(*c.pTruss, "Geo", "TopHat"), CString(c.pszTopHat)) << c.nCode;
  }
  EXPECT_EQ(Key(t, "Geo", "Heel"), CString("5,6"));
  EXPECT_EQ(Key(t, "Geo", "SmallStub"), CString("120.5,80.123"));
  EXPECT_EQ(Key(t, "Geo", "RaiseSup"), CString("2,1"));
  EXPECT_EQ(Key(t, "Geo", "RaiseSupDim"), CString("350.00,350.00"));
  // No pair, another raised support, and a kind without heels.
  CRTruss& rafter = Truss("R1", CGPoint(0, 900), CGPoint(7200, 900), 2, 0);
  rafter.m_nDormerCheek[0] = 1;
  rafter.m_nDormerCheek[1] = 2;
  vExchangeKbi(rafter, &m_doc, true, 0, false);
  for (const char* pszKey : {"TopHat", "Heel", "SmallStub", "RaiseSupDim", "IntRef"})
    EXPECT_EQ(Key(rafter, "Geo", pszKey), CString("<none>")) << pszKey;
  EXPECT_EQ(Key(rafter, "Geo", "RaiseSup"), CString("1,2"));
}

TEST_F(KbiGeometryTest, AFireWallTheTrussEndsInGivesOneEntryPerLayer) {
  CRWallType fire("Fire", 300.0, 300.0, 0.0, CRWallType::kFire);
  auto* w = new CRWall;
  w->vSetWallType(&fire);
  w->vSetEnd(0, CGPoint(7100, -1000));
  w->vSetEnd(1, CGPoint(7100, 1000));
  w->vSetRef(1);
  w->vSetDir(1);
  for (int e = 0; e < 2; ++e) {
    w->vSetHeight(e, 0, 100);
    w->vSetHeight(e, 1, 2900);
  }
  std::unique_ptr<CRWall> pOwn(w);
  CRTruss& t = Truss("A1", CGPoint(0, 0), CGPoint(7200, 0));
  vExchangeKbi(t, &m_doc, true, 0, false);
  EXPECT_EQ(Key(t, "Geo", "FireWall_No"), CString("0"));
  m_doc.pGetWallAr()->Add(w);
  vExchangeKbi(t, &m_doc, true, 0, false);
  // End 1 stands in the wall, whose body lies right of its line: its one
  // layer's middle is 150 beyond the line.
  EXPECT_EQ(Key(t, "Geo", "FireWall_No"), CString("1"));
  EXPECT_EQ(Key(t, "Geo", "FireWall_1"), CString::Formatted("%.2f,%.2f,7250.00,300.00", w->dGetEndHeight(0, 1) - 2500,
                                                            w->dGetEndHeight(0, 0) - 2500));
  // A fire wall the truss passes through whole is no end of it.
  w->vSetEnd(0, CGPoint(3000, -1000));
  w->vSetEnd(1, CGPoint(3000, 1000));
  vExchangeKbi(t, &m_doc, true, 0, false);
  EXPECT_EQ(Key(t, "Geo", "FireWall_No"), CString("0"));
  EXPECT_EQ(Key(t, "Geo", "FireWall_1"), CString("<none>"));
}

TEST_F(KbiGeometryTest, OpeningsCutByTheOuterLineAreListedAndTrimmersCarryTheirInfillLoad) {
  const auto vAddOpening = [&](CGPoint pnt, int nSide, int nMethod, bool bLoad) {
    auto* o = new CROpening(&m_doc, pnt, 0);
    o->vSetSide(nSide);
    o->vSetMethod(nMethod);
    o->vSetInfillLoad(bLoad);
    o->vSetWidth(1200);
    o->vSetLength(1200);
    o->vBuildOutline();
    m_doc.pGetOpeningAr()->Add(o);
    return std::unique_ptr<CROpening>(o);
  };
  const auto across = vAddOpening(CGPoint(3000, -600), 1, 2, false);
  const auto atEnd = vAddOpening(CGPoint(-600, -600), 2, 1, true);  // the line starts inside it: one crossing
  CRTruss& t = Truss("A1", CGPoint(0, 0), CGPoint(7200, 0));
  vExchangeKbi(t, &m_doc, true, 0, false);
  EXPECT_EQ(Key(t, "Geo", "Open_no"), CString("1"));
  EXPECT_EQ(Key(t, "Geo", "Open_1"), CString("1,3000.00,4200.00,2"));
  EXPECT_EQ(Key(t, "Geo", "InfLoad"), CString("<none>"));
  // A kind without an opening list.
  CRTruss& beam = Truss("B1", CGPoint(0, 10), CGPoint(7200, 10), 0, 4);
  vExchangeKbi(beam, &m_doc, true, 0, false);
  EXPECT_EQ(Key(beam, "Geo", "Open_no"), CString("0"));
  EXPECT_EQ(Key(beam, "Geo", "Open_1"), CString("<none>"));

  // A trimmer along the first opening's edge takes its load switch; one of
  // its ends on an attic truss makes it 2.
  m_doc.pGetOpeningAr()->RemoveAll();
  const auto loaded = vAddOpening(CGPoint(3000, 5000), 2, 1, true);
  CRTruss& trimmer = Truss("T1", CGPoint(3000, 5000), CGPoint(4200, 5000), 5, 6);
  struct Case {
    int nChoice;
    bool bAttic;
    const char* pszValue;
  } cases[] = {{0, false, "0"}, {2, false, "1"}, {1, false, "1"}, {2, true, "2"}};
  CRTruss& attic = Truss("C1", CGPoint(3000, 3000), CGPoint(3000, 7000), 0, 0);
  attic.m_nAttic = 1;
  for (const Case& c : cases) {
    trimmer.m_nOpeningSide = c.nChoice;
    if (c.bAttic) vLink(trimmer, 0, attic);
    vExchangeKbi(trimmer, &m_doc, true, 0, false);
    EXPECT_EQ(Key(trimmer, "Geo", "InfLoad"), CString(c.pszValue)) << c.nChoice << " " << c.bAttic;
    EXPECT_EQ(Key(trimmer, "Geo", "Open_no"), CString("0"));
  }
  loaded->vSetInfillLoad(false);
  vExchangeKbi(trimmer, &m_doc, true, 0, false);
  EXPECT_EQ(Key(trimmer, "Geo", "InfLoad"), CString("0"));
}

TEST_F(KbiGeometryTest, InfillMembersNameTheNearestMemberOfTheOtherKindAlongThem) {
  m_doc.vSetCommonDouble(36, 1.5);
  m_doc.vSetCommonDouble(37, 2.5);
  m_doc.vSetCommonDouble(38, 3.5);
  m_doc.vSetCommonShort(66, 4);
  CRTruss& ceiling = Truss("C1", CGPoint(0, 0), CGPoint(4000, 0), 5, 0);
  CRTruss& rafter = Truss("R1", CGPoint(1000, 80), CGPoint(5000, 80), 5, 1);
  CRTruss& far = Truss("R2", CGPoint(0, 150), CGPoint(4000, 150), 5, 14);
  for (CRTruss* p : {&rafter, &far}) {
    if (!p->m_Dimensions.pGet()) p->m_Dimensions.vRenew();
  }
  auto* pDims = dynamic_cast<CRDimensions*>(rafter.m_Dimensions.pGet());
  ASSERT_NE(pDims, nullptr);
  pDims->vSetValue(6, 145);
  vExchangeKbi(ceiling, &m_doc, true, 0, false);
  EXPECT_EQ(Key(ceiling, "Geo", sKbiName(IDS_KBI_INFILL_REALS_KEY)), CString("1.500000,2.500000,3.500000"));
  EXPECT_EQ(Key(ceiling, "Geo", sKbiName(IDS_KBI_INFILL_SETTING_KEY)), CString("4"));
  // The rafter 80 away overlaps it; its value of kind 6 (it has no exchange file).
  EXPECT_EQ(Key(ceiling, "Geo", "InfCeilDim"), CString("145"));
  EXPECT_EQ(Key(ceiling, "Geo", "InfRaftDim"), CString("<none>"));
  // Only the one 150 away: too far.
  rafter.m_pntEnd[0] = CGPoint(5000, 80);
  rafter.m_pntEnd[1] = CGPoint(9000, 80);
  vExchangeKbi(ceiling, &m_doc, true, 0, false);
  EXPECT_EQ(Key(ceiling, "Geo", "InfCeilDim"), CString("0"));
  // A truss of another main type writes none of the infill keys.
  CRTruss& common = Truss("A1", CGPoint(0, 3000), CGPoint(4000, 3000));
  vExchangeKbi(common, &m_doc, true, 0, false);
  EXPECT_EQ(Key(common, "Geo", sKbiName(IDS_KBI_INFILL_REALS_KEY)), CString("<none>"));
}

TEST_F(KbiGeometryTest, ChamferLengthsAndOverhangAnglesComeFromTheOutlineParts) {
  CRTruss& t = Truss("A1", CGPoint(0, 0), CGPoint(7200, 0));
  // End 0 cut at a slant over 300, end 1 square.
  t.m_aOutlinePnts.RemoveAll();
  for (const CGPoint& p : {CGPoint(0, 0), CGPoint(300, 90), CGPoint(7200, 90), CGPoint(7200, 0)})
    t.m_aOutlinePnts.Add(p);
  t.m_bOutlineValid = 1;
  EXPECT_EQ(nGetOutlineSplit(t), 1);
  EXPECT_DOUBLE_EQ(dGetChamferLength(t, 0), 300);
  EXPECT_DOUBLE_EQ(dGetChamferLength(t, 1), 0);
  // No roof beside the truss: no angle.
  EXPECT_EQ(sGetOvhAngle(t, m_doc, 0), CString("0"));
  t.m_nOvh[0] = 3;
  t.m_nOvh[1] = 5;
  EXPECT_EQ(sGetOvh(t, m_doc), CString("3,5"));
  // A main-type-3 truss cut at the roof lines tells its end angles instead
  // (none without a roof); uncut, its overhang kinds.
  CRTruss& rafter = Truss("M1", CGPoint(0, 6000), CGPoint(4000, 6000), 3, 0);
  rafter.m_nOvh[0] = 2;
  rafter.m_nOvh[1] = 4;
  rafter.m_bCutAtRoofLines = true;
  EXPECT_EQ(sGetOvh(rafter, m_doc), CString("0,0"));
  rafter.m_bCutAtRoofLines = false;
  EXPECT_EQ(sGetOvh(rafter, m_doc), CString("2,4"));
  // A square truss in the file.
  CRTruss& square = Truss("B1", CGPoint(0, 3000), CGPoint(7200, 3000));
  vExchangeKbi(square, &m_doc, true, 0, false);
  EXPECT_EQ(Key(square, "Geo", "Chamf"), CString("0,0"));
}

TEST_F(KbiGeometryTest, AnAtticCeilingMemberRefersToTheNearestDesignedAtticTruss) {
  CRTruss& t = Truss("K1", CGPoint(0, 0), CGPoint(7200, 0), 2, 2);
  vExchangeKbi(t, &m_doc, true, 0, false);
  EXPECT_EQ(Key(t, "Geo", "IntRef"), CString("0"));
  EXPECT_EQ(Key(t, "Geo", "IntMir"), CString("0"));
  CRTruss& attic = Truss("C1", CGPoint(-300, 1000), CGPoint(6900, 1000));
  attic.m_nAttic = 1;
  attic.m_nDesignStatus = 1;
  struct Case {
    bool bReversed;
    const char* pszMirror;
  } cases[] = {{false, "0"}, {true, "1"}};
  for (const Case& c : cases) {
    if (c.bReversed) std::swap(attic.m_pntEnd[0], attic.m_pntEnd[1]);
    vExchangeKbi(t, &m_doc, true, 0, false);
    EXPECT_EQ(Key(t, "Geo", "IntRef"), CString("300.00")) << c.bReversed;
    EXPECT_EQ(Key(t, "Geo", "IntMir"), CString(c.pszMirror)) << c.bReversed;
  }
}

}  // namespace kbi_geometry_test
