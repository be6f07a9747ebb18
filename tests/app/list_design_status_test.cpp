// The truss list is a view of its project: when the views are updated after
// the design states were read again (as a design job does after each step),
// every design's leaf shows the state its trusses now have, the document's
// selection is shown again, and a selection made in the list itself leaves
// the list as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QTreeWidgetItem>
#include <vector>

#include "app/childfrm.h"
#include "app/doc_frames.h"
#include "app/mainfrm.h"
#include "app_fixture.h"
#include "document/vogdoc.h"
#include "exchange/kbp_order.h"
#include "marks/list_tree_data.h"
#include "platform/ini.h"
#include "truss/truss.h"
#include "views/truss_list.h"
#include "wiring/program/shell_services.h"

namespace {

class ListDesignStatusTest : public apptest::SampleListTest {
 protected:
  // Every leaf of the truss section that stands for trusses.
  std::vector<QTreeWidgetItem*> Leaves() const {
    std::vector<QTreeWidgetItem*> leaves;
    std::vector<QTreeWidgetItem*> open{Form()->pGetTrussSection()};
    while (!open.empty()) {
      QTreeWidgetItem* p = open.back();
      open.pop_back();
      if (!p) continue;
      if (p->childCount() == 0 && Form()->pGetData(p) && Form()->pGetData(p)->pGetTruss()) leaves.push_back(p);
      for (int i = 0; i < p->childCount(); ++i) open.push_back(p->child(i));
    }
    return leaves;
  }
  QTreeWidgetItem* LeafOf(const CRTruss* pTruss) const {
    for (QTreeWidgetItem* p : Leaves())
      if (Form()->pGetData(p)->bContains(pTruss)) return p;
    return nullptr;
  }
};

TEST_F(ListDesignStatusTest, AfterTheStatesAreReadAgainEveryLeafShowsItsDesignsState) {
  ASSERT_NE(Form(), nullptr);
  const std::vector<QTreeWidgetItem*> leaves = Leaves();
  ASSERT_GE(leaves.size(), 2u) << "the sample lists several designs";
  CRTruss* pDesigned = Form()->pGetData(leaves.front())->pGetTruss();
  CRTruss* pOther = Form()->pGetData(leaves.back())->pGetTruss();
  ASSERT_NE(pDesigned->sGetDesignName(), pOther->sGetDesignName());
  const int nOtherBefore = CRListForm::nShownStatusImage(leaves.back());

  // The design program reports the first design as designed: status key 1,
  // design status 2.
  const CString sKbi = pDesigned->sGetKbiPath(m_pDoc);
  ASSERT_TRUE(bWriteIniString("Result", "Status", "1", sKbi.c_str()));
  for (CObject* p : *m_pDoc->pGetAllTrusses()) {
    auto* t = dynamic_cast<CRTruss*>(p);
    if (t && t->sGetDesignName().CompareNoCase(pDesigned->sGetDesignName()) == 0) t->iReadDesignStatus(m_pDoc);
  }
  ASSERT_EQ(pDesigned->m_nDesignStatus, 2);
  // A truss selected in the plan stays selected in the rebuilt list.
  m_pDoc->m_pSelection->RemoveAll();
  m_pDoc->m_pSelection->Add(pOther);

  vUpdateAllViews(*m_pDoc);
  QApplication::processEvents();

  QTreeWidgetItem* pLeaf = LeafOf(pDesigned);
  ASSERT_NE(pLeaf, nullptr);
  EXPECT_EQ(CRListForm::nShownStatusImage(pLeaf), CRListForm::nGetStatusImage(m_pDoc, 2, pDesigned));
  EXPECT_NE(CRListForm::nShownStatusImage(pLeaf), CRListForm::nGetStatusImage(m_pDoc, 0, pDesigned))
      << "no longer the picture of a truss without a design";
  QTreeWidgetItem* pOtherLeaf = LeafOf(pOther);
  ASSERT_NE(pOtherLeaf, nullptr);
  EXPECT_EQ(CRListForm::nShownStatusImage(pOtherLeaf), nOtherBefore) << "the other designs are as they were";
  EXPECT_TRUE(pOtherLeaf->isSelected()) << "the rebuilt list shows the document's selection";
}

TEST_F(ListDesignStatusTest, ASelectionMadeInTheListLeavesTheListAsItIs) {
  ASSERT_NE(Form(), nullptr);
  // What the start left for the event loop (the lists' first rebuild) first.
  QApplication::processEvents();
  QTreeWidgetItem* pSection = Form()->pGetTrussSection();
  const std::vector<QTreeWidgetItem*> leaves = Leaves();
  ASSERT_FALSE(leaves.empty());
  leaves.front()->setSelected(true);
  QApplication::processEvents();
  EXPECT_GT(m_pDoc->m_pSelection->GetSize(), 0) << "the leaf's trusses are selected in the project";
  EXPECT_EQ(Form()->pGetTrussSection(), pSection) << "the tree was not built anew";
  EXPECT_TRUE(leaves.front()->isSelected());
}

// The design program's order of marks follows the list: the leaves' design
// names in tree order, of the trusses that have an exchange file.
TEST_F(ListDesignStatusTest, TheDesignProgramsOrderFollowsTheListsLeaves) {
  ASSERT_NE(Form(), nullptr);
  QApplication::processEvents();
  std::vector<CString> texts;
  Form()->vGetLeafTexts(texts);
  ASSERT_GE(texts.size(), 3u);
  // The texts are the bare design names, without the counts.
  for (const CString& s : texts) EXPECT_EQ(s.Find(" ("), -1) << s;
  auto truss = [&](const CString& s) {
    CRTruss* t = nullptr;
    for (CObject* p : *m_pDoc->pGetAllTrusses())
      if (auto* u = dynamic_cast<CRTruss*>(p); u && u->m_sMark == s) t = u;
    return t;
  };
  // The first and the last design have an exchange file, the second has none.
  for (const CString& s : {texts.front(), texts.back()}) {
    CRTruss* t = truss(s);
    ASSERT_NE(t, nullptr) << s;
    ASSERT_TRUE(bWriteIniString("Result", "Status", "1", t->sGetKbiPath(m_pDoc).c_str()));
  }
  ASSERT_NE(truss(texts[1]), nullptr);
  std::remove(truss(texts[1])->sGetKbiPath(m_pDoc).c_str());
  std::vector<CString> expected;
  for (const CString& s : texts)
    if (CRTruss* t = truss(s); t && t->bHasKbiFile(m_pDoc)) expected.push_back(s);
  ASSERT_EQ(expected.front(), texts.front());
  ASSERT_EQ(expected.back(), texts.back());
  ASSERT_EQ(std::find(expected.begin(), expected.end(), texts[1]), expected.end());
  CRKbpOrder* pOrder = m_pDoc->pGetKbpOrder();
  ASSERT_NE(pOrder, nullptr);
  pOrder->vRebuild(m_pDoc);
  EXPECT_EQ(std::vector<CString>(pOrder->GetNames().begin(), pOrder->GetNames().end()), expected);
}

}  // namespace
