// The exchange files of 100, 1,000 and 10,000 trusses: written by the exchange driver and read
// back (its sections and the design program's results, checked), beside
// writing and reading the same bytes raw, file by file. Each side runs as one
// command over all trusses, so the project folder's names are read once.
// Writing has two raw sides. The safe one is the anchor: it puts the bytes
// the driver wrote in place of the same files with the same durability,
// through plain POSIX calls (a temporary file beside each, its flush to disk,
// the rename over the file, and the folder flushed once for the whole batch,
// as the driver's batch does); it leaves out the sections' text, reading each
// file's old text and comparing, the file's mode and links, the settings read
// on the way, and finding each truss's supports, records and same-mark
// trusses among the project's. Both sides replace files, and making a new
// file costs the file system more the more files were removed in the last
// minute: each side pays for those the sides before it removed. The plain
// raw write (open, write, close, beside the files) is for information: it
// also leaves out every flush and the rename, which a file the design program
// reads must have (never found half written after a crash). The raw read
// reads the same files' bytes, open to end, one truss after another; it
// leaves out the stat that keeps anything but a regular file from being
// opened, the fitness check of each file and the index its one split makes
// (which the INI text the sections are read through is made of), "general.kbi"
// and the design code's file beside the files (looked at again by every
// operation, since another program may change them between two), and
// applying the values to the truss. Both sides read files not read since
// they were written (vMarkUnread), so each pays for stamping the first
// reading's access time. The read-back starts once the files are older than
// the INI service's clock step, as after a design program's run (see
// vWaitPastClockStep): read at once after the setup, "general.kbi" is taken
// from the disk again for every truss, rightly.
//
// Reading back, one core (taskset), each truss one operation. This machine
// is a shared virtual one: a process's runs keep close to one speed, which
// differs from process to process (at 1,000 trusses 37 to 62 ms), so the
// figures are medians over several processes, the two builds alternated.
//   Before the last round (the fitness check, the INI layer's look-ups and
//   kept texts, the values applied, all as below), 1,000 trusses, six
//   processes of three runs: 86.5 ms against raw 16.5, 5.25 times; an
//   earlier set on a quieter host 5.7 times (57 against 10 ms).
//   After it: 77.1 ms against raw 16.45, 4.68 times (quartiles of the
//   read-back 58 / 77 / 83 ms); single processes gave medians of 3.9 to 5.8
//   times. 100 and 10,000 trusses, one process of three runs each: 6.6 ms
//   against 1.65 (4.0 times) and 394 ms against 122 (3.2 times); with one
//   scope over the batch 4.5 and 419 ms.
// What made the difference: the check sizes its tables once from the file's
// size and builds each index in the memory of the last, finds a line's end
// in the pass that classifies its bytes, and examines a file once before
// opening it; the INI text shares the check's bytes and line starts, its
// kept texts are found in a table of path hashes with their reading order
// linked through the entries (no path copied), and a read scope remembers
// the last files and section it found; the openings of a file are read once
// a truss; the design code's switches are read only when the truss uses the
// code's loads; names the catalogue lacks are found by a binary search.
// Where a 1,000-truss read-back goes now (perf): the check's read and index
// 30-35% (its system calls 9-10%), look-ups 15-18%, the INI text made and
// kept 8% (evicting the oldest of 256 texts 3.5%: freeing memory gone cold),
// applying the values the rest (members and their openings 12%).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/design_result.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbw_geometry.h"
#include "platform/folder_names.h"
#include "platform/ini.h"
#include "platform/profile.h"
#include "shell/current_doc.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/install_model.h"

