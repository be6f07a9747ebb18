// A plan view that has painted a project keeps much of what it drew between
// paints: each truss's member rectangles, supports, label places and angle.
// After an edit, the next picture of that view is the picture a view that
// never painted the project before would draw of the same edited project:
// nothing kept survives a change of what it was made from.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <string>

#include "document/project_data.h"
#include "document/vogdoc.h"
#include "model/colors.h"
#include "model/display_items.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "plan_picture_support.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "views/vogview.h"

namespace {

// A project of three designed trusses side by side, the same each time it is made.
struct CKeptFrameProject {
  explicit CKeptFrameProject(const CTempFolder& folder) {
    doc.m_pData->m_sProjectDir = CString(folder.Path().string().c_str());
    for (int i = 0; i < 3; ++i) {
      auto* t = new CRTruss(&doc, CRTrussKind(0, 0));
      t->iSetMark(CString::Formatted("T%d", i + 1));
      t->m_pntEnd[0] = CGPoint(1000 + 1200.0 * i, 1000);
      t->m_pntEnd[1] = CGPoint(1000 + 1200.0 * i, 7000);
      t->m_dPlyThickness = 45;
      t->m_nPlies = 1;
      t->m_sDesignName = "D1";
      doc.pGetTrussAr()->Add(t);
      t->iReadDesignStatus(&doc);
    }
  }
  CRTruss& Truss(int i) { return *static_cast<CRTruss*>(doc.pGetTrussAr()->GetAt(i)); }
  CVogDoc doc;
};

// A plan view of the project showing trusses with their marks and supports,
// one side of the members.
std::unique_ptr<CVogView> KeptFrameView(CVogDoc& doc) {
  auto view = std::make_unique<CVogView>(&doc);
  view->m_Transform.nScrollMode = SCROLL_FREE;
  view->resize(400, 300);
  const auto vShow = [&] {
    view->m_ShowMode.vSetValue(SHOW_TRUSSES, 1);
    view->m_ShowMode.vSetValue(SHOW_TRUSS_MARKS, 1);
    view->m_ShowMode.vSetValue(SHOW_SUPPORT_MARKS, 1);
    view->m_ShowMode.vSetValue(SHOW_VIEW_LEVEL, 2);
  };
  vShow();
  view->OnInitialUpdate();
  vShow();
  return view;
}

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

// The colours are the program's, not the project's: a changed colour shows
// in the next picture of a view that painted with the old one.
TEST_F(PlanFrameKeptTest, AChangedColourShowsInTheNextPicture) {
  CKeptFrameProject kept(m_folder);
  auto keptView = KeptFrameView(kept.doc);
  keptView->vFitToExtents(true);
  keptView->vRedraw();
  const QImage before = keptView->GetPicture().copy();
  CRColorTable* pTable = pGetColorTable();
  ASSERT_NE(pTable, nullptr);
  // Every colour a truss may draw with, changed to one no default uses.
  // Colour numbers count from 1.
  COLORREF saved[kColorCount + 1] = {};
  for (int n = 1; n <= kColorCount; ++n) {
    saved[n] = pTable->nGetCurrent(n, false);
    pTable->vSetColor(n, RGB(1, 2, 3));
  }
  keptView->vRedraw();
  const QImage after = keptView->GetPicture().copy();
  CKeptFrameProject fresh(m_folder);
  auto freshView = KeptFrameView(fresh.doc);
  freshView->m_Transform = keptView->m_Transform;
  freshView->vRedraw();
  const QImage freshPicture = freshView->GetPicture().copy();
  for (int n = 1; n <= kColorCount; ++n) pTable->vSetColor(n, saved[n]);
  EXPECT_NE(after, before) << "the colours show";
  EXPECT_EQ(after, freshPicture);
}

}  // namespace
