#include "views/plan_pass_replay.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <utility>

#include "document/numbered_settings.h"
#include "model/colors.h"
#include "model/obarray.h"
#include "model/object.h"
#include "model/plan_fingerprint.h"
#include "platform/dc.h"
#include "platform/thread_priority.h"

namespace {

// Passes dropped by a paint are destroyed on a thread of their own, below
// the drawing's priority, not in the paint that drops them: the first frame
// of a zoom from a still view drops every record the still frames replayed
// (tens of thousands, each with its text, pen and font) and handing their
// memory back walked all of them, a seventh of that frame's waits on memory.
// The thread is started on first use and never stopped, like the paint
// thread; passes dropped in the last moments of the program go with it.
class CDroppedPasses {
 public:
  static CDroppedPasses& Get() {
    static CDroppedPasses* const pDropped = new CDroppedPasses;
    return *pDropped;
  }
  void vDrop(std::vector<CRKeptPass>&& passes) {
    if (passes.empty()) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dropped.push_back(std::move(passes));
    if (!m_thread.joinable()) m_thread = std::thread([this] { vRun(); });
    m_posted.notify_one();
  }
  void vWait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_dropped.empty() && !m_bBusy; });
  }
  std::size_t nDestroyed() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nDestroyed;
  }

 private:
  void vRun() {
    vLowerThisThreadsPriority();
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_posted.wait(lock, [this] { return !m_dropped.empty(); });
      std::vector<CRKeptPass> passes = std::move(m_dropped.front());
      m_dropped.pop_front();
      m_bBusy = true;
      lock.unlock();
      std::size_t nRecords = 0;
      for (const CRKeptPass& pass : passes)
        for (const CRKeptChunk& chunk : pass.chunks) nRecords += chunk.records.size();
      std::vector<CRKeptPass>().swap(passes);  // destroyed here, outside the lock
      lock.lock();
      m_bBusy = false;
      m_nDestroyed += nRecords;
      m_done.notify_all();
    }
  }
  std::mutex m_mutex;
  std::condition_variable m_posted;
  std::condition_variable m_done;
  std::deque<std::vector<CRKeptPass>> m_dropped;
  std::size_t m_nDestroyed = 0;
  bool m_bBusy = false;
  std::thread m_thread;
};

// A number of changed trusses always patched, however few the trusses are.
constexpr size_t kFewChanged = 8;
// Records dropped from a kept pass that are never worth keeping it afresh
// for (a few trusses' worth, as a small plan drawn anew at every paint has).
constexpr size_t kManyDeadRecords = 4096;

// -1 until set or first asked: then the environment's TEGVALD_PLAN_REPLAY
// (0 turns it off).
int g_nPlanPassReplay = -1;

bool bSameTransform(const CGViewTransform& a, const CGViewTransform& b) {
  return a.dScale == b.dScale && a.dPrintScale == b.dPrintScale && a.pntOrigin.x == b.pntOrigin.x &&
         a.pntOrigin.y == b.pntOrigin.y && a.pntOrigin.z == b.pntOrigin.z && a.nOffsetX == b.nOffsetX &&
         a.nOffsetY == b.nOffsetY && a.nScrollMode == b.nScrollMode;
}

bool bSameDevice(const CDeviceInfo& a, const CDeviceInfo& b) {
  return a.m_nWidth == b.m_nWidth && a.m_nHeight == b.m_nHeight && a.m_nDpiX == b.m_nDpiX && a.m_nDpiY == b.m_nDpiY &&
         a.m_bPrinting == b.m_bPrinting && a.m_nSheetWidth == b.m_nSheetWidth && a.m_nSheetHeight == b.m_nSheetHeight &&
         a.m_nPrintableLeft == b.m_nPrintableLeft && a.m_nPrintableTop == b.m_nPrintableTop;
}

}  // namespace

bool CRPlanReplayKey::bEqualsFrame(const CRPlanReplayKey& o) const {
  return pDoc == o.pDoc && nProject == o.nProject && selection == o.selection && pTransform == o.pTransform &&
         bSameTransform(transform, o.transform) && show.bEquals(o.show) && layers.bEquals(o.layers) &&
         bShowBackground == o.bShowBackground && bOnlyCurrent == o.bOnlyCurrent && nFrameLayer == o.nFrameLayer &&
         colours == o.colours && nMapMode == o.nMapMode && viewportOrg == o.viewportOrg && windowOrg == o.windowOrg &&
         viewportExt == o.viewportExt && windowExt == o.windowExt && clip == o.clip && bSameDevice(device, o.device) &&
         bScreen == o.bScreen && bPrintPreview == o.bPrintPreview && nOptions == o.nOptions && bKeepable == o.bKeepable;
}

