// Viewer packages opened on a machine other users share: the unpack folder is
// the user's alone, whatever was planted where it goes, and a package cannot
// make the opening read without end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/vogdoc.h"
#include "model/circle.h"
#include "platform/private_folder.h"
#include "platform/profile.h"
#include "platform/reports.h"
#include "platform/zipfile.h"
#include "truss/truss.h"

namespace {

namespace fs = std::filesystem;

// Each case here builds a small viewer package, plants something under a private temporary folder,
// opens the package in a document and looks at the disk before and after that document is
// destroyed. The fixture redirects TMPDIR, so the unpack root lies inside the test's own tree, and
// it collects platform reports for the cases that count or read them. Documents live in inner
// blocks because the end of the block triggers the clean-up that the later checks examine.
class CCapturedReports : public CGPlatformReports {
 public:
  void vReport(const CString& sLine) override { lines.push_back(sLine.str()); }
  std::vector<std::string> lines;
};

// lstat describes a link itself instead of its target, so a link cannot pass for a private folder.
// The mask drops the file type bits, and a missing path gives 0, which matches none of the
// expected modes.
mode_t Mode(const fs::path& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

class HostilePackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    documenttest::vEnsureCatalogue();
    vForgetPlatformReports();
    fs::create_directories(m_root.Path() / "tmp");
    fs::create_directories(m_root.Path() / "out");
    fs::create_directories(m_root.Path() / "victim" / "job");
    std::ofstream((m_root.Path() / "victim" / "job" / "keep.txt").string()) << "keep";
  }
  void TearDown() override { vForgetPlatformReports(); }

  fs::path Temp() const { return m_root.Path() / "tmp"; }
  // The unpack root tried first. When it cannot be used, the first case expects the same name with
  // the effective user id added, such as TegvaldViewer-1000 for user 1000.
  fs::path Viewer() const { return Temp() / "TegvaldViewer"; }
  fs::path Victim() const { return m_root.Path() / "victim"; }
  std::string Out(const std::string& name) const { return (m_root.Path() / "out" / name).string(); }

  // A package "<name>.vgv" of a small project.
  std::string Package(const std::string& name = "job") {
    CVogDoc source;
    source.vSetProjectText(4, name.c_str());
    source.m_DrawObjs.AddTail(new CGCircle(CGPoint(10, 20, 0), 5));
    const std::string package = Out(name + ".vgv");
    // EXPECT rather than ASSERT, because the fatal form returns without a value and does not
    // compile in a function that returns a string.
    EXPECT_TRUE(source.vCreateViewerPackage(package.c_str(), true, true, "").bWritten);
    return package;
  }
  // The victim's files are as they were.
  void vExpectVictimUntouched() const {
    EXPECT_EQ(CTempFolder::Read((Victim() / "job" / "keep.txt").string()), "keep");
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(Victim())) names.push_back(e.path().filename().string());
    // The two names are the folder "job" and its "keep.txt"; the recursive walk counts folders
    // too.
    EXPECT_EQ(names.size(), 2u) << "nothing written into the victim's folders";
  }

  // Member order matters: the folder must exist before TMPDIR is pointed into it, and the reports
  // object before the scope that registers its address. Destruction runs in reverse.
  documenttest::TempFolder m_root;
  CScopedEnv m_tmp{"TMPDIR", (m_root / "tmp").c_str()};
  CCapturedReports m_reports;
  TRServiceScope<CGPlatformReports> m_scope{&m_reports};
};

// Another user plants "<temp>/TegvaldViewer" as a link to a folder of ours.
TEST_F(HostilePackageTest, AnUnpackRootThatIsALinkIsNeitherFollowedNorEmptied) {
  const std::string package = Package();
  fs::create_directory_symlink(Victim(), Viewer());
  fs::path unpacked;
  {
    CVogDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(package.c_str()));
    EXPECT_EQ(doc.sGetProjectText(4), "job");
    // The project folder ends with a slash, so one parent_path only strips that: "/x/job/" becomes
    // "/x/job".
    unpacked = fs::path(doc.m_pData->m_sProjectDir.str()).parent_path();
    EXPECT_EQ(unpacked.parent_path(), Temp() / ("TegvaldViewer-" + std::to_string(geteuid())));
    EXPECT_TRUE(fs::exists(unpacked / "job.vgp"));
    vExpectVictimUntouched();
  }
  EXPECT_FALSE(fs::exists(unpacked)) << "closing removes what the opening made";
  // Checked again after closing, since removal could follow the link just as unpacking could.
  vExpectVictimUntouched();
  EXPECT_TRUE(fs::is_symlink(Viewer())) << "the planted link stays as it was";
  ASSERT_FALSE(m_reports.lines.empty());
  EXPECT_NE(m_reports.lines[0].find("symbolic link"), std::string::npos) << m_reports.lines[0];
}

