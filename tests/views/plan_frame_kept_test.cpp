// A plan view that has painted a project keeps much of what it drew between
// paints: each truss's member rectangles, supports, label places and angle.
// After an edit, the next picture of that view is the picture a view that
// never painted the project before would draw of the same edited project:
// nothing kept survives a change of what it was made from.
#include <gtest/gtest.h>

#include <QImage>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "annotation/line.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "model/colors.h"
#include "model/display_items.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "model/plan_fingerprint.h"
#include "plan_picture_support.h"
#include "support/temp_folder.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "views/plan_pass_replay.h"
#include "views/vogview.h"

namespace {

using CKeptFrameProject = plantest::CThreeTrussProject;

std::unique_ptr<CVogView> KeptFrameView(CVogDoc& doc) { return plantest::TrussMarksView(doc); }

using PlanFrameKeptTest = plantest::PlanPictureTest;

TEST_F(PlanFrameKeptTest, TheNextPictureAfterAnEditIsThatOfAViewPaintingAfresh) {
  struct Edit {
    const char* pszWhat;
    std::function<void(CKeptFrameProject&)> apply;
  };
  const Edit edits[] = {
      {"moved", [](CKeptFrameProject& p) { p.Truss(1).vMove(300, -200); }},
      {"mark changed", [](CKeptFrameProject& p) { p.Truss(1).iSetMark("LONGER MARK 77"); }},
      {"selected", [](CKeptFrameProject& p) { p.doc.m_pSelection->Add(&p.Truss(1)); }},
      {"its layer hidden",
       [](CKeptFrameProject& p) {
         CRLayers* pLayers = p.doc.pGetLayers();
         const int nLayer = pLayers->nAdd("Hidden", false);
         p.Truss(1).vSetLayer(nLayer);
         pLayers->vSet(nLayer, "Hidden", false, false);
       }},
      {"two plies", [](CKeptFrameProject& p) { p.Truss(1).vSetPlies(2, false); }},
      {"turned", [](CKeptFrameProject& p) { p.Truss(1).vRotate(CGPoint(2200, 4000), 20); }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.pszWhat);
    CKeptFrameProject kept(m_folder);
    auto keptView = KeptFrameView(kept.doc);
    keptView->vFitToExtents(true);
    keptView->vRedraw();
    const QImage before = keptView->GetPicture().copy();
    // A second paint, so that everything a paint keeps is kept.
    keptView->vRedraw();
    ASSERT_EQ(keptView->GetPicture(), before);

    edit.apply(kept);
    keptView->vRedraw();
    const QImage after = keptView->GetPicture().copy();
    const std::string sKeptRecords = plantest::sPlanRecords(keptView->m_PntBuffer, kept.doc);
    EXPECT_NE(after, before) << "the edit shows";

    // The same project made anew, edited the same way, painted once by a new
    // view with the same transformation.
    CKeptFrameProject fresh(m_folder);
    edit.apply(fresh);
    auto freshView = KeptFrameView(fresh.doc);
    freshView->m_Transform = keptView->m_Transform;
    freshView->vRedraw();
    EXPECT_EQ(after, freshView->GetPicture());
    EXPECT_EQ(sKeptRecords, plantest::sPlanRecords(freshView->m_PntBuffer, fresh.doc));
    kept.doc.m_pSelection->RemoveAll();
    fresh.doc.m_pSelection->RemoveAll();
  }
}

// Every colour a truss may draw with changed, after two paints, to one no
// default uses: the next picture shows it and is that of a new view drawing
// the passes afresh. Colour numbers count from 1.
void vCheckAChangedColourShows(const CTempFolder& folder) {
  CKeptFrameProject kept(folder);
  auto keptView = KeptFrameView(kept.doc);
  keptView->vFitToExtents(true);
  keptView->vRedraw();
  const QImage before = keptView->GetPicture().copy();
  keptView->vRedraw();
  ASSERT_EQ(keptView->GetPicture(), before);
  QImage after, freshPicture;
  {
    const plantest::CAllColoursChanged colours(RGB(1, 2, 3));
    ASSERT_TRUE(colours.bChanged());
    keptView->vRedraw();
    after = keptView->GetPicture().copy();
    const bool bReplay = CRPlanPassReplay::bEnabled();
    CRPlanPassReplay::vSetEnabled(false);
    CKeptFrameProject fresh(folder);
    auto freshView = KeptFrameView(fresh.doc);
    freshView->m_Transform = keptView->m_Transform;
    freshView->vRedraw();
    freshPicture = freshView->GetPicture().copy();
    CRPlanPassReplay::vSetEnabled(bReplay);
  }
  EXPECT_NE(after, before) << "the colours show";
  EXPECT_EQ(after, freshPicture);
}

// The colours are the program's, not the project's: a changed colour shows
// in the next picture of a view that painted with the old one.
TEST_F(PlanFrameKeptTest, AChangedColourShowsInTheNextPicture) { vCheckAChangedColourShows(m_folder); }

// The truss passes replayed from one paint to the next (on by default; set
// on here whatever the environment says). Every change below reaches the
// paint either through the project (what the trusses draw from it), through
// the trusses' fingerprints or through what else the replay compares (the
// selection, the view's settings and transformation, the layer table, the
// colours); the next picture and snapping records are those the passes
// drawing afresh give, in a view that does not replay.
using PlanPassReplayTest = plantest::PlanReplayTest;

// The paint after an edit drew the passes; those after it keep them and
// replay them: the same picture and records. (Reading a truss's members,
// those of a fresh project made meanwhile, may start the keeping over once:
// the paint after it draws again.) A truss whose drawing reads more than
// itself (a ladder) is drawn anew at every paint, the others replayed: there
// the last paint patches.
void vExpectKeptAndReplayed(CVogView& view, CVogDoc& doc, const QImage& picture, const std::string& sRecords,
                            CRPlanPassReplay::Paint last = CRPlanPassReplay::Paint::kReplay) {
  for (const char* pszPaint : {"drawing or keeping", "keeping", "replaying"}) {
    SCOPED_TRACE(pszPaint);
    view.vRedraw();
    EXPECT_EQ(view.GetPicture(), picture);
    EXPECT_EQ(plantest::sPlanRecords(view.m_PntBuffer, doc), sRecords);
  }
  EXPECT_EQ(view.Replay().LastPaint(), last);
}

// The second truss on a visible layer of its own (layer 1), every visible
// layer shown, before anything is painted.
void vPutSecondTrussOnALayer(CKeptFrameProject& p) {
  CRLayers* pLayers = p.doc.pGetLayers();
  pLayers->vSetOnlyCurrent(false);
  p.Truss(1).vSetLayer(pLayers->nAdd("Own", false));
}

TEST_F(PlanPassReplayTest, EveryKeyedChangeShowsInTheNextPicture) {
  struct Edit {
    const char* pszWhat;
    std::function<void(CKeptFrameProject&)> apply;  // the project's part
    std::function<void(CVogView&)> viewEdit;        // the view's part
  };
  const Edit edits[] = {
      {"moved, the project told",
       [](CKeptFrameProject& p) {
         p.Truss(1).vMove(300, -200);
         p.doc.vSetChanged();
       },
       nullptr},
      {"mark changed, the project marked modified",
       [](CKeptFrameProject& p) {
         p.Truss(1).iSetMark("LONGER MARK 77");
         p.doc.SetModifiedFlag(true);
       },
       nullptr},
      {"two plies after an undo snapshot",
       [](CKeptFrameProject& p) {
         p.doc.vAddUndo(0);
         p.Truss(1).vSetPlies(2, false);
       },
       nullptr},
      {"selected", [](CKeptFrameProject& p) { p.doc.m_pSelection->Add(&p.Truss(1)); }, nullptr},
      {"its layer hidden",
       [](CKeptFrameProject& p) {
         CRLayers* pLayers = p.doc.pGetLayers();
         pLayers->vSet(1, pLayers->sGetName(1), false, false);
       },
       nullptr},
      {"marks no longer shown", nullptr, [](CVogView& v) { v.m_ShowMode.vSetValue(SHOW_TRUSS_MARKS, 0); }},
      {"another level shown", nullptr, [](CVogView& v) { v.m_ShowMode.vSetValue(SHOW_VIEW_LEVEL, 1); }},
      {"zoomed", nullptr, [](CVogView& v) { v.m_Transform.dScale *= 1.5; }},
      {"scrolled", nullptr, [](CVogView& v) { v.m_Transform.nOffsetX += 137; }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.pszWhat);
    CKeptFrameProject kept(m_folder);
    vPutSecondTrussOnALayer(kept);
    auto keptView = KeptFrameView(kept.doc);
    keptView->vFitToExtents(true);
    keptView->vRedraw();
    const QImage before = keptView->GetPicture().copy();
    // The second paint keeps the passes (the first drew them as without the
    // replay), giving the same picture.
    keptView->vRedraw();
    ASSERT_EQ(keptView->GetPicture(), before);

    if (edit.apply) edit.apply(kept);
    if (edit.viewEdit) edit.viewEdit(*keptView);
    keptView->vRedraw();
    const QImage after = keptView->GetPicture().copy();
    EXPECT_NE(after, before) << "the edit shows";
    const std::string sKeptRecords = plantest::sPlanRecords(keptView->m_PntBuffer, kept.doc);

    CKeptFrameProject fresh(m_folder);
    vPutSecondTrussOnALayer(fresh);
    if (edit.apply) edit.apply(fresh);
    const auto [freshPicture, sFreshRecords] = plantest::FreshPaint(fresh.doc, *keptView);
    EXPECT_EQ(after, freshPicture);
    EXPECT_EQ(sKeptRecords, sFreshRecords);

    vExpectKeptAndReplayed(*keptView, kept.doc, after, sKeptRecords);
    kept.doc.m_pSelection->RemoveAll();
    fresh.doc.m_pSelection->RemoveAll();
  }
}

// The colours are the program's: the replay compares them.
TEST_F(PlanPassReplayTest, AChangedColourShowsInTheNextPicture) { vCheckAChangedColourShows(m_folder); }

// The insertion cross is drawn over the passes at every paint, so the
// replay does not compare it: moving it changes the picture while the
// trusses are replayed, and the picture is still a fresh view's.
TEST_F(PlanPassReplayTest, TheInsertionCrossIsNotKeptAndStillShows) {
  CKeptFrameProject kept(m_folder);
  auto keptView = KeptFrameView(kept.doc);
  keptView->vFitToExtents(true);
  keptView->vRedraw();
  const QImage before = keptView->GetPicture().copy();
  keptView->vRedraw();
  ASSERT_EQ(keptView->GetPicture(), before);  // this paint keeps the passes
  keptView->m_pntInsert = CGPoint(2200, 4000);
  keptView->vRedraw();
  const QImage after = keptView->GetPicture().copy();
  EXPECT_NE(after, before);
  CKeptFrameProject fresh(m_folder);
  auto freshView = KeptFrameView(fresh.doc);
  CRPlanPassReplay::vSetEnabled(false);
  freshView->m_Transform = keptView->m_Transform;
  freshView->m_pntInsert = keptView->m_pntInsert;
  freshView->vRedraw();
  EXPECT_EQ(after, freshView->GetPicture());
}

// A view painted three times, the third replaying the kept passes.
std::unique_ptr<CVogView> ReplayingView(CKeptFrameProject& project) {
  auto view = KeptFrameView(project.doc);
  view->vFitToExtents(true);
  for (int i = 0; i < 3; ++i) {
    view->vRedraw();
    view->GetPicture();
  }
  EXPECT_EQ(view->Replay().LastPaint(), CRPlanPassReplay::Paint::kReplay);
  return view;
}

// The drawing objects are drawn before the trusses, and no truss reads
// them: with lines added and taken away, the truss passes are still
// replayed, their snapping entries now at other places in the point buffer
// than the paints before put them (more entries before them, then fewer).
// Each paint gives the picture and the records of a view painting the
// project for the first time.
TEST_F(PlanPassReplayTest, ReplayedEntriesStayRightWhenTheEntriesBeforeThemChange) {
  using CSegments = std::vector<std::pair<CGPoint, CGPoint>>;
  const CSegments one{{CGPoint(300, 3000), CGPoint(900, 3000)}};
  const CSegments three{one[0], {CGPoint(300, 3500), CGPoint(900, 3500)}, {CGPoint(300, 4000), CGPoint(900, 4200)}};
  const auto vSetLines = [](CKeptFrameProject& p, const CSegments& lines) {
    while (!p.doc.m_DrawObjs.IsEmpty()) delete p.doc.m_DrawObjs.RemoveTail();
    for (const auto& [from, to] : lines) p.doc.vAddToDrawList(new CRLine(from, to), 0);
  };
  CKeptFrameProject kept(m_folder);
  vSetLines(kept, one);
  auto view = KeptFrameView(kept.doc);
  view->m_ShowMode.vSetValue(SHOW_DRAWING_OBJECTS, 1);
  view->vFitToExtents(true);
  // The fresh views' pictures first: making a project's trusses counts as a
  // change of every member outline, which the kept view's fingerprints see.
  const auto Fresh = [&](const CSegments& lines) {
    CKeptFrameProject fresh(m_folder);
    vSetLines(fresh, lines);
    return plantest::FreshPaint(fresh.doc, *view);
  };
  const auto more = Fresh(three);
  const auto none = Fresh({});
  for (int i = 0; i < 4; ++i) {
    view->vRedraw();
    view->GetPicture();
  }
  ASSERT_EQ(view->Replay().LastPaint(), CRPlanPassReplay::Paint::kReplay);

  const auto vExpectFresh = [&](const CSegments& lines, const std::pair<QImage, std::string>& fresh,
                                const char* pszWhat) {
    SCOPED_TRACE(pszWhat);
    vSetLines(kept, lines);
    for (int i = 0; i < 2; ++i) {
      view->vRedraw();
      EXPECT_EQ(view->GetPicture(), fresh.first);
      EXPECT_EQ(view->Replay().LastPaint(), CRPlanPassReplay::Paint::kReplay) << i;
      EXPECT_EQ(plantest::sPlanRecords(view->m_PntBuffer, kept.doc), fresh.second);
    }
  };
  vExpectFresh(three, more, "two lines more");
  vExpectFresh({}, none, "no lines");
  vExpectFresh(three, more, "three lines again");
}

// A truss changed directly, its fields set and the project not told: its
// fingerprint changes, so the next paint draws the passes anew and gives
// the picture and snapping records of a view painting the changed project
// for the first time; the paints after it keep and replay that picture.
TEST_F(PlanPassReplayTest, ATrussChangedWithoutTellingTheProjectIsDrawnAnew) {
  struct Edit {
    const char* pszWhat;
    std::function<void(CKeptFrameProject&)> apply;
  };
  const Edit edits[] = {
      {"moved", [](CKeptFrameProject& p) { p.Truss(1).vMove(300, -200); }},
      {"one end moved", [](CKeptFrameProject& p) { p.Truss(1).vMovePnt(1, 400, 0); }},
      {"turned", [](CKeptFrameProject& p) { p.Truss(1).vRotate(CGPoint(2200, 4000), 20); }},
      {"mark changed", [](CKeptFrameProject& p) { p.Truss(1).iSetMark("LONGER MARK 77"); }},
      {"design name changed", [](CKeptFrameProject& p) { p.Truss(1).m_sDesignName = "D1X"; }},
      {"two plies", [](CKeptFrameProject& p) { p.Truss(1).vSetPlies(2, false); }},
      {"thicker plies", [](CKeptFrameProject& p) { p.Truss(1).m_dPlyThickness = 95; }},
      {"mark on the other side", [](CKeptFrameProject& p) { p.Truss(1).m_nMarkSide = 2; }},
      {"no longer designed", [](CKeptFrameProject& p) { p.Truss(1).m_nDesignStatus = 0; }},
      {"on a hidden layer",
       [](CKeptFrameProject& p) {
         // The layer exists, hidden, before the first paint: only the truss changes.
         p.Truss(1).vSetLayer(2);
       }},
      {"a support moved",
       [](CKeptFrameProject& p) {
         ASSERT_FALSE(p.Truss(1).m_aSupports.empty());
         p.Truss(1).m_aSupports[0].m_pntPos.x += 700;
       }},
  };
  const auto vPrepare = [](CKeptFrameProject& p) {
    CRLayers* pLayers = p.doc.pGetLayers();
    pLayers->vSetOnlyCurrent(false);
    const int nOwn = pLayers->nAdd("Own", false);
    const int nHidden = pLayers->nAdd("Hidden", false);
    pLayers->vSet(nHidden, "Hidden", false, false);
    p.Truss(1).vSetLayer(nOwn);
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.pszWhat);
    CKeptFrameProject kept(m_folder);
    vPrepare(kept);
    auto keptView = ReplayingView(kept);
    const QImage before = keptView->GetPicture().copy();
    const unsigned long long nGeneration = kept.doc.nGetModelGeneration();

    edit.apply(kept);
    ASSERT_EQ(kept.doc.nGetModelGeneration(), nGeneration) << "the project is not told";
    keptView->vRedraw();
    const QImage after = keptView->GetPicture().copy();
    // Only the changed truss is drawn anew, the others' records replayed.
    EXPECT_EQ(keptView->Replay().LastPaint(), CRPlanPassReplay::Paint::kPatch);
    EXPECT_EQ(keptView->Replay().nPatched(), 1);
    EXPECT_NE(after, before) << "the change shows";
    const std::string sKeptRecords = plantest::sPlanRecords(keptView->m_PntBuffer, kept.doc);

    CKeptFrameProject fresh(m_folder);
    vPrepare(fresh);
    // The fresh truss reads its supports on its first paint; the edit
    // needs them read.
    KeptFrameView(fresh.doc)->GetPicture();
    edit.apply(fresh);
    const auto [freshPicture, sFreshRecords] = plantest::FreshPaint(fresh.doc, *keptView);
    EXPECT_EQ(after, freshPicture);
    EXPECT_EQ(sKeptRecords, sFreshRecords);
    vExpectKeptAndReplayed(*keptView, kept.doc, after, sKeptRecords);
  }
}