void vFillDeviceKey(CRPlanReplayKey& key, const CDC& dc) {
  key.nMapMode = dc.GetMapMode();
  key.viewportOrg = dc.GetViewportOrg();
  key.windowOrg = dc.GetWindowOrg();
  key.viewportExt = dc.GetViewportExt();
  key.windowExt = dc.GetWindowExt();
  dc.GetClipBox(&key.clip);
  key.device = dc.GetDeviceInfo();
  key.nOptions = 0;
  for (int n = 0; n < kOptionCount; ++n)
    if (bGetOption(n)) key.nOptions |= 1u << n;
  // The colours are the program's: both sets, since a pass may draw inverted.
  key.colours.clear();
  if (const CRColorTable* pTable = pGetColorTable()) {
    for (int n = 1; n <= kColorCount; ++n) {
      key.colours.push_back(pTable->nGetCurrent(n, false));
      key.colours.push_back(pTable->nGetCurrent(n, true));
    }
  }
}

void vFillSelectionKey(CRPlanReplayKey& key, const CRSelAr* pSelection) {
  key.selection.clear();
  if (pSelection == nullptr) return;
  for (int i = 0; i < pSelection->GetSize(); ++i) key.selection.push_back(pSelection->GetAt(i));
}

void vFillProjectKey(CRPlanReplayKey& key, CVogDoc* pDoc) {
  CRPlanProjectFingerprintServices* pPrints = TRService<CRPlanProjectFingerprintServices>::Get();
  if (!pPrints) {
    key.bKeepable = false;
    return;
  }
  key.nProject = pPrints->nProjectPlanFingerprint(pDoc, key.show);
}

void vAddTrussesToKey(CRPlanReplayKey& key, const CObArray* pTrusses) {
  if (!pTrusses || !key.bKeepable) return;
  CRPlanFingerprintServices* pPrints = TRService<CRPlanFingerprintServices>::Get();
  if (!pPrints || !pPrints->bAddPlanFingerprints(*pTrusses, key.show, key.trusses)) {
    key.bKeepable = false;
    key.trusses.clear();
  }
}

void CRPlanPassReplay::vSetEnabled(bool bEnabled) { g_nPlanPassReplay = bEnabled ? 1 : 0; }
bool CRPlanPassReplay::bEnabled() {
  if (g_nPlanPassReplay < 0) {
    const char* pszSetting = std::getenv("TEGVALD_PLAN_REPLAY");
    g_nPlanPassReplay = pszSetting != nullptr && std::strcmp(pszSetting, "0") == 0 ? 0 : 1;
  }
  return g_nPlanPassReplay == 1;
}

void CRKeptPass::vMakeRuns() {
  runs.clear();
  reach = CRecordsReach();
  for (const CRKeptSlice& slice : slices) {
    reach.vAdd(slice.reach);
    if (!runs.empty()) {
      CRKeptSlice& last = runs.back();
      if (last.nChunk == slice.nChunk && last.nFirst + last.nCount == slice.nFirst &&
          last.nFirstEntry + last.nEntries == slice.nFirstEntry) {
        last.nCount += slice.nCount;
        last.nEntries += slice.nEntries;
        continue;
      }
    }
    runs.push_back(slice);
  }
}

void CRPlanSliceRecorder::vStartPass() {
  m_slices.clear();
  m_nDepth = 0;
  m_nPlace = -1;
  m_dc.Clear();
  m_nPassEntry = m_buffer.nGetCount();
  m_nFirst = 0;
  m_nFirstEntry = 0;
}

void CRPlanSliceRecorder::vClose(int nPlace, bool bObject) {
  const std::vector<CDCRecord>& records = m_dc.Records();
  const int nRecords = static_cast<int>(records.size());
  const int nEntries = m_buffer.nGetCount() - m_nPassEntry;
  if (nRecords > m_nFirst || nEntries > m_nFirstEntry) {
    CRecordsReach reach;
    reach.vAdd(std::span<const CDCRecord>(records).subspan(static_cast<size_t>(m_nFirst)));
    m_slices.push_back(
        {nPlace, bObject, 0, m_nFirst, nRecords - m_nFirst, m_nFirstEntry, nEntries - m_nFirstEntry, reach});
  }
  m_nFirst = nRecords;
  m_nFirstEntry = nEntries;
}

