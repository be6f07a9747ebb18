// In free mode an arrow key moves the model origin by a whole number of
// logical units. The truss passes are drawn through the view as it stood
// when their anchor was placed, onto the device moved by the keys, so the
// paint after a key replays what was kept. Their picture is then the one a
// view walking the trusses after the same keys draws, and lies within a
// pixel of what a view that never painted draws at that origin.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <memory>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "plan_picture_support.h"
#include "views/plan_pass_replay.h"
#include "views/vogview.h"

namespace {

using Paint = CRPlanPassReplay::Paint;

// The project's trusses at 1 logical unit a millimetre: the plan (six
// metres tall) reaches far past the window.
std::unique_ptr<CVogView> FreeView(CVogDoc& doc) {
  auto view = plantest::TrussMarksView(doc);
  view->m_Transform.dScale = 1.0;
  view->m_Transform.pntOrigin = CGPoint(2200, 4000, 0);
  return view;
}

// Paints until the passes are kept: the first paint draws them, the second keeps.
void vKeep(CVogView& view) {
  for (int n = 0; n < 2; ++n) {
    view.vRedraw();
    view.GetPicture();
  }
  ASSERT_EQ(view.Replay().LastPaint(), Paint::kKeep);
}

void vPress(CVogView& view, int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, nKey, modifiers);
  QApplication::sendEvent(&view, &event);
}

// Two pictures alike but where a pixel of either has one of its colour in
// the other within one pixel: what a move of one pixel leaves.
::testing::AssertionResult WithinAPixel(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
  const auto near = [](const QImage& in, int x, int y, QRgb colour) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (in.valid(x + dx, y + dy) && in.pixel(x + dx, y + dy) == colour) return true;
    return false;
  };
  int nDiffering = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      ++nDiffering;
      if (!near(b, x, y, a.pixel(x, y)) || !near(a, x, y, b.pixel(x, y)))
        return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " has no match within a pixel";
    }
  return ::testing::AssertionSuccess() << nDiffering << " pixels differ";
}

// A view that gets the same keys as another, walking the trusses at every
// paint (the replay off while it paints).
class CWalkingTwin {
 public:
  explicit CWalkingTwin(CVogDoc& doc) : m_view(FreeView(doc)) {
    vPaint([] {});
  }
  QImage Press(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    vPaint([&] { vPress(*m_view, nKey, modifiers); });
    return m_view->GetPicture().copy();
  }

 private:
  template <typename F>
  void vPaint(const F& f) {
    const bool bReplay = CRPlanPassReplay::bEnabled();
    CRPlanPassReplay::vSetEnabled(false);
    f();
    m_view->GetPicture();
    CRPlanPassReplay::vSetEnabled(bReplay);
  }
  std::unique_ptr<CVogView> m_view;
};

using PlanFreeKeysTest = plantest::PlanReplayTest;

TEST_F(PlanFreeKeysTest, EveryKeyReplaysTheTrussesAsAWalkDrawsThem) {
  plantest::CThreeTrussProject project(m_folder);
  auto view = FreeView(project.doc);
  CWalkingTwin twin(project.doc);
  view->vRedraw();
  const QImage start = view->GetPicture().copy();
  view->vRedraw();
  ASSERT_EQ(view->GetPicture(), start);
  ASSERT_EQ(view->Replay().LastPaint(), Paint::kKeep);
  struct Key {
    const char* pszWhat;
    int nKey;
    Qt::KeyboardModifiers modifiers;
  };
  // A line is 150 logical units, Ctrl and the page keys three; the window
  // is about 1,060 by 790 units: none of these leaves the anchor's region.
  const Key keys[] = {
      {"right", Qt::Key_Right, Qt::NoModifier},
      {"right", Qt::Key_Right, Qt::NoModifier},
      {"down", Qt::Key_Down, Qt::NoModifier},
      {"page down", Qt::Key_PageDown, Qt::NoModifier},
      {"left by three", Qt::Key_Left, Qt::ControlModifier},
      {"up", Qt::Key_Up, Qt::NoModifier},
      {"page up", Qt::Key_PageUp, Qt::NoModifier},
      {"right", Qt::Key_Right, Qt::NoModifier},
  };
  for (const Key& key : keys) {
    SCOPED_TRACE(key.pszWhat);
    const CGPoint before = view->m_Transform.pntOrigin;
    vPress(*view, key.nKey, key.modifiers);
    ASSERT_NE(view->m_Transform.pntOrigin.x - before.x + view->m_Transform.pntOrigin.y - before.y, 0.0)
        << "the key moves the view";
    const QImage picture = view->GetPicture().copy();
    EXPECT_EQ(view->Replay().LastPaint(), Paint::kReplay);
    EXPECT_EQ(picture, twin.Press(key.nKey, key.modifiers));
    // A view that never painted draws its trusses through its own origin.
    const auto [freshPicture, sFreshRecords] = plantest::FreshPaint(project.doc, *view);
    EXPECT_TRUE(WithinAPixel(picture, freshPicture));
    EXPECT_EQ(plantest::sPlanRecords(view->m_PntBuffer, project.doc), sFreshRecords);
  }
  EXPECT_EQ(view->GetPicture(), start) << "back where it started";
}

