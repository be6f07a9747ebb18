// The infill-section command driven through the plan view: the neighbour on
// the clicked side, the combo's choice, two points, step back, Esc, the undo
// switch and the property sheet's answer.
#include "building/cmd_infill_section.h"
#include "bracing/infill.h"
#include "commands/cmd_sel.h"
#include "commands/harness.h"
#include "document/undo.h"
#include "model/command_ids.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "wiring/program/install_building.h"

namespace {

// The property sheet as the command sees it: its answer on a section.
class CSectionSheet : public CRTrussSheetServices {
 public:
  int nEditProperties(CObArray&) override { return 1; }
  void vOpenInDesignProgram(CRTruss&, bool) override {}
  int nEditInfillSection(CObject& section) override {
    m_pOpened = &section;
    return m_nAnswer;
  }
  CObject* m_pOpened = nullptr;
  int m_nAnswer = 1;
};

class InfillSectionTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    m_bOpen = CRCmdInfillSection::s_bOpenSheet;
    // Three trusses along y, 3000 apart: x = 0, 3000, 6000.
    for (int i = 0; i < 3; ++i) m_t[i] = AddTruss(CGPoint(3000.0 * i, 0), CGPoint(3000.0 * i, 6000), "T");
    Redraw();
  }
  void TearDown() override {
    CRCmdInfillSection::s_bOpenSheet = m_bOpen;
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  CRCmdInfillSection* Start() {
    Post(ID_INFILL_SECTION);
    Run();
    return dynamic_cast<CRCmdInfillSection*>(Cmd());
  }
  void vClick(const CGPoint& p) {
    Click(p);
    Run();
  }
  void vPost(UINT nID) {
    Post(nID);
    Run();
  }
  void vTypedPoint(const CGPoint& p) {
    Engine().vPostEvent(CRInputEvent::TypedPoint(p, CString()));
    Run();
  }
  int nSections(CRTruss* t) const { return t->m_aInfill.GetSize(); }
  CRInfillSection* Section(CRTruss* t, int i = 0) const { return static_cast<CRInfillSection*>(t->m_aInfill.GetAt(i)); }
  short Step(const CRCmdInfillSection* p) const { return p->nGetStep(); }
  static short S(CRCmdInfillSection::EStep e) { return static_cast<short>(e); }

  CRTruss* m_t[3] = {};
  FnAddUndo m_pOldUndo = nullptr;
  int m_bOpen = 1;
};

// A click beside a truss finds the neighbour on that side: right of the
// middle truss the one at 6000, left of it the one at 0. Return with the
// neighbour chosen makes the section between the two, as one undo step, and
// the command asks for the next truss.
TEST_F(InfillSectionTest, TheNeighbourOnTheClickedSideBoundsTheSection) {
  CRCmdInfillSection::s_bOpenSheet = 0;
  struct Case {
    double dClickX;
    int nNeighbour;
  };
  for (const Case& c : {Case{3020, 2}, Case{2980, 0}}) {
    CRCmdInfillSection* p = Start();
    ASSERT_NE(p, nullptr);
    vClick(CGPoint(c.dClickX, 3000));
    ASSERT_EQ(p->m_pTruss1, m_t[1]) << c.dClickX;
    EXPECT_EQ(p->m_pTruss2, m_t[c.nNeighbour]) << c.dClickX;
    EXPECT_EQ(Step(p), S(CRCmdInfillSection::EStep::kChoice));
    EXPECT_EQ(p->nGetChoice(), CRCmdInfillSection::kChoiceNeighbour);
    EXPECT_EQ(Doc().m_bUndoAllowed, 0) << "no undo while the choice is open";
    const int nUndo = Doc().m_pData->m_Undo.nGetCount();
    vPost(ID_CMD_RETURN);
    ASSERT_EQ(nSections(m_t[1]), 1);
    EXPECT_EQ(Section(m_t[1])->m_pTruss2, m_t[c.nNeighbour]);
    EXPECT_EQ(nSections(m_t[c.nNeighbour]), 1) << "the section attaches itself to both trusses";
    EXPECT_EQ(Doc().m_pData->m_Undo.nGetCount(), nUndo + 1);
    EXPECT_EQ(Doc().m_bUndoAllowed, 1);
    EXPECT_EQ(Step(p), S(CRCmdInfillSection::EStep::kTruss)) << "restarted";
    m_t[1]->vDeleteInfills();
    vPost(ID_CMD_ESCAPE);
  }
}

