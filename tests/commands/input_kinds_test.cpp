// What a click means to each input kind, and the decorators.
#include "commands/inputs.h"
#include "harness.h"
#include "model/command_ids.h"
#include "platform/string_ids.h"

namespace cmdtest {
namespace {

// Each test installs one input in the view, sends it clicks, text or keys, and then checks two
// things: the command ids left in the engine's queue and the value the input took. The tests never
// run the queue themselves. They empty it between steps instead, so that a count or a last id
// belongs to the step just made.
class InputKindsTest : public CommandHarness {
 protected:
  // Clicks at a model point and answers the ids posted.
  std::vector<UINT> ClickAt(const CGPoint& pnt, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Engine().vClearPosted();
    Click(pnt, mods);
    // The ids are copied before the queue is emptied again, so the answer stays valid and the next
    // step starts from nothing.
    std::vector<UINT> ids(Engine().Posted().begin(), Engine().Posted().end());
    Engine().vClearPosted();
    return ids;
  }
  template <class T>
  T* Install(T* pInput) {
    m_pView->vSetInput(pInput, true);
    return pInput;
  }
};

TEST_F(InputKindsTest, AnAngleClickSetsTheDirectionFromTheVertex) {
  // A truss ending at the vertex, so that a click there snaps onto it.
  AddTruss(CGPoint(0, 0), CGPoint(-3000, -3000));
  Redraw();
  auto* pAngle = Install(new CRInpAngle(IDS_PROMPT_SELECT, 0, 30, CGPoint(0, 0)));
  // The click lies straight up from the vertex (0,0), which gives 90 degrees. The tolerance of 1
  // allows for the click landing on a whole pixel.
  EXPECT_EQ(ClickAt(CGPoint(0, 2000)), std::vector<UINT>{ID_CMD_NEXT_STEP});
  EXPECT_NEAR(pAngle->dGetValue(), 90, 1);
  ClickAt(CGPoint(0, 2000), Qt::ShiftModifier);
  EXPECT_NEAR(pAngle->dGetValue(), 180, 1) << "Shift adds 90";
  Type("12");
  // A click on the vertex has no direction. The value that stays is the 180 of the last click, not
  // the 30 given at construction, and the typed 12 is dropped.
  ClickAt(CGPoint(0, 0));
  EXPECT_NEAR(pAngle->dGetValue(), 180, 1) << "a click on the vertex keeps the default and empties the text";
  EXPECT_TRUE(pAngle->sGetText().IsEmpty());
}

TEST_F(InputKindsTest, ARadiusClickSetsTheDistanceFromTheCentre) {
  auto* pRadius = Install(new CRInpRadius(IDS_PROMPT_SELECT, 0, 10, CGPoint(100, 100)));
  // From (100,100) to (400,500) is 300 across and 400 up, so the distance is 500.
  EXPECT_EQ(ClickAt(CGPoint(400, 500)), std::vector<UINT>{ID_CMD_NEXT_STEP});
  EXPECT_NEAR(pRadius->dGetValue(), 500, 40);
}

TEST_F(InputKindsTest, ALineClickGivesTheFootAndAnUndirectedAngle) {
  AddTruss(CGPoint(-3000, 0), CGPoint(3000, 0));
  // Drawn downwards, this truss runs at 270 degrees; the 90 expected below shows that opposite
  // directions count as one.
  AddTruss(CGPoint(5000, 3000), CGPoint(5000, -3000));
  Redraw();
  auto* pLine = Install(new CRInpLine(IDS_PROMPT_SELECT));
  EXPECT_EQ(ClickAt(CGPoint(1000, 60)), std::vector<UINT>{ID_CMD_NEXT_STEP});
  CGPoint foot;
  double dAngle = -1;
  pLine->vGetLine(foot, dAngle);
  EXPECT_NEAR(dAngle, 0, 1e-9);
  EXPECT_NEAR(foot.y, 0, 1e-6) << "the foot lies on the line";
  ClickAt(CGPoint(5050, 1000));
  pLine->vGetLine(foot, dAngle);
  EXPECT_NEAR(dAngle, 90, 1e-9) << "a line has no sense of direction";
  EXPECT_NEAR(foot.x, 5000, 1e-6);
}

TEST_F(InputKindsTest, ClickPointOptionsChooseThePressTheReleaseOrBoth) {
  // Option 3 is 1 and 2 together. ClickAt still sees one id, so the press and the release are also
  // sent apart below to count each one's id.
  Install(new CRInpPoint(IDS_PROMPT_SELECT, 3));
  EXPECT_EQ(ClickAt(CGPoint(0, 0)).size(), 1u) << "the press's step ran before the release";
  Engine().vClearPosted();
  Press(CGPoint(0, 0));
  EXPECT_EQ(Engine().nPendingCount(), 1u) << "option 1: the press posts";
  Engine().vClearPosted();
  Release(CGPoint(0, 0));
  EXPECT_EQ(Engine().nPendingCount(), 1u) << "option 2: the release posts";
  Engine().vClearPosted();
  Install(new CRInpPoint(IDS_PROMPT_SELECT, 2));
  Press(CGPoint(0, 0));
  EXPECT_EQ(Engine().nPendingCount(), 0u);
  Release(CGPoint(0, 0));
  EXPECT_EQ(Engine().nPendingCount(), 1u);
}

TEST_F(InputKindsTest, NumberClicksAreEnterAndTheAcceptInputTellsClickFromKey) {
  auto* pClick = Install(new CRInpClick(IDS_PROMPT_SELECT, 0, 5));
  EXPECT_EQ(ClickAt(CGPoint(0, 0)), std::vector<UINT>{ID_CMD_RETURN});
  EXPECT_TRUE(pClick->bTakeClick());
  // The first call used up the flag, so a caller that needs the answer twice must keep it.
  EXPECT_FALSE(pClick->bTakeClick()) << "asking clears it";

  auto* pAcc = Install(new CRInpAcc(IDS_PROMPT_SELECT));
  Type("7");
  EXPECT_TRUE(pAcc->sGetText().IsEmpty()) << "it takes no text";
  Enter();
  EXPECT_EQ(pAcc->m_bClicked, 0);
  EXPECT_EQ(Engine().Posted().back(), ID_CMD_NEXT_STEP);
}

TEST_F(InputKindsTest, TheExecuteDecoratorTurnsEnterIntoTheNextStep) {
  auto* pExec = Install(new CRInpExecDecorator(new CRInpSel(IDS_PROMPT_SELECT)));
  Type("garbage");
  Enter();
  EXPECT_EQ(Engine().Posted().back(), ID_CMD_NEXT_STEP);
  EXPECT_FALSE(pExec->bClicked());
  auto* pExec2 = Install(new CRInpExecDecorator(new CRInpSel(IDS_PROMPT_SELECT)));
  // This drops the id left by Enter above, so the count of 1 comes from the press alone.
  Engine().vClearPosted();
  Press(CGPoint(0, 0));
  EXPECT_EQ(Engine().nPendingCount(), 1u) << "a click goes to the wrapped selection input";
  EXPECT_TRUE(pExec2->bClicked());
  EXPECT_NE(dynamic_cast<CRInpSel*>(pExec2->pGetInput()), nullptr);
}

TEST_F(InputKindsTest, AZHeightClickTakesTheSnappedHeightAndMovesTheInsertionPoint) {
  auto* pHeight = Install(new CRInpZHeight(IDS_PROMPT_SELECT, "2400"));
  EXPECT_EQ(Engine().sGetPrompt(), CString("Select objects (2400): "));
  double d = 0;
  // False means that no height was entered yet, but d is still filled with the offered 2400.
  EXPECT_FALSE(pHeight->bGetValue(d));
  EXPECT_EQ(d, 2400);
  ClickAt(CGPoint(300, 300));
  EXPECT_TRUE(pHeight->bGetValue(d));
  EXPECT_EQ(pHeight->sGetText(), CString("0.00"));
  EXPECT_NEAR(m_pView->m_pntInsert.x, 300, 30);
}

TEST_F(InputKindsTest, AutoFunctionPostsOnlyWithTheThreeSettings) {
  CRInput::vAutoFunction(nullptr);
  EXPECT_EQ(Engine().nPendingCount(), 0u);
  Doc().vSetCommonShort(114, 0);
  Doc().vSetCommonShort(253, 1);
  Doc().vSetCommonShort(208, 0);
  CRInput::vAutoFunction(&Doc());
  ASSERT_EQ(Engine().nPendingCount(), 1u);
  EXPECT_EQ(Engine().Posted().front(), ID_CMD_FUNCTION);
  Engine().vClearPosted();
  // Only this setting changes, and it alone stops the post. The queue was emptied first, or the
  // earlier id would still be counted.
  Doc().vSetCommonShort(208, 1);
  CRInput::vAutoFunction(&Doc());
  EXPECT_EQ(Engine().nPendingCount(), 0u);
}

}  // namespace
}  // namespace cmdtest