// The region is the window and as much again on every side: the key that
// takes the window out of it draws the passes through a new anchor, the
// next keeps them and the one after replays.
TEST_F(PlanFreeKeysTest, AWindowLeavingTheRegionPlacesTheAnchorAgain) {
  plantest::CThreeTrussProject project(m_folder);
  auto view = FreeView(project.doc);
  CWalkingTwin twin(project.doc);
  vKeep(*view);
  const CRect client = view->rcClientLogical();
  const int nInside = client.Width() / CVogView::kCanvasLine;
  std::vector<Paint> expected(nInside, Paint::kReplay);
  expected.insert(expected.end(), {Paint::kDraw, Paint::kKeep, Paint::kReplay});
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("key " + std::to_string(i + 1));
    vPress(*view, Qt::Key_Left);
    const QImage picture = view->GetPicture().copy();
    EXPECT_EQ(view->Replay().LastPaint(), expected[i]);
    EXPECT_EQ(picture, twin.Press(Qt::Key_Left));
    EXPECT_TRUE(WithinAPixel(picture, plantest::FreshPaint(project.doc, *view).first));
  }
}

// A truss changed after a key is drawn anew through the anchor in its place,
// the others replayed around it.
TEST_F(PlanFreeKeysTest, ATrussChangedAfterAKeyIsDrawnAnewInItsPlace) {
  plantest::CThreeTrussProject project(m_folder);
  auto view = FreeView(project.doc);
  CWalkingTwin twin(project.doc);
  vKeep(*view);
  vPress(*view, Qt::Key_Right);
  view->GetPicture();
  twin.Press(Qt::Key_Right);
  ASSERT_EQ(view->Replay().LastPaint(), Paint::kReplay);
  project.Truss(1).vMove(0, 250);
  vPress(*view, Qt::Key_Down);
  const QImage picture = view->GetPicture().copy();
  EXPECT_EQ(view->Replay().LastPaint(), Paint::kPatch);
  EXPECT_EQ(view->Replay().nPatched(), 1);
  EXPECT_EQ(picture, twin.Press(Qt::Key_Down));
  const auto [freshPicture, sFreshRecords] = plantest::FreshPaint(project.doc, *view);
  EXPECT_TRUE(WithinAPixel(picture, freshPicture));
  EXPECT_EQ(plantest::sPlanRecords(view->m_PntBuffer, project.doc), sFreshRecords);
}

// A move that is not whole logical units (the pan tool, a wheel step)
// places the anchor again, and so does a zoom: the next paint walks.
TEST_F(PlanFreeKeysTest, AMoveOfPartOfAUnitOrAZoomWalksTheTrussesAgain) {
  plantest::CThreeTrussProject project(m_folder);
  auto view = FreeView(project.doc);
  vKeep(*view);
  vPress(*view, Qt::Key_Right);
  view->GetPicture();
  ASSERT_EQ(view->Replay().LastPaint(), Paint::kReplay);
  view->m_Transform.pntOrigin.x += 0.5;
  view->vRedraw();
  view->GetPicture();
  EXPECT_EQ(view->Replay().LastPaint(), Paint::kDraw) << "half a unit";
  vPress(*view, Qt::Key_Right);
  view->GetPicture();
  EXPECT_EQ(view->Replay().LastPaint(), Paint::kKeep);
  view->m_Transform.dScale *= 1.1;
  view->vRedraw();
  const QImage zoomed = view->GetPicture().copy();
  EXPECT_EQ(view->Replay().LastPaint(), Paint::kDraw) << "a zoom";
  EXPECT_EQ(zoomed, plantest::FreshPaint(project.doc, *view).first) << "the anchor is the view itself";
}

}  // namespace
