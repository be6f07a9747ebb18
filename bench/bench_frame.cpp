// Page-frame sheets drawn on a device that paints nothing: the shipped frame
// with its plain title block, a sheet of texts whose field expands into
// itself (a project text that names its own field, with line ends), and the
// same sheet with a sound project text of the same size in its place (the
// same line ends after a plain word), and one as long as a text may grow.
// Beside them, the raw counterpart on the same data: the text that sheet's
// texts expand to, split at its line ends with std::string and handed to the
// same device line by line. Each reports the lines it drew.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "document/vogdoc.h"
#include "platform/dc_record.h"
#include "printing/frame/frame_form.h"
#include "wiring/install_model.h"

namespace {

constexpr int kSheetWidth = 2970;
constexpr int kSheetHeight = 2100;
// Texts of the hostile sheet, each naming the field that expands into itself.
constexpr int kHostileJobs = 4;

CDeviceInfo BenchSheet() {
  CDeviceInfo info;
  info.m_nWidth = kSheetWidth;
  info.m_nHeight = kSheetHeight;
  info.m_nDpiX = info.m_nDpiY = 254;
  info.m_bPrinting = true;
  return info;
}

CVogDoc& BenchDoc() {
  static CVogDoc* s_pDoc = [] {
    vInstallModel();
    auto* pDoc = new CVogDoc;
    pDoc->vSetProjectText(0, "Main house<1>Garage");
    pDoc->vSetProjectText(4, "Project 17");
    pDoc->vSetProjectText(6, "Lund");
    return pDoc;
  }();
  return *s_pDoc;
}

// Project text 5 brings its own field back with a thousand line ends.
const CString& SelfExpandingText() {
  static const CString s_text = [] {
    std::string s = "<12>";
    for (int i = 0; i < 1000; ++i) s += "\r\n";
    return CString(s);
  }();
  return s_text;
}

std::string HostileTemplate() {
  std::string text;
  for (int i = 0; i < kHostileJobs; ++i) text += "TEXT_10000 100 " + std::to_string(100 + i) + " <12>\n";
  return text;
}

// A device that paints nothing and counts the text lines handed to it.
class CLineCountingDC : public CNullDC {
 public:
  using CNullDC::CNullDC;
  size_t m_nLines = 0;

 protected:
  void DoTextOut(CPoint, const CString&) override { ++m_nLines; }
};

// Runs the template and draws its texts; the number of text lines drawn.
size_t nRunSheet(const std::string& text) {
  CLineCountingDC dc(BenchSheet());
  CGViewTransform transform;
  CRFrameForm form(&dc, &transform, &BenchDoc());
  std::vector<CRFramePage> areas;
  form.vRunText(text, CRFramePage{0, 0, kSheetWidth, -kSheetHeight}, 0, areas, true);
  return dc.m_nLines;
}

// Runs the sheet over the state's iterations; its lines are the counter.
void vRunSheets(benchmark::State& state, const std::string& text) {
  size_t nLines = 0;
  for (auto _ : state) {
    nLines = nRunSheet(text);
    benchmark::DoNotOptimize(nLines);
  }
  state.counters["lines"] = static_cast<double>(nLines);
  state.counters["texts"] = kHostileJobs;
}

void BM_FrameShippedSheet(benchmark::State& state) {
  const std::filesystem::path path = std::filesystem::path(TEGVALD_SOURCE_DIR) / "data/frames/frame01.sec";
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  BenchDoc().vSetProjectText(5, "Storgatan 1");
  for (auto _ : state) benchmark::DoNotOptimize(nRunSheet(text));
}
BENCHMARK(BM_FrameShippedSheet)->Unit(benchmark::kMicrosecond);

void BM_FrameSelfExpandingTexts(benchmark::State& state) {
  BenchDoc().vSetProjectText(5, SelfExpandingText());
  vRunSheets(state, HostileTemplate());
}
BENCHMARK(BM_FrameSelfExpandingTexts)->Unit(benchmark::kMillisecond);

// The same sheet, project text 5 a sound text: a plain word where the
// self-expanding one names its field, then the same line ends, so the value
// is as many bytes (argument 0); or as long as one text may grow (argument 1).
void BM_FrameSoundTextsOfTheSameSize(benchmark::State& state) {
  std::string sound = SelfExpandingText().str();
  sound.replace(0, 4, "Lund");
  if (state.range(0) == 1) {
    const std::string block = sound;
    while (sound.size() + block.size() <= static_cast<size_t>(kMaxFrameTextLength)) sound += block;
  }
  BenchDoc().vSetProjectText(5, CString(sound));
  state.SetLabel(std::to_string(sound.size()) + " bytes");
  vRunSheets(state, HostileTemplate());
}
BENCHMARK(BM_FrameSoundTextsOfTheSameSize)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The raw counterpart: each text as long as today's cap of one text lets a
// text grow (64 KiB of the field's line ends), split and drawn line by line:
// every line (argument 0), or as many as one sheet draws (argument 1).
void BM_RawSplitAndDraw(benchmark::State& state) {
  const size_t nMaxLines = state.range(0) == 1 ? static_cast<size_t>(kMaxFrameTextLines) : SIZE_MAX;
  std::string expanded;
  while (expanded.size() < (size_t{1} << 16)) expanded += SelfExpandingText().str();
  expanded.resize(size_t{1} << 16);
  CLineCountingDC dc(BenchSheet());
  for (auto _ : state) {
    size_t nLines = 0;
    for (int n = 0; n < kHostileJobs && nLines < nMaxLines; ++n) {
      size_t nStart = 0;
      while (nLines < nMaxLines) {
        const size_t nEnd = expanded.find("\r\n", nStart);
        const CString line(expanded.substr(nStart, (nEnd == std::string::npos ? expanded.size() : nEnd) - nStart));
        dc.TextOut(100, static_cast<int>(100 - nLines), line);
        ++nLines;
        if (nEnd == std::string::npos) break;
        nStart = nEnd + 2;
      }
    }
    benchmark::DoNotOptimize(nLines);
  }
  state.counters["lines"] = static_cast<double>(dc.m_nLines / std::max<size_t>(1, state.iterations()));
  state.counters["texts"] = kHostileJobs;
}
BENCHMARK(BM_RawSplitAndDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
