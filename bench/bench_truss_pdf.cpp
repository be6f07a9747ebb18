// The truss printout into a PDF file beside its raw counterpart on the same
// pages, so one run gives the ratio: N designed trusses (N = 10, 100, 1,000),
// one page each.
//
// BM_TrussPdf prints every page through the truss print job, the one print
// job and the Qt print target (a QPrinter writing PDF at its high
// resolution), exactly as the printout's PDF part does: per page it takes the
// truss found for the page (once per run), reads the truss's exchange file
// for its members, fits them to the page and draws the page's four texts and
// the member polygons through the drawing context.
//
// BM_TrussPdfRaw draws the same pages with a bare QPainter on a QPdfWriter of
// the same page layout (the sheet turned as the application's printer turns
// it) and resolution: the same four texts at the same places in the same
// font and colour (black, as the context writes them), the ascent measured
// once per page as the context measures it, the same member polygons in
// device pixels with the context's pen (one pixel, cosmetic, round ends and
// joins) and the picture's brush (solid light yellow). Per page it reads the
// page's design file, splits it into keys and reads its members' numbers,
// the least any drawing of them does. It leaves out: the truss lookup,
// building the members from their numbers and fitting them to the page (done
// once before timing), the keys a drawing of the members reads besides their
// numbers (origin, chamfers, housings, cambers, profiles, holes: absent in
// these files, each still looked up), the INI service's own work (the file's
// status, the kept texts and the read scope's tables, the index of each
// file), the context's state and its gathering of painter operations, the
// print job's page loop (abort check, a context made for each page and
// ended with it, its state saved and given back, the painter's state given
// back at the page's end), and the printout's heap settings: while a print
// document is open the print target lets the heap serve and keep the PDF
// writer's page buffers (two of 16 MB, mostly untouched, and the
// compressor's state), which the raw side takes afresh from the system for
// every page (mapped, faulted in and zeroed, given back).
//
// Peak memory: before each benchmark the process's peak resident size is
// reset (/proc/self/clear_refs, after the free heap was handed back), and
// after it "peak_rise_MB" is that peak less the resident size at the start;
// "maxrss_MB" is getrusage's RU_MAXRSS after the run. A rise that does not
// grow with the pages shows the pages are streamed into the file, not held.
//
// Three runs of three interleaved repetitions each (taskset to one idle
// core, --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
// --benchmark_min_time=1), the median of each run; Release -O1, offscreen,
// CPU time, on a machine shared with other builds (load 2.4 to 3.5 on 8
// cores; one side alone moves by a tenth from run to run, by a quarter when
// a neighbour's job fills the shared cache). Per-page figures at 10 pages
// carry each document's own cost (fonts, tail) over few pages. At 100 pages
// the printout's design files and repeated texts of one repetition are still
// kept for the next one (256 files, 512 layouts); at 1,000 they are not.
// Like for like: the same heap settings on both sides
// (MALLOC_MMAP_THRESHOLD_=33554432 MALLOC_TRIM_THRESHOLD_=67108864 in the
// environment; the print target then leaves the heap as the user set it):
//   pages  printout µs/page   raw µs/page       ratio (runs)         peak rise MB printout / raw
//     10   391 / 397 / 418    373 / 385 / 403   1.05 / 1.03 / 1.04   0.47-0.49 / 0.45-0.47
//    100   110 / 120 / 109    104 / 119 / 104   1.06 / 1.01 / 1.05   0.50-0.57 / 0.41-0.49
//   1000    93 /  93 /  97     77 /  78 /  80   1.21 / 1.19 / 1.21   1.57-2.54 / 0.50-0.57
// Another set of runs a few minutes before: 1.05 / 1.02 / 1.25 (1,000 pages:
// 92 / 96 / 93 against 73 / 74 / 79).
// The default heap (the printout's heap settings on, the raw side taking its
// page buffers afresh from the system for every page):
//     10   429 / 454 / 433    430 / 409 / 395   1.00 / 1.11 / 1.10   0.30-0.38 / 0.27-0.46
//    100   121 / 124 / 110    129 / 136 / 129   0.93 / 0.91 / 0.85   0.32-0.39 / 0.37-0.46
//   1000    90 /  95 /  90     97 / 104 / 100   0.93 / 0.92 / 0.90   1.74-2.00 / 0.44-0.48
// Before the changes listed below, like for like: 1.09 / 1.12 / 1.51 (1,000
// pages: 113 / 106 / 115 against 75 / 74 / 76); default heap 1.11 / 0.93 /
// 1.00. PDF bytes: 19.6k / 19.5k, 116k / 115k, 1.09M / 1.08M.
// The peak rise at 1,000 pages is the read scope of the run (CIniReadScope)
// holding every design file it read until the run ends, about 1.7 kB a
// truss; the pages themselves are streamed (the rise stays half a megabyte
// from 10 to 100 pages on both sides; RU_MAXRSS 42 to 56 MB, mostly the
// project of 1,000 trusses). It showed as 0.5 MB before only because the
// layouts the printout then kept of every text (512 of them, one dropped for
// each new one) gave back as much memory as the held files took.
// Earlier: 1,000 pages 3.1x (302 against 98 µs), then 1.45x with the raw
// side's texts in the members' colour (a pen change a page it skipped) and
// no member numbers read.
//
// What brought the printout from 1.51 to 1.2 at 1,000 pages (each change
// checked against the PDF: pdftotext identical, the 10-page case rendered
// at 100 dpi byte-identical):
// - A label on paper leaves the painter's pen as it is: the strokes' pen
//   was set back before every label and the label's own again, and a PDF
//   page recorded the pen twice for every label.
// - A text drawn for the first time is shaped and drawn straight on its
//   baseline; only a text drawn again is laid out and kept. The page number
//   and the truss's mark are new on every page, and laying each out whole
//   (line breaking included) and keeping it cost twice their drawing.
// - Kept layouts are found by one hash of font and text, the ascent and the
//   font's name for the layouts are made once per font, and a page's context
//   takes the sizes of the font the last page measured.
// - The INI layer no longer counts each file's parses and reads under a
//   lock (only where the tests ask for it); member keys are formatted from
//   the catalogue's format once per file; a design file's path is built in
//   one piece; the picture draws its members through one buffer of pixels.
//
// Where a page's time goes now (perf, 1,000 pages, like for like, with
// zlib's time as the yardstick: the same bytes are compressed on both
// sides), the printout costs about a fifth more than a raw page: writing
// and compressing the page, drawing the texts and the PDF engine's
// polygons cost both sides the same; the page loop's own work (a context
// made and ended for each page, the painter's state given back at the page's
// end, the read scope let go) is about a tenth of a raw page, reading the
// design file about a twentieth more than the raw side's reading and
// splitting (the INI service's reading and its some fifteen look-ups, six
// of them of absent keys, against the raw side's plain split; then the
// members built from their numbers), and the picture's own side of the
// polygons (fitting and handing them through the context) a fiftieth.
// Reading the section's keys in one pass (the values of the section copied
// out, then looked up in a table of their own) instead of some fifteen
// lookups by name was tried and measured no faster: the copying costs what
// the lookups cost.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bench_ini_raw.h"
#include "designed_trusses.h"
#include "platform/printer_job.h"
#include "platform/qt/print_target.h"
#include "platform/service.h"
#include "printing/truss_printout.h"
#include "truss/chord.h"
#include "truss/truss_picture.h"
#include "wiring/install_model.h"

