// The quote file: a small project written and compared with the file laid
// out by hand, key by key, from the file's description; brace pieces cut
// into stock lengths with the section prices of the design settings, a
// damaged section price refused with its reason; the path announced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bracing/brace.h"
#include "document/vogdoc.h"
#include "platform/dc_record.h"
#include "platform/ini.h"
#include "platform/registry.h"
#include "platform/service.h"
#include "printing/quote/quote_export.h"
#include "printing/quote/quote_prices.h"
#include "printing/quote/quote_print.h"
#include "printing/quote/quote_tables.h"
#include "printing/quote/quote_text.h"
#include "printing/quote/quote_writer.h"
#include "printing/records/quotation.h"
#include "quote_env.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/instr.h"

namespace {

using quotetest::CEmptyProject;

CRTruss* AddTruss(CVogDoc& doc, const char* pszMark, double x, const char* pszGroup, int nPlies) {
  auto* t = new CRTruss(&doc, CRTrussKind(0, 0));
  t->iSetMark(pszMark);
  t->vSetEnd(0, CGPoint(x, 0));
  t->vSetEnd(1, CGPoint(x, 6000));
  t->vSetPlies(nPlies, false);
  t->vSetGroup(pszGroup);
  t->vAdd(&doc);
  return t;
}

std::string Lines(const std::string& text) {
  // The file's line ends are CR LF; the fixture below is written with LF.
  std::string s;
  for (char c : text)
    if (c != '\r') s += c;
  return s;
}

TEST(QuoteWriter, ASmallProjectAsTheFileIsLaidOut) {
  CTempFolder home;
  const CScopedEnv homeEnv("TEGVALD_HOME", home.Path().c_str());
  CEmptyProject p;
  CVogDoc& doc = p.Doc();
  doc.vSetCommonShort(155, 1);
  doc.vSetCommonShort(140, 0);
  const char* texts[7] = {"Job house", "Street 1", "Town", "", "J-17", "C-3", "D-9"};
  for (int i = 0; i < 7; ++i) doc.vSetProjectText(i, texts[i]);
  AddTruss(doc, "T1", 600, "", 1);
  AddTruss(doc, "T1", 1200, "", 1);
  AddTruss(doc, "A", 1800, "West", 2);
  AddTruss(doc, "A", 2400, "West", 1);
  auto* pCrane = new CRQuoRoof;
  pCrane->vSetTypeIndex(kQuoOwnItem);
  pCrane->m_sName = "Crane";
  pCrane->m_sQuantity = "2";
  pCrane->m_dUnitPrice = 90;
  doc.pGetQuoRoofAr()->Add(pCrane);

  CRQuoteWriter writer(doc);
  ASSERT_TRUE(writer.bWrite(*doc.pGetTrussAr())) << writer.sGetError().c_str();
  const std::string path = p.Folder() / "tmp/quote.kbi";
  ASSERT_EQ(CString(path.c_str()), sGetQuotePath(doc));
  const std::string sLayer = sGetIniString("General", "Layer1", "", path.c_str()).c_str();

  // Marks of the trusses without a group, "NoPro" the multiplier; the groups
  // with their marks and pieces (2 trusses x 2 plies of the first x 1); the
  // project texts; no transport cost. No roof: every measured quantity 0.
  // The own item: index 18 written as 0, 2 per set x 1, 2 x 90. No walls,
  // no metal work, no valley trusses, no braces; the trusses on one layer.
  const std::string expected =
      "[Quote]\n"
      "Count=1\n"
      "NoPro=1\n"
      "Mark1=T1\n"
      "GroupCount=1\n"
      "Group1=West\n"
      "Text1=Job house\n"
      "Text2=Street 1\n"
      "Text3=Town\n"
      "Text4=\n"
      "JobNo=J-17\n"
      "CodeNo=C-3\n"
      "DrawNo=D-9\n"
      "TransCost=-1\n"
      "\n"
      "[West]\n"
      "Count=1\n"
      "Mark1=A\n"
      "Qty1=4\n"
      "\n"
      "[Roof]\n"
      "RidgeLength=0.000\n"
      "EavesLength=0.000\n"
      "RoofArea=0.000\n"
      "SlopedEdgeLength=0.000\n"
      "HipLength=0.000\n"
      "ValleyLength=0.000\n"
      "RoofArea2=0.000\n"
      "CoveredRoofArea=0.000\n"
      "CoveredRoofArea2=0.000\n"
      "VergeLength=0.000\n"
      "Bracing=0.00,25.000000,100.000000,4800.000000\n"
      "SteelBracing=0.00,2.000000,40.000000\n"
      "InsideCornerQty=0\n"
      "OutsideCornerQty=0\n"
      "Strongback=0.00,90.000000,35.000000,TR26\n"
      "RestraintStrap=0,0.00,30.000000,5.000000\n"
      "RestraintStrapNoggin=0.00,47.000000,72.000000\n"
      "PlasticShoe=0\n"
      "Count=1\n"
      "Item1=0,2.000000,180.000000\n"
      "Desc1=Crane\n"
      "\n"
      "[Wall]\n"
      "SideWallLength=0.000000\n"
      "HeadWallLength=0.000000\n"
      "SupportWallLength=0.000000\n"
      "InnerWallLength=0.000000\n"
      "OuterWallLength=0.000000\n"
      "FireWallLength=0.000000\n"
      "\n"
      "[Metalwork]\n"
      "Profit=0.000\n"
      "MetalworkCount=0\n"
      "\n"
      "[Valley]\n"
      "NoSet=0\n"
      "\n"
      "[General]\n"
      "LayerCount=1\n"
      "Layer1=" +
      sLayer +
      "\n"
      "\n"
      "[Bracing]\n"
      "PiecesCount=0\n"
      "MaxLength=4800.000000\n";
  EXPECT_EQ(Lines(CTempFolder::Read(path)), expected);
  EXPECT_FALSE(sLayer.empty());

  // The path is announced for the design program.
  EXPECT_EQ(sGetIniString("Export", "QuoteFile", "", "VOG.INI"), CString(path.c_str()));
  EXPECT_EQ(sReadRegString("Export", "Quote"), CString(path.c_str()));
}

TEST(QuoteWriter, BracePiecesAndTheirSectionPrices) {
  CTempFolder home;
  const CScopedEnv homeEnv("TEGVALD_HOME", home.Path().c_str());
  const struct {
    const char* pszPrice;
    const char* pszWritten;
    bool bNote;
  } cases[] = {{"1.5", "1.500000", false}, {"", "0.000000", false}, {"1,5", "0.000000", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszPrice);
    CEmptyProject p;
    CVogDoc& doc = p.Doc();
    doc.vSetCommonShort(155, 1);
    AddTruss(doc, "T1", 600, "", 1);
    // 9000 with stock of 4800 overlapping by 600: 9000 / 4200 = 2.142857: two
    // pieces of 4800 and one of 4200 x 0.142857 = 600.
    (new CRBrace(&doc, 0, CGPoint(0, 1000, 0), CGPoint(9000, 1000, 0)))->vAdd(&doc);
    p.Folder().Write("general.kbi", std::string("[Bracing]\r\n25_100=") + c.pszPrice + "\r\n");
    doc.m_pData->m_sProjectDir = CString(p.Folder().Path().string().c_str());
    CRQuoteWriter writer(doc);
    ASSERT_TRUE(writer.bWrite(*doc.pGetTrussAr()));
    const std::string path = p.Folder() / "tmp/quote.kbi";
    EXPECT_EQ(sGetIniString("Bracing", "PiecesCount", "", path.c_str()), CString("2"));
    EXPECT_EQ(sGetIniString("Bracing", "Piece_1", "", path.c_str()),
              CString("0,9600.000000,25.000000,100.000000,4800.000000,") + c.pszWritten);
    EXPECT_EQ(sGetIniString("Bracing", "Piece_2", "", path.c_str()),
              CString("0,600.000000,25.000000,100.000000,600.000000,") + c.pszWritten);
    EXPECT_EQ(writer.Notes().GetSize(), c.bNote ? 1 : 0);
    if (c.bNote) EXPECT_NE(writer.Notes()[0].Find("not a number"), -1) << writer.Notes()[0].c_str();
  }
}

TEST(QuoteWriter, NothingToQuoteWritesNothingAndAnUnsavedProjectSaysWhy) {
  CTempFolder home;
  const CScopedEnv homeEnv("TEGVALD_HOME", home.Path().c_str());
  {
    CEmptyProject p;
    CRQuoteWriter writer(p.Doc());
    EXPECT_TRUE(writer.bWrite(CObArray()));
    EXPECT_FALSE(std::filesystem::exists(p.Folder() / "tmp/quote.kbi"));
  }
  CVogDoc doc;
  CObArray trusses;
  CRTruss* t = AddTruss(doc, "T1", 600, "", 1);
  trusses.Add(t);
  CRQuoteWriter writer(doc);
  EXPECT_FALSE(writer.bWrite(trusses));
  EXPECT_FALSE(writer.sGetError().IsEmpty());
}

}  // namespace

