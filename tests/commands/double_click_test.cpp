// A double click on a truss in the plan takes the selection for that truss
// alone: a truss with its design file opens its drawing (when there is one),
// a truss without one opens its property sheet.
#include "harness.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace cmdtest {
namespace {

class DoubleClickTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    Doc().SetPathName(CString((m_dir / "house.vgp").c_str()), false);
    m_pA = AddTruss(CGPoint(-6000, 0), CGPoint(6000, 0), "A");
    m_pB = AddTruss(CGPoint(-6000, 3000), CGPoint(6000, 3000), "B");
    m_pA->m_sDesignName = "A";
    m_pB->m_sDesignName = "B";
    Redraw();
  }
  // The double click alone, as the view receives it after the first click's
  // press and release (which the selection command handles on its own).
  void DoubleClick(const CGPoint& pnt) {
    Mouse(QEvent::MouseButtonDblClick, Pixel(pnt), Qt::LeftButton, Qt::LeftButton);
    Run();
  }

  CTempFolder m_dir;
  CRTruss* m_pA = nullptr;
  CRTruss* m_pB = nullptr;
};

TEST_F(DoubleClickTest, TheTrussIsSelectedAloneAndItsDrawingOrSheetOpens) {
  m_dir.Write("B.kbi", "[General]\n");
  std::vector<UINT> dispatched;
  Engine().vSetDispatcher([&dispatched](const CRInputEvent& ev) { dispatched.push_back(ev.nID); });
  // Without a design file the truss's Properties is asked for; with one, its drawing.
  for (auto [pnt, pTruss, bSheet] : {std::tuple{CGPoint(0, 0), m_pA, true}, std::tuple{CGPoint(0, 3000), m_pB, false}}) {
    dispatched.clear();
    Sel().RemoveAll();
    Sel().Add(pTruss == m_pA ? m_pB : m_pA);
    DoubleClick(pnt);
    ASSERT_EQ(Doc().m_pSelection->GetSize(), 1);
    EXPECT_EQ(Doc().m_pSelection->GetAt(0), pTruss);
    EXPECT_EQ(std::count(dispatched.begin(), dispatched.end(), UINT(ID_PROPERTIES)), bSheet ? 1 : 0)
        << (bSheet ? "no design file: the sheet" : "a design file: no sheet");
  }
  Engine().vSetDispatcher(nullptr);
}

}  // namespace
}  // namespace cmdtest
