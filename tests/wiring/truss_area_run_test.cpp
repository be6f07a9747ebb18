// The roof-area lookers on a hip roof and the truss-area run over it: with
// the program's empty catalogue the run finds the hip ends, skips them and
// leaves the project as it was, its undo step dropped; with a catalogue and a
// dialog the chosen macros make their trusses as one undo step. The valley
// lookers on the sample house, as it is and with a wing added.
#include <gtest/gtest.h>

#include "document/undo.h"
#include "document/vogdoc.h"
#include "geometry/line.h"
#include "model/document_link.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/service.h"
#include "roof/roof_lookers.h"
#include "roof/roof_plane.h"
#include "roof/roof_services.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/macro_manager.h"
#include "wiring/install_model.h"
#include "wiring/truss_area_run.h"

#include <memory>
#include <vector>

namespace {

// A 12 x 6 m hip roof at 30 degrees on every side: two hip ends (west and
// east), their apexes 3 m in from the ends.
struct CHipRoof {
  CHipRoof() {
    doc.vSetCommonDouble(9, 600);
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&doc);
    for (int i = 0; i < 4; ++i) pPlane->pAddSurface(pPlane->pGetLineAt(i), 30);
    doc.pGetRoofPlaneAr()->vRecutSurfaces();
  }
  CRTruss* AddTruss(const CGPoint& a, const CGPoint& b) {
    auto* t = new CRTruss(&doc, CRTrussKind(0, 0));
    t->m_pntEnd[0] = a;
    t->m_pntEnd[1] = b;
    doc.pGetTrussAr()->Add(t);
    return t;
  }
  // The model comes first: a document made before it keeps its records as
  // placeholders that cannot be written.
  struct CModel {
    CModel() { vInstallModel(); }
  } model;
  CVogDoc doc;
};

TEST(RoofLookersTest, TheHipLookerFindsTheHipEndsThatNoTrussFillsYet) {
  CHipRoof roof;
  struct Case {
    const char* pszName;
    int nHip, nHipOver, nDutch, nMono;
  };
  const auto count = [&](CRLooker& l) {
    CRTrussAreaList areas;
    l.vLookAll(areas);
    for (const auto& a : areas) EXPECT_EQ(a->nGetAreaType(), l.nGetAreaType());
    return static_cast<int>(areas.size());
  };
  CRHipLooker hip(&roof.doc);
  EXPECT_EQ(count(hip), 2) << "both hip ends";
  CRHipLooker over(&roof.doc);
  over.m_bFlag = 1;
  EXPECT_EQ(count(over), 0) << "no apex stands over another roof";
  CRDutchHipLooker dutch(&roof.doc);
  EXPECT_EQ(count(dutch), 0);
  CRMonoHipLooker mono(&roof.doc);
  EXPECT_EQ(count(mono), 0);
  // A truss 100 in from the west eaves across the test line fills that end.
  roof.AddTruss(CGPoint(0, 3000), CGPoint(6000, 3000));
  CRHipLooker again(&roof.doc);
  EXPECT_EQ(count(again), 1);
}

TEST(RoofLookersTest, ACrossingNearTheTestSegmentsEndsDoesNotBlockIt) {
  CHipRoof roof;
  roof.AddTruss(CGPoint(50, -1000), CGPoint(50, 1000));  // crosses 50 from the segment's start
  CRHipLooker hip(&roof.doc);
  EXPECT_FALSE(hip.bHasCrossingTruss(CGPoint(0, 0), CGPoint(1000, 0)));
  EXPECT_TRUE(hip.bHasCrossingTruss(CGPoint(-500, 0), CGPoint(1000, 0)));
}

