// Archiving and restoring project folders: the run over the chosen names,
// name conflicts, and restoring that never loses a project already there.
#include "services/project/archive_projects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/zipfile.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Builds one answer to a name conflict. In these tests choice 0 overwrites, 1 skips and 2 takes
// pszName as the new name; bForAll extends the answer to later conflicts, and bCancel ends the
// run.
CRConflictAnswer A(bool bCancel, int nChoice = 0, bool bForAll = false, const char* pszName = "") {
  CRConflictAnswer a;
  a.bCancel = bCancel;
  a.nChoice = nChoice;
  a.bForAll = bForAll;
  a.sNewName = pszName;
  return a;
}

// Starts each test with two projects, of which only house has a tmp folder, and an empty archive
// folder.
class ArchiveRun : public ::testing::Test {
 protected:
  ArchiveRun() {
    // The catalogue is loaded only when its texts are not there yet. The runs need it for messages
    // such as the closing one with the count.
    if (!pszGetCatalogueText(kIdsProjectsArchived)) bLoadCatalogue(TEGVALD_TEST_CATALOGUE);
    m_folder.Write("projects/house/house.vgp", "house 1");
    m_folder.Write("projects/house/tmp/scratch", "tmp");
    m_folder.Write("projects/barn/barn.vgp", "barn 1");
    fs::create_directories(m_folder.Path() / "archive");
  }
  CString Projects() const { return CString((m_folder / "projects").c_str()); }
  CString Archive() const { return CString((m_folder / "archive").c_str()); }
  std::string Read(const std::string& name) const { return CTempFolder::Read(m_folder / name); }

  // Answers conflicts from a list and records the names asked about.
  FArchiveConflict Answers(std::vector<CRConflictAnswer> answers) {
    // The lambda owns a copy of the list and uses it up from the front, hence mutable. Once the
    // list is empty it answers with cancel, so an unexpected question aborts the run and also
    // shows in m_asked.
    return [this, answers](const CString& sName) mutable {
      m_asked.push_back(sName.str());
      CRConflictAnswer a = answers.empty() ? A(true) : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return a;
    };
  }

  CTempFolder m_folder;
  CRScriptedMessages m_messages;
  std::vector<std::string> m_asked;
};

TEST_F(ArchiveRun, ArchivesAndRestoresEachChosenProject) {
  // With true the project folders are listed, with false the archives, by name without extension.
  // Both lists come sorted.
  EXPECT_EQ((std::vector<CString>{"barn", "house"}), ArchiveCandidates(Projects(), true));
  CRArchiveProjectsRun archive(true);
  // The fourth argument deletes the originals after packing and the fifth includes the tmp
  // folders. Here it deletes and packs without tmp.
  EXPECT_EQ(2, archive.nRun(Projects(), Archive(), {"house", "barn"}, true, false, Answers({})));
  EXPECT_FALSE(fs::exists(m_folder.Path() / "projects/house"));  // originals deleted
  EXPECT_EQ((std::vector<CString>{"barn", "house"}), ArchiveCandidates(Archive(), false));
  CRArchiveProjectsRun restore(false);
  // tmp is asked for on restoring but was never packed, so it cannot come back. The deleted
  // originals leave no conflict, so nothing is asked.
  EXPECT_EQ(2, restore.nRun(Archive(), Projects(), {"house", "barn"}, false, true, Answers({})));
  EXPECT_EQ("house 1", Read("projects/house/house.vgp"));
  EXPECT_FALSE(fs::exists(m_folder.Path() / "projects/house/tmp"));  // packed without tmp
  EXPECT_TRUE(m_asked.empty());
  ASSERT_FALSE(m_messages.Records().empty());
  // The last message has to carry the number of projects restored.
  EXPECT_NE(-1, m_messages.Records().back().sText.Find("2"));
}

TEST_F(ArchiveRun, RestoringOverAProjectAsksFirst) {
  CRArchiveProjectsRun archive(true);
  // Packed with tmp and with the original kept, so that each restore below meets an existing
  // project and the overwrite can bring tmp back.
  ASSERT_EQ(1, archive.nRun(Projects(), Archive(), {"house"}, false, true, Answers({})));
  m_folder.Write("projects/house/house.vgp", "house 2, changed since");
  CRArchiveProjectsRun restore(false);
  // Skip: the project stays as it is.
  EXPECT_EQ(0, restore.nRun(Archive(), Projects(), {"house"}, false, true, Answers({A(false, 1)})));
  // Each conflict is asked about once, under the project's name.
  EXPECT_EQ(std::vector<std::string>{"house"}, m_asked);
  EXPECT_EQ("house 2, changed since", Read("projects/house/house.vgp"));
  // Another name: restored beside it.
  EXPECT_EQ(1, restore.nRun(Archive(), Projects(), {"house"}, false, true, Answers({A(false, 2, false, "house-old")})));
  EXPECT_EQ("house 1", Read("projects/house-old/house.vgp"));
  // Restoring under the new name must leave the newer project untouched.
  EXPECT_EQ("house 2, changed since", Read("projects/house/house.vgp"));
  // A new name that leaves the folder is not taken.
  EXPECT_EQ(0, restore.nRun(Archive(), Projects(), {"house"}, false, true, Answers({A(false, 2, false, "../evil")})));
  // From the projects folder "../evil" would land directly in the test's folder, so that is where
  // to look.
  EXPECT_FALSE(fs::exists(m_folder.Path() / "evil"));
  // Overwrite: the archived project replaces it, with its tmp folder.
  EXPECT_EQ(1, restore.nRun(Archive(), Projects(), {"house"}, false, true, Answers({A(false, 0)})));
  EXPECT_EQ("house 1", Read("projects/house/house.vgp"));
  EXPECT_EQ("tmp", Read("projects/house/tmp/scratch"));
  // Cancel aborts the run.
  EXPECT_EQ(0, restore.nRun(Archive(), Projects(), {"house", "house"}, false, true, Answers({A(true)})));
  // house is listed twice with one answer: the cancel at the first sets m_bAbort and nothing is
  // restored.
  EXPECT_TRUE(restore.m_bAbort);
}

