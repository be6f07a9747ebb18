// Whole runs on a document: placement, the reference point, and the way back
// when a file stops on an error.
#include <gtest/gtest.h>

#include "annotation/line.h"
#include "annotation/line_type.h"
#include "annotation/text.h"
#include "macro_support.h"
#include "model/layers.h"
#include "roof/roof_plane.h"
#include "services/macro/macro_handover.h"
#include "shell/current_doc.h"
#include "truss/truss.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

using macro_test::MacroTest;

// Each test starts with a project and a message script of its own from the base class, and a
// temporary folder that holds the macro files it writes.
class MacroFileTest : public MacroTest {
 protected:
  // Writes the text over the same case.vgt each time and runs it on the fixture's own project, so
  // a second call in a test meets whatever the first one built. Left at the defaults, the run has
  // no reference point.
  bool bRun(const std::string& text, CRMacroRunResult& result, bool bReference = false,
            const CGPoint& reference = CGPoint()) {
    const std::string path = m_folder.Write("case.vgt", text);
    return bRunMacroFile(doc, path.c_str(), bReference, reference, result);
  }
  // The project as its own writer writes it: what a rollback must restore.
  std::string Snapshot() {
    // The exported text alone is not relied on: counts, the current wall type, some common
    // settings and the project texts are appended, so that two equal strings also mean equal
    // values there. A project is compared by taking one snapshot before a run and one after it.
    const std::string path = m_folder / "snapshot.vgi";
    doc.vExportMacroText(path.c_str());
    std::string text = CTempFolder::Read(path);
    // No current wall type is a valid state and is written as "none", so a run that leaves a type
    // selected shows up as a difference.
    const auto* pCurrent = static_cast<const CRWallType*>(doc.m_pWallType);
    text += CString::Formatted("layers %d, line types %d, wall types %d, current type %s\n",
                               doc.pGetLayers()->nGetCount(), doc.pGetLineTypeAr()->GetSize(),
                               doc.pGetWallTypeAr()->GetSize(), pCurrent ? pCurrent->sGetName().c_str() : "none")
                .str();
    // The doubles are printed with six decimals by std::to_string, so a smaller change in one of
    // them would not show.
    for (int n : {1, 2, 3, 31, 114, 155}) text += std::to_string(doc.nGetCommonShort(n)) + ",";
    for (int n : {2, 3, 7, 13, 31}) text += std::to_string(doc.dGetCommonDouble(n)) + ",";
    // The bar after each text keeps the slots apart: a text that moved from one slot to the next
    // changes the snapshot even if the words are the same. Slot 0 is the one that SET TEXT1 fills.
    for (int n = 0; n < 7; ++n) text += doc.sGetProjectText(n).str() + "|";
    return text;
  }
  CTempFolder m_folder;
};

TEST_F(MacroFileTest, ARunPlacesItsObjectsInTheProject) {
  CRMacroRunResult result;
  ASSERT_TRUE(
      bRun("NewWallType 300,45,10,\"Outer\"\nSetWallType Outer\nStartWall 0,0\nEndWall 5000,0,0,2500\n"
           "LINE 0,-1000,5000,-1000\nTEXT 0,0,0,0,0,100,\"x\"\n",
           result))
      << result.error.sReason.str();
  // The wall, the line and the text make three; the wall type is not counted as an object.
  EXPECT_EQ(result.nObjects, 3);
  ASSERT_EQ(doc.pGetWallAr()->GetSize(), 1);
  EXPECT_EQ(doc.pGetWallAr()->pGetAt(0)->pGetWallType()->sGetName(), "Outer");
  // The line may be kept in either of the two drawing lists, so their counts are added and the
  // test does not depend on which one took it.
  EXPECT_EQ(doc.m_DrawObjs.GetCount() + doc.m_DrawObjs2.GetCount(), 1);
  EXPECT_EQ(doc.pGetTextAr()->GetSize(), 1);
  // An empty project: placed where the file put them.
  EXPECT_DOUBLE_EQ(doc.pGetWallAr()->pGetAt(0)->pntGetEnd(0).x, 0.0);
  // One undo step takes the whole run back, its wall type too.
  EXPECT_TRUE(doc.OnUpdateUndo());
  // A single call has to empty both lists: were the wall type a step of its own, it would still be
  // there after this.
  doc.OnUndo();
  EXPECT_EQ(doc.pGetWallAr()->GetSize(), 0);
  EXPECT_EQ(doc.pGetWallTypeAr()->GetSize(), 0);
}

