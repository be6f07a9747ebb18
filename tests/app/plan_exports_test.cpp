// The exports of the project window: the export dialog writes the format of
// the chosen file's extension, the plan picture shows the plan without the
// marks of the selection, and the quick DXF export writes into the project
// folder under the project's name.
#include "app/mainfrm_exports.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QImage>
#include <filesystem>
#include <string>

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app_fixture.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "support/temp_folder.h"
#include "util/pathutil.h"
#include "views/vogview.h"
#include "widgets/file_dialog.h"

namespace {

namespace fs = std::filesystem;

// The last path has its dot in the folder name: "/a.dxf/plan" has no extension, so it must give
// none and not dxf.
TEST(ExportKindTest, TheExtensionPicksTheFormatInAnyCase) {
  EXPECT_EQ(eExportKindOf("/a/plan.DXF"), EExportKind::dxf);
  EXPECT_EQ(eExportKindOf("/a/plan.png"), EExportKind::picture);
  EXPECT_EQ(eExportKindOf("/a/plan.vgi"), EExportKind::macroText);
  EXPECT_EQ(eExportKindOf("/a/plan.Vgv"), EExportKind::viewerPackage);
  EXPECT_EQ(eExportKindOf("/a/plan.VGE"), EExportKind::polygons);
  EXPECT_EQ(eExportKindOf("/a/plan.emf"), EExportKind::none);
  EXPECT_EQ(eExportKindOf("/a.dxf/plan"), EExportKind::none);
}

class PlanExportsTest : public apptest::SampleProgramTest {
 protected:
  void TearDown() override {
    // The driver is set through a free function and not held by the fixture, so it is cleared
    // here; otherwise a later test's file dialog would still be answered with this test's path.
    SetFileDialogDriver(nullptr);
    SampleProgramTest::TearDown();
  }
  // The export dialog answers with this path.
  void Choose(const fs::path& path) {
    // The path is captured by value because the driver runs later, when a command opens the
    // dialog, and Choose's reference parameter is gone by then.
    SetFileDialogDriver([path](CFileDialogEx& dlg) {
      CStringArray paths;
      paths.Add(sStoredPath(CString(path.c_str())));
      dlg.vSetResult(paths, sStoredPath(CString(path.parent_path().c_str())));
      return IDOK;
    });
  }
  CTempFolder m_out;
};

TEST_F(PlanExportsTest, ThePictureShowsThePlanWithoutTheSelection) {
  const fs::path plain = m_out.Path() / "plan.png";
  Choose(plain);
  m_pFrame->vOnCommand(ID_EXPORT_CHOOSE);
  ASSERT_TRUE(fs::exists(plain));
  QImage picture(QString::fromStdString(plain.string()));
  ASSERT_FALSE(picture.isNull());
  CVogView* pView = m_pFrame->pGetActiveChildFrame()->GetView();
  EXPECT_EQ(picture.size(), pView->viewport()->size()) << "the plan as the window shows it";
  // Something is drawn: more than the background's one colour.
  const QRgb background = picture.pixel(0, 0);
  // Every second column and row is sampled, about a quarter of the pixels, and the corner pixel
  // counts as background. A one-pixel line on an odd row or column can be missed, so nDrawn is a
  // lower bound.
  int nDrawn = 0;
  for (int y = 0; y < picture.height(); y += 2)
    for (int x = 0; x < picture.width(); x += 2) nDrawn += picture.pixel(x, y) != background;
  EXPECT_GT(nDrawn, 200);
  const fs::path artifacts(TEGVALD_ARTIFACTS);
  fs::create_directories(artifacts);
  // Without overwrite_existing the copy would throw on a second run, when the artifact is already
  // there.
  fs::copy_file(plain, artifacts / "plan-export.png", fs::copy_options::overwrite_existing);

  // With every truss selected the picture is the same.
  m_pFrame->vOnCommand(ID_SELECT_ALL_TRUSSES);
  // An empty selection would make the comparison below pass without proving anything.
  ASSERT_GT(m_pDoc->m_pSelection->GetSize(), 0);
  const fs::path selected = m_out.Path() / "selected.png";
  ASSERT_TRUE(bExportPlanPicture(*pView, CString(selected.c_str())));
  // QImage compares size and pixels, so the view must not scroll, zoom or resize between the two
  // exports.
  EXPECT_EQ(QImage(QString::fromStdString(selected.string())), picture);
  EXPECT_GT(m_pDoc->m_pSelection->GetSize(), 0) << "the selection itself stays";
}

TEST_F(PlanExportsTest, TheDialogWritesDxfAndMacroTextAndNothingForOtherExtensions) {
  struct Case {
    const char* pszName;
    bool bWritten;
    const char* pszHolds;
  };
  // The empty text for plan.vgi is found at position 0 of whatever the file holds, so that row
  // checks just that the file exists. For plan.emf nothing is read.
  for (const Case& c : {Case{"plan.dxf", true, "ENTITIES"}, Case{"plan.vgi", true, ""}, Case{"plan.emf", false, ""}}) {
    SCOPED_TRACE(c.pszName);
    const fs::path path = m_out.Path() / c.pszName;
    Choose(path);
    m_pFrame->vOnCommand(ID_EXPORT_CHOOSE);
    ASSERT_EQ(fs::exists(path), c.bWritten);
    if (c.bWritten) {
      EXPECT_NE(CTempFolder::Read(path).find(c.pszHolds), std::string::npos);
    }
  }
}

TEST_F(PlanExportsTest, TheQuickDxfGoesIntoTheProjectFolder) {
  // Stored paths join their parts with backslashes, as the viewer package test below shows;
  // sNativePath gives the form that std::filesystem can look up.
  const std::string expected = sNativePath(sQuickDxfPath(*m_pDoc)).str();
  EXPECT_EQ(fs::path(expected).filename().string(), m_pDoc->sGetProjectName().str() + ".dxf");
  // The file must be absent first, or finding it after the command would not show that the command
  // wrote it.
  EXPECT_FALSE(fs::exists(expected));
  m_pFrame->vOnCommand(ID_EXPORT_DXF_QUICK);
  ASSERT_TRUE(fs::exists(expected));
  EXPECT_NE(CTempFolder::Read(expected).find("ENTITIES"), std::string::npos);
}

TEST_F(PlanExportsTest, TheQuickPolygonsGoIntoTheProjectFolderOrNothingIsLeft) {
  const std::string expected = sNativePath(sQuickExportPath(*m_pDoc, ".vge")).str();
  EXPECT_FALSE(fs::exists(expected));
  // Has to exist before the command runs, so that a message from a failed export lands in its
  // records and can be counted.
  CRScriptedMessages messages;
  m_pFrame->vOnCommand(ID_EXPORT_VGE_QUICK);
  if (!fs::exists(expected)) {
    // Without an off-screen OpenGL context (as under the offscreen platform)
    // the scene cannot be drawn: the user is told and no header-only file stays.
    EXPECT_EQ(messages.Records().size(), 1u);
    GTEST_SKIP() << "no off-screen OpenGL context here";
  }
  const std::string text = CTempFolder::Read(expected);
  // Searching backwards from position 0 can match at the very start alone, so this means "begins
  // with" and 0 is the one passing result.
  EXPECT_EQ(text.rfind("Version 103\n", 0), 0u);
  EXPECT_NE(text.find("Poly 0,0,"), std::string::npos) << "the sample's roof and trusses are polygons";
}

TEST_F(PlanExportsTest, TheViewerPackagePathComesFromTheProgramIni) {
  CTempFolder folder;
  const std::string empty = folder.Write("empty.ini", "");
  EXPECT_EQ(sGetViewerOutputPath(m_pDoc, CString(empty.c_str())),
            m_pDoc->sGetProjectDir() + "\\" + m_pDoc->sGetProjectName() + ".vgv")
      << "the project folder and name by default";
  // The folder in the ini already ends in a backslash: "/out/\" and "house.VGV" must join with
  // that single backslash, and the extension keeps its capitals.
  const std::string named = folder.Write("named.ini", "[Viewer]\nOutputPath=/out/\\\nOutputFile=house.VGV\n");
  EXPECT_EQ(sGetViewerOutputPath(m_pDoc, CString(named.c_str())), "/out/\\house.VGV");
}

}  // namespace
