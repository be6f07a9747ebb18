// The project-file preview: the pictures of a hand-written project file are
// read without the project, fitted into the preview's box by the integer
// rules worked out below, and folders are previewed through the project
// file named after them or else the first one; files that cannot serve leave
// the preview empty, a viewer package leaves it as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/dc_record.h"
#include "services/project/open_preview.h"
#include "support/stored_bytes.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;
using stored::Words;
using stored::operator+;

// A metafile of one line from (10, 20) to (110, 70), frame 2 : 1.
Bytes LinePicture() {
  return Words({1,       88,  10, 20, 110, 70, 100, 200,     1100,    700,    0x464D4520,
                0x10000, 180, 6,  7,  0,   0,  0,   2000000, 2000000, 200000, 200000}) +
         Words({38, 28, 1, 0, 0, 0, 0}) + Words({37, 12, 1}) + Words({27, 16, 10, 20}) + Words({54, 16, 110, 70}) +
         Words({14, 20, 0, 16, 20});
}

// The start of a project file of the version: 80 bytes of header text, the
// version, then each picture record (flag and count, the bytes); a preview
// read stops there.
Bytes ProjectStart(WORD nVersion, const Bytes& first, const Bytes& second) {
  std::string header = "Tegvald project fixture";
  header.push_back('\x1A');
  Bytes b(header.begin(), header.end());
  b.resize(80, 0);
  b.push_back(static_cast<BYTE>(nVersion & 0xFF));
  b.push_back(static_cast<BYTE>(nVersion >> 8));
  for (const Bytes* p : {&first, &second}) {
    b = b + Words({1, static_cast<DWORD>(p->size())}) + *p;
  }
  return b;
}

void vWrite(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

CString Str(const fs::path& p) { return CString(p.string().c_str()); }

TEST(OpenPreview, PicturesAreFittedIntoTheBoxByHeightThenByWidthAndCentred) {
  // The box of a 117 x 138 pane less 3 pixels a side: (3, 3) to (114, 135), 111 x 132.
  const CRect box(3, 3, 114, 135);
  struct Case {
    double dAspect;
    CRect expected;
  };
  const Case cases[] = {
      // Wide: 132 high would be 264 wide; the width 111 gives 55 (55.5 cut); top 3 - (58 - 135) / 2 = 41.
      {2.0, CRect(3, 41, 114, 96)},
      // Tall: 132 high, 66 wide; left 3 - (69 - 114) / 2 = 25.
      {0.5, CRect(25, 3, 91, 135)},
      // Square: 111 by 111; top 3 - (114 - 135) / 2 = 13.
      {1.0, CRect(3, 13, 114, 124)},
      // Just narrow enough to keep the height: 132 x 0.8409 = 110.99 cut to 110; left 3 - (113 - 114) / 2 = 3.
      {0.8409, CRect(3, 3, 113, 135)},
  };
  for (const Case& c : cases) EXPECT_EQ(CRProjectPreview::rcFit(c.dAspect, box), c.expected) << c.dAspect;
}

TEST(OpenPreview, TheFirstPictureOfAHandWrittenProjectFileIsPaintedIntoThePane) {
  CTempFolder folder;
  const fs::path file = folder / "house/house.vgp";
  vWrite(file, ProjectStart(466, LinePicture(), Bytes()));
  CRProjectPreview preview;
  preview.vPreviewFile(Str(file));
  ASSERT_TRUE(preview.bHasPicture(0));
  EXPECT_FALSE(preview.bHasPicture(1)) << "a picture of no bytes is no picture";
  EXPECT_EQ(preview.GetPicture(0).GetFrame(), CRect(100, 200, 1100, 700));

  CRecordingDC dc;
  preview.vPaintPreview(dc, 0, 0, 117, 138, 0);
  const auto& records = dc.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].m_kind, CDCRecord::kRectangle);
  EXPECT_EQ(records[0].m_points, (std::vector<CPoint>{CPoint(0, 0), CPoint(117, 138)}));
  EXPECT_EQ(records[0].m_brush, CBrush(RGB(255, 255, 255)));
  EXPECT_EQ(records[0].m_pen.m_color, RGB(255, 255, 255));
  // The 2 : 1 picture fills (3, 41) to (114, 96): its line runs corner to corner.
  EXPECT_EQ(records[1].m_kind, CDCRecord::kLine);
  EXPECT_EQ(records[1].m_points, (std::vector<CPoint>{CPoint(3, 41), CPoint(114, 96)}));

  // Picture 1 is missing, and there is no picture 2: the white rectangle alone.
  for (int n : {1, 2, -1}) {
    CRecordingDC other;
    preview.vPaintPreview(other, 0, 0, 117, 138, n);
    EXPECT_EQ(other.Records().size(), 1u) << n;
  }
}

