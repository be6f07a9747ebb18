// The dimension-line dialog on one line or a selection, with the remembered
// texts in the program INI.
#include <QRadioButton>

#include <memory>
#include <vector>

#include "annotation/line.h"
#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "dialogs/mline_dlg.h"
#include "dialogs_support.h"
#include "document/common.h"
#include "platform/ini.h"
#include "support/temp_folder.h"
#include "util/host.h"

namespace {

// Edits dimension lines through their property dialog and checks which values reach the line, the
// selection, the project's defaults and the program INI. pChain builds a dimension over helper
// lines; the test then queues a script and calls nProperties or nEditProperties, which opens the
// dialog. Values that differ within a selection show as empty and are left alone on OK. The
// fixture redirects the program INI to a temporary folder, and its destructor puts the former
// names back before that folder is removed.
class MLineDlgTest : public dlgtest::DialogTest {
 protected:
  // A program INI of the test's own: other test processes running at the
  // same time write the shared one.
  MLineDlgTest() : m_saved(GetAppIniNames()) {
    // Starts from the current names and changes just the INI path, so the other names stay valid.
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_home / "ZuzUdezuv.ini").c_str());
    vSetAppIniNames(names);
    vClearTexts();
  }
  ~MLineDlgTest() override { vSetAppIniNames(m_saved); }

  static void vClearTexts() {
    bWriteIniString(CRMLineDlg::kTextSection, nullptr, nullptr, GetAppIniNames().m_sIniPath.c_str());
  }

  // A chain over the ends of lines standing at the given points.
  CRMLine* pChain(std::initializer_list<CGPoint> points, short nKind = 1) {
    auto* pDim = new CRMLine(&m_doc);
    pDim->m_nType = nKind;
    for (const CGPoint& p : points) {
      // Every measured point refers to a real line, 100 long in y, which m_lines keeps alive for
      // as long as the dimension needs it.
      m_lines.push_back(std::make_unique<CRLine>(p, p + CGPoint(0, 100, 0)));
      pDim->m_arrMPoints.push_back(new CRMPointEnd(new CRIDLine(m_lines.back().get(), 1)));
    }
    m_dims.emplace_back(pDim);
    return pDim;
  }

  CTempFolder m_home;
  CRAppIniNames m_saved;
  // Declared before m_dims and therefore destroyed after it: the dimensions go first, while the
  // lines they refer to still exist.
  std::vector<std::unique_ptr<CRLine>> m_lines;
  std::vector<std::unique_ptr<CRMLine>> m_dims;
};

// Text heights 2.5 and 3.5 differ, so the field stays empty and each line keeps its own. The
// shared leg length 4 is shown and replaced by 6 in both lines, and also in the project's common
// settings. The kinds 1 and 3 survive because no shape button is set.
TEST_F(MLineDlgTest, DifferingValuesStayEmptyAndAreKept) {
  CRMLine* a = pChain({CGPoint(0, 0), CGPoint(1000, 0)});
  CRMLine* b = pChain({CGPoint(0, 500), CGPoint(800, 500)}, 3);
  a->m_dTextHeight = 2.5;
  b->m_dTextHeight = 3.5;
  a->m_dLegLength = b->m_dLegLength = 4.0;
  CObArray sel;
  sel.Add(a);
  sel.Add(b);

  vThen([](CDialog& dlg) {
    EXPECT_TRUE(Item<QLineEdit>(dlg, CRMLineDlg::kIdTextHeight)->text().isEmpty());
    EXPECT_EQ(Item<QLineEdit>(dlg, CRMLineDlg::kIdLegLength)->text(), "4.0");
    // Kinds differ: no shape button is set, so OK sets no kind.
    for (int nId : {CRMLineDlg::kIdChain, CRMLineDlg::kIdRunning, CRMLineDlg::kIdArrows})
      EXPECT_FALSE(Item<QAbstractButton>(dlg, nId)->isChecked());
    // Both chains run along x: vertical measuring is impossible.
    EXPECT_FALSE(dlg.GetDlgItem(CRMLineDlg::kIdVertical)->isEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(CRMLineDlg::kIdHorizontal)->isEnabled());
    // Opened from the property command the align switch is off.
    EXPECT_FALSE(dlg.GetDlgItem(CRMLineDlg::kIdAskAlign)->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(CRMLineDlg::kIdAngle)->isEnabled()) << "two points, not three";
    Item<QLineEdit>(dlg, CRMLineDlg::kIdLegLength)->setText("6");
  });
  EXPECT_TRUE(a->nProperties(&sel));
  EXPECT_DOUBLE_EQ(a->m_dTextHeight, 2.5);
  EXPECT_DOUBLE_EQ(b->m_dTextHeight, 3.5);
  EXPECT_EQ(a->m_nType, 1);
  EXPECT_EQ(b->m_nType, 3);
  EXPECT_DOUBLE_EQ(a->m_dLegLength, 6.0);
  EXPECT_DOUBLE_EQ(m_doc.pGetCommon()->dGetDouble(6), 6.0) << "the project's default leg length";
}

