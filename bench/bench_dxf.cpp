// DXF reading beside reading the same file raw: the picture reader over a
// file of 200,000 lines and 20,000 ten-point polylines (as our writer writes
// it) beside reading that file into memory and finding its line ends, from
// the file and from memory, so one run gives the ratios in MB/s.
//
// DXF output beside writing the same group codes with fprintf, on the same
// data, so one run gives the ratio: 200,000 lines and 20,000 ten-point
// polylines straight into the writer, and 20,000 ten-point polygons drawn
// through the drawing context's DXF mode with settings files present (the
// export's path: layer colours from "DXF2.INI" and "DXF.INI"). Both sides
// write to /dev/null, so the numbers are formatting, not the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "geometry/point.h"
#include "geometry/rect.h"
#include "model/draw_context.h"
#include "model/draw_link.h"
#include "model/draw_view.h"
#include "model/dxf_settings.h"
#include "model/layers.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"
#include "platform/document.h"
#include "platform/dxf_writer.h"
#include "services/dxf/dxf_picture.h"
#include "util/host.h"

namespace {

constexpr int kLines = 200'000;
constexpr int kPolylines = 20'000;
constexpr int kSize = 2000;

std::vector<std::pair<CGPoint, CGPoint>> Lines(int n) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> x(0, kSize), d(-50, 50);
  std::vector<std::pair<CGPoint, CGPoint>> lines(static_cast<size_t>(n));
  for (auto& l : lines) {
    const CGPoint a(x(random), x(random), 0);
    l = {a, CGPoint(a.x + d(random), a.y + d(random), 0)};
  }
  return lines;
}

// Polylines of ten points each: five point pairs of the list per polyline.
void vWritePolylines(CDxfWriter& writer, const std::vector<std::pair<CGPoint, CGPoint>>& points) {
  for (size_t i = 0; i + 5 <= points.size(); i += 5) {
    writer.vBeginPolyline(0);
    for (size_t k = i; k < i + 5; ++k) {
      writer.vVertex(points[k].first.x, points[k].first.y, 0);
      writer.vVertex(points[k].second.x, points[k].second.y, 0);
    }
    writer.vEndPolyline();
  }
}

// The writer's file, piece by piece into a stdio stream, as fprintf writes it;
// answers the bytes written.
size_t nWriteToNull(const CDxfWriter& writer) {
  std::FILE* f = std::fopen("/dev/null", "wb");
  size_t nBytes = 0;
  writer.vWrite([&](std::string_view piece) { nBytes += std::fwrite(piece.data(), 1, piece.size(), f); });
  std::fclose(f);
  return nBytes;
}

// The file's size beside the time: ours writes every digit a double needs,
// fprintf's "%.6f" six decimals.
void vCountBytes(benchmark::State& state, size_t nBytes) { state.counters["MB"] = static_cast<double>(nBytes) / 1e6; }

void BM_DxfLines(benchmark::State& state) {
  const auto lines = Lines(kLines);
  for (auto _ : state) {
    CDxfWriter writer;
    writer.nSetLayer(CString("0"), 7);
    for (const auto& [a, b] : lines) writer.vLine(a.x, a.y, a.z, b.x, b.y, b.z);
    vCountBytes(state, nWriteToNull(writer));
  }
}
void BM_DxfLinesRaw(benchmark::State& state) {
  const auto lines = Lines(kLines);
  for (auto _ : state) {
    std::FILE* f = std::fopen("/dev/null", "wb");
    long nBytes = 0;
    for (const auto& [a, b] : lines)
      nBytes += std::fprintf(f,
                             "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n%.6f\r\n 20\r\n%.6f\r\n 30\r\n%.6f\r\n 11\r\n%.6f\r\n "
                             "21\r\n%.6f\r\n 31\r\n%.6f\r\n",
                             a.x, a.y, a.z, b.x, b.y, b.z);
    std::fclose(f);
    vCountBytes(state, static_cast<size_t>(nBytes));
  }
}
BENCHMARK(BM_DxfLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfLinesRaw)->Unit(benchmark::kMillisecond);