// A link where the package's own folder goes: the files never land in its target.
TEST_F(HostilePackageTest, ALinkAtTheUnpackFolderIsNotFollowed) {
  const std::string package = Package();
  // A root owned by the user with mode 0700 is accepted, which leaves the link named "job" as the
  // one obstacle.
  ASSERT_EQ(mkdir(Viewer().c_str(), 0700), 0);
  fs::create_directory_symlink(Victim() / "job", Viewer() / "job");
  fs::path unpacked;
  {
    CVogDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(package.c_str()));
    unpacked = fs::path(doc.m_pData->m_sProjectDir.str()).parent_path();
    // The name taken by the link is passed over and the next numbered one is used inside the same
    // root.
    EXPECT_EQ(unpacked, Viewer() / "job~2");
    EXPECT_TRUE(fs::exists(unpacked / "job.vgp"));
    vExpectVictimUntouched();
  }
  EXPECT_FALSE(fs::exists(unpacked));
  EXPECT_TRUE(fs::is_symlink(Viewer() / "job")) << "what the program did not make, it does not remove";
  vExpectVictimUntouched();
}

TEST_F(HostilePackageTest, WhatIsUnpackedIsForTheUserAlone) {
  const std::string package = Package();
  CVogDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(package.c_str()));
  const fs::path unpacked = fs::path(doc.m_pData->m_sProjectDir.str()).parent_path();
  EXPECT_EQ(unpacked, Viewer() / "job");
  EXPECT_EQ(Mode(Viewer()), 0700u);
  EXPECT_EQ(Mode(unpacked), 0700u);
  // Files get no execute bit, hence 0600 where the folders have 0700.
  EXPECT_EQ(Mode(unpacked / "job.vgp"), 0600u);
}

TEST_F(HostilePackageTest, AnUnpackRootOfAnotherUserIsLeftAlone) {
  if (geteuid() != 0) GTEST_SKIP() << "planting a folder in another user's name needs root";
  const std::string package = Package();
  ASSERT_EQ(mkdir(Viewer().c_str(), 0777), 0);
  // mkdir's mode is cut by the umask, for example 0777 to 0755 under 022; chmod sets the full mode
  // regardless.
  chmod(Viewer().c_str(), 0777);
  ASSERT_EQ(chown(Viewer().c_str(), 12345, 12345), 0);
  fs::create_directories(Viewer() / "job");
  std::ofstream((Viewer() / "job" / "theirs.txt").string()) << "theirs";
  {
    CVogDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(package.c_str()));
    // The first parent_path strips the slash, the second steps from the package's folder up to the
    // root.
    EXPECT_NE(fs::path(doc.m_pData->m_sProjectDir.str()).parent_path().parent_path(), Viewer());
  }
  EXPECT_EQ(CTempFolder::Read((Viewer() / "job" / "theirs.txt").string()), "theirs");
  EXPECT_FALSE(fs::exists(Viewer() / "job" / "job.vgp"));
}

// Only the folder the opening made goes with the document: a folder that was
// handed to it otherwise stays, wherever it lies.
TEST_F(HostilePackageTest, OnlyAFolderTheProgramMadeIsRemoved) {
  ASSERT_EQ(mkdir(Viewer().c_str(), 0700), 0);
  const fs::path handed = Viewer() / "handed";
  fs::create_directories(handed);
  std::ofstream((handed / "house.vgp").string()) << "kept";
  {
    CVogDoc doc;
    // Set directly, without opening a package, so the document's destructor meets a folder below
    // the usual root that it did not create.
    doc.m_pData->m_sProjectDir = (handed.string() + "/").c_str();
  }
  EXPECT_EQ(CTempFolder::Read((handed / "house.vgp").string()), "kept");
}

