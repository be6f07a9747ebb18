// A plan looked at keeps its picture: a paint whose calls to the painter are
// those of the paint before leaves the picture's pixels as they are. Whether
// anything changed is told by what is drawn, not by the project's count of
// changes, so every change that alters the drawing paints the picture anew,
// to the pixels of a view painting the project for the first time, whether
// the project was told or not. Both ways of painting are run: on one thread
// and with the paint thread beside the drawing.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>

#include "annotation/line.h"
#include "document/vogdoc.h"
#include "model/colors.h"
#include "model/display_items.h"
#include "plan_picture_support.h"
#include "platform/qt/paint_thread.h"
#include "platform/qt/qpainter_dc.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "views/plan_pass_replay.h"
#include "views/vogview.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

constexpr int kKeptWidth = 400;
constexpr int kKeptHeight = 300;

// Three designed trusses side by side, a line of the plan and a wall beside
// them, the same each time the project is made.
struct CKeptPictureProject : plantest::CThreeTrussProject {
  explicit CKeptPictureProject(const CTempFolder& folder) : CThreeTrussProject(folder) {
    pLine = new CRLine(CGPoint(0, 8000), CGPoint(4000, 8000));
    pLine->vAdd(&doc);
    auto* pType = new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter);
    doc.pGetWallTypeAr()->Add(pType);
    pWall = new CRWall;
    pWall->vSetWallType(pType);
    pWall->vSetEnd(0, CGPoint(-500, 500));
    pWall->vSetEnd(1, CGPoint(-500, 7500));
    pWall->vAdd(&doc);
  }
  CRLine* pLine = nullptr;
  CRWall* pWall = nullptr;
};

// The view of the trusses with the plan's lines and the walls' axes, shown
// off the screen (a resize takes effect only on a shown view).
std::unique_ptr<CVogView> KeptPictureView(CVogDoc& doc) {
  auto view = plantest::TrussMarksView(doc, {SHOW_DRAWING_OBJECTS, SHOW_WALL_REFERENCE});
  view->setAttribute(Qt::WA_DontShowOnScreen);
  view->resize(kKeptWidth, kKeptHeight);
  view->show();
  return view;
}

// A pixel set in the view's picture behind its back: it stays only while no
// paint paints the picture.
constexpr QRgb kPlantedPixel = 0xFF010203;
void vPlantPixel(CVogView& view) { const_cast<QImage&>(view.GetPicture()).setPixel(1, 1, kPlantedPixel); }
bool bPlantedPixelStays(CVogView& view) { return view.GetPicture().pixel(1, 1) == kPlantedPixel; }

void vPaintTimes(CVogView& view, int nTimes) {
  for (int i = 0; i < nTimes; ++i) {
    view.vRedraw();
    view.GetPicture();
  }
}

// The view of the project fitted to it and painted three times (the third
// replays the truss passes and keeps the picture): a plan looked at.
std::unique_ptr<CVogView> LookedAtView(CVogDoc& doc) {
  auto view = KeptPictureView(doc);
  view->vFitToExtents(true);
  vPaintTimes(*view, 3);
  return view;
}

class PlanPictureKeptTest : public plantest::PlanPictureTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    PlanPictureTest::SetUp();
    CPaintThread::vSetEnabled(GetParam());
    m_bReplay = CRPlanPassReplay::bEnabled();
    CRPlanPassReplay::vSetEnabled(true);
  }
  void TearDown() override {
    CRPlanPassReplay::vSetEnabled(m_bReplay);
    CPaintThread::vSetEnabled(true);
  }

  // The picture of a view painting the project for the first time, with the
  // transformation, display settings and size of the view it is like.
  static QImage FreshPicture(CKeptPictureProject& project, CVogView& like) {
    auto view = KeptPictureView(project.doc);
    view->resize(like.size());
    view->m_ShowMode = like.m_ShowMode;
    view->m_Transform = like.m_Transform;
    view->vRedraw();
    return view->GetPicture().copy();
  }

  bool m_bReplay = false;
};

// Painted again and again with nothing changed, the picture is not painted:
// a pixel set in it behind the view's back stays. The project told of a
// change that changes no drawing (its count of changes raised) keeps it too.
TEST_P(PlanPictureKeptTest, APlanLookedAtKeepsItsPicture) {
  CKeptPictureProject project(m_folder);
  auto view = LookedAtView(project.doc);
  const QImage looked = view->GetPicture().copy();
  EXPECT_EQ(looked, FreshPicture(project, *view));
  for (const char* pszPaint : {"replaying the trusses", "the project told of a change"}) {
    SCOPED_TRACE(pszPaint);
    vPlantPixel(*view);
    if (std::string(pszPaint) == "the project told of a change") project.doc.vSetChanged();
    vPaintTimes(*view, 1);
    EXPECT_TRUE(bPlantedPixelStays(*view));
  }
}