// Trusses changed directly while the others are replayed are drawn anew in
// their places in the walk, between the records of the trusses before and
// after them: the picture and the snapping records (in the order the walk
// wrote them) are those of a view painting the changed project afresh.
// Trusses added or taken out change the walk: the passes are drawn whole.
TEST_F(PlanPassReplayTest, ChangedTrussesAreDrawnAnewInTheirPlaces) {
  using Paint = CRPlanPassReplay::Paint;
  struct Change {
    const char* pszWhat;
    std::function<void(CKeptFrameProject&)> apply;
    Paint paint;
    int nPatched;
    Paint settled = Paint::kReplay;  // the paints after it
  };
  const Change changes[] = {
      {"the first moved onto the second", [](CKeptFrameProject& p) { p.Truss(0).vMove(1200, 300); }, Paint::kPatch, 1},
      {"the last moved onto the first", [](CKeptFrameProject& p) { p.Truss(2).vMove(-2400, -300); }, Paint::kPatch, 1},
      {"the middle one given a ladder",
       [](CKeptFrameProject& p) {
         p.Truss(1).vSetLadder(true);
         p.Truss(1).vSetLadderCount(3);
         p.Truss(1).vSetLadderWidth(600);
       },
       Paint::kPatch, 1, Paint::kPatch},
      {"the first and the last changed",
       [](CKeptFrameProject& p) {
         p.Truss(0).iSetMark("FIRST CHANGED");
         p.Truss(2).vRotate(CGPoint(3400, 4000), 15);
       },
       Paint::kPatch, 2},
      {"every truss moved",
       [](CKeptFrameProject& p) {
         for (int i = 0; i < 3; ++i) p.Truss(i).vMove(100.0 * (i + 1), 0);
       },
       Paint::kPatch, 3},
      {"a truss added",
       [](CKeptFrameProject& p) {
         auto* t = new CRTruss(&p.doc, CRTrussKind(0, 0));
         t->iSetMark("T4");
         t->m_pntEnd[0] = CGPoint(1600, 1000);
         t->m_pntEnd[1] = CGPoint(1600, 7000);
         t->m_dPlyThickness = 45;
         t->m_nPlies = 1;
         p.doc.pGetTrussAr()->Add(t);
       },
       Paint::kDraw, 0},
      {"a truss taken out",
       [](CKeptFrameProject& p) {
         CObArray* pTrusses = p.doc.pGetTrussAr();
         std::unique_ptr<CObject> pGone(pTrusses->GetAt(1));
         pTrusses->RemoveAt(1);
       },
       Paint::kDraw, 0},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.pszWhat);
    CKeptFrameProject kept(m_folder);
    auto keptView = ReplayingView(kept);
    const QImage before = keptView->GetPicture().copy();
    change.apply(kept);
    keptView->vRedraw();
    const QImage after = keptView->GetPicture().copy();
    EXPECT_EQ(keptView->Replay().LastPaint(), change.paint);
    if (change.paint == Paint::kPatch) EXPECT_EQ(keptView->Replay().nPatched(), change.nPatched);
    EXPECT_NE(after, before) << "the change shows";
    const std::string sKeptRecords = plantest::sPlanRecords(keptView->m_PntBuffer, kept.doc);

    CKeptFrameProject fresh(m_folder);
    KeptFrameView(fresh.doc)->GetPicture();
    change.apply(fresh);
    const auto [freshPicture, sFreshRecords] = plantest::FreshPaint(fresh.doc, *keptView);
    EXPECT_EQ(after, freshPicture);
    EXPECT_EQ(sKeptRecords, sFreshRecords);
    vExpectKeptAndReplayed(*keptView, kept.doc, after, sKeptRecords, change.settled);
  }
}