// 20,000 polylines of ten points each.
void BM_DxfPolylines(benchmark::State& state) {
  const auto points = Lines(kPolylines * 5);
  for (auto _ : state) {
    CDxfWriter writer;
    writer.nSetLayer(CString("0"), 7);
    vWritePolylines(writer, points);
    vCountBytes(state, nWriteToNull(writer));
  }
}
void BM_DxfPolylinesRaw(benchmark::State& state) {
  const auto points = Lines(kPolylines * 5);
  for (auto _ : state) {
    std::FILE* f = std::fopen("/dev/null", "wb");
    long nBytes = 0;
    for (size_t i = 0; i < points.size(); i += 5) {
      nBytes += std::fprintf(
          f, "  0\r\nPOLYLINE\r\n  8\r\n0\r\n 66\r\n1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n 70\r\n0\r\n");
      for (size_t k = i; k < i + 5; ++k) {
        nBytes += std::fprintf(f, "  0\r\nVERTEX\r\n  8\r\n0\r\n 10\r\n%.6f\r\n 20\r\n%.6f\r\n 30\r\n0.0\r\n",
                               points[k].first.x, points[k].first.y);
        nBytes += std::fprintf(f, "  0\r\nVERTEX\r\n  8\r\n0\r\n 10\r\n%.6f\r\n 20\r\n%.6f\r\n 30\r\n0.0\r\n",
                               points[k].second.x, points[k].second.y);
      }
      nBytes += std::fprintf(f, "  0\r\nSEQEND\r\n  8\r\n0\r\n");
    }
    std::fclose(f);
    vCountBytes(state, static_cast<size_t>(nBytes));
  }
}
BENCHMARK(BM_DxfPolylines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfPolylinesRaw)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Polygons through the drawing context with settings files present.

constexpr int kLayers = 8;
const char* const kLayerNames[kLayers] = {"Walls", "Roof", "Trusses", "Texts", "Bracing", "Openings", "Grid", "Notes"};

// A settings folder with both files: colours for the layers and the display
// items of a DXF export, among comments and other sections as users keep them.
class CSettingsFolder {
 public:
  CSettingsFolder() {
    m_path = std::filesystem::temp_directory_path() / ("bench_dxf_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_path);
    for (const char* pszFile : {"DXF.INI", "DXF2.INI"}) {
      std::ofstream out(m_path / pszFile, std::ios::binary);
      out << "; DXF export settings\r\n[GENERAL]\r\nACTIVE=1\r\nFONT=ROMANS\r\n[SETTINGS]\r\n";
      for (int i = 0; i < 27; ++i) out << "Item" << i << "=1\r\n";
      out << "[Colour]\r\nAll=7\r\n";
      for (int i = 0; i < 60; ++i) out << "Layer" << i << "=" << (i % 255 + 1) << "\r\n";
      for (int i = 0; i < kLayers; ++i) out << kLayerNames[i] << "=" << (i + 1) << "\r\n";
    }
  }
  ~CSettingsFolder() { std::filesystem::remove_all(m_path); }
  CSettingsFolder(const CSettingsFolder&) = delete;
  CSettingsFolder& operator=(const CSettingsFolder&) = delete;
  CString sFolder() const { return CString((m_path.string() + "/").c_str()); }

 private:
  std::filesystem::path m_path;
};

// The project's side: a current document whose DXF layer the pass switches,
// and the settings folder as numbered setting (0, 1).
class CProjectLinks : public CRDefaultDocServices, public CRDrawLink {
 public:
  explicit CProjectLinks(CString sFolder) : m_sFolder(std::move(sFolder)) {
    m_pPreviousServices = TRService<CRDocServices>::Set(this);
    m_pPreviousLink = TRService<CRDrawLink>::Set(this);
  }
  ~CProjectLinks() override {
    TRService<CRDrawLink>::Set(m_pPreviousLink);
    TRService<CRDocServices>::Set(m_pPreviousServices);
  }
  CProjectLinks(const CProjectLinks&) = delete;
  CProjectLinks& operator=(const CProjectLinks&) = delete;