namespace {

std::string sFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A project of n trusses in a folder of its own, their exchange files
// written once and completed with results as the design program writes them.
struct CProject {
  explicit CProject(int n) : nTrusses(n) {
    vInstallModel();
    folder = std::filesystem::temp_directory_path() /
             ("tegvald-bench-exchange-" + std::to_string(getpid()) + "-" + std::to_string(n));
    std::filesystem::create_directories(folder);
    pDoc = std::make_unique<CVogDoc>();
    pScope = std::make_unique<CRCurrentDocScope>(pDoc.get());
    // A project folder ends with its separator, as the program keeps it.
    pDoc->m_pData->m_sProjectDir = CString((folder.string() + "/").c_str());
    // The design code's file the program ships, where the project's settings
    // folder has it (the project folder here).
    const std::string sCodeFile = pDoc->sGetCodeFilePath().str();
    std::filesystem::copy_file(
        std::string(TEGVALD_SOURCE_DIR) + "/data/codes/" + std::filesystem::path(sCodeFile).filename().string(),
        sCodeFile, std::filesystem::copy_options::overwrite_existing);
    for (int i = 0; i < n; ++i) {
      auto* t = new CRTruss(pDoc.get(), CRTrussKind(0, 0));
      t->iSetMark(CString::Formatted("T%d", i + 1));
      t->m_pntEnd[0] = CGPoint(0, i * 600.0);
      t->m_pntEnd[1] = CGPoint(6000 + i, i * 600.0);
      t->m_dHeight[0] = t->m_dHeight[1] = 2500;
      pDoc->pGetTrussAr()->Add(t);
      trusses.push_back(t);
    }
    // Written as one command over the whole project: its indexes are made once.
    const CRKbiBatch batch;
    for (CRTruss* t : trusses) {
      vExchangeKbi(*t, pDoc.get(), true, 0, false);
      const CString p = t->sGetKbiPath(pDoc.get());
      bWriteIniValues("Geo_Kbw",
                      {{"Member_no", "2"},
                       {"Member_1", "45,4,0,0,6000,0,6000,120,0,120,0,3,0"},
                       {"Member_2", "45,4,0,120,3000,1500,3000,1355,0,0,0,1,0"},
                       {"Open_no", "1"},
                       {"Open_1", "2000,100,2400,1000"},
                       {"OpenPoly_1", "2,2"},
                       {"Plate_no", "1"},
                       {"Plate_1", "100,60,0,45,0,200,100,0,1,0,P"}},
                      p);
      bWriteIniValues("Load_Trans", {{"Sup_No", "1"}, {"Sup_1", "2,75,0,150,2"}}, p);
      bWriteIniString("Result", "Status", "1", p);
      paths.push_back(p.str());
      bytes.push_back(sFileBytes(paths.back()));
    }
  }
  ~CProject() {
    pDoc->pGetTrussAr()->RemoveAll();
    for (CRTruss* t : trusses) delete t;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  int nTrusses;
  std::filesystem::path folder;
  std::unique_ptr<CVogDoc> pDoc;
  std::unique_ptr<CRCurrentDocScope> pScope;
  std::vector<CRTruss*> trusses;
  std::vector<std::string> paths;
  std::vector<std::string> bytes;
  // The files as the driver's write leaves them: what the raw writes write.
  std::vector<std::string> written;
};

// The bytes the raw writes put in file i: those the driver wrote, once it has.
const std::string& RawBytes(CProject& p, size_t i) {
  if (p.written.size() != p.paths.size()) {
    p.written.clear();
    for (const std::string& path : p.paths) p.written.push_back(sFileBytes(path));
  }
  return p.written[i];
}

// One project at a time (each makes its document current): the benchmarks
// of one size run one after another.
CProject& Project(benchmark::State& state) {
  static std::unique_ptr<CProject> pProject;
  const int n = static_cast<int>(state.range(0));
  if (!pProject || pProject->nTrusses != n) {
    pProject.reset();
    pProject = std::make_unique<CProject>(n);
  }
  return *pProject;
}

void BM_WriteExchangeFiles(benchmark::State& state) {
  CProject& p = Project(state);
  const unsigned long long nReadsBefore = nFolderReads();
  for (auto _ : state) {
    // One command over all trusses: "general.kbi" written once.
    const CRKbiBatch batch;
    for (CRTruss* t : p.trusses) vExchangeKbi(*t, p.pDoc.get(), true, 0, false);
  }
  // How often the project folder was listed a run: once, however many
  // names were missed.
  state.counters["folder_reads"] =
      static_cast<double>(nFolderReads() - nReadsBefore) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * p.nTrusses);
}

// The bytes the driver wrote, written raw: open, write, close. For
// information only (see the top: it leaves out every flush and the rename).
void BM_WriteRawBytes(benchmark::State& state) {
  CProject& p = Project(state);
  for (auto _ : state)
    for (size_t i = 0; i < p.paths.size(); ++i) {
      const std::string& b = RawBytes(p, i);
      std::FILE* f = std::fopen((p.paths[i] + ".raw").c_str(), "wb");
      std::fwrite(b.data(), 1, b.size(), f);
      std::fclose(f);
    }
  state.SetItemsProcessed(state.iterations() * p.nTrusses);
}

// One file written safely with plain POSIX calls: a temporary file beside the
// target, the bytes, its flush to disk, the rename over the target.
bool bWriteRawSafely(const std::string& target, const std::string& b) {
  const size_t slash = target.rfind('/');
  std::string temp = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = write(fd, b.data(), b.size()) == static_cast<ssize_t>(b.size());
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  return ok && rename(temp.c_str(), target.c_str()) == 0;
}

bool bSyncRawFolder(const std::filesystem::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

// The anchor: the bytes the driver wrote in place of its files, with the
// same durability as its batch (each file through a flushed temporary and a
// rename, the folder flushed once at the end).
void BM_WriteRawSafeBatch(benchmark::State& state) {
  CProject& p = Project(state);
  for (auto _ : state) {
    for (size_t i = 0; i < p.paths.size(); ++i)
      if (!bWriteRawSafely(p.paths[i], RawBytes(p, i))) state.SkipWithError("not written");
    if (!bSyncRawFolder(p.folder)) state.SkipWithError("folder not flushed");
  }
  state.SetItemsProcessed(state.iterations() * p.nTrusses);
}

// For information: the same with the folder flushed after every file, as
// single writes outside a batch do.
void BM_WriteRawSafeEach(benchmark::State& state) {
  CProject& p = Project(state);
  for (auto _ : state)
    for (size_t i = 0; i < p.paths.size(); ++i)
      if (!bWriteRawSafely(p.paths[i], RawBytes(p, i)) || !bSyncRawFolder(p.folder)) state.SkipWithError("not written");
  state.SetItemsProcessed(state.iterations() * p.nTrusses);
}

// Every file of the project as the design program leaves it: not read since
// it was written. The file system (relatime) then stamps the first reading's
// access time, which dirties the file's inode; a file read since is not
// stamped again. Each read side starts from here, so that neither pays for
// the other's first reading (the setup reads each file at once after its last
// write, within the same clock tick, which leaves it as if unread).
void vMarkUnread(const CProject& p) {
  for (const std::string& path : p.paths) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) continue;
    timespec times[2] = {st.st_mtim, {0, UTIME_OMIT}};
    times[0].tv_sec -= 1;
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  }
}