// The kind results from shape, way and join together: arrows forward with join give 9, arrows
// backward without join give 8. The same line passes through all cases, so each one starts from
// the kind the previous one left, in the order 1, 2, 4, 9, 8.
TEST_F(MLineDlgTest, ShapeButtonsSetTheKind) {
  CRMLine* a = pChain({CGPoint(0, 0), CGPoint(1000, 0)}, 1);
  struct Case {
    int nShape;
    int nWay;  // 0: neither forward nor backward
    bool bJoin;
    short nKind;
  };
  const Case cases[] = {
      {CRMLineDlg::kIdChain, 0, true, 2},
      {CRMLineDlg::kIdRunning, CRMLineDlg::kIdBackward, false, 4},
      {CRMLineDlg::kIdArrows, CRMLineDlg::kIdForward, true, 9},
      {CRMLineDlg::kIdArrows, CRMLineDlg::kIdBackward, false, 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.nKind);
    // k is captured by reference, which holds because nProperties runs the script within the same
    // pass of the loop.
    vThen([&k](CDialog& dlg) {
      Item<QAbstractButton>(dlg, k.nShape)->click();
      // A chain has no way, so neither button is touched for it.
      if (k.nWay) Item<QAbstractButton>(dlg, k.nWay)->click();
      Item<QAbstractButton>(dlg, CRMLineDlg::kIdJoin)->setChecked(k.bJoin);
    });
    EXPECT_TRUE(a->nProperties(nullptr));
    EXPECT_EQ(a->m_nType, k.nKind);
  }
}

// The running shape needs a way before it stands for a kind. With kinds 1 and 2 selected no way is
// preset, and clicking the shape alone leaves it open, so OK keeps both kinds.
TEST_F(MLineDlgTest, RunningWithoutAWayLeavesTheKinds) {
  CRMLine* a = pChain({CGPoint(0, 0), CGPoint(1000, 0)}, 1);
  CRMLine* b = pChain({CGPoint(0, 0), CGPoint(1000, 0)}, 2);
  CObArray sel;
  sel.Add(a);
  sel.Add(b);
  vThen([](CDialog& dlg) {
    // The kinds differ: neither way is checked.
    EXPECT_FALSE(Item<QAbstractButton>(dlg, CRMLineDlg::kIdForward)->isChecked());
    EXPECT_FALSE(Item<QAbstractButton>(dlg, CRMLineDlg::kIdBackward)->isChecked());
    Item<QAbstractButton>(dlg, CRMLineDlg::kIdRunning)->click();
    EXPECT_FALSE(dlg.GetDlgItem(CRMLineDlg::kIdJoin)->isEnabled()) << "running dimensions join nothing";
    EXPECT_TRUE(dlg.GetDlgItem(CRMLineDlg::kIdForward)->isEnabled());
  });
  EXPECT_TRUE(a->nProperties(&sel));
  EXPECT_EQ(a->m_nType, 1);
  EXPECT_EQ(b->m_nType, 2);
}