namespace {

// The resident size of the process in kB: "VmRSS" now, "VmHWM" its peak.
long nProcStatusKb(const char* pszKey) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(pszKey) + ":";
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  return 0;
}

// Watches the peak resident size over one benchmark.
class CPeakMemory {
 public:
  CPeakMemory() {
    // Heap left free by what ran before goes back first, so that memory the
    // run holds shows as a rise and is not hidden in reused free blocks.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    m_nStartKb = nProcStatusKb("VmRSS");
  }
  void vReport(benchmark::State& state) const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rise_MB"] = static_cast<double>(nProcStatusKb("VmHWM") - m_nStartKb) / 1024.0;
    state.counters["maxrss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  }

 private:
  long m_nStartKb = 0;
};

// A project of n designed trusses T1..Tn, each with its exchange file of
// seven members, and the print list of their pages (configuration "Standard").
struct CPrintoutProject {
  std::filesystem::path folder;
  CVogDoc doc;
  std::vector<CRTrussPrintPage> pages;
  explicit CPrintoutProject(int n) {
    folder = std::filesystem::temp_directory_path() /
             ("tegvald-bench-trusspdf-" + std::to_string(::getpid()) + "-" + std::to_string(n));
    std::filesystem::create_directories(folder);
    doc.m_pData->m_sProjectDir = CString(folder.string().c_str());
    for (int i = 1; i <= n; ++i) {
      const CString sMark = CString::Formatted("T%d", i);
      vWriteDesignFile(folder / (sMark.str() + ".kbi"));
      auto* p = new CRTruss(&doc, CRTrussKind(0, 0));
      p->iSetMark(sMark);
      p->vDesignNameFromMark();
      p->m_pntEnd[0] = CGPoint((i % 100) * 600.0, (i / 100) * 10000.0);
      p->m_pntEnd[1] = CGPoint((i % 100) * 600.0, (i / 100) * 10000.0 + 8000);
      doc.pGetTrussAr()->Add(p);
      pages.push_back({"All trusses", sMark, 0});
    }
  }
  ~CPrintoutProject() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string sPdf(const char* pszName) const { return (folder / pszName).string(); }
};

// What one page shows, in device pixels.
struct CRawPage {
  struct CText {
    QPoint top;
    QString text;
  };
  std::vector<CText> texts;
  std::vector<std::vector<QPoint>> polygons;
  std::string designFile;
};

struct CRawPages {
  QPageLayout layout;
  int nResolution = 0;
  int nFontPixels = 0;
  std::vector<CRawPage> pages;
};

// The printout's pages laid out as its print job lays them out, on the page
// the PDF printer has.
CRawPages RawPages(CPrintoutProject& project) {
  CRawPages raw;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(project.sPdf("layout.pdf")));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  // The sheet turned as the application's printer turns it for the printout.
  printer.setPageOrientation(AppPrinter().m_nOrientation == kPrintLandscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
  raw.layout = printer.pageLayout();
  raw.nResolution = printer.resolution();
  const int w = printer.width(), h = printer.height();
  const int nMargin = std::max(w, h) / 30;
  raw.nFontPixels = std::max(h, w) / 45;
  const int nLine = raw.nFontPixels * 3 / 2;
  const int nPages = static_cast<int>(project.pages.size());
  for (int i = 0; i < nPages; ++i) {
    const CRTrussPrintPage& page = project.pages[static_cast<size_t>(i)];
    CRawPage out;
    int y = nMargin + raw.nFontPixels;
    for (const QString& s : {"Truss " + QString::fromStdString(page.sDesignName.str()),
                             QString::fromStdString(page.sGroup.str()), QString("Configuration: Standard")}) {
      out.texts.push_back({QPoint(nMargin, y), s});
      y += nLine;
    }
    out.texts.push_back({QPoint(w - nMargin - raw.nFontPixels * 6, nMargin + raw.nFontPixels),
                         QString("%1 / %2").arg(i + 1).arg(nPages)});
    out.designFile = (project.folder / (page.sDesignName.str() + ".kbi")).string();
    CRTruss reader(&project.doc);
    reader.iReadMembers(&project.doc, CString(out.designFile.c_str()));
    CRTrussPicture picture;
    picture.m_aMembers = std::move(reader.m_aChords);
    CGRect extents;
    std::vector<double> rows;
    if (picture.bGetExtents(extents, rows)) {
      picture.vFit(extents, nMargin, y + nLine, w - nMargin, h - nMargin);
      for (const auto& m : picture.m_aMembers) {
        std::vector<QPoint> poly;
        for (const CGPoint& q : m->m_polyShape.Points()) {
          const CPoint p = picture.ptToPixel(q);
          poly.emplace_back(p.x, p.y);
        }
        out.polygons.push_back(std::move(poly));
      }
    }
    raw.pages.push_back(std::move(out));
  }
  return raw;
}

// The numbers of the design file's members ("Member_no", "Member_1".. as
// split by RawIniKeys) read as a drawing of them reads them, summed so that
// the reading is not left out.
double dRawMemberNumbers(const std::unordered_map<std::string, std::string>& keys) {
  const auto count = keys.find("Member_no");
  if (count == keys.end()) return 0;
  double dSum = 0;
  const int n = std::atoi(count->second.c_str());
  for (int i = 1; i <= n; ++i) {
    const auto member = keys.find("Member_" + std::to_string(i));
    if (member == keys.end()) continue;
    const char* p = member->second.data();
    const char* const pEnd = p + member->second.size();
    while (p < pEnd) {
      double d = 0;
      const auto [pNext, ec] = std::from_chars(p, pEnd, d);
      if (ec == std::errc()) dSum += d;
      p = std::find(pNext, pEnd, ',');
      if (p < pEnd) ++p;
    }
  }
  return dSum;
}

// With TEGVALD_BENCH_PDF_DIR set, the PDF of each size is copied there
// (printout and raw), so that the pages can be rendered and compared before
// and after a change.
void vKeepPdf(const std::string& sPdf, const char* pszSide, int n) {
  const char* pszDir = std::getenv("TEGVALD_BENCH_PDF_DIR");
  if (!pszDir || !*pszDir) return;
  std::error_code ec;
  std::filesystem::copy_file(sPdf, std::filesystem::path(pszDir) / (std::string(pszSide) + std::to_string(n) + ".pdf"),
                             std::filesystem::copy_options::overwrite_existing, ec);
}

void BM_TrussPdf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CPrintoutProject project(n);
  CGQtPrinterServices printers;
  const TRServiceScope<CGPrinterServices> printerScope(&printers);
  const std::string sPdf = project.sPdf("Trusses.pdf");
  const CString sOld = AppPrinter().m_sPdfFile;
  AppPrinter().m_sPdfFile = CString(sPdf.c_str());
  const CPeakMemory memory;
  for (auto _ : state) {
    CRTrussPrintJob job(project.doc, project.pages);
    job.vDoPrint();
    if (!job.bLastRunPrinted() || job.nLastRunPages() != n) state.SkipWithError("the printout printed short");
  }
  memory.vReport(state);
  AppPrinter().m_sPdfFile = sOld;
  state.counters["per_page"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(sPdf));
  vKeepPdf(sPdf, "printout", n);
}

