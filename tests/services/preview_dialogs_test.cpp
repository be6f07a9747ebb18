// The project-file preview in the dialogs: the search previews the row
// chosen (once per row), the archiving dialog the project folder chosen, and
// the panes paint the pictures only while the preview is switched on.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QThread>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "dialogs/archive_dlg.h"
#include "dialogs/preview_dlg.h"
#include "dialogs/search_dlg.h"
#include "platform/dc_record.h"
#include "platform/messages.h"
#include "support/qt_app.h"
#include "support/stored_bytes.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;
using stored::Words;
using stored::operator+;

// A metafile of one line, frame 2 : 1.
Bytes LinePicture() {
  Bytes b = Words({1,       88,  10, 20, 110, 70, 100, 200,     1100,    700,    0x464D4520,
                   0x10000, 180, 6,  7,  0,   0,  0,   2000000, 2000000, 200000, 200000});
  // The records are appended in this order behind the header. The size of the whole vector is what
  // vWriteProjectStart stores in front of the picture.
  for (const Bytes& r : {Words({38, 28, 1, 0, 0, 0, 0}), Words({37, 12, 1}), Words({27, 16, 10, 20}),
                         Words({54, 16, 110, 70}), Words({14, 20, 0, 16, 20})})
    b.insert(b.end(), r.begin(), r.end());
  return b;
}

// A project file up to its project texts (what the search and the preview
// read): header, version 466, the first picture (or none), no second one,
// then the 14 project texts, the first one given.
void vWriteProjectStart(const fs::path& path, bool bPicture, const std::string& sText) {
  std::string header = "Tegvald project fixture\x1A";
  Bytes b(header.begin(), header.end());
  // Pads the header to a fixed 80 bytes, so the version starts at offset 80 however long the text
  // is.
  b.resize(80, 0);
  // The version goes in low byte first: 466 is 0x1D2, so 0xD2 is followed by 0x01.
  b.push_back(466 & 0xFF);
  b.push_back(466 >> 8);
  const Bytes picture = bPicture ? LinePicture() : Bytes();
  // The picture's byte count precedes its data. Without a picture the count is 0 and the insert
  // below adds nothing.
  const Bytes first = Words({1, static_cast<DWORD>(picture.size())});
  b.insert(b.end(), first.begin(), first.end());
  b.insert(b.end(), picture.begin(), picture.end());
  const Bytes second = Words({1, 0});
  b.insert(b.end(), second.begin(), second.end());
  // The number of texts takes two bytes, low byte first: 14, then 0.
  b.push_back(14);
  b.push_back(0);
  // The length is a single byte, so sText may have at most 255 characters; "Villa Berg" stores 10.
  b.push_back(static_cast<BYTE>(sText.size()));
  b.insert(b.end(), sText.begin(), sText.end());
  // The other 13 texts are empty, each just a length byte of 0.
  for (int i = 1; i < 14; ++i) b.push_back(0);
  // An ofstream creates the file but not its folders, so they must exist first.
  fs::create_directories(path.parent_path());
  // The stream is a temporary, closed at the end of this statement, so the file is complete when
  // the function returns.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST(PreviewDialogs, TheSearchPreviewsTheChosenRowAndPaintsOnlyWhileSwitchedOn) {
  TestQtApp();
  CRScriptedMessages messages;
  CTempFolder folder;
  vWriteProjectStart(folder / "p/house/house.vgp", true, "Villa Berg");
  vWriteProjectStart(folder / "p/barn/barn.vgp", false, "Berg barn");
  CRSearchProjectDlg dlg(CString((folder / "vog.ini").c_str()), CString((folder / "p").c_str()));
  ASSERT_TRUE(dlg.bInitialize());
  // The lower-case word has to find both "Villa Berg" and "Berg barn", which gives the two rows
  // expected below.
  static_cast<QLineEdit*>(dlg.GetDlgItem(CRSearchProjectDlg::kIdWords))->setText("berg");
  dlg.OnSearch();
  QElapsedTimer timer;
  // The search goes on while events are pumped. The limit of 10 seconds keeps a search that never
  // ends from hanging the test.
  timer.start();
  while (dlg.bIsSearching() && timer.elapsed() < 10000) vPumpEvents(10);
  ASSERT_EQ(2, dlg.nGetRowCount());
  // Sorting by the first column fixes the order: barn becomes row 0 and house row 1, whichever was
  // found first.
  dlg.OnHeaderClick(0);
  auto* pList = static_cast<QTreeWidget*>(dlg.GetDlgItem(CRSearchProjectDlg::kIdList));
  ASSERT_EQ(CString("barn"), dlg.sGetCell(0, 0));

  EXPECT_FALSE(dlg.GetPreview().bHasPicture(0)) << "nothing chosen yet";
  pList->setCurrentItem(pList->topLevelItem(1));  // house
  EXPECT_TRUE(dlg.GetPreview().bHasPicture(0));
  pList->setCurrentItem(pList->topLevelItem(0));  // barn: no pictures
  EXPECT_FALSE(dlg.GetPreview().bHasPicture(0));

  // The panes: a frame each, and the picture's white box and line inside the first one.
  pList->setCurrentItem(pList->topLevelItem(1));
  CRPreviewFrames* pFrames = dlg.pGetPreviewFrames();
  ASSERT_NE(pFrames, nullptr);
  CRecordingDC on;
  // The recording context keeps the drawing calls, so the picture can be checked by its one line
  // without a screen.
  pFrames->vPaint(on);
  EXPECT_EQ(on.RecordsOf(CDCRecord::kLine).size(), 1u);
  const CRect first = pFrames->rcFrame(0);
  const auto line = on.RecordsOf(CDCRecord::kLine).at(0);
  // The bounds are one unit inside the frame at the left and right, so the line may not touch the
  // border.
  EXPECT_GE(line.m_points[0].x, first.left + 1);
  EXPECT_LE(line.m_points[1].x, first.right - 1);
  pFrames->pGetCheck()->setChecked(false);
  // A fresh recorder is used, since the first one still holds the line and rectangles painted with
  // the preview on.
  CRecordingDC off;
  pFrames->vPaint(off);
  EXPECT_TRUE(off.RecordsOf(CDCRecord::kLine).empty());
  EXPECT_TRUE(off.RecordsOf(CDCRecord::kRectangle).empty());
  EXPECT_EQ(off.RecordsOf(CDCRecord::kFillRect).size(), on.RecordsOf(CDCRecord::kFillRect).size())
      << "the frames are drawn either way";
  dlg.EndDialog(IDCANCEL);
}