// Three runs build on each other: the first two store Eaves and Ridge, the third looks at the list
// they produced and then blanks the text.
TEST_F(MLineDlgTest, ChangedTextsAreRememberedNewestFirst) {
  CRMLine* a = pChain({CGPoint(0, 0), CGPoint(1000, 0)});
  CRMLine* other = pChain({CGPoint(0, 0), CGPoint(0, 1000)});
  other->m_sText = "Gable";
  // Listed in the document so that its text is offered in the box, although the selection does not
  // contain it.
  m_doc.pGetMLineAr()->Add(other);

  vThen([](CDialog& dlg) { Item<QComboBox>(dlg, CRMLineDlg::kIdText)->setEditText("  Eaves  "); });
  EXPECT_TRUE(a->nProperties(nullptr));
  EXPECT_EQ(a->m_sText, "Eaves") << "trimmed";
  vThen([](CDialog& dlg) { Item<QComboBox>(dlg, CRMLineDlg::kIdText)->setEditText("Ridge"); });
  EXPECT_TRUE(a->nProperties(nullptr));

  // The document's texts first, the separator, then the remembered ones not among them.
  vThen([](CDialog& dlg) {
    auto* pText = Item<QComboBox>(dlg, CRMLineDlg::kIdText);
    // One text from the document, the separator and two remembered texts make 4 entries.
    ASSERT_EQ(pText->count(), 4);
    EXPECT_EQ(pText->itemText(0), "Gable");
    EXPECT_EQ(pText->itemText(1), "-----");
    EXPECT_EQ(pText->itemText(2), "Ridge");
    EXPECT_EQ(pText->itemText(3), "Eaves");
    EXPECT_EQ(pText->currentText(), "Ridge") << "the line's own text";
    pText->setEditText("   ");
  });
  EXPECT_TRUE(a->nProperties(nullptr));
  EXPECT_TRUE(a->m_sText.IsEmpty()) << "a blank text clears the line's";
  // The dimension belongs to m_dims, so the document's list lets go of it before the fixture frees
  // it.
  m_doc.pGetMLineAr()->RemoveAll();

  // Reads the list afresh from the INI. It still has two entries, so the blank text of the last
  // run was not remembered, and neither was Gable, which was never typed.
  CRIniList texts(CRMLineDlg::kTextSection, CRMLineDlg::kTextItem);
  texts.vRead();
  ASSERT_EQ(texts.GetSize(), 2);
  EXPECT_EQ(texts[0], "Ridge");
  EXPECT_EQ(texts[1], "Eaves");
}

// The switch shows the opposite of m_bNoAlignPoints: a stored 1 appears unchecked, and checking it
// stores 0. It is enabled here because nEditProperties gets TRUE, unlike the way through
// nProperties.
TEST_F(MLineDlgTest, FromTheCommandTheAlignSwitchIsOffered) {
  CRMLine* a = pChain({CGPoint(0, 0), CGPoint(1000, 500)});
  a->m_bNoAlignPoints = 1;
  vThen([](CDialog& dlg) {
    auto* pAsk = Item<QAbstractButton>(dlg, CRMLineDlg::kIdAskAlign);
    EXPECT_TRUE(pAsk->isEnabled());
    EXPECT_FALSE(pAsk->isChecked());
    pAsk->setChecked(true);
  });
  EXPECT_TRUE(a->nEditProperties(TRUE, nullptr));
  EXPECT_EQ(a->m_bNoAlignPoints, 0);

  vThen([](CDialog&) {}, IDCANCEL);
  a->m_nType = 1;
  EXPECT_FALSE(a->nEditProperties(TRUE, nullptr));
  EXPECT_EQ(a->m_bNoAlignPoints, 0) << "cancel changes nothing";
}

}  // namespace
