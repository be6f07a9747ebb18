// Page-frame templates run on a recording device: the interpreter's lines,
// values and conditions, the reduced sheet, the texts with their control
// lines and field references, a DXF logo, and hostile templates that must
// end.
#include "printing/frame/frame_form.h"

#include <gtest/gtest.h>

#include <string>

#include "document/vogdoc.h"
#include "platform/dc_record.h"
#include "services/project/users.h"
#include "services/records/sign_block.h"
#include "support/temp_folder.h"
#include "util/instr.h"

namespace {

// A device whose pixel is 0.1 mm, so logical units and pixels agree.
CDeviceInfo FrameSheet(int nWidth, int nHeight) {
  CDeviceInfo info;
  info.m_nWidth = nWidth;
  info.m_nHeight = nHeight;
  info.m_nDpiX = info.m_nDpiY = 254;
  info.m_bPrinting = true;
  return info;
}

// The sheet's page rectangle in logical units (y up from the top edge).
CRFramePage FramePageOf(int nWidth, int nHeight) { return CRFramePage{0, 0, nWidth, -nHeight}; }

class FrameFormTest : public ::testing::Test {
 protected:
  void SetUp() override { CRInstr::vReset(); }
  void TearDown() override { CRInstr::vReset(); }
  // Runs the template on a landscape A4 sheet (or the given one).
  void Run(const std::string& text, int nWidth = 2970, int nHeight = 2100, bool bReduce = false, bool b3D = false) {
    m_pDC = std::make_unique<CRecordingDC>(FrameSheet(nWidth, nHeight));
    m_pForm = std::make_unique<CRFrameForm>(m_pDC.get(), &m_transform, &m_doc);
    m_pForm->vSetReduce(bReduce);
    m_pForm->vSet3D(b3D);
    m_areas.clear();
    m_pForm->vRunText(text, FramePageOf(nWidth, nHeight), 0, m_areas, true);
  }
  int Var(const char* pszName) {
    int n = -12345;
    EXPECT_TRUE(m_pForm->bGetVariable(pszName, n)) << pszName;
    return n;
  }
  std::vector<CDCRecord> Texts() const { return m_pDC->RecordsOf(CDCRecord::kText); }

