// The design program's data files of a project: prices, single values,
// copies under another name, and its temporary folders.
#include <gtest/gtest.h>

#include <filesystem>

#include "marks/design_data_files.h"
#include "marks_fixture.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "support/temp_folder.h"

namespace markstest {
namespace {

namespace fs = std::filesystem;

// Each test gets a project folder with a tmp folder inside a temporary directory, and the
// document's path name points at house.vgp there, so the functions under test work out their paths
// from the document. Files are written relative to that folder, and the outcome is read back from
// disk, from returned values or from the messages the scripted service records.
class DataFilesTest : public MarksTest {
 protected:
  DataFilesTest() {
    fs::create_directories(m_tmp.Path() / "project" / "tmp");
    Doc().SetPathName(CString((m_tmp / "project/house.vgp").c_str()), false);
  }
  void Write(const std::string& name, const std::string& text) const { m_tmp.Write("project/" + name, text); }
  bool Has(const std::string& name) const { return fs::exists(m_tmp / ("project/" + name)); }
  CTempFolder m_tmp;
  CRScriptedMessages m_messages;
  TRServiceScope<CRMessageService> m_messageScope{&m_messages};
};

TEST_F(DataFilesTest, PricesNeedTheProjectFileAndStopAtAComma) {
  // Timber lands in slot 0, Plate in slot 1 and Total in slot 9, and a slot without a key, such as
  // 2, becomes 0. Passing true reads [Price_Ladder] instead, where Timber is 7.
  Write("T1.kbi", "[Price]\nTimber=12.5\nPlate=3,75\nTotal=99\n[Price_Ladder]\nTimber=7\n");
  double prices[10];
  vGetDesignPrices(Doc(), "T1", false, prices);
  EXPECT_EQ(prices[0], 0) << "no T1.KBP: everything 0";
  // Its content is just an x, so the prices that now appear can only come from T1.kbi.
  Write("T1.KBP", "x");
  vGetDesignPrices(Doc(), "T1", false, prices);
  EXPECT_DOUBLE_EQ(prices[0], 12.5);
  EXPECT_DOUBLE_EQ(prices[1], 3) << "the comma ends the number";
  EXPECT_DOUBLE_EQ(prices[9], 99);
  EXPECT_DOUBLE_EQ(prices[2], 0);
  vGetDesignPrices(Doc(), "T1", true, prices);
  EXPECT_DOUBLE_EQ(prices[0], 7);
  EXPECT_EQ(sGetKbiValue(Doc(), "T1", "Price", "Total"), CString("99"));
  // The file exists and holds a Total, so an empty result means the name was refused, not that
  // nothing was found.
  m_tmp.Write("outside.kbi", "[Price]\nTotal=5\n");
  EXPECT_TRUE(sGetKbiValue(Doc(), "../outside", "Price", "Total").IsEmpty()) << "no path out of the folder";
}

TEST_F(DataFilesTest, CopiesStayInsideTheProjectFolders) {
  Write("A.kbp", "p");
  Write("A.kbi", "i");
  Write("tmp/A.dat", "d");
  vCopyDesignFiles(Doc(), "A", "B");
  EXPECT_TRUE(Has("B.kbp"));
  EXPECT_TRUE(Has("B.kbi"));
  EXPECT_TRUE(Has("tmp/B.dat"));
  vCopyDesignFiles(Doc(), "A", "../escaped");
  EXPECT_FALSE(fs::exists(m_tmp / "escaped.kbi"));
  ASSERT_EQ(m_messages.Records().size(), 1u) << "the name is refused with a message";
  EXPECT_NE(m_messages.Records()[0].sText.Find("../escaped"), -1);
}

TEST_F(DataFilesTest, TemporaryFoldersWithDataFilesDepthFirst) {
  m_tmp.Write("root/a/Tmp/x.DAT", "1");
  m_tmp.Write("root/c/Upper/tmp/z.dat", "1");
  m_tmp.Write("root/a/b/tmp/y.dat", "1");
  m_tmp.Write("root/c/tmp/readme.txt", "1");
  CStringArray folders;
  vFindTmpFolders(CString((m_tmp / "root").c_str()), folders);
  // root/c/tmp holds only a text file and does not count; Tmp and x.DAT show that case is ignored
  // in both names.
  ASSERT_EQ(folders.GetSize(), 3);
  // Each is a folder that exists, spelt as it is on disk.
  for (const CString& s : folders) {
    EXPECT_EQ(CString(s.Right(4)).MakeLower(), CString("/tmp"));
    EXPECT_TRUE(fs::is_directory(s.str())) << s.str();
  }
  const auto nIndexOf = [&](const char* psz) {
    for (int i = 0; i < folders.GetSize(); ++i)
      if (folders[i].Find(psz) != -1) return i;
    return -1;
  };
  EXPECT_NE(nIndexOf("/c/Upper/tmp"), -1);
  EXPECT_LT(nIndexOf("/a/b/tmp"), nIndexOf("/a/Tmp")) << "the folders inside come first";
  EXPECT_FALSE(bHasFeDatFiles(CString((m_tmp / "project").c_str())));
  // The project folder is passed, but the file is looked for in its tmp folder.
  Write("tmp/FE01.DAT", "1");
  EXPECT_TRUE(bHasFeDatFiles(CString((m_tmp / "project").c_str())));
}

}  // namespace
}  // namespace markstest