TEST(OpenPreview, FilesThatCannotServeLeaveThePreviewEmptyAndAViewerPackageLeavesItAlone) {
  CTempFolder folder;
  const fs::path good = folder / "good.vgp";
  vWrite(good, ProjectStart(466, LinePicture(), LinePicture()));
  Bytes damaged = LinePicture();
  damaged[40] = 'X';  // the signature
  const Bytes whole = ProjectStart(466, LinePicture(), Bytes());
  struct Case {
    const char* pszName;
    Bytes bytes;
    bool bWrite;
  };
  const Case cases[] = {
      {"missing.vgp", {}, false},
      {"empty.vgp", {}, true},
      {"damaged.vgp", ProjectStart(466, damaged, Bytes()), true},
      {"too-new.vgp", ProjectStart(467, LinePicture(), Bytes()), true},
      {"too-old.vgp", ProjectStart(115, LinePicture(), Bytes()), true},
      {"cut.vgp", Bytes(whole.begin(), whole.begin() + 150), true},
  };
  for (const Case& c : cases) {
    CRProjectPreview preview;
    preview.vPreviewFile(Str(good));
    ASSERT_TRUE(preview.bHasPicture(0) && preview.bHasPicture(1));
    if (c.bWrite) vWrite(folder / c.pszName, c.bytes);
    preview.vPreviewFile(Str(folder / c.pszName));
    EXPECT_FALSE(preview.bHasPicture(0)) << c.pszName;
    EXPECT_FALSE(preview.bHasPicture(1)) << c.pszName;
  }
  // A viewer package is not read: what was shown stays.
  CRProjectPreview preview;
  preview.vPreviewFile(Str(good));
  vWrite(folder / "house.VGV", Bytes{1, 2, 3});
  preview.vPreviewFile(Str(folder / "house.VGV"));
  EXPECT_TRUE(preview.bHasPicture(0));
}

TEST(OpenPreview, AFolderIsPreviewedThroughTheFileNamedAfterItElseTheFirstProjectFile) {
  CTempFolder folder;
  vWrite(folder / "barn/zeta.vgp", ProjectStart(466, LinePicture(), Bytes()));
  vWrite(folder / "barn/barn.vgp", ProjectStart(466, Bytes(), LinePicture()));
  vWrite(folder / "shed/b.vgp", ProjectStart(466, Bytes(), LinePicture()));
  vWrite(folder / "shed/a.vgp", ProjectStart(466, LinePicture(), Bytes()));
  vWrite(folder / "shed/0.bak", ProjectStart(466, Bytes(), Bytes()));
  fs::create_directories(folder / "empty");

  EXPECT_EQ(CRProjectPreview::sFolderProjectFile(Str(folder / "barn")), Str(folder / "barn/barn.vgp"));
  EXPECT_EQ(CRProjectPreview::sFolderProjectFile(Str(folder / "shed/")), Str(folder / "shed/a.vgp"));
  EXPECT_EQ(CRProjectPreview::sFolderProjectFile(Str(folder / "empty")), CString());

  CRProjectPreview preview;
  preview.vPreviewFolder(Str(folder / "barn"));
  EXPECT_FALSE(preview.bHasPicture(0));
  EXPECT_TRUE(preview.bHasPicture(1));
  preview.vPreviewFolder(Str(folder / "shed"));
  EXPECT_TRUE(preview.bHasPicture(0));
  EXPECT_FALSE(preview.bHasPicture(1));
  // A folder without a project file keeps the pictures shown.
  preview.vPreviewFolder(Str(folder / "empty"));
  EXPECT_TRUE(preview.bHasPicture(0));
}

}  // namespace