// Both files put their wall at x = 0, so any shift of the second wall comes from the run's
// placement and not from the file.
TEST_F(MacroFileTest, ASecondRunGoesBesideTheDrawing) {
  CRMacroRunResult result;
  ASSERT_TRUE(bRun("StartWall 0,0\nEndWall 5000,0\n", result));
  ASSERT_TRUE(bRun("StartWall 0,0\nEndWall 2000,0\n", result));
  ASSERT_EQ(doc.pGetWallAr()->GetSize(), 2);
  // The first wall's extent reaches its faces; the second starts 1000 right of it.
  const double dStart = doc.pGetWallAr()->pGetAt(1)->pntGetEnd(0).x;
  // The first wall's axis ends at 5000, and 1000 more gives 6000 as the least start. The limit of
  // 6500 leaves less than 500 for the part of the extent that lies beyond the axis.
  EXPECT_GE(dStart, 6000.0);
  EXPECT_LT(dStart, 6500.0);
}

// With the reference at 1000,2000 a point at 0,0 lands at -1000,-2000: the reference is
// subtracted. This holds for modes 0 and 1, while mode 2 and a file without a mode ignore the
// reference although one is given.
TEST_F(MacroFileTest, ReferencePointsMoveImportedObjects) {
  struct Case {
    const char* importAs;
    bool bReference;
    double dExpectedX;
  } cases[] = {
      {"IMPORT_AS 1\n", true, -1000.0},
      {"IMPORT_AS 0\n", true, -1000.0},
      {"IMPORT_AS 2\n", true, 0.0},
      {"", true, 0.0},  // no import mode: no move
  };
  for (const Case& c : cases) {
    // A new project for each case: in a used one the run would be placed beside the earlier
    // drawing, and that shift would mix with the one from the reference point.
    CVogDoc fresh;
    CRMacroRunResult result;
    const std::string path = m_folder.Write("ref.vgt", std::string(c.importAs) + "LINE 0,0,100,0\n");
    ASSERT_TRUE(bRunMacroFile(fresh, path.c_str(), c.bReference, CGPoint(1000, 2000, 0), result));
    CObArray objects;
    fresh.vGetDrawObjs(objects);
    ASSERT_EQ(objects.GetSize(), 1) << c.importAs;
    const auto* pLine = static_cast<const CRLine*>(objects[0]);
    EXPECT_DOUBLE_EQ(pLine->m_pntStart.x, c.dExpectedX) << c.importAs;
    // The y value follows from the x column: an expected x of 0 stands for no move at all,
    // otherwise y has moved by -2000.
    EXPECT_DOUBLE_EQ(pLine->m_pntStart.y, c.dExpectedX == 0.0 ? 0.0 : -2000.0) << c.importAs;
  }
}

// The limit itself belongs to the far side: 4999 is left alone without a question, 5000 is asked
// about. Yes brings the start to 0, No keeps it at 5000.
TEST_F(MacroFileTest, FarObjectsAreOfferedAMoveToTheOrigin) {
  struct Case {
    double x;
    int nAnswer;
    bool bAsked;
    double dExpected;
  } cases[] = {
      {4999.0, IDYES, false, 4999.0},  // nearer than 5000: nobody is asked
      {5000.0, IDYES, true, 0.0},
      {5000.0, IDNO, true, 5000.0},
  };
  for (const Case& c : cases) {
    CVogDoc fresh;
    // Without this the question recorded for an earlier case would still be found by the search
    // below and count for the present one.
    m_messages.vClear();
    m_messages.vQueueAnswer(c.nAnswer);
    CRMacroRunResult result;
    // The line runs from x to x + 100, so its start is the point nearest to the origin and decides
    // on which side of the limit it falls.
    const std::string path =
        m_folder.Write("far.vgt", "IMPORT_AS 1\n" + CString::Formatted("LINE %.1f,0,%.1f,0\n", c.x, c.x + 100).str());
    ASSERT_TRUE(bRunMacroFile(fresh, path.c_str(), false, CGPoint(), result));
    bool bAsked = false;
    // The question is recognised by the "5.0" in its text; other messages the run may give are
    // passed over.
    for (const CRMessageRecord& r : m_messages.Records()) bAsked = bAsked || r.sText.Find("5.0") >= 0;
    EXPECT_EQ(bAsked, c.bAsked) << c.x;
    CObArray objects;
    fresh.vGetDrawObjs(objects);
    EXPECT_DOUBLE_EQ(static_cast<const CRLine*>(objects[0])->m_pntStart.x, c.dExpected) << c.x;
  }
}

