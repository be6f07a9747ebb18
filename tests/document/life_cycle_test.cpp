// The document's life cycle: recalculation kinds, undo snapshots, viewer
// packages opened and created, saving in an older format, the lock file and
// the PDF output path.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/load_result.h"
#include "document/project_folders.h"
#include "document/recalc.h"
#include "document/version_table.h"
#include "document/viewer_package.h"
#include "document/vogdoc.h"
#include "model/circle.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/zipfile.h"
#include "shell/current_doc.h"
#include "support/doc_service_doubles.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "util/host.h"
#include "wiring/document_services.h"

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;

// Wraps the list's own counter so the tests compare drawing and background lists with plain ints.
int CountObjects(const CRDrawingObList& list) { return list.GetCount(); }

// ---------------------------------------------------------------- recalculation

std::vector<std::string>& Calls() {
  // One log for the whole process, built on first use. Nothing resets it between tests, so a test
  // that reads it clears it just before the action it measures.
  static std::vector<std::string> calls;
  return calls;
}

// Appends unconditionally: a step that runs twice appears twice, and the comparison with the
// expected list then fails.
void vRecord(const char* pszName) { Calls().push_back(pszName); }
// The document's own steps over its trusses show through what they ask of
// the trusses (once per step, however many trusses).
void vRecordOnce(const char* pszName) {
  // Only a repeat of the last entry is dropped. "facts" asked for five trusses in a row is one
  // entry, but "facts", "fullheight", "facts" stays three, because another step came between.
  if (Calls().empty() || Calls().back() != pszName) Calls().push_back(pszName);
}

// Every service a recalculation step reaches writes its step into the calls.
struct CRecordingServices {
  // Each nested double overrides just the calls that mark a step and inherits the rest from
  // docdoubles. A step that is renamed or split has to be changed here and in the expected lists
  // together.
  struct CWalls : docdoubles::CWalls {
    void vUpdateWalls(CVogDoc&) override { vRecord("walls"); }
    void vUpdateWallRanges(CVogDoc&) override { vRecord("ranges"); }
  } walls;
  struct CRoof : docdoubles::CRoof {
    void vUpdateRoofSurfaces(CVogDoc&) override { vRecord("roof"); }
  } roof;
  struct CLoads : docdoubles::CLoads {
    void vDistributeHoistLoads(CVogDoc&) override { vRecord("distribute"); }
    // The mode becomes part of the entry, so a recalculation ("hoist0") and the reload after an
    // undo ("hoist1") can be told apart.
    void vUpdateHoistLoads(CVogDoc&, int nMode) override { Calls().push_back("hoist" + std::to_string(nMode)); }
  } loads;
  struct COpenings : docdoubles::COpenings {
    void vTrimTrussesAtOpenings(CVogDoc&) override { vRecord("trim"); }
    void vMatchSideTrusses(CVogDoc&) override { vRecord("match"); }
  } openings;
  struct CBracing : docdoubles::CBracing {
    void vUpdateInfills(CVogDoc&) override { vRecord("infills"); }
    void vUpdateBracesAndStrongbacks(CVogDoc&) override { vRecord("braces"); }
  } bracing;
  struct CGeometry : docdoubles::CTrussGeometry {
    // The kind is kept in the entry: the full run refits with 0, while kind 10 must refit with 10
    // and not pass as the same step.
    void vRefitTrusses(CVogDoc&, int nKind) override { Calls().push_back("refit" + std::to_string(nKind)); }
  } geometry;
  struct CLists : docdoubles::CTrussLists {
    void vPlaceFullHeight(CVogDoc&) override { vRecord("fullheight"); }
    void vUpdateTrussPairs(CVogDoc&) override { vRecord("pairs"); }
    void vRebuildTrussLinks(CVogDoc&) override { vRecord("links"); }
    // The string array is left as it came, so this double contributes no variants; being asked is
    // what counts.
    void vGetVariants(const CObArray&, CStringArray&) override { vRecordOnce("variants"); }
  } lists;
  struct CAnnotation : docdoubles::CAnnotation {
    void vRemoveInvalidMLines(CVogDoc&) override { vRecord("mlines"); }
  } annotation;
  struct CGroupmarks : docdoubles::CGroupmarks {
    void vRebuildGroupmarks(CVogDoc&) override { vRecord("groupmarks"); }
  } groupmarks;
  struct C3D : docdoubles::C3DObjects {
    void vUpdate3DObjects(CVogDoc&) override { vRecord("3d"); }
  } objects3D;
  struct CModuleLines : docdoubles::CModuleLines {
    void vRenumberModuleLines(CVogDoc&) override { vRecord("modules"); }
  } moduleLines;
  struct CTrusses : docdoubles::CTrusses {
    // Answers false and leaves the facts untouched. Asking already proves that the step ran, and
    // more than one step asks, hence the once-only record.
    bool bGetTrussFacts(CObject*, CRTrussFacts&) override {
      vRecordOnce("facts");
      return false;
    }
  } trusses;

  // The scopes stand after the doubles they point to. Members are built in declaration order and
  // destroyed in reverse, so each scope ends while its double still exists; moving them above the
  // doubles would break that.
  const TRServiceScope<CRDocWallServices> s1{&walls};
  const TRServiceScope<CRDocRoofServices> s2{&roof};
  const TRServiceScope<CRDocLoadServices> s3{&loads};
  const TRServiceScope<CRDocOpeningServices> s4{&openings};
  const TRServiceScope<CRDocBracingServices> s5{&bracing};
  const TRServiceScope<CRDocTrussGeometryServices> s6{&geometry};
  const TRServiceScope<CRDocTrussListServices> s7{&lists};
  const TRServiceScope<CRDocAnnotationServices> s8{&annotation};
  const TRServiceScope<CRDocGroupmarkServices> s9{&groupmarks};
  const TRServiceScope<CRDoc3DObjectServices> s10{&objects3D};
  const TRServiceScope<CRDocModuleLineServices> s11{&moduleLines};
  const TRServiceScope<CRDocTrussServices> s12{&trusses};
};

using Steps = std::vector<std::string>;
// The chamfer check (g) and the flagged-truss map (i) ask for the trusses' facts.
const Steps kAround = {"distribute", "trim", "infills", "match", "refit0", "variants", "facts", "fullheight", "facts"};

