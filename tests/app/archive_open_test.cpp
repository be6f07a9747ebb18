// A project archive opened in the running program: unpacked where the
// settings say, its project in a window of its own that remembers the
// archive it goes back into; a dropped archive goes to the archive opener.
#include "app/archive_open.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/dropped_files.h"
#include "app/mainfrm.h"
#include "app_fixture.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "services/project/archive_projects.h"

namespace {

namespace fs = std::filesystem;

TEST(ArchiveKindTest, VgzAndZipAreArchivesInAnyCase) {
  for (const char* psz : {"/a/house.vgz", "/a/house.ZIP", "/a/h.Vgz"}) EXPECT_TRUE(bIsProjectArchive(psz)) << psz;
  for (const char* psz : {"/a/house.vgv", "/a/house.vgp", "/a/zip", "/a.vgz/x"})
    EXPECT_FALSE(bIsProjectArchive(psz)) << psz;
  EXPECT_EQ(nDroppedFileKind("/p/old.Zip"), kDropArchive);
}

class ArchiveOpenTest : public apptest::SampleProgramTest {};

// A viewer package is a project folder packed as an archive is: renamed, the
// sample house serves as a project archive.
TEST_F(ArchiveOpenTest, AnArchiveOpensItsProjectInPlaceAndRemembersTheArchive) {
  CRScriptedMessages messages;
  const fs::path archive = m_folder.Path() / "archives/house.vgz";
  fs::create_directories(archive.parent_path());
  fs::copy_file(TEGVALD_SAMPLE, archive);
  const fs::path projects = m_folder.Path() / "projects";
  bWriteIniString("OpenArchive", "UnpackFolder", projects.c_str(), sGetProgramIni());
  const size_t nDocuments = m_app.GetDocuments().size();

  ASSERT_TRUE(bOpenProjectArchive(CString(archive.c_str()), false, m_pFrame));
  ASSERT_EQ(m_app.GetDocuments().size(), nDocuments + 1);
  CVogDoc* pDoc = m_pFrame->pGetActiveDocument();
  ASSERT_NE(pDoc, m_pDoc);
  EXPECT_EQ(fs::path(sNativePath(pDoc->GetPathName()).str()).parent_path(), projects / "house");
  EXPECT_EQ(fs::path(sNativePath(pDoc->sGetProjectDir()).str()), projects / "house");
  EXPECT_EQ(pDoc->m_bArchiveOnClose[0], 1);
  EXPECT_EQ(fs::path(pDoc->m_sArchiveName.str()), archive);
  for (const CRMessageRecord& r : messages.Records()) ADD_FAILURE() << r.nStringId << " " << r.sText;
  messages.vClear();

  // Opening it again while its project is open replaces nothing.
  EXPECT_FALSE(bOpenProjectArchive(CString(archive.c_str()), false, m_pFrame));
  EXPECT_EQ(m_app.GetDocuments().size(), nDocuments + 1);
  EXPECT_TRUE(fs::exists(fs::path(sNativePath(pDoc->GetPathName()).str())));
  ASSERT_EQ(messages.Records().size(), 1u);
  EXPECT_EQ(messages.Records()[0].nStringId, kIdsProjectIsOpen);
}

TEST_F(ArchiveOpenTest, ADamagedArchiveIsReportedAndOpensNothing) {
  CRScriptedMessages messages;
  const std::string bad = m_folder.Write("bad.vgz", std::string(500, 'x'));
  bWriteIniString("OpenArchive", "UnpackFolder", (m_folder / "projects").c_str(), sGetProgramIni());
  const size_t nDocuments = m_app.GetDocuments().size();
  EXPECT_FALSE(bOpenProjectArchive(CString(bad.c_str()), false, m_pFrame));
  EXPECT_EQ(m_app.GetDocuments().size(), nDocuments);
  ASSERT_FALSE(messages.Records().empty());
}

class CArchiveTarget : public CRDropTargets {
 public:
  bool bOpenArchive(const CString& sPath) override {
    m_opened.push_back(sPath);
    return true;
  }
  std::vector<CString> m_opened;
};

TEST_F(ArchiveOpenTest, DroppedArchivesGoToTheArchiveOpener) {
  CRScriptedMessages messages;
  CArchiveTarget target;
  const TRServiceScope<CRDropTargets> scope(&target);
  m_pFrame->vOnDroppedFiles({"/d/a.vgz", "/d/b.zip"});
  EXPECT_EQ(target.m_opened, (std::vector<CString>{"/d/a.vgz", "/d/b.zip"}));
  EXPECT_TRUE(messages.Records().empty());
}

}  // namespace
