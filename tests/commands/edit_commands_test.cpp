// The editing commands driven through the view as a user drives them: the
// selection made by clicks, the command started by its id, points clicked or
// typed, Esc and the right button. Each finished command leaves one undo step
// and the selection command current with nothing selected; a command left
// with Esc or at a right click changes nothing.
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "annotation/line.h"
#include "annotation/text.h"
#include "commands/clipboard.h"
#include "commands/cmd_copy.h"
#include "commands/cmd_move.h"
#include "commands/cmd_move_wall.h"
#include "commands/cmd_rotate.h"
#include "commands/cmd_scale.h"
#include "commands/cmd_sel.h"
#include "commands/cmd_split.h"
#include "commands/cmd_symbol.h"
#include "commands/cmd_zlevel.h"
#include "commands/context_menu.h"
#include "commands/edit_commands.h"
#include "commands/ghost.h"
#include "document/doc_services.h"
#include "document/undo.h"
#include "geometry/plane.h"
#include "harness.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/string_ids.h"
#include "services/project/users.h"
#include "support/temp_folder.h"
#include "util/format.h"
#include "walls/wall.h"
#include "widgets/menus.h"
#include "wiring/program/project_services.h"

namespace cmdtest {
namespace {

constexpr double kTol = 1e-6;

class EditCommandTest : public CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    m_pA = AddTruss(CGPoint(0, 0), CGPoint(6000, 0), "A", true);
    m_pB = AddTruss(CGPoint(0, 3000), CGPoint(6000, 3000), "B", true);
    Redraw();
    Engine().bOnCommand(ID_CMD_SELECT);
    Doc().m_nCoordMode = 0;
    GetPasteBuffer().vClear();
  }
  void TearDown() override {
    GetPasteBuffer().vClear();
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  int nUndo() { return Doc().m_pData->m_Undo.nGetCount(); }
  void vPoint(double x, double y) {
    Type(QString("%1,%2").arg(x).arg(y));
    Enter();
    Run();
  }
  // Both trusses copied into an empty paste buffer from the origin.
  CRClipboard& CopyBothTrusses() {
    GetPasteBuffer().vClear();
    vStart(ID_EDIT_COPY, true);
    vPoint(0, 0);
    return GetPasteBuffer();
  }
  // Selects truss A (and B) with clicks, then starts the command by its id.
  void vStart(UINT nID, bool bBoth = false) {
    Redraw();
    Click(Middle(m_pA));
    Run();
    if (bBoth) {
      Click(Middle(m_pB));
      Run();
    }
    ASSERT_EQ(Sel().GetSize(), bBoth ? 2 : 1);
    Post(nID);
    Run();
  }
  static CGPoint Middle(const CRTruss* p) {
    return CGPoint((p->m_pntEnd[0].x + p->m_pntEnd[1].x) / 2, (p->m_pntEnd[0].y + p->m_pntEnd[1].y) / 2, 0);
  }
  // Clicked points land on whole pixels (a few model units); typed ones exactly.
  void vExpectEnd(CRTruss* p, const CGPoint& a, const CGPoint& b, double dTol = 1e-3) {
    EXPECT_NEAR(p->m_pntEnd[0].x, a.x, dTol);
    EXPECT_NEAR(p->m_pntEnd[0].y, a.y, dTol);
    EXPECT_NEAR(p->m_pntEnd[1].x, b.x, dTol);
    EXPECT_NEAR(p->m_pntEnd[1].y, b.y, dTol);
  }
  void vExpectBackInSelection() {
    EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr) << "back in the selection command";
    EXPECT_EQ(Sel().GetSize(), 0) << "nothing selected";
  }
  // A right click on an empty spot: the plan's context menu, closed without a choice.
  void vRightClick(const CGPoint& pnt) {
    const auto old = CGContextMenu::SetChooser([](CGContextMenu&) { return 0; });
    Press(pnt, Qt::RightButton);
    Release(pnt, Qt::RightButton);
    CGContextMenu::SetChooser(old);
    Run();
  }

  FnAddUndo m_pOldUndo = nullptr;
  CRTruss* m_pA = nullptr;
  CRTruss* m_pB = nullptr;
  CRScriptedMessages m_messages;
};