TEST_F(MacroFileTest, ABackgroundImportWarnsOncePerProject) {
  CRMacroRunResult result;
  m_messages.vQueueAnswer(IDOK, 1);  // "do not warn again" ticked
  ASSERT_TRUE(bRun("IMPORT_AS 0\nLINE 0,0,1,0\n", result));
  // The answer is kept in the project's own settings, which is why the second run on the same
  // project can stay silent.
  EXPECT_EQ(doc.nGetCommonShort(kCommonBackgroundWarned), 1);
  // The count after the first run is the baseline, so the check does not depend on how many
  // messages that run gave.
  const size_t nAsked = m_messages.Records().size();
  ASSERT_TRUE(bRun("IMPORT_AS 0\nLINE 0,0,1,0\n", result));
  EXPECT_EQ(m_messages.Records().size(), nAsked);  // not again
}

TEST_F(MacroFileTest, AnErrorLeavesTheProjectAsItWas) {
  // A project with something in it already.
  CRMacroRunResult result;
  ASSERT_TRUE(
      bRun("NewWallType 300,45,10,\"Outer\"\nSetWallType Outer\nStartWall 0,0\nEndWall 5000,0\n"
           "SET TEXT1 Before\n",
           result));
  // The first run left an undo step. With the stack emptied here, the check for an available undo
  // at the end can only be answered by the failed run.
  doc.pGetUndo()->vClear();
  const std::string before = Snapshot();
  // This value is static and belongs to no project, so the snapshot cannot show it. It is set to
  // 12 here because the file sets 99, and is compared on its own below.
  CRMacroReader::s_nTCDepth = 12;
  // Every kind of direct change, then a byte no text holds: the file is
  // refused before any of its lines is carried out.
  ASSERT_FALSE(
      bRun("LAYER Fresh\nLINETYPE 1,2,10,20,30\nNewWallType 100,45,0,\"New\"\nSetWallType New\n"
           "DeleteAllWallTypes\nSetWallHeight 0,3000\nSetWallRef 4\nSET TEXT1 After\nSET SNOW 9\n"
           "SET ROOFQTY 4\nTCDepth:=99\nStartWall 0,0\nEndWall 100,0\nLINE 0,0,1,0\nLINE 0,0,\x01,0\n",
           result));
  // The bad byte stands in the last of the fifteen lines, after fourteen that would each have been
  // carried out or read in a run that stopped only on reaching it.
  EXPECT_EQ(result.error.nLine, 15);
  EXPECT_EQ(result.error.sReason.str(), "is not a text file (byte 0x01)");
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(CRMacroReader::s_nTCDepth, 12);
  EXPECT_FALSE(doc.OnUpdateUndo());  // nothing to undo: nothing happened
  // A static outlives the test, so it is put back for the tests that run after this one.
  CRMacroReader::s_nTCDepth = 0;
}

TEST_F(MacroFileTest, AnErrorWithUndoSwitchedOffLeavesItOff) {
  // A run has to work without the undo stack: neither the refused file nor the good one may switch
  // it on again or leave a step in it.
  doc.pGetUndo()->vSetEnabled(0);
  CRMacroRunResult result;
  // It is the byte 0x02 that makes this file fail. An unknown keyword such as NOSUCH alone is only
  // skipped and noted, and the run would succeed.
  ASSERT_FALSE(bRun("SET TEXT1 After\nNOSUCH\x02\n", result));
  EXPECT_EQ(doc.sGetProjectText(0), "");
  EXPECT_EQ(doc.pGetUndo()->bIsEnabled(), 0);
  ASSERT_TRUE(bRun("SET TEXT1 After\n", result));
  EXPECT_EQ(doc.sGetProjectText(0), "After");
  EXPECT_EQ(doc.pGetUndo()->nGetCount(), 0);  // no step was kept
}