namespace {

// A save with the automatic export writes the quote of the designed trusses
// first; the save right after a project copy does not, the next one does.
TEST(QuoteWriter, TheSaveExportsWhenAskedAndSkipsOnceAfterACopy) {
  CTempFolder home;
  const CScopedEnv homeEnv("TEGVALD_HOME", home.Path().c_str());
  ASSERT_TRUE(bWriteIniString("Quote", "AutoExport", "1", "ZuzUdezuv.ini"));
  CEmptyProject p;
  CVogDoc& doc = p.Doc();
  doc.vSetCommonShort(155, 1);
  CRTruss* pDesigned = AddTruss(doc, "T1", 600, "", 1);
  pDesigned->m_nDesignStatus = 1;
  AddTruss(doc, "T2", 1200, "", 1);  // not designed: not exported
  const std::string path = p.Folder() / "tmp/quote.kbi";

  CDocLifeCycle::vSkipNextQuotationExport();
  ASSERT_TRUE(doc.vSaveProject());
  EXPECT_FALSE(std::filesystem::exists(path)) << "the save after a copy skips the export";
  ASSERT_TRUE(doc.vSaveProject());
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(sGetIniString("Quote", "Count", "", path.c_str()), CString("1"));
  EXPECT_EQ(sGetIniString("Quote", "Mark1", "", path.c_str()), CString("T1"));
}

// Records the question before the automatic export and answers it.
class CAnsweringNameMap : public CRQuoteNameMapShell {
 public:
  explicit CAnsweringNameMap(bool bYes) : m_bYes(bYes) {}
  bool bAskUpdateNames(CVogDoc&, const CStringArray& marks) override {
    m_asked.Append(marks);
    return m_bYes;
  }
  void vUpdateNames(CVogDoc&, const CStringArray& marks) override { m_updated.Append(marks); }
  bool m_bYes;
  CStringArray m_asked, m_updated;
};

std::vector<std::string> Texts(const CStringArray& a) {
  std::vector<std::string> v;
  for (const CString& s : a) v.push_back(s.str());
  return v;
}

TEST(QuoteWriter, TheSaveOffersChangedQuantitiesBeforeItExports) {
  CTempFolder home;
  const CScopedEnv homeEnv("TEGVALD_HOME", home.Path().c_str());
  ASSERT_TRUE(bWriteIniString("Quote", "AutoExport", "1", "ZuzUdezuv.ini"));
  // T1 was sent with 1 piece and now has 2; T2 was sent as it is; T3 was
  // never sent; U is not designed, so it is neither exported nor asked about.
  const struct {
    bool bAnswer;
    std::vector<std::string> asked, updated;
    const char* pszMapT1;  // the map's T1 after the save
  } cases[] = {
      {true, {"T1", "T3"}, {"T1", "T3"}, "2"},
      {false, {"T1", "T3"}, {}, "1"},
  };
  for (const auto& c : cases) {
    CEmptyProject p;
    CVogDoc& doc = p.Doc();
    doc.vSetCommonShort(155, 1);
    for (const char* pszMark : {"T1", "T1", "T2", "T3"}) {
      CRTruss* t = AddTruss(doc, pszMark, 600, "", 1);
      t->m_nDesignStatus = 1;
      t->m_nQuantity = 1;
    }
    AddTruss(doc, "U", 600, "", 1)->m_nQuantity = 4;
    doc.pGetAllTrusses()->pGetTruss(0)->m_nQuantity = 2;
    CMapStringToString& map = *doc.pGetTrussNameMap();
    map["T1"] = "1";
    map["T2"] = "1";
    CAnsweringNameMap names(c.bAnswer);
    const TRServiceScope<CRQuoteNameMapShell> scope(&names);
    ASSERT_TRUE(doc.vSaveProject());
    EXPECT_EQ(Texts(names.m_asked), c.asked) << c.bAnswer;
    EXPECT_EQ(Texts(names.m_updated), c.updated) << c.bAnswer;
    CString sT1, sT3;
    EXPECT_TRUE(map.Lookup("T1", sT1));
    EXPECT_EQ(sT1, CString(c.pszMapT1)) << c.bAnswer;
    EXPECT_EQ(map.Lookup("T3", sT3), c.bAnswer) << "known after the update only";
    // The quote is written whatever the answer.
    EXPECT_EQ(sGetIniString("Quote", "Count", "", (p.Folder() / "tmp/quote.kbi").c_str()), CString("3"));
    // Asked once: the next save finds nothing changed after Yes.
    CAnsweringNameMap again(true);
    const TRServiceScope<CRQuoteNameMapShell> second(&again);
    ASSERT_TRUE(doc.vSaveProject());
    EXPECT_EQ(again.m_asked.IsEmpty(), c.bAnswer);
  }
}

}  // namespace

