// The geometry exchange file as the 3-D view reads and draws it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "fuzz/fuzz_geometry_file.h"
#include "opengl/geometry_file.h"
#include "support/fuzz_corpus.h"
#include "support/osmesa_context.h"
#include "support/temp_folder.h"

namespace {

// What one polygon of the file should read as: its points in file order, and whether its section
// lets it be drawn.
struct CExpectedPolygon {
  std::vector<CGPoint> points;
  bool bDrawn;
};

// The ASSERT checks leave only this helper, not the calling test, which goes on to its next check.
// They also guard the indexing: both counts must match before any element is read.
void vExpectPolygons(const CRGeometryFileContents& c, const std::vector<CExpectedPolygon>& expected) {
  ASSERT_EQ(c.polygons.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.polygons[i].bDrawn, expected[i].bDrawn);
    ASSERT_EQ(c.polygons[i].points.GetSize(), static_cast<int>(expected[i].points.size()));
    for (size_t k = 0; k < expected[i].points.size(); ++k) {
      EXPECT_DOUBLE_EQ(c.polygons[i].points[static_cast<int>(k)].x, expected[i].points[k].x);
      EXPECT_DOUBLE_EQ(c.polygons[i].points[static_cast<int>(k)].y, expected[i].points[k].y);
      EXPECT_DOUBLE_EQ(c.polygons[i].points[static_cast<int>(k)].z, expected[i].points[k].z);
    }
  }
}

// The points that the values 1 to 9 give once the two leading zeros of "Poly
// 0,0,1,2,3,4,5,6,7,8,9" are set aside.
const std::vector<CGPoint> kTriangle = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};

