// The 3-D drawing-object commands driven through the view: a chain of points
// at one height, one object of two points, an upright object between two
// heights, Esc and step back. Each placing is one undo step and all its
// objects share one free name.
#include "commands/cmd_3d_object.h"
#include "document/undo.h"
#include "harness.h"
#include "opengl/drawing_object_3d.h"

namespace cmdtest {
namespace {

// Each test posts a command id, feeds points and heights through the view, and reads the result
// from the document's object array, its undo count and the command's own points and step. Points
// and heights share one text entry, so the order of the entries decides what a text means. The
// fixture passes undo requests on to the document and clears the command's static option and
// heights, which would otherwise carry over from one test to the next.
class Draw3DObjectTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    // The lambda captures nothing and gets the document as an argument, so the hook holds no
    // pointer to this fixture. The hook it replaces is kept for TearDown.
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    m_nOption = CRCmd3DDrawingObject::s_bOption;
    CRCmd3DDrawingObject::s_bOption = 0;
    CRCmd3DDrawingObject::s_dHeight = 0;
    CRCmd3DDrawingObject::s_dFirstHeight = 0;
    CRCmd3DDrawingObject::s_dSecondHeight = 0;
    // In mode 0 a typed pair is a position, not a displacement from the last point.
    Doc().m_nCoordMode = 0;
    Redraw();
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, with the harness itself last.
    CRCmd3DDrawingObject::s_bOption = m_nOption;
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }
  // A snapshot in array order, empty when there is no array. The pointers stay the document's, and
  // objects placed later show up only in a new call.
  std::vector<CR3DDrawingObject*> Objects() {
    std::vector<CR3DDrawingObject*> out;
    CR3DDrawingObjectTypedAr* pAll = Doc().pGet3DDrawingObjectAr();
    for (int i = 0; pAll && i < pAll->GetSize(); ++i) out.push_back(pAll->GetAt(i));
    return out;
  }
  void vTyped(const QString& text) {
    Type(text);
    Enter();
    Run();
  }
  // QString::arg writes a double with six significant digits by default: 3000 stays exact, while
  // 1234567 would be typed as 1.23457e+06.
  void vPoint(double x, double y) { vTyped(QString("%1,%2").arg(x).arg(y)); }
  CRCmd3DDrawingObject* Start(UINT nID) {
    Post(nID);
    Run();
    // Null when the current command is of another class, so callers must check the result before
    // using it.
    return dynamic_cast<CRCmd3DDrawingObject*>(Cmd());
  }

  FnAddUndo m_pOldUndo = nullptr;
  int m_nOption = 1;
};

TEST_F(Draw3DObjectTest, AChainOfThreePointsEndedOnItsLastGivesTwoObjectsAtOneHeightAndOneName) {
  ASSERT_NE(Start(ID_DRAW_3D_OBJECTS), nullptr);
  const int nUndoBefore = nUndo();
  Click(CGPoint(-6000, -6000));
  Run();
  vPoint(0, -6000);
  vPoint(0, 0);
  vPoint(0, 0);  // the last point again ends the chain
  EXPECT_TRUE(Objects().empty()) << "the height comes first";
  vTyped("2500");
  const auto objects = Objects();
  // Each pair of neighbouring points gives one object, so three points give 2; the repeated (0, 0)
  // adds none.
  ASSERT_EQ(objects.size(), 2U);
  EXPECT_EQ(nUndo(), nUndoBefore + 1) << "one undo step for the placing";
  EXPECT_EQ(objects[0]->m_sLabel, objects[1]->m_sLabel);
  EXPECT_FALSE(objects[0]->m_sLabel.IsEmpty());
  // This point was clicked and lands on a whole pixel, hence the wide tolerance; typed points are
  // exact.
  EXPECT_NEAR(objects[0]->m_pntStart.x, -6000, 30);
  EXPECT_NEAR(objects[1]->m_pntEnd.y, 0, 1e-6);
  for (const CR3DDrawingObject* p : objects) {
    EXPECT_DOUBLE_EQ(p->m_pntStart.z, 2500);
    EXPECT_DOUBLE_EQ(p->m_pntEnd.z, 2500);
  }
  // The next placing offers the height again and takes a free name of its own.
  vPoint(1000, 1000);
  vPoint(2000, 1000);
  vPoint(2000, 1000);
  // Read before the second height is typed, so this 2500 is the one left by the first placing.
  EXPECT_EQ(CRCmd3DDrawingObject::s_dHeight, 2500);
  vTyped("2500");
  ASSERT_EQ(Objects().size(), 3U);
  EXPECT_NE(Objects()[2]->m_sLabel, objects[0]->m_sLabel);
}