namespace {

// Valley trusses in runs along the roof lines they stand on, on a gable roof
// 10 x 6 m: V1 and V2 rise from the front eaves, V3 from the back eaves, V4
// from the ridge, and V5 stands outside the roof.
TEST(QuoteWriter, ValleyTrussesInRunsAlongTheirRoofLines) {
  CTempFolder home;
  const CScopedEnv homeEnv("TEGVALD_HOME", home.Path().c_str());
  CEmptyProject p;
  CVogDoc& doc = p.Doc();
  doc.vSetCommonShort(155, 1);
  const int sides[] = {0, 2};
  quotetest::vAddRoof(doc, 10000, 6000, 30, sides, 2, 2500, 0);
  const struct {
    const char* pszMark;
    CGPoint a, b;
  } valleys[] = {{"V1", {1000, 0}, {1000, 2000}},
                 {"V3", {1000, 6000}, {1000, 4000}},
                 {"V2", {2000, 0}, {2000, 2000}},
                 {"V4", {3000, 3000}, {3000, 3500}},
                 {"V5", {20000, 0}, {20000, 2000}}};
  for (const auto& v : valleys) {
    auto* t = new CRTruss(&doc, CRTrussKind(0, 4));
    t->iSetMark(v.pszMark);
    t->vSetEnd(0, v.a);
    t->vSetEnd(1, v.b);
    t->vAdd(&doc);
  }
  CRQuoteWriter writer(doc);
  ASSERT_TRUE(writer.bWrite(*doc.pGetTrussAr()));
  const std::string path = p.Folder() / "tmp/quote.kbi";
  const struct {
    const char* pszKey;
    const char* pszValue;
  } keys[] = {{"NoSet", "4"}, {"Set1", "V1,V2"}, {"Set2", "V3"}, {"Set3", "V4"}, {"Set4", "V5"}};
  for (const auto& k : keys)
    EXPECT_EQ(sGetIniString("Valley", k.pszKey, "", path.c_str()), CString(k.pszValue)) << k.pszKey;
}

}  // namespace

