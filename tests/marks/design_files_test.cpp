// The design files of marks: which go, which stay, what is asked, and that
// nothing outside the project's folders is ever touched.
#include <gtest/gtest.h>

#include <filesystem>

#include "marks/design_files.h"
#include "marks_fixture.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "support/temp_folder.h"

namespace markstest {
namespace {

namespace fs = std::filesystem;

// The tests create small design files in a temporary project folder, add trusses whose marks and
// design names refer to them, and check which files are left after deleting, moving or listing.
// Questions go to a scripted message service: a test queues its answers first, then compares the
// number of recorded messages with the number of questions expected. Files placed beside the
// project folder show that names and paths leading out of it are refused.
class DesignFilesTest : public MarksTest {
 protected:
  DesignFilesTest() {
    fs::create_directories(m_tmp.Path() / "project" / "tmp");
    Doc().SetPathName(CString((m_tmp / "project/house.vgp").c_str()), false);
  }
  std::string P(const std::string& name) const { return m_tmp / ("project/" + name); }
  void Touch(const std::string& name) const { m_tmp.Write("project/" + name, "x"); }
  bool Has(const std::string& name) const { return fs::exists(P(name)); }
  // A truss of the mark with a design name and, with bDesigned, a design status.
  CRTruss* Designed(const CString& sMark, const CString& sName, bool bDesigned = true) {
    CRTruss* t = Add(sMark);
    t->vSetDesignName(sName);
    // Status 2 counts as designed and 0 as not designed, which decides whether the mark's project
    // file is in use.
    t->m_nDesignStatus = bDesigned ? 2 : 0;
    return t;
  }