void CRPlanSliceRecorder::vBegin(const CRObject* pObject) {
  if (m_nDepth++ > 0) return;
  // What was drawn since the last truss belongs to none.
  vClose(m_nPlace, false);
  const auto found = m_places.find(static_cast<const CObject*>(pObject));
  m_nPlace = found != m_places.end() ? found->second : -1;
}

void CRPlanSliceRecorder::vEnd() {
  if (m_nDepth == 0 || --m_nDepth > 0) return;
  // A truss the key does not hold cannot be patched: kept as drawn outside one.
  vClose(m_nPlace, m_nPlace >= 0);
}

CRKeptPass CRPlanSliceRecorder::TakePass(int nPass) {
  vClose(m_nPlace, false);
  CRKeptPass pass;
  pass.nPass = nPass;
  CRKeptChunk& chunk = pass.chunks.emplace_back();
  chunk.records = CPackedRecords(m_dc.TakeRecords());
  chunk.vSetEntries(m_buffer.ItemsFrom(m_nPassEntry));
  m_buffer.vNameKept(m_nPassEntry, chunk.nEntriesStamp);
  pass.slices = std::move(m_slices);
  m_slices = {};
  pass.vMakeRuns();
  return pass;
}

void CRPlanPassReplay::vMakePlaces() {
  m_places.clear();
  m_places.reserve(m_key.trusses.size() / 2 + 1);
  int nPlace = 0;
  for (size_t i = 0; i < m_key.trusses.size(); ++nPlace) {
    const std::uint64_t nObject = m_key.trusses[i];
    if (nObject == 0) {
      ++i;
      continue;
    }
    m_places.emplace(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(nObject)), nPlace);
    i += 2;
  }
}

bool CRPlanPassReplay::bFindChanged(const std::vector<std::uint64_t>& before, const std::vector<std::uint64_t>& now) {
  m_changed.clear();
  if (before.size() != now.size()) return false;
  int nPlace = 0;
  for (size_t i = 0; i < now.size(); ++nPlace) {
    // A null object has no fingerprint.
    if (before[i] != now[i]) return false;
    if (now[i] == 0) {
      ++i;
      continue;
    }
    if (i + 1 >= now.size()) return false;
    if (before[i + 1] != now[i + 1])
      m_changed.push_back({nPlace, reinterpret_cast<const CObject*>(static_cast<std::uintptr_t>(now[i]))});
    i += 2;
  }
  // Drawing many trusses into the recording device costs more than drawing
  // them all directly; a few always less than drawing the rest.
  return !m_changed.empty() && m_changed.size() <= std::max<size_t>(kFewChanged, static_cast<size_t>(nPlace) / 4);
}

CRPlanPassReplay::Paint CRPlanPassReplay::BeginPaint(CRPlanReplayKey key,
                                                     const std::function<void(CRPlanReplayKey&)>& addTrusses) {
  m_nNext = 0;
  m_last = Paint::kDraw;
  m_bReplaying = false;
  m_bPatching = false;
  m_changed.clear();
  if (!key.bKeepable) {
    vForget();
    return m_last;
  }
  if (!m_bSeen || !m_key.bEqualsFrame(key)) {
    // Something else changed: drawn as without the replay, the trusses not
    // looked at.
    vDropPasses();
    m_bValid = false;
    m_key = std::move(key);
    m_bTrusses = false;
    m_bSeen = true;
    return m_last;
  }
  addTrusses(key);
  if (!key.bKeepable) {
    vForget();
    return m_last;
  }
  // The trusses of the last paint, when it had them, must be these.
  const bool bSame = !m_bTrusses || m_key.trusses == key.trusses;
  if (bSame && m_bValid && m_bTrusses && !m_bCompact) {
    m_bReplaying = true;
    return m_last = Paint::kReplay;
  }
  if (!bSame && m_bValid && !m_bCompact && bFindChanged(m_key.trusses, key.trusses)) {
    m_key.trusses = std::move(key.trusses);
    m_bPatching = true;
    return m_last = Paint::kPatch;
  }
  // After patches that left too much behind, the passes are kept afresh
  // whatever changed: a truss drawn anew at every paint would otherwise keep
  // the next paints from keeping.
  const bool bKeep = bSame || (m_bCompact && m_bValid);
  m_bCompact = false;
  m_changed.clear();
  vDropPasses();
  m_key.trusses = std::move(key.trusses);
  m_bTrusses = true;
  m_bValid = bKeep;
  if (!bKeep) return m_last;
  vMakePlaces();
  return m_last = Paint::kKeep;
}

