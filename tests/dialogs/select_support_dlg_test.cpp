// The manual load transfer's support choice: one line per candidate with its
// height, design name, width and current receiver; OK gives the chosen index.
#include "dialogs/select_support_dlg.h"
#include "dialogs_support.h"
#include "truss/truss.h"

namespace {

using dlgtest::DialogTest;

// Every pick points at m_source, so the lines name "J1" as the truss, and "G1" shows up just where
// a test passes m_receiver.
class SelectSupportDlgTest : public DialogTest {
 protected:
  SelectSupportDlgTest() {
    m_source.m_sDesignName = "J1";
    m_receiver.m_sDesignName = "G1";
  }
  CRSupportPick Pick(double z, double w, CRTruss* pReceiver = nullptr, bool bAutomatic = false) {
    CRSupportPick p;
    p.m_pTruss = &m_source;
    p.m_pnt = CGPoint(0, 0, z);
    p.m_dWidth = w;
    p.m_pReceiver = pReceiver;
    p.m_bAutomatic = bAutomatic;
    return p;
  }
  CRTruss m_source;
  CRTruss m_receiver;
};

}  // namespace

TEST_F(SelectSupportDlgTest, LinesNameHeightTrussWidthAndTheTransferNow) {
  // Measures are rounded to whole millimetres, not cut off: 2400.4 gives 2400 and 89.6 gives 90.
  EXPECT_EQ(sSupportPickLine(Pick(2400.4, 89.6)), CString("2400 mm (J1; 90 mm)")) << "no transfer: no receiver";
  // The arrow tells how the receiver was found: "->" for an automatic transfer, "=>" for one that
  // is not.
  EXPECT_EQ(sSupportPickLine(Pick(0, 100, &m_receiver, true)), CString("0 mm (J1; 100 mm) -> G1"));
  EXPECT_EQ(sSupportPickLine(Pick(0, 100, &m_receiver, false)), CString("0 mm (J1; 100 mm) => G1"));
}

TEST_F(SelectSupportDlgTest, OkGivesTheChosenLineCancelGivesNothing) {
  const std::vector<CRSupportPick> picks = {Pick(100, 50), Pick(200, 50, &m_receiver, true), Pick(300, 50)};
  // The step is queued first, because bSelectSupport is modal and returns when the step has run.
  vThen([](CDialog& d) {
    auto& dlg = static_cast<CRSelectSupportDlg&>(d);
    ASSERT_EQ(dlg.pList()->count(), 3);
    EXPECT_EQ(dlg.pList()->currentIndex(), 0) << "the first line is selected";
    EXPECT_EQ(dlg.pList()->itemText(1), "200 mm (J1; 50 mm) -> G1");
    dlg.pList()->setCurrentIndex(2);
  });
  // -5 is neither an index nor the -1 of an empty list, so it proves that Cancel leaves n alone.
  int n = -5;
  ASSERT_TRUE(bSelectSupport(picks, n));
  EXPECT_EQ(n, 2);

  vThen([](CDialog&) {}, IDCANCEL);
  n = -5;
  EXPECT_FALSE(bSelectSupport(picks, n));
  EXPECT_EQ(n, -5);

  const std::vector<CRSupportPick> none;
  vThen([](CDialog& d) { EXPECT_EQ(static_cast<CRSelectSupportDlg&>(d).pList()->count(), 0); });
  // OK on an empty list still returns true, so a caller must test the index before using it.
  ASSERT_TRUE(bSelectSupport(none, n));
  EXPECT_EQ(n, -1) << "an empty list gives -1";
}
