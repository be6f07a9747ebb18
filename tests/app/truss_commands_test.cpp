// The main frame's truss commands on the sample house: renumbering and unique
// marks, partner trusses, the load-transfer resets, even spacing, fitting to
// the roof and the trace of the selection. Each change is one undo step, and
// a command that finds nothing to do leaves no undo step behind.
#include <gtest/gtest.h>

#include <QAction>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/mainfrm.h"
#include "app_fixture.h"
#include "commands/engine.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "marks/truss_order.h"
#include "marks/truss_runs.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/transfer_data.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"
#include "widgets/small_dlgs.h"

namespace {

namespace fs = std::filesystem;

// The setting that switches load transfers by hand on, and the partners' height limit.
constexpr int kManualTransfers = 72;
constexpr int kPartnerLimit = 58;

class TrussCommandsTest : public apptest::SampleProgramTest {
 protected:
  void SetUp() override {
    SampleProgramTest::SetUp();
    // The kind filter and selection mode belong to the command engine, which
    // outlives a test: every class, as after a fresh start.
    GetCommandEngine().m_nKindFilter = 0;
    GetCommandEngine().m_nSelMode = 0;
  }
  CRTruss* Truss(int i) const { return static_cast<CRTruss*>(m_pDoc->pGetTrussAr()->GetAt(i)); }
  int TrussCount() const { return m_pDoc->pGetTrussAr()->GetSize(); }
  // The mark of every truss, in array order.
  std::vector<std::string> Marks() const {
    std::vector<std::string> marks;
    for (int i = 0; i < TrussCount(); ++i) marks.emplace_back(Truss(i)->m_sMark.c_str());
    return marks;
  }
  void Select(const std::vector<CRTruss*>& trusses) {
    m_pDoc->m_pSelection->vRemoveAll();
    for (CRTruss* p : trusses) m_pDoc->m_pSelection->Add(p);
  }
  std::vector<CRTruss*> OfMark(const char* pszMark) const {
    std::vector<CRTruss*> trusses;
    for (int i = 0; i < TrussCount(); ++i)
      if (Truss(i)->m_sMark == pszMark) trusses.push_back(Truss(i));
    return trusses;
  }
  fs::path ProjectDir() const { return fs::path(m_pDoc->sGetProjectDir().c_str()); }
  // Runs a command of the frame as its menu item would.
  void Run(UINT nID) {
    m_pFrame->vOnCommand(nID);
    GetCommandEngine().nProcessPosted();
  }
  void Undo() { Run(ID_EDIT_UNDO); }

  CRScriptedMessages m_messages;
};

// Renumbering moves every mark with the first selected truss's prefix from
// its number up (T1 keeps its mark); lowering is refused while a mark is in
// the way, and each renumbering is taken back by one undo.
TEST_F(TrussCommandsTest, RenumberingMovesTheMarksFromTheFirstSelectedOneUp) {
  // Marks without design files rename without asking.
  for (const char* psz : {"T1.kbi", "T2.kbi", "T3.kbi", "T4.kbi"}) fs::remove(ProjectDir() / psz);
  const std::vector<std::string> before = Marks();
  ASSERT_FALSE(OfMark("T2").empty());
  ASSERT_FALSE(OfMark("T4").empty());

  struct Case {
    const char* pszFirst;
    UINT nCommand;
    std::map<std::string, std::string> renamed;  // old mark -> new mark; the rest keep theirs
  };
  const Case cases[] = {
      {"T2", ID_MARKS_UP, {{"T2", "T3"}, {"T3", "T4"}, {"T4", "T5"}}},
      {"T4", ID_MARKS_UP, {{"T4", "T5"}}},
      // T1 stands in the way of T2 moving down: nothing changes.
      {"T2", ID_MARKS_DOWN, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pszFirst) + (c.nCommand == ID_MARKS_UP ? " up" : " down"));
    m_pDoc->SetModifiedFlag(false);
    const bool bUndoBefore = m_pDoc->OnUpdateUndo();
    Select({OfMark(c.pszFirst).front()});
    Run(c.nCommand);
    const std::vector<std::string> after = Marks();
    for (size_t i = 0; i < before.size(); ++i) {
      const auto it = c.renamed.find(before[i]);
      EXPECT_EQ(after[i], it == c.renamed.end() ? before[i] : it->second) << "truss " << i;
    }
    EXPECT_EQ(m_pDoc->IsModified(), !c.renamed.empty());
    if (c.renamed.empty()) {
      EXPECT_EQ(m_pDoc->OnUpdateUndo(), bUndoBefore) << "no undo step left behind";
      continue;
    }
    Undo();
    EXPECT_EQ(Marks(), before) << "one undo takes the renumbering back";
  }
  // Lowering where there is room: T3 .. T5 after T2 went up, back to T2 .. T4.
  Select({OfMark("T2").front()});
  Run(ID_MARKS_UP);
  ASSERT_TRUE(OfMark("T2").empty());
  Select({OfMark("T3").front()});
  Run(ID_MARKS_DOWN);
  EXPECT_EQ(Marks(), before);
}

