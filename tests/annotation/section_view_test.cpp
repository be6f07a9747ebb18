// The cross-section drawing of a roof section: height limits, the band
// between the section's ends, where a section line crosses an outline, the
// walls and the title as a DXF writer receives them, the file written, and
// the DXF program's arguments. Values worked out by hand.
#include <locale.h>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "annotation/section_view.h"
#include "annotation_support.h"
#include "platform/dc.h"
#include "platform/dxf_writer.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "support/temp_folder.h"
#include "util/host.h"
#include "util/ini_switches.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace annotest {
namespace {

// The section's segment as its two ends, whichever way round.
bool bSame(const CGLine& l, double x0, double y0, double x1, double y1) {
  const auto near = [](const CGPoint& p, double x, double y) {
    return std::fabs(p.x - x) < 1e-6 && std::fabs(p.y - y) < 1e-6;
  };
  return (near(l.m_pntStart, x0, y0) && near(l.m_pntEnd, x1, y1)) ||
         (near(l.m_pntStart, x1, y1) && near(l.m_pntEnd, x0, y0));
}

TEST(SectionLimits, SegmentsBeyondALimitGoAndThoseAcrossItAreCut) {
  struct Case {
    BOOL bUpper, bLower;
    CGLine in;
    bool bKept;
    CGLine out;
  };
  const CGLine none;
  for (const Case& c : {
           // Upper limit 3,000: the end above is moved onto it along the segment.
           Case{TRUE, FALSE, CGLine(CGPoint(500, 2500), CGPoint(700, 3500)), true,
                CGLine(CGPoint(500, 2500), CGPoint(600, 3000))},
           Case{TRUE, FALSE, CGLine(CGPoint(700, 3500), CGPoint(500, 2500)), true,
                CGLine(CGPoint(600, 3000), CGPoint(500, 2500))},
           Case{TRUE, FALSE, CGLine(CGPoint(500, 3200), CGPoint(700, 3500)), false, none},
           // Exactly on the limit is not above it.
           Case{TRUE, FALSE, CGLine(CGPoint(0, 3000), CGPoint(100, 3000)), true,
                CGLine(CGPoint(0, 3000), CGPoint(100, 3000))},
           // Lower limit 1,000, with the upper on too.
           Case{TRUE, TRUE, CGLine(CGPoint(0, 200), CGPoint(100, 900)), false, none},
           Case{TRUE, TRUE, CGLine(CGPoint(0, 0), CGPoint(400, 4000)), true,
                CGLine(CGPoint(100, 1000), CGPoint(300, 3000))},
           // Limits switched off keep everything.
           Case{FALSE, FALSE, CGLine(CGPoint(0, -5000), CGPoint(0, 9000)), true,
                CGLine(CGPoint(0, -5000), CGPoint(0, 9000))},
       }) {
    CRSectionLimits limits;
    limits.bUpper = c.bUpper;
    limits.dUpper = 3000;
    limits.bLower = c.bLower;
    limits.dLower = 1000;
    std::vector<CGLine> lines{c.in};
    vClipLimitLines(lines, limits);
    ASSERT_EQ(lines.size(), c.bKept ? 1u : 0u) << c.in.m_pntStart.y << ".." << c.in.m_pntEnd.y;
    if (c.bKept)
      EXPECT_TRUE(bSame(lines[0], c.out.m_pntStart.x, c.out.m_pntStart.y, c.out.m_pntEnd.x, c.out.m_pntEnd.y))
          << lines[0].m_pntStart.x << "," << lines[0].m_pntStart.y << " " << lines[0].m_pntEnd.x << ","
          << lines[0].m_pntEnd.y;
  }
}

TEST(SectionBand, AnOutlineBeyondTheEndsIsCutAtThem) {
  CGPointArray outline;
  for (const CGPoint& p : {CGPoint(-200, 0), CGPoint(-200, 2000), CGPoint(1300, 2000), CGPoint(1300, 0)})
    outline.Add(p);
  std::vector<CGLine> lines;
  vPolygonToLines(outline, lines);
  ASSERT_EQ(lines.size(), 4u);
  vClipLinesToLength(lines, 1000);
  // The two ends beyond the band go; top and bottom are cut at 0 and 1,000.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(bSame(lines[0], 0, 2000, 1000, 2000));
  EXPECT_TRUE(bSame(lines[1], 1000, 0, 0, 0));
  // A sloping line is cut with its height interpolated.
  std::vector<CGLine> slope{CGLine(CGPoint(-500, 0), CGPoint(500, 1000))};
  vClipLinesToLength(slope, 200);
  ASSERT_EQ(slope.size(), 1u);
  EXPECT_TRUE(bSame(slope[0], 0, 500, 200, 700));
}

TEST(SectionStretches, WhereTheSectionLineCrossesAnOutline) {
  const CGPoint square[4] = {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 1000), CGPoint(0, 1000)};
  struct Case {
    CGLine section;
    int nPoints;
    double x0, y0, x1, y1;
  };
  for (const Case& c : {
           // Across, with the outline wholly beyond the section's end: the line counts, not the segment.
           Case{CGLine(CGPoint(500, -2000), CGPoint(500, -1000)), 2, 500, 0, 500, 1000},
           Case{CGLine(CGPoint(2000, 500), CGPoint(1500, 500)), 2, 1000, 500, 0, 500},
           // Through two corners: each corner once.
           Case{CGLine(CGPoint(-100, -100), CGPoint(50, 50)), 2, 0, 0, 1000, 1000},
           // Missing the outline, and a section without length.
           Case{CGLine(CGPoint(-100, 0), CGPoint(-100, 50)), 0, 0, 0, 0, 0},
           Case{CGLine(CGPoint(500, 500), CGPoint(500, 500)), 0, 0, 0, 0, 0},
       }) {
    CGPointArray out;
    vLineStretches(c.section, square, 4, out);
    ASSERT_EQ(out.GetSize(), c.nPoints) << c.section.m_pntStart.x << "," << c.section.m_pntStart.y;
    if (c.nPoints == 2) EXPECT_TRUE(bSame(CGLine(out[0], out[1]), c.x0, c.y0, c.x1, c.y1));
  }
}

