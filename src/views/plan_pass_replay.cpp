#include "views/plan_pass_replay.h"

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

CRPlanPassReplay::Paint CRPlanPassReplay::BeginPaint(CRPlanReplayKey key,
                                                     const std::function<void(CRPlanReplayKey&)>& addTrusses) {
  m_nNext = 0;
  m_last = Paint::kDraw;
  if (!key.bKeepable) {
    vForget();
    return m_last;
  }
  if (!m_bSeen || !m_key.bEqualsFrame(key)) {
    // Something else changed: drawn as without the replay, the trusses not
    // looked at.
    m_passes.clear();
    m_bValid = false;
    m_bReplaying = false;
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
  m_bReplaying = bSame && m_bValid && m_bTrusses;
  if (m_bReplaying) return m_last = Paint::kReplay;
  m_passes.clear();
  m_key.trusses = std::move(key.trusses);
  m_bTrusses = true;
  m_bValid = bSame;
  return m_last = bSame ? Paint::kKeep : Paint::kDraw;
}

void CRPlanPassReplay::vKeep(int nPass, std::vector<CDCRecord> records, const CRPntBuffer& buffer, int nFirstEntry) {
  if (!m_bValid || m_bReplaying) return;
  // A picture's pixels are not recorded: such a paint is not kept.
  if (!bCanReplayRecords(records)) return vForget();
  CKeptPass& kept = m_passes.emplace_back();
  kept.nPass = nPass;
  kept.records = std::move(records);
  const int nCount = buffer.nGetCount();
  kept.entries.reserve(static_cast<size_t>(std::max(0, nCount - nFirstEntry)));
  for (int i = nFirstEntry; i < nCount; ++i) kept.entries.push_back(buffer.GetItem(i));
}

bool CRPlanPassReplay::bReplay(int nPass, CDC& dc, CRPntBuffer& buffer) {
  if (!m_bReplaying || m_nNext >= m_passes.size() || m_passes[m_nNext].nPass != nPass) {
    vForget();
    return false;
  }
  const CKeptPass& kept = m_passes[m_nNext++];
  vReplayRecords(kept.records, dc);
  buffer.vAppend(kept.entries.data(), static_cast<int>(kept.entries.size()));
  return true;
}

void CRPlanPassReplay::vForget() {
  m_last = Paint::kDraw;
  m_bSeen = false;
  m_bTrusses = false;
  m_bValid = false;
  m_bReplaying = false;
  m_passes.clear();
}