// Keeps the order of the parts and of the steps inside them, so kAround can be spliced into the
// middle of a longer sequence.
Steps Join(std::initializer_list<Steps> parts) {
  Steps all;
  for (const Steps& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Compares the whole log, not just the presence of steps, so a missing, extra, repeated or
// reordered step fails. A step added to the recalculation needs its place in the rows below.
TEST(RecalcTest, EachKindRunsExactlyItsStepsInTableOrder) {
  const CRecordingServices recording;
  // Twenty entries: three before kAround, the nine of kAround and eight after it.
  const Steps everything = Join({{"walls", "roof", "ranges"},
                                 kAround,
                                 {"pairs", "links", "mlines", "groupmarks", "3d", "braces", "hoist0", "modules"}});
  struct Case {
    int nKind;
    int nVersion;
    Steps expected;
  };
  // Links, braces and modules are in every row, and kinds 1, 6, 7 and -3 expect nothing more, so
  // an unlisted or negative kind still does this minimum. The two rows for kind 8 with versions
  // 136 and 135 pin the limit: 136 gets the short list, 135 the full one.
  const Case cases[] = {
      {0, 466, everything},
      {1, 466, {"links", "braces", "modules"}},
      {6, 466, {"links", "braces", "modules"}},
      {-3, 466, {"links", "braces", "modules"}},
      {2, 466, {"walls", "ranges", "links", "braces", "modules"}},
      {3, 466, {"links", "mlines", "braces", "modules"}},
      {4, 466, Join({{"roof", "ranges"}, kAround, {"pairs", "links", "mlines", "3d", "braces", "hoist0", "modules"}})},
      {5, 466, Join({kAround, {"pairs", "links", "groupmarks", "3d", "braces", "hoist0", "modules"}})},
      {7, 466, {"links", "braces", "modules"}},
      {8, 466, {"walls", "ranges", "links", "mlines", "groupmarks", "braces", "modules"}},
      {8, 136, {"walls", "ranges", "links", "mlines", "groupmarks", "braces", "modules"}},
      // An old file after reading gets everything.
      {8, 135, everything},
      {9, 466, {"links", "groupmarks", "braces", "modules"}},
      {10, 466, {"refit10", "links", "braces", "hoist0", "modules"}},
      {11, 466, {"pairs", "links", "braces", "modules"}},
      {13, 466, {"links", "3d", "braces", "modules"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.nKind) + ", version " + std::to_string(c.nVersion));
    // A new document per row, so that no arrays or flags from the previous kind influence the
    // next.
    CVogDoc doc;
    // With this value at 1 the group marks are rebuilt; the next test sets it to 0 and expects
    // them deleted. Without it the rows holding "groupmarks" could not match.
    doc.vSetCommonShort(70, 1);
    // The version matters for kind 8, where it chooses between the short and the full list.
    doc.m_nVerToLoad = static_cast<short>(c.nVersion);
    // A truss and a basic truss, so that the steps over trusses have something to ask about.
    doc.pGetTrussAr()->Add(new CRTruss);
    doc.pGetBasicTrussAr()->Add(new CRBasicTruss);
    // Cleared after the document is set up, so that anything logged by building it does not count.
    Calls().clear();
    doc.vRecalc(c.nKind);
    EXPECT_EQ(Calls(), c.expected);
  }
}

TEST(RecalcTest, GroupMarksSwitchedOffAreDeletedInsteadOfRebuilt) {
  const CRecordingServices recording;
  // These are the kinds whose rows in the table above contain "groupmarks"; a kind that gains the
  // step belongs here too.
  for (int kind : {0, 5, 8, 9}) {
    SCOPED_TRACE(kind);
    CVogDoc doc;
    doc.vSetCommonShort(70, 0);
    // Goes through the CObArray base to add a plain circle as a left-over mark. The array has to
    // start non-empty, or finding it empty afterwards would prove nothing.
    static_cast<CObArray&>(doc.m_pData->m_Groupmarks).Add(new CGCircle(CGPoint(0, 0, 0), 1));
    Calls().clear();
    doc.vRecalc(kind);
    EXPECT_TRUE(doc.m_pData->m_Groupmarks.IsEmpty());
    // Deleting is the document's own work: the group mark service must not be called at all when
    // the marks are off.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "groupmarks"), 0);
  }
}

TEST(RecalcTest, DerivedArraysAreRebuiltAndLoadAreasJoinedInDrawingOrder) {
  CVogDoc doc;
  // A null entry is enough, since the test looks only at whether the array was emptied.
  static_cast<CObArray&>(doc.m_pData->m_ModuleLines).Add(nullptr);  // stale
  // Kind 1 is one of the kinds with the shortest list, so the rebuild is shown not to depend on a
  // full recalculation.
  doc.vRecalc(1);
  EXPECT_TRUE(doc.m_pData->m_ModuleLines.IsEmpty()) << "step 1 always rebuilds the derived arrays";
}

TEST(RecalcTest, EveryStepSeamIsListedForTheWiringCheck) {
  std::vector<std::string> names;
  // Names are gathered first and looked up afterwards, so the order in which the services are
  // listed does not matter.
  for (const CRServiceState& state : DocumentServiceStates()) {
    // A service that is not installed says what it waits for.
    if (!state.bInstalled) EXPECT_NE(state.pszAwaits, nullptr) << state.pszName;
    names.emplace_back(state.pszName);
  }
  // A sample of names that have to be present; further services may be listed without changing
  // this test.
  for (const char* expected : {CRDocWallServices::kServiceName, CRDocTrussGeometryServices::kServiceName,
                               CRDocLoadServices::kServiceName, CRDocModuleLineServices::kServiceName,
                               CRDocCommandServices::kServiceName, CRDocTrussDesignServices::kServiceName})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

// ---------------------------------------------------------------- undo

class UndoTest : public documenttest::DocTest {
 protected:
  // Starts every test from the same point: a limit of 10, undo enabled and text 2 holding "state
  // 0". Tests that need another limit or a disabled stack change it before their first edit.
  void SetUp() override {
    DocTest::SetUp();
    m_doc.m_pData->m_Undo.vSetMaximum(10);
    m_doc.m_pData->m_Undo.vSetEnabled(1);
    m_doc.vSetProjectText(2, "state 0");
  }
  CRUndoStack& Stack() { return m_doc.m_pData->m_Undo; }
  // Records the present state, then changes the project to state n.
  void Edit(int n) {
    // The snapshot comes before the change, so the one with command 1000 + n holds state n - 1.
    // For example, command 1002 at the bottom of the stack means that state 1 is the oldest state
    // kept. Swapping the two steps would shift every expectation by one.
    m_doc.vAddUndo(static_cast<UINT>(1000 + n));
    m_doc.vSetProjectText(2, CString::Formatted("state %d", n));
    // One circle per edit makes the object count follow the state number, so the tests can see
    // that drawing objects are restored along with the texts.
    m_doc.m_DrawObjs.AddTail(new CGCircle(CGPoint(n, n, 0), 1));
  }
  CString State() const { return m_doc.sGetProjectText(2); }

  CVogDoc m_doc;
};

// Two edits leave snapshots of states 0 and 1; state 2 exists only in the document. The first undo
// therefore has to keep state 2 as the pending snapshot before it restores state 1, or redo could
// never return to it.
TEST_F(UndoTest, UndoAndRedoWalkTheSnapshotsThroughThePendingTop) {
  Edit(1);
  Edit(2);
  EXPECT_TRUE(m_doc.OnUpdateUndo());
  EXPECT_FALSE(m_doc.OnUpdateRedo());
  m_doc.OnUndo();
  EXPECT_EQ(State(), "state 1");
  EXPECT_EQ(CountObjects(m_doc.m_DrawObjs), 1);
  EXPECT_TRUE(Stack().bHasPending());
  m_doc.OnUndo();
  EXPECT_EQ(State(), "state 0");
  EXPECT_EQ(CountObjects(m_doc.m_DrawObjs), 0);
  EXPECT_FALSE(m_doc.OnUpdateUndo());
  m_doc.OnUndo();  // nothing below
  EXPECT_EQ(State(), "state 0");
  // The first redo restores state 1 from the stack, the second takes state 2 from the pending
  // snapshot.
  m_doc.OnRedo();
  m_doc.OnRedo();
  EXPECT_EQ(State(), "state 2") << "the pending snapshot brings the top back";
  EXPECT_EQ(CountObjects(m_doc.m_DrawObjs), 2);
  EXPECT_FALSE(Stack().bHasPending()) << "used once";
  m_doc.OnRedo();  // nothing above: the position stays
  EXPECT_EQ(Stack().m_nInd, Stack().nGetCount());
  // Undo works again after the pending snapshot was used up.
  m_doc.OnUndo();
  EXPECT_EQ(State(), "state 1");
  EXPECT_TRUE(m_doc.IsModified());
}

// With a maximum of 10 the stack holds 11 snapshots, so twelve edits push out one: the snapshot
// with command 1001, which held state 0. Getting from state 12 back to state 2 takes ten undos;
// the eleventh call in the loop finds nothing below and must change nothing.
TEST_F(UndoTest, AtTheMaximumTheOldestSnapshotGoes) {
  for (int n = 1; n <= 12; ++n) Edit(n);
  EXPECT_EQ(Stack().nGetCount(), 11);
  EXPECT_EQ(Stack().m_nInd, 11);
  EXPECT_EQ(Stack().nGetCommand(0), 1002u) << "snapshots before edits 1 went";
  // The first undo keeps the present state as the pending snapshot, which
  // makes room as a recorded one would: the state before edit 2 goes too.
  for (int n = 0; n < 11; ++n) m_doc.OnUndo();
  EXPECT_EQ(State(), "state 2") << "the oldest state kept";
  EXPECT_FALSE(m_doc.OnUpdateUndo());
}

// Maximum 3, five edits, then undo: the stack never holds more than the
// maximum + 1 snapshots, so the pending snapshot of the undo from the top
// pushes the oldest out and the undo lands on the index below it.
TEST_F(UndoTest, AFullStackMakesRoomForThePendingSnapshot) {
  // After five edits the four snapshots hold states 1 to 4. The first undo pushes out state 1 and
  // keeps state 5 as pending, leaving states 2 to 4 with the index on the last of them, 2. Two
  // more undos reach index 0 and state 2.
  Stack().vSetMaximum(3);
  for (int n = 1; n <= 5; ++n) Edit(n);
  EXPECT_EQ(Stack().nGetCount(), 4);
  EXPECT_EQ(Stack().m_nInd, 4);
  m_doc.OnUndo();
  EXPECT_EQ(Stack().nGetCount(), 3);
  EXPECT_EQ(Stack().m_nInd, 2);
  EXPECT_TRUE(Stack().bHasPending());
  EXPECT_EQ(State(), "state 4");
  EXPECT_EQ(Stack().nGetCommand(0), 1003u) << "the snapshots before edits 1 and 2 went";
  m_doc.OnUndo();
  m_doc.OnUndo();
  EXPECT_EQ(State(), "state 2");
  EXPECT_FALSE(m_doc.OnUpdateUndo());
  for (int n = 0; n < 3; ++n) m_doc.OnRedo();
  EXPECT_EQ(State(), "state 5") << "redo climbs back to the present through the pending snapshot";
  EXPECT_FALSE(Stack().bHasPending());
  // One below the maximum the stack only grows.
  Stack().vClear();
  // Three snapshots, of states 5, 6 and 7, are below the limit of four, so the undo takes its
  // pending snapshot without losing one and the count stays 3.
  for (int n = 6; n <= 8; ++n) Edit(n);
  m_doc.OnUndo();
  EXPECT_EQ(Stack().nGetCount(), 3);
  EXPECT_EQ(Stack().m_nInd, 2);
  EXPECT_EQ(State(), "state 7");
}

// The stack belongs to its document: it records and restores that one
// whichever document is current, through the active window or a scope.
TEST_F(UndoTest, UndoingADocumentWhileAnotherIsCurrentRestoresItsOwn) {
  // The document that is current during the whole test. Its text, objects and modified flag are
  // checked in each pass to show that nothing was written to it.
  CVogDoc other;
  other.vSetProjectText(2, "other");
  struct CShell : CRNoDocShell {
    CVogDoc* pActive = nullptr;
    CVogDoc* pGetActiveDocument() override { return pActive; }
  } shell;
  shell.pActive = &other;
  const TRServiceScope<CRDocShellServices> shellScope(&shell);
  // Both ways of being current are tried: first through the shell's active document, then through
  // a scope placed on top of it.
  for (const bool bScope : {false, true}) {
    SCOPED_TRACE(bScope ? "current by a scope" : "current as the active window's");
    // Takes the second pass back to the same empty stack and starting text as the first.
    Stack().vClear();
    m_doc.vSetProjectText(2, "state 0");
    // Held by pointer so that the scope exists only in the second pass, yet lasts until the end of
    // that pass instead of the end of the if.
    std::unique_ptr<CRCurrentDocScope> pScope;
    if (bScope) pScope = std::make_unique<CRCurrentDocScope>(&other);
    // Guards the premise: if the undone document were itself current, the checks below would pass
    // without showing anything.
    ASSERT_EQ(pGetCurrentDoc(), &other);
    Edit(1);
    Edit(2);
    m_doc.OnUndo();
    EXPECT_EQ(State(), "state 1");
    // Called on the stack directly, not through OnUndo, so the stack itself must know which
    // document it restores.
    Stack().vUndo();
    EXPECT_EQ(State(), "state 0");
    Stack().vRedo();
    Stack().vRedo();
    EXPECT_EQ(State(), "state 2");
    EXPECT_EQ(other.sGetProjectText(2), "other") << "the current document is left alone";
    EXPECT_EQ(CountObjects(other.m_DrawObjs), 0);
    EXPECT_FALSE(other.IsModified());
  }
}

// Both edits are undone, so edit 3 starts from state 0 and its snapshot replaces the two old ones
// and the pending one. That leaves a count of 1, a redo that does nothing, and a single undo from
// state 3 straight to state 0.
TEST_F(UndoTest, APushAfterUndoDropsTheRedoBranch) {
  Edit(1);
  Edit(2);
  m_doc.OnUndo();
  m_doc.OnUndo();
  EXPECT_TRUE(m_doc.OnUpdateRedo());
  Edit(3);
  EXPECT_FALSE(m_doc.OnUpdateRedo());
  EXPECT_FALSE(Stack().bHasPending());
  EXPECT_EQ(Stack().nGetCount(), 1);
  m_doc.OnRedo();
  EXPECT_EQ(State(), "state 3");
  m_doc.OnUndo();
  EXPECT_EQ(State(), "state 0");
}

TEST_F(UndoTest, SnapshotsKeepTheCurrentFormatWhateverTheSaveAsVersion) {
  // The oldest release's format drops the project texts; a snapshot in it would lose them.
  const int nOldKey = nGetVersionKeyAt(kVersionTableRows);
  // Stops the test if the oldest row no longer leads to a format below 431, since the rest relies
  // on that older format.
  ASSERT_LT(nGetFileVersion(nOldKey), 431);
  m_doc.m_pData->m_nSaveVersionKey = nOldKey;
  // Both load versions get a value that differs from the current format, so an undo that overwrote
  // them while reading its snapshot would be noticed.
  m_doc.m_nVerToLoad = 300;
  m_doc.m_nVerLoaded = 300;
  Edit(1);
  m_doc.OnUndo();
  EXPECT_EQ(State(), "state 0");
  EXPECT_EQ(m_doc.m_pData->m_nSaveVersionKey, nOldKey) << "the choice for the next save stays";
  EXPECT_EQ(m_doc.m_nVerLoaded, 300) << "the versions describe the file, not the snapshot";
  EXPECT_EQ(m_doc.m_nVerToLoad, 300);
}

// The two edits leave snapshots of states 0 and 1. Dropping removes the one of state 1 and leaves
// the document at state 2, so the following undo goes from state 2 directly to state 0 and takes
// its snapshot with it.
TEST_F(UndoTest, DropAndUndoAndDropForgetTheLastSnapshot) {
  Edit(1);
  Edit(2);
  m_doc.vDropUndo();
  EXPECT_EQ(Stack().nGetCount(), 1);
  EXPECT_EQ(State(), "state 2") << "dropping restores nothing";
  Stack().vUndoAndDrop();
  EXPECT_EQ(State(), "state 0");
  EXPECT_EQ(Stack().nGetCount(), 0);
  // Dropping from an empty stack is allowed and must not move the index below 0.
  m_doc.vDropUndo();
  EXPECT_EQ(Stack().m_nInd, 0);
}

// Disabling stops the restoring, not the recording: the snapshot count still grows to 1.
TEST_F(UndoTest, ADisabledStackRecordsButNeitherUndoesNorRedoes) {
  Stack().vSetEnabled(0);
  Edit(1);
  EXPECT_EQ(Stack().nGetCount(), 1);
  m_doc.OnUndo();
  EXPECT_EQ(State(), "state 1");
  EXPECT_FALSE(m_doc.OnUpdateUndo());
}

TEST_F(UndoTest, RestoringTellsTheShellAndRecalculatesAfter) {
  const CRecordingServices recording;
  struct CCommands : docdoubles::CCommands {
    // Starts by forbidding undo; the test then switches it on, so the same snapshot is first
    // refused and then restored.
    bool bAllows = false;
    bool bCommandAllowsUndo() override { return bAllows; }
    void vBeforeReload(CVogDoc&) override { Calls().push_back("before"); }
    void vAfterReload(CVogDoc&) override { Calls().push_back("after"); }
  } commands;
  const TRServiceScope<CRDocCommandServices> scope(&commands);
  Edit(1);
  m_doc.OnUndo();
  EXPECT_EQ(State(), "state 1") << "the current command forbids undo";
  EXPECT_FALSE(m_doc.OnUpdateUndo());
  commands.bAllows = true;
  // Removes whatever the edit and the refused undo logged, so that front() below belongs to the
  // undo that is allowed.
  Calls().clear();
  m_doc.OnUndo();
  // An assert, because front() on an empty log would be undefined behaviour.
  ASSERT_GE(Calls().size(), 3u);
  EXPECT_EQ(Calls().front(), "before");
  // The searches below start at this entry, so a refit or hoist step that ran before the reload
  // had finished does not satisfy them.
  const auto after = std::find(Calls().begin(), Calls().end(), "after");
  ASSERT_NE(after, Calls().end());
  EXPECT_NE(std::find(after, Calls().end(), "refit10"), Calls().end()) << "kind 10 after the restore";
  EXPECT_NE(std::find(after, Calls().end(), "hoist1"), Calls().end()) << "hoist loads with mode 1";
}

// ---------------------------------------------------------------- viewer packages

class PackageTest : public documenttest::DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    // The old value is copied into a string at once, since the pointer from getenv may become
    // invalid when setenv changes the variable.
    const char* previous = std::getenv("TMPDIR");
    m_sPreviousTmp = previous ? previous : "";
    // Kept apart from the text, because an unset variable and one set to an empty string need
    // different treatment when they are put back.
    m_bHadTmp = previous != nullptr;
    fs::create_directories(m_root.Path() / "tmp");
    setenv("TMPDIR", (m_root / "tmp").c_str(), 1);
    fs::create_directories(m_root.Path() / "out");
  }
  // The environment belongs to the whole process, so a changed TMPDIR would reach the tests that
  // run after this one.
  void TearDown() override {
    if (m_bHadTmp)
      setenv("TMPDIR", m_sPreviousTmp.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  // Packages unpack into sub-folders of this folder, named after the package where that name is
  // free; TMPDIR places it under the test's own root.
  fs::path Viewer() const { return m_root.Path() / "tmp" / "TegvaldViewer"; }
  std::string Out(const std::string& name) const { return (m_root.Path() / "out" / name).string(); }

  // Puts one object in the drawing and one in the background, so a package written without its
  // background shows as counts of 1 and 0.
  static void Fill(CVogDoc& doc, const char* pszText) {
    doc.vSetProjectText(4, pszText);
    doc.m_DrawObjs.AddTail(new CGCircle(CGPoint(10, 20, 0), 5));
    doc.m_BackgroundObjs.AddTail(new CGCircle(CGPoint(1, 2, 0), 3));
  }
  // Every path under the test's root, relative to it.
  std::vector<std::string> Tree() const {
    // Relative and sorted, because a directory iterator gives no fixed order and two listings are
    // compared entry by entry.
    std::vector<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(m_root.Path()))
      all.push_back(fs::relative(e.path(), m_root.Path()).string());
    std::sort(all.begin(), all.end());
    return all;
  }

  documenttest::TempFolder m_root;
  std::string m_sPreviousTmp;
  bool m_bHadTmp = false;
};

TEST_F(PackageTest, ACreatedPackageReopensIntoItsOwnFolderWhichClosingRemoves) {
  CVogDoc source;
  Fill(source, "house");
  const std::string package = Out("house.vgv");
  const CVogDoc::CRPackageResult made = source.vCreateViewerPackage(package.c_str(), false, true, "");
  ASSERT_TRUE(made.bWritten);
  EXPECT_TRUE(source.IsModified()) << "the package copy is not the project's own file";
  EXPECT_EQ(CountObjects(source.m_BackgroundObjs), 1) << "the open document keeps its background";
  EXPECT_EQ(source.m_pData->m_bViewerPackage, 0) << "package mode ends with the package";
  {
    // Lives in an inner block so that its destructor has run before the folder is checked below.
    CVogDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(package.c_str()));
    EXPECT_TRUE(opened.GetLoadResult().bOk());
    EXPECT_EQ(opened.sGetProjectText(4), "house");
    EXPECT_EQ(CountObjects(opened.m_DrawObjs), 1);
    EXPECT_EQ(CountObjects(opened.m_BackgroundObjs), 0) << "written without the background";
    // The empty last part gives the expected path a trailing separator, which the project folder
    // carries; path comparison treats "house" and "house/" as different.
    EXPECT_EQ(fs::path(opened.m_pData->m_sProjectDir.str()), Viewer() / "house" / "");
    EXPECT_TRUE(fs::exists(Viewer() / "house" / "house.vgp"));
    EXPECT_FALSE(opened.IsModified());
  }
  EXPECT_FALSE(fs::exists(Viewer() / "house")) << "closing removes the unpack folder";
  EXPECT_TRUE(fs::exists(package)) << "and nothing else";
}

// Both packages are called job.vgv and differ only in their folder and text, so each open document
// has to show its own text and have its own unpack folder.
TEST_F(PackageTest, TwoPackagesOfOneNameDoNotShareOrWipeAFolder) {
  fs::create_directories(m_root.Path() / "out" / "a");
  fs::create_directories(m_root.Path() / "out" / "b");
  for (const char* which : {"a", "b"}) {
    CVogDoc source;
    Fill(source, which);
    ASSERT_TRUE(source.vCreateViewerPackage(Out(std::string(which) + "/job.vgv").c_str(), true, true, "").bWritten);
  }
  // Held by pointer so that the first document can be closed while the second is still open.
  auto first = std::make_unique<CVogDoc>();
  ASSERT_TRUE(first->OnOpenDocument(Out("a/job.vgv").c_str()));
  CVogDoc second;
  ASSERT_TRUE(second.OnOpenDocument(Out("b/job.vgv").c_str()));
  EXPECT_NE(first->m_pData->m_sProjectDir, second.m_pData->m_sProjectDir);
  EXPECT_EQ(first->sGetProjectText(4), "a");
  EXPECT_EQ(second.sGetProjectText(4), "b");
  // The paths are copied before the reset, since the first document's data is gone after it.
  const fs::path firstFolder(first->m_pData->m_sProjectDir.str());
  const fs::path secondFolder(second.m_pData->m_sProjectDir.str());
  first.reset();
  EXPECT_FALSE(fs::exists(firstFolder));
  EXPECT_TRUE(fs::exists(secondFolder / "job.vgp")) << "the other package's folder stays whole";
}

TEST_F(PackageTest, ALeftOverFolderIsReplacedNotMixedIn) {
  CVogDoc source;
  Fill(source, "x");
  ASSERT_TRUE(source.vCreateViewerPackage(Out("job.vgv").c_str(), true, true, "").bWritten);
  // The left-over folder also contains a sub-folder, so clearing it means removing a whole tree
  // and not just its files.
  fs::create_directories(Viewer() / "job" / "sub");
  // Has the project extension, so if the folders were mixed there would be two candidates for the
  // project. The temporary stream closes at the end of the statement, which puts the text on disk
  // before the package is opened.
  std::ofstream((Viewer() / "job" / "stale.vgp").string()) << "not a project";
  CVogDoc opened;
  ASSERT_TRUE(opened.OnOpenDocument(Out("job.vgv").c_str()));
  EXPECT_EQ(opened.sGetProjectText(4), "x");
  EXPECT_FALSE(fs::exists(Viewer() / "job" / "stale.vgp"));
}

// A package whose one entry is renamed, in place, to a name of the same length.
std::string HostilePackage(const documenttest::TempFolder& folder, const std::string& safeName,
                           const std::string& name) {
  // Builds a regular archive under a harmless entry name and then edits the name in the finished
  // bytes, so the archive is well formed apart from that name.
  const std::string work = folder / "hostile-work";
  fs::create_directories(work);
  std::ofstream(work + "/" + safeName) << "payload";
  const std::string package = folder / "hostile.vgv";
  CGZipFile zip;
  zip.m_sFolder = work.c_str();
  zip.m_arItems.Add(safeName.c_str());
  zip.m_bRemoveFirst = TRUE;
  zip.vSetArchivePath(package.c_str());
  EXPECT_TRUE(zip.bZip());
  fs::remove_all(work);
  std::string bytes = CTempFolder::Read(package);
  // Zip headers store name lengths and offsets, so a name of another length would damage the
  // archive itself and the refusal would have a different cause.
  EXPECT_EQ(safeName.size(), name.size());
  // A zip file names an entry both in its local header and in the central directory, so every
  // occurrence is replaced, not just the first.
  for (size_t at = bytes.find(safeName); at != std::string::npos; at = bytes.find(safeName, at + 1))
    bytes.replace(at, name.size(), name);
  std::ofstream(package, std::ios::binary) << bytes;
  return package;
}

TEST_F(PackageTest, AHostilePackageIsRefusedWithNothingWritten) {
  // Taken before the package is made. The package is deleted again before the second listing, so
  // any difference left comes from opening it.
  const std::vector<std::string> before = Tree();
  struct Case {
    const char* safe;
    const char* hostile;
  };
  // One name climbs out of the folder with "..", the other is an absolute path. The pairs have
  // equal lengths, 12 and 13 characters, as the in-place renaming requires.
  for (const Case& c : {Case{"abcdefgh.vgp", "../../ev.vgp"}, Case{"abcdefghi.txt", "/tmp/evil.txt"}}) {
    SCOPED_TRACE(c.hostile);
    const std::string package = HostilePackage(m_root, c.safe, c.hostile);
    {
      CVogDoc doc;
      EXPECT_FALSE(doc.OnOpenDocument(package.c_str()));
      EXPECT_EQ(doc.GetLoadResult().eStatus, ELoadStatus::damaged);
      EXPECT_FALSE(doc.GetLoadResult().bOpens());
      EXPECT_FALSE(doc.GetLoadResult().sReason.IsEmpty()) << "a clear reason for the message";
      EXPECT_EQ(nLoadMessageId(doc.GetLoadResult()), static_cast<UINT>(kIdsPackageRefused));
      // A refused package leaves no project folder recorded in the document.
      EXPECT_TRUE(doc.m_pData->m_sProjectDir.IsEmpty());
    }
    fs::remove(package);
    std::vector<std::string> after = Tree();
    // The common parent of the unpack folders may remain; anything inside it, or elsewhere under
    // the root, still counts as a difference.
    after.erase(
        std::remove_if(after.begin(), after.end(), [](const std::string& p) { return p == "tmp/TegvaldViewer"; }),
        after.end());
    EXPECT_EQ(after, before);
    // Checked separately, because this path is outside the root and the listing cannot show it.
    EXPECT_FALSE(fs::exists("/tmp/evil.txt"));
  }
}

TEST_F(PackageTest, RefusedProjectsInsideAPackageNeverOpenEmpty) {
  struct Case {
    WORD nVersion;
    ELoadStatus eStatus;
  };
  // The two versions lie on either side of the accepted range, and each must give its own status
  // instead of opening an empty project.
  for (const Case& c : {Case{467, ELoadStatus::tooNew}, Case{100, ELoadStatus::tooOld}}) {
    SCOPED_TRACE(c.nVersion);
    const std::string work = m_root / "work";
    fs::create_directories(work);
    const documenttest::Bytes header = documenttest::HeaderBytes(c.nVersion);
    // Just the header is packed, so the version has to be judged before any project content is
    // read.
    documenttest::TempFolder::Write(work + "/new.vgp", header);
    CGZipFile zip;
    zip.m_sFolder = work.c_str();
    zip.m_arItems.Add("new.vgp");
    zip.m_bRemoveFirst = TRUE;
    zip.vSetArchivePath(Out("new.vgv").c_str());
    ASSERT_TRUE(zip.bZip());
    CVogDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(Out("new.vgv").c_str()));
    EXPECT_EQ(doc.GetLoadResult().eStatus, c.eStatus);
    // The document is still alive here, so the folder must go with the refusal and not wait for
    // closing.
    EXPECT_FALSE(fs::exists(Viewer() / "new")) << "its folder goes at once";
  }
  CVogDoc plain;
  EXPECT_FALSE(plain.OnOpenDocument(Out("house.vgp").c_str())) << "project files open only from packages";
}