TEST(PreviewDialogs, ArchivingPreviewsTheChosenFolderAndRestoringShowsNoPreview) {
  TestQtApp();
  CRScriptedMessages messages;
  CTempFolder folder;
  vWriteProjectStart(folder / "projects/house/house.vgp", true, "Villa");
  vWriteProjectStart(folder / "projects/barn/barn.vgp", false, "Barn");
  const CString sProjects((folder / "projects").c_str());
  const CString sArchive((folder / "archive").c_str());
  {
    CRArchiveProjectsDlg dlg(true, sProjects, sArchive, nullptr);
    ASSERT_TRUE(dlg.bInitialize());
    // The dialog is never shown, so isVisible() would be false for its children in any case.
    // isVisibleTo() asks whether the item would appear if the dialog did.
    EXPECT_TRUE(dlg.GetDlgItem(CRArchiveProjectsDlg::kIdPreview)->isVisibleTo(&dlg));
    auto* pList = static_cast<QTreeWidget*>(dlg.GetDlgItem(CRArchiveProjectsDlg::kIdList));
    // The rows are looked up by name, so the test does not depend on the order of the list.
    const auto house = pList->findItems("house", Qt::MatchExactly);
    const auto barn = pList->findItems("barn", Qt::MatchExactly);
    ASSERT_EQ(house.size(), 1);
    ASSERT_EQ(barn.size(), 1);
    pList->setCurrentItem(house[0]);
    EXPECT_TRUE(dlg.GetPreview().bHasPicture(0));
    // Choosing barn after house matters: its file has no picture, so the preview has to be cleared
    // and not merely left alone.
    pList->setCurrentItem(barn[0]);
    EXPECT_FALSE(dlg.GetPreview().bHasPicture(0)) << "the other folder's picture is not left standing";
    dlg.EndDialog(IDCANCEL);
  }
  {
    // The first argument false opens the dialog for restoring, where the preview item is hidden.
    CRArchiveProjectsDlg dlg(false, sProjects, sArchive, nullptr);
    ASSERT_TRUE(dlg.bInitialize());
    EXPECT_FALSE(dlg.GetDlgItem(CRArchiveProjectsDlg::kIdPreview)->isVisibleTo(&dlg));
    dlg.EndDialog(IDCANCEL);
  }
}

TEST(PreviewDialogs, TheOpenDialogPreviewsAFolderThroughItsProjectFile) {
  TestQtApp();
  CTempFolder folder;
  vWriteProjectStart(folder / "house/house.vgp", true, "Villa");
  CRPreviewFileDialog dialog(TRUE, "vgv");
  // Only the folder is given; the dialog has to find house.vgp in it.
  dialog.vPreviewFolder(CString((folder / "house").c_str()));
  EXPECT_TRUE(dialog.GetOpenPreview().Preview().bHasPicture(0));
  // A viewer package is not read: the preview stays.
  dialog.vPreviewFile(CString((folder / "other.vgv").c_str()));
  // The picture still standing is that of house.vgp, since other.vgv was never written.
  EXPECT_TRUE(dialog.GetOpenPreview().Preview().bHasPicture(0));
  // A folder without a project file clears it.
  fs::create_directories(folder / "empty");
  dialog.vPreviewFolder(CString((folder / "empty").c_str()));
  EXPECT_FALSE(dialog.GetOpenPreview().Preview().bHasPicture(0));
}

}  // namespace