  CTempFolder m_tmp;
  CRScriptedMessages m_messages;
  // The scope takes the address of m_messages, so it is declared after it and destroyed before it.
  TRServiceScope<CRMessageService> m_messageScope{&m_messages};
};

TEST_F(DesignFilesTest, UnusedFilesOfAMarkGoAndUsedOnesStay) {
  for (const char* f : {"T1.kbi", "T1a.kbi", "T1b.kbi", "T1.kbp", "T2.kbi", "tmp/T1b.dat", "tmp/T1a.dat"}) Touch(f);
  // The mark's only truss is designed under T1a, so T1.kbi has no user left. T1.kbp goes as well,
  // although a truss of mark T1 remains.
  Designed("T1", "T1a");
  vDeleteUnusedDesignFiles(Doc(), "T1");
  EXPECT_FALSE(Has("T1.kbi"));
  EXPECT_FALSE(Has("T1b.kbi"));
  EXPECT_FALSE(Has("T1.kbp"));
  EXPECT_FALSE(Has("tmp/T1b.dat"));
  EXPECT_TRUE(Has("T1a.kbi")) << "a truss still uses the design name";
  EXPECT_TRUE(Has("tmp/T1a.dat"));
  EXPECT_TRUE(Has("T2.kbi")) << "another mark";
}

TEST_F(DesignFilesTest, AMarkThatWouldNameAFileElsewhereIsRefused) {
  m_tmp.Write("outside.kbp", "x");
  m_tmp.Write("outside.kbi", "x");
  // The truss carries the bad name as both mark and design name, and both files exist outside the
  // project, so a path built from either would reach a real file.
  Designed("../outside", "../outside");
  vDeleteUnusedDesignFiles(Doc(), "../outside");
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_NE(m_messages.Records()[0].sText.Find("../outside"), -1) << "the message names the mark";
  EXPECT_TRUE(fs::exists(m_tmp / "outside.kbp"));
  EXPECT_TRUE(fs::exists(m_tmp / "outside.kbi"));
  // An empty name, a path separator and a drive colon are each refused, so a name can stand only
  // for a file directly in its folder.
  EXPECT_FALSE(bCheckDesignFileName(""));
  EXPECT_FALSE(bCheckDesignFileName("a\\b"));
  EXPECT_FALSE(bCheckDesignFileName("c:x"));
  EXPECT_TRUE(bCheckDesignFileName("T1a"));
  EXPECT_EQ(sGetKbpPath(Doc(), "../outside"), CString()) << "no path is made for it";
}

TEST_F(DesignFilesTest, MovesStayInsideTheProjectFolders) {
  Touch("A.kbi");
  m_tmp.Write("elsewhere/B.kbi", "x");
  EXPECT_TRUE(bInsideProjectFolders(Doc(), P("A.kbi").c_str()));
  EXPECT_TRUE(bInsideProjectFolders(Doc(), P("tmp/A.dat").c_str()));
  EXPECT_FALSE(bInsideProjectFolders(Doc(), P("../elsewhere/B.kbi").c_str()));
  // Only files directly in the project folder or its tmp folder count as inside; a folder below
  // tmp does not.
  EXPECT_FALSE(bInsideProjectFolders(Doc(), P("tmp/deeper/x.dat").c_str()));
  EXPECT_FALSE(bMoveDesignFile(Doc(), P("A.kbi").c_str(), P("../elsewhere/A.kbi").c_str()));
  EXPECT_TRUE(Has("A.kbi"));
  // Source and target are both checked: the move before this one had a bad target, this one has a
  // bad source.
  EXPECT_FALSE(bMoveDesignFile(Doc(), P("../elsewhere/B.kbi").c_str(), P("B.kbi").c_str()));
  EXPECT_TRUE(fs::exists(m_tmp / "elsewhere/B.kbi"));
  // A link in the project folder that leads out is not followed.
  fs::create_directory_symlink(m_tmp / "elsewhere", m_tmp.Path() / "project" / "link");
  // The text of this path lies in the project folder, but it resolves to elsewhere/B.kbi, so
  // comparing path text alone would let it through.
  EXPECT_FALSE(bInsideProjectFolders(Doc(), P("link/B.kbi").c_str()));
  Touch("C.kbi");
  EXPECT_TRUE(bMoveDesignFile(Doc(), P("A.kbi").c_str(), P("C.kbi").c_str())) << "a file at the target is replaced";
  EXPECT_FALSE(Has("A.kbi"));
  EXPECT_TRUE(Has("C.kbi"));
  EXPECT_FALSE(bMoveDesignFile(Doc(), P("missing.kbi").c_str(), P("D.kbi").c_str()));
}

TEST_F(DesignFilesTest, ListingLeavesTheGeneralFileOut) {
  // Where the file system ignores case, the two general files are one; the expected list is the
  // same either way.
  for (const char* f : {"A.kbp", "A.kbi", "General.KBI", "general.kbi", "notes.txt"}) Touch(f);
  CStringArray paths;
  vListDesignFiles(Doc().sGetProjectDir(), paths);
  std::vector<std::string> names;
  // Stored paths: the name follows the last separator of either kind.
  for (const CString& s : paths) names.push_back(s.Mid(std::max(s.ReverseFind('/'), s.ReverseFind('\\')) + 1).c_str());
  // Sorting keeps the test independent of the order in which the folder is listed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A.kbi", "A.kbp"}));
}

TEST_F(DesignFilesTest, InUseByDesignNameMarkOrADesignedTrussProjectFile) {
  CRTruss* t = Designed("T1", "T1a", false);
  // Both .kbi paths, by design name T1a and by mark T1, count as used even while the truss is not
  // designed.
  EXPECT_TRUE(bIsDesignFileInUse(Doc(), t->sGetKbiPath(&Doc())));
  EXPECT_TRUE(bIsDesignFileInUse(Doc(), t->sGetKbiPathOfMark(&Doc())));
  const CString sKbp = sGetKbpPath(Doc(), "T1");
  EXPECT_FALSE(bIsDesignFileInUse(Doc(), sKbp)) << "the project file counts only for a designed truss";
  t->m_nDesignStatus = 2;
  EXPECT_TRUE(bIsDesignFileInUse(Doc(), sKbp));
  EXPECT_FALSE(bIsDesignFileInUse(Doc(), sGetKbpPath(Doc(), "T2")));
}

TEST_F(DesignFilesTest, DeletedTrussesFilesAreAskedForMarkByMark) {
  for (const char* f : {"T1.kbi", "T1.KBP", "T2.kbi", "T2.KBP", "T3.kbi", "T3.KBP", "T4.kbi"}) Touch(f);
  CObArray gone;
  // These trusses are added just like the one that is kept, so the deletion must not count the
  // trusses in the list as users of their own files.
  for (const char* m : {"T1", "T2", "T3"}) gone.Add(Designed(m, m));
  CRTruss* keep = Designed("T4", "T4");
  gone.Add(Designed("T4", "T4"));
  (void)keep;
  // Yes to all at T1: every later mark goes without a question; T4 is kept by its other truss.
  m_messages.vQueueAnswer(kIdYesToAll);
  vDeleteTrussFiles(Doc(), gone);
  // One message covers three marks, and T4 raises none because its files are still used.
  EXPECT_EQ(m_messages.Records().size(), 1u);
  for (const char* f : {"T1.kbi", "T1.KBP", "T2.kbi", "T3.KBP"}) EXPECT_FALSE(Has(f)) << f;
  EXPECT_TRUE(Has("T4.kbi"));
}

TEST_F(DesignFilesTest, CancelAllStopsAtTheFirstMark) {
  for (const char* f : {"T1.kbi", "T1.KBP", "T2.kbi", "T2.KBP"}) Touch(f);
  CObArray gone;
  for (const char* m : {"T1", "T2"}) gone.Add(Designed(m, m));
  m_messages.vQueueAnswer(IDCANCEL);
  vDeleteTrussFiles(Doc(), gone);
  EXPECT_EQ(m_messages.Records().size(), 1u);
  for (const char* f : {"T1.kbi", "T1.KBP", "T2.kbi", "T2.KBP"}) EXPECT_TRUE(Has(f)) << f;
  // No, then Yes: only the second mark's files go.
  m_messages.vClear();
  // Answers are used in the order queued, one per mark and not one per file: No keeps both T1
  // files, Yes removes those of T2.
  m_messages.vQueueAnswer(IDNO);
  m_messages.vQueueAnswer(IDYES);
  vDeleteTrussFiles(Doc(), gone);
  EXPECT_EQ(m_messages.Records().size(), 2u);
  EXPECT_TRUE(Has("T1.kbi"));
  EXPECT_FALSE(Has("T2.kbi"));
}

TEST_F(DesignFilesTest, DataFilesAreAskedForAndDeleted) {
  Touch("EQF_.dat");
  Touch("VIRK.dat");
  m_messages.vQueueAnswer(IDNO);
  EXPECT_FALSE(bDeleteDesignDataFiles(Doc(), true));
  EXPECT_TRUE(Has("EQF_.dat"));
  // With false there is no question, so no answer is queued, and the result is true once the files
  // are deleted.
  EXPECT_TRUE(bDeleteDesignDataFiles(Doc(), false));
  EXPECT_FALSE(Has("EQF_.dat"));
  EXPECT_FALSE(Has("VIRK.dat"));
}

}  // namespace
}  // namespace markstest
