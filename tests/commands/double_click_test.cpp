// A double click on a truss in the plan: only a truss with its design file
// takes the selection for itself (and opens its drawing when there is one).
#include "harness.h"
#include "support/temp_folder.h"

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

TEST_F(DoubleClickTest, OnlyATrussWithItsDesignFileIsSelectedAlone) {
  m_dir.Write("B.kbi", "[General]\n");
  // Without a design file nothing changes.
  Sel().RemoveAll();
  Sel().Add(m_pB);
  DoubleClick(CGPoint(0, 0));
  ASSERT_EQ(Sel().GetSize(), 1);
  EXPECT_EQ(Sel().GetAt(0), m_pB);
  // With one the truss becomes the whole selection.
  Sel().RemoveAll();
  Sel().Add(m_pA);
  DoubleClick(CGPoint(0, 3000));
  ASSERT_EQ(Doc().m_pSelection->GetSize(), 1);
  EXPECT_EQ(Doc().m_pSelection->GetAt(0), m_pB);
}

}  // namespace
}  // namespace cmdtest