// Patches one after the other: a truss changed again is drawn anew into the
// place its last patch kept, and a paint with nothing changed replays what
// the patches left. At every step the picture and records are a fresh
// view's.
TEST_F(PlanPassReplayTest, PatchesInARowKeepThePictureOfAFreshView) {
  using Paint = CRPlanPassReplay::Paint;
  struct Step {
    const char* pszWhat;
    std::function<void(CKeptFrameProject&)> apply;
    Paint paint;
  };
  const auto vMove = [](int nTruss, double dx) {
    return [nTruss, dx](CKeptFrameProject& p) { p.Truss(nTruss).vMove(dx, 0); };
  };
  const Step steps[] = {
      {"the first moved", vMove(0, 400), Paint::kPatch},       {"the first moved again", vMove(0, 300), Paint::kPatch},
      {"the first moved back", vMove(0, -700), Paint::kPatch}, {"nothing changed", nullptr, Paint::kReplay},
      {"the last moved", vMove(2, 250), Paint::kPatch},        {"nothing changed again", nullptr, Paint::kReplay},
      {"the middle one moved", vMove(1, -150), Paint::kPatch},
  };
  CKeptFrameProject kept(m_folder);
  auto view = ReplayingView(kept);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.pszWhat);
    if (step.apply) step.apply(kept);
    view->vRedraw();
    const QImage picture = view->GetPicture().copy();
    EXPECT_EQ(view->Replay().LastPaint(), step.paint);
    const std::string sRecords = plantest::sPlanRecords(view->m_PntBuffer, kept.doc);
    const auto [freshPicture, sFreshRecords] = plantest::FreshPaint(kept.doc, *view);
    EXPECT_EQ(picture, freshPicture);
    EXPECT_EQ(sRecords, sFreshRecords);
  }
}