TEST_F(ArchiveRun, AFailedRestoreNeverLosesTheProjectThere) {
  m_folder.Write("archive/house.zip", "this is no zip archive");
  CRArchiveProjectsRun restore(false);
  // The answer is queued before the run because the failure message comes up inside nRun; IDOK
  // lets it go on to the next name.
  m_messages.vQueueAnswer(IDOK);
  // Overwriting is allowed for all, so only the broken archive can keep house as it is. barn has
  // no archive at all, so the count is 0.
  EXPECT_EQ(0, restore.nRun(Archive(), Projects(), {"house", "barn"}, false, true, Answers({A(false, 0, true)})));
  EXPECT_EQ("house 1", Read("projects/house/house.vgp"));
  EXPECT_EQ("tmp", Read("projects/house/tmp/scratch"));
  // Nothing is left behind beside the projects.
  int nEntries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(m_folder.Path() / "projects")) ++nEntries;
  // Only house and barn may remain; a half-unpacked folder or a copy set aside would count as a
  // third entry.
  EXPECT_EQ(2, nEntries);
  // The failure was told, with the question to go on (more names followed).
  ASSERT_GE(m_messages.Records().size(), 2u);
  EXPECT_EQ(kIdsRestoreFailed, m_messages.Records()[0].nStringId);
}

// An archive whose entry climbs out of the target folder is refused as a
// whole: nothing lands outside, and the project there stays as it was.
TEST_F(ArchiveRun, AnArchiveThatClimbsOutIsRefusedAndTheProjectKept) {
  fs::copy_file(std::string(TEGVALD_SOURCE_DIR) + "/tests/services/fixtures/climb.zip",
                m_folder.Path() / "archive/house.zip");
  CRArchiveProjectsRun restore(false);
  EXPECT_EQ(0, restore.nRun(Archive(), Projects(), {"house"}, false, true, Answers({A(false, 0)})));
  // The question came and was answered with overwrite, so the refusal is due to the archive's
  // contents and not to the conflict.
  EXPECT_EQ(std::vector<std::string>{"house"}, m_asked);
  EXPECT_EQ("house 1", Read("projects/house/house.vgp"));
  // Both the folder above the projects and the one above the whole test folder are checked, as an
  // entry may climb more than one level.
  EXPECT_FALSE(fs::exists(m_folder.Path() / "outside.txt"));
  EXPECT_FALSE(fs::exists(m_folder.Path().parent_path() / "outside.txt"));
  ASSERT_FALSE(m_messages.Records().empty());
  EXPECT_EQ(kIdsRestoreFailed, m_messages.Records()[0].nStringId);
}

TEST_F(ArchiveRun, AnOverwriteForAllIsNotAskedAgain) {
  CRArchiveProjectsRun archive(true);
  ASSERT_EQ(2, archive.nRun(Projects(), Archive(), {"house", "barn"}, false, true, Answers({})));
  // The archives of the first run now conflict for both names. One answer for all covers house and
  // barn; a second question would find the list empty and cancel.
  EXPECT_EQ(2, archive.nRun(Projects(), Archive(), {"house", "barn"}, false, true, Answers({A(false, 0, true)})));
  EXPECT_EQ(std::vector<std::string>{"house"}, m_asked);
}

TEST_F(ArchiveRun, UnzipArchiveLeavesTmpOutUnlessAsked) {
  const CString sZip = CString((m_folder / "archive/house.zip").c_str());
  // This archive does contain tmp, so its absence after the first unpacking comes from the
  // argument 0 and not from the packing.
  ASSERT_TRUE(bZipFolder(sZip, CString((m_folder / "projects/house").c_str()), true, false));
  ASSERT_TRUE(bUnzipArchive(0, CString((m_folder / "a").c_str()), sZip));
  EXPECT_TRUE(fs::exists(m_folder.Path() / "a/house.vgp"));
  EXPECT_FALSE(fs::exists(m_folder.Path() / "a/tmp"));
  ASSERT_TRUE(bUnzipArchive(1, CString((m_folder / "b").c_str()), sZip));
  EXPECT_TRUE(fs::exists(m_folder.Path() / "b/tmp/scratch"));
  // An archive that does not exist is reported by the return value false.
  EXPECT_FALSE(bUnzipArchive(1, CString((m_folder / "c").c_str()), CString((m_folder / "missing.zip").c_str())));
}

}  // namespace