// The design files carried by a package are read for every truss of the
// project: each is parsed once, and one past the size limit not at all.
TEST_F(HostilePackageTest, DesignFilesOfAPackageAreParsedOnceAndHugeOnesRefused) {
  struct Case {
    const char* name;
    size_t nBytes;
    bool bRead;
  };
  const Case cases[] = {
      {"a design file of a megabyte", size_t{1} << 20, true},
      {"a design file of 64 MiB", size_t{64} << 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_reports.lines.clear();
    const fs::path work = m_root.Path() / "work";
    fs::remove_all(work);
    fs::create_directories(work);
    {
      CVogDoc source;
      // All forty trusses share one design name and therefore one file, T1.kbi.
      for (int i = 0; i < 40; ++i) {
        auto* pTruss = new CRTruss;
        pTruss->vSetDesignName("T1");
        source.pGetTrussAr()->Add(pTruss);
      }
      ASSERT_TRUE(source.OnSaveDocument(CString((work / "job.vgp").string())));
    }
    {
      // The status first, then comment lines up to the size.
      std::ofstream out((work / "T1.kbi").string(), std::ios::binary);
      const std::string head = "[Result]\r\nStatus=1\r\n";
      out << head;
      // One line is 1 + 1021 + 2 = 1024 bytes. After the 20-byte head, the megabyte case takes
      // 1023 lines, 1047572 bytes in all, so each file ends less than 1 KiB below its nominal
      // size.
      const std::string line = ";" + std::string(1021, '-') + "\r\n";
      for (size_t n = head.size(); n + line.size() <= c.nBytes; n += line.size()) out << line;
    }
    const std::string package = Out("design.vgv");
    fs::remove(package);
    CGZipFile zip;
    zip.m_sFolder = CString(work.string());
    zip.m_arItems.Add("job.vgp");
    zip.m_arItems.Add("T1.kbi");
    zip.vSetArchivePath(CString(package));
    ASSERT_TRUE(zip.bZip());
    // The repeated lines compress well, so the package's own size says little about what it
    // unpacks to.
    ASSERT_LT(fs::file_size(package), 1u << 20) << "a small package";

    // The unpack folder is named after the package, design.vgv, not after the project in it.
    const CString kbi = CString((Viewer() / "design" / "T1.kbi").string());
    // Both cases unpack to the same path, so the count may already include the first case's parse;
    // only the difference is meaningful.
    const unsigned long long nParsed = nGetProfileParseCount(kbi);
    CVogDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(package.c_str()));
    // The counter is looked up by path; with a differing path, an unchanged count would prove
    // nothing.
    ASSERT_EQ(doc.m_pData->m_sProjectDir + "T1.kbi", kbi);
    ASSERT_TRUE(fs::exists(kbi.str()));
    // Status 2: the file's design was read; 1: the file is there, but no
    // valid design was read from it.
    int nDesigned = 0;
    int nFileOnly = 0;
    for (int i = 0; i < doc.pGetTrussAr()->GetSize(); ++i) {
      const short nStatus = static_cast<CRTruss*>(doc.pGetTrussAr()->GetAt(i))->m_nDesignStatus;
      nDesigned += nStatus == 2 ? 1 : 0;
      nFileOnly += nStatus == 1 ? 1 : 0;
    }
    if (c.bRead) {
      EXPECT_EQ(nDesigned, 40);
      EXPECT_EQ(nGetProfileParseCount(kbi) - nParsed, 1u) << "one parse for 40 trusses";
      EXPECT_TRUE(m_reports.lines.empty());
    } else {
      EXPECT_EQ(nDesigned, 0) << "a refused file gives no design";
      EXPECT_EQ(nFileOnly, 40) << "the file is there, but holds no design read";
      EXPECT_EQ(nGetProfileParseCount(kbi), nParsed) << "never parsed";
      ASSERT_EQ(m_reports.lines.size(), 1u) << "told once for 40 trusses";
      EXPECT_NE(m_reports.lines[0].find("T1.kbi is not read"), std::string::npos) << m_reports.lines[0];
    }
  }
}

}  // namespace