// Move: base and target clicked (absolute entry), the displacement typed
// (relative entry), Esc and a right click at the base point.
TEST_F(EditCommandTest, MoveByClicksByATypedPairEscAndRightClick) {
  struct Case {
    const char* pszName;
    short nMode;
    int nInput;  // 0 two clicks, 1 a typed pair, 2 Esc, 3 right click then Esc
    CGPoint d;   // the displacement expected
  };
  const Case cases[] = {
      {"clicked base and target", 0, 0, CGPoint(3000, 4000)},
      {"typed displacement", 1, 1, CGPoint(1000, -500)},
      {"Esc at the base point", 0, 2, CGPoint()},
      {"right click at the base point", 0, 3, CGPoint()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const CGPoint a0 = m_pA->m_pntEnd[0];
    const CGPoint a1 = m_pA->m_pntEnd[1];
    Doc().m_nCoordMode = c.nMode;
    const int nUndoBefore = nUndo();
    vStart(ID_EDIT_MOVE);
    auto* pMove = dynamic_cast<CRCmdMove*>(Cmd());
    ASSERT_NE(pMove, nullptr);
    EXPECT_EQ(Sel().GetSize(), 0) << "the moved objects leave the document's selection";
    EXPECT_FALSE(Cmd()->bAllowUndo());
    switch (c.nInput) {
      case 0:
        Click(CGPoint(-5000, -5000));
        Run();
        EXPECT_EQ(pMove->nGetStep(), static_cast<short>(CRCmdMove::EStep::kTarget));
        EXPECT_EQ(pMove->m_bBand, 1) << "a band runs from the base point";
        Move(CGPoint(-3000, -2000));
        Click(CGPoint(-2000, -1000));
        Run();
        break;
      case 1:
        Type("1000,-500");
        Enter();
        Run();
        break;
      case 2:
        Escape();
        Run();
        break;
      case 3:
        vRightClick(CGPoint(-5000, -5000));
        EXPECT_EQ(Cmd(), pMove) << "the right click leaves the command waiting";
        Escape();
        Run();
        break;
    }
    vExpectEnd(m_pA, a0 + c.d, a1 + c.d, c.nInput == 0 ? 30 : 1e-3);
    vExpectEnd(m_pB, CGPoint(0, 3000), CGPoint(6000, 3000));
    EXPECT_EQ(nUndo(), nUndoBefore + (c.nInput < 2 ? 1 : 0)) << "one undo step, none when left";
    vExpectBackInSelection();
  }
}

TEST_F(EditCommandTest, SwitchingToRelativeEntryDropsTheBasePoint) {
  vStart(ID_EDIT_MOVE);
  auto* pMove = dynamic_cast<CRCmdMove*>(Cmd());
  ASSERT_NE(pMove, nullptr);
  Click(CGPoint(-5000, -5000));
  Run();
  ASSERT_EQ(pMove->nGetStep(), static_cast<short>(CRCmdMove::EStep::kTarget));
  Post(ID_COORD_RELATIVE);
  Run();
  EXPECT_EQ(pMove->nGetStep(), static_cast<short>(CRCmdMove::EStep::kFirst));
  EXPECT_EQ(pMove->m_bBand, 0);
  Type("0,2000");
  Enter();
  Run();
  vExpectEnd(m_pA, CGPoint(0, 2000), CGPoint(6000, 2000));
}

TEST_F(EditCommandTest, MovingAPointSelectionStretchesOnlyThePickedPoints) {
  auto* pLine = new CRLine(CGPoint(-8000, -4000), CGPoint(-2000, -4000));
  pLine->vAdd(&Doc());
  m_pView->m_ShowMode.vSetValue(SHOW_DRAWING_OBJECTS, 1);
  Redraw();
  Engine().bOnCommand(ID_CMD_SELECT_AREA);
  // A window around the line's end only.
  Drag(CGPoint(-3000, -4500), CGPoint(-1000, -3500));
  ASSERT_EQ(Sel().GetSize(), 1);
  Doc().m_nCoordMode = 1;
  Post(ID_EDIT_MOVE);
  Run();
  ASSERT_NE(dynamic_cast<CRCmdMove*>(Cmd()), nullptr);
  Type("1000,500");
  Enter();
  Run();
  CGPoint a, b;
  pLine->vGetPnts(a, b);
  EXPECT_EQ(a.x, -8000) << "the start was not picked";
  EXPECT_EQ(b.x, -1000);
  EXPECT_EQ(b.y, -3500);
  EXPECT_EQ(Engine().m_nSelMode, 2) << "the area selection runs again";
}

// Rotate: a typed angle, a clicked direction, Esc at the angle.
TEST_F(EditCommandTest, RotateByATypedAngleAClickedDirectionAndEsc) {
  struct Case {
    const char* pszName;
    int nInput;  // 0 typed, 1 click, 2 Esc at the angle, 3 right click at the centre then Esc
    CGPoint end1;
  };
  const Case cases[] = {
      {"typed 90", 0, CGPoint(0, 6000)},
      {"clicked straight below the centre", 1, CGPoint(0, -6000)},
      {"Esc at the angle", 2, CGPoint(6000, 0)},
      {"right click at the centre", 3, CGPoint(6000, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // Each case starts from A as made: a rotated A is turned back first.
    if (!m_pA->m_pntEnd[1].bSame2D(CGPoint(6000, 0))) {
      const double dBack = 360 - dGetDirection(m_pA->m_pntEnd[0], m_pA->m_pntEnd[1]);
      CRSelAr sel;
      sel.Add(m_pA);
      sel.vRotate(CGPoint(), dBack);
    }
    const int nUndoBefore = nUndo();
    vStart(ID_EDIT_ROTATE);
    ASSERT_NE(dynamic_cast<CRCmdRotate*>(Cmd()), nullptr);
    if (c.nInput == 3) {
      vRightClick(CGPoint(-4000, -4000));
      ASSERT_NE(dynamic_cast<CRCmdRotate*>(Cmd()), nullptr);
      Escape();
      Run();
    } else {
      Type("0,0");
      Enter();
      Run();
      if (c.nInput == 0) {
        Type("90");
        Enter();
      } else if (c.nInput == 1) {
        Click(CGPoint(0, -4000));
      } else {
        Escape();
      }
      Run();
    }
    vExpectEnd(m_pA, CGPoint(0, 0), c.end1, c.nInput == 1 ? 30 : 1e-3);
    EXPECT_EQ(nUndo(), nUndoBefore + (c.nInput < 2 ? 1 : 0));
    vExpectBackInSelection();
  }
  EXPECT_NEAR(CRCmdRotate::s_dLastAngle, 270, 0.5) << "the next rotation offers the last angle";
}

TEST_F(EditCommandTest, CopyThenPasteMakesIndependentCopiesAsOneUndoStep) {
  vStart(ID_EDIT_COPY, true);
  ASSERT_NE(dynamic_cast<CRCmdCopy*>(Cmd()), nullptr);
  Click(CGPoint(-5000, -5000));
  Run();
  vExpectBackInSelection();
  ASSERT_EQ(GetPasteBuffer().GetSize(), 2);
  EXPECT_NEAR(GetPasteBuffer().m_pntBase.x, -5000, 30);
  EXPECT_EQ(Doc().pGetTrussAr()->GetSize(), 2) << "copy changes nothing";

  const int nUndoBefore = nUndo();
  Post(ID_EDIT_PASTE);
  Run();
  auto* pPaste = dynamic_cast<CRCmdPaste*>(Cmd());
  ASSERT_NE(pPaste, nullptr);
  ASSERT_EQ(pPaste->Pasted().GetSize(), 2);
  // As copied (Enter on the choice), the insertion point typed, the angle 0.
  Enter();
  Run();
  const CGPoint base = GetPasteBuffer().m_pntBase;
  Type("-4000,-4000");
  Enter();
  Run();
  Type("0");
  Enter();
  Run();
  vExpectBackInSelection();
  ASSERT_EQ(Doc().pGetTrussAr()->GetSize(), 4);
  // The base point lands on the insertion point.
  const CGPoint d(-4000 - base.x, -4000 - base.y, 0);
  auto* pCopyA = static_cast<CRTruss*>(Doc().pGetTrussAr()->GetAt(2));
  auto* pCopyB = static_cast<CRTruss*>(Doc().pGetTrussAr()->GetAt(3));
  EXPECT_NE(pCopyA, m_pA);
  vExpectEnd(pCopyA, d, CGPoint(6000 + d.x, d.y));
  vExpectEnd(pCopyB, CGPoint(d.x, 3000 + d.y), CGPoint(6000 + d.x, 3000 + d.y));
  vExpectEnd(m_pA, CGPoint(0, 0), CGPoint(6000, 0));
  EXPECT_EQ(pCopyA->m_sMark, m_pA->m_sMark) << "within the project the marks stay";
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  EXPECT_EQ(GetPasteBuffer().GetSize(), 2) << "the buffer can be pasted again";
}

TEST_F(EditCommandTest, PasteMirroredAndTurnedByATypedAngle) {
  vStart(ID_EDIT_COPY);
  Type("0,0");
  Enter();
  Run();
  Post(ID_EDIT_PASTE);
  Run();
  auto* pPaste = dynamic_cast<CRCmdPaste*>(Cmd());
  ASSERT_NE(pPaste, nullptr);
  pPaste->vSetMirror(1);
  pPaste->vSetMirror(0);
  pPaste->vSetMirror(1);
  Enter();
  Run();
  Type("10000,0");
  Enter();
  Run();
  Type("90");
  Enter();
  Run();
  ASSERT_EQ(Doc().pGetTrussAr()->GetSize(), 3);
  auto* pCopy = static_cast<CRTruss*>(Doc().pGetTrussAr()->GetAt(2));
  // Mirrored about the vertical: 0 to -6000; turned by 90: 0 to -6000 in y.
  EXPECT_NEAR(pCopy->m_pntEnd[0].x, 10000, 1e-3);
  EXPECT_NEAR(pCopy->m_pntEnd[1].x, 10000, 1e-3);
  EXPECT_NEAR(std::abs(pCopy->m_pntEnd[1].y - pCopy->m_pntEnd[0].y), 6000, 1e-3);
  EXPECT_NEAR(pCopy->m_pntEnd[0].y + pCopy->m_pntEnd[1].y, -6000, 1e-3) << "mirrored, then turned";
}

TEST_F(EditCommandTest, EscAndRightClickDuringAPasteInsertNothing) {
  vStart(ID_EDIT_COPY);
  Type("0,0");
  Enter();
  Run();
  const int nUndoBefore = nUndo();
  Post(ID_EDIT_PASTE);
  Run();
  ASSERT_NE(dynamic_cast<CRCmdPaste*>(Cmd()), nullptr);
  Enter();
  Run();
  Type("1000,1000");
  Enter();
  Run();
  // At the angle Esc returns to the mirror choice; there Esc leaves.
  Escape();
  Run();
  auto* pPaste = dynamic_cast<CRCmdPaste*>(Cmd());
  ASSERT_NE(pPaste, nullptr);
  EXPECT_EQ(pPaste->nGetStep(), static_cast<short>(CRCmdPaste::EStep::kMirror));
  vRightClick(CGPoint(-4000, -4000));
  EXPECT_EQ(Cmd(), pPaste);
  Escape();
  Run();
  vExpectBackInSelection();
  EXPECT_EQ(Doc().pGetTrussAr()->GetSize(), 2);
  EXPECT_EQ(nUndo(), nUndoBefore);
}

TEST_F(EditCommandTest, CutDeletesAsOneUndoStepAndPasteBringsTheObjectsBack) {
  const int nUndoBefore = nUndo();
  vStart(ID_EDIT_CUT);
  Type("0,0");
  Enter();
  Run();
  vExpectBackInSelection();
  ASSERT_EQ(Doc().pGetTrussAr()->GetSize(), 1);
  EXPECT_EQ(Doc().pGetTrussAr()->GetAt(0), m_pB);
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  Post(ID_EDIT_PASTE);
  Run();
  Enter();
  Run();
  Type("0,0");
  Enter();
  Run();
  Type("0");
  Enter();
  Run();
  ASSERT_EQ(Doc().pGetTrussAr()->GetSize(), 2);
  vExpectEnd(static_cast<CRTruss*>(Doc().pGetTrussAr()->GetAt(1)), CGPoint(0, 0), CGPoint(6000, 0));
  EXPECT_EQ(nUndo(), nUndoBefore + 2);
}

// A pasted truss never points into the objects it was copied from: a link to
// an object copied with it goes to that object's copy, any other is dropped.
TEST_F(EditCommandTest, CopiedTrussLinksFollowTheCopiesOrAreDropped) {
  auto* pWall = new CRWall;
  pWall->PntStart = CGPoint(0, -1000);
  pWall->PntEnd = CGPoint(0, 5000);
  Doc().pGetWallAr()->Add(pWall);
  m_pA->vSetLink(0, pWall);
  m_pA->vSetLinkType(0, 1);
  m_pA->vSetLink(1, m_pB);

  CObArray trussOnly;
  trussOnly.Add(m_pA);
  CObArray copies;
  vCopyObjectSet(trussOnly, copies);
  ASSERT_EQ(copies.GetSize(), 1);
  auto* pAlone = static_cast<CRTruss*>(copies.GetAt(0));
  EXPECT_EQ(pAlone->pGetLink(0), nullptr);
  EXPECT_EQ(pAlone->pGetLink(1), nullptr);

  CObArray withWall;
  withWall.Add(pWall);
  withWall.Add(m_pA);
  withWall.Add(m_pB);
  CObArray copies2;
  vCopyObjectSet(withWall, copies2);
  ASSERT_EQ(copies2.GetSize(), 3);
  auto* pTruss = static_cast<CRTruss*>(copies2.GetAt(1));
  EXPECT_EQ(pTruss->pGetLink(0), copies2.GetAt(0)) << "the link goes to the wall's copy";
  EXPECT_EQ(pTruss->pGetLink(1), copies2.GetAt(2)) << "and to the other truss's copy";
  for (int i = 0; i < copies.GetSize(); ++i) delete copies.GetAt(i);
  for (int i = 0; i < copies2.GetSize(); ++i) delete copies2.GetAt(i);
  m_pA->vClearLink(0);
  m_pA->vClearLink(1);
}

TEST_F(EditCommandTest, TrussesFromAProjectOfAnotherDesignCodeAreRefused) {
  vStart(ID_EDIT_COPY);
  Type("0,0");
  Enter();
  Run();
  GetPasteBuffer().m_sFromPath = "/elsewhere/other.vgp";
  GetPasteBuffer().m_nFromCode = static_cast<short>(Doc().m_nDesignCode + 1);
  m_messages.vQueueAnswer(IDOK);
  Post(ID_EDIT_PASTE);
  Run();
  Run();
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].nStringId, static_cast<UINT>(IDS_PASTE_OTHER_DESIGN_CODE));
  vExpectBackInSelection();
  EXPECT_EQ(Doc().pGetTrussAr()->GetSize(), 2);
}

// Trusses pasted from another project: the question whether free marks are
// kept; No gives every mark group a new mark of this project with its design
// files copied under it; Yes keeps a free mark (Q) and asks for a taken one
// (A), whose No leaves that group out; Cancel pastes nothing. The buffer's
// trusses take the marks given, and a paste that left nothing out makes the
// buffer count as this project's.
TEST_F(EditCommandTest, TrussesFromAnotherProjectBringTheirDesignFilesUnderMarksOfThisProject) {
  struct Case {
    const char* what;
    std::vector<int> answers;
    std::vector<UINT> asked;
    bool bPasted;        // the paste goes on to its placing
    bool bKeepsA;        // A's group reaches the project
    bool bBufferIsOurs;  // the buffer counts as this project's afterwards
  };
  const Case cases[] = {
      {"No: new marks", {IDNO}, {IDS_PASTE_KEEP_MARKS}, true, true, true},
      {"Yes, taken A left out", {IDYES, IDNO}, {IDS_PASTE_KEEP_MARKS, IDS_KBP_IMPORT_MARK_TAKEN}, true, false, false},
      {"Cancel", {IDCANCEL}, {IDS_PASTE_KEEP_MARKS}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTempFolder source;
    CTempFolder target;
    source.Write("A.kbp", "project of A");
    source.Write("A.kbi", "exchange of A");
    source.Write("Q.kbp", "project of Q");
    const CString sFrom = sStoredPath(CString(source.Path().string().c_str())) + "\\other.vgp";
    Doc().SetPathName(sStoredPath(CString(target.Path().string().c_str())) + "\\house.vgp", false);
    CRClipboard& buffer = CopyBothTrusses();
    ASSERT_EQ(buffer.GetSize(), 2);
    buffer.m_sFromPath = sFrom;
    buffer.m_nFromCode = Doc().m_nDesignCode;
    // The second truss of the buffer carries a mark this project does not use.
    static_cast<CRTruss*>(buffer.GetAt(1))->iSetMark("Q");
    m_messages.vClear();
    for (int n : c.answers) m_messages.vQueueAnswer(n);
    Post(ID_EDIT_PASTE);
    Run();
    // The question about a taken mark names the mark.
    std::vector<UINT> asked;
    for (const auto& r : m_messages.Records())
      asked.push_back(r.nStringId != 0                                         ? r.nStringId
                      : r.sText == sLoadFormat(IDS_KBP_IMPORT_MARK_TAKEN, "A") ? IDS_KBP_IMPORT_MARK_TAKEN
                                                                               : 0);
    EXPECT_EQ(asked, c.asked);
    auto* pPaste = dynamic_cast<CRCmdPaste*>(Cmd());
    if (!c.bPasted) {
      EXPECT_TRUE(pPaste == nullptr || pPaste->Pasted().IsEmpty());
      Run();
      EXPECT_EQ(Doc().pGetTrussAr()->GetSize(), 2);
      EXPECT_TRUE(std::filesystem::is_empty(target.Path())) << "no file copied";
      EXPECT_EQ(buffer.m_sFromPath, sFrom);
      continue;
    }
    ASSERT_NE(pPaste, nullptr);
    Enter();
    Run();
    Type("0,-6000");
    Enter();
    Run();
    Type("0");
    Enter();
    Run();
    vExpectBackInSelection();
    std::vector<CString> pasted;
    for (int i = 2; i < Doc().pGetTrussAr()->GetSize(); ++i)
      pasted.push_back(static_cast<CRTruss*>(Doc().pGetTrussAr()->GetAt(i))->m_sMark);
    const CString sA = static_cast<CRTruss*>(buffer.GetAt(0))->m_sMark;
    const CString sQ = static_cast<CRTruss*>(buffer.GetAt(1))->m_sMark;
    if (c.bKeepsA) {
      // Every group got a new mark, free in this project.
      ASSERT_EQ(pasted.size(), 2u);
      EXPECT_EQ(pasted[0], sA);
      EXPECT_EQ(pasted[1], sQ);
      for (const CString& s : {sA, sQ}) {
        EXPECT_FALSE(s.IsEmpty());
        EXPECT_NE(s, "A");
        EXPECT_NE(s, "B");
        EXPECT_NE(s, "Q");
      }
      EXPECT_NE(sA, sQ);
      EXPECT_EQ(CTempFolder::Read(target / (std::string(sA) + ".kbp")), "project of A");
      EXPECT_EQ(CTempFolder::Read(target / (std::string(sA) + ".kbi")), "exchange of A");
      EXPECT_EQ(CTempFolder::Read(target / (std::string(sQ) + ".kbp")), "project of Q");
    } else {
      ASSERT_EQ(pasted.size(), 1u);
      EXPECT_EQ(pasted[0], "Q") << "a free mark is kept";
      EXPECT_EQ(sA, "A") << "the group left out keeps its mark";
      EXPECT_EQ(CTempFolder::Read(target / "Q.kbp"), "project of Q");
      EXPECT_FALSE(std::filesystem::exists(target / "A.kbp"));
    }
    EXPECT_EQ(buffer.m_sFromPath == Doc().GetPathName(), c.bBufferIsOurs);
    // Back to the two trusses of the project for the next case.
    while (Doc().pGetTrussAr()->GetSize() > 2) static_cast<CRObject*>(Doc().pGetTrussAr()->GetAt(2))->nDelete(&Doc());
  }
}

// Two viewer packages side by side in one folder, each unpacked into a
// folder of its own where its design files lie. Trusses copied in the one
// and pasted into the other with new marks bring their design files from
// the first unpack folder into the second, under the new marks; the
// packages' own folder holds no design file and gets none.
TEST_F(EditCommandTest, TrussesFromAViewerPackageBringTheirDesignFilesFromItsUnpackFolder) {
  CTempFolder packages;
  CTempFolder source;
  CTempFolder target;
  source.Write("A.kbi", "exchange of A");
  source.Write("B.kbi", "exchange of B");
  CVogDoc other;
  other.SetPathName(CString((packages.Path() / "other.vgv").string().c_str()), false);
  other.m_pData->m_sProjectDir = CString(source.Path().string().c_str());
  Doc().SetPathName(CString((packages.Path() / "house.vgv").string().c_str()), false);
  Doc().m_pData->m_sProjectDir = CString(target.Path().string().c_str());

  CRClipboard& buffer = CopyBothTrusses();
  ASSERT_EQ(buffer.GetSize(), 2);
  // As if copied in the other package's window.
  buffer.vSetFrom(&other);
  EXPECT_EQ(buffer.sGetFromDesignFolder(), CString(source.Path().string().c_str()) + "/");
  m_messages.vClear();
  m_messages.vQueueAnswer(IDNO);
  Post(ID_EDIT_PASTE);
  Run();
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].nStringId, static_cast<UINT>(IDS_PASTE_KEEP_MARKS));
  const CString sA = static_cast<CRTruss*>(buffer.GetAt(0))->m_sMark;
  const CString sB = static_cast<CRTruss*>(buffer.GetAt(1))->m_sMark;
  ASSERT_NE(sA, "A");
  ASSERT_NE(sB, "B");
  EXPECT_EQ(CTempFolder::Read((target.Path() / (std::string(sA) + ".kbi")).string()), "exchange of A");
  EXPECT_EQ(CTempFolder::Read((target.Path() / (std::string(sB) + ".kbi")).string()), "exchange of B");
  EXPECT_FALSE(std::filesystem::exists(packages.Path() / (std::string(sA) + ".kbi")));
  Escape();
  Run();
}