void BM_TrussPdfRaw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CPrintoutProject project(n);
  const CRawPages raw = RawPages(project);
  const std::string sPdf = project.sPdf("Raw.pdf");
  QFont font("Arial");
  font.setPixelSize(raw.nFontPixels);
  // The context's pen of one pixel: cosmetic, with round ends and joins.
  QPen pen(QColor(128, 128, 0), 0);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  // The truss picture fills its members with solid light yellow.
  const QBrush brush(QColor(255, 255, 128));
  const QPen textPen(QColor(0, 0, 0));
  const CPeakMemory memory;
  for (auto _ : state) {
    QPdfWriter pdf(QString::fromStdString(sPdf));
    pdf.setPageLayout(raw.layout);
    pdf.setResolution(raw.nResolution);
    QPainter painter(&pdf);
    bool bFirst = true;
    for (const CRawPage& page : raw.pages) {
      if (!bFirst) pdf.newPage();
      bFirst = false;
      // The page's design file read and split into its keys, and its
      // members' numbers read, the least any drawing of them does; the
      // member polygons are the ones fitted from them before timing.
      benchmark::DoNotOptimize(dRawMemberNumbers(RawIniKeys(page.designFile)));
      painter.setFont(font);
      // The texts in black, as the context writes them (the members' pen of
      // the page before is still set).
      painter.setPen(textPen);
      const int nAscent = QFontMetrics(font, &pdf).ascent();
      for (const CRawPage::CText& t : page.texts) painter.drawText(t.top + QPoint(0, nAscent), t.text);
      painter.setPen(pen);
      painter.setBrush(brush);
      for (const auto& poly : page.polygons) painter.drawPolygon(poly.data(), static_cast<int>(poly.size()));
    }
  }
  memory.vReport(state);
  state.counters["per_page"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(sPdf));
  vKeepPdf(sPdf, "raw", n);
}

BENCHMARK(BM_TrussPdf)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrussPdfRaw)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // A home of its own: the printout reads the program's and the design
  // program's settings (configuration names), which must not come from
  // whatever the user last set.
  const CBenchSettingsHome home("tegvald-bench-trusspdf-home");
  QApplication app(argc, argv);
  vInstallModel();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
