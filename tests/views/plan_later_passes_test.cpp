// The truss passes after the outline pass visit only the trusses that draw
// in them, and the picture and the snapping records are those of visiting
// every truss in every pass.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "document/project_data.h"
#include "document/vogdoc.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_context_passes.h"
#include "model/layers.h"
#include "model/plan_passes.h"
#include "plan_picture_support.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "views/vogview.h"

namespace {

// A truss that logs the passes it is drawn in. With bEveryPass it hides the
// lists from its own drawing, so that it names no pass and is visited in
// every one, as every truss was before the lists.
class CPassLogTruss : public CRTruss {
 public:
  CPassLogTruss(CVogDoc* pDoc, const CRTrussKind& kind, std::set<std::pair<int, int>>* pLog, int nId, bool bEveryPass)
      : CRTruss(pDoc, kind), m_pLog(pLog), m_nId(nId), m_bEveryPass(bEveryPass) {}
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override {
    m_pLog->insert({m_nId, nPass});
    CRLaterPassLists* pLists = pCtx->pGetLaterPassLists();
    if (m_bEveryPass) pCtx->vSetLaterPassLists(nullptr);
    CRTruss::vDraw(pDC, pCtx, nMode, nPass);
    pCtx->vSetLaterPassLists(pLists);
  }

 private:
  std::set<std::pair<int, int>>* m_pLog;
  int m_nId;
  bool m_bEveryPass;
};

// Designed trusses: two plain ones, one with a ladder, a designed joist, and
// one on a hidden layer.
struct CLaterPassProject {
  CLaterPassProject(const CTempFolder& folder, bool bEveryPass) {
    doc.m_pData->m_sProjectDir = CString(folder.Path().string().c_str());
    const int nHidden = doc.pGetLayers()->nAdd("Hidden", false);
    doc.pGetLayers()->vSet(nHidden, "Hidden", false, false);
    for (int i = 0; i < 5; ++i) {
      const short nMain = i == 3 ? kMainTypeJoist : 0;
      auto* t = new CPassLogTruss(&doc, CRTrussKind(nMain, 0), &log, i, bEveryPass);
      t->m_pntEnd[0] = CGPoint(1000 + 1500.0 * i, 1000);
      t->m_pntEnd[1] = CGPoint(1000 + 1500.0 * i, 7000);
      t->m_dPlyThickness = 45;
      t->m_nPlies = 1;
      t->m_sDesignName = "D1";
      if (i == 2) {
        t->vSetLadder(true);
        t->vSetLadderCount(3);
      }
      if (i == 4) t->vSetLayer(nHidden);
      doc.pGetTrussAr()->Add(t);
      t->iReadDesignStatus(&doc);
    }
  }
  std::set<std::pair<int, int>> log;
  CVogDoc doc;
};

std::unique_ptr<CVogView> LaterPassView(CVogDoc& doc, int nExtraItem) {
  auto view = std::make_unique<CVogView>(&doc);
  view->m_Transform.nScrollMode = SCROLL_FREE;
  view->resize(400, 300);
  const auto vShow = [&] {
    for (int nItem : {int(SHOW_TRUSSES), int(SHOW_TRUSS_MARKS), int(SHOW_SUPPORT_MARKS)})
      view->m_ShowMode.vSetValue(nItem, 1);
    view->m_ShowMode.vSetValue(SHOW_VIEW_LEVEL, 2);
    if (nExtraItem >= 0) view->m_ShowMode.vSetValue(nExtraItem, 1);
  };
  vShow();
  view->OnInitialUpdate();
  vShow();
  view->vFitToExtents(true);
  return view;
}

using PlanLaterPassesTest = plantest::PlanPictureTest;

TEST_F(PlanLaterPassesTest, ThePictureIsThatOfVisitingEveryTrussInEveryPass) {
  // The settings under which a truss draws in the later passes.
  for (int nItem : {-1, int(SHOW_TRUSS_CC_BAND), int(SHOW_TRUSS_DIRECTION), int(SHOW_TRUSS_DETAIL),
                    int(SHOW_TRUSS_CENTRE), int(SHOW_RAFTER_JOINTS), int(SHOW_CEILING_SPLICES)}) {
    SCOPED_TRACE(nItem);
    CLaterPassProject listed(m_folder, false);
    CLaterPassProject every(m_folder, true);
    auto listedView = LaterPassView(listed.doc, nItem);
    auto everyView = LaterPassView(every.doc, nItem);
    listedView->vRedraw();
    everyView->vRedraw();
    EXPECT_EQ(listedView->GetPicture(), everyView->GetPicture());
    EXPECT_EQ(plantest::sPlanRecords(listedView->m_PntBuffer, listed.doc),
              plantest::sPlanRecords(everyView->m_PntBuffer, every.doc));
    EXPECT_GT(listedView->m_PntBuffer.nGetCount(), 0);
  }
}

TEST_F(PlanLaterPassesTest, ALaterPassVisitsOnlyTheTrussesThatDrawInIt) {
  CLaterPassProject listed(m_folder, false);
  auto view = LaterPassView(listed.doc, -1);
  listed.log.clear();
  view->vRedraw();
  view->GetPicture();
  const auto visited = [&](int nPass) {
    std::set<int> ids;
    for (const auto& [nId, n] : listed.log)
      if (n == nPass) ids.insert(nId);
    return ids;
  };
  // Every truss in the outline and mark passes, the hidden one included.
  EXPECT_EQ(visited(kTrussPassOutline), (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(visited(kTrussPassMarks), (std::set<int>{0, 1, 2, 3, 4}));
  // The ladder passes: the truss with a ladder; the markers: the joist; the
  // hidden truss in none. The last truss drawn (the joist, 3) is visited in
  // each, drawing nothing, so that it leaves the context as the whole walk.
  EXPECT_EQ(visited(kTrussPassLadderOutline), (std::set<int>{2, 3}));
  EXPECT_EQ(visited(kTrussPassLadderCentre), (std::set<int>{2, 3}));
  EXPECT_EQ(visited(kTrussPassMarkers), (std::set<int>{3}));
  EXPECT_EQ(visited(kTrussPassDetail), (std::set<int>{3}));
  EXPECT_EQ(visited(kTrussPassCentreLines), (std::set<int>{3}));

  // With the band shown every truss draws in every pass but the hidden one.
  auto banded = LaterPassView(listed.doc, SHOW_TRUSS_CC_BAND);
  listed.log.clear();
  banded->vRedraw();
  banded->GetPicture();
  EXPECT_EQ(visited(kTrussPassDetail), (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(visited(kTrussPassMarkers), (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