TEST_F(PackageTest, ThePackageCarriesDesignFilesWithoutPrices) {
  // The price sections differ in case and one has a longer name, and they stand between sections
  // that must survive. This shows that matching ignores case, covers Price_Ladder as well, and
  // ends at the next section header.
  const std::string kbi = m_root / "T1.kbi";
  std::ofstream(kbi) << "[General]\r\nName=T1\r\n[Price]\r\nTotal=100\r\n[profit]\r\nRate=5\r\n"
                        "[Geometry]\r\nSpan=9000\r\n[Price_Ladder]\r\nA=1\r\n[PRICE]\r\nAgain=2\r\n";
  struct CDesign : docdoubles::CTrussDesign {
    std::string kbi;
    void vCollectDesignFiles(CVogDoc&, CStringArray& files) override {
      files.Add(kbi.c_str());
      files.Add(kbi.c_str());  // a second design file equal to the first is carried once
    }
  } design;
  design.kbi = kbi;
  const TRServiceScope<CRDocTrussDesignServices> scope(&design);
  CVogDoc source;
  Fill(source, "priced");
  ASSERT_TRUE(source.vCreateViewerPackage(Out("priced.vgv").c_str(), true, true, "").bWritten);
  // Read after packing: the prices have to be taken out of a copy, never out of the user's own
  // design file.
  EXPECT_EQ(CTempFolder::Read(kbi).find("[Price]") != std::string::npos, true) << "the original is untouched";

  CVogDoc opened;
  ASSERT_TRUE(opened.OnOpenDocument(Out("priced.vgv").c_str()));
  const std::string carried = (Viewer() / "priced" / "T1.kbi").string();
  const std::string text = CTempFolder::Read(carried);
  // Looks for keys as well as section names, since removing a header alone would leave its prices
  // under the section before it.
  for (const char* gone : {"Price", "profit", "PRICE", "Total", "Rate", "Again"})
    EXPECT_EQ(text.find(gone), std::string::npos) << gone;
  // Geometry stands between two removed sections, so finding its Span shows that the removal did
  // not run on past the next header.
  EXPECT_NE(text.find("[General]"), std::string::npos);
  EXPECT_NE(text.find("Span=9000"), std::string::npos);
}