  CVogDoc m_doc;
  CGViewTransform m_transform;
  std::unique_ptr<CRecordingDC> m_pDC;
  std::unique_ptr<CRFrameForm> m_pForm;
  std::vector<CRFramePage> m_areas;
  CTempFolder m_folder;
};

TEST_F(FrameFormTest, ValuesAndExpressionsWorkInThirtyTwoBitsFromLeftToRight) {
  Run("SETV $X $WIDTH /2 -100\n"
      "SETV $Y 5 /0\n"
      "SETV $Z 2 3 *4 MAX7 MAX100 -$Y\n"
      "SETV $BAD 1 $NOSUCH\n"
      "SETV $NEG -$X\n"
      "SETV $BIG 2000000000 *2000000000\n"
      "SETV $X $X +1\n"
      " INSTR 5 3 *4\n");
  EXPECT_EQ(Var("$X"), 2970 / 2 - 100 + 1);
  EXPECT_EQ(Var("$Y"), 5);
  EXPECT_EQ(Var("$Z"), 95);
  EXPECT_EQ(Var("$BAD"), 0);
  EXPECT_EQ(Var("$NEG"), -(2970 / 2 - 100));
  EXPECT_EQ(Var("$BIG"), 2147483647);
  EXPECT_EQ(Var("$WIDTH"), 2970);
  EXPECT_EQ(Var("$HEIGHT"), 2100);
  int n = 0;
  ASSERT_TRUE(CRInstr::bGetInstr(5, n));
  EXPECT_EQ(n, 12);
}

TEST_F(FrameFormTest, ConditionsSplitAtTheFirstAndBeforeNotIsRead) {
  struct Case {
    const char* pszCondition;
    int nWidth, nHeight;
    bool b3D;
    bool bTrue;
  };
  const Case cases[] = {
      {"NOT 3D AND PORTRAIT", 2100, 2970, false, true},
      {"NOT 3D AND PORTRAIT", 2970, 2100, false, false},
      {"NOT 3D AND PORTRAIT", 2100, 2970, true, false},
      {"3D AND NOT PORTRAIT AND 3D", 2970, 2100, true, true},
      {"3D AND PORTRAIT AND 3D", 2970, 2100, true, false},
      {"", 2970, 2100, true, false},
      {"NOSUCH", 2970, 2100, true, false},
      {"NOT NOSUCH", 2970, 2100, true, true},
      {"TYPE 1 7", 2970, 2100, false, false},
  };
  for (const Case& c : cases) {
    Run(std::string("SETV $R 0\nIF ") + c.pszCondition + "\nSETV $R 1\nELSE\nSETV $R 2\nENDIF\nSETV $S 3\n", c.nWidth,
        c.nHeight, false, c.b3D);
    EXPECT_EQ(Var("$R"), c.bTrue ? 1 : 2) << c.pszCondition << " " << c.nWidth << " " << c.b3D;
    EXPECT_EQ(Var("$S"), 3) << "ENDIF switches execution on";
  }
}

TEST_F(FrameFormTest, ForRepeatsItsBodyAndABackwardForOnlyConsumesIt) {
  Run("SETV $N 0\n"
      "FOR 1 3\n"
      "SETV $N $N 1\n"
      "FOR 1 2\n"
      "SETV $M $M 1\n"
      "END\n"
      "END\n"
      "SETV $A 0\n"
      "FOR 3 1\n"
      "SETV $A 99\n"
      "END\n"
      "SETV $B 7\n");
  EXPECT_EQ(Var("$N"), 3);
  EXPECT_EQ(Var("$A"), 0);
  EXPECT_EQ(Var("$B"), 7);
  EXPECT_FALSE(m_pForm->bHitLimit());
}

TEST_F(FrameFormTest, CommentLinesLongLinesAndTheLastLineWithoutEnd) {
  const std::string sLong = "TEXT_10000 0 0 " + std::string(85, 'a');  // 100 characters
  Run("C TEXT_10000 0 0 comment\n"
      "CONS 100 100 200 80\n"
      "  TEXT_10000 0 0 kept !! and not this\n" +
      sLong + "\nTEXT_10000 0 0 last");
  std::vector<CString> texts;
  for (const CRFormTextJob& job : m_pForm->TextJobs()) texts.push_back(job.m_sText);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "kept");
  // 79 characters: the command, two values and 64 letters; the other 21 are a line of their own.
  EXPECT_EQ(texts[1], CString(std::string(64, 'a')));
  EXPECT_EQ(texts[2], "last");
}

TEST_F(FrameFormTest, BoxLineAndFrameDrawWithTheirPensClampedToThePage) {
  Run("BOX3 0 0 $WIDTH $HEIGHT\nLINE -50 100 9999 100\nFRAME2 100 100 100 100\nBILD 100 2000 500 300\n");
  const std::vector<CDCRecord> lines = m_pDC->RecordsOf(CDCRecord::kLine);
  ASSERT_EQ(lines.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i].m_pen.m_nWidth, 3);
  // The sheet outline, from its lower-left corner (0, -2100) to (2970, 0).
  EXPECT_EQ(lines[0].m_points[0], CPoint(0, 0));
  EXPECT_EQ(lines[0].m_points[1], CPoint(2970, 0));
  EXPECT_EQ(lines[1].m_points[1], CPoint(2970, -2100));
  // The line's ends are pulled onto the page.
  EXPECT_EQ(lines[4].m_points[0], CPoint(0, -2000));
  EXPECT_EQ(lines[4].m_points[1], CPoint(2970, -2000));
  EXPECT_EQ(lines[4].m_pen.m_nWidth, 0);
  const std::vector<CDCRecord> rects = m_pDC->RecordsOf(CDCRecord::kRectangle);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].m_points[0], CPoint(100, -100));
  EXPECT_EQ(rects[0].m_points[1], CPoint(2870, -2000));
  EXPECT_EQ(rects[0].m_pen.m_nWidth, 2);
  ASSERT_EQ(m_areas.size(), 1u);
  EXPECT_EQ(m_areas[0].left, 100);
  EXPECT_EQ(m_areas[0].top, -100);
  EXPECT_EQ(m_areas[0].right, 600);
  EXPECT_EQ(m_areas[0].bottom, -400);
}

