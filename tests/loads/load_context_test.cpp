// Whether look-alike trusses stand in the same load context: the loads other
// trusses hand them (matched by place, source mark and symmetric supports),
// the hoist loads and load-area rows on them. The program installs the
// comparison, so two trusses that carry different loads no longer share one
// design.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "loads/load_context.h"
#include "platform/service.h"
#include "truss/transfer_data.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "walls/opening.h"
#include "wiring/install_model.h"

namespace {

class LoadContextTest : public ::testing::Test {
 protected:
  void SetUp() override { vInstallModel(); }
  CRTruss* Add(double y, const char* pszMark) {
    auto* p = new CRTruss;
    p->m_nMainType = 0;
    p->m_nSubType = 0;
    p->vSetEnd(0, CGPoint(0, y, 0));
    p->vSetEnd(1, CGPoint(8000, y, 0));
    p->m_sMark = pszMark;
    p->m_sDesignName = pszMark;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  static void Receive(CRTruss& r, CRTruss* pSource, int nSupport, const CGPoint& pnt) {
    r.pGetLoads()->m_aIncoming.emplace_back(nSupport, pSource, pnt);
  }

  CVogDoc m_doc;
  CRLoadContextForTrusses m_ctx;
};

TEST_F(LoadContextTest, TheProgramComparesTheLoadContext) {
  EXPECT_NE(TRService<CRTrussContextServices>::Get(), nullptr);
  CRTruss* a = Add(0, "T1");
  CRTruss* b = Add(600, "T1");
  CRTruss* s = Add(3000, "J1");
  EXPECT_TRUE(a->bSameContext(&m_doc, *b));
  // A jack that hands its load to one of them only: they differ.
  Receive(*a, s, 0, CGPoint(2000, 0, 0));
  EXPECT_FALSE(a->bSameContext(&m_doc, *b));
}

TEST_F(LoadContextTest, TransfersMatchByPlaceAndSourceMark) {
  CRTruss* a = Add(0, "T1");
  CRTruss* b = Add(600, "T1");
  CRTruss* j1 = Add(3000, "J1");
  CRTruss* j2 = Add(3600, "J1");
  CRTruss* k = Add(4200, "K1");
  EXPECT_FALSE(m_ctx.bTransferDiffers(m_doc, *a, *b)) << "no records";
  Receive(*a, j1, 0, CGPoint(2000, 0, 0));
  EXPECT_TRUE(m_ctx.bTransferDiffers(m_doc, *a, *b)) << "counts differ";
  // A jack of the same mark, 40 farther along: the same context.
  Receive(*b, j2, 0, CGPoint(2040, 600, 0));
  EXPECT_FALSE(m_ctx.bTransferDiffers(m_doc, *a, *b));
  // 60 farther along: not.
  b->pGetLoads()->m_aIncoming.clear();
  Receive(*b, j2, 0, CGPoint(2060, 600, 0));
  EXPECT_TRUE(m_ctx.bTransferDiffers(m_doc, *a, *b));
  // At the same place but from a truss of another mark: not.
  b->pGetLoads()->m_aIncoming.clear();
  Receive(*b, k, 0, CGPoint(2000, 600, 0));
  EXPECT_TRUE(m_ctx.bTransferDiffers(m_doc, *a, *b));
  // The extra length moves the reference point back along the truss.
  b->pGetLoads()->m_aIncoming.clear();
  Receive(*b, j2, 0, CGPoint(1500, 600, 0));
  EXPECT_TRUE(m_ctx.bTransferDiffers(m_doc, *a, *b));
  b->m_dExtraLength = 500;
  EXPECT_FALSE(m_ctx.bTransferDiffers(m_doc, *a, *b));
}

TEST(LoadContext, SymmetricSupports) {
  const struct {
    std::vector<double> p;
    double dLength;
    bool bSymmetric;
  } kCases[] = {
      {{}, 8000, false},
      {{100}, 8000, false},
      {{100, 7900}, 8000, true},
      {{100, 7500}, 8000, false},        // 100 against 500 from the ends
      {{100, 4200, 7900}, 8000, true},   // the middle one 200 off the middle
      {{100, 4400, 7900}, 8000, false},  // 400 off
      {{100, 3000, 5100, 7900}, 8000, true},
      {{100, 3000, 5500, 7900}, 8000, false},
      {{100, 200, 300, 400, 500}, 8000, true},  // more than four always
  };
  for (const auto& c : kCases) EXPECT_EQ(bSymmetricSupports(c.p, c.dLength), c.bSymmetric) << c.p.size();
}

TEST_F(LoadContextTest, HoistLoadsCountOnlyOnTrussesThatTakeThem) {
  CRTruss* a = Add(0, "T1");
  CRTruss* b = Add(600, "T1");
  auto* pLine = new CRHoistLoadLine(&m_doc, CGPoint(3000, -1000, 0), CGPoint(3000, 2000, 0));
  pLine->vAdd(&m_doc);
  auto r = std::make_unique<CRHoistLoadData>();
  r->dPos = 3000;
  r->dValue = 400;
  pLine->vSetRecord(a, std::move(r));
  EXPECT_TRUE(m_ctx.bHoistLoadsDiffer(m_doc, *a, *b));
  r = std::make_unique<CRHoistLoadData>();
  r->dPos = 3010;
  r->dValue = 410;
  pLine->vSetRecord(b, std::move(r));
  EXPECT_FALSE(m_ctx.bHoistLoadsDiffer(m_doc, *a, *b)) << "within 50 and 20";
  // A line of the other side of a pair does not count for key 0.
  pLine->nSide = 1;
  std::vector<const CRHoistLoadData*> on;
  vGetTrussHoistLoads(m_doc, *a, 0, on);
  EXPECT_TRUE(on.empty());
  vGetTrussHoistLoads(m_doc, *a, -1, on);
  EXPECT_EQ(on.size(), 1u);
  a->m_bHoistLoads = false;
  vGetTrussHoistLoads(m_doc, *a, -1, on);
  EXPECT_TRUE(on.empty());
}

// Two floor trusses along y, at x = 0 and x = 5000, each able to carry the
// loads of a square floor opening of side 1200 laid against its left side.
TEST(LoadContextFloorOpenings, TheCarriedOpeningComparesItselfWithTheOther) {
  vInstallModel();
  struct Case {
    const char* what;
    short nMainA, nSubA;
    bool bOpeningA, bOpeningB;
    double dLoadChangeB;  // added to b's opening's first load at S1
    double dShiftB;       // b's opening stands this much higher along its truss
    bool bNoLoadsB;       // b's opening's loads all 0
    bool bDiffer;
  };
  const Case cases[] = {
      {"neither carries an opening", 8, 0, false, false, 0, 0, false, false},
      {"the same loads at the same places", 8, 0, true, true, 0, 0, false, false},
      {"a load 0.05 apart", 8, 0, true, true, 0.05, 0, false, false},
      {"a load 0.2 apart", 8, 0, true, true, 0.2, 0, false, true},
      {"the same loads 300 farther along", 8, 0, true, true, 0, 300, false, true},
      {"a carries loads, b none", 8, 0, true, false, 0, 0, false, true},
      {"a carries none, b carries loads", 8, 0, false, true, 0, 0, false, true},
      {"a carries none, b an opening without loads", 8, 0, false, true, 0, 0, true, false},
      {"a floor header", 5, 15, true, false, 0, 0, false, true},
      {"a roof truss: openings do not count", 0, 0, true, false, 0, 0, false, false},
      {"a trimmer of another kind", 5, 14, true, false, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVogDoc doc;
    const auto addTruss = [&](double x, short nMain, short nSub) {
      auto* t = new CRTruss(&doc, CRTrussKind(nMain, nSub));
      t->m_pntEnd[0] = CGPoint(x, -600);
      t->m_pntEnd[1] = CGPoint(x, 1800);
      doc.pGetTrussAr()->Add(t);
      return t;
    };
    const auto addOpening = [&](double x, double y) {
      auto* o = new CRFloorOpening(&doc, CGPoint(x, y), 0);
      o->m_dWidth = 1200;
      o->m_dLength = 1200;
      o->m_bInfillLoad = true;
      o->vSetLoadCorner(1);
      o->vAdd(&doc);
      return o;
    };
    CRTruss* a = addTruss(0, c.nMainA, c.nSubA);
    CRTruss* b = addTruss(5000, 8, 0);
    if (c.bOpeningA) addOpening(0, 0);
    if (c.bOpeningB) {
      CRFloorOpening* o = addOpening(5000, c.dShiftB);
      o->m_dLoad1[0] += c.dLoadChangeB;
      if (c.bNoLoadsB)
        for (int i = 0; i < 2; ++i) o->m_dLoad1[i] = o->m_dLoad2[i] = 0;
    }
    EXPECT_EQ(a->bFloorOpeningDiffers(&doc, *b), c.bDiffer);
    // Whatever the aspect's answer, two trusses with different loads share no context.
    if (c.bDiffer) {
      EXPECT_FALSE(a->bSameContext(&doc, *b));
    }
  }
}

}  // namespace