// A mark whose trusses have design files is renamed only when the user agrees.
TEST_F(TrussCommandsTest, RenumberingDesignedMarksAsksFirst) {
  ASSERT_TRUE(fs::exists(ProjectDir() / "T4.kbi"));
  const std::vector<std::string> before = Marks();
  m_pDoc->SetModifiedFlag(false);
  m_messages.vQueueAnswer(IDNO);
  Select({OfMark("T4").front()});
  Run(ID_MARKS_UP);
  ASSERT_FALSE(m_messages.Records().empty()) << "asked";
  EXPECT_EQ(Marks(), before);
  EXPECT_FALSE(m_pDoc->IsModified());
  EXPECT_TRUE(fs::exists(ProjectDir() / "T4.kbi"));

  m_messages.vQueueAnswer(IDYES);
  Select({OfMark("T4").front()});
  Run(ID_MARKS_UP);
  EXPECT_TRUE(OfMark("T4").empty());
  EXPECT_FALSE(OfMark("T5").empty());
  EXPECT_TRUE(fs::exists(ProjectDir() / "T5.kbi")) << "the design files go with the mark";
  EXPECT_FALSE(fs::exists(ProjectDir() / "T4.kbi"));
}

// Unique marks: each selected truss gets a mark no other truss carries and
// keeps its design (its exchange file is copied to the new mark); one undo.
TEST_F(TrussCommandsTest, UniqueMarksGiveEachTrussItsOwnMarkAndDesign) {
  // The trusses of the first mark that several trusses share.
  std::vector<CRTruss*> group;
  for (int i = 0; i < TrussCount() && group.size() < 2; ++i) group = OfMark(Truss(i)->m_sMark.c_str());
  ASSERT_GE(group.size(), 2u) << "the sample has a mark of several trusses";
  const std::string sOld = group.front()->m_sMark.c_str();
  const std::vector<std::string> before = Marks();
  const std::set<std::string> oldMarks(before.begin(), before.end());
  Select(group);
  Run(ID_UNIQUE_MARKS);
  std::set<std::string> made;
  for (CRTruss* p : group) {
    const std::string sMark = p->m_sMark.c_str();
    EXPECT_EQ(oldMarks.count(sMark), 0u) << sMark << " is new";
    EXPECT_EQ(OfMark(sMark.c_str()).size(), 1u) << sMark << " is the truss's own";
    made.insert(sMark);
    if (fs::exists(ProjectDir() / (sOld + ".kbi")))
      EXPECT_TRUE(fs::exists(ProjectDir() / (sMark + ".kbi"))) << "the design is kept under " << sMark;
  }
  EXPECT_EQ(made.size(), group.size());
  EXPECT_TRUE(m_pDoc->m_pSelection->IsEmpty());
  Undo();
  EXPECT_EQ(Marks(), before);
}

