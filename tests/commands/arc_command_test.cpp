// The arc command: two end points, then the radius typed (its sign choosing
// the side, the function button the larger arcs) or clicked across the
// chord; the arc geometry of a cursor place; Esc at each step.
#include <QComboBox>
#include <QString>

#include "annotation/arc.h"
#include "annotation/line_type.h"
#include "commands/cmd_arc.h"
#include "dialogs/dialog_provides.h"
#include "dialogs/line_dlg.h"
#include "document/undo.h"
#include "harness.h"
#include "platform/messages.h"

namespace cmdtest {
namespace {

TEST(ArcGeometry, TheCursorAcrossTheChordGivesTheRadiusAndTheSide) {
  struct Case {
    CGPoint cursor;
    bool bFlip;
    double dRadius;
    bool bExchange;
  };
  const CGPoint a(0, 0);
  const CGPoint b(1000, 0);
  // The half chord is 500, so a cursor 100 above it gives (500² + 100²) / (2 · 100) = 1300. At 800
  // the formula gives 556.25 on an arc larger than a half circle: unflipped, the result stops at
  // 500; flipped, it is kept as a negative radius. Flipped at 100 the arc would be the smaller
  // one, so it stops at -500. Below the chord the radius is the same and only bExchange changes.
  for (const Case& c : {Case{CGPoint(500, 100), false, 1300, false}, Case{CGPoint(500, 800), false, 500, false},
                        Case{CGPoint(500, -100), false, 1300, true}, Case{CGPoint(500, 800), true, -556.25, false},
                        Case{CGPoint(500, 100), true, -500, false}}) {
    bool bExchange = false;
    EXPECT_NEAR(dGetArcRadius(a, b, c.cursor, c.bFlip, bExchange), c.dRadius, 0.01)
        << c.cursor.x << "," << c.cursor.y << (c.bFlip ? " flipped" : "");
    EXPECT_EQ(bExchange, c.bExchange);
  }
}

class ArcCommandTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    // The hook outlives the fixture, so the old one is kept for TearDown. This one hands every
    // call to the document, which lets a test count undo entries.
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    m_nOption = CRCmdArc::s_bArcDialog;
    // With the dialog off, an arc joins the document as soon as its radius is entered. The setting
    // is static, so TearDown has to put it back.
    CRCmdArc::s_bArcDialog = 0;
    Doc().m_nCoordMode = 0;
    Redraw();
    Post(ID_DRAW_ARC);
    Run();
    m_pCmd = dynamic_cast<CRCmdArc*>(Cmd());
  }
  void TearDown() override {
    CRCmdArc::s_bArcDialog = m_nOption;
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  // Keeps the document's own order; the tests index into it and expect the newest arc last.
  std::vector<CRArc*> Arcs() {
    CObArray all;
    Doc().vGetDrawObjs(all);
    std::vector<CRArc*> out;
    for (int i = 0; i < all.GetSize(); ++i)
      if (auto* p = dynamic_cast<CRArc*>(all.GetAt(i))) out.push_back(p);
    return out;
  }
  void vPoint(double x, double y) {
    // QString::arg writes six significant digits by default: 1000 arrives unchanged, but 1234567
    // would be typed as 1.23457e+06.
    Type(QString("%1,%2").arg(x).arg(y));
    Enter();
    Run();
  }
  void vValue(const QString& text) {
    Type(text);
    Enter();
    Run();
  }

  CRCmdArc* m_pCmd = nullptr;
  FnAddUndo m_pOldUndo = nullptr;
  int m_nOption = 1;
};

TEST_F(ArcCommandTest, TypedRadiiTheirSignAndTheFunctionButton) {
  ASSERT_NE(m_pCmd, nullptr);
  const int nUndoBefore = Doc().m_pData->m_Undo.nGetCount();
  vPoint(0, 0);
  vPoint(1000, 0);
  EXPECT_NEAR(m_pCmd->m_dDefRadius, 707.11, 0.01) << "a quarter circle by default";
  // Enter with nothing typed accepts the default, 1000 / √2 = 707.11.
  Enter();
  Run();
  ASSERT_EQ(Arcs().size(), 1u);
  EXPECT_NEAR(Arcs()[0]->m_dRadius, 707.11, 0.01);
  EXPECT_EQ(Doc().m_pData->m_Undo.nGetCount(), nUndoBefore + 1);

  // The command starts over after each arc, so the next points need no new ID_DRAW_ARC.
  vPoint(0, 0);
  vPoint(1000, 0);
  vValue("-500");
  ASSERT_EQ(Arcs().size(), 2u);
  EXPECT_NEAR(Arcs()[1]->m_dRadius, 500, 1e-6);
  EXPECT_NEAR(Arcs()[1]->m_pntFirst.x, 1000, 1e-6) << "a negative radius exchanges the points";

  vPoint(0, 0);
  vPoint(1000, 0);
  Post(ID_CMD_FUNCTION);
  Run();
  vValue("500");
  ASSERT_EQ(Arcs().size(), 3u);
  EXPECT_NEAR(Arcs()[2]->m_dRadius, -500, 1e-6) << "the function button asks for the larger arc";
}

TEST_F(ArcCommandTest, EscRestartsTheArcAndLeavesAtTheFirstPoint) {
  ASSERT_NE(m_pCmd, nullptr);
  vPoint(0, 0);
  Escape();
  Run();
  EXPECT_EQ(m_pCmd->nGetStep(), static_cast<short>(CRCmdArc::EStep::kFirst));
  vPoint(0, 0);
  vPoint(1000, 0);
  Escape();
  Run();
  EXPECT_EQ(m_pCmd->nGetStep(), static_cast<short>(CRCmdArc::EStep::kFirst));
  EXPECT_TRUE(Arcs().empty());
  // At the first point there is nothing left to restart, so this Esc ends the command itself.
  Escape();
  Run();
  EXPECT_EQ(dynamic_cast<CRCmdArc*>(Cmd()), nullptr);
}

// The new arc's dialog, opened before the arc joins the project, offers the
// project's line types.
TEST_F(ArcCommandTest, TheNewArcsDialogOffersItsProjectsLineTypes) {
  ASSERT_NE(m_pCmd, nullptr);
  Doc().pGetLineTypeAr()->vSetDefaults();
  CRCmdArc::s_bArcDialog = 1;
  CRAnnotationPropertyDialogs propertyDialogs;
  const TRServiceScope<CRAnnotationDialogServices> installed(&propertyDialogs);
  CRScriptedDialogs dialogs;
  int nOffered = -1;
  // The step has to be queued before the radius opens the dialog. A result of -1 means no dialog
  // opened, -2 that it had no line type list.
  dialogs.vQueue([&nOffered](CDialog& d) {
    auto* pList = qobject_cast<QComboBox*>(d.GetDlgItem(CRLineDlg::kIdLineType));
    nOffered = pList ? pList->count() : -2;
    d.OnCommand(IDCANCEL);
  });
  vPoint(0, 0);
  vPoint(1000, 0);
  vValue("800");
  EXPECT_EQ(nOffered, Doc().pGetLineTypeAr()->GetSize());
  EXPECT_TRUE(Arcs().empty()) << "Cancel makes no arc";
}

}  // namespace
}  // namespace cmdtest