// Without a neighbour on the clicked side the combo opens on two points;
// Return asks for them and the section runs from the first truss to them.
// Step back from the first point goes back to the choice, with the
// neighbour found again.
TEST_F(InfillSectionTest, WithoutANeighbourTheSectionTakesTwoPoints) {
  CRCmdInfillSection::s_bOpenSheet = 0;
  CRCmdInfillSection* p = Start();
  ASSERT_NE(p, nullptr);
  vClick(CGPoint(6020, 3000));
  ASSERT_EQ(p->m_pTruss1, m_t[2]);
  EXPECT_EQ(p->m_pTruss2, nullptr);
  EXPECT_EQ(p->nGetChoice(), CRCmdInfillSection::kChoicePoints);
  vPost(ID_CMD_RETURN);
  ASSERT_EQ(Step(p), S(CRCmdInfillSection::EStep::kFirstPnt));
  EXPECT_TRUE(p->bInUse(ID_CMD_STEP_BACK));
  vPost(ID_CMD_STEP_BACK);
  EXPECT_EQ(Step(p), S(CRCmdInfillSection::EStep::kChoice));
  EXPECT_EQ(p->nGetChoice(), CRCmdInfillSection::kChoicePoints) << "still no neighbour";
  vPost(ID_CMD_RETURN);
  vTypedPoint(CGPoint(8000, 0));
  ASSERT_EQ(Step(p), S(CRCmdInfillSection::EStep::kSecondPnt));
  vTypedPoint(CGPoint(8000, 6000));
  ASSERT_EQ(nSections(m_t[2]), 1);
  const CRInfillSection* s = Section(m_t[2]);
  EXPECT_EQ(s->m_pTruss2, nullptr);
  EXPECT_TRUE(s->m_pntEdge1.bSame2D(CGPoint(8000, 0)));
  EXPECT_TRUE(s->m_pntEdge2.bSame2D(CGPoint(8000, 6000)));
  EXPECT_EQ(Step(p), S(CRCmdInfillSection::EStep::kTruss));
}

// A click on another truss at the choice takes it at once; a click on the
// first truss again, or on nothing, is ignored.
TEST_F(InfillSectionTest, AClickOnAnotherTrussTakesIt) {
  CRCmdInfillSection::s_bOpenSheet = 0;
  CRCmdInfillSection* p = Start();
  ASSERT_NE(p, nullptr);
  vClick(CGPoint(1500, 3000));  // nothing there
  EXPECT_EQ(Step(p), S(CRCmdInfillSection::EStep::kTruss));
  vClick(CGPoint(3000, 3000));
  ASSERT_EQ(p->m_pTruss1, m_t[1]);
  vClick(CGPoint(3000, 2000));
  EXPECT_EQ(Step(p), S(CRCmdInfillSection::EStep::kChoice)) << "the first truss again";
  vClick(CGPoint(1500, 3000));
  EXPECT_EQ(Step(p), S(CRCmdInfillSection::EStep::kChoice)) << "nothing";
  vClick(CGPoint(0, 3000));
  ASSERT_EQ(nSections(m_t[1]), 1);
  EXPECT_EQ(Section(m_t[1])->m_pTruss2, m_t[0]);
}

// Esc at the choice drops it and switches undo on again; Esc at the first
// truss ends the command. A sheet cancelled on the new section removes it
// with its undo point; with the option off no sheet opens.
TEST_F(InfillSectionTest, EscAndACancelledSheetLeaveNothing) {
  CSectionSheet sheet;
  TRServiceScope<CRTrussSheetServices> scope(&sheet);
  CRCmdInfillSection::s_bOpenSheet = 1;
  CRCmdInfillSection* p = Start();
  ASSERT_NE(p, nullptr);
  vClick(CGPoint(3020, 3000));
  vPost(ID_CMD_ESCAPE);
  EXPECT_EQ(Doc().m_bUndoAllowed, 1);
  EXPECT_EQ(Step(p), S(CRCmdInfillSection::EStep::kTruss));
  EXPECT_EQ(nSections(m_t[1]), 0);

  const int nUndo = Doc().m_pData->m_Undo.nGetCount();
  sheet.m_nAnswer = 0;
  vClick(CGPoint(3020, 3000));
  vPost(ID_CMD_RETURN);
  EXPECT_NE(sheet.m_pOpened, nullptr);
  EXPECT_EQ(nSections(m_t[1]), 0);
  EXPECT_EQ(nSections(m_t[2]), 0);
  EXPECT_EQ(Doc().m_pData->m_Undo.nGetCount(), nUndo);

  sheet.m_pOpened = nullptr;
  vPost(ID_CMD_TOGGLE);
  EXPECT_EQ(CRCmdInfillSection::s_bOpenSheet, 0);
  vClick(CGPoint(3020, 3000));
  vPost(ID_CMD_RETURN);
  EXPECT_EQ(sheet.m_pOpened, nullptr);
  EXPECT_EQ(nSections(m_t[1]), 1);

  vPost(ID_CMD_ESCAPE);
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
}

}  // namespace