namespace {

// The roof lines as the text dialog inserts them: the kind's name where a
// line has no description, the corrected quantity with its unit, the price;
// in fixed-font tags when asked.
TEST(QuoteText, TheRoofLinesTable) {
  CTempFolder home;
  const CScopedEnv homeEnv("TEGVALD_HOME", home.Path().c_str());
  CEmptyProject p;
  CVogDoc& doc = p.Doc();
  doc.vSetCommonShort(155, 1);
  auto* pCrane = new CRQuoRoof;
  pCrane->vSetTypeIndex(kQuoOwnItem);
  pCrane->m_sName = "Crane";
  pCrane->m_sUnit = "h";
  pCrane->m_sQuantity = "2";
  pCrane->m_dUnitPrice = 90;
  doc.pGetQuoRoofAr()->Add(pCrane);
  auto* pRidge = new CRQuoRoof;
  pRidge->vSetTypeIndex(1);
  doc.pGetQuoRoofAr()->Add(pRidge);
  const CString sExpected =
      "Description                          Quantity        Price\r\n"
      "Crane                                  2.00 h       180.00\r\n"
      "Ridge                                  0.00 m         0.00\r\n";
  EXPECT_EQ(sQuoRoofListText(doc, false), sExpected);
  EXPECT_EQ(sQuoRoofListText(doc, true), "<FIXEDFONT>\r\n" + sExpected + "</FIXEDFONT>");
}

}  // namespace

