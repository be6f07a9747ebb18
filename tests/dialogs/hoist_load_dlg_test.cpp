// The hoist-load dialog, opened from a line's properties: it shows what the
// edited lines agree on, writes the chain-wide values to every line of the
// chains and the end points to the selected line alone, leaves a mixed value
// untouched, and opens or closes fields by the kind.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <memory>
#include <vector>

#include "dialogs/hoist_load_dlg.h"
#include "dialogs_support.h"
#include "loads/hoist_line.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

class HoistLoadDlgTest : public DialogTest {
 protected:
  CRHoistLoadLine* Add(const char* pszName, CGPoint a, CGPoint b) {
    m_lines.push_back(std::make_unique<CRHoistLoadLine>(&m_doc, a, b));
    m_lines.back()->sName = pszName;
    m_doc.pGetHoistLoadLineAr()->Add(m_lines.back().get());
    return m_lines.back().get();
  }
  ~HoistLoadDlgTest() override { m_doc.pGetHoistLoadLineAr()->RemoveAll(); }
  static void vType(CDialog& dlg, int nId, const char* psz) { Item<CParsedEdit>(dlg, nId)->setText(QString(psz)); }

  std::vector<std::unique_ptr<CRHoistLoadLine>> m_lines;
};

TEST_F(HoistLoadDlgTest, AChainTakesTheLoadsWhileOnlyTheSelectedSegmentMoves) {
  // Two segments of chain "H1" joined at (2000,0), and a line of its own.
  CRHoistLoadLine* a = Add("H1", CGPoint(0, 0, 0), CGPoint(2000, 0, 0));
  CRHoistLoadLine* b = Add("H1", CGPoint(2000, 0, 0), CGPoint(4000, 0, 0));
  CRHoistLoadLine* other = Add("H2", CGPoint(0, 3000, 0), CGPoint(4000, 3000, 0));
  a->nKind = 0;
  b->nKind = 0;
  vThen([&](CDialog& dlg) {
    EXPECT_EQ(Item<QLineEdit>(dlg, CRHoistLoadDlg::kIdName)->text(), QString("H1"));
    EXPECT_EQ(Item<QComboBox>(dlg, CRHoistLoadDlg::kIdKind)->currentIndex(), 0);
    EXPECT_FALSE(Item<CParsedEdit>(dlg, CRHoistLoadDlg::kIdShare)->isEnabled()) << "a line load has no share";
    EXPECT_TRUE(Item<CParsedEdit>(dlg, CRHoistLoadDlg::kIdIntensityStart)->isEnabled());
    Item<QCheckBox>(dlg, CRHoistLoadDlg::kIdSameIntensity)->setChecked(false);
    vType(dlg, CRHoistLoadDlg::kIdIntensityStart, "2.5");
    vType(dlg, CRHoistLoadDlg::kIdIntensityEnd, "3");
    vType(dlg, CRHoistLoadDlg::kIdStartX, "100");
  });
  EXPECT_EQ(a->nProperties(nullptr), 1);
  // Loads are typed in the project's load unit (kN) and kept in N.
  for (const CRHoistLoadLine* p : {a, b}) {
    EXPECT_DOUBLE_EQ(p->lvStart.d3, 2500);
    EXPECT_DOUBLE_EQ(p->lvEnd.d3, 3000);
  }
  EXPECT_DOUBLE_EQ(a->m_pntStart.x, 100);
  EXPECT_DOUBLE_EQ(b->m_pntStart.x, 2000) << "the other segment stays";
  EXPECT_DOUBLE_EQ(other->lvStart.d3, 400) << "another chain is untouched";
}

TEST_F(HoistLoadDlgTest, MixedValuesShowEmptyAndStayAsTheyWere) {
  CRHoistLoadLine* a = Add("A", CGPoint(0, 0, 0), CGPoint(2000, 0, 0));
  CRHoistLoadLine* b = Add("B", CGPoint(0, 1000, 0), CGPoint(2000, 1000, 0));
  a->nKind = 1;
  b->nKind = 1;
  a->bFullShareStart = true;
  b->bFullShareStart = false;
  a->dSpacing = 600;
  b->dSpacing = 900;
  CObArray sel;
  sel.Add(a);
  sel.Add(b);
  vThen([&](CDialog& dlg) {
    EXPECT_TRUE(Item<QLineEdit>(dlg, CRHoistLoadDlg::kIdName)->text().isEmpty());
    EXPECT_TRUE(Item<CParsedEdit>(dlg, CRHoistLoadDlg::kIdSpacing)->text().isEmpty());
    EXPECT_EQ(Item<QCheckBox>(dlg, CRHoistLoadDlg::kIdFullShareStart)->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(Item<CParsedEdit>(dlg, CRHoistLoadDlg::kIdIntensityStart)->isEnabled())
        << "point loads take no intensity";
    vType(dlg, CRHoistLoadDlg::kIdPointLoad1, "7");
  });
  EXPECT_EQ(a->nProperties(&sel), 1);
  EXPECT_EQ(a->sName, CString("A"));
  EXPECT_EQ(b->sName, CString("B")) << "an empty name keeps both";
  EXPECT_TRUE(a->bFullShareStart);
  EXPECT_FALSE(b->bFullShareStart) << "a mixed box left alone writes nothing";
  EXPECT_DOUBLE_EQ(a->dSpacing, 600);
  EXPECT_DOUBLE_EQ(b->dSpacing, 900);
  EXPECT_DOUBLE_EQ(a->lvStart.d1, 7000);
  EXPECT_DOUBLE_EQ(b->lvStart.d1, 7000);
}

TEST_F(HoistLoadDlgTest, CancelWritesNothing) {
  CRHoistLoadLine* a = Add("A", CGPoint(0, 0, 0), CGPoint(2000, 0, 0));
  vThen([&](CDialog& dlg) { vType(dlg, CRHoistLoadDlg::kIdStartX, "500"); }, IDCANCEL);
  EXPECT_EQ(a->nProperties(nullptr), 0);
  EXPECT_DOUBLE_EQ(a->m_pntStart.x, 0);
}

}  // namespace