TEST_F(Draw3DObjectTest, TwoPointsGiveOneObjectAndThePointTwiceAnUprightOneBetweenTwoHeights) {
  for (UINT nID : {ID_DRAW_3D_OBJECT, ID_DRAW_3D_OBJECT_UPRIGHT}) {
    ASSERT_NE(Start(nID), nullptr);
    // The second pass starts with the objects of the first, so sizes are compared with this count:
    // 0, then 2.
    const size_t nBefore = Objects().size();
    vPoint(0, 0);
    vPoint(3000, 0);
    vTyped("1200");
    ASSERT_EQ(Objects().size(), nBefore + 1);
    const CR3DDrawingObject* pFlat = Objects().back();
    EXPECT_DOUBLE_EQ(pFlat->m_pntStart.z, 1200);
    EXPECT_DOUBLE_EQ(pFlat->m_pntEnd.z, 1200);
    EXPECT_DOUBLE_EQ(pFlat->m_pntEnd.x, 3000);

    vPoint(5000, 5000);
    vPoint(5000, 5000);
    vTyped("1000");  // the first of two heights
    EXPECT_EQ(Objects().size(), nBefore + 1) << "the second height is still asked";
    vTyped("3000");
    ASSERT_EQ(Objects().size(), nBefore + 2);
    const CR3DDrawingObject* pUpright = Objects().back();
    EXPECT_TRUE(pUpright->bIsVertical());
    EXPECT_DOUBLE_EQ(pUpright->m_pntStart.z, 3000) << "the first point carries the second height";
    EXPECT_DOUBLE_EQ(pUpright->m_pntEnd.z, 1000);
    Escape();
    Run();
  }
}

TEST_F(Draw3DObjectTest, EscAndStepBackLeaveTheProjectAsItWas) {
  auto* pCmd = Start(ID_DRAW_3D_OBJECTS);
  ASSERT_NE(pCmd, nullptr);
  const int nUndoBefore = nUndo();
  vPoint(0, 0);
  vPoint(2000, 0);
  vPoint(2000, 2000);
  ASSERT_EQ(pCmd->Points().GetSize(), 3);
  Post(ID_CMD_STEP_BACK);
  Run();
  EXPECT_EQ(pCmd->Points().GetSize(), 2) << "step back takes the last point away";
  Escape();
  Run();
  EXPECT_TRUE(pCmd->Points().IsEmpty());
  EXPECT_EQ(Cmd(), pCmd) << "Esc in the middle starts the placing afresh";
  // Step back from the second height asks the first again; Esc drops it all.
  auto* pOne = Start(ID_DRAW_3D_OBJECT);
  ASSERT_NE(pOne, nullptr);
  vPoint(100, 100);
  vPoint(100, 100);
  // This answers the first height, so the command now waits for the second. One step back returns
  // to the first height, the next takes away the second of the two points.
  vTyped("500");
  Post(ID_CMD_STEP_BACK);
  Run();
  EXPECT_EQ(pOne->m_nStep, static_cast<short>(CRCmd3DDrawingObject::EHeightStep::kFirstHeight));
  Post(ID_CMD_STEP_BACK);
  Run();
  EXPECT_EQ(pOne->Points().GetSize(), 1) << "the second point is asked again";
  Escape();
  Run();
  EXPECT_TRUE(Objects().empty());
  // The count was taken before either command placed a point, so it covers both.
  EXPECT_EQ(nUndo(), nUndoBefore);
}

}  // namespace
}  // namespace cmdtest