  void vGetSettingString(int nType, int nNumber, CString& sValue) override {
    sValue = nType == 0 && nNumber == 1 ? m_sFolder : CString();
  }
  CRSnapMode* pGetSnapMode(CDocument*) override { return nullptr; }
  CRPickMode* pGetPickMode(CDocument*) override { return nullptr; }
  CRLayoutGrid* pGetLayoutGrid(CDocument*) override { return nullptr; }
  CRLayers* pGetLayers(CDocument*) override { return nullptr; }
  CString sGetDxfLayerName(CDocument*) override { return m_sLayer; }
  bool bGetLineType(CDocument*, int, CRLineTypeValues&) override { return false; }
  bool bGetOption(int) override { return false; }

  CString m_sLayer;

 private:
  CDocument m_doc;
  CString m_sFolder;
  CRDocServices* m_pPreviousServices = nullptr;
  CRDrawLink* m_pPreviousLink = nullptr;
};

// Ten-point outlines; the polygon's layer changes every 50 polygons, as the
// objects of one kind are drawn together.
std::vector<std::vector<CGPoint>> Polygons() {
  const auto points = Lines(kPolylines * 5);
  std::vector<std::vector<CGPoint>> polygons;
  for (size_t i = 0; i < points.size(); i += 5) {
    std::vector<CGPoint>& p = polygons.emplace_back();
    for (size_t k = i; k < i + 5; ++k) {
      p.push_back(points[k].first);
      p.push_back(points[k].second);
    }
  }
  return polygons;
}

const char* pszLayerOf(size_t nPolygon) { return kLayerNames[(nPolygon / 50) % kLayers]; }

void BM_DxfPolygonsWithSettings(benchmark::State& state) {
  const CSettingsFolder folder;
  CProjectLinks links(folder.sFolder());
  const auto polygons = Polygons();
  CRecordingDC dc;
  CGViewTransform transform;
  transform.dScale = 1.0;
  bool bPainting = false;
  CRPntBuffer buffer;
  CRShowMode show;
  CRDrawView view;
  view.m_pTransform = &transform;
  view.m_pbPainting = &bPainting;
  view.m_pPntBuffer = &buffer;
  view.m_pShowMode = &show;
  for (auto _ : state) {
    // The export: its settings once, then the pass, then the file.
    const std::shared_ptr<const CRDxfSettings> settings = CRDxfSettings::Read();
    show.bApplyDxfSettings(*settings);
    CDxfWriter writer;
    {
      CRDrawContext ctx(dc, view, DRAWOUT_DXF, nullptr);
      ctx.vSetClipRect(CGRect(-100, kSize + 100, kSize + 100, -100));
      ctx.vSetDxfWriter(&writer);
      ctx.vSetDxfSettings(settings);
      for (size_t i = 0; i < polygons.size(); ++i) {
        links.m_sLayer = pszLayerOf(i);
        ctx.vDrawPolygon(polygons[i].data(), static_cast<int>(polygons[i].size()));
      }
    }
    show.vRestoreItems();
    vCountBytes(state, nWriteToNull(writer));
  }
}
// The same closed outlines with their layer names, written with fprintf.
void BM_DxfPolygonsWithSettingsRaw(benchmark::State& state) {
  const auto polygons = Polygons();
  for (auto _ : state) {
    std::FILE* f = std::fopen("/dev/null", "wb");
    long nBytes = 0;
    for (size_t i = 0; i < polygons.size(); ++i) {
      const char* pszLayer = pszLayerOf(i);
      nBytes += std::fprintf(
          f, "  0\r\nPOLYLINE\r\n  8\r\n%s\r\n 66\r\n1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n 70\r\n0\r\n",
          pszLayer);
      const std::vector<CGPoint>& p = polygons[i];
      for (size_t k = 0; k <= p.size(); ++k) {
        const CGPoint& v = p[k % p.size()];
        nBytes += std::fprintf(f, "  0\r\nVERTEX\r\n  8\r\n%s\r\n 10\r\n%.6f\r\n 20\r\n%.6f\r\n 30\r\n0.0\r\n",
                               pszLayer, v.x, v.y);
      }
      nBytes += std::fprintf(f, "  0\r\nSEQEND\r\n  8\r\n%s\r\n", pszLayer);
    }
    std::fclose(f);
    vCountBytes(state, static_cast<size_t>(nBytes));
  }
}
BENCHMARK(BM_DxfPolygonsWithSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfPolygonsWithSettingsRaw)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Reading: the picture reader beside the raw read of the same file.

class CDrawingFile {
 public:
  CDrawingFile() {
    m_path = std::filesystem::temp_directory_path() / ("bench_dxf_read_" + std::to_string(::getpid()) + ".dxf");
    const auto lines = Lines(kLines);
    const auto points = Lines(kPolylines * 5);
    CDxfWriter writer;
    writer.nSetLayer(CString("0"), 7);
    for (const auto& [a, b] : lines) writer.vLine(a.x, a.y, a.z, b.x, b.y, b.z);
    vWritePolylines(writer, points);
    std::ofstream out(m_path, std::ios::binary);
    writer.vWrite([&](std::string_view piece) { out.write(piece.data(), static_cast<std::streamsize>(piece.size())); });
  }
  ~CDrawingFile() { std::filesystem::remove(m_path); }
  CDrawingFile(const CDrawingFile&) = delete;
  CDrawingFile& operator=(const CDrawingFile&) = delete;
  CString sPath() const { return CString(m_path.string().c_str()); }
  size_t nSize() const { return static_cast<size_t>(std::filesystem::file_size(m_path)); }

