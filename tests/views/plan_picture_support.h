// What the plan view's picture tests share: a design file of three members
// and two supports, the fixture that writes it into the project folder and
// installs the view services, and the snapping records of a paint as text.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "commands/engine.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "model/colors.h"
#include "model/display_items.h"
#include "model/point_buffer.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "views/plan_pass_replay.h"
#include "views/vogview.h"
#include "wiring/program/shell_services.h"

namespace plantest {

// Two rafters and a ceiling member: a designed truss drawn as member
// rectangles with support symbols and its mark.
inline const char* const kDesignD1 = "[Result]\nStatus=2\n[Geo_Kbw]\nMember_no=3\n"
                                     "Member_1=45,4,0,0,3000,2100,3000,1920,253,0,0,1,0\n"
                                     "Member_2=45,4,3000,2100,6000,0,5747,0,3000,1920,0,2,0\n"
                                     "Member_3=45,4,0,0,6000,0,6000,120,0,120,0,3,0\n"
                                     "[Load_Trans]\nSup_No=2\nSup_1=2,75,0,150,2\nSup_2=2,5925,0,150,2\n";

class PlanPictureTest : public testing::Test {
 protected:
  void SetUp() override {
    TestQtApp();
    vInstallViewServices();
    GetCommandEngine().vSetCommand(nullptr);
    m_folder.Write("D1.kbi", kDesignD1);
  }
  CTempFolder m_folder;
};

// The same with the truss passes replayed from one paint to the next (on by
// default in the program; set on here whatever the environment says).
class PlanReplayTest : public PlanPictureTest {
 protected:
  void SetUp() override {
    PlanPictureTest::SetUp();
    CRPlanPassReplay::vSetEnabled(true);
  }
  void TearDown() override { CRPlanPassReplay::vSetEnabled(false); }
};

// A project of three designed trusses side by side (design D1, written by
// PlanPictureTest), the same each time it is made.
struct CThreeTrussProject {
  explicit CThreeTrussProject(const CTempFolder& folder) {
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
// one side of the members, and the display items given.
inline std::unique_ptr<CVogView> TrussMarksView(CVogDoc& doc, std::initializer_list<int> alsoShown = {}) {
  auto view = std::make_unique<CVogView>(&doc);
  view->m_Transform.nScrollMode = SCROLL_FREE;
  view->resize(400, 300);
  const auto vShow = [&] {
    view->m_ShowMode.vSetValue(SHOW_TRUSSES, 1);
    view->m_ShowMode.vSetValue(SHOW_TRUSS_MARKS, 1);
    view->m_ShowMode.vSetValue(SHOW_SUPPORT_MARKS, 1);
    view->m_ShowMode.vSetValue(SHOW_VIEW_LEVEL, 2);
    for (int nItem : alsoShown) view->m_ShowMode.vSetValue(nItem, 1);
  };
  vShow();
  view->OnInitialUpdate();
  vShow();
  return view;
}

// Every colour of the program's table set to one no default uses while it
// lives; the colours it found are set back when it ends.
class CAllColoursChanged {
 public:
  explicit CAllColoursChanged(COLORREF colour) : m_pTable(pGetColorTable()) {
    if (!m_pTable) return;
    for (int n = 1; n <= kColorCount; ++n) {
      m_saved[n] = m_pTable->nGetCurrent(n, false);
      m_pTable->vSetColor(n, colour);
    }
  }
  ~CAllColoursChanged() {
    if (!m_pTable) return;
    for (int n = 1; n <= kColorCount; ++n) m_pTable->vSetColor(n, m_saved[n]);
  }
  CAllColoursChanged(const CAllColoursChanged&) = delete;
  CAllColoursChanged& operator=(const CAllColoursChanged&) = delete;
  bool bChanged() const { return m_pTable != nullptr; }

 private:
  CRColorTable* m_pTable;
  COLORREF m_saved[kColorCount + 1] = {};
};

// The snapping records of the last paint, one a line: the number of the
// truss owning it (-1 for none), shape, colour index and points.
inline std::string sPlanRecords(const CRPntBuffer& buffer, CVogDoc& doc) {
  std::string s;
  for (int i = 0; i < buffer.nGetCount(); ++i) {
    const CRPntBufItem& e = buffer.GetItem(i);
    int nOwner = -1;
    for (int k = 0; k < doc.pGetTrussAr()->GetSize(); ++k)
      if (doc.pGetTrussAr()->GetAt(k) == e.pObject) nOwner = k;
    s += std::to_string(nOwner) + " " + std::to_string(e.nShape) + ":" + std::to_string(e.nKind) + " " +
         std::to_string(e.P1.x) + "," + std::to_string(e.P1.y) + " " + std::to_string(e.P2.x) + "," +
         std::to_string(e.P2.y) + "\n";
  }
  return s;
}

// The picture and snapping records of a view painting the project for the
// first time, the passes walking the trusses (the replay off meanwhile),
// with the transformation and display settings of the given view.
inline std::pair<QImage, std::string> FreshPaint(CVogDoc& doc, const CVogView& like) {
  const bool bReplay = CRPlanPassReplay::bEnabled();
  CRPlanPassReplay::vSetEnabled(false);
  auto view = TrussMarksView(doc);
  view->m_Transform = like.m_Transform;
  view->m_ShowMode = like.m_ShowMode;
  view->vRedraw();
  // The paint first: the records are those it made.
  const QImage picture = view->GetPicture().copy();
  std::pair<QImage, std::string> result(picture, sPlanRecords(view->m_PntBuffer, doc));
  CRPlanPassReplay::vSetEnabled(bReplay);
  return result;
}

}  // namespace plantest