TEST(GeometryFile, SectionsDecideWhatIsReadAndWhatIsDrawn) {
  struct Case {
    const char* pszName;
    const char* pszText;
    std::vector<CExpectedPolygon> polygons;
    int nSkipped;
  };
  // The skip count covers malformed lines only: a polygon before the first header or in an unknown
  // section leaves it at 0. "Poly 0,0,1,2" has two values after the leading pair, no full point,
  // so it counts 1 and the good line after it is still read.
  const std::vector<Case> cases = {
      {"only the first token of a header counts", "$Support 3\nPoly 0,0,1,2,3,4,5,6,7,8,9\n", {{kTriangle, true}}, 0},
      {"plane and brace polygons are read, not drawn, in any letter case",
       "$pLaNe\nPoly 0,0,1,2,3,4,5,6,7,8,9\n$BRACE\nPoly 0,0,1,2,3,4,5,6,7,8,9\n",
       {{kTriangle, false}, {kTriangle, false}},
       0},
      {"blanks after the commas", "$TRUSS\nPoly 0,0, 1, 2,   3,4, 5, 6,7,8, 9\n", {{kTriangle, true}}, 0},
      {"a polygon before the first header is passed over", "Version 103\nPoly 0,0,1,2,3,4,5,6,7,8,9\n", {}, 0},
      {"an unknown section skips its polygons up to the next known header",
       "$Wall\n$Cassette 1\nPoly 0,0,1,2,3,4,5,6,7,8,9\n$Timber\nType 3\nPoly 0,0,1,2,3,4,5,6,7,8,9\n",
       {{kTriangle, true}},
       0},
      {"a value count that is no multiple of 3 skips the line",
       "$Wall\nPoly 0,0,1,2\nPoly 0,0,1,2,3,4,5,6,7,8,9\n",
       {{kTriangle, true}},
       1},
      {"a value that is no number counts as 0",
       "$Plate\nPoly 0,0,x,2,3,4,5,6,7,8,9\n",
       {{{{0, 2, 3}, {4, 5, 6}, {7, 8, 9}}, true}},
       0},
      {"carriage returns of another system's line ends",
       "$Wall\r\nPoly 0,0,1,2,3,4,5,6,7,8,9\r\n",
       {{kTriangle, true}},
       0},
      {"an empty text", "", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CRGeometryFileContents contents;
    CString sReason;
    // A skipped line is no failure: the read still succeeds and gives no reason.
    EXPECT_TRUE(bReadGeometryText(c.pszText, contents, sReason));
    EXPECT_TRUE(sReason.IsEmpty());
    vExpectPolygons(contents, c.polygons);
    EXPECT_EQ(contents.nSkippedLines, c.nSkipped);
  }
}

TEST(GeometryFile, ADamagedFileIsRefusedWithItsReason) {
  const struct {
    // A std::string with an explicit length, because a plain C string would end at the embedded
    // zero byte. That byte is at index 20, within the 24 characters kept.
    std::string text;
    const char* pszReason;
  } cases[] = {
      {std::string("$Wall\nPoly 0,0,1,2,3\0,4,5,6\n", 24), "not text"},
      {"$Wall\nPoly 0,0,1,2,3,4,5,6,7,8,9\nPoly 0,0,1e999,2,3,4,5,6,7,8,9\n", "line 3: a coordinate is not a finite"},
      {"$Truss\nPoly 0,0,nan,2,3,4,5,6,7,8,9\n", "line 2: a coordinate is not a finite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszReason);
    CRGeometryFileContents contents;
    CString sReason;
    EXPECT_FALSE(bReadGeometryText(c.text, contents, sReason));
    EXPECT_NE(sReason.Find(c.pszReason), -1) << sReason.c_str();
    EXPECT_TRUE(contents.polygons.empty());
  }
}

TEST(GeometryFile, AHandWrittenFileReadsAsWritten) {
  CRGeometryFileContents contents;
  CString sReason;
  // The path is joined from adjacent literals, so TEGVALD_SOURCE_DIR must expand to a string
  // literal. ASSERT stops here on a failed read, before the contents are compared.
  ASSERT_TRUE(bReadGeometryFile(CString(TEGVALD_SOURCE_DIR "/tests/data/opengl/shed.vge"), contents, sReason))
      << sReason.c_str();
  vExpectPolygons(contents, {
                                {{{0, 0, 0}, {4000, 0, 0}, {4000, 0, 2400}, {0, 0, 2400}}, true},
                                {{{0, 0, 2400}, {4000, 0, 2400}, {2000, 3000, 4200}}, false},
                                {{{100.5, -20.25, 2400}, {200, -20.25, 2400}, {150, 40, 2400}}, true},
                                {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, false},
                            });
  EXPECT_EQ(contents.nSkippedLines, 1);
}

TEST(GeometryFile, AMissingFileIsRefusedByName) {
  CRGeometryFileContents contents;
  CString sReason;
  EXPECT_FALSE(bReadGeometryFile(CString("/no/such/folder/house.vge"), contents, sReason));
  EXPECT_NE(sReason.Find("house.vge"), -1);
}

// Draws the project's file into a small picture with no camera: a polygon
// over the whole view colours the centre, a refused file leaves it clear.
class GeometryFileDrawing : public ::testing::Test {
 protected:
  // With both matrices at identity, model coordinates are clip coordinates, so a square from -1 to
  // 1 fills the view. Returns the red of one pixel, 0 where nothing was drawn over the black clear
  // colour.
  unsigned char CentreRed() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    // Lets the colour set by glColor3d act as the material while lighting is on; otherwise lit
    // faces would ignore it.
    glEnable(GL_COLOR_MATERIAL);
    glColor3d(1, 0, 0);
    vDrawGeometryFile(m_doc, &m_sReason);
    glFinish();
    unsigned char px[4] = {};
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return px[0];
  }
  // Declared first, so it is constructed before the other members and destroyed after them.
  COffscreenGl m_gl;
  CTempFolder m_folder;
  CVogDoc m_doc;
  CString m_sReason;
};

TEST_F(GeometryFileDrawing, TheFileBesideTheProjectIsDrawnAndLightingEndsOff) {
  // The square faces away from the viewer: face culling is off for it.
  m_folder.Write("house.vge", "$Wall\nPoly 0,0,-1,-1,0,-1,1,0,1,1,0,1,-1,0\n");
  // Only the path is set and no .vgp file is written: the drawing finds the .vge file of the same
  // base name in that folder.
  m_doc.SetPathName(CString((m_folder / "house.vgp").c_str()), false);
  // Switched on beforehand so that the last check can tell that the drawing gives the caller's
  // culling state back.
  glEnable(GL_CULL_FACE);
  // Any red will do, since lighting may change the shade.
  EXPECT_GT(CentreRed(), 0);
  EXPECT_TRUE(m_sReason.IsEmpty()) << m_sReason.c_str();
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

// The plane and the first polygon of the damaged file both cover the whole view, so a pixel left
// at 0 shows that the section kept the one back and that the other was not drawn before the bad
// line was met.
TEST_F(GeometryFileDrawing, PlanePolygonsAndRefusedFilesDrawNothing) {
  const struct {
    const char* pszName;
    const char* pszText;
    bool bRefused;
  } cases[] = {
      {"a plane", "$Plane\nPoly 0,0,-1,-1,0,1,-1,0,1,1,0,-1,1,0\n", false},
      {"a damaged file", "$Wall\nPoly 0,0,-1,-1,0,1,-1,0,1,1,0,-1,1,0\nPoly 0,0,inf,0,0,1,1,1,2,2,2\n", true},
      {"no file", nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    // Gives shed0, shed1 and none1. Each case has its own name, so the case without a file can't
    // pick up one written by an earlier case in the same folder.
    const std::string sName = std::string(c.pszName[0] == 'n' ? "none" : "shed") + std::to_string(c.bRefused);
    if (c.pszText) m_folder.Write(sName + ".vge", c.pszText);
    m_doc.SetPathName(CString((m_folder / (sName + ".vgp")).c_str()), false);
    EXPECT_EQ(CentreRed(), 0);
    // A reason is given exactly when the file is refused; a plane that is merely not drawn leaves
    // it empty.
    EXPECT_EQ(m_sReason.IsEmpty(), !c.bRefused);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  }
}

// Runs the fuzz entry point over the inputs stored under the name geometry_file, as part of the
// ordinary test run.
TEST(GeometryFile, FuzzCorpusReadsOrIsRefused) { vReplayFuzzCorpus("geometry_file", &nFuzzGeometryFile); }

}  // namespace