// Edit > Undo after a move, while the moved trusses are replayed: the
// trusses are read back from the snapshot (new objects), and the next
// picture and records are those of a view painting the undone project for
// the first time.
TEST_F(PlanPassReplayTest, AnUndoneMoveIsDrawnAsAFreshViewDrawsIt) {
  CKeptFrameProject kept(m_folder);
  auto keptView = ReplayingView(kept);
  kept.doc.vAddUndo(0);
  kept.Truss(1).vMove(300, -200);
  kept.doc.SetModifiedFlag(true);
  for (int i = 0; i < 3; ++i) {
    keptView->vRedraw();
    keptView->GetPicture();
  }
  ASSERT_EQ(keptView->Replay().LastPaint(), CRPlanPassReplay::Paint::kReplay);
  const QImage moved = keptView->GetPicture().copy();
  kept.doc.OnUndo();
  keptView->vRedraw();
  const QImage undone = keptView->GetPicture().copy();
  EXPECT_NE(keptView->Replay().LastPaint(), CRPlanPassReplay::Paint::kReplay);
  EXPECT_NE(undone, moved);
  const std::string sUndoneRecords = plantest::sPlanRecords(keptView->m_PntBuffer, kept.doc);
  const auto [freshPicture, sFreshRecords] = plantest::FreshPaint(kept.doc, *keptView);
  EXPECT_EQ(undone, freshPicture);
  EXPECT_EQ(sUndoneRecords, sFreshRecords);
}