// A file written the way other programs write macros is built; the lines it
// skipped or read in part come back with the run and make one message.
TEST_F(MacroFileTest, ALenientFileIsBuiltAndItsSkippedLinesListed) {
  CRMacroRunResult result;
  ASSERT_TRUE(
      bRun("LINE 0,0,1000mm,0\nNOSUCH\nStartWall 0,0\nEndWall 5000,0,0,2500\nLINE 0,0\n"
           "TrussLayoutStart\nMAINTYPE:=0\n",
           result))
      << result.error.sReason.str();
  EXPECT_EQ(doc.pGetWallAr()->GetSize(), 1);
  ASSERT_EQ(result.lineNotes.size(), 4u);
  const int anLines[] = {1, 2, 5, 6};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(result.lineNotes[i].nLine, anLines[i]);
  const std::string sMessage = sLineNotesMessage("x.vgt", result.lineNotes).str();
  // A search with rfind from position 0 can match only at the very start, so this checks how the
  // message begins.
  EXPECT_EQ(sMessage.rfind("The macro file x.vgt was run; these lines of it were skipped or read only in part:", 0), 0u)
      << sMessage;
  EXPECT_NE(sMessage.find("line 2: NOSUCH\n    skipped: no keyword \"NOSUCH\" is known\n"), std::string::npos)
      << sMessage;
  // None to list: no message.
  EXPECT_TRUE(sLineNotesMessage("x.vgt", {}).IsEmpty());
  // Beyond the list's length, one line counts the rest.
  std::vector<CRMacroError> many(kMaxListedMacroLines + 3);
  EXPECT_NE(sLineNotesMessage("x.vgt", many).str().find("Further lines not listed here: 3 (the log lists them all)."),
            std::string::npos);
}

TEST_F(MacroFileTest, AFileThatCannotBeOpenedChangesNothing) {
  CRMacroRunResult result;
  EXPECT_FALSE(bRunMacroFile(doc, (m_folder / "missing.vgt").c_str(), false, CGPoint(), result));
  EXPECT_EQ(result.error.nLine, 0);
  EXPECT_FALSE(doc.OnUpdateUndo());
}

// A run builds into the project it was started for, whichever project is
// current meanwhile (the user may switch windows while a file runs): the
// current project keeps everything it had, and the run's project ends up
// exactly as a run on it while it is the current one.
TEST(MacroRunProjectTest, ARunBuildsIntoItsOwnProjectWhileAnotherIsCurrent) {
  CRScriptedMessages messages;
  const CString sHouse = TEGVALD_TEST_DATA "/macros/house.vgt";
  CTempFolder folder;
  // Gives a project as one string: its exported text and three counts. Each call names its own
  // file, so no export overwrites another.
  const auto exported = [&](CVogDoc& d, const char* pszName) {
    const std::string path = folder / pszName;
    d.vExportMacroText(path.c_str());
    return CTempFolder::Read(path) + CString::Formatted("layers %d, line types %d, wall types %d\n",
                                                        d.pGetLayers()->nGetCount(), d.pGetLineTypeAr()->GetSize(),
                                                        d.pGetWallTypeAr()->GetSize())
                                         .str();
  };

  // The run on its project while that project is the current one.
  CVogDoc reference;
  CRMacroRunResult referenceResult;
  {
    // The scope object makes the project the current one until the closing brace; the export after
    // it runs outside that scope.
    const CRCurrentDocScope current(&reference);
    ASSERT_TRUE(bRunMacroFile(reference, sHouse, false, CGPoint(), referenceResult))
        << referenceResult.error.sDescribe("house.vgt").str();
  }
  const std::string sReference = exported(reference, "reference.vgi");

  // The same run while another project, with a building of its own, is current.
  CVogDoc current;
  {
    CRMacroRunResult result;
    const std::string path = folder.Write("other.vgt",
                                          "LAYER Other\nNewWallType 200,45,10,\"Other\"\nSetWallType Other\n"
                                          "StartWall 0,0\nEndWall 3000,0\nLINE 0,-500,3000,-500\n");
    // The other project gets a layer, a wall type, a wall and a line, so that anything the later
    // run changed or added there would have something to show against.
    ASSERT_TRUE(bRunMacroFile(current, path.c_str(), false, CGPoint(), result)) << result.error.sReason.str();
  }
  const std::string sCurrentBefore = exported(current, "current_before.vgi");
  const int nUndoBefore = current.pGetUndo()->nGetCount();
  CVogDoc project;
  CRMacroRunResult result;
  {
    // Here the current project and the one handed to the run differ. Code that reached for the
    // current project during the run would change that one, or leave the built project unlike the
    // reference.
    const CRCurrentDocScope scope(&current);
    ASSERT_TRUE(bRunMacroFile(project, sHouse, false, CGPoint(), result)) << result.error.sDescribe("house.vgt").str();
  }
  EXPECT_EQ(result.nObjects, referenceResult.nObjects);
  EXPECT_EQ(result.nTrusses, referenceResult.nTrusses);
  // Both runs began on an empty project, so the exported texts must agree to the last character,
  // positions included.
  EXPECT_EQ(exported(project, "project.vgi"), sReference);
  EXPECT_EQ(exported(current, "current_after.vgi"), sCurrentBefore);
  EXPECT_EQ(current.pGetUndo()->nGetCount(), nUndoBefore) << "the run left no undo step in the current project";
  // Both projects are looked through, since a wrong owner could turn up on either side. Objects
  // that are not a CRObject have no owner to ask for and are passed over.
  for (CVogDoc* pDoc : {&project, &current}) {
    CObArray all;
    pDoc->vGetAllObjects(all);
    for (CObject* o : all)
      if (const auto* p = dynamic_cast<const CRObject*>(o)) {
        EXPECT_EQ(p->pGetDoc(), pDoc) << "every object knows the project it is in";
      }
  }
}

