/*
 * Checks how a preview image is fitted into its box, which selections reach the preview, and when
 * its panes are painted. A fake preview logs the calls and draw rectangles it gets, so the tests
 * compare those instead of pixels. The painting test swaps the shared file dialog driver for its
 * own function, which works on the open dialog and supplies the result of DoModal.
 */
#include "widgets/preview_file_dialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <filesystem>

#include "platform/dc_record.h"
#include "platform/paths.h"
#include "source_catalogue.h"
#include "widgets_fixture.h"

namespace {

class CRFakePreview : public CAbstractPreview {
 public:
  void vClear() override { m_calls.push_back("clear"); }
  void vSetFile(const CString& path) override { m_calls.push_back("file:" + path); }
  void vSetFolder(const CString& folder) override { m_calls.push_back("folder:" + folder); }
  void vDraw(CDC&, int left, int top, int width, int height, int nPane) override {
    m_draws.push_back({nPane, CRect(left, top, left + width, top + height)});
  }
  std::vector<CString> m_calls;
  std::vector<std::pair<int, CRect>> m_draws;
};

TEST(PreviewFit, OneSideIsLimitedAndTheImageCentred) {
  CRFakePreview preview;
  // The tall image is limited by height: 136 high makes it 100 * 136 / 200 = 68 wide, and (117 -
  // 68) / 2 gives 24 as its left edge. The wide one below is 117 by 39, with its top at (136 - 39)
  // / 2 = 48.
  EXPECT_EQ(preview.rcFitImage(100, 200, 117, 136), CRect(24, 0, 92, 136));
  EXPECT_EQ(preview.rcFitImage(300, 100, 117, 136), CRect(0, 48, 117, 87));
  EXPECT_EQ(preview.rcFitImage(50, 50, 117, 136), CRect(33, 43, 83, 93));  // small images keep their size
  // Only one side is limited: a tall image overflows a narrow box sideways.
  EXPECT_EQ(preview.rcFitImage(100, 200, 20, 200), CRect(-40, 0, 60, 200));
  // An empty image gives an empty rectangle in the middle of the box, with no division by zero.
  EXPECT_EQ(preview.rcFitImage(0, 0, 10, 10), CRect(5, 5, 5, 5));
}

class PreviewDialogTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    vLoadSourceCatalogue();
  }
};

TEST_F(PreviewDialogTest, SelectionAfterAFolderChangeIsSkippedAndArchivesAreNotPreviewed) {
  std::filesystem::create_directories(m_dir / "jobs");
  const QString folder = QString::fromUtf8(sStoredPath((m_dir / "jobs").c_str()).c_str());
  CRFakePreview preview;
  CGPreviewFileDialog dialog(&preview, TRUE);
  EXPECT_EQ(dialog.nGetKind(), kPlacesProject);
  // The folder change and the skipped selection together leave only the first empty "file:". The
  // archive gives the second one, its extension matched despite the capitals. The selection made
  // with the preview off leaves no entry at all.
  dialog.OnFolderChange();
  dialog.OnFileNameChange({"C:\\a\\house.vgp"});  // right after the folder change: skipped
  dialog.OnFileNameChange({"C:\\a\\house.vgp"});
  dialog.OnFileNameChange({"C:\\a\\House.VGZ"});
  dialog.OnFileNameChange({"C:\\a\\x.vgp", folder});  // a folder among the selection wins
  dialog.vSetPreviewOn(false);
  dialog.OnFileNameChange({"C:\\a\\ignored.vgp"});
  dialog.vClearPreview();
  EXPECT_EQ(preview.m_calls, (std::vector<CString>{"file:", "file:C:\\a\\house.vgp", "file:",
                                                   "folder:" + CString(folder.toUtf8().toStdString()), "clear"}));
}

TEST_F(PreviewDialogTest, PanesAreFramedAndPaintedOnlyWithThePreviewOn) {
  CRFakePreview preview;
  CGPreviewFileDialog dialog(&preview, TRUE);
  CGPreviewPanes* pPanes = nullptr;
  auto old = SetFileDialogDriver([&](CFileDialogEx& d) {
    pPanes = static_cast<CGPreviewFileDialog&>(d).pGetPanes();
    EXPECT_TRUE(pPanes);
    // ASSERT needs a function returning void, so a missing pane is caught by hand in this lambda.
    if (!pPanes) return IDCANCEL;
    EXPECT_TRUE(pPanes->pGetCheck()->isChecked());
    CRecordingDC dc;
    pPanes->vPaint(dc);
    EXPECT_EQ(preview.m_draws.size(), 2u);
    // Four filled edges for each of the two frames make eight.
    EXPECT_EQ(dc.RecordsOf(CDCRecord::kFillRect).size(), 8u);  // the two sunken frames
    pPanes->pGetCheck()->setChecked(false);
    EXPECT_FALSE(static_cast<CGPreviewFileDialog&>(d).bPreviewOn());
    // The fake only ever adds to its list, so it is emptied to show what the next paint draws.
    preview.m_draws.clear();
    pPanes->vPaint(dc);
    EXPECT_TRUE(preview.m_draws.empty());
    // Back on: painted again without a new selection.
    pPanes->pGetCheck()->setChecked(true);
    pPanes->vPaint(dc);
    EXPECT_EQ(preview.m_draws.size(), 2u);
    return IDCANCEL;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The driver holds references to this test's locals and must not stay installed after it ends.
  SetFileDialogDriver(std::move(old));
  ASSERT_EQ(preview.m_draws.size(), 2u);
  EXPECT_EQ(preview.m_draws[0], (std::pair<int, CRect>{0, CRect(1, 21, 116, 157)}));
  // Both panes are 115 wide and 136 high; the second lies 140 lower, from 21 to 161.
  EXPECT_EQ(preview.m_draws[1], (std::pair<int, CRect>{1, CRect(1, 161, 116, 297)}));
}

}  // namespace