// Waits, untimed, until every file of the project folder was last changed
// longer ago than the INI service's clock step (2 s). Its rule reads a file
// changed within the step again at each reading, and rightly: a change within
// the step may leave the file's stamps as they were, so only its bytes tell.
// A read-back comes after the design program has run on the files, seconds
// after our side wrote them; a read straight after the setup (or the write
// benchmark) would pay for "general.kbi" again with every truss.
// The wait spins rather than sleeps, so that the timing starts on a core as
// busy as the raw side's (a core woken from sleep runs slower for a while).
void vWaitPastClockStep(const CProject& p) {
  double dNewest = 0;
  for (const auto& entry : std::filesystem::directory_iterator(p.folder)) {
    struct stat st {};
    if (::stat(entry.path().c_str(), &st) == 0)
      dNewest =
          std::max(dNewest, static_cast<double>(st.st_ctim.tv_sec) + static_cast<double>(st.st_ctim.tv_nsec) * 1e-9);
  }
  for (;;) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 > dNewest + 2.1) break;
  }
}

// Every truss's exchange file and results read back, each truss as one
// operation; with bOneScope, within one INI read scope over the whole batch.
void vReadBackAll(benchmark::State& state, bool bOneScope) {
  CProject& p = Project(state);
  vMarkUnread(p);
  vWaitPastClockStep(p);
  const unsigned long long nReadsBefore = nFolderReads();
  const unsigned long long nParsesBefore = nGetProfileParseCount();
  const unsigned long long nDiskBefore = nGetProfileReadCount();
  const unsigned long long nWritesBefore = nGetProfileWriteCount();
  for (auto _ : state) {
    // One command over all trusses: the folder's names read once, as the
    // command that reads the results back does.
    const CRFolderNamesScope names;
    std::unique_ptr<CIniReadScope> pBatch;
    if (bOneScope) pBatch = std::make_unique<CIniReadScope>();
    for (CRTruss* t : p.trusses) {
      CRDesignResult r;
      CString why;
      if (!bReadBackDesign(*t, p.pDoc.get(), 0, r, why) || r.nMembers != 2) state.SkipWithError(why.c_str());
    }
  }
  // How often the project folder was listed a run: once, however many
  // names were missed.
  state.counters["folder_reads"] =
      static_cast<double>(nFolderReads() - nReadsBefore) / static_cast<double>(state.iterations());
  // INI texts parsed and files read from the disk (by the INI service or
  // handed over to it) for each truss: one of each for its exchange file,
  // plus the files beside it.
  const double nTrussReads = static_cast<double>(state.iterations() * p.nTrusses);
  state.counters["ini_parses"] = static_cast<double>(nGetProfileParseCount() - nParsesBefore) / nTrussReads;
  state.counters["disk_reads"] = static_cast<double>(nGetProfileReadCount() - nDiskBefore) / nTrussReads;
  state.counters["ini_writes"] = static_cast<double>(nGetProfileWriteCount() - nWritesBefore) / nTrussReads;
  state.SetItemsProcessed(state.iterations() * p.nTrusses);
}