// ---------------------------------------------------------------- hand-over file

TEST(MacroHandOverTest, TheQueueTakesTheMacroFileOrTheBatch) {
  CTempFolder folder;
  const CString ini = (folder / "vog_conv.ini").c_str();
  folder.Write("vog_conv.ini", "[General]\nMacroFile=/a/one.vgt\n[Batch]\nFiles=2\nFile0=/b/x.vgt\nFile1=/b/y.vgt\n");
  // The file also has a batch of two, but a MacroFile that is not empty comes first and the batch
  // is left out.
  CStringArray queue = ReadMacroQueue(ini);
  ASSERT_EQ(queue.GetSize(), 1);
  EXPECT_EQ(queue[0], "/a/one.vgt");
  // An empty MacroFile counts as none and lets the batch through. Its length comes from Files=3
  // and not from the keys present, so the absent File1 becomes an empty entry in the middle.
  folder.Write("vog_conv.ini", "[General]\nMacroFile=\n[Batch]\nFiles=3\nFile0=/b/x.vgt\nFile2=/b/z.vgt\n");
  queue = ReadMacroQueue(ini);
  ASSERT_EQ(queue.GetSize(), 3);
  EXPECT_EQ(queue[0], "/b/x.vgt");
  EXPECT_EQ(queue[1], "");  // empty values stay in the queue
  EXPECT_EQ(queue[2], "/b/z.vgt");
  // A count of zero, no count and a count that is not a number all give an empty queue, although
  // File0 is there.
  for (const char* count : {"Files=0", "", "Files=none"}) {
    folder.Write("vog_conv.ini", std::string("[Batch]\n") + count + "\nFile0=/b/x.vgt\n");
    EXPECT_EQ(ReadMacroQueue(ini).GetSize(), 0) << count;
  }
  // At most four digits count.
  folder.Write("vog_conv.ini", "[Batch]\nFiles=000012\n");
  EXPECT_EQ(ReadMacroQueue(ini).GetSize(), 0);
}

TEST(MacroHandOverTest, FileListsAreSortedAndKeepEmptyPieces) {
  const CStringArray list = SplitMacroFileList("b.vgt|a.vgt||B.vgt");
  // The double bar encloses an empty piece, which makes four; it sorts to the front. In the
  // character codes B comes before a, so B.vgt and b.vgt end up at opposite sides of a.vgt.
  ASSERT_EQ(list.GetSize(), 4);
  EXPECT_EQ(list[0], "");
  EXPECT_EQ(list[1], "B.vgt");  // with case: capitals first
  EXPECT_EQ(list[2], "a.vgt");
  EXPECT_EQ(list[3], "b.vgt");
  // A bar at the end is followed by one more, empty piece.
  EXPECT_EQ(SplitMacroFileList("x|").GetSize(), 2);
}

// Exactly two numbers are accepted, with blanks around them allowed; one number, three numbers,
// letters or nothing at all are refused.
TEST(MacroHandOverTest, ReferencePoints) {
  struct Case {
    const char* text;
    bool bOk;
    double x, y;
  } cases[] = {{"1000,2000", true, 1000, 2000},
               {" 1000 , -2000.5 ", true, 1000, -2000.5},
               {"1000", false, 0, 0},
               {"1,2,3", false, 0, 0},
               {"a,b", false, 0, 0},
               {"", false, 0, 0}};
  for (const Case& c : cases) {
    // Starting from -1 proves that a successful parse writes all three coordinates: z must become
    // 0 although the text does not give it. After a refusal the point is not looked at.
    CGPoint p(-1, -1, -1);
    EXPECT_EQ(bParseReferencePoint(c.text, p), c.bOk) << c.text;
    if (c.bOk) {
      EXPECT_DOUBLE_EQ(p.x, c.x);
      EXPECT_DOUBLE_EQ(p.y, c.y);
      EXPECT_DOUBLE_EQ(p.z, 0.0);
    }
  }
}