TEST_F(FrameFormTest, ATextJobResolvesItsFieldsAndKeepsItsStyle) {
  m_doc.vSetProjectText(5, "Storgatan 1");
  m_doc.vSetProjectText(6, "Lund");
  m_doc.vSetProjectText(0, "Main house<1>Garage");
  Run("TEXT_12012 100 50 Drawing <12>\nTEXT_10000 0 0 <12>/<13>\nTEXT_10000 0 0 a < b\n"
      "TEXT_10000 0 0 <101>|<401>|<0200>|<20>\nTEXT_1000 0 0 short\n");
  const std::vector<CDCRecord> texts = Texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].m_sText, "Drawing Storgatan 1");
  EXPECT_EQ(texts[0].m_points[0], CPoint(100, 50 - 2100));
  EXPECT_EQ(texts[0].m_font.m_nHeight, 12);
  EXPECT_EQ(texts[0].m_font.m_nWeight, FW_BOLD);
  EXPECT_EQ(texts[0].m_font.m_sFaceName, "Arial");
  EXPECT_EQ(texts[0].m_nTextAlign, static_cast<UINT>(TA_CENTER | TA_BASELINE));
  EXPECT_EQ(texts[1].m_sText, "Storgatan 1/Lund");
  EXPECT_EQ(texts[2].m_sText, "a < b");
  EXPECT_EQ(texts[3].m_sText, "Main house|Garage||0");
}

// A value is printed as it is: a reference inside a field's value is text,
// not a field of its own, whichever field it names.
TEST_F(FrameFormTest, AFieldsValueIsResolvedOnce) {
  struct Case {
    const char* pszValue;  // project text 5, field 12
    const char* pszTemplate;
    const char* pszPrinted;
  };
  const Case cases[] = {
      {"Gate <13>", "TEXT_10000 0 0 <12>", "Gate <13>"},
      {"<12>", "TEXT_10000 0 0 <12>|<13>", "<12>|Lund"},
      {"a<b>c", "TEXT_10000 0 0 x<12>y<13>", "xa<b>cyLund"},
  };
  m_doc.vSetProjectText(6, "Lund");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszValue);
    m_doc.vSetProjectText(5, c.pszValue);
    Run(std::string(c.pszTemplate) + "\n");
    const std::vector<CDCRecord> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].m_sText.str(), c.pszPrinted);
    EXPECT_FALSE(m_pForm->bHitLimit());
  }
}

// A block is aligned on its lines as printed: trimmed of blanks.
TEST_F(FrameFormTest, ABlockIsAlignedOnItsTrimmedLines) {
  m_doc.vSetProjectText(5, "[BLOCK_ALIGN]\r\n  ab      \r\nabcd");
  Run("TEXT_10000 1000 1000 <12>\n");
  const std::vector<CDCRecord> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].m_sText, "ab");
  // The widest trimmed line, "abcd", is 24 wide (untrimmed, "  ab      " would be 60).
  EXPECT_EQ(texts[0].m_points[0].x, 1000 - 24);
}

