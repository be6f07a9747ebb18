#include "views/plan_pass_replay.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "document/numbered_settings.h"
#include "model/colors.h"
#include "model/obarray.h"
#include "model/object.h"
#include "model/plan_fingerprint.h"
#include "platform/dc.h"

namespace {

// A number of changed trusses always patched, however few the trusses are.
constexpr size_t kFewChanged = 8;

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
  return pDoc == o.pDoc && nModelGeneration == o.nModelGeneration && selection == o.selection &&
         pTransform == o.pTransform && bSameTransform(transform, o.transform) && show.bEquals(o.show) &&
         layers.bEquals(o.layers) && bShowBackground == o.bShowBackground && bOnlyCurrent == o.bOnlyCurrent &&
         nFrameLayer == o.nFrameLayer && colours == o.colours && nMapMode == o.nMapMode &&
         viewportOrg == o.viewportOrg && windowOrg == o.windowOrg && viewportExt == o.viewportExt &&
         windowExt == o.windowExt && clip == o.clip && bSameDevice(device, o.device) && bScreen == o.bScreen &&
         bPrintPreview == o.bPrintPreview && nOptions == o.nOptions && bKeepable == o.bKeepable;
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

void CRPlanSliceRecorder::vStartPass() {
  m_slices.clear();
  m_nDepth = 0;
  m_nPlace = -1;
  m_dc.Clear();
  m_nFirstEntry = m_buffer.nGetCount();
}

void CRPlanSliceRecorder::vClose(int nPlace, bool bObject) {
  std::vector<CDCRecord> records = m_dc.TakeRecords();
  const int nCount = m_buffer.nGetCount();
  if (!records.empty() || nCount > m_nFirstEntry) {
    CRKeptSlice& slice = m_slices.emplace_back();
    slice.nPlace = nPlace;
    slice.bObject = bObject;
    slice.records = std::move(records);
    slice.entries.reserve(static_cast<size_t>(nCount - m_nFirstEntry));
    for (int i = m_nFirstEntry; i < nCount; ++i) slice.entries.push_back(m_buffer.GetItem(i));
  }
  m_nFirstEntry = nCount;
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

std::vector<CRKeptSlice> CRPlanSliceRecorder::TakeSlices() {
  vClose(m_nPlace, false);
  return std::move(m_slices);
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
    m_passes.clear();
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
  if (bSame && m_bValid && m_bTrusses) {
    m_bReplaying = true;
    return m_last = Paint::kReplay;
  }
  if (!bSame && m_bValid && bFindChanged(m_key.trusses, key.trusses)) {
    m_key.trusses = std::move(key.trusses);
    m_bPatching = true;
    return m_last = Paint::kPatch;
  }
  m_changed.clear();
  m_passes.clear();
  m_key.trusses = std::move(key.trusses);
  m_bTrusses = true;
  m_bValid = bSame;
  if (!bSame) return m_last;
  vMakePlaces();
  return m_last = Paint::kKeep;
}

void CRPlanPassReplay::vKeep(int nPass, std::vector<CRKeptSlice> slices) {
  if (!m_bValid || m_bReplaying || m_bPatching) return;
  // A picture's pixels are not recorded: such a paint is not kept.
  for (const CRKeptSlice& slice : slices)
    if (!bCanReplayRecords(slice.records)) return vForget();
  CKeptPass& kept = m_passes.emplace_back();
  kept.nPass = nPass;
  kept.slices = std::move(slices);
}

namespace {

void vReplaySlice(const CRKeptSlice& slice, CDC& dc, CRPntBuffer& buffer) {
  vReplayRecords(slice.records, dc);
  buffer.vAppend(slice.entries.data(), static_cast<int>(slice.entries.size()));
}

}  // namespace

bool CRPlanPassReplay::bReplay(int nPass, CDC& dc, CRPntBuffer& buffer) {
  if (!m_bReplaying || m_nNext >= m_passes.size() || m_passes[m_nNext].nPass != nPass) {
    vForget();
    return false;
  }
  for (const CRKeptSlice& slice : m_passes[m_nNext++].slices) vReplaySlice(slice, dc, buffer);
  return true;
}

bool CRPlanPassReplay::bPatch(int nPass, CDC& dc, CRPntBuffer& buffer, CRecordingDC& recording,
                              const std::function<void(const CObject*)>& draw) {
  if (!m_bPatching || m_nNext >= m_passes.size() || m_passes[m_nNext].nPass != nPass) {
    vForget();
    return false;
  }
  CKeptPass& kept = m_passes[m_nNext++];
  std::vector<CRKeptSlice> slices;
  slices.reserve(kept.slices.size() + m_changed.size());
  size_t nChanged = 0;
  bool bPictures = false;
  // A changed truss drawn anew, its records replayed and kept in its place.
  const auto vDrawChanged = [&](const CChanged& changed) {
    recording.Clear();
    const int nFirstEntry = buffer.nGetCount();
    draw(changed.pObject);
    std::vector<CDCRecord> records = recording.TakeRecords();
    const int nCount = buffer.nGetCount();
    if (records.empty() && nCount == nFirstEntry) return;
    if (!bCanReplayRecords(records)) bPictures = true;
    vReplayRecords(records, dc);
    CRKeptSlice& slice = slices.emplace_back();
    slice.nPlace = changed.nPlace;
    slice.bObject = true;
    slice.records = std::move(records);
    slice.entries.reserve(static_cast<size_t>(nCount - nFirstEntry));
    for (int i = nFirstEntry; i < nCount; ++i) slice.entries.push_back(buffer.GetItem(i));
  };
  for (CRKeptSlice& slice : kept.slices) {
    // The changed trusses up to this slice's place come first; the slices
    // kept of a changed truss are dropped.
    while (nChanged < m_changed.size() && m_changed[nChanged].nPlace <= slice.nPlace)
      vDrawChanged(m_changed[nChanged++]);
    if (slice.bObject && nChanged > 0 && m_changed[nChanged - 1].nPlace == slice.nPlace) continue;
    vReplaySlice(slice, dc, buffer);
    slices.push_back(std::move(slice));
  }
  while (nChanged < m_changed.size()) vDrawChanged(m_changed[nChanged++]);
  kept.slices = std::move(slices);
  // A picture's pixels are not recorded: drawn, and the next paint draws anew.
  if (bPictures) vForget();
  return true;
}

void CRPlanPassReplay::vForget() {
  m_last = Paint::kDraw;
  m_bSeen = false;
  m_bTrusses = false;
  m_bValid = false;
  m_bReplaying = false;
  m_bPatching = false;
  m_passes.clear();
  m_places.clear();
}
