// Texts whose fields expand into themselves, on the shipped frame: a project
// text that names its own field, with line ends, aligned blocks and fonts, a
// note that names it, a field that swallows a long text. Each sheet must end
// having written a bounded amount of text, while the frame itself draws as a
// sheet without those texts does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "document/vogdoc.h"
#include "platform/dc_record.h"
#include "printing/frame/frame_form.h"
#include "services/records/notes.h"
#include "util/instr.h"
#include "wiring/install_model.h"

namespace {

std::string HostileShippedFrame() {
  std::ifstream in(std::filesystem::path(TEGVALD_SOURCE_DIR) / "data/frames/frame01.sec", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class FrameHostileTextsTest : public ::testing::Test {
 protected:
  void SetUp() override { CRInstr::vReset(); }
  void TearDown() override { CRInstr::vReset(); }

  // The shipped frame followed by texts of the field; what the sheet drew.
  std::vector<CDCRecord> Run(const std::string& sTexts) {
    CDeviceInfo info;
    info.m_nWidth = 2970;
    info.m_nHeight = 2100;
    info.m_nDpiX = info.m_nDpiY = 254;
    info.m_bPrinting = true;
    CRecordingDC dc(info);
    CGViewTransform transform;
    CRFrameForm form(&dc, &transform, &m_doc);
    std::vector<CRFramePage> areas;
    form.vRunText(HostileShippedFrame() + sTexts, CRFramePage{0, 0, 2970, -2100}, 0, areas, true);
    m_bHitLimit = form.bHitLimit();
    return dc.Records();
  }

  // The document takes its unit and load records from the installed model when it
  // is made, so the model is installed before the document member is built.
  bool m_bModelInstalled = (vInstallModel(), true);
  CVogDoc m_doc;
  bool m_bHitLimit = false;
};

// What is not text: the border, the title block's lines and the logo.
std::vector<std::pair<int, std::vector<CPoint>>> NotText(const std::vector<CDCRecord>& records) {
  std::vector<std::pair<int, std::vector<CPoint>>> out;
  for (const CDCRecord& r : records)
    if (r.m_kind != CDCRecord::kText) out.emplace_back(r.m_kind, r.m_points);
  return out;
}

TEST_F(FrameHostileTextsTest, AFieldThatExpandsIntoItselfEndsWithBoundedText) {
  const std::vector<std::pair<int, std::vector<CPoint>>> frame = NotText(Run(""));
  ASSERT_FALSE(frame.empty());
  struct Case {
    const char* pszName;
    std::string text;  // project text 5, field 12
    bool bNote;        // named by a note as well, through the notes' field 120
    bool bCapped;      // ends at a cap of the sheet
  };
  const Case cases[] = {
      {"line ends", "<12>" + Repeated("\r\n", 1000), false, false},
      {"aligned blocks", "[BLOCK_ALIGN]\r\n<12>\r\nab\r\n" + Repeated("abcdefgh\r\n", 200), false, false},
      {"a font before each alignment", "[Arial,2]\r\n[BLOCK_ALIGN]\r\n<12>\r\n" + Repeated("x\r\n", 300), false, false},
      {"doubling", "<12><12>", false, false},
      {"a long text swallowed by a field", Repeated("<999>", 199) + "<" + std::string(60000, 'x') + ">", false, false},
      {"a note naming the field", "<12>" + Repeated("n", 1000), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    m_doc.vSetProjectText(5, c.text);
    std::string sTexts = Repeated("TEXT_10000 100 1000 <12>\n", 8);
    if (c.bNote) {
      CRNotesAr* pNotes = m_doc.pGetNotesAr();
      ASSERT_NE(pNotes, nullptr);
      *pNotes = CRNotesAr();
      pNotes->Add(CRNotes{"Self", "<12>"});
      m_doc.vSetCommonShort(204, 1);
      sTexts = Repeated("TEXT_10000 100 1000 <120>\n", 8);
    }
    const std::vector<CDCRecord> records = Run(sTexts);
    size_t nTexts = 0, nBytes = 0;
    for (const CDCRecord& r : records)
      if (r.m_kind == CDCRecord::kText) {
        ++nTexts;
        nBytes += r.m_sText.str().size();
      }
    EXPECT_LE(nTexts, static_cast<size_t>(kMaxFrameTextLines));
    EXPECT_LE(nBytes, kMaxFrameFieldBytes);
    // A value prints as it is: one naming its own field is not resolved
    // again, so only the notes, which resolve their own fields, reach a cap.
    EXPECT_EQ(m_bHitLimit, c.bCapped);
    EXPECT_EQ(NotText(records), frame) << "the frame draws all the same";
  }
  // Lines within the cap are drawn: the sheet writes all it may of the first text.
  m_doc.vSetProjectText(5, Repeated("\r\n", kMaxFrameTextLines + 500));
  size_t nTexts = 0;
  for (const CDCRecord& r : Run("TEXT_10000 100 1000 <12>\n")) nTexts += r.m_kind == CDCRecord::kText ? 1 : 0;
  EXPECT_EQ(nTexts, static_cast<size_t>(kMaxFrameTextLines));
}

// A sound sheet is far from the caps: every text draws, and no cap is hit.
TEST_F(FrameHostileTextsTest, ASoundSheetHitsNoCap) {
  m_doc.vSetProjectText(5, "[BLOCK_ALIGN]\r\nStorgatan 1\r\n22100 Lund");
  const std::vector<CDCRecord> records = Run(Repeated("TEXT_10000 100 1000 <12> <20>\n", 100));
  size_t nTexts = 0;
  for (const CDCRecord& r : records) nTexts += r.m_kind == CDCRecord::kText ? 1 : 0;
  EXPECT_FALSE(m_bHitLimit);
  EXPECT_GE(nTexts, 200u);
}

}  // namespace