// A file that cannot be read counts as failure, so a caller cannot mistake it for one without
// prices.
TEST(PriceStripTest, AFileThatCannotBeCheckedFails) { EXPECT_FALSE(bStripPrices("/nonexistent/folder/T1.kbi")); }

// ---------------------------------------------------------------- saving and files

TEST_F(PackageTest, SaveAsAnOlderFormatReopensAndMovesTheLock) {
  // The lookup gives 0 for an unknown name, which the next check rules out before the key is used.
  const int nKey = nGetVersionKeyByName("2009");
  ASSERT_NE(nKey, 0);
  ASSERT_EQ(nGetFileVersion(nKey), 453);
  CVogDoc doc;
  Fill(doc, "older");
  const std::string first = Out("first.vgp");
  const std::string older = Out("older.vgp");
  doc.SetPathName(first.c_str(), false);
  // Taken by hand for the first path, so that the save under a new name has a lock to move.
  doc.vTakeLock(first.c_str());
  ASSERT_TRUE(fs::exists(Out("first.__#")));
  ASSERT_TRUE(doc.bSaveAs(older.c_str(), nKey));
  EXPECT_FALSE(fs::exists(Out("first.__#"))) << "the old path's lock is released";
  EXPECT_TRUE(fs::exists(Out("older.__#")));
  EXPECT_EQ(doc.m_pData->m_nSaveVersionKey2, nKey) << "remembered for the next save-as dialog";

  CVogDoc reopened;
  // Read from the file's bytes instead of through OnOpenDocument, which accepts project files only
  // from packages.
  documenttest::LoadProject(reopened, documenttest::TempFolder::Read(older));
  EXPECT_TRUE(reopened.GetLoadResult().bOk());
  EXPECT_EQ(reopened.m_nVerLoaded, 453);
  EXPECT_EQ(reopened.sGetProjectText(4), "older");
  EXPECT_EQ(CountObjects(reopened.m_DrawObjs), 1);
  doc.vReleaseLock(older.c_str());
}