// Users signing their work: the only answer that matters here.
class CSigningProject final : public CRDocProjectServices {
 public:
  explicit CSigningProject(bool bActive) : m_bActive(bActive) {}
  void vCheckSignatures(CVogDoc&) override {}
  CString sGetSignedInUser() override { return m_bActive ? CString("anna") : CString(); }
  bool bSignInActive() override { return m_bActive; }
  bool bMailAvailable() override { return false; }
  bool bArchiveProject(const CString&, const CString&, const CString&) override { return false; }
  void vAddIniTrace(const CString&) override {}
  void vEndIniTrace() override {}
  void vAfterOpenChecks(CVogDoc&) override {}

 private:
  bool m_bActive;
};

// Trusses pasted from another project while users sign go to the design
// program at once (command 988) as the selection, with the other project's
// signature section and signature files lying beside this project meanwhile;
// afterwards nothing of them is left.
TEST_F(EditCommandTest, TrussesPastedFromASigningProjectGoToTheDesignProgramWithTheirSignatures) {
  struct Case {
    const char* what;
    bool bSignIn;
    bool bOtherProject;
    bool bSent;
    bool bProgram;  // the program's own project services, reading the users file's switch
  };
  const Case cases[] = {
      {"another project, users sign", true, true, true, false},
      {"another project, nobody signs", false, true, false, false},
      {"this project, users sign", true, false, false, false},
      {"the program's services: users sign", true, true, true, true},
      {"the program's services: nobody signs", false, true, false, true},
  };
  // The services the program installs for the project, borrowed for the cases that ask for them.
  CRDocProjectServices* pBefore = TRService<CRDocProjectServices>::Get();
  vInstallProjectServices();
  CRDocProjectServices* pProgram = TRService<CRDocProjectServices>::Get();
  TRService<CRDocProjectServices>::Set(pBefore);
  const int nUsersActive = GetUsersSettings().m_nActive;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CSigningProject project(c.bSignIn);
    GetUsersSettings().m_nActive = c.bSignIn ? 1 : 0;
    TRServiceScope<CRDocProjectServices> scope(c.bProgram ? pProgram : &project);
    CTempFolder source;
    CTempFolder target;
    source.Write("GENERAL.KBI", "[SIGN]\nName=Anna Berg\nCode=17\n[Other]\nX=1\n");
    source.Write("us001", "first signature");
    source.Write("US002", "second signature");
    source.Write("us0001", "not a signature file: one character too many");
    source.Write("usx", "too short");
    target.Write("general.kbi", "[General]\nCode=5\n");
    const CString sFrom = sStoredPath(CString(source.Path().string().c_str())) + "\\other.vgp";
    Doc().SetPathName(sStoredPath(CString(target.Path().string().c_str())) + "\\house.vgp", false);
    GetPasteBuffer().vClear();
    vStart(ID_EDIT_COPY, true);
    Type("0,0");
    Enter();
    Run();
    CRClipboard& buffer = GetPasteBuffer();
    ASSERT_EQ(buffer.GetSize(), 2);
    if (c.bOtherProject) {
      buffer.m_sFromPath = sFrom;
      buffer.m_nFromCode = Doc().m_nDesignCode;
    }
    m_messages.vClear();
    m_messages.vQueueAnswer(IDNO);
    // What lies beside the project and what is selected when the design program is asked.
    int nSent = 0;
    std::vector<CObject*> selected;
    std::map<std::string, std::string> copies;
    CString sSection;
    Engine().vSetDispatcher([&](const CRInputEvent& ev) {
      if (ev.nID != ID_SEND_PASTED_MARKS) {
        Engine().bOnEvent(ev);
        return;
      }
      ++nSent;
      for (CObject* p : *Doc().m_pSelection) selected.push_back(p);
      for (const auto& e : std::filesystem::directory_iterator(target.Path()))
        copies[e.path().filename().string()] = CTempFolder::Read(e.path().string());
      sSection = CString(CTempFolder::Read((target.Path() / "general.kbi").string()).c_str());
    });
    Post(ID_EDIT_PASTE);
    Run();
    Enter();
    Run();
    Type("0,-6000");
    Enter();
    Run();
    Type("0");
    Enter();
    Run();
    Engine().vSetDispatcher(nullptr);
    ASSERT_EQ(Doc().pGetTrussAr()->GetSize(), 4);
    EXPECT_EQ(nSent, c.bSent ? 1 : 0);
    if (c.bSent) {
      const std::vector<CObject*> pasted = {Doc().pGetTrussAr()->GetAt(2), Doc().pGetTrussAr()->GetAt(3)};
      EXPECT_EQ(selected, pasted) << "the pasted trusses alone are selected";
      EXPECT_EQ(copies["us001.TMP"], "first signature");
      EXPECT_EQ(copies["US002.TMP"], "second signature");
      EXPECT_EQ(copies.count("us0001.TMP") + copies.count("usx.TMP"), 0u);
      EXPECT_NE(sSection.Find("[SIGN.TMP]"), -1) << sSection.str();
      EXPECT_NE(sSection.Find("Name=Anna Berg"), -1) << sSection.str();
      EXPECT_NE(sSection.Find("Code=17"), -1) << sSection.str();
      EXPECT_EQ(sSection.Find("X=1"), -1) << "only the signature section";
    }
    // Afterwards: no signature copy and no temporary section.
    for (const auto& e : std::filesystem::directory_iterator(target.Path())) {
      const std::string name = e.path().filename().string();
      EXPECT_FALSE(name.size() == 9 && (name.rfind("us", 0) == 0 || name.rfind("US", 0) == 0)) << name;
    }
    const std::string general = CTempFolder::Read((target.Path() / "general.kbi").string());
    EXPECT_EQ(general.find("SIGN.TMP"), std::string::npos) << general;
    EXPECT_NE(general.find("Code=5"), std::string::npos) << "the project's own sections stay";
    while (Doc().pGetTrussAr()->GetSize() > 2) static_cast<CRObject*>(Doc().pGetTrussAr()->GetAt(2))->nDelete(&Doc());
  }
  GetUsersSettings().m_nActive = nUsersActive;
}