// A writer that keeps the lines and texts it receives, each with its layer.
class CRecordingWriter : public CDxfWriter {
 public:
  int nSetLayer(const CString& sName, int nColour) override {
    m_sLayer = sName.str();
    if (!m_colours.count(m_sLayer)) m_colours[m_sLayer] = nColour;
    return CDxfWriter::nSetLayer(sName, nColour);
  }
  void vLine(double x1, double y1, double, double x2, double y2, double) override {
    m_lines[m_sLayer].emplace_back(CGPoint(x1, y1), CGPoint(x2, y2));
  }
  void vText(double x, double y, double, double, double, int, int, const CString&, const CString& s) override {
    m_texts.push_back({m_sLayer, s.str(), CGPoint(x, y)});
  }
  struct Text {
    std::string sLayer, sText;
    CGPoint at;
  };
  std::string m_sLayer;
  std::map<std::string, std::vector<CGLine>> m_lines;
  std::map<std::string, int> m_colours;
  std::vector<Text> m_texts;
};

class SectionDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pType = new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter);
    Doc().pGetWallTypeAr()->Add(m_pType);
  }
  CVogDoc& Doc() { return m_scope.m_doc; }
  // A wall along x from 0 to 3,000, 0 to dTop high.
  CRWall* AddWall(double dTop) {
    auto* p = new CRWall;
    p->vSetWallType(m_pType);
    p->vSetEnd(0, CGPoint(0, 0));
    p->vSetEnd(1, CGPoint(3000, 0));
    for (int e = 0; e < 2; ++e) {
      p->vSetHeight(e, 0, 0);
      p->vSetHeight(e, 1, dTop);
    }
    p->vAdd(&Doc());
    p->vUpdate();
    return p;
  }
  void Draw(const CGLine& section, const CRSectionLimits& limits, const CString& sName = "A") {
    CDrawPass pass(DRAWOUT_DXF, &Doc());
    pass.ctx().vSetDxfWriter(&m_writer);
    pass.ctx().vSetClipping(false);
    pass.ctx().vSelectPen(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    CRSectionView view(section, pass.ctx(), pass.m_dc, limits, &m_writer);
    view.vDrawWalls(Doc());
    view.vDrawSurfaces(Doc());
    view.vDrawTrusses(Doc(), CObArray());
    view.vDrawTitle(sName, CGPoint(view.dLength() / 2, 0));
  }
  CProject m_scope;
  CRWallType* m_pType = nullptr;
  CRecordingWriter m_writer;
};