// Partner trusses come for marks whose trusses stand higher than the limit,
// one new mark for each mark's partners; removing them takes them away; both
// are one undo step each, and without a limit nothing is made.
TEST_F(TrussCommandsTest, PartnerTrussesFollowTheHeightLimit) {
  const int nBefore = TrussCount();
  // A mark whose trusses stand on a wall under the roof.
  std::string sMark;
  for (int i = 0; i < TrussCount() && sMark.empty(); ++i) {
    double dHeight = 0;
    if (Truss(i)->bGetHeightAboveWall(dHeight) && dHeight > 1) sMark = Truss(i)->m_sMark.c_str();
  }
  ASSERT_FALSE(sMark.empty()) << "a truss of the sample stands on a wall";
  const std::vector<CRTruss*> group = OfMark(sMark.c_str());
  m_pDoc->vSetCommonDouble(kPartnerLimit, 0);
  m_pDoc->SetModifiedFlag(false);
  Select(group);
  Run(ID_PARTNER_TRUSSES_CREATE);
  EXPECT_EQ(TrussCount(), nBefore) << "no limit: no partners";
  EXPECT_FALSE(m_pDoc->IsModified());

  // A limit of 1 mm: every truss that stands on a wall is too high.
  m_pDoc->vSetCommonDouble(kPartnerLimit, 1);
  Select(OfMark(sMark.c_str()));
  Run(ID_PARTNER_TRUSSES_CREATE);
  ASSERT_GT(TrussCount(), nBefore) << "partners made";
  std::set<std::string> partnerMarks;
  for (int i = 0; i < TrussCount(); ++i)
    if (CRTrussPair* pPair = Truss(i)->pGetPair(); pPair && pPair->bIsSecond(Truss(i)))
      partnerMarks.insert(Truss(i)->m_sMark.c_str());
  EXPECT_EQ(partnerMarks.size(), 1u) << "one mark for the partners of one mark";
  EXPECT_EQ(TrussCount() - nBefore, static_cast<int>(group.size())) << "one partner for each truss of the mark";
  Undo();
  EXPECT_EQ(TrussCount(), nBefore);

  // Made again, then removed through the selection of the partnered mark.
  Select(OfMark(sMark.c_str()));
  Run(ID_PARTNER_TRUSSES_CREATE);
  ASSERT_GT(TrussCount(), nBefore);
  const int nWith = TrussCount();
  Select(OfMark(sMark.c_str()));
  Run(ID_PARTNER_TRUSSES_REMOVE);
  EXPECT_EQ(TrussCount(), nBefore);
  for (int i = 0; i < TrussCount(); ++i) EXPECT_EQ(Truss(i)->pGetPair(), nullptr);
  Undo();
  EXPECT_EQ(TrussCount(), nWith) << "one undo brings the partners back";
}

// The load transfers made by hand: clearing empties the selected trusses'
// lists; resetting (asked first) hands the transfers onto a truss back to the
// automatic transfer, on all trusses when none is selected.
TEST_F(TrussCommandsTest, LoadTransfersMadeByHandAreClearedOrReset) {
  // A truss that others are linked to, and one of them sending its load there by hand.
  int nTarget = -1;
  for (int i = 0; i < TrussCount() && nTarget < 0; ++i)
    if (Truss(i)->m_aLinkedBy.GetSize() > 0) nTarget = i;
  ASSERT_GE(nTarget, 0) << "the sample has trusses resting on others";
  const auto source = [&]() { return static_cast<CRTruss*>(Truss(nTarget)->m_aLinkedBy.GetAt(0)); };
  int nSource = -1;
  for (int i = 0; i < TrussCount(); ++i)
    if (Truss(i) == source()) nSource = i;
  ASSERT_GE(nSource, 0);
  const auto sent = [&]() { return Truss(nSource)->pGetLoads()->m_aManual.size(); };
  const auto give = [&]() {
    Truss(nSource)->pGetLoads()->m_aManual.emplace_back(0, Truss(nTarget), Truss(nTarget)->pntGetEnd(0));
  };

  give();
  m_pDoc->vSetCommonShort(kManualTransfers, 1);
  Select({Truss(nSource)});
  Run(ID_CLEAR_LOAD_TRANSFERS);
  EXPECT_EQ(sent(), 0u);
  EXPECT_TRUE(m_pDoc->IsModified());
  Undo();
  EXPECT_EQ(sent(), 1u) << "one undo brings the transfer back";

  // Reset: No changes nothing; Yes with nothing selected takes every truss.
  m_pDoc->m_pSelection->vRemoveAll();
  m_pDoc->SetModifiedFlag(false);
  m_messages.vQueueAnswer(IDNO);
  Run(CMainFrame::ID_RESET_LOAD_TRANSFERS);
  EXPECT_EQ(sent(), 1u);
  EXPECT_FALSE(m_pDoc->IsModified());
  m_messages.vQueueAnswer(IDYES);
  Run(CMainFrame::ID_RESET_LOAD_TRANSFERS);
  EXPECT_EQ(sent(), 0u) << "the transfer onto the truss went back";
  EXPECT_TRUE(m_pDoc->IsModified());
  Undo();
  EXPECT_EQ(sent(), 1u);

  // Without transfers by hand the reset is greyed and says why.
  m_pDoc->vSetCommonShort(kManualTransfers, 0);
  EXPECT_FALSE(m_pFrame->GetCommandState(CMainFrame::ID_RESET_LOAD_TRANSFERS).bEnabled);
  EXPECT_FALSE(m_pFrame->GetCommandState(CMainFrame::ID_RESET_LOAD_TRANSFERS).sReason.IsEmpty());
}

