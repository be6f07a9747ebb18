// What the plan's trusses draw from beyond themselves: the project's
// settings (mark formats, girder prefix, shared marks, leader offset, design
// code) and the data linked to a truss (a beam's steel plate, a wind brace's
// design records). A view that kept its truss passes shows an edit of any
// of them in its next pictures as a view painting the edited project afresh
// does; an edit through the project that changes nothing drawn leaves the
// kept passes replayed; trusses drawing from files or from other objects of
// the project keep their frame from being kept.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "annotation/groupmark.h"
#include "bracing/infill.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/truss_main_types.h"
#include "plan_picture_support.h"
#include "platform/service.h"
#include "truss/steel_beam_plate.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "truss/truss_services.h"
#include "views/plan_pass_replay.h"
#include "views/vogview.h"

namespace {

using CProject = plantest::CThreeTrussProject;
using Paint = CRPlanPassReplay::Paint;

// Design D1 with its supports on neighbouring trusses (kind 4).
const char* const kDesignOnNeighbours =
    "[Result]\nStatus=2\n[Geo_Kbw]\nMember_no=3\n"
    "Member_1=45,4,0,0,3000,2100,3000,1920,253,0,0,1,0\n"
    "Member_2=45,4,3000,2100,6000,0,5747,0,3000,1920,0,2,0\n"
    "Member_3=45,4,0,0,6000,0,6000,120,0,120,0,3,0\n"
    "[Load_Trans]\nSup_No=2\nSup_1=4,75,0,150,2\nSup_2=4,5925,0,150,2\n";

class PlanReplayProjectTest : public plantest::PlanReplayTest {
 protected:
  void SetUp() override {
    PlanReplayTest::SetUp();
    m_folder.Write("D4.kbi", kDesignOnNeighbours);
  }
};

// The view of the tests' fixtures, showing these display items as well.
std::unique_ptr<CVogView> View(CVogDoc& doc, const std::vector<int>& alsoShown) {
  auto view = plantest::TrussMarksView(doc);
  for (int nItem : alsoShown) view->m_ShowMode.vSetValue(nItem, 1);
  return view;
}

void vPaint(CVogView& view, int nTimes) {
  for (int i = 0; i < nTimes; ++i) {
    view.vRedraw();
    view.GetPicture();
  }
}

CRFormats& Formats(CProject& p) { return *p.doc.pGetFormats(); }
CRSteelBeamPlate& Plate(CRTruss& t) { return t.pGetLoads()->m_SteelBeamPlate; }

struct CEdit {
  const char* pszWhat;
  std::vector<int> alsoShown;
  std::function<void(CProject&)> prepare;  // before the first paint
  std::function<void(CProject&)> edit;
};

// One edit for each value a truss's drawing reads beyond the truss itself.
std::vector<CEdit> Edits() {
  return {
      {"the formats no longer show the kind's mark",
       {},
       nullptr,
       [](CProject& p) { Formats(p).vSetShowMark(0, 0, false); }},
      {"the formats give the kind a colour of its own",
       {SHOW_TRUSS_KIND_COLOURS},
       nullptr,
       [](CProject& p) {
         Formats(p).vSetOwnColor(0, 0, true);
         Formats(p).vSetColor(0, 0, RGB(200, 40, 40));
       }},
      {"the girder prefix changed",
       {},
       [](CProject& p) { p.Truss(1).vSetGirder(true); },
       [](CProject& p) { p.doc.vSetCommonString(kCommonTextGirderPrefix, "GIRDER-"); }},
      {"marks shared in a group mark",
       {},
       [](CProject& p) {
         // The label of a truss in a group mark shows what its mark text
         // holds beyond the mark ("2x").
         p.Truss(1).iSetMark("T2");
         p.Truss(1).vSetPlies(2, false);
         p.doc.vSetCommonShort(kCommonShortSharedMarks, 0);
         auto* pGroup = new CRGroupmark(&p.doc);
         p.doc.m_pData->m_Groupmarks.Add(pGroup);
         pGroup->vAddTruss(&p.Truss(1));
       },
       [](CProject& p) { p.doc.vSetCommonShort(kCommonShortSharedMarks, 1); }},
      {"a moved label no longer led",
       {},
       [](CProject& p) {
         p.doc.vSetCommonDouble(kCommonRealLeaderOffset, 100);
         p.Truss(1).vSetMarkOffset(CGPoint(1500, 0));
       },
       [](CProject& p) { p.doc.vSetCommonDouble(kCommonRealLeaderOffset, 5000); }},
      {"a design code under which the kind is not valid",
       {},
       [](CProject& p) {
         p.Truss(1).m_nSubType = 4;
         p.doc.vSetDesignCode(7);
       },
       [](CProject& p) { p.doc.vSetDesignCode(3); }},
      {"a beam's steel plate narrowed",
       {},
       [](CProject& p) {
         p.Truss(1).m_nMainType = kMainTypeBeam;
         p.Truss(1).m_nDesignStatus = 0;
         p.Truss(1).vSetPlies(3, false);
         Plate(p.Truss(1)).m_bUsed = true;
         Plate(p.Truss(1)).m_dWidth = 120;
       },
       [](CProject& p) { Plate(p.Truss(1)).m_dWidth = 40; }},
      {"a wind brace's band depths",
       {},
       [](CProject& p) {
         CRTruss& t = p.Truss(1);
         t.m_nMainType = kMainTypeWindBrace;
         t.m_nDesignStatus = 0;
         t.m_dDepth = 600;
         t.m_dTilt = 90;
         t.vSetDimensionValue(36, 60);
         t.vSetDimensionValue(37, 60);
       },
       [](CProject& p) { p.Truss(1).vSetDimensionValue(36, 200); }},
  };
}

// After two paints kept and replayed the passes, an edit of what the
// trusses draw from shows in the next two pictures, each that of a view
// painting the edited project afresh.
TEST_F(PlanReplayProjectTest, AnEditOfWhatATrussDrawsFromShowsInTheNextPictures) {
  for (const CEdit& e : Edits()) {
    SCOPED_TRACE(e.pszWhat);
    CProject kept(m_folder);
    if (e.prepare) e.prepare(kept);
    auto view = View(kept.doc, e.alsoShown);
    view->vFitToExtents(true);
    vPaint(*view, 3);
    ASSERT_EQ(view->Replay().LastPaint(), Paint::kReplay) << "the frame is kept before the edit";
    const QImage before = view->GetPicture().copy();

    e.edit(kept);
    CProject fresh(m_folder);
    if (e.prepare) e.prepare(fresh);
    e.edit(fresh);
    for (const char* pszPaint : {"first paint after the edit", "second paint after the edit"}) {
      SCOPED_TRACE(pszPaint);
      vPaint(*view, 1);
      const QImage after = view->GetPicture().copy();
      EXPECT_NE(after, before) << "the edit shows";
      const auto [freshPicture, sFreshRecords] = plantest::FreshPaint(fresh.doc, *view);
      EXPECT_EQ(after, freshPicture);
      EXPECT_EQ(plantest::sPlanRecords(view->m_PntBuffer, kept.doc), sFreshRecords);
    }
  }
}

// Edits through the project that change nothing the trusses draw: the
// kept passes are replayed at the next paint, giving the same picture.
TEST_F(PlanReplayProjectTest, AnEditThatChangesNothingDrawnIsReplayed) {
  struct CCase {
    const char* pszWhat;
    std::function<void(CProject&)> edit;
  };
  const CCase cases[] = {
      {"the model generation raised", [](CProject& p) { p.doc.vRaiseModelGeneration(); }},
      {"the project marked changed", [](CProject& p) { p.doc.vSetChanged(); }},
      {"a setting no truss here draws with",
       [](CProject& p) {
         p.doc.vSetCommonShort(kCommonShortHipType, 2);
         p.doc.vSetChanged();
       }},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CProject kept(m_folder);
    auto view = View(kept.doc, {});
    view->vFitToExtents(true);
    vPaint(*view, 3);
    ASSERT_EQ(view->Replay().LastPaint(), Paint::kReplay);
    const QImage before = view->GetPicture().copy();
    const std::string sRecords = plantest::sPlanRecords(view->m_PntBuffer, kept.doc);
    const unsigned long long nGeneration = kept.doc.nGetModelGeneration();
    c.edit(kept);
    ASSERT_NE(kept.doc.nGetModelGeneration(), nGeneration) << "the project was told";
    vPaint(*view, 1);
    EXPECT_EQ(view->Replay().LastPaint(), Paint::kReplay);
    EXPECT_EQ(view->GetPicture(), before);
    EXPECT_EQ(plantest::sPlanRecords(view->m_PntBuffer, kept.doc), sRecords);
  }
}

// An infill section that draws its part at the truss, as the bracing
// answers for a section at its first truss before that is designed.
class CDrawingInfill : public CRTrussBracingServices {
 public:
  int nBraceFlag(CVogDoc&) override { return 0; }
  void vDrawInfillPart(CObject&, const CRTruss&, CDC*, CRDrawContext&, short) override {}
  bool bInfillPartDrawn(CObject&, const CRTruss&) override { return true; }
};

// Trusses whose drawing reads the files or other objects of the project
// than those linked to them at each paint: they are drawn anew every time,
// the others replayed around them, and the picture is a fresh view's.
TEST_F(PlanReplayProjectTest, TrussesDrawingFromOtherObjectsAreDrawnAtEveryPaint) {
  CDrawingInfill infill;
  TRServiceScope<CRTrussBracingServices> scope(&infill);
  CRInfillSection section(nullptr);
  struct CCase {
    const char* pszWhat;
    std::vector<int> alsoShown;
    std::function<void(CProject&)> prepare;
  };
  const CCase cases[] = {
      {"a ladder beside a truss",
       {},
       [](CProject& p) {
         p.Truss(1).vSetLadder(true);
         p.Truss(1).vSetLadderCount(2);
       }},
      {"a ladder truss",
       {},
       [](CProject& p) {
         p.Truss(1).m_nMainType = kMainTypeLadder;
         p.Truss(1).m_nDesignStatus = 0;
       }},
      {"a wall panel without members",
       {SHOW_TRUSS_OUTLINES},
       [](CProject& p) {
         // Its design file is missing: it looks for its members at each paint.
         p.Truss(1).m_nMainType = kMainTypeWallPanel;
         p.Truss(1).m_nDesignStatus = 0;
         p.Truss(1).m_sDesignName = "NOFILE";
       }},
      {"supports on the neighbouring trusses", {}, [](CProject& p) { p.Truss(1).m_sDesignName = "D4"; }},
      {"an infill section's part", {}, [&section](CProject& p) { p.Truss(1).m_aInfill.Add(&section); }},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CProject kept(m_folder);
    c.prepare(kept);
    auto view = View(kept.doc, c.alsoShown);
    view->vFitToExtents(true);
    for (Paint paint : {Paint::kDraw, Paint::kKeep, Paint::kPatch, Paint::kPatch}) {
      vPaint(*view, 1);
      EXPECT_EQ(view->Replay().LastPaint(), paint);
    }
    EXPECT_EQ(view->Replay().nPatched(), 1);
    const QImage picture = view->GetPicture().copy();
    const std::string sRecords = plantest::sPlanRecords(view->m_PntBuffer, kept.doc);
    const auto [freshPicture, sFreshRecords] = plantest::FreshPaint(kept.doc, *view);
    EXPECT_EQ(picture, freshPicture);
    EXPECT_EQ(sRecords, sFreshRecords);
    kept.Truss(1).m_aInfill.RemoveAll();
  }
}

}  // namespace