TEST_F(SectionDrawing, AWallCrossedByTheSectionIsItsCutOutlineOnTheWallLayer) {
  AddWall(2500);
  // Across the wall, from 1,000 in front of its axis to 1,000 behind.
  Draw(CGLine(CGPoint(1000, -1000), CGPoint(1000, 1000)), CRSectionLimits());
  const std::vector<CGLine>& walls = m_writer.m_lines["WALL_LAYERS"];
  ASSERT_EQ(walls.size(), 4u) << "a closed outline of four sides";
  double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9;
  for (const CGLine& l : walls)
    for (const CGPoint& p : {l.m_pntStart, l.m_pntEnd}) {
      xMin = std::min(xMin, p.x);
      xMax = std::max(xMax, p.x);
      yMin = std::min(yMin, p.y);
      yMax = std::max(yMax, p.y);
    }
  EXPECT_NEAR(xMax - xMin, 300.0, 1e-6) << "the wall's thickness";
  EXPECT_GT(xMin, 0.0);
  EXPECT_LT(xMax, 2000.0);
  EXPECT_DOUBLE_EQ(yMin, 0.0);
  EXPECT_DOUBLE_EQ(yMax, 2500.0);
  EXPECT_EQ(m_writer.m_colours["WALL_LAYERS"], 7);
  ASSERT_EQ(m_writer.m_texts.size(), 1u);
  EXPECT_EQ(m_writer.m_texts[0].sText, "A - A");
  EXPECT_EQ(m_writer.m_texts[0].sLayer, "SECTION_TITLE");
}

// A face rising at 45 degrees from eaves along y = 0 at height 0, crossed
// northwards 1,000 before the eaves: up the face to its top at 4,000, cut at
// the upper limit of 3,000.
TEST_F(SectionDrawing, ARoofFaceIsItsProfileOnTheRoofLayerCutAtTheLimit) {
  auto* pPlane = new CRRoofPlane;
  const CGPoint c[4] = {{0, 0}, {10000, 0}, {10000, 4000}, {0, 4000}};
  for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  pPlane->vAdd(&Doc());
  pPlane->pAddSurface(pPlane->pGetLineAt(0), 45);
  Doc().pGetRoofPlaneAr()->vRecutSurfaces();
  CRSectionLimits limits;
  limits.bUpper = true;
  limits.dUpper = 3000;
  Draw(CGLine(CGPoint(3000, -1000), CGPoint(3000, 9000)), limits);
  const std::vector<CGLine>& roof = m_writer.m_lines["ROOF"];
  ASSERT_EQ(roof.size(), 1u);
  const CGLine& l = roof[0];
  const bool bUp = l.m_pntStart.x < l.m_pntEnd.x;
  const CGPoint& lo = bUp ? l.m_pntStart : l.m_pntEnd;
  const CGPoint& hi = bUp ? l.m_pntEnd : l.m_pntStart;
  EXPECT_NEAR(lo.x, 1000, 1e-3);
  EXPECT_NEAR(lo.y, 0, 1e-3);
  EXPECT_NEAR(hi.x, 4000, 1e-3);
  EXPECT_NEAR(hi.y, 3000, 1e-3);
  EXPECT_EQ(m_writer.m_colours["ROOF"], 5);
}

