// The small kind tests and readings of trusses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "document/doc_frames.h"
#include "marks/kind_tests.h"
#include "marks/quantities.h"
#include "marks_fixture.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/layers.h"
#include "model/view_link.h"
#include "platform/dc_record.h"
#include "platform/service.h"

namespace markstest {
namespace {

class KindTest : public MarksTest {};

TEST_F(KindTest, BeamsAndType5SidesByKind) {
  // Under main kind 0, subs 1 and 5 are beams and 2 is not. Under main kind 5, subs 0 and 13 go to
  // one side, 1 and 14 to the other. The last row, 3/1, shows that the sub kind alone decides
  // nothing.
  struct Case {
    short nMain, nSub;
    bool bBeam, b5Sub0or13, b5Sub1or14;
  } cases[] = {{0, 1, true, false, false}, {0, 5, true, false, false},  {0, 2, false, false, false},
               {5, 0, false, true, false}, {5, 13, false, true, false}, {5, 14, false, false, true},
               {5, 1, false, false, true}, {3, 1, false, false, false}};
  for (const Case& c : cases) {
    CRTruss t(&Doc(), CRTrussKind(c.nMain, c.nSub));
    EXPECT_EQ(bIsBeamKind(t), c.bBeam) << c.nMain << "/" << c.nSub;
    EXPECT_EQ(bIsType5Sub0or13(t), c.b5Sub0or13) << c.nMain << "/" << c.nSub;
    EXPECT_EQ(bIsType5Sub1or14(t), c.b5Sub1or14) << c.nMain << "/" << c.nSub;
  }
}

TEST_F(KindTest, TheTiltSideAndSkewedType4) {
  // Side 2 is the answer where no side applies: for a tilt as small as 0.4, or for main kind 0
  // even at 10. The other rows give the number of the reference line, 0 or 1.
  struct Case {
    short nMain, nSub;
    double dTilt;
    short nRef;
    int nSide;
  } cases[] = {{4, 0, 10, 0, 0}, {3, 0, 0.4, 0, 2}, {3, 0, 10, 0, 0}, {4, 1, 10, 1, 1}, {0, 0, 10, 0, 2}};
  for (const Case& c : cases) {
    CRTruss t(&Doc(), CRTrussKind(c.nMain, c.nSub));
    t.vSetTilt(c.dTilt);
    t.m_nRefLine = c.nRef;
    EXPECT_EQ(nTiltSide(t), c.nSide) << c.nMain << "/" << c.nSub << " tilt " << c.dTilt;
  }
  CRTruss t(&Doc(), CRTrussKind(4, 0));
  // 10.5 counts as skewed and exactly 10 does not, so the limit itself is still straight.
  t.m_dHeight[1] = 10.5;
  EXPECT_TRUE(bIsSkewedType4(t));
  t.m_dHeight[1] = 10;
  EXPECT_FALSE(bIsSkewedType4(t));
}

TEST_F(KindTest, TheUkSuffixGoesOnlyUnderCodeThree) {
  // Under code 3 the letter after the digits goes, "T1b" to "T1", and a mark ending in a digit
  // stays whole. Under code 7 the same mark is left alone.
  Doc().m_nDesignCode = 3;
  EXPECT_EQ(sStripUkSuffix(Doc(), "T1b"), CString("T1"));
  EXPECT_EQ(sStripUkSuffix(Doc(), "T1"), CString("T1"));
  Doc().m_nDesignCode = 7;
  EXPECT_EQ(sStripUkSuffix(Doc(), "T1b"), CString("T1b"));
  // Common short 31 holds the project's default side. Kind 5/2 ignores it and answers 2; the other
  // truss gets the 3 set here.
  Doc().vSetCommonShort(31, 3);
  CRTruss sub2(&Doc(), CRTrussKind(5, 2)), other(&Doc(), CRTrussKind(0, 0));
  EXPECT_EQ(nGetDefaultRefSide(Doc(), sub2), 2);
  EXPECT_EQ(nGetDefaultRefSide(Doc(), other), 3);
}

TEST_F(KindTest, ShapeCode161Pairs) {
  CRTruss* a = Add("A");
  CRTruss* b = Add("B");
  CRTruss* g = Add("G", 0, 0, CGPoint(0, -1000), CGPoint(0, 1000));
  // Null is a permitted argument and simply gives false.
  EXPECT_FALSE(bIsCode161(nullptr));
  EXPECT_FALSE(bIsCode161(a));
  a->m_nTypeCode = 161;
  b->m_nTypeCode = 161;
  EXPECT_TRUE(bIsCode161(a));
  // With only one of the two linked to G, the ends differ; they match once both point to the same
  // truss. Equal links are not enough either: with type code 160 on one side the pair fails again.
  a->m_pLink[1] = g;
  EXPECT_FALSE(bBothCode161SameEnd1(a, b));
  b->m_pLink[1] = g;
  EXPECT_TRUE(bBothCode161SameEnd1(a, b));
  b->m_nTypeCode = 160;
  EXPECT_FALSE(bBothCode161SameEnd1(a, b));
}

TEST_F(KindTest, CountsOfAMarkInScope) {
  // "A" and "a" are one mark. The first truss adds its single ply and the second its two, 1 + 2 =
  // 3; asking for group 2 leaves only the second.
  Add("A")->m_nGroup = 1;
  CRTruss* a2 = Add("a");
  a2->m_nGroup = 2;
  a2->m_nPlies = 2;
  Add("B")->m_nGroup = 1;
  // Every layer, any group: the plies of both trusses of the mark.
  EXPECT_EQ(nCountMarkInScope(Doc(), "A", true, -1), 3);
  EXPECT_EQ(nCountMarkInScope(Doc(), "A", true, 2), 2);
  EXPECT_EQ(nCountMarkInScope(Doc(), "C", true, -1), 0);
}

// The truss choice of the print and cut dialogs, with the controls' ids the
// print dialog uses: 1026 all, 1027 hidden designed, 1028 selected, 1257
// separate pieces, 1913 by group, 1914 the group list (item data 3, 5, 7).
class CChoiceControls final : public CRTrussChoiceControls {
 public:
  void vEnable(int nId, bool bEnable) override { m_enabled[nId] = bEnable; }
  void vCheck(int nId, bool bCheck) override { m_checked[nId] = bCheck; }
  // A control that was not touched counts as unchecked here, and as enabled in bEnabled, like a
  // control in a freshly opened dialog.
  bool bIsChecked(int nId) const override { return m_checked.count(nId) && m_checked.at(nId); }
  // Data that is not in the list falls back to the first entry, 3, so a selection always ends on
  // something the list holds.
  void vSelectData(int, int nData) override { m_nSelected = nData == 3 || nData == 5 || nData == 7 ? nData : 3; }
  int nGetSelectedData(int) const override { return m_nSelected; }
  bool bEnabled(int nId) const { return !m_enabled.count(nId) || m_enabled.at(nId); }
  // The map runs in order of the ids, so the result is ascending and an expected list has to be
  // sorted the same way.
  std::vector<int> Checked() const {
    std::vector<int> out;
    for (const auto& [nId, b] : m_checked)
      if (b) out.push_back(nId);
    return out;
  }
  std::map<int, bool> m_enabled;
  std::map<int, bool> m_checked;
  int m_nSelected = -1;
};

const CRTrussChoiceIds kPrintChoiceIds{1026, 1027, 1028, 1257, 1913, 1914};

// The active window shows layer 0; layer 1 is hidden.
class TrussChoiceTest : public MarksTest {
 protected:
  struct Frames : CRNoDocFrames {
    // Hands out the address of nCurrent, not its value, so m_frames has to live as long as the
    // link is in place. It is therefore declared before m_scope.
    void vGetFrameSettings(CVogDoc&, CObject** ppShowMode, int** ppLayer) override {
      *ppShowMode = nullptr;
      *ppLayer = &nCurrent;
    }
    int nCurrent = 0;
  } m_frames;
  TRServiceScope<CRDocFrameLink> m_scope{&m_frames};
  TrussChoiceTest() {
    Doc().pGetLayers()->vSet(0, "shown", true, false);
    Doc().pGetLayers()->vSet(1, "hidden", false, false);
  }
};

TEST_F(TrussChoiceTest, TheLikeliestChoiceIsCheckedAndWhatCannotBeChosenIsGreyed) {
  // The rows fix the order of preference: selected designed trusses, then the kept group if groups
  // are on, then hidden designed trusses, then all. Greyed are 1028 and 1257 without a designed
  // selection, 1027 without a hidden designed truss, and 1913 and 1914 without groups.
  struct Case {
    const char* what;
    bool bSelectedDesigned;  // a selected truss has a design
    bool bSelectedPlain;     // a selected truss has none
    bool bHidden;            // a designed truss lies on the hidden layer
    bool bGroups;            // common short 254
    BYTE bByGroup;           // kept from the last run
    bool bPieces;
    int nChecked;
    std::vector<int> greyed;
    int nListed;  // the group list's entry
  };
  const Case cases[] = {
      {"nothing to choose: all trusses", false, false, false, false, 1, false, 1026, {1027, 1028, 1257, 1913, 1914}, 5},
      {"selected designed trusses come first", true, false, true, true, 1, true, 1028, {}, 5},
      {"a selected truss without design counts for nothing",
       false,
       true,
       false,
       false,
       0,
       false,
       1026,
       {1027, 1028, 1257, 1913, 1914},
       5},
      {"the group kept", false, false, true, true, 1, false, 1913, {1028, 1257}, 5},
      {"no group kept: the hidden designed trusses", false, false, true, true, 0, false, 1027, {1028, 1257}, 5},
      {"groups off: the group kept does not count",
       false,
       false,
       true,
       false,
       1,
       false,
       1027,
       {1028, 1257, 1913, 1914},
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The selection is emptied first so that it keeps no pointer to a truss deleted next. The loop
    // ends because nDelete takes the truss out of the list.
    Doc().m_pSelection->RemoveAll();
    while (Trusses().GetSize() > 0) static_cast<CRObject*>(Trusses().GetAt(0))->nDelete(&Doc());
    Doc().vSetCommonShort(254, c.bGroups ? 1 : 0);
    CRTruss* shown = Add("A");
    // Status 2 makes a truss count as designed; "P" below keeps the status it was created with and
    // counts as plain.
    shown->m_nDesignStatus = 2;
    if (c.bSelectedDesigned) Doc().m_pSelection->Add(shown);
    if (c.bSelectedPlain) Doc().m_pSelection->Add(Add("P"));
    if (c.bHidden) {
      CRTruss* hidden = Add("H");
      hidden->m_nDesignStatus = 2;
      hidden->vSetLayer(1);
    }
    CChoiceControls dlg;
    // The remembered group is 5 in every case, so the list must show 5 even where it is greyed.
    vInitTrussChoice(Doc(), dlg, kPrintChoiceIds, c.bPieces, CRTrussChoiceMemory{c.bByGroup, 5});
    std::vector<int> checked{c.nChecked};
    // Separate pieces is a box of its own, checked in addition to the one choice.
    if (c.bPieces) checked.push_back(1257);
    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(dlg.Checked(), checked);
    std::vector<int> greyed;
    for (int nId : {1026, 1027, 1028, 1257, 1913, 1914})
      if (!dlg.bEnabled(nId)) greyed.push_back(nId);
    EXPECT_EQ(greyed, c.greyed);
    EXPECT_EQ(dlg.m_nSelected, c.nListed);
  }
  Doc().m_pSelection->RemoveAll();
}

TEST_F(TrussChoiceTest, TheChoiceReadBackAndKept) {
  struct Case {
    int nChecked;
    CRTrussChoiceIds ids;
    int nChoice;
  };
  // Ids of 0 describe a dialog that has no group controls. A checked 1913 is then not looked at,
  // and the choice is -1 as if nothing were checked.
  CRTrussChoiceIds noGroups = kPrintChoiceIds;
  noGroups.nByGroup = 0;
  noGroups.nGroupList = 0;
  const Case cases[] = {
      {1026, kPrintChoiceIds, 0}, {1027, kPrintChoiceIds, 1}, {1028, kPrintChoiceIds, 2},
      {1913, kPrintChoiceIds, 3}, {0, kPrintChoiceIds, -1},   {1913, noGroups, -1},
  };
  for (const Case& c : cases) {
    CChoiceControls dlg;
    // A 0 in the table leaves every box unchecked, which must read back as -1.
    if (c.nChecked) dlg.vCheck(c.nChecked, true);
    EXPECT_EQ(nGetTrussChoice(dlg, c.ids), c.nChoice) << c.nChecked;
  }
  // A group chosen in the list with the by-group box checked is kept; unchecked, only the group.
  CChoiceControls dlg;
  dlg.vSelectData(1914, 7);
  dlg.vCheck(1913, true);
  CRTrussChoiceMemory memory;
  vStoreTrussChoice(dlg, memory);
  EXPECT_EQ(memory.bByGroup, 1);
  EXPECT_EQ(memory.nGroup, 7);
  dlg.vCheck(1913, false);
  dlg.vSelectData(1914, 3);
  // The second store runs on the same memory, so the flag has to be cleared from 1 to 0 while the
  // group still moves from 7 to 3.
  vStoreTrussChoice(dlg, memory);
  EXPECT_EQ(memory.bByGroup, 0);
  EXPECT_EQ(memory.nGroup, 3);
}

// An object that notes how it was drawn.
class CNotedDrawing final : public CRObject {
 public:
  // Both vectors grow by one with each call, so their length is the number of drawings. A missing
  // context is noted as -1, apart from the output mode 1 the test expects.
  void vDraw(CDC*, CRDrawContext* pCtx, short nMode, int) override {
    m_modes.push_back(nMode);
    m_outputs.push_back(pCtx ? pCtx->nGetOutputMode() : -1);
  }
  std::vector<short> m_modes;
  std::vector<int> m_outputs;
};

TEST_F(KindTest, CandidatesAreDrawnHighlightedAtOnceOnTheActivePlanView) {
  // Only vWithClientDC runs the function it is given; the other ways to draw do nothing. Whatever
  // the objects note has therefore come through a client DC.
  struct Views final : CRViewLink {
    void vForEachPlanView(CDocument*, const FnDraw&) override {}
    void vRefreshOtherViews(CDocument*) override {}
    bool bWithEraseDC(const FnDraw&) override { return false; }
    void vWithClientDC(const CRDrawView&, const std::function<void(CDC& dc)>& fn) override {
      ++nClientDCs;
      CNullDC dc;
      fn(dc);
    }
    void vSetDeselecting(bool) override {}
    int nClientDCs = 0;
  } views;
  struct Frames : CRNoDocFrames {
    // The document is filled in either way; the return value alone says whether there is an active
    // view.
    bool bGetActiveDrawView(CRDrawView& view) override {
      view.m_pDoc = pDoc;
      return bActive;
    }
    bool bActive = true;
    CVogDoc* pDoc = nullptr;
  } frames;
  frames.pDoc = &Doc();
  // The scopes come after the objects they point to and so end before them.
  TRServiceScope<CRViewLink> viewScope(&views);
  TRServiceScope<CRDocFrameLink> frameScope(&frames);
  CNotedDrawing a;
  CNotedDrawing b;
  // The array holds plain pointers to the two objects on the stack and does not delete them.
  CObArray objects;
  objects.Add(&a);
  objects.Add(&b);
  vDrawNow(objects);
  // One client DC serves both objects; each is drawn exactly once, in mode 1 with output mode 1.
  EXPECT_EQ(views.nClientDCs, 1);
  for (const CNotedDrawing* p : {&a, &b}) {
    EXPECT_EQ(p->m_modes, std::vector<short>{1});
    EXPECT_EQ(p->m_outputs, std::vector<int>{1});
  }
  // Without an active plan view nothing is drawn.
  frames.bActive = false;
  // The counts keep their values from the first call, so an unchanged 1 means that no DC was
  // opened and no object drawn again.
  vDrawNow(objects);
  EXPECT_EQ(views.nClientDCs, 1);
  EXPECT_EQ(a.m_modes.size(), 1u);
}

}  // namespace
}  // namespace markstest