// The reset moves exactly the transfers that end on the linked truss, and
// makes them arrive from the truss that sent them.
TEST(TrussTransferReset, TransfersOntoALinkedTrussComeBackAsItsIncoming) {
  CRTruss target;
  CRTruss source;
  CRTruss other;
  target.m_aLinkedBy.Add(&source);
  source.pGetLoads()->m_aManual.emplace_back(1, &target, CGPoint(10, 0));
  source.pGetLoads()->m_aManual.emplace_back(2, &other, CGPoint(20, 0));
  source.pGetLoads()->m_aManual.emplace_back(3, &target, CGPoint(30, 0));
  CObArray trusses;
  trusses.Add(&target);
  EXPECT_EQ(CMainFrame::nResetLoadTransfers(trusses), 2);
  ASSERT_EQ(source.pGetLoads()->m_aManual.size(), 1u);
  EXPECT_EQ(source.pGetLoads()->m_aManual[0].m_pTruss, &other);
  const std::vector<CRTransferData>& incoming = target.pGetLoads()->m_aIncoming;
  ASSERT_EQ(incoming.size(), 2u);
  EXPECT_EQ(incoming[0].m_pTruss, &source);
  EXPECT_EQ(incoming[0].m_nSupport, 1);
  EXPECT_EQ(incoming[1].m_nSupport, 3);
  // A truss not linked to the target keeps what it sends there.
  CRTruss stranger;
  stranger.pGetLoads()->m_aManual.emplace_back(4, &target, CGPoint());
  EXPECT_EQ(CMainFrame::nResetLoadTransfers(trusses), 0);
  EXPECT_EQ(stranger.pGetLoads()->m_aManual.size(), 1u);
  target.m_aLinkedBy.RemoveAll();
}