TEST(TrussAreaRunTest, AreasWithoutTrussMacrosAreSkippedAndNothingChanges) {
  CHipRoof roof;
  roof.doc.vSetCommonShort(151, 7);
  const int nTrusses = roof.doc.pGetTrussAr()->GetSize();
  const int nUndo = roof.doc.m_pData->m_Undo.nGetCount();
  CRTrussAreaRun run(0);
  run.vRun(&roof.doc);
  EXPECT_EQ(run.nGetAreaTotal(), 0);
  EXPECT_EQ(roof.doc.nGetCommonShort(151), 7) << "the held setting is back";
  EXPECT_EQ(roof.doc.m_pData->m_Undo.nGetCount(), nUndo) << "the undo step is dropped";
  EXPECT_EQ(roof.doc.pGetTrussAr()->GetSize(), nTrusses);
  CRTrussAreaRun(0).vRun(nullptr);

  // One step's areas: every skipped area goes.
  CRTrussAreaList areas;
  CRTrussAreaRun::vLookStep(&roof.doc, 2, areas);
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(CRTrussAreaRun::nProcessAreas(areas, 0), CRTrussAreaRun::kSkip);
  EXPECT_TRUE(areas.empty());
}

// What the truss macros of a run were told.
struct CRunLog {
  int nMade = 0;
  int nCompleted = 0;
  int nUndone = 0;
};

// A hip-end macro that lays one truss across the middle of its surface.
class CHipEndMacro final : public CRTrussMacroBas {
 public:
  CHipEndMacro(CVogDoc* pDoc, int nId, int nAreaType, CRunLog& log)
      : CRTrussMacroBas(pDoc, 1, nAreaType, false, false), m_nId(nId), m_log(log) {}
  ~CHipEndMacro() override = default;
  int nGetNameId() const override { return m_nId; }
  bool bAcceptsSurface(const CRRoofSurface&) const override { return true; }
  int nCreate(CObject*) override {
    if (!m_pSurface || !m_pDoc) return 0;
    auto* t = new CRTruss(m_pDoc, CRTrussKind(0, 0));
    t->m_pntEnd[0] = CGPoint(100, 3000);
    t->m_pntEnd[1] = CGPoint(1000, 3000);
    m_pDoc->pGetTrussAr()->Add(t);
    m_aCreated.Add(nullptr);  // a removed truss leaves an empty entry
    m_aCreated.Add(t);
    ++m_log.nMade;
    return 1;
  }
  void vSetDefaults(CVogDoc*) override {}
  void vSetStoredValue(double) override {}
  void vOnStepUndone() override { ++m_log.nUndone; }
  void vOnRunCompleted() override { ++m_log.nCompleted; }

 private:
  int m_nId;
  CRunLog& m_log;
};

// The application's manager with a catalogue of two hip-end macros and one of
// an area type no looker finds.
class CCatalogue final : public CRMacroManagerServices {
 public:
  explicit CCatalogue(CRunLog& log) {
    const auto make = [&log](int nId, int nType) {
      return CRTrussMacroEntry{
          [&log, nId, nType](CVogDoc* pDoc) -> CRTrussMacroBas* { return new CHipEndMacro(pDoc, nId, nType, log); },
          {}};
    };
    m_manager.vSetCatalogue({make(64219, 2), make(64220, 2), make(64221, 999)});
  }
  CRMacroManager* pGetMacroManager() override { return &m_manager; }
  CRMacroManager m_manager;
};

// The truss-macro dialog: answers each area with a result and its last
// candidate, and keeps what it was shown.
class CDialog final : public CRTrussAreaDialogServices {
 public:
  int nRunForArea(CVogDoc*, const CRTrussArea& area, int nSelect, bool bFinishing, int& nChosen) override {
    std::vector<int> ids;
    for (int i = 0; i < area.nGetCandidateCount(); ++i) ids.push_back(area.pGetCandidate(i)->nGetNameId());
    shown.push_back({area.nGetAreaType(), ids, nSelect, bFinishing});
    nChosen = area.nGetCandidateCount() - 1;
    return nResult;
  }
  struct CShown {
    int nAreaType;
    std::vector<int> ids;
    int nSelect;
    bool bFinishing;
  };
  std::vector<CShown> shown;
  int nResult = CRTrussAreaRun::kNext;
};

