// Files dropped on the main window are untrusted: each kind goes to its own
// handling, a file of no kind the program takes is reported on its own, and
// a damaged or hostile package gives a message and leaves the program as it
// was.
#include "app/dropped_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/mainfrm.h"
#include "app_fixture.h"
#include "platform/messages.h"
#include "platform/string_ids.h"

namespace {

namespace fs = std::filesystem;

TEST(DroppedFileKindTest, TheExtensionDecidesInAnyCase) {
  struct Case {
    const char* pszPath;
    int nKind;
  };
  for (const Case& c :
       {Case{"/p/A.VGP", kDropOpen}, Case{"/p/a.vgt", kDropOpen}, Case{"/p/house.Vgv", kDropOpen},
        Case{"/p/T1.kbp", kDropDesignProject}, Case{"/p/old.VGZ", kDropArchive}, Case{"/p/notes.txt", kDropOther},
        Case{"/p/no_extension", kDropOther}, Case{"/p.vgp/readme", kDropOther}, Case{"/p/x.vgp.txt", kDropOther}})
    EXPECT_EQ(nDroppedFileKind(c.pszPath), c.nKind) << c.pszPath;
}

class DroppedFilesTest : public apptest::ShellTest {
 protected:
  std::vector<CString> m_opened;
  CRScriptedMessages m_messages;
  std::vector<CString> m_imported;
  std::function<void(const CString&)> Open() {
    return [this](const CString& s) { m_opened.push_back(s); };
  }
  std::function<void(CVogDoc&, const std::vector<CString>&)> Import() {
    return [this](CVogDoc&, const std::vector<CString>& paths) {
      m_imported.insert(m_imported.end(), paths.begin(), paths.end());
    };
  }
};

TEST_F(DroppedFilesTest, AnOddFileIsReportedAndTheOthersAreStillTaken) {
  vHandleDroppedFiles({"/d/notes.txt", "/d/p.vgp", "/d/q.vgv"}, nullptr, Open(), Import());
  EXPECT_EQ(m_opened, (std::vector<CString>{"/d/p.vgp", "/d/q.vgv"}));
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_NE(m_messages.Records()[0].sText.Find("notes.txt"), -1);
}

TEST_F(DroppedFilesTest, DesignFilesWithoutAProjectAskForOneAndWithAProjectFileWaitForTheOpening) {
  vHandleDroppedFiles({"/d/T1.kbp"}, nullptr, Open(), Import());
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].nStringId, static_cast<UINT>(IDS_DROP_NO_PROJECT));
  EXPECT_TRUE(m_opened.empty());

  m_messages.vClear();
  vHandleDroppedFiles({"/d/T1.kbp", "/d/p.vgp"}, nullptr, Open(), Import());
  EXPECT_EQ(m_opened, (std::vector<CString>{"/d/p.vgp"})) << "only the opening runs";
  EXPECT_TRUE(m_messages.Records().empty());
  EXPECT_TRUE(m_imported.empty());

  CVogDoc doc;
  vHandleDroppedFiles({"/d/T1.kbp", "/d/notes.txt", "/d/T2.KBP"}, &doc, Open(), Import());
  EXPECT_EQ(m_imported, (std::vector<CString>{"/d/T1.kbp", "/d/T2.KBP"})) << "one import for the design files";
}

class DroppedOnProgramTest : public apptest::SampleProgramTest {};

// Damaged and hostile packages dropped on the running program: a message
// each, no project window more, the open project unchanged.
TEST_F(DroppedOnProgramTest, DamagedPackagesGiveAMessageAndChangeNothing) {
  CTempFolder drop;
  const std::string garbage = drop.Write("garbage.vgv", std::string(3000, '\x5a'));
  const std::string empty = drop.Write("empty.vgv", "");
  // A zip whose one entry climbs out of its folder.
  std::string climbing("PK\x03\x04", 4);
  climbing += std::string(22, '\0') + std::string("\x0b\0\0\0", 4) + "../evil.vgp";
  const std::string hostile = drop.Write("hostile.vgv", climbing);
  const std::string notes = drop.Write("notes.txt", "text");
  CRScriptedMessages messages;
  const size_t nDocuments = m_app.GetDocuments().size();
  const bool bModified = m_pDoc->IsModified();
  m_pFrame->vOnDroppedFiles({garbage.c_str(), empty.c_str(), hostile.c_str(), notes.c_str()});
  EXPECT_EQ(m_app.GetDocuments().size(), nDocuments) << "no project came of them";
  EXPECT_EQ(m_pFrame->pGetActiveDocument(), m_pDoc);
  EXPECT_EQ(m_pDoc->IsModified(), bModified);
  EXPECT_GE(messages.Records().size(), 4u) << "each file is reported";
  EXPECT_FALSE(fs::exists(drop.Path().parent_path() / "evil.vgp"));
}

}  // namespace