// The spacing stored by the even spacing: whole steps, one more beyond 0.9 mm.
TEST(TrussEvenSpacing, NominalSpacingTakesWholeStepsOfTheDesignCode) {
  struct Case {
    double dSpacing;
    short nCode;
    double dNominal;
  };
  const Case cases[] = {
      {605, 7, 650},   {605, 15, 610},      {600.5, 7, 600},  {600.95, 7, 650},
      {1200, 7, 1200}, {1200.85, 15, 1200}, {1201, 15, 1210},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(CMainFrame::dNominalSpacing(c.dSpacing, c.nCode), c.dNominal)
        << c.dSpacing << " with code " << c.nCode;
}

// Even spacing puts the inner trusses of a run at equal steps between its
// first and last truss, keeps those two, stores the nominal spacing, and is
// taken back by one undo.
TEST_F(TrussCommandsTest, EvenSpacingEqualsTheStepsOfARun) {
  // The trusses the spacing moves: all but those of infill sections.
  CRTrussAr all;
  for (int i = 0; i < TrussCount(); ++i)
    if (!(Truss(i)->m_nMainType == kMainTypeInfill && Truss(i)->m_aInfill.GetSize() > 0)) all.Add(Truss(i));
  const CRRunSet runs(m_pDoc, all, false);
  all.RemoveAll();
  CObArray row;
  for (int r = 0; r < runs.nGetRunCount() && row.GetSize() < 3; ++r) {
    row.RemoveAll();
    row.Append(*runs.pGetRun(r));
  }
  ASSERT_GE(row.GetSize(), 3) << "the sample has a row of three trusses";
  vSortTrussesAlong(static_cast<CRTruss*>(row[0])->dGetAngle() - 90, row);
  const auto index = [&](CObject* p) {
    for (int i = 0; i < TrussCount(); ++i)
      if (Truss(i) == p) return i;
    return -1;
  };
  std::vector<int> order;
  for (CObject* p : row) order.push_back(index(p));
  const auto distance = [&](int k) {
    const CGLine first = Truss(order.front())->lnGetOuterLineOrAxis();
    const CGPoint p = Truss(order[k])->lnGetOuterLineOrAxis().m_pntStart;
    return first.vGetFoot(p).dDist2D(p);
  };
  const size_t n = order.size();
  // One inner truss pushed off its place, towards the last.
  const double dWhole = distance(static_cast<int>(n) - 1);
  const CGPoint firstEnd = Truss(order.front())->pntGetEnd(0);
  const CGPoint lastEnd = Truss(order.back())->pntGetEnd(0);
  {
    const CGLine first = Truss(order.front())->lnGetOuterLineOrAxis();
    const CGPoint p = Truss(order.back())->lnGetOuterLineOrAxis().m_pntStart;
    const CGPoint foot = first.vGetFoot(p);
    Truss(order[1])->vMove((p.x - foot.x) / dWhole * 37.0, (p.y - foot.y) / dWhole * 37.0);
  }
  const double dPushed = distance(1);
  std::vector<CRTruss*> selected;
  for (int i : order) selected.push_back(Truss(i));
  Select(selected);
  Run(ID_EVEN_SPACING);
  const double dStep = dWhole / static_cast<double>(n - 1);
  for (size_t k = 1; k + 1 < n; ++k) {
    EXPECT_NEAR(distance(static_cast<int>(k)), dStep * k, 0.01) << "truss " << k << " of the row";
    EXPECT_DOUBLE_EQ(Truss(order[k])->dGetCC(), CMainFrame::dNominalSpacing(dStep, m_pDoc->m_nDesignCode));
  }
  EXPECT_NEAR(Truss(order.front())->pntGetEnd(0).x, firstEnd.x, 1e-6) << "the first truss stays";
  EXPECT_NEAR(Truss(order.back())->pntGetEnd(0).y, lastEnd.y, 1e-6) << "the last truss stays";
  Undo();
  EXPECT_NEAR(distance(1), dPushed, 0.01) << "one undo takes the spacing back";
}

// Commands that find nothing to change leave the project unchanged, with no
// undo step behind: nothing selected, or nothing of theirs selected.
TEST_F(TrussCommandsTest, CommandsWithNothingToDoLeaveNoUndoStep) {
  CObArray walls;
  CObArray objects;
  m_pDoc->vGetAllObjects(objects);
  for (CObject* p : objects)
    if (nGetClassCode(p) == kClassWall) walls.Add(p);
  ASSERT_FALSE(walls.IsEmpty());
  const UINT commands[] = {ID_MARKS_UP,
                           ID_MARKS_DOWN,
                           ID_UNIQUE_MARKS,
                           ID_PARTNER_TRUSSES_CREATE,
                           ID_PARTNER_TRUSSES_REMOVE,
                           ID_CLEAR_LOAD_TRANSFERS,
                           ID_EVEN_SPACING,
                           ID_SEND_BRACED_TRUSSES,
                           ID_FIT_TRUSSES_TO_ROOF};
  for (bool bWalls : {false, true})
    for (UINT nID : commands) {
      SCOPED_TRACE(std::to_string(nID) + (bWalls ? " on a wall" : " on nothing"));
      m_pDoc->m_pSelection->vRemoveAll();
      if (bWalls) m_pDoc->m_pSelection->Add(walls[0]);
      m_pDoc->SetModifiedFlag(false);
      const bool bUndo = m_pDoc->OnUpdateUndo();
      Run(nID);
      EXPECT_FALSE(m_pDoc->IsModified());
      EXPECT_EQ(m_pDoc->OnUpdateUndo(), bUndo);
    }
}

// The trace of the selection takes the objects of the kind filter out of the
// selection (they are drawn unselected) and changes nothing of the project.
TEST_F(TrussCommandsTest, TracingTheSelectionLetsItsObjectsGo) {
  m_pFrame->vOnCommand(ID_SELECT_ALL);
  const int nSelected = m_pDoc->m_pSelection->GetSize();
  ASSERT_GT(nSelected, 0);
  int nTrusses = 0;
  for (int i = 0; i < nSelected; ++i) nTrusses += m_pDoc->m_pSelection->nGetItemCode(i) == kClassTruss;
  ASSERT_GT(nTrusses, 0);
  ASSERT_LT(nTrusses, nSelected);
  m_pDoc->SetModifiedFlag(false);
  GetCommandEngine().m_nKindFilter = kClassTruss;
  Run(ID_TRACE_SELECTION);
  EXPECT_EQ(m_pDoc->m_pSelection->GetSize(), nSelected - nTrusses) << "the trusses left the selection";
  for (int i = 0; i < m_pDoc->m_pSelection->GetSize(); ++i)
    EXPECT_NE(m_pDoc->m_pSelection->nGetItemCode(i), kClassTruss);
  GetCommandEngine().m_nKindFilter = 0;
  Run(ID_TRACE_SELECTION);
  EXPECT_TRUE(m_pDoc->m_pSelection->IsEmpty());
  EXPECT_FALSE(m_pDoc->IsModified());
}

// Equal cantilever: the selected roof surfaces show their common cantilever
// (measured with the project's first dimension) and all take the one typed;
// Cancel changes nothing; OK is one undo step.
TEST_F(TrussCommandsTest, EqualCantileverGivesTheSurfacesOneCantilever) {
  const CRDimensions* pDimensions = m_pDoc->pGetDimensions();
  const double dDepth = pDimensions ? pDimensions->nGetValue(0) : 0;
  const auto surfaces = [&]() {
    std::vector<CRRoofSurface*> out;
    CRRoofPlaneAr& planes = *m_pDoc->pGetRoofPlaneAr();
    for (int i = 0; i < planes.GetSize(); ++i) {
      auto* pPlane = static_cast<CRRoofPlane*>(planes.GetAt(i));
      for (int k = 0; k < pPlane->nGetSurfaceCount(); ++k)
        if (pPlane->pGetSurface(k)->dOverhangForClearance(m_pDoc, dDepth) != 0) out.push_back(pPlane->pGetSurface(k));
    }
    return out;
  };
  ASSERT_FALSE(surfaces().empty()) << "the sample has pitched surfaces";
  const double dBefore = surfaces().front()->dOverhangForClearance(m_pDoc, dDepth);
  const auto selectSurfaces = [&]() {
    m_pDoc->m_pSelection->vRemoveAll();
    for (CRRoofSurface* p : surfaces()) m_pDoc->m_pSelection->Add(p);
  };

  CRScriptedDialogs dialogs;
  m_pDoc->SetModifiedFlag(false);
  selectSurfaces();
  dialogs.vQueue([](CDialog& dlg) { dlg.OnCommand(IDCANCEL); });
  Run(ID_EQUAL_CANTILEVER);
  EXPECT_TRUE(dialogs.bAllStepsUsed());
  EXPECT_FALSE(m_pDoc->IsModified()) << "cancelled: nothing changes";
  EXPECT_TRUE(m_pDoc->m_pSelection->IsEmpty());

  // A change before, which an undo asked for while the dialog is up must not take back.
  Select({Truss(0)});
  const CGPoint start = Truss(0)->pntGetEnd(0);
  Run(ID_TURN_TRUSSES);
  ASSERT_FALSE(Truss(0)->pntGetEnd(0).bSame2D(start));
  selectSurfaces();
  const double dWanted = std::round(dBefore) + 50;
  dialogs.vQueue([&](CDialog& dlg) {
    m_pFrame->vOnCommand(ID_EDIT_UNDO);
    EXPECT_FALSE(Truss(0)->pntGetEnd(0).bSame2D(start)) << "no undo while the dialog holds the surfaces";
    EXPECT_NEAR(std::atof(dlg.GetDlgItemText(CREqualCantDlg::kIdSecond).c_str()), dDepth, 1e-6)
        << "measured with the first dimension";
    dlg.SetDlgItemText(CREqualCantDlg::kIdFirst, CString::Formatted("%.1f", dWanted));
    dlg.OnCommand(IDOK);
  });
  Run(ID_EQUAL_CANTILEVER);
  EXPECT_TRUE(dialogs.bAllStepsUsed());
  for (CRRoofSurface* p : surfaces()) EXPECT_NEAR(p->dOverhangForClearance(m_pDoc, dDepth), dWanted, 0.5);
  Undo();
  EXPECT_NEAR(surfaces().front()->dOverhangForClearance(m_pDoc, dDepth), dBefore, 0.5);
  Undo();
  EXPECT_TRUE(Truss(0)->pntGetEnd(0).bSame2D(start)) << "the undo steps are there again after the dialog";
}

// Items whose commands are still waiting show greyed and say why.
TEST_F(TrussCommandsTest, WaitingCommandsAreGreyedWithTheirReason) {
  m_pFrame->vOnCommand(ID_SELECT_ALL);
  for (UINT nID : {UINT(ID_TRUSS_RUN)}) {
    const CRItemState state = m_pFrame->GetCommandState(nID);
    EXPECT_FALSE(state.bEnabled) << nID;
    EXPECT_FALSE(state.sReason.IsEmpty()) << nID;
  }
}

}  // namespace