 private:
  std::filesystem::path m_path;
};

void BM_DxfRead(benchmark::State& state) {
  const CDrawingFile file;
  size_t nEntities = 0;
  for (auto _ : state) {
    CRDxfObj picture;
    if (!picture.bReadFile(file.sPath())) state.SkipWithError(picture.sGetError().c_str());
    nEntities = static_cast<size_t>(picture.nGetEntityCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.nSize()));
  state.counters["entities"] = static_cast<double>(nEntities);
}
// The same file read into memory and its lines found, nothing parsed.
void BM_DxfReadRaw(benchmark::State& state) {
  const CDrawingFile file;
  size_t nLinesFound = 0;
  for (auto _ : state) {
    std::FILE* f = std::fopen(file.sPath().c_str(), "rb");
    std::string text(file.nSize(), '\0');
    const size_t nRead = std::fread(text.data(), 1, text.size(), f);
    std::fclose(f);
    nLinesFound = 0;
    for (const char* p = text.data(); (p = static_cast<const char*>(std::memchr(p, '\n', text.data() + nRead - p)));
         ++p)
      ++nLinesFound;
    benchmark::DoNotOptimize(nLinesFound);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.nSize()));
}
BENCHMARK(BM_DxfRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfReadRaw)->Unit(benchmark::kMillisecond);

// The parsing alone: the same drawing from memory, beside finding its line
// ends in memory, so the file system's speed stays out of the ratio.
std::string DrawingText(const CDrawingFile& file) {
  std::ifstream in(file.sPath().c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_DxfParse(benchmark::State& state) {
  const CDrawingFile file;
  const std::string text = DrawingText(file);
  for (auto _ : state) {
    CRDxfObj picture;
    if (!picture.bReadText(text)) state.SkipWithError(picture.sGetError().c_str());
    benchmark::DoNotOptimize(picture.nGetEntityCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
void BM_DxfParseRaw(benchmark::State& state) {
  const CDrawingFile file;
  const std::string text = DrawingText(file);
  for (auto _ : state) {
    size_t nLinesFound = 0;
    for (const char* p = text.data();
         (p = static_cast<const char*>(std::memchr(p, '\n', text.data() + text.size() - p))); ++p)
      ++nLinesFound;
    benchmark::DoNotOptimize(nLinesFound);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DxfParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfParseRaw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