TEST_P(PlanPictureKeptTest, EveryChangeOfTheDrawingPaintsThePictureAfresh) {
  struct Edit {
    const char* pszWhat;
    std::function<void(CKeptPictureProject&)> before;  // before the paints looked at
    std::function<void(CKeptPictureProject&)> change;  // the project's part
    std::function<void(CVogView&)> viewChange;         // the view's part
  };
  const Edit edits[] = {
      {"a truss moved, the project not told", nullptr, [](CKeptPictureProject& p) { p.Truss(1).vMove(300, -200); },
       nullptr},
      {"a line of the plan moved, the project not told", nullptr,
       [](CKeptPictureProject& p) { p.pLine->m_pntEnd.y += 1500; }, nullptr},
      {"a wall moved, the project not told", nullptr,
       [](CKeptPictureProject& p) {
         p.pWall->PntStart.x -= 700;
         p.pWall->PntEnd.x -= 700;
       },
       nullptr},
      {"an undone move",
       [](CKeptPictureProject& p) {
         p.doc.vAddUndo(0);
         p.Truss(1).vMove(300, -200);
         p.doc.SetModifiedFlag(true);
       },
       [](CKeptPictureProject& p) { p.doc.OnUndo(); }, nullptr},
      {"another level shown", nullptr, nullptr, [](CVogView& v) { v.m_ShowMode.vSetValue(SHOW_VIEW_LEVEL, 1); }},
      {"a truss selected", nullptr, [](CKeptPictureProject& p) { p.doc.m_pSelection->Add(&p.Truss(1)); }, nullptr},
      {"zoomed", nullptr, nullptr, [](CVogView& v) { v.m_Transform.dScale *= 1.5; }},
      {"the window resized", nullptr, nullptr, [](CVogView& v) { v.resize(kKeptWidth + 60, kKeptHeight - 40); }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.pszWhat);
    CKeptPictureProject kept(m_folder);
    if (edit.before) edit.before(kept);
    auto view = LookedAtView(kept.doc);
    const QImage before = view->GetPicture().copy();
    vPlantPixel(*view);

    if (edit.change) edit.change(kept);
    if (edit.viewChange) edit.viewChange(*view);
    vPaintTimes(*view, 1);
    const QImage after = view->GetPicture().copy();
    EXPECT_FALSE(bPlantedPixelStays(*view)) << "painted";
    EXPECT_NE(after, before) << "the change shows";

    CKeptPictureProject fresh(m_folder);
    if (edit.before) edit.before(fresh);
    if (edit.change) edit.change(fresh);
    EXPECT_EQ(after, FreshPicture(fresh, *view));

    // Looked at again, the changed picture is kept.
    vPaintTimes(*view, 2);
    vPlantPixel(*view);
    vPaintTimes(*view, 1);
    EXPECT_TRUE(bPlantedPixelStays(*view)) << "kept again";
    kept.doc.m_pSelection->RemoveAll();
    fresh.doc.m_pSelection->RemoveAll();
  }
}

// The colours are the program's, not the project's: every colour changed
// shows in the next picture, that of a view painting with the new colours.
TEST_P(PlanPictureKeptTest, AChangedColourSettingPaintsThePictureAfresh) {
  CKeptPictureProject kept(m_folder);
  auto view = LookedAtView(kept.doc);
  const QImage before = view->GetPicture().copy();
  vPlantPixel(*view);
  bool bPlanted = true;
  QImage after, freshPicture;
  {
    const plantest::CAllColoursChanged colours(RGB(1, 2, 3));
    ASSERT_TRUE(colours.bChanged());
    vPaintTimes(*view, 1);
    bPlanted = bPlantedPixelStays(*view);
    after = view->GetPicture().copy();
    CKeptPictureProject fresh(m_folder);
    freshPicture = FreshPicture(fresh, *view);
  }
  EXPECT_FALSE(bPlanted);
  EXPECT_NE(after, before);
  EXPECT_EQ(after, freshPicture);
}

INSTANTIATE_TEST_SUITE_P(Painting, PlanPictureKeptTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "BesideTheDrawing" : "OnOneThread";
                         });

}  // namespace