// Trusses whose drawing reads the design files at each paint (their joints
// shown) are drawn every time: nothing of such a frame is kept.
TEST_F(PlanPassReplayTest, AFrameShowingJointsIsNotKept) {
  CKeptFrameProject kept(m_folder);
  auto keptView = KeptFrameView(kept.doc);
  keptView->m_ShowMode.vSetValue(SHOW_RAFTER_JOINTS, 1);
  keptView->vFitToExtents(true);
  for (int i = 0; i < 3; ++i) {
    keptView->vRedraw();
    keptView->GetPicture();
    EXPECT_EQ(keptView->Replay().LastPaint(), CRPlanPassReplay::Paint::kDraw);
  }
}

// What is kept: a designed truss whose design file is missing reads the
// files again at each paint, so it is drawn anew every time, the others
// replayed around it; a designed basic truss (an entry of the design list,
// drawn nowhere in the plan) holds no members either, and keeps nothing
// from being replayed.
TEST_F(PlanPassReplayTest, OnlyTrussesDrawingFromFilesAreDrawnAtEveryPaint) {
  struct Case {
    const char* pszWhat;
    std::function<void(CKeptFrameProject&)> add;
    CRPlanPassReplay::Paint third;
  };
  const Case cases[] = {
      {"a designed truss without its design file",
       [](CKeptFrameProject& p) {
         auto* t = new CRTruss(&p.doc, CRTrussKind(0, 0));
         t->iSetMark("T9");
         t->m_pntEnd[0] = CGPoint(5000, 1000);
         t->m_pntEnd[1] = CGPoint(5000, 7000);
         t->m_dPlyThickness = 45;
         t->m_nPlies = 1;
         t->m_sDesignName = "NOFILE";
         t->m_nDesignStatus = 1;
         p.doc.pGetTrussAr()->Add(t);
       },
       CRPlanPassReplay::Paint::kPatch},
      {"a designed basic truss",
       [](CKeptFrameProject& p) {
         auto* t = new CRBasicTruss(&p.doc, CRTrussKind(0, 0));
         t->iSetMark("B1");
         t->m_sDesignName = "NOFILE";
         t->m_nDesignStatus = 1;
         p.doc.pGetBasicTrussAr()->Add(t);
       },
       CRPlanPassReplay::Paint::kReplay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CKeptFrameProject kept(m_folder);
    c.add(kept);
    auto view = KeptFrameView(kept.doc);
    view->vFitToExtents(true);
    const QImage first = view->GetPicture().copy();
    for (int i = 0; i < 2; ++i) {
      view->vRedraw();
      EXPECT_EQ(view->GetPicture(), first);
    }
    EXPECT_EQ(view->Replay().LastPaint(), c.third);
    if (c.third == CRPlanPassReplay::Paint::kPatch) EXPECT_EQ(view->Replay().nPatched(), 1);
  }
}

// The fingerprints are made only when the rest of the key is that of the
// last paint: a paint after the view changed (a pan, a zoom: a new frame at
// every step) makes none, the one after it makes them and keeps, the next
// replays.
TEST_F(PlanPassReplayTest, APaintAfterTheViewChangedMakesNoFingerprints) {
  class CCountedPrints : public CRPlanFingerprintServices {
   public:
    explicit CCountedPrints(CRPlanFingerprintServices* pInstalled) : m_pInstalled(pInstalled) {}
    bool bAddPlanFingerprints(const CObArray& objects, const CRShowMode& show,
                              std::vector<std::uint64_t>& out) override {
      ++m_nCalls;
      return m_pInstalled->bAddPlanFingerprints(objects, show, out);
    }
    CRPlanFingerprintServices* m_pInstalled;
    int m_nCalls = 0;
  };
  ASSERT_NE(TRService<CRPlanFingerprintServices>::Get(), nullptr) << "installed with the program's services";
  CCountedPrints counted(TRService<CRPlanFingerprintServices>::Get());
  TRServiceScope<CRPlanFingerprintServices> scope(&counted);
  CKeptFrameProject kept(m_folder);
  auto view = ReplayingView(kept);
  struct Step {
    const char* pszWhat;
    bool bZoom;
    bool bPrints;
    CRPlanPassReplay::Paint paint;
  };
  const Step steps[] = {
      {"zoomed", true, false, CRPlanPassReplay::Paint::kDraw},
      {"zoomed again", true, false, CRPlanPassReplay::Paint::kDraw},
      {"still", false, true, CRPlanPassReplay::Paint::kKeep},
      {"still again", false, true, CRPlanPassReplay::Paint::kReplay},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.pszWhat);
    if (step.bZoom) view->m_Transform.dScale *= 1.25;
    const int nBefore = counted.m_nCalls;
    view->vRedraw();
    view->GetPicture();
    EXPECT_EQ(counted.m_nCalls > nBefore, step.bPrints);
    EXPECT_EQ(view->Replay().LastPaint(), step.paint);
  }
}

