// File > Save (Ctrl+S) of the sample project on a disk that fills in the
// middle of the file, in a read-only folder, over a read-only file and with a
// rename that fails: the project file, its numbered backups and its lock stay
// byte for byte, the user is told why, and the project stays modified. A
// backup that cannot be made is told and the save goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/autosave.h"
#include "app/doc_questions.h"
#include "app_fixture.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "platform/disk_faults.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "widgets/file_dialog.h"

namespace save_faults_app_test {

namespace fs = std::filesystem;

// The files of a folder by name, each with its size and a hash of its bytes.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    const std::string bytes = CTempFolder::Read(e.path().string());
    files[e.path().filename().string()] =
        std::to_string(bytes.size()) + " bytes #" + std::to_string(std::hash<std::string>()(bytes));
  }
  return files;
}

class FileSaveFaultsTest : public apptest::SampleProgramTest {
 protected:
  void SetUp() override {
    SampleProgramTest::SetUp();
    // Answers and records every message from now on, whatever the start installed.
    m_answers.emplace();
    // The sample lives in a viewer package's unpack folder: the first save asks where to keep it.
    SetFileDialogDriver([this](CFileDialogEx& dlg) {
      ++m_nDialogs;
      CStringArray paths;
      paths.Add(sStoredPath(CString(Project().c_str())));
      dlg.vSetResult(paths, sStoredPath(CString(m_saved.Path().c_str())));
      return IDOK;
    });
  }
  void TearDown() override {
    SetFileDialogDriver(nullptr);
    m_answers.reset();
    SampleProgramTest::TearDown();
  }
  CRScriptedMessages& Messages() { return *m_answers; }
  std::string Project() const { return m_saved / "house.vgp"; }
  // A change, then Ctrl+S.
  void vChangeAndSave(const char* pszText) {
    m_pDoc->vSetProjectText(2, pszText);
    m_pDoc->SetModifiedFlag(true);
    m_pFrame->vOnCommand(ID_FILE_SAVE);
  }

  std::optional<CRScriptedMessages> m_answers;
  CTempFolder m_saved;
  int m_nDialogs = 0;
};

TEST_F(FileSaveFaultsTest, ASaveThatFailsKeepsEveryFileAndSaysWhy) {
  vChangeAndSave("save 1");
  vChangeAndSave("save 2");
  const auto before = FilesOf(m_saved.Path());
  ASSERT_EQ(before.size(), 3u) << "the project, its newest backup and its lock";
  ASSERT_TRUE(before.count("house.bak") && before.count("house.__#"));
  ASSERT_TRUE(Messages().Records().empty());
  const auto nSize = static_cast<long long>(fs::file_size(Project()));

  struct Case {
    const char* name;
    CRDiskFaults faults;
    bool bMarkReadOnly;
    const char* reason;
  };
  const std::string folder = m_saved.Path().string();
  Case cases[] = {
      {"a disk with no room at all", {}, false, "No space left on device"},
      {"a disk that fills in the middle of the file", {}, false, "No space left on device"},
      {"a disk that fills one byte short of the end", {}, false, "No space left on device"},
      {"a read-only folder", {}, false, "Permission denied"},
      {"a rename that fails", {}, false, "Input/output error"},
      {"a read-only file", {}, false, "Permission denied"},
      {"a file nobody may write", {}, true, "Permission denied"},
  };
  cases[0].faults.nFreeBytes = 0;
  cases[1].faults.nFreeBytes = nSize / 2;
  cases[2].faults.nFreeBytes = nSize - 1;
  cases[3].faults.readOnlyFolders = {folder};
  cases[4].faults.failingRenames = {Project()};
  cases[5].faults.readOnlyFiles = {Project()};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Messages().vClear();
    if (c.bMarkReadOnly) chmod(Project().c_str(), 0444);
    {
      const CRDiskFaultScope scope(c.faults);
      vChangeAndSave("save 3");
    }
    EXPECT_EQ(FilesOf(m_saved.Path()), before) << "project, backup and lock as they were, nothing beside them";
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(sNativePath(m_pDoc->GetPathName()).str(), Project());
    ASSERT_EQ(Messages().Records().size(), 1u);
    const CRMessageRecord& told = Messages().Records()[0];
    EXPECT_EQ(told.nStringId, 64714u);
    const std::string text = told.sText.str();
    EXPECT_EQ(text.find("The project could not be saved. The file on disk was not changed."), 0u) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_NE(text.find(Project()), std::string::npos) << text;
    chmod(Project().c_str(), 0644);
  }
  EXPECT_EQ(m_nDialogs, 3) << "the first save, and a read-only file asks for another path each time";

  // The disk is well again: the next save rotates the backups as ever.
  Messages().vClear();
  vChangeAndSave("save 3");
  EXPECT_FALSE(m_pDoc->IsModified());
  EXPECT_TRUE(Messages().Records().empty());
  const auto after = FilesOf(m_saved.Path());
  EXPECT_EQ(after.at("house.bak"), before.at("house.vgp"));
  EXPECT_EQ(after.at("house.1.bak"), before.at("house.bak"));
}