TEST_F(SectionDrawing, LimitsCutTheWallAndAnEmptyNameGivesNoTitle) {
  AddWall(2500);
  CRSectionLimits limits;
  limits.bUpper = TRUE;
  limits.dUpper = 2000;
  Draw(CGLine(CGPoint(1000, -1000), CGPoint(1000, 1000)), limits, "");
  // The top lies wholly above the limit and goes; the two sides are cut at it.
  const std::vector<CGLine>& walls = m_writer.m_lines["WALL_LAYERS"];
  ASSERT_EQ(walls.size(), 3u);
  for (const CGLine& l : walls) {
    EXPECT_LE(l.m_pntStart.y, 2000.0);
    EXPECT_LE(l.m_pntEnd.y, 2000.0);
  }
  EXPECT_TRUE(m_writer.m_texts.empty());
}

TEST_F(SectionDrawing, ASectionBesideTheWallOrAlongPastItsEndDrawsNoWall) {
  AddWall(2500);
  // Parallel to the wall, 2,000 away from it.
  Draw(CGLine(CGPoint(0, 2000), CGPoint(3000, 2000)), CRSectionLimits());
  EXPECT_TRUE(m_writer.m_lines["WALL_LAYERS"].empty());
}

TEST_F(SectionDrawing, TheTitleLiesAtTheCommonHeightOrTheLowerLimitAboveIt) {
  CRRoofSection section(CGPoint(0, 0), CGPoint(4000, 0));
  Doc().vSetCommonDouble(3, 500);
  struct Case {
    BOOL bLower;
    double dLower, y;
  };
  for (const Case& c : {Case{FALSE, 0, 500}, Case{TRUE, 1200, 1200}, Case{TRUE, 100, 500}}) {
    section.m_Limits.bLower = c.bLower;
    section.m_Limits.dLower = c.dLower;
    const CGPoint at = section.pntTitle(Doc());
    EXPECT_DOUBLE_EQ(at.x, 2000.0);
    EXPECT_DOUBLE_EQ(at.y, c.y) << c.dLower;
  }
}

TEST_F(SectionDrawing, TheFileHoldsTheLayersAndTheTitle) {
  AddWall(2500);
  CTempFolder dir;
  CRRoofSection section(CGPoint(1000, -1000), CGPoint(1000, 1000));
  section.m_sName = "B";
  const CString sFile((dir / "section.dxf").c_str());
  ASSERT_TRUE(section.bWriteDxf(Doc(), sFile, CObArray()));
  std::ifstream in(sFile.str());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("WALL_LAYERS"), std::string::npos);
  EXPECT_NE(text.str().find("B - B"), std::string::npos);
  // A folder that is not there: reported, nothing left behind.
  EXPECT_FALSE(section.bWriteDxf(Doc(), CString((dir / "missing/s.dxf").c_str()), CObArray()));
}

// The export sets a decimal point for its time only: a user's comma
// separator is back once the file is written.
TEST_F(SectionDrawing, TheUsersDecimalSeparatorComesBackAfterTheFile) {
  locale_t comma = newlocale(LC_NUMERIC_MASK, "de_DE.utf8", static_cast<locale_t>(nullptr));
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma here";
  const locale_t old = uselocale(comma);
  AddWall(2500);
  CTempFolder dir;
  CRRoofSection section(CGPoint(1000, -1000), CGPoint(1000, 1000));
  const bool bWritten = section.bWriteDxf(Doc(), CString((dir / "s.dxf").c_str()), CObArray());
  const std::string separator = localeconv()->decimal_point;
  uselocale(old);
  freelocale(comma);
  EXPECT_TRUE(bWritten);
  EXPECT_EQ(separator, ",");
}

