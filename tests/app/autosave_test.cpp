/*
 * Exercises the timed safety copy of a project, the rotation of its numbered backups and the
 * storing of the window placement. The copy tests stand in for the timer: they mark a document
 * changed, call eTick once per simulated minute and compare its result with the files on disk, the
 * INI entry and the recorded messages. One CRAutosave object carries the elapsed minutes and the
 * failures already told from tick to tick, so the order of ticks within a test matters. Disk
 * failures are simulated and last as long as their scope object lives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/autosave.h"
#include "app/placement.h"
#include "app_fixture.h"
#include "document/vogdoc.h"
#include "platform/disk_faults.h"
#include "platform/exceptions.h"
#include "platform/ini.h"
#include "platform/messages.h"

namespace {

namespace fs = std::filesystem;

class AutosaveTest : public apptest::ShellTest {
 protected:
  // A changed project with a path in the test's folder.
  void Prepare(CVogDoc& doc, const std::string& path) {
    doc.SetPathName(CString(path.c_str()));
    // Sets both states the tests tell apart: m_bChanged, which a safety copy clears, and the
    // modified flag, which stays until the user saves.
    doc.vSetChanged();
  }
  static CRAutosave Every(short nMinutes) {
    CRAutosave autosave;
    autosave.m_bAutosave = 1;
    autosave.m_nMinutes = nMinutes;
    return autosave;
  }
  std::string Listed(int n) const {
    // Reads entry File1, File2 and so on from the test's own INI file; a missing entry comes back
    // as an empty string.
    return sGetIniString("Autosave", CString::Formatted("File%d", n), "", Program().c_str()).str();
  }
  // The messages the autosave shows, answered and recorded.
  CRScriptedMessages m_messages;
};

TEST_F(AutosaveTest, SavesTheChangedProjectEveryIntervalAndListsIt) {
  CVogDoc doc;
  Prepare(doc, m_folder / "p.vgp");
  // With an interval of 3 the first two ticks just count and the third one writes.
  CRAutosave autosave = Every(3);
  std::vector<bool> statusCalls;
  const auto status = [&](bool b) { statusCalls.push_back(b); };
  EXPECT_EQ(autosave.eTick(&doc, status, nullptr), CRAutosave::EResult::waiting);
  EXPECT_EQ(autosave.eTick(&doc, status, nullptr), CRAutosave::EResult::waiting);
  EXPECT_EQ(autosave.eTick(&doc, status, nullptr), CRAutosave::EResult::saved);
  EXPECT_TRUE(fs::exists(m_folder / "p.$$$"));
  // The copy is written to a .part file first and then renamed, so none may be left behind after
  // success.
  EXPECT_FALSE(fs::exists(m_folder / "p.$$$.part"));
  EXPECT_EQ(doc.m_bChanged, 0);
  EXPECT_TRUE(doc.IsModified()) << "the user's own save is still due";
  EXPECT_EQ(Listed(1), m_folder / "p.$$$");
  // The callback gets true when the saving starts and false when it ends; the two waiting ticks
  // add no calls.
  EXPECT_EQ(statusCalls, (std::vector<bool>{true, false}));
  // Unchanged since: the next interval writes nothing.
  fs::remove(m_folder / "p.$$$");
  // Three more ticks complete a whole interval, so a missing file means the unchanged project was
  // passed over, not that the time had not come.
  for (int i = 0; i < 3; ++i) autosave.eTick(&doc, status, nullptr);
  EXPECT_FALSE(fs::exists(m_folder / "p.$$$"));
}

TEST_F(AutosaveTest, AFailedWriteLeavesTheProjectUnsaved) {
  CVogDoc doc;
  // The folder "missing" is not created, so the copy has nowhere to go.
  Prepare(doc, m_folder / "missing/p.vgp");
  CRAutosave autosave = Every(1);
  EXPECT_EQ(autosave.eTick(&doc, nullptr, nullptr), CRAutosave::EResult::failed);
  EXPECT_EQ(doc.m_bChanged, 1) << "the next interval tries again";
  EXPECT_EQ(Listed(1), "") << "nothing to reopen after a crash";
  EXPECT_EQ(autosave.eTick(&doc, nullptr, nullptr), CRAutosave::EResult::failed);
}

TEST_F(AutosaveTest, AFaultyDiskNeverTakesTheLastSafetyCopy) {
  CVogDoc doc;
  Prepare(doc, m_folder / "p.vgp");
  CRAutosave autosave = Every(1);
  ASSERT_EQ(autosave.eTick(&doc, nullptr, nullptr), CRAutosave::EResult::saved);
  // The bytes of the good copy are the reference: whatever fails later, this file must still hold
  // exactly them.
  const std::string good = CTempFolder::Read(m_folder / "p.$$$");
  const long long nSize = static_cast<long long>(good.size());
  struct Case {
    const char* name;
    CRDiskFaults faults;
  };
  Case cases[] = {{"a disk that fills in the middle", {}},
                  {"a disk that fills one byte short of the end", {}},
                  {"a read-only folder", {}},
                  {"a rename that fails", {}}};
  // The limits follow from the real size of the copy: for 1000 bytes they would be 500 and 999, so
  // the second case fails on the very last byte.
  cases[0].faults.nFreeBytes = nSize / 2;
  cases[1].faults.nFreeBytes = nSize - 1;
  cases[2].faults.readOnlyFolders = {m_folder.Path().string()};
  cases[3].faults.failingRenames = {m_folder / "p.$$$"};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.vSetChanged();
    {
      // The faults end with this block, before the checks below read the folder again.
      const CRDiskFaultScope scope(c.faults);
      EXPECT_EQ(autosave.eTick(&doc, nullptr, nullptr), CRAutosave::EResult::failed);
    }
    EXPECT_EQ(CTempFolder::Read(m_folder / "p.$$$"), good);
    EXPECT_FALSE(fs::exists(m_folder / "p.$$$.part"));
    EXPECT_EQ(doc.m_bChanged, 1) << "the next interval tries again";
  }
  // One failure after the other: the user hears of the first only, with its reason.
  ASSERT_EQ(m_messages.Records().size(), 1u);
  // The one message comes from the first case, the half-full disk, which is why the text below
  // gives lack of space as the reason. Another order of the cases would change the expected
  // reason.
  const CRMessageRecord& told = m_messages.Records()[0];
  EXPECT_EQ(told.nStringId, kIdsSafetyCopyFailed);
  const std::string text = told.sText.str();
  EXPECT_EQ(text.find("The safety copy of the project could not be saved."), 0u) << text;
  EXPECT_NE(text.find(m_folder / "p.$$$: No space left on device"), std::string::npos) << text;
  EXPECT_EQ(text.find(".part"), std::string::npos) << "the file written apart is no concern of the user: " << text;
}

TEST_F(AutosaveTest, AFailingSafetyCopyIsToldOnceUntilTheProjectIsSafe) {
  CVogDoc doc;
  Prepare(doc, m_folder / "p.vgp");
  CRAutosave autosave = Every(1);
  CRDiskFaults full;
  full.nFreeBytes = 0;
  // The ticks of the timer, each after a change, and what the user is told.
  const auto failTwice = [&]() {
    // The scope ends with the lambda, so a tick made between two calls meets a working disk.
    const CRDiskFaultScope scope(full);
    for (int i = 0; i < 2; ++i) {
      doc.vSetChanged();
      EXPECT_EQ(autosave.eTick(&doc, nullptr, nullptr), CRAutosave::EResult::failed);
    }
  };
  failTwice();
  ASSERT_EQ(m_messages.Records().size(), 1u) << "the first failure is told";
  EXPECT_EQ(m_messages.Records()[0].nType, static_cast<UINT>(MB_OK | MB_ICONWARNING));
  failTwice();
  EXPECT_EQ(m_messages.Records().size(), 1u) << "told once, not at every interval";

  // A safety copy saved: the next failure is news.
  doc.vSetChanged();
  ASSERT_EQ(autosave.eTick(&doc, nullptr, nullptr), CRAutosave::EResult::saved);
  failTwice();
  EXPECT_EQ(m_messages.Records().size(), 2u);

  // The user saved the project: so is the next.
  doc.SetModifiedFlag(false);
  // This tick meets the project in its saved state. The vSetChanged in failTwice then makes it due
  // again, and its first failure becomes message 3.
  EXPECT_EQ(autosave.eTick(&doc, nullptr, nullptr), CRAutosave::EResult::skipped);
  failTwice();
  EXPECT_EQ(m_messages.Records().size(), 3u);

  // Another project failing is told; the first is still not told again.
  CVogDoc other;
  Prepare(other, m_folder / "q.vgp");
  {
    const CRDiskFaultScope scope(full);
    // The same autosave object serves both projects, so what was told is remembered per project: q
    // adds message 4, and the further failures of p add none.
    EXPECT_EQ(autosave.eTick(&other, nullptr, nullptr), CRAutosave::EResult::failed);
  }
  ASSERT_EQ(m_messages.Records().size(), 4u);
  EXPECT_NE(m_messages.Records()[3].sText.str().find(m_folder / "q.$$$"), std::string::npos);
  failTwice();
  EXPECT_EQ(m_messages.Records().size(), 4u);
  EXPECT_TRUE(fs::exists(m_folder / "p.$$$")) << "the copy saved in between stays";
  EXPECT_FALSE(fs::exists(m_folder / "q.$$$"));
}

TEST_F(AutosaveTest, SkipsWhatNeedsNoSafetyCopy) {
  struct Case {
    const char* name;
    short nMinutes;
    bool bOn;
    bool bPath;
    bool bModified;
  };
  for (const Case& c : {Case{"interval 0", 0, true, true, true}, Case{"switched off", 1, false, true, true},
                        Case{"never saved", 1, true, false, true}, Case{"saved by the user", 1, true, true, false}}) {
    SCOPED_TRACE(c.name);
    CVogDoc doc;
    if (c.bPath) doc.SetPathName(CString((m_folder / "q.vgp").c_str()));
    doc.vSetChanged();
    // Must follow vSetChanged, which would otherwise set the modified flag again.
    if (!c.bModified) doc.SetModifiedFlag(false);
    CRAutosave autosave = Every(c.nMinutes);
    autosave.m_bAutosave = c.bOn ? 1 : 0;
    // Skipped and waiting are both acceptable here; three ticks give an interval of 1 ample time
    // to save by mistake.
    for (int i = 0; i < 3; ++i) EXPECT_NE(autosave.eTick(&doc, nullptr, nullptr), CRAutosave::EResult::saved);
    EXPECT_FALSE(fs::exists(m_folder / "q.$$$"));
  }
  CRAutosave autosave = Every(1);
  EXPECT_EQ(autosave.eTick(nullptr, nullptr, nullptr), CRAutosave::EResult::skipped) << "no active window";
}

// The files of the folder whose names start with "p".
std::set<std::string> Files(const fs::path& folder) {
  // A set makes the comparison independent of the order in which the directory is read, which is
  // unspecified.
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

TEST_F(AutosaveTest, BackupsMoveUpOneNumber) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    int nKept;
    std::set<std::string> after;
  };
  // The project becomes p.bak, p.bak becomes p.1.bak, and p.N.bak becomes p.N+1.bak; with five
  // kept, the old p.5.bak drops out. In the third case p.1.bak moves to p.2.bak although no p.bak
  // follows into its place.
  const Case cases[] = {
      {"three of five",
       {"p.vgp", "p.bak", "p.1.bak", "p.2.bak", "p.3.bak"},
       5,
       {"p.bak", "p.1.bak", "p.2.bak", "p.3.bak", "p.4.bak"}},
      {"the oldest goes",
       {"p.vgp", "p.bak", "p.1.bak", "p.2.bak", "p.3.bak", "p.4.bak", "p.5.bak"},
       5,
       {"p.bak", "p.1.bak", "p.2.bak", "p.3.bak", "p.4.bak", "p.5.bak"}},
      {"odd names are left alone",
       {"p.vgp", "p.0.bak", "p.abc.bak", "p.1.bak"},
       5,
       {"p.bak", "p.0.bak", "p.abc.bak", "p.2.bak"}},
      {"first save", {"p.vgp"}, 5, {"p.bak"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTempFolder folder;
    // Each file contains its own name, so its content still tells where it came from after the
    // move.
    for (const std::string& name : c.before) folder.Write(name, name);
    vRotateBackups(CString((folder / "p.vgp").c_str()), c.nKept);
    EXPECT_EQ(Files(folder.Path()), c.after);
    if (c.before.size() > 1)
      EXPECT_EQ(CTempFolder::Read(folder / "p.bak"), "p.vgp") << "the project is the newest backup";
  }
}

TEST_F(AutosaveTest, AFailedBackupMoveIsReported) {
  CTempFolder folder;
  folder.Write("p.vgp", "x");
  folder.Write("p.bak", "y");
  fs::create_directories(folder.Path() / "p.1.bak" / "full");  // a folder cannot be replaced by a file
  EXPECT_THROW(vRotateBackups(CString((folder / "p.vgp").c_str()), 0), CFileException);
  // Holds because the older backups are moved first: the failure comes before the project's turn.
  EXPECT_TRUE(fs::exists(folder.Path() / "p.vgp")) << "the project is not moved aside";
}

TEST_F(AutosaveTest, PlacementOfAMinimisedWindowIsNotStored) {
  vSavePlacement(SHOW_MINIMIZED, CRect(1, 2, 3, 4), Program().c_str());
  EXPECT_FALSE(fs::exists(Program()));
  vSavePlacement(SHOW_NORMAL, CRect(10, 20, 810, 620), Program().c_str());
  // The rectangle is stored as left, top, width and height: 810 - 10 = 800 and 620 - 20 = 600.
  EXPECT_EQ(sGetIniString("SizeAndPosition", "VOG", "", Program().c_str()).str(), "10,20,800,600");
  vSavePlacement(SHOW_MAXIMIZED, CRect(0, 0, 5, 5), Program().c_str());
  // Maximising changes the stored state but keeps the last normal rectangle, so the 5 by 5 one is
  // not written.
  EXPECT_EQ(sGetIniString("SizeAndPosition", "VOG", "", Program().c_str()).str(), "10,20,800,600");
  EXPECT_EQ(nGetIniInt("WindowState", "VOG", 0, Program().c_str()), SHOW_MAXIMIZED);
}

}  // namespace