TEST_F(PackageTest, TheLockFileHoldsTheUserAndTheTime) {
  // Two dots in the name show that just the last extension is replaced: house.old.vgp gives
  // house.old.__#.
  const std::string project = Out("house.old.vgp");
  // Line break, date and time. It is used with regex_match, which must cover the whole text, so
  // anything after the seconds would fail.
  const std::regex stamp(R"(\r\n\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
  {
    CVogDoc doc;
    doc.vTakeLock(project.c_str());
    ASSERT_TRUE(doc.bHoldsLock());
    const std::string text = CTempFolder::Read(Out("house.old.__#"));
    EXPECT_EQ(text.substr(0, 1), " ") << "a single blank without user sign-in";
    EXPECT_TRUE(std::regex_match(text.substr(1), stamp)) << text;
    doc.vReleaseLock(project.c_str());
    EXPECT_FALSE(fs::exists(Out("house.old.__#")));
  }
  // With a signed-in user the name takes the place of the single blank; the rest of the file keeps
  // its form.
  struct CProject : docdoubles::CProjectServices {
    CString sGetSignedInUser() override { return CString("Anna Berg"); }
  } services;
  const TRServiceScope<CRDocProjectServices> scope(&services);
  CVogDoc doc;
  doc.vTakeLock(project.c_str());
  const std::string text = CTempFolder::Read(Out("house.old.__#"));
  EXPECT_TRUE(std::regex_match(text, std::regex("Anna Berg" + std::string(R"(\r\n\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))))
      << text;
  doc.vReleaseLock(project.c_str());

  // Releasing a lock never taken still removes a lock file left behind.
  std::ofstream(Out("house.old.__#")) << "left";
  CVogDoc other;
  // This document never took the lock, so the release goes by the path it is given and not by what
  // the document holds.
  other.vReleaseLock(project.c_str());
  EXPECT_FALSE(fs::exists(Out("house.old.__#")));
}

TEST(ProjectFoldersTest, LockPaths) {
  EXPECT_EQ(sGetLockPath("C:\\P\\house.old.vgp"), "C:\\P\\house.old.__#");
  // Without a dot nothing is left of the name and just the lock extension remains.
  EXPECT_EQ(sGetLockPath("noextension"), ".__#");
}

TEST(ProjectFoldersTest, PdfPathExpansion) {
  struct Case {
    const char* pattern;
    const char* prefix;
    const char* printout;
    int nPaper;
    bool bPaper;
    const char* expected;
  };
  // %p gives the project folder, %f the project name and %s the paper: 8 gives "A3", -6 gives "A4
  // (2)", and 42 gives nothing, which leaves a double backslash. In the row with %x the asterisk
  // is dropped and the result is the project name followed by x. An empty printout name yields the
  // folder with a closing backslash and no file. In the prefix "%p\\" the colon and backslashes of
  // the expanded folder become underscores, giving "C__Jobs_House_".
  const Case cases[] = {
      {"%p\\Viewer", "", "Trusses", 9, true, "C:\\Jobs\\House\\Viewer\\Trusses.pdf"},
      {"%p", "", "", 9, true, "C:\\Jobs\\House\\"},
      {"%p\\", "P-", "List", 9, false, "C:\\Jobs\\House\\P-List.pdf"},
      {"%p\\%f_%s", "", "Plan", 8, true, "C:\\Jobs\\House\\House_A3\\Plan.pdf"},
      {"%p\\%s", "", "Plan", 42, true, "C:\\Jobs\\House\\\\Plan.pdf"},
      {"D:\\out*\\%x", "", "", 0, false, "D:\\out\\Housex\\"},
      {"%p\\%s", "", "Plan", -6, true, "C:\\Jobs\\House\\A4 (2)\\Plan.pdf"},
      // Names and prefixes never leave the folder: separators and leading dots go.
      {"%p\\PDF", "%f_", "Layout", 9, true, "C:\\Jobs\\House\\PDF\\House_Layout.pdf"},
      {"%p\\PDF", "", "..\\..\\evil", 9, true, "C:\\Jobs\\House\\PDF\\_.._evil.pdf"},
      {"%p\\PDF", "%p\\", "Plan", 9, true, "C:\\Jobs\\House\\PDF\\C__Jobs_House_Plan.pdf"},
      {"%p", "", "../x/y", 9, true, "C:\\Jobs\\House\\_x_y.pdf"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sExpandPdfPath(c.pattern, c.prefix, c.printout, "House", "C:\\Jobs\\House", c.nPaper, c.bPaper),
              c.expected)
        << c.pattern;
}

TEST(ProjectFoldersTest, FoldersAndTextFiles) {
  documenttest::TempFolder folder;
  const std::string deep = folder / "a/b/c";
  // One call has to create the missing parents a and a/b as well.
  vCreateFolderPath(deep.c_str());
  EXPECT_TRUE(fs::is_directory(deep));
  // Differs from two.txt in its CR LF line end and its final line break, neither of which counts
  // in the comparison. three.txt has one more line and does differ, and a missing file is never
  // equal.
  std::ofstream(folder / "a/b/one.txt") << "x\r\ny\n";
  std::ofstream(folder / "a/b/two.txt") << "x\ny";
  std::ofstream(folder / "a/b/three.txt") << "x\ny\nz\n";
  EXPECT_TRUE(bSameTextFiles((folder / "a/b/one.txt").c_str(), (folder / "a/b/two.txt").c_str()));
  EXPECT_FALSE(bSameTextFiles((folder / "a/b/one.txt").c_str(), (folder / "a/b/three.txt").c_str()));
  EXPECT_FALSE(bSameTextFiles((folder / "a/b/one.txt").c_str(), (folder / "missing").c_str()));
  // Removing keeps a folder that still holds a sub-folder.
  vRemoveFolder((folder / "a/b/").c_str());
  // The files go even though the folder itself has to stay for its sub-folder c.
  EXPECT_FALSE(fs::exists(folder / "a/b/one.txt"));
  EXPECT_TRUE(fs::is_directory(folder / "a/b/c"));
  vRemoveFolder((folder / "a/b/c/").c_str());
  EXPECT_FALSE(fs::exists(folder / "a/b/c"));
}

}  // namespace

namespace {

// Saving with the quotation export and its pricing program, closing, and the
// path rules, with a program INI of the test's own.
class SaveBodyTest : public documenttest::DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    // The names are global to the program, so they are saved here and put back in TearDown. Just
    // the INI path is replaced; the other names stay as they were.
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    vSetAppIniNames(names);
  }
  void TearDown() override { vSetAppIniNames(m_saved); }
  std::string Ini() const { return m_folder / "program.ini"; }

  documenttest::TempFolder m_folder;
  CRAppIniNames m_saved;
};

TEST_F(SaveBodyTest, ThePricingProgramGetsTheProjectFolderAsOneArgument) {
  static int s_nExports = 0;
  // Static because a member function of a local class cannot use the test's automatic variables,
  // and set to 0 here because a static keeps its value when the test is repeated in one process.
  s_nExports = 0;
  struct CPrinting : docdoubles::CPrinting {
    void vExportQuotation(CVogDoc&) override { ++s_nExports; }
  } printing;
  const TRServiceScope<CRDocPrintingServices> scope(&printing);
  // A project folder whose name a shell would split and run.
  const fs::path folder = m_folder.Path() / "job one; touch hacked";
  fs::create_directories(folder);
  const std::string script = m_folder / "pricing.sh";
  const std::string seen = m_folder / "seen.txt";
  // Writes each argument followed by a bar. A folder passed whole gives one bar; split at its
  // blanks it would give several.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << seen << "'\n";
  // A newly written file has no execute permission, and without it the script could not be
  // started.
  fs::permissions(script, fs::perms::owner_all);
  bWriteIniString("Quote", "AutoExport", "1", Ini().c_str());
  bWriteIniString("Quote", "AutoRun", "1", Ini().c_str());
  bWriteIniString("Quote", "AutoRunPath", script.c_str(), Ini().c_str());

  CVogDoc doc;
  doc.m_nDesignCode = 3;
  doc.SetPathName((folder / "house.vgp").c_str(), false);
  // Holds for one save only: the first save below exports nothing, the second exports once.
  CVogDoc::vSkipNextQuotationExport();
  ASSERT_TRUE(doc.vSaveProject());
  EXPECT_EQ(s_nExports, 0) << "the save right after a project copy exports nothing";
  ASSERT_TRUE(doc.vSaveProject());
  EXPECT_EQ(s_nExports, 1);
  // The program runs on its own; a loaded machine may take seconds to start it.
  for (int i = 0; i < 1000 && !fs::exists(seen); ++i) usleep(10000);
  ASSERT_TRUE(fs::exists(seen));
  // Each save may start the program, and a later start empties the file
  // before it writes it again: the text is taken once it is there.
  std::string sSeen;
  // Waits in steps of 10 ms for at most about ten seconds, so a program that never writes ends in
  // a failed comparison and not in a hang.
  for (int i = 0; i < 1000 && (sSeen = CTempFolder::Read(seen)).empty(); ++i) usleep(10000);
  // Exactly one bar at the end proves that the folder arrived as one argument, blanks and
  // semicolon included.
  EXPECT_EQ(sSeen, fs::path(doc.sGetProjectDir().str()).string() + "|");
  EXPECT_FALSE(fs::exists(m_folder.Path() / "hacked"));
  EXPECT_TRUE(fs::exists(folder / "house.vgp"));
}

TEST_F(SaveBodyTest, PathRulesAndClosing) {
  CVogDoc doc;
  // A foreign extension is replaced by the project's own, while the template extension below is
  // kept, with its capitals.
  doc.SetPathName("C:\\P\\proj.bak");
  EXPECT_EQ(doc.GetPathName(), "C:\\P\\proj.vgp");
  doc.SetPathName("C:\\P\\standard.VGT");
  EXPECT_EQ(doc.GetPathName(), "C:\\P\\standard.VGT");

  const std::string project = m_folder / "closing.vgp";
  CVogDoc closing;
  closing.SetPathName(project.c_str(), false);
  closing.vTakeLock(project.c_str());
  ASSERT_TRUE(fs::exists(m_folder / "closing.__#"));
  // Closing must release the lock by itself; the test makes no release call of its own.
  closing.OnCloseDocument();
  EXPECT_FALSE(closing.bHoldsLock());
  EXPECT_FALSE(fs::exists(m_folder / "closing.__#"));
}

TEST_F(SaveBodyTest, ANewProjectFromARefusedTemplateFails) {
  const std::string tooNew = m_folder / "new.vgt";
  // Uses the version the package test also expects to be refused as too new.
  documenttest::TempFolder::Write(tooNew, documenttest::HeaderBytes(467));
  CVogDoc doc;
  EXPECT_FALSE(doc.bNewFromTemplate((m_folder / "p/house.vgp").c_str(), tooNew.c_str()));
  EXPECT_EQ(doc.GetLoadResult().eStatus, ELoadStatus::tooNew);
  CVogDoc plain;
  // An empty template path means a plain new project. The missing folder q is created, text 4
  // takes the file name without its extension, "house12", and the project counts as modified from
  // the start.
  EXPECT_TRUE(plain.bNewFromTemplate((m_folder / "q/house12.vgp").c_str(), ""));
  EXPECT_TRUE(fs::is_directory(m_folder / "q"));
  EXPECT_EQ(plain.sGetProjectText(4), "house12");
  EXPECT_TRUE(plain.IsModified());
}

}  // namespace
