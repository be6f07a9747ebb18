// In canvas mode the plan view is a window on a fixed canvas. What the
// trusses drew is kept in the canvas's logical units, so a scroll draws it
// again instead of walking the trusses: the truss passes clip to the whole
// canvas, and the picture after every scroll is the one a view that never
// painted the project draws at that scroll position, also where the scroll
// brings in what lay outside the window when the passes were kept.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <memory>
#include <string>
#include <utility>

#include "document/vogdoc.h"
#include "plan_picture_support.h"
#include "platform/qt/qpainter_dc.h"
#include "truss/truss.h"
#include "views/plan_pass_replay.h"
#include "views/vogview.h"

namespace {

using CCanvasProject = plantest::CThreeTrussProject;

// The project's trusses in canvas mode at 1 logical unit a millimetre: the
// plan (six metres tall) reaches far past the window on both sides.
std::unique_ptr<CVogView> CanvasView(CVogDoc& doc) {
  auto view = plantest::TrussMarksView(doc);
  view->m_Transform.nScrollMode = SCROLL_CANVAS;
  view->m_Transform.dScale = 1.0;
  view->m_Transform.pntOrigin = CGPoint(2200, 4000, 0);
  view->m_bCentrePending = 1;
  view->OnUpdate();
  return view;
}

// A view painting the project for the first time (the replay off), with the
// other view's transformation, display settings and scroll position.
std::pair<QImage, std::string> FreshCanvasPaint(CVogDoc& doc, CVogView& like) {
  const bool bReplay = CRPlanPassReplay::bEnabled();
  CRPlanPassReplay::vSetEnabled(false);
  auto view = CanvasView(doc);
  view->m_Transform = like.m_Transform;
  view->m_ShowMode = like.m_ShowMode;
  view->horizontalScrollBar()->setValue(like.horizontalScrollBar()->value());
  view->verticalScrollBar()->setValue(like.verticalScrollBar()->value());
  view->vRedraw();
  const QImage picture = view->GetPicture().copy();
  std::pair<QImage, std::string> result(picture, plantest::sPlanRecords(view->m_PntBuffer, doc));
  CRPlanPassReplay::vSetEnabled(bReplay);
  return result;
}

using PlanCanvasScrollTest = plantest::PlanReplayTest;

// Paints until the passes are kept (the first paint draws them, the second
// keeps them) and answers the picture.
QImage KeptPicture(CVogView& view) {
  view.vRedraw();
  const QImage first = view.GetPicture().copy();
  view.vRedraw();
  EXPECT_EQ(view.GetPicture(), first);
  EXPECT_EQ(view.Replay().LastPaint(), CRPlanPassReplay::Paint::kKeep);
  return first;
}

TEST_F(PlanCanvasScrollTest, EveryScrollReplaysTheTrussesAndShowsAFreshViewsPicture) {
  CCanvasProject project(m_folder);
  auto view = CanvasView(project.doc);
  QScrollBar* pH = view->horizontalScrollBar();
  QScrollBar* pV = view->verticalScrollBar();
  ASSERT_GT(pV->maximum(), 0) << "the canvas scrolls";
  const QImage start = KeptPicture(*view);
  const int nH = pH->value();
  const int nV = pV->value();
  // The plan is about 2,300 pixels tall at 96 dots an inch: a few pages up
  // and down bring in members, supports and marks drawn outside the window
  // when the passes were kept.
  struct Scroll {
    const char* pszWhere;
    int nH, nV;
  };
  const int nPageV = pV->pageStep();
  const int nLine = pV->singleStep();
  const Scroll scrolls[] = {
      {"a line down", nH, nV + nLine},       {"a page down", nH, nV + nPageV},
      {"two pages up", nH, nV - 2 * nPageV}, {"a line right", nH + nLine, nV - 2 * nPageV},
      {"back to the start", nH, nV},
  };
  for (const Scroll& scroll : scrolls) {
    SCOPED_TRACE(scroll.pszWhere);
    pH->setValue(scroll.nH);
    pV->setValue(scroll.nV);
    const QImage picture = view->GetPicture().copy();
    EXPECT_EQ(view->Replay().LastPaint(), CRPlanPassReplay::Paint::kReplay);
    const auto [freshPicture, sFreshRecords] = FreshCanvasPaint(project.doc, *view);
    EXPECT_EQ(picture, freshPicture);
    EXPECT_EQ(plantest::sPlanRecords(view->m_PntBuffer, project.doc), sFreshRecords);
  }
  EXPECT_EQ(view->GetPicture(), start);
}

// The picture of a canvas-mode view painting on a pixmap: every call is
// painted as it comes, none left out by the picture's test of each call.
QImage PixmapPaint(CVogDoc& doc, const CVogView& like, int nH, int nV) {
  const bool bReplay = CRPlanPassReplay::bEnabled();
  CRPlanPassReplay::vSetEnabled(false);
  auto view = CanvasView(doc);
  view->m_Transform = like.m_Transform;
  view->horizontalScrollBar()->setValue(nH);
  view->verticalScrollBar()->setValue(nV);
  QPixmap pixmap(view->viewport()->size().expandedTo(QSize(1, 1)));
  {
    QPainter painter(&pixmap);
    CQPainterDC dc(painter);
    view->OnPrepareDC(dc);
    view->OnDraw(dc);
  }
  CRPlanPassReplay::vSetEnabled(bReplay);
  return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// The view's picture leaves out what the window cannot show: a paint that
// draws the truss passes by the shown rectangle, one that keeps them by
// their records' reach, a replay by each truss's slice, and the picture by
// its test of each call. At every line of the scroll bar across the plan,
// with the window's edges crossing members, supports and marks, each of
// those pictures is the pixmap's, which leaves nothing out.
TEST_F(PlanCanvasScrollTest, WhatIsLeftOutOfTheWindowLeavesNoPixel) {
  CCanvasProject project(m_folder);
  auto kept = CanvasView(project.doc);
  KeptPicture(*kept);
  QScrollBar* pH = kept->horizontalScrollBar();
  QScrollBar* pV = kept->verticalScrollBar();
  // Rows of the window over the plan: from above its top (7000) to below
  // its foot (1000), at the logical units a pixel of this screen makes.
  const CPoint top = kept->vToScreen(CGPoint(0, 7600, 0));
  const CPoint foot = kept->vToScreen(CGPoint(0, 400, 0));
  const double d = kept->dPixelsPerLogical();
  const int nFrom = static_cast<int>(-top.y * d);
  const int nTo = static_cast<int>(-foot.y * d) - kept->viewport()->height();
  // The window's left edge across the first truss's mark, and the middle.
  const int nLeft = static_cast<int>(kept->vToScreen(CGPoint(900, 0, 0)).x * d);
  for (const int nH : {nLeft, pH->value()}) {
    for (int nV = nFrom; nV <= nTo; nV += pV->singleStep()) {
      SCOPED_TRACE(std::to_string(nH) + ", " + std::to_string(nV));
      const QImage expected = PixmapPaint(project.doc, *kept, nH, nV);
      auto fresh = CanvasView(project.doc);
      fresh->m_Transform = kept->m_Transform;
      fresh->horizontalScrollBar()->setValue(nH);
      fresh->verticalScrollBar()->setValue(nV);
      for (const CRPlanPassReplay::Paint paint :
           {CRPlanPassReplay::Paint::kDraw, CRPlanPassReplay::Paint::kKeep, CRPlanPassReplay::Paint::kReplay}) {
        fresh->vRedraw();
        EXPECT_EQ(fresh->GetPicture(), expected);
        EXPECT_EQ(fresh->Replay().LastPaint(), paint);
      }
      pH->setValue(nH);
      pV->setValue(nV);
      EXPECT_EQ(kept->GetPicture(), expected) << "kept at the start";
    }
  }
}

// A truss changed after a scroll is drawn anew in its place, the others
// replayed, and the picture is still a fresh view's.
TEST_F(PlanCanvasScrollTest, ATrussChangedAfterAScrollIsDrawnAnewInItsPlace) {
  CCanvasProject project(m_folder);
  auto view = CanvasView(project.doc);
  KeptPicture(*view);
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + view->verticalScrollBar()->pageStep());
  view->GetPicture();
  project.Truss(1).vMove(0, 2500);
  view->vRedraw();
  const QImage picture = view->GetPicture().copy();
  EXPECT_EQ(view->Replay().LastPaint(), CRPlanPassReplay::Paint::kPatch);
  const auto [freshPicture, sFreshRecords] = FreshCanvasPaint(project.doc, *view);
  EXPECT_EQ(picture, freshPicture);
  EXPECT_EQ(plantest::sPlanRecords(view->m_PntBuffer, project.doc), sFreshRecords);
}

// In free mode a pan moves the model origin, which every record depends on:
// the next paint draws the passes.
TEST_F(PlanCanvasScrollTest, APanInFreeModeDrawsThePassesAnew) {
  CCanvasProject project(m_folder);
  auto view = plantest::TrussMarksView(project.doc);
  view->vFitToExtents(true);
  KeptPicture(*view);
  view->m_Transform.pntOrigin.y += 400;
  view->vRedraw();
  view->GetPicture();
  EXPECT_EQ(view->Replay().LastPaint(), CRPlanPassReplay::Paint::kDraw);
}

}  // namespace