TEST_F(FileSaveFaultsTest, ABackupThatCannotBeMadeIsToldAndTheSaveGoesOn) {
  vChangeAndSave("save 1");
  vChangeAndSave("save 2");
  const auto before = FilesOf(m_saved.Path());
  // Room for the new file but not for a copy of the old one, on a file
  // system without hard links.
  CRDiskFaults faults;
  faults.bNoHardLinks = true;
  faults.nFreeBytes = static_cast<long long>(fs::file_size(Project())) + 100;
  {
    const CRDiskFaultScope scope(faults);
    vChangeAndSave("save 3");
  }
  EXPECT_FALSE(m_pDoc->IsModified()) << "the save went on";
  ASSERT_EQ(Messages().Records().size(), 1u);
  const std::string text = Messages().Records()[0].sText.str();
  EXPECT_EQ(text.find("The backup copy of the project could not be made:"), 0u) << text;
  EXPECT_NE(text.find("No space left on device"), std::string::npos) << text;
  const auto after = FilesOf(m_saved.Path());
  EXPECT_NE(after.at("house.vgp"), before.at("house.vgp"));
  EXPECT_EQ(after.at("house.bak"), before.at("house.bak")) << "the backups did not move";
  EXPECT_EQ(after.size(), before.size()) << "no numbered backup and no half copy";
}

TEST_F(FileSaveFaultsTest, TheAutosaveOnAFaultyDiskKeepsEveryFileAndSaysSoOnce) {
  vChangeAndSave("save 1");
  CRAutosave& autosave = m_pFrame->GetAutosave();
  autosave.m_bAutosave = 1;
  autosave.m_nMinutes = 1;
  // A change, then a minute of the frame's timer.
  const auto changeAndWait = [this](const char* pszText) {
    m_pDoc->vSetProjectText(2, pszText);
    m_pDoc->vSetChanged();
    m_pFrame->vOnAutosaveTimer();
  };
  changeAndWait("copy 1");
  const auto before = FilesOf(m_saved.Path());
  ASSERT_TRUE(before.count("house.$$$")) << "the safety copy beside the project";
  ASSERT_TRUE(Messages().Records().empty());

  m_pFrame->vSetMessageText("Ready");
  CRDiskFaults faults;
  faults.readOnlyFolders = {m_saved.Path().string()};
  {
    const CRDiskFaultScope scope(faults);
    for (const char* pszText : {"copy 2", "copy 3", "copy 4"}) changeAndWait(pszText);
  }
  EXPECT_EQ(FilesOf(m_saved.Path()), before) << "project, safety copy, backup and lock as they were";
  EXPECT_TRUE(m_pDoc->IsModified());
  EXPECT_EQ(m_pFrame->sGetMessageText().str(), "Ready") << "the status bar's text comes back";
  ASSERT_EQ(Messages().Records().size(), 1u) << "told once, not at every minute";
  const std::string text = Messages().Records()[0].sText.str();
  EXPECT_EQ(text.find("The safety copy of the project could not be saved."), 0u) << text;
  EXPECT_NE(text.find(m_saved / "house.$$$"), std::string::npos) << text;
  EXPECT_NE(text.find("Permission denied"), std::string::npos) << text;

  // The folder takes files again: the next minute saves the copy, the project file waits for the user.
  changeAndWait("copy 5");
  EXPECT_NE(FilesOf(m_saved.Path()).at("house.$$$"), before.at("house.$$$"));
  EXPECT_EQ(FilesOf(m_saved.Path()).at("house.vgp"), before.at("house.vgp"));
  EXPECT_EQ(Messages().Records().size(), 1u);
}

}  // namespace save_faults_app_test
