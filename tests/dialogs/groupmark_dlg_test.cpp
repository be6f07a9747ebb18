// The group marks' orientation dialog: the shared orientation shows, a mixed
// one shows nothing; OK with a choice sets it on every group mark, OK
// without one and Cancel change nothing.
#include <QComboBox>

#include "annotation/groupmark.h"
#include "dialogs/groupmark_dlg.h"
#include "dialogs_support.h"

namespace {

using dlgtest::DialogTest;

class GroupmarkDlgTest : public DialogTest {
 protected:
  GroupmarkDlgTest() {
    m_a.vSetOrientation(1);
    m_b.vSetOrientation(1);
    m_marks.Add(&m_a);
    m_marks.Add(&m_b);
  }
  int nRun() {
    CRGroupmarkDlg dlg(m_marks);
    return dlg.DoModal();
  }
  CRGroupmark m_a;
  CRGroupmark m_b;
  CObArray m_marks;
};

TEST_F(GroupmarkDlgTest, TheSharedOrientationShowsAndOkSetsTheChoiceOnAll) {
  vThen([](CDialog& d) {
    auto* pCombo = Item<QComboBox>(d, CRGroupmarkDlg::kIdOrientation);
    ASSERT_EQ(pCombo->count(), 4);
    EXPECT_EQ(pCombo->currentIndex(), 1);
    pCombo->setCurrentIndex(3);
  });
  EXPECT_EQ(nRun(), IDOK);
  EXPECT_EQ(m_a.nGetOrientation(), 3);
  EXPECT_EQ(m_b.nGetOrientation(), 3);
}

TEST_F(GroupmarkDlgTest, AMixedOrientationShowsNothingAndOkWithoutAChoiceKeepsIt) {
  m_b.vSetOrientation(2);
  vThen([](CDialog& d) { EXPECT_EQ(Item<QComboBox>(d, CRGroupmarkDlg::kIdOrientation)->currentIndex(), -1); });
  EXPECT_EQ(nRun(), IDOK);
  EXPECT_EQ(m_a.nGetOrientation(), 1);
  EXPECT_EQ(m_b.nGetOrientation(), 2);
  vThen([](CDialog& d) { Item<QComboBox>(d, CRGroupmarkDlg::kIdOrientation)->setCurrentIndex(0); }, IDCANCEL);
  EXPECT_EQ(nRun(), IDCANCEL);
  EXPECT_EQ(m_a.nGetOrientation(), 1) << "Cancel changes nothing";
}

}  // namespace