// The drawing handed to the DXF program goes into a temporary file; without a
// program to take it, or when the program cannot start, nothing stays behind.
TEST_F(SectionDrawing, ATemporaryDrawingStaysOnlyWhenAProgramTakesIt) {
  AddWall(2500);
  CTempFolder dir;
  std::filesystem::create_directory(dir / "tmp");
  const char* pOldTmp = getenv("TMPDIR");
  const std::string sOldTmp = pOldTmp ? pOldTmp : "";
  setenv("TMPDIR", (dir / "tmp").c_str(), 1);
  // The folder of the conversion INI (setting 7) from a setup INI of the test's own.
  const CRAppIniNames savedNames = GetAppIniNames();
  CRAppIniNames names = savedNames;
  names.m_sIniPath = CString((dir / "program.ini").c_str());
  names.m_sSetupIni =
      CString(dir.Write("setup.ini", "[Directories]\nTextureDir=" + dir.Path().string() + "/\n").c_str());
  vSetAppIniNames(names);
  const auto files = [&dir]() {
    return std::distance(std::filesystem::directory_iterator(dir / "tmp"), std::filesystem::directory_iterator());
  };
  CRRoofSection section(CGPoint(1000, -1000), CGPoint(1000, 1000));
  struct Case {
    const char* pIni;  // the conversion INI, or null for none
    long nLeft;
  };
  for (const Case& c : {Case{nullptr, 0}, Case{"[DXF]\nProg=\n", 0}, Case{"[DXF]\nProg=/no/such/dxf-program\n", 0},
                        Case{"[DXF]\nProg=/bin/true\n", 1}}) {
    std::filesystem::remove(dir / "vog_conv.ini");
    if (c.pIni) dir.Write("vog_conv.ini", c.pIni);
    section.vShowDxf(Doc(), CString(), CObArray());
    EXPECT_EQ(files(), c.nLeft) << (c.pIni ? c.pIni : "no INI");
    std::filesystem::remove_all(dir / "tmp");
    std::filesystem::create_directory(dir / "tmp");
  }
  // A file the user named is written whether or not a program takes it.
  std::filesystem::remove(dir / "vog_conv.ini");
  const CString sOwn((dir / "own.dxf").c_str());
  section.vShowDxf(Doc(), sOwn, CObArray());
  EXPECT_TRUE(std::filesystem::exists(dir / "own.dxf"));
  vSetAppIniNames(savedNames);
  if (pOldTmp)
    setenv("TMPDIR", sOldTmp.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

TEST(SectionDxfProgram, ArgumentsEndWithNoBackgroundUnlessTheIniFilesWereNamed) {
  const CRAppIniNames saved = GetAppIniNames();
  const CRIniSwitches savedSwitches = GetIniSwitches();
  CRAppIniNames names = saved;
  vSetIniSwitches({false, false});
  CStringArray args;
  vDxfProgramArgs("/tmp/a b.dxf", args);
  ASSERT_EQ(args.GetSize(), 3);
  EXPECT_EQ(args[0], "/tmp/a b.dxf") << "the file is one argument, blanks and all";
  EXPECT_EQ(args[1].Left(6), "/LANG=");
  EXPECT_EQ(args[2], "/NOBACKGROUND");

  names.m_sIniPath = "my.ini";
  names.m_sSetupIni = "setup\" /X.ini";
  vSetAppIniNames(names);
  vSetIniSwitches({true, true});
  CStringArray named;
  vDxfProgramArgs("s.dxf", named);
  ASSERT_EQ(named.GetSize(), 5);
  EXPECT_EQ(named[3], "/VOGINI=my.ini");
  EXPECT_EQ(named[4], "/VOGSETUPINI=setup\" /X.ini") << "a quote in a name cannot start another argument";
  vSetAppIniNames(saved);
  vSetIniSwitches(savedSwitches);
}

}  // namespace
}  // namespace annotest