TEST_F(EditCommandTest, TheEditCommandsNeedASelectionAndPasteAFilledBuffer) {
  for (UINT nID : {ID_EDIT_MOVE, ID_EDIT_MOVE_ANGLED, ID_EDIT_ROTATE, ID_EDIT_COPY, ID_EDIT_CUT}) {
    SCOPED_TRACE(nID);
    EXPECT_FALSE(Engine().bIsEnabled(nID));
    Post(nID);
    Run();
    EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr) << "nothing to work on: nothing starts";
  }
  EXPECT_FALSE(Engine().bIsEnabled(ID_EDIT_PASTE));
  Click(CGPoint(3000, 0));
  Run();
  EXPECT_TRUE(Engine().bIsEnabled(ID_EDIT_MOVE));
}

TEST_F(EditCommandTest, MoveAlongADirectionTakesTheTypedOrTheLastDistance) {
  CRCmdMoveAng::s_dLastDist = 0;
  Engine().m_pntContextMenu = CGPoint(3000, 1000);
  vStart(ID_EDIT_MOVE_ANGLED);
  ASSERT_NE(dynamic_cast<CRCmdMoveAng*>(Cmd()), nullptr);
  Type("500");
  Enter();
  Run();
  // Along the truss's normal, to the side of the context menu's point.
  EXPECT_NEAR(std::abs(m_pA->m_pntEnd[0].y), 500, 1e-3);
  EXPECT_NEAR(m_pA->m_pntEnd[0].x, 0, 1e-3);
  EXPECT_EQ(CRCmdMoveAng::s_dLastDist, 500);
  vExpectBackInSelection();
}