// A project setting the trusses draw with (the girders' prefix), set
// without the project being told, is in no key; the update of the views that
// follows every such change drops what the view kept, and the next picture
// is a fresh view's.
TEST_F(PlanPassReplayTest, AnUpdateOfTheViewsDropsWhatWasKept) {
  CKeptFrameProject kept(m_folder);
  kept.Truss(1).vSetGirder(true);
  auto view = ReplayingView(kept);
  const QImage before = view->GetPicture().copy();
  const unsigned long long nGeneration = kept.doc.nGetModelGeneration();
  kept.doc.vSetCommonString(9, "GIRDER ");
  ASSERT_EQ(kept.doc.nGetModelGeneration(), nGeneration) << "the project is not told";
  const CGViewTransform transform = view->m_Transform;
  view->OnUpdate();
  view->m_Transform = transform;
  const QImage after = view->GetPicture().copy();
  EXPECT_NE(view->Replay().LastPaint(), CRPlanPassReplay::Paint::kReplay);
  EXPECT_NE(after, before) << "the prefix shows";
  const std::string sRecords = plantest::sPlanRecords(view->m_PntBuffer, kept.doc);
  const auto [freshPicture, sFreshRecords] = plantest::FreshPaint(kept.doc, *view);
  EXPECT_EQ(after, freshPicture);
  EXPECT_EQ(sRecords, sFreshRecords);
}