void BM_ReadExchangeFiles(benchmark::State& state) { vReadBackAll(state, false); }

// The same reading with one INI read scope over the whole batch, as a
// printout's run over the trusses holds: the files beside the trusses' own
// ("general.kbi", the design code's) are taken once for all of them.
void BM_ReadExchangeFilesInOneScope(benchmark::State& state) { vReadBackAll(state, true); }

// The designed members' outlines and the openings through them, as the plan
// and the members' reader take them from the same files (read raw just above).
void BM_ReadDesignedGeometry(benchmark::State& state) {
  CProject& p = Project(state);
  for (auto _ : state)
    for (const std::string& path : p.paths) {
      std::vector<CGPoint> pnts;
      std::vector<int> ends;
      std::vector<std::unique_ptr<CGPointArray>> outline;
      std::vector<CRKbwOpening> openings;
      const CString sPath(path.c_str());
      vReadKbwOpenings(sPath, openings);
      if (nGetGeom(sPath, pnts, ends, outline) != 2 || openings.size() != 1) state.SkipWithError("not read");
    }
  state.SetItemsProcessed(state.iterations() * p.nTrusses);
}

// The same bytes read raw.
void BM_ReadRawBytes(benchmark::State& state) {
  CProject& p = Project(state);
  vMarkUnread(p);
  for (auto _ : state)
    for (const std::string& path : p.paths) {
      std::ifstream in(path, std::ios::binary);
      const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      benchmark::DoNotOptimize(s);
    }
  state.SetItemsProcessed(state.iterations() * p.nTrusses);
}

// Each size's benchmarks together, so that its project is made once.
#define TEGVALD_EXCHANGE_SIZE(n)                                                                   \
  BENCHMARK(BM_WriteExchangeFiles)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1);          \
  BENCHMARK(BM_WriteRawSafeBatch)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1);           \
  BENCHMARK(BM_WriteRawSafeEach)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1);            \
  BENCHMARK(BM_WriteRawBytes)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1);               \
  BENCHMARK(BM_ReadExchangeFiles)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1);           \
  BENCHMARK(BM_ReadExchangeFilesInOneScope)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1); \
  BENCHMARK(BM_ReadDesignedGeometry)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1);        \
  BENCHMARK(BM_ReadRawBytes)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1)
TEGVALD_EXCHANGE_SIZE(100);
TEGVALD_EXCHANGE_SIZE(1000);
TEGVALD_EXCHANGE_SIZE(10000);

}  // namespace

BENCHMARK_MAIN();