TEST_F(FrameFormTest, ControlLinesAlignABlockAndTurnItUpward) {
  m_doc.vSetProjectText(5, "[BLOCK_ALIGN]\r\nab\r\nabcd");
  m_doc.vSetProjectText(6, "[BLOCK_INVERSE_NEWLINE]\r\n[Courier,20]\r\none\r\ntwo");
  Run("TEXT_10000 1000 1000 <12>\nTEXT_10000 1000 1000 <13>\n");
  const std::vector<CDCRecord> texts = Texts();
  ASSERT_EQ(texts.size(), 4u);
  // The recording device measures 0.6 of the height a character: "abcd" is 24 wide.
  EXPECT_EQ(texts[0].m_sText, "ab");
  EXPECT_EQ(texts[0].m_points[0], CPoint(1000 - 24, 1000 - 2100));
  EXPECT_EQ(texts[1].m_points[0], CPoint(1000 - 24, 1000 - 2100 - 10));
  EXPECT_EQ(texts[2].m_sText, "one");
  EXPECT_EQ(texts[2].m_points[0], CPoint(1000, 1000 - 2100));
  EXPECT_EQ(texts[3].m_points[0], CPoint(1000, 1000 - 2100 + 20));
  EXPECT_EQ(texts[3].m_font.m_sFaceName, "Courier");
  EXPECT_EQ(texts[3].m_font.m_nHeight, 20);
}

TEST_F(FrameFormTest, OnlySheetsUpToThreeHundredMillimetresAreReduced) {
  struct Case {
    int nWidth, nHeight;
    double dFact;
  };
  for (const Case& c : {Case{2970, 2100, 0.707}, Case{4200, 2970, 0.707}, Case{5940, 4200, 1.0}}) {
    Run("ORIGO 1000 500\nTEXT_25000 0 0 x\n", c.nWidth, c.nHeight, true);
    EXPECT_DOUBLE_EQ(m_pForm->dGetFact(), c.dFact) << c.nWidth;
    EXPECT_DOUBLE_EQ(m_transform.dScale, 0.1 * c.dFact) << c.nWidth;
    m_transform = CGViewTransform();
  }
  Run("ORIGO 1000 500\nTEXT_25000 0 0 x\n", 2970, 2100, true);
  EXPECT_EQ(Var("$WIDTH"), 4200);
  EXPECT_EQ(Var("$HEIGHT"), 2970);
  EXPECT_EQ(m_pForm->GetOrigo(), CPoint(707, 353 - 2100));
  ASSERT_EQ(m_pForm->TextJobs().size(), 1u);
  EXPECT_EQ(m_pForm->TextJobs()[0].m_nHeight, 18);
}

TEST_F(FrameFormTest, WithoutADeviceTheTemplateOnlyCollects) {
  CRFrameForm form(nullptr, nullptr, &m_doc);
  std::vector<CRFramePage> areas;
  form.vRunText("SETV $X $WIDTH 5\nBOX 0 0 10 10\nBILD 0 0 10 10\nINSTR 3 4\nTEXT_10000 0 0 t\nLOGO 0 0 9 9 x.dxf\n",
                CRFramePage{}, 0, areas, true);
  int n = 0;
  EXPECT_TRUE(form.bGetVariable("$X", n));
  EXPECT_EQ(n, 5);
  EXPECT_EQ(areas.size(), 1u);
  EXPECT_EQ(form.TextJobs().size(), 1u);
  ASSERT_TRUE(CRInstr::bGetInstr(3, n));
  EXPECT_EQ(n, 4);
}

TEST_F(FrameFormTest, ALogoOfADxfFileDrawsItsLinesInItsRectangle) {
  m_folder.Write("logo.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n");
  m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
  Run("LOGO2 500 500 400 200 logo.dxf\nLOGO 500 500 400 200 missing.dxf\n");
  const std::vector<CDCRecord> lines = m_pDC->RecordsOf(CDCRecord::kLine);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].m_pen.m_nWidth, 2);
  // Centred on (500, 500) from the sheet corner: the rectangle 300..700 by 400..600.
  EXPECT_EQ(lines[0].m_points[0], CPoint(300, 400 - 2100));
  EXPECT_EQ(lines[0].m_points[1], CPoint(700, 600 - 2100));
  // The logo's own scale leaves the printout's transform as it was.
  EXPECT_DOUBLE_EQ(m_transform.dScale, 0.1);
}

