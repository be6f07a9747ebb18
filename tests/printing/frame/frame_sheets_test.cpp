// Whole sheets of the shipped page frame and of sound templates, drawn on a
// recording device and compared call by call with the drawings stored in
// tests/data/frames: anything the interpreter or the texts' drawing moves,
// adds or drops shows here. Today's date stands as "<today>" in them.
//
// TEGVALD_WRITE_FIXTURES=1 stores the drawings anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "document/vogdoc.h"
#include "platform/dc_record.h"
#include "printing/frame/frame_form.h"
#include "services/records/notes.h"
#include "util/instr.h"
#include "wiring/install_model.h"

namespace {

const char* pszSheetKind(CDCRecord::Kind kind) {
  switch (kind) {
    case CDCRecord::kLine:
      return "line";
    case CDCRecord::kPolyline:
      return "polyline";
    case CDCRecord::kPolygon:
      return "polygon";
    case CDCRecord::kRectangle:
      return "rectangle";
    case CDCRecord::kEllipse:
      return "ellipse";
    case CDCRecord::kArc:
      return "arc";
    case CDCRecord::kText:
      return "text";
    case CDCRecord::kInvertRect:
      return "invert";
    case CDCRecord::kInvertPixel:
      return "pixel";
    case CDCRecord::kFillRect:
      return "fill";
    case CDCRecord::kBitmap:
      return "bitmap";
  }
  return "?";
}

std::string SheetToday() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y%m%d", &local);
  return buffer;
}

// One line a drawing call: what it drew, where, and the state it drew with.
std::string SheetDump(const std::vector<CDCRecord>& records) {
  const std::string today = SheetToday();
  std::ostringstream out;
  for (const CDCRecord& r : records) {
    out << pszSheetKind(r.m_kind);
    for (const CPoint& p : r.m_points) out << ' ' << p.x << ',' << p.y;
    if (r.m_kind == CDCRecord::kText) {
      std::string text = r.m_sText.str();
      for (size_t at = text.find(today); at != std::string::npos; at = text.find(today, at))
        text.replace(at, today.size(), "<today>");
      out << " font=" << r.m_font.m_sFaceName.str() << '/' << r.m_font.m_nHeight << '/' << r.m_font.m_nWeight << '/'
          << (r.m_font.m_bUnderline ? 1 : 0) << " align=" << r.m_nTextAlign << " \"" << text << '"';
    } else {
      out << " pen=" << r.m_pen.m_nStyle << '/' << r.m_pen.m_nWidth << '/' << r.m_pen.m_color;
    }
    out << '\n';
  }
  return out.str();
}

std::string SheetFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class FrameSheetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CRInstr::vReset();
    m_doc.vSetProjectText(0, "Main house<1>Garage<2>Shed");
    m_doc.vSetProjectText(1, "Barn<3>Loft");
    m_doc.vSetProjectText(4, "Project 17");
    m_doc.vSetProjectText(5, "Storgatan 1");
    m_doc.vSetProjectText(6, "Lund");
    m_doc.vSetCommonShort(179, 42);
  }
  void TearDown() override { CRInstr::vReset(); }

  struct Sheet {
    const char* pszName;  // of the stored drawing
    std::string text;     // the template
    int nWidth = 2970, nHeight = 2100;
    bool bReduce = false, b3D = false;
  };

  // Runs the sheet and compares its drawing with the stored one.
  void Check(const Sheet& sheet) {
    SCOPED_TRACE(sheet.pszName);
    CDeviceInfo info;
    info.m_nWidth = sheet.nWidth;
    info.m_nHeight = sheet.nHeight;
    info.m_nDpiX = info.m_nDpiY = 254;
    info.m_bPrinting = true;
    CRecordingDC dc(info);
    CGViewTransform transform;
    CRFrameForm form(&dc, &transform, &m_doc);
    form.vSetReduce(sheet.bReduce);
    form.vSet3D(sheet.b3D);
    form.vSetPageNumbers(2, 5);
    std::vector<CRFramePage> areas;
    form.vRunText(sheet.text, CRFramePage{0, 0, sheet.nWidth, -sheet.nHeight}, 0, areas, true);
    EXPECT_FALSE(form.bHitLimit());
    std::string drawn = SheetDump(dc.Records());
    for (const CRFramePage& a : areas)
      drawn += "area " + std::to_string(a.left) + ',' + std::to_string(a.top) + ' ' + std::to_string(a.right) + ',' +
               std::to_string(a.bottom) + '\n';
    const std::filesystem::path stored =
        std::filesystem::path(TEGVALD_TEST_DATA) / "frames" / (std::string(sheet.pszName) + ".rec");
    if (const char* psz = std::getenv("TEGVALD_WRITE_FIXTURES"); psz && std::string(psz) == "1") {
      std::filesystem::create_directories(stored.parent_path());
      std::ofstream(stored, std::ios::binary) << drawn;
    }
    EXPECT_EQ(drawn, SheetFile(stored));
  }

  static std::string Template(const char* pszPath) {
    return SheetFile(std::filesystem::path(TEGVALD_SOURCE_DIR) / pszPath);
  }

  // The document takes its unit and load records from the installed model when it
  // is made, so the model is installed before the document member is built.
  bool m_bModelInstalled = (vInstallModel(), true);
  CVogDoc m_doc;
};

TEST_F(FrameSheetsTest, TheShippedFrameDrawsAsStored) {
  const std::string frame = Template("data/frames/frame01.sec");
  Check({"frame01", frame});
  Check({"frame01_reduced_3d", frame, 2100, 2970, true, true});
  Check({"frame01_a3", frame, 4200, 2970});
}

TEST_F(FrameSheetsTest, SoundTemplatesDrawAsStored) {
  CRNotesAr* pNotes = m_doc.pGetNotesAr();
  ASSERT_NE(pNotes, nullptr);
  pNotes->Add(CRNotes{"Sheet", "Sheet <20> of <21> for <12>"});
  pNotes->Add(CRNotes{"Roof", "[Arial,20]\r\nRoof pitch 27\r\nSnow zone 2.5"});
  m_doc.vSetCommonShort(204, 1);
  m_doc.vSetCommonShort(215, 25);
  m_doc.vSetCommonShort(217, 1);
  m_doc.vSetCommonString(17, "Arial");
  Check({"fields", Template("tests/fuzz/corpus/frame/fields.sec")});
  Check({"for_if", Template("tests/fuzz/corpus/frame/for-if.sec"), 2100, 2970});
  Check({"notes", "TEXT_20000 100 1900 <120>\nTEXT_20001 2800 1900 <120> <20>\n"});
  // Blocks of lines: aligned to their right end, upward, with their own fonts,
  // blank and padded lines among them, and texts beyond ASCII.
  m_doc.vSetProjectText(5, "[BLOCK_ALIGN]\r\nab\r\nabcd\r\n[x\r\n\r\n  padded  \r\nend");
  m_doc.vSetProjectText(6, "[BLOCK_INVERSE_NEWLINE]\r\n[Courier,20]\r\none\r\ntwo\r\n[Arial,30,x]\r\nthree");
  m_doc.vSetProjectText(4, "Größe <13>");
  Check({"blocks",
         "TEXT_10000 1000 1000 <12>\nTEXT_15112 1500 1000 <13>\nTEXT_12021 500 500 <11>|<12>\n"
         "TEXT_10000 0 0 a < b <20> > c\nTEXT_10000 0 50 [BLOCK_ALIGN]\n"});
  Check({"blocks_reduced", "TEXT_10000 1000 1000 <12>\nTEXT_25112 1500 1000 <13>\n", 2970, 2100, true});
}

}  // namespace