// Walls joined end to end (kind 2) through their own link fields.
void vJoin(CRWall* a, CRWall* b) {
  a->nType[1] = 2;
  a->pLink[1] = b;
  b->nType[0] = 2;
  b->pLink[0] = a;
}

CRWall* pWall(double x0, double y0, double x1, double y1) {
  auto* w = new CRWall;
  w->PntStart = CGPoint(x0, y0);
  w->PntEnd = CGPoint(x1, y1);
  return w;
}

TEST(WallOutlineTest, ALoopGivesItsCornersAChainItsPointsFromItsFirstWall) {
  // A closed square, counter-clockwise, and an open chain of three.
  CRWall* sq[4] = {pWall(0, 0, 1000, 0), pWall(1000, 0, 1000, 1000), pWall(1000, 1000, 0, 1000), pWall(0, 1000, 0, 0)};
  for (int i = 0; i < 4; ++i) vJoin(sq[i], sq[(i + 1) % 4]);
  CRWall* ch[3] = {pWall(0, 0, 1000, 0), pWall(1000, 0, 1000, 1000), pWall(1000, 1000, 0, 1000)};
  vJoin(ch[0], ch[1]);
  vJoin(ch[1], ch[2]);
  struct Case {
    const char* pszName;
    const CRWall* pWall;
    std::vector<CGPoint> want;
  };
  const Case cases[] = {
      // Walked back from its start round the loop, then turned round.
      {"loop from its second wall", sq[1], {{1000, 1000}, {0, 1000}, {0, 0}, {1000, 0}}},
      {"chain from its middle wall", ch[1], {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}},
      {"chain from its last wall", ch[2], {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CGPointArray out;
    CRCmdMoveWallAng::vGetWallOutline(*c.pWall, out);
    ASSERT_EQ(out.GetSize(), static_cast<int>(c.want.size()));
    for (int i = 0; i < out.GetSize(); ++i) {
      EXPECT_NEAR(out[i].x, c.want[static_cast<size_t>(i)].x, kTol) << i;
      EXPECT_NEAR(out[i].y, c.want[static_cast<size_t>(i)].y, kTol) << i;
    }
  }
  for (CRWall* w : sq) w->nType[0] = w->nType[1] = 0, w->pLink[0] = w->pLink[1] = nullptr, delete w;
  for (CRWall* w : ch) w->nType[0] = w->nType[1] = 0, w->pLink[0] = w->pLink[1] = nullptr, delete w;
}

// Offsetting a wall moves it sideways; the crossed trusses are selected and,
// on Yes, those sharing their mark with trusses elsewhere get marks of their own.
TEST_F(EditCommandTest, MoveWallsSidewaysOffsetsTheWallAndReMarksCrossedTrussesOnYes) {
  for (const int nAnswer : {IDYES, IDNO}) {
    SCOPED_TRACE(nAnswer == IDYES ? "Yes" : "No");
    CRWall* w = pWall(3000, -1000, 3000, 4000);
    Doc().pGetWallAr()->Add(w);
    CRTruss* pTwin = AddTruss(CGPoint(5000, 1500), CGPoint(6000, 1500), "A", true);
    Doc().m_pSelection->Add(w);
    Engine().m_pntContextMenu = CGPoint(4000, 1500);
    m_messages.vClear();
    m_messages.vQueueAnswer(nAnswer);
    Post(ID_EDIT_MOVE_WALL_ANGLED);
    Run();
    ASSERT_NE(dynamic_cast<CRCmdMoveWallAng*>(Cmd()), nullptr);
    Type("500");
    Enter();
    Run();
    EXPECT_NEAR(std::abs(w->PntStart.x - 3000), 500, 1e-3) << "moved sideways";
    EXPECT_NEAR(w->PntStart.x, w->PntEnd.x, 1e-3);
    ASSERT_EQ(m_messages.Records().size(), 1u);
    EXPECT_EQ(m_messages.Records()[0].nStringId, static_cast<UINT>(IDS_MOVE_WALL_ADJUST_TRUSSES));
    EXPECT_EQ(pTwin->m_sMark, CString("A")) << "the truss away from the wall keeps its mark";
    if (nAnswer == IDYES)
      EXPECT_NE(m_pA->m_sMark, CString("A"));
    else
      EXPECT_EQ(m_pA->m_sMark, CString("A"));
    EXPECT_EQ(m_pB->m_sMark, CString("B")) << "a mark of its own stays";
    Doc().pGetWallAr()->RemoveAt(Doc().pGetWallAr()->Find(w));
    Doc().pGetTrussAr()->RemoveAt(Doc().pGetTrussAr()->Find(pTwin));
    delete w;
    delete pTwin;
    m_pA->iSetMark("A");
    if (Doc().m_pSelection) Doc().m_pSelection->vRemoveAll();
    Engine().bOnCommand(ID_CMD_SELECT);
  }
}

TEST_F(EditCommandTest, HeightTypedRaisesTheTrussEndsEscChangesNothing) {
  for (const bool bEsc : {false, true}) {
    SCOPED_TRACE(bEsc ? "Esc" : "typed 500");
    const int nUndoBefore = nUndo();
    const double z0 = m_pA->m_dHeight[0];
    vStart(ID_EDIT_Z_LEVEL);
    ASSERT_NE(dynamic_cast<CRCmdChangeZLevel*>(Cmd()), nullptr);
    if (bEsc) {
      Escape();
    } else {
      Type("500");
      Enter();
    }
    Run();
    EXPECT_NEAR(m_pA->m_dHeight[0], z0 + (bEsc ? 0 : 500), kTol);
    EXPECT_NEAR(m_pA->m_dHeight[1], z0 + (bEsc ? 0 : 500), kTol);
    EXPECT_EQ(nUndo(), nUndoBefore + (bEsc ? 0 : 1));
    vExpectBackInSelection();
  }
}

// Scaling by 2 about a point doubles the distance of a line's ends from it;
// the truss in the same selection stays as it is.
TEST_F(EditCommandTest, ScaleByTheDialogsFactorLeavesTrussesAlone) {
  static double s_dAnswer = 2.0;
  const FnScaleDialog old = pSetScaleDialogHook([](const CString&, double& d) {
    d = s_dAnswer;
    return s_dAnswer > 0;
  });
  auto* pLine = new CRLine(CGPoint(1000, 1000), CGPoint(2000, 1000));
  pLine->vAdd(&Doc());
  Redraw();
  for (const double dAnswer : {2.0, -1.0}) {
    SCOPED_TRACE(dAnswer);
    s_dAnswer = dAnswer;
    Sel().Add(m_pA);
    Sel().Add(pLine);
    Post(ID_EDIT_SCALE);
    Run();
    ASSERT_NE(dynamic_cast<CRCmdScaleObject*>(Cmd()), nullptr);
    Type("0,0");
    Enter();
    Run();
    vExpectBackInSelection();
  }
  CGPoint a, b;
  pLine->vGetPnts(a, b);
  EXPECT_NEAR(a.x, 2000, kTol);
  EXPECT_NEAR(b.x, 4000, kTol);
  EXPECT_NEAR(b.y, 2000, kTol) << "scaled once: the cancelled dialog changed nothing";
  vExpectEnd(m_pA, CGPoint(0, 0), CGPoint(6000, 0));
  EXPECT_EQ(CRCmdScaleObject::s_dFactor, 2.0);
  pSetScaleDialogHook(old);
}

// A line split at a point between its ends becomes two lines; a point that
// finds nothing to split changes nothing and leaves no undo step.
TEST_F(EditCommandTest, SplitALineAtAPointAndAlongALine) {
  auto* pLine = new CRLine(CGPoint(-8000, -4000), CGPoint(-2000, -4000));
  pLine->vAdd(&Doc());
  m_pView->m_ShowMode.vSetValue(SHOW_DRAWING_OBJECTS, 1);
  Redraw();
  auto nLines = [this]() {
    CObArray all;
    Doc().vGetDrawObjs(all);
    int n = 0;
    for (int i = 0; i < all.GetSize(); ++i) n += dynamic_cast<CRLine*>(all.GetAt(i)) ? 1 : 0;
    return n;
  };
  Post(ID_SPLIT_OBJECTS);
  Run();
  ASSERT_NE(dynamic_cast<CRCmdSplitObject*>(Cmd()), nullptr);
  const int nUndoBefore = nUndo();
  Type("-7000,-7000");
  Enter();
  Run();
  EXPECT_EQ(nLines(), 1);
  EXPECT_EQ(nUndo(), nUndoBefore) << "nothing found: nothing changed";
  Type("-5000,-4000");
  Enter();
  Run();
  EXPECT_EQ(nLines(), 2);
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  CGPoint a, b;
  pLine->vGetPnts(a, b);
  EXPECT_NEAR(b.x, -5000, kTol);
  // The function button: a split line crossing the first part.
  Post(ID_CMD_FUNCTION);
  Run();
  EXPECT_EQ(Cmd()->nGetStep(), static_cast<short>(CRCmdSplitObject::EStep::kLineStart));
  Redraw();
  Type("-7000,-5000");
  Enter();
  Run();
  Type("-7000,-3000");
  Enter();
  Run();
  EXPECT_EQ(nLines(), 3);
  Escape();
  Run();
  EXPECT_NE(dynamic_cast<CRCmdSel*>(Cmd()), nullptr);
}

// A text dragged by its label: the move command on the text alone starts the
// symbol drag; a press-drag-release moves it as one undo step; Esc during a
// drag puts it back; a second Esc leaves.
TEST_F(EditCommandTest, ATextAloneIsDraggedByItsSymbol) {
  auto* pText = new CRText;
  pText->m_sText = "Label";
  pText->m_pntPos = CGPoint(-6000, -6000);
  Doc().pGetTextAr()->Add(pText);
  m_pView->m_ShowMode.vSetValue(SHOW_TEXTS, 1);
  Redraw();
  Sel().Add(pText);
  Post(ID_EDIT_MOVE);
  Run();
  auto* pDrag = dynamic_cast<CRCmdMoveSymb*>(Cmd());
  ASSERT_NE(pDrag, nullptr) << "one text goes to the symbol drag";
  const int nUndoBefore = nUndo();
  // The first press drags the text wherever it is.
  Press(CGPoint(0, -8000));
  Run();
  EXPECT_EQ(pDrag->nGetStep(), static_cast<short>(CRCmdMoveSymb::EStep::kRelease));
  EXPECT_FALSE(pDrag->bAllowUndo()) << "no undo while the button is held";
  Move(CGPoint(1000, -7000), Qt::LeftButton);
  Release(CGPoint(2000, -6000));
  Run();
  EXPECT_NEAR(pText->m_pntPos.x, -4000, 30);
  EXPECT_NEAR(pText->m_pntPos.y, -4000, 30);
  EXPECT_EQ(nUndo(), nUndoBefore + 1);
  // A press on nothing starts no drag; Esc at the press leaves the command.
  Press(CGPoint(8000, 8000));
  Run();
  EXPECT_EQ(pDrag->nGetStep(), static_cast<short>(CRCmdMoveSymb::EStep::kPress));
  Release(CGPoint(8000, 8000));
  Run();
  Escape();
  Run();
  EXPECT_EQ(dynamic_cast<CRCmdMoveSymb*>(Cmd()), nullptr);
}

// Two texts move together by two clicks; the symbol drag follows. Esc before
// the second click puts them back and leaves no undo step.
TEST_F(EditCommandTest, SeveralTextsMoveByTwoClicks) {
  CRText* texts[2];
  for (int i = 0; i < 2; ++i) {
    texts[i] = new CRText;
    texts[i]->m_sText = "T";
    texts[i]->m_pntPos = CGPoint(-6000 + 1000 * i, -6000);
    Doc().pGetTextAr()->Add(texts[i]);
  }
  for (const bool bEsc : {true, false}) {
    SCOPED_TRACE(bEsc ? "Esc" : "two clicks");
    const int nUndoBefore = nUndo();
    Sel().Add(texts[0]);
    Sel().Add(texts[1]);
    Post(ID_EDIT_MOVE);
    Run();
    ASSERT_NE(dynamic_cast<CRCmdMoveMan*>(Cmd()), nullptr);
    vPoint(0, 0);
    if (bEsc) {
      Escape();
      Run();
      vExpectBackInSelection();
      EXPECT_EQ(texts[0]->m_pntPos.x, -6000);
      EXPECT_EQ(nUndo(), nUndoBefore);
      continue;
    }
    vPoint(500, 1000);
    EXPECT_NE(dynamic_cast<CRCmdMoveSymb*>(Cmd()), nullptr) << "the symbol drag goes on";
    EXPECT_EQ(texts[0]->m_pntPos.x, -5500);
    EXPECT_EQ(texts[1]->m_pntPos.y, -5000);
    EXPECT_EQ(nUndo(), nUndoBefore + 1);
  }
}

}  // namespace
}  // namespace cmdtest