TEST(MacroHandOverTest, OneStepTakesItsSettingsOnce) {
  CTempFolder folder;
  const CString ini = (folder / "vog_conv.ini").c_str();
  folder.Write("vog_conv.ini", "[General]\nAutoPaste=1\nReferencePoint=10,20\nDeleteFile=1\n");
  // Taking the settings also clears them in the file, so the second call finds neither the paste
  // switch nor the reference point, and a later run does not inherit them.
  const CRMacroStepSettings first = TakeMacroStepSettings(ini);
  EXPECT_TRUE(first.bAutoPaste);
  EXPECT_TRUE(first.bReference);
  EXPECT_DOUBLE_EQ(first.reference.y, 20.0);
  const CRMacroStepSettings second = TakeMacroStepSettings(ini);
  EXPECT_FALSE(second.bAutoPaste);
  EXPECT_FALSE(second.bReference);
  // The delete switch has to survive the taking, because it is read separately by
  // bDeleteMacroAfterRun.
  EXPECT_NE(CTempFolder::Read(ini.str()).find("DeleteFile=1"), std::string::npos);
}

TEST(MacroHandOverTest, DeletingNeedsBothSwitches) {
  CTempFolder folder;
  const CString conv = (folder / "vog_conv.ini").c_str();
  const CString kbred = (folder / "Kbred2.ini").c_str();
  struct Case {
    const char* deleteFile;
    const char* kbred;
    bool bDelete;
  } cases[] = {{"", "", false},
               {"DeleteFile=0", "", false},
               {"DeleteFile=1", "", true},  // the input tool allows it by default
               {"DeleteFile=1", "[Options]\nDelete=0\n", false},
               {"DeleteFile=1", "[Options]\nDelete=1\n", true}};
  // Both files are rewritten for each case, so no switch carries over from the one before. The
  // hand-over file must ask for deletion, and the other file can only veto it with Delete=0.
  for (const Case& c : cases) {
    folder.Write("vog_conv.ini", std::string("[General]\n") + c.deleteFile + "\n");
    folder.Write("Kbred2.ini", c.kbred);
    EXPECT_EQ(bDeleteMacroAfterRun(conv, kbred), c.bDelete) << c.deleteFile << " / " << c.kbred;
  }
  // The last case left both switches on, so the answer can turn to false only through this reset.
  vResetDeleteFlag(conv);
  EXPECT_FALSE(bDeleteMacroAfterRun(conv, kbred));
  // Only a plain file is deleted.
  const std::string target = folder.Write("keep/inner.txt", "x");
  // The link points to a real file in a folder below. Neither the link nor the folder may be
  // deleted, and the file behind the link must still exist afterwards.
  std::filesystem::create_symlink(target, folder / "link.vgt");
  EXPECT_FALSE(bDeleteMacroFile((folder / "link.vgt").c_str()));
  EXPECT_FALSE(bDeleteMacroFile((folder / "keep").c_str()));
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_TRUE(bDeleteMacroFile(folder.Write("done.vgt", "LINE 0,0,1,0\n").c_str()));
}

TEST(MacroHandOverTest, OnlyTheUsersOwnHandOverFileSteersRuns) {
  CTempFolder folder;
  const std::string path = folder.Write("vog_conv.ini", "[General]\n");
  EXPECT_TRUE(bHandOverFileIsSafe(path.c_str()));
  // Write permission for others is enough to have the file turned down, with its content
  // unchanged.
  std::filesystem::permissions(path, std::filesystem::perms::others_write, std::filesystem::perm_options::add);
  EXPECT_FALSE(bHandOverFileIsSafe(path.c_str()));
  // Group write is taken away together with the right for others, so that only the owner's write
  // permission can remain, whatever the file was created with.
  std::filesystem::permissions(path, std::filesystem::perms::others_write | std::filesystem::perms::group_write,
                               std::filesystem::perm_options::remove);
  EXPECT_TRUE(bHandOverFileIsSafe(path.c_str()));
  EXPECT_TRUE(bHandOverFileIsSafe((folder / "none.ini").c_str()));  // none: nothing to steer with
}

}  // namespace