namespace {

// A printed page: in floor mode the timber, plate and treatment columns and
// totals are left out; the other columns and totals stay.
TEST(QuotePrintDetails, FloorModeLeavesOutTimberPlateAndTreatment) {
  CTempFolder home;
  const CScopedEnv homeEnv("TEGVALD_HOME", home.Path().c_str());
  for (const bool bFloor : {false, true}) {
    SCOPED_TRACE(bFloor ? "floor" : "roof");
    CEmptyProject p;
    CVogDoc& doc = p.Doc();
    doc.vSetCommonShort(245, bFloor ? 1 : 0);
    CRCalcTrussTable trusses;
    CRCalcTrussRow row;
    row.sName = "T1";
    row.nQuantity = 2;
    row.fig[kFigTimber] = 11.25;
    row.fig[kFigPlate] = 3.5;
    row.fig[kFigTreat] = 1.75;
    row.fig[kFigTotal] = 40;
    trusses.m_rows.push_back(row);
    CRCalcTrussRow subtotal;
    subtotal.sName = "Roof trusses";
    subtotal.nRowValue = kRowTrussSubtotal;
    trusses.m_rows.push_back(subtotal);
    CRCalcRoofTable roof;
    roof.vLoad(doc);
    CRQuotePrintData data;
    vMakeQuotePrintData(doc, trusses, roof, true, true, data);
    CRQuotePrintJob job(doc, data);
    vFreeInstr();
    // Every column and total placed, in case the page frame places none.
    for (const int n : {15, 16, 17, 18, 71, 19, 20, 10, 11, 70, 12, 60, 13, 14}) CRInstr::vSetInstr(n, 100 + 10 * n);
    CDeviceInfo device;
    device.m_nWidth = 2480;
    device.m_nHeight = 3508;
    device.m_nDpiX = device.m_nDpiY = 300;
    device.m_bPrinting = true;
    CRecordingDC dc(device);
    CPrintInfo info;
    info.m_nCurPage = 1;
    info.m_rectDraw = CRect(0, 0, 2480, 3508);
    job.vPrintPage(&dc, &info);
    std::vector<std::string> texts;
    for (const CDCRecord& r : dc.RecordsOf(CDCRecord::kText)) texts.push_back(r.m_sText.str());
    const auto printed = [&](const char* psz) { return std::find(texts.begin(), texts.end(), psz) != texts.end(); };
    // Row: timber, plate, treatment; totals: 2 x each.
    for (const char* psz : {"11.25", "3.50", "1.75", "22.50", "7.00"}) EXPECT_EQ(printed(psz), !bFloor) << psz;
    EXPECT_TRUE(printed("T1"));
    EXPECT_TRUE(printed("2"));
    EXPECT_TRUE(printed("40.00"));
    EXPECT_TRUE(printed("80.00")) << "the row total and the trusses' total";
    vFreeInstr();
  }
}

// Where the totals land: the line's default under the frame's table area,
// the items down a column with instruction 25, and every place measured from
// the sheet's corner on a printer whose printable area starts inside it.
TEST(QuotePrintTotals, TheLineTheColumnAndThePrintersBorder) {
  CTempFolder home;
  const CScopedEnv homeEnv("TEGVALD_HOME", home.Path().c_str());
  struct Case {
    const char* pszName;
    const char* pszFrame;  // the quotation's page frame
    int nLeftPx, nTopPx;   // the printable area's corner on the sheet (300 dpi)
    // Where the trusses' total (12) and the grand total (14) are printed.
    CPoint trusses, grand;
  };
  // The first item at 310, the next ones 170 on: timber 310, plate 480,
  // treatment 650, trusses 820, metal work 950, roof 1080, grand total 1230.
  const Case cases[] = {
      {"the line under the table area", "BILD 100 2800 1900 1830\n", 0, 0, CPoint(820, -2220), CPoint(1230, -2220)},
      {"the line the frame sets", "BILD 100 2800 1900 1830\nINSTR 2 -2500\n", 0, 0, CPoint(820, -2500),
       CPoint(1230, -2500)},
      {"a printer's border", "BILD 100 2800 1900 1830\n", 59, 71, CPoint(820, -2220), CPoint(1230, -2220)},
      {"a column at the line's value", "BILD 100 2800 1900 1830\nINSTR 25 1\nINSTR 2 1700\n", 0, 0, CPoint(1700, -820),
       CPoint(1700, -1230)},
      {"a column at the area's right edge", "BILD 100 2800 1900 1830\nINSTR 25 1\nINSTR 14 2400\n", 0, 0,
       CPoint(2000, -820), CPoint(2000, -2400)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CEmptyProject p;
    CVogDoc& doc = p.Doc();
    doc.m_pData->m_sProjectDir = CString((p.Folder().Path().string() + "/").c_str());
    std::ofstream(std::filesystem::path(doc.sGetSettingsDir().str()) / "quote.sqe", std::ios::binary) << c.pszFrame;
    CRQuotePrintData data;
    data.totals.dTrusses = 80;
    data.totals.dRoof = 20;
    CRQuotePrintJob job(doc, data);
    vFreeInstr();
    // An A4 sheet at 300 dpi; the printer reaches all but its border.
    CDeviceInfo device;
    device.m_nWidth = 2480 - 2 * c.nLeftPx;
    device.m_nHeight = 3508 - 2 * c.nTopPx;
    device.m_nDpiX = device.m_nDpiY = 300;
    device.m_bPrinting = true;
    device.m_nSheetWidth = 2480;
    device.m_nSheetHeight = 3508;
    device.m_nPrintableLeft = c.nLeftPx;
    device.m_nPrintableTop = c.nTopPx;
    CRecordingDC dc(device);
    CPrintInfo info;
    info.m_nCurPage = 1;
    info.m_rectDraw = CRect(0, 0, device.m_nWidth, device.m_nHeight);
    job.vPrintPage(&dc, &info);
    // A place on the sheet, in pixels from the sheet's corner.
    const auto onSheet = [&](CPoint pt) {
      dc.LPtoDP(&pt);
      return CPoint(pt.x + c.nLeftPx, pt.y + c.nTopPx);
    };
    const auto expected = [](CPoint pt) {
      return CPoint(static_cast<int>(std::lround(pt.x * 300 / 254.0)),
                    static_cast<int>(std::lround(-pt.y * 300 / 254.0)));
    };
    std::vector<CPoint> trusses, grand;
    for (const CDCRecord& r : dc.RecordsOf(CDCRecord::kText)) {
      if (r.m_sText == "80.00") trusses.push_back(onSheet(r.m_points[0]));
      if (r.m_sText == "100.00") grand.push_back(onSheet(r.m_points[0]));
    }
    ASSERT_EQ(trusses.size(), 1u);
    ASSERT_EQ(grand.size(), 1u);
    EXPECT_NEAR(trusses[0].x, expected(c.trusses).x, 1);
    EXPECT_NEAR(trusses[0].y, expected(c.trusses).y, 1);
    EXPECT_NEAR(grand[0].x, expected(c.grand).x, 1);
    EXPECT_NEAR(grand[0].y, expected(c.grand).y, 1);
    vFreeInstr();
  }
}

// Without a page frame's values the truss table holds 46 rows a column (92 a
// page) and the roof table 22 rows a page; a frame's values win.
TEST(QuotePrintLayout, DefaultsAndTheFramesValues) {
  vFreeInstr();
  EXPECT_EQ(nGetTrussRowsPerColumn(), 46);
  EXPECT_EQ(nGetRoofRowsPerPage(), 22);
  EXPECT_EQ(nGetQuoteLayout(kLayoutRoofTop), -1620);
  int x = 0;
  EXPECT_FALSE(bGetQuoteColumn(15, x)) << "no default x";
  CRInstr::vSetInstr(kLayoutTrussBottom, -1000);
  CRInstr::vSetInstr(kLayoutRowHeight, 40);
  CRInstr::vSetInstr(15, 150);
  EXPECT_EQ(nGetTrussRowsPerColumn(), 19);            // 780 / 40
  EXPECT_EQ(nGetQuoteLayout(kLayoutRoofTop), -1020);  // 20 below the truss table
  EXPECT_EQ(nGetRoofRowsPerPage(), 1230 / 40 + 1);    // 32
  EXPECT_TRUE(bGetQuoteColumn(15, x));
  EXPECT_EQ(x, 150);
  vFreeInstr();
}

}  // namespace