TEST(TrussAreaRunTest, ChosenMacrosMakeTheirTrussesAsOneUndoStep) {
  CHipRoof roof;
  roof.doc.m_nDesignCode = 4242;  // a code the INI does not know offers every macro
  CRunLog log;
  CCatalogue catalogue(log);
  CDialog dialog;
  dialog.nResult = CRTrussAreaRun::kFinish;
  const TRServiceScope<CRMacroManagerServices> s1(&catalogue);
  const TRServiceScope<CRTrussAreaDialogServices> s2(&dialog);
  const int nUndo = roof.doc.m_pData->m_Undo.nGetCount();
  CRTrussAreaRun run(CRTrussAreaRun::kFinish);
  run.vRun(&roof.doc);
  // Both hip ends are offered in the hip step; the other areas of a hip roof
  // have no macro of their type and are skipped without a dialog.
  ASSERT_EQ(dialog.shown.size(), 2u);
  for (const CDialog::CShown& s : dialog.shown) {
    EXPECT_EQ(s.nAreaType, 2);
    EXPECT_EQ(s.ids, (std::vector<int>{64219, 64220})) << "the offered macros of the area's type";
    EXPECT_TRUE(s.bFinishing) << "start mode 5, then each finish, opens the next dialog finishing";
  }
  EXPECT_EQ(dialog.shown[0].nSelect, 0) << "no choice yet, no first choice: the first candidate";
  EXPECT_EQ(dialog.shown[1].nSelect, 1) << "the choice just made for the area type";
  EXPECT_EQ(run.nGetAreaTotal(), 2);
  EXPECT_EQ(log.nMade, 2);
  EXPECT_EQ(roof.doc.pGetTrussAr()->GetSize(), 2);
  EXPECT_EQ(log.nCompleted, 4) << "every candidate of every kept area hears the run completed";
  EXPECT_EQ(log.nUndone, 0);
  EXPECT_EQ(roof.doc.m_pData->m_Undo.nGetCount(), nUndo + 1) << "one undo step";
  EXPECT_EQ(nGetRememberedChoice(&roof.doc, 2), 64220);
}

TEST(TrussAreaRunTest, CancelOrNoDialogMakesNothing) {
  struct Case {
    const char* pszName;
    bool bDialog;
    int nResult;
  };
  const Case cases[] = {{"cancel", true, CRTrussAreaRun::kCancel}, {"no dialog", false, CRTrussAreaRun::kNext}};
  for (const Case& c : cases) {
    CHipRoof roof;
    CRunLog log;
    CCatalogue catalogue(log);
    CDialog dialog;
    dialog.nResult = c.nResult;
    const TRServiceScope<CRMacroManagerServices> s1(&catalogue);
    const TRServiceScope<CRTrussAreaDialogServices> s2(c.bDialog ? &dialog : nullptr);
    const int nUndo = roof.doc.m_pData->m_Undo.nGetCount();
    CRTrussAreaRun run(0);
    run.vRun(&roof.doc);
    EXPECT_EQ(run.nGetAreaTotal(), 0) << c.pszName;
    EXPECT_EQ(log.nMade, 0) << c.pszName;
    EXPECT_EQ(roof.doc.pGetTrussAr()->GetSize(), 0) << c.pszName;
    EXPECT_EQ(roof.doc.m_pData->m_Undo.nGetCount(), nUndo) << c.pszName << ": the undo step is dropped";
    EXPECT_EQ(dialog.shown.size(), c.bDialog ? 1u : 0u) << c.pszName;
  }
}

TEST(TrussAreaRunTest, AClosedDocumentLeavesNoChoiceBehind) {
  // The document's services forget its truss-macro choices as it goes.
  vInstallModel();
  auto pDoc = std::make_unique<CVogDoc>();
  const CVogDoc* pGone = pDoc.get();
  CRunLog log;
  const CHipEndMacro macro(pDoc.get(), 4711, 3, log);
  vRememberChoice(pDoc.get(), macro);
  EXPECT_EQ(nGetRememberedChoice(pGone, 3), 4711);
  EXPECT_EQ(nGetRememberedChoice(pGone, 2), -1);
  pDoc.reset();
  EXPECT_EQ(nGetRememberedChoice(pGone, 3), -1);
}

