// A save that fails tells the user why: the folder is missing or no folder,
// the disk (or the file size allowed) is full, the folder is read-only.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileDialog>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/doc_questions.h"
#include "app_fixture.h"
#include "document/vogdoc.h"
#include "platform/messages.h"

namespace {

namespace fs = std::filesystem;

// Files of the process may grow to this size only, while it lives.
class CFileSizeLimit {
 public:
  // Lowers only the soft limit: the hard limit stays as it was, so the destructor may raise the
  // soft one again without privileges.
  explicit CFileSizeLimit(rlim_t nBytes) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    // By default SIGXFSZ ends the process; ignored, a write past the limit fails with EFBIG, whose
    // text is the "File too large" expected below. It is ignored before the limit is set, so no
    // write meets the limit unprepared.
    m_previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit tight = m_saved;
    tight.rlim_cur = nBytes;
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~CFileSizeLimit() {
    // The limit goes back first, while the signal is still ignored.
    setrlimit(RLIMIT_FSIZE, &m_saved);
    signal(SIGXFSZ, m_previousHandler);
  }
  CFileSizeLimit(const CFileSizeLimit&) = delete;
  CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

 private:
  rlimit m_saved{};
  sighandler_t m_previousHandler = nullptr;
};

class SaveReasonTest : public apptest::ShellTest {
 protected:
  CRScriptedMessages m_messages;
  CTempFolder m_temp;
};

TEST_F(SaveReasonTest, AFailedSaveSaysWhy) {
  m_temp.Write("a-file", "x");
  fs::create_directories(m_temp.Path() / "read-only");
  // Read and enter but not write: the path can still be looked up, yet no file can be created in
  // it.
  chmod((m_temp.Path() / "read-only").c_str(), 0500);
  struct Case {
    const char* name;
    std::string path;
    rlim_t nFileSize;  // 0: no limit
    const char* reason;
  };
  std::vector<Case> cases = {
      {"a folder that is not there", m_temp / "missing/house.vgp", 0, "No such file or directory"},
      {"a file where the folder should be", m_temp / "a-file/house.vgp", 0, "Not a directory"},
      {"no room for the file", m_temp / "full.vgp", 64, "File too large"},
  };
  // The superuser writes into read-only folders all the same.
  if (geteuid() != 0) cases.push_back({"a read-only folder", m_temp / "read-only/house.vgp", 0, "Permission denied"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_messages.vClear();
    CVogDoc doc;
    doc.SetPathName(CString(c.path.c_str()), false);
    doc.vSetProjectText(4, "House");
    doc.SetModifiedFlag(true);
    // Answers the question whether to save, which becomes record 0; the failure is record 1.
    m_messages.vQueueAnswer(IDYES);
    bool bClosed = true;
    {
      // The limit holds for the whole process, test output to a file included, so it ends with
      // this block, before the expectations. With nFileSize 0 it stays empty and changes nothing.
      std::optional<CFileSizeLimit> limit;
      if (c.nFileSize) limit.emplace(c.nFileSize);
      bClosed = bDocSaveModified(doc);
    }
    EXPECT_FALSE(bClosed);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(m_messages.Records().size(), 2u);
    const CRMessageRecord& told = m_messages.Records()[1];
    EXPECT_EQ(told.nStringId, 64714u);
    EXPECT_EQ(told.sText.Find("The project could not be saved. The file on disk was not changed."), 0)
        << told.sText.str();
    EXPECT_GE(told.sText.Find(c.reason), 0) << told.sText.str();
    // The 64-byte case must not leave a partly written file behind either.
    EXPECT_FALSE(fs::exists(c.path));
  }
  chmod((m_temp.Path() / "read-only").c_str(), 0700);
}

}  // namespace