// The first zoom from a still view drops what the still frames replayed.
// The records are destroyed by a thread of their own, not in that frame;
// the frame is a fresh view's all the same, and the view keeps and replays
// again once it stands still.
TEST_F(PlanPassReplayTest, RecordsDroppedByAZoomAreDestroyedOutsideItsFrame) {
  CKeptFrameProject kept(m_folder);
  auto view = ReplayingView(kept);
  CRPlanPassReplay::vWaitForDroppedPasses();
  const std::size_t nBefore = CRPlanPassReplay::nDroppedRecordsDestroyed();
  view->m_Transform.dScale *= 1.25;
  view->vRedraw();
  const QImage zoomed = view->GetPicture().copy();
  EXPECT_EQ(view->Replay().LastPaint(), CRPlanPassReplay::Paint::kDraw);
  const auto [freshPicture, sFreshRecords] = plantest::FreshPaint(kept.doc, *view);
  EXPECT_EQ(zoomed, freshPicture);
  CRPlanPassReplay::vWaitForDroppedPasses();
  EXPECT_GT(CRPlanPassReplay::nDroppedRecordsDestroyed(), nBefore) << "the replayed records were destroyed";
  for (const CRPlanPassReplay::Paint paint : {CRPlanPassReplay::Paint::kKeep, CRPlanPassReplay::Paint::kReplay}) {
    view->vRedraw();
    EXPECT_EQ(view->GetPicture(), zoomed);
    EXPECT_EQ(view->Replay().LastPaint(), paint);
    EXPECT_EQ(plantest::sPlanRecords(view->m_PntBuffer, kept.doc), sFreshRecords);
  }
}

}  // namespace
