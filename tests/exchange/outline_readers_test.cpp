// The outlines of the design program's "Geo_Vog" section, read from files
// written by hand: points per line and per support, and the entries skipped.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "exchange/outline_readers.h"
#include "support/temp_folder.h"

namespace {

// Equality is exact in all three coordinates, with no tolerance, so expected values must be ones a
// double holds exactly, as 250.5 is.
struct Point {
  double x, y, z;
  bool operator==(const Point&) const = default;
};

std::vector<Point> Points(const CGPointArray& a) {
  std::vector<Point> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back({a[i].x, a[i].y, a[i].z});
  return out;
}

class OutlineReadersTest : public ::testing::Test {
 protected:
  // Each call replaces the same file. The temporary stream closes at the end of its statement,
  // which puts the text on disk before the path is handed out.
  CString File(const char* pszText) {
    const auto path = m_folder / "truss.kbw";
    std::ofstream(path) << pszText;
    return CString(path.c_str());
  }
  CTempFolder m_folder;
};

TEST_F(OutlineReadersTest, SurfaceLinesGiveTwoPointsEachAndMissingOnesNone) {
  const CString sPath = File(
      "[Geo_Vog]\r\n"
      "Surf_No=3\r\n"
      "Surf_1=0,0,5000,2000\r\n"
      "Surf_3= 5000 , 2000 ,10000\r\n");  // three numbers: skipped
  CGPointArray out;
  vReadSurfaceOutline(sPath, out);
  EXPECT_EQ(Points(out), (std::vector<Point>{{0, 0, 0}, {5000, 0, 2000}}));
}

TEST_F(OutlineReadersTest, SupportsRunFromTheirStartOverTheirWidthAtTheirHeight) {
  // The second number is the height, the third the start and the fourth the width: Sup_2 runs from
  // 7900 to 7900 + 100 = 8000 at z 250.5, with y 0.
  const CString sPath = File(
      "[Geo_Vog]\r\n"
      "Sup_No=2\r\n"
      "Sup_1=1, 0, 100, 90\r\n"
      "Sup_2=2,250.5,7900,100\r\n");
  CGPointArray out;
  out.Add(CGPoint(-1, -1, -1));  // the readers only append
  vReadSupportOutline(sPath, out);
  EXPECT_EQ(Points(out),
            (std::vector<Point>{{-1, -1, -1}, {100, 0, 0}, {190, 0, 0}, {7900, 0, 250.5}, {8000, 0, 250.5}}));
}

TEST_F(OutlineReadersTest, NoCountOrNoFileMeansNoPoints) {
  CGPointArray out;
  // Surf_1 is well formed here, but without Surf_No it gives no points.
  vReadSurfaceOutline(File("[Geo_Vog]\r\nSurf_1=0,0,1,1\r\n"), out);
  vReadSupportOutline(CString((m_folder / "missing.kbw").c_str()), out);
  EXPECT_EQ(out.GetSize(), 0);
}

}  // namespace