// A BMP of 2 x 1 pixels, 24 bits.
std::string FrameTestBmp() {
  const unsigned char header[54] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                    2,   0,   0,  0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0,  0, 8, 0,
                                    0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0};
  std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
  bytes += std::string(8, '\0');
  return bytes;
}

// CONS in the first column is a comment; indented it draws the designer's
// initials when the users settings ask for them, at the left edge of its
// rectangle when the height limits the picture.
TEST_F(FrameFormTest, TheDesignersInitialsFollowTheUsersSettings) {
  m_folder.Write("US001.bmp", FrameTestBmp());
  m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
  pGetSignBlock(m_doc)->m_Signers[0].sInitialsPicture = "US001.bmp";
  CRUsersSettings& users = GetUsersSettings();
  const CRUsersSettings saved = users;
  struct Case {
    int nActive, nDesignInitials;
    size_t nPictures;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{1, 0, 0}, Case{0, 1, 0}}) {
    users.m_nActive = c.nActive;
    users.m_nDesignInitials = static_cast<short>(c.nDesignInitials);
    Run("CONS 100 100 200 80\n CONS 1000 500 400 100\n");
    const std::vector<CDCRecord> pictures = m_pDC->RecordsOf(CDCRecord::kBitmap);
    ASSERT_EQ(pictures.size(), c.nPictures) << c.nActive << c.nDesignInitials;
    if (pictures.empty()) continue;
    // The rectangle 800..1200 by 450..550 from the sheet's corner; the picture 200 x 100 at its left.
    EXPECT_EQ(pictures[0].m_points[0].x, 800);
    EXPECT_EQ(pictures[0].m_points[1].x, 1000);
  }
  users = saved;
}

TEST_F(FrameFormTest, HostileTemplatesEnd) {
  std::string deep;
  for (int i = 0; i < 30; ++i) deep += "FOR 1 2000000000\n";
  deep += "SETV $N $N 1\n";
  for (int i = 0; i < 30; ++i) deep += "END\n";
  Run(deep);
  EXPECT_TRUE(m_pForm->bHitLimit());
  Run("FOR 1 2147483647\n");
  EXPECT_TRUE(m_pForm->bHitLimit());
  Run(std::string(3'000'000, 'x'));
  EXPECT_TRUE(m_pForm->TextJobs().empty());
  // Values at the ends of the integers stay there instead of wrapping around.
  Run("ORIGO 2147483647 2147483647\nBOX 2147483647 2147483647 -2147483647 5\nFRAME 1 1 -2147483647 1\n"
      "BILD 2147483647 1 2147483647 -2147483647\nLOGO 2147483647 1 2147483647 9 x.dxf\n");
  ASSERT_EQ(m_areas.size(), 1u);
  EXPECT_EQ(m_areas[0].right, 2147483647);
  for (const CDCRecord& r : m_pDC->Records())
    for (const CPoint& p : r.m_points) EXPECT_TRUE(p.x >= 0 && p.x <= 2970 && p.y <= 0 && p.y >= -2100);
  // A field whose value names itself is replaced a bounded number of times.
  m_doc.vSetProjectText(5, "<12><12>");
  Run("TEXT_10000 0 0 <12>\n");
  ASSERT_EQ(Texts().size(), 1u);
}

TEST(FrameCaptions, TaggedSectionsRunToTheNextTag) {
  struct Case {
    const char* pszText;
    int n;
    const char* pszSection;
  };
  for (const Case& c : {Case{"Main house<1>Garage", 1, "Garage"}, Case{"a<1>b<2>c", 1, "b"}, Case{"a<1>b<2>c", 2, "c"},
                        Case{"a<1>b", 3, ""}, Case{"a<x>b<1>c", 1, "c"}, Case{"a<1", 1, ""}})
    EXPECT_EQ(sGetTaggedSection(c.pszText, c.n), c.pszSection) << c.pszText << " " << c.n;
}

}  // namespace