void CRPlanPassReplay::vKeep(CRKeptPass pass) {
  if (!m_bValid || m_bReplaying || m_bPatching) return;
  // A picture's pixels are not recorded: such a paint is not kept.
  for (const CRKeptChunk& chunk : pass.chunks)
    if (!chunk.records.bCanReplay()) return vForget();
  m_passes.push_back(std::move(pass));
}

namespace {

void vAppendEntries(const CRKeptPass& pass, const CRKeptSlice& slice, CRPntBuffer& buffer) {
  const CRKeptChunk& chunk = pass.chunks[static_cast<size_t>(slice.nChunk)];
  buffer.vAppendKept(chunk.entries.data() + slice.nFirstEntry, slice.nEntries, chunk.nEntriesStamp, slice.nFirstEntry);
}

// Draws the records of slices given in drawing order, leaving out those of a
// slice the device's clip box cannot show; slices that follow one another in
// a chunk are drawn in one go. The device is left as drawing every record
// would leave it.
class CShownRecords {
 public:
  CShownRecords(const CRKeptPass& pass, CDC& dc) : m_pass(pass), m_dc(dc), m_clip(dc) {}
  CShownRecords(const CShownRecords&) = delete;
  CShownRecords& operator=(const CShownRecords&) = delete;
  ~CShownRecords() { vEnd(); }

  void vAdd(const CRKeptSlice& slice) {
    if (slice.nCount == 0) return;
    if (m_clip.bMisses(slice.reach)) {
      vFlush();
      m_nLeftOutChunk = slice.nChunk;
      m_nLeftOut = static_cast<size_t>(slice.nFirst + slice.nCount - 1);
      return;
    }
    m_nLeftOutChunk = -1;
    if (m_nCount > 0 && m_nChunk == slice.nChunk && m_nFirst + m_nCount == slice.nFirst) {
      m_nCount += slice.nCount;
      return;
    }
    vFlush();
    m_nChunk = slice.nChunk;
    m_nFirst = slice.nFirst;
    m_nCount = slice.nCount;
  }
  // Before something else draws on the device.
  void vFlush() {
    if (m_nCount == 0) return;
    m_pass.chunks[static_cast<size_t>(m_nChunk)].records.vReplay(static_cast<size_t>(m_nFirst),
                                                                 static_cast<size_t>(m_nCount), m_dc);
    m_nCount = 0;
  }
  // Something else drew on the device after the slices so far.
  void vDrawnBetween() {
    vFlush();
    m_nLeftOutChunk = -1;
  }
  void vEnd() {
    vFlush();
    if (m_nLeftOutChunk >= 0)
      m_pass.chunks[static_cast<size_t>(m_nLeftOutChunk)].records.vLeaveAsAfter(m_nLeftOut, m_dc);
    m_nLeftOutChunk = -1;
  }

 private:
  const CRKeptPass& m_pass;
  CDC& m_dc;
  const CReplayClip m_clip;
  int m_nChunk = 0;
  int m_nFirst = 0;
  int m_nCount = 0;
  // The last record of the slices left out since the last drawn.
  int m_nLeftOutChunk = -1;
  size_t m_nLeftOut = 0;
};

}  // namespace

void vDrawKeptPass(const CRKeptPass& pass, CDC& dc) {
  // When the device's clip box holds all the pass can reach, no slice is
  // left out: the runs are drawn whole, without reading the slices.
  if (CReplayClip(dc).bHolds(pass.reach)) {
    for (const CRKeptSlice& run : pass.runs)
      pass.chunks[static_cast<size_t>(run.nChunk)].records.vReplay(static_cast<size_t>(run.nFirst),
                                                                   static_cast<size_t>(run.nCount), dc);
    return;
  }
  CShownRecords shown(pass, dc);
  for (const CRKeptSlice& slice : pass.slices) shown.vAdd(slice);
  shown.vEnd();
}

bool CRPlanPassReplay::bReplay(int nPass, CDC& dc, CRPntBuffer& buffer) {
  if (!m_bReplaying || m_nNext >= m_passes.size() || m_passes[m_nNext].nPass != nPass) {
    vForget();
    return false;
  }
  const CRKeptPass& kept = m_passes[m_nNext++];
  for (const CRKeptSlice& run : kept.runs) vAppendEntries(kept, run, buffer);
  vDrawKeptPass(kept, dc);
  return true;
}