// The sample house as the generator writes it, read into a document of its own.
struct CSampleHouse {
  CSampleHouse() {
    CFile file(TEGVALD_TEST_DATA "/house_466.vgp", CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
  }
  // The house without its trusses: nothing blocks an area any more.
  void vDeleteTrusses() {
    CRTrussAr& trusses = *doc.pGetTrussAr();
    std::vector<CObject*> owned(trusses.begin(), trusses.end());
    trusses.RemoveAll();
    for (CObject* p : owned) delete p;
  }
  struct CModel {
    CModel() { vInstallModel(); }
  } model;
  CVogDoc doc;
};

// The valley areas the two valley lookers offer: their outlines in order.
std::vector<std::vector<CGPoint>> LookForValleys(CVogDoc& doc, unsigned char bFlag) {
  CRValleyLooker looker(&doc, bFlag);
  CRTrussAreaList areas;
  looker.vLookAll(areas);
  std::vector<std::vector<CGPoint>> out;
  for (const auto& a : areas) out.emplace_back(a->GetOutline().begin(), a->GetOutline().end());
  return out;
}

// The sample house is one hip roof: 13 x 9 m, eaves at 2400, ridge from
// (4000, 4000) to (8000, 4000). A hip roof has no valley, so no face of it
// is offered as one, with the sample's trusses or without.
TEST(RoofLookersTest, TheSampleHousesHipRoofHasNoValley) {
  CSampleHouse house;
  ASSERT_FALSE(house.doc.bLastSerializeFailed());
  ASSERT_EQ(house.doc.pGetRoofPlaneAr()->GetSize(), 1);
  EXPECT_TRUE(LookForValleys(house.doc, 0).empty());
  EXPECT_TRUE(LookForValleys(house.doc, 1).empty());
  house.vDeleteTrusses();
  EXPECT_TRUE(LookForValleys(house.doc, 0).empty());
  EXPECT_TRUE(LookForValleys(house.doc, 1).empty());
}

// A 4 m wing added to the sample house, north from its ridge over x 4000 to
// 8000 at the main roof's pitch: its ridge (1400 above its eaves at 2400)
// meets the main north face at (6000, 6500), and its valleys run down to the
// main eaves at (4000, 8500) and (8000, 8500).
TEST(RoofLookersTest, AWingOnTheSampleHouseMakesOneValley) {
  CSampleHouse house;
  ASSERT_FALSE(house.doc.bLastSerializeFailed());
  house.vDeleteTrusses();
  CRRoofPlane* pMain = house.doc.pGetRoofPlaneAr()->pGetAt(0);
  const double dPitch = pMain->pGetSurface(0)->dGetPlaneAngle();
  for (int i = 0; i < pMain->nGetSurfaceCount(); ++i) pMain->pGetSurface(i)->m_bKeepCrossingPath = true;
  auto* pWing = new CRRoofPlane;
  const CGPoint c[4] = {{4000, 14000}, {4000, 4000}, {8000, 4000}, {8000, 14000}};
  for (int i = 0; i < 4; ++i) pWing->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  pWing->vAdd(&house.doc);
  for (int k : {0, 2}) {
    CRRoofSurface* s = pWing->pAddSurface(pWing->pGetLineAt(k), dPitch);
    s->vSetBaseHeight(0, 2400);
    s->vSetBaseHeight(1, 2400);
    s->m_bJoinAtTop = 1;
    s->m_bFollowOutline = 1;
  }
  house.doc.pGetRoofPlaneAr()->vRecutSurfaces();
  const auto valleys = LookForValleys(house.doc, 0);
  ASSERT_EQ(valleys.size(), 1u);
  const CGPoint want[3] = {{8000, 8500}, {4000, 8500}, {6000, 6500}};
  ASSERT_EQ(valleys[0].size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(valleys[0][i].bSame2D(want[i])) << i << ": " << valleys[0][i].x << ", " << valleys[0][i].y;
  EXPECT_TRUE(LookForValleys(house.doc, 1).empty()) << "the wing's ridge does not run on over the main roof";
}

}  // namespace