bool CRPlanPassReplay::bPatch(int nPass, CDC& dc, CRPntBuffer& buffer, CRecordingDC& recording,
                              const std::function<void(const CObject*)>& draw) {
  if (!m_bPatching || m_nNext >= m_passes.size() || m_passes[m_nNext].nPass != nPass) {
    vForget();
    return false;
  }
  CRKeptPass& kept = m_passes[m_nNext++];
  // What the changed trusses drew before is dropped: the records of the
  // pass as kept stay where they are, no longer replayed; the chunk of a
  // truss drawn anew before serves again.
  std::vector<int> freeChunks;
  size_t nChanged = 0;
  const auto bChanged = [&](const CRKeptSlice& slice) {
    if (!slice.bObject) return false;
    while (nChanged < m_changed.size() && m_changed[nChanged].nPlace < slice.nPlace) ++nChanged;
    return nChanged < m_changed.size() && m_changed[nChanged].nPlace == slice.nPlace;
  };
  std::vector<CRKeptSlice> slices;
  slices.reserve(kept.slices.size() + m_changed.size());
  for (const CRKeptSlice& slice : kept.slices) {
    if (!bChanged(slice)) {
      slices.push_back(slice);
      continue;
    }
    if (slice.nChunk == 0) {
      kept.nDead += static_cast<size_t>(slice.nCount);
    } else {
      kept.chunks[static_cast<size_t>(slice.nChunk)] = CRKeptChunk();
      freeChunks.push_back(slice.nChunk);
    }
  }
  // The changed trusses drawn anew, each into a chunk of its own, between
  // the slices of the places around it.
  std::vector<CRKeptSlice> patched;
  patched.reserve(slices.size() + m_changed.size());
  bool bPictures = false;
  const auto vDrawChanged = [&](const CChanged& changed) {
    recording.Clear();
    const int nFirstEntry = buffer.nGetCount();
    draw(changed.pObject);
    const std::vector<CDCRecord> records = recording.TakeRecords();
    const int nCount = buffer.nGetCount();
    if (records.empty() && nCount == nFirstEntry) return;
    if (!bCanReplayRecords(records)) bPictures = true;
    vReplayRecordsInClip(records, dc);
    CRKeptChunk chunk;
    chunk.records = CPackedRecords(records);
    chunk.vSetEntries(buffer.ItemsFrom(nFirstEntry));
    CRecordsReach reach;
    reach.vAdd(records);
    int nChunk = 0;
    if (!freeChunks.empty()) {
      nChunk = freeChunks.back();
      freeChunks.pop_back();
    } else {
      nChunk = static_cast<int>(kept.chunks.size());
      kept.chunks.emplace_back();
    }
    patched.push_back({changed.nPlace, true, nChunk, 0, static_cast<int>(chunk.records.size()), 0,
                       static_cast<int>(chunk.entries.size()), reach});
    kept.chunks[static_cast<size_t>(nChunk)] = std::move(chunk);
  };
  nChanged = 0;
  CShownRecords shown(kept, dc);
  const auto vDrawChangedBetween = [&](const CChanged& changed) {
    shown.vDrawnBetween();
    vDrawChanged(changed);
  };
  for (const CRKeptSlice& slice : slices) {
    while (nChanged < m_changed.size() && m_changed[nChanged].nPlace <= slice.nPlace)
      vDrawChangedBetween(m_changed[nChanged++]);
    shown.vAdd(slice);
    vAppendEntries(kept, slice, buffer);
    patched.push_back(slice);
  }
  while (nChanged < m_changed.size()) vDrawChangedBetween(m_changed[nChanged++]);
  shown.vEnd();
  kept.slices = std::move(patched);
  kept.vMakeRuns();
  // A picture's pixels are not recorded: drawn, and the next paint draws
  // anew. When more of the pass as kept is dropped than replayed (and more
  // than a few trusses' worth), or chunks pile up, the next paint keeps the
  // passes afresh.
  if (bPictures) {
    vForget();
  } else if (kept.nDead > std::max(kManyDeadRecords, kept.chunks[0].records.size() / 2) ||
             kept.chunks.size() > std::max<size_t>(kFewChanged, m_places.size() / 4)) {
    m_bCompact = true;
  }
  return true;
}

void CRPlanPassReplay::vForget() {
  m_last = Paint::kDraw;
  m_bSeen = false;
  m_bTrusses = false;
  m_bValid = false;
  m_bReplaying = false;
  m_bPatching = false;
  m_bCompact = false;
  vDropPasses();
  m_places.clear();
}

void CRPlanPassReplay::vDropPasses() {
  CDroppedPasses::Get().vDrop(std::move(m_passes));
  m_passes.clear();
}

void CRPlanPassReplay::vWaitForDroppedPasses() { CDroppedPasses::Get().vWait(); }

std::size_t CRPlanPassReplay::nDroppedRecordsDestroyed() { return CDroppedPasses::Get().nDestroyed(); }
