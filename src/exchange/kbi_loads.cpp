#include "exchange/kbi_loads.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_names.h"
#include "exchange/kbi_read.h"
#include "exchange/load_records.h"
#include "exchange/truss_mark_index.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/service.h"
#include "truss/kbi_file.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "truss/truss_services.h"
#include "util/log.h"

namespace {

// The most items a load list of the design program can hold; a larger count
// is damage, and only this many items are looked at.
constexpr int kMaxLoadItems = 100;

// The item key: the catalogue's name with the number in place of its "%d"
// (the name is never used as a format, whatever the catalogue holds).
CString sItemKey(UINT nId, int n) {
  std::string s = sKbiName(nId).str();
  const size_t at = s.find("%d");
  if (at == std::string::npos) return CString(s + std::to_string(n));
  return CString(s.replace(at, 2, std::to_string(n)));
}

// The item count of a list, bounded.
int nReadCount(const CString& sPath, const CString& sSection, UINT nId) {
  int n = 0;
  if (!bKbiReadInt(sPath, sSection, sKbiName(nId), 0, n) || n < 0) return 0;
  if (n > kMaxLoadItems) {
    vWriteLog(kLogLevelHigh, CString::Formatted("[%s] %s of %s counts %d items; only %d are read.", sSection,
                                                sKbiName(nId), sPath, n, kMaxLoadItems));
    n = kMaxLoadItems;
  }
  return n;
}

// A key of the design code's file (sFile, the project's); a batch of
// exchange files reads it once (looking for a file that is not there reads
// the whole folder).
int nLoadSwitchOfCodeFile(const CString& sFile, const char* pszSection, const char* pszKey) {
  if (sFile.IsEmpty()) return 0;
  if (!CRKbiBatch::bRuns()) return nGetIniInt(pszSection, pszKey, 0, sFile);
  const CString sWhat = sFile + "|" + pszSection + "|" + pszKey;
  int n = 0;
  if (CRKbiBatch::bRecalled(sWhat, n)) return n;
  n = nGetIniInt(pszSection, pszKey, 0, sFile);
  CRKbiBatch::vRemember(sWhat, n);
  return n;
}

// The code file's load switches, by the code file's name.
bool bDeadFactorKeyIn(const CString& sFile) { return nLoadSwitchOfCodeFile(sFile, "Dead", "Factor") == 1; }
bool bDeadUpliftIn(const CString& sFile) { return nLoadSwitchOfCodeFile(sFile, "Code", "DeadUplift") != 0; }
bool bGableWindIn(const CString& sFile) { return nLoadSwitchOfCodeFile(sFile, "WindLoad", "GableWind") != 0; }

CString sLoadCodeFileOf(const CVogDoc* pDoc) { return pDoc ? pDoc->sGetCodeFilePath() : CString(); }

}  // namespace

bool bDeadFactorKey(const CVogDoc* pDoc) { return bDeadFactorKeyIn(sLoadCodeFileOf(pDoc)); }
bool bDeadUplift(const CVogDoc* pDoc) { return bDeadUpliftIn(sLoadCodeFileOf(pDoc)); }
bool bGableWind(const CVogDoc* pDoc) { return bGableWindIn(sLoadCodeFileOf(pDoc)); }

void vExchangeDeadLoads(CRDeadLoad& list, bool bFactorKey, CRKbiSession* pWrite, const CString& sPath) {
  const CString s = sKbiName(IDS_KBI_LOADS_SECTION);
  if (pWrite) {
    if (!list.bIsActive()) return;
    if (list.bIsDefaultForm()) {
      // One key per default load: only the four the default set has names for.
      for (int i = 0; i < list.nGetCount() && i < 4; ++i) {
        const int nKind = list.nGetKindAt(i);
        pWrite->vSet(s, sKbiName(IDS_KBI_DEAD_DEFAULT_KEY + i),
                     bFactorKey ? CString::Formatted("%f,%f", list.dGetValue(nKind), list.dGetFactor(nKind))
                                : CString::Formatted("%f", list.dGetValue(nKind)));
      }
      return;
    }
    pWrite->vInt(s, sKbiName(IDS_KBI_DEAD_COUNT_KEY), list.nGetCount());
    for (int i = 0; i < list.nGetCount(); ++i) {
      const CRDead& r = list.GetAt(i);
      pWrite->vSet(
          s, sItemKey(IDS_KBI_DEAD_ITEM_KEY, i + 1),
          bFactorKey
              ? CString::Formatted("%d,%d,%d,%f", r.m_nKind, r.m_nTextIndex, static_cast<int>(r.m_dValue), r.m_dFactor)
              : CString::Formatted("%d,%d,%d", r.m_nKind, r.m_nTextIndex, static_cast<int>(r.m_dValue)));
    }
    return;
  }
  // The default form has no items in the file: its loads stay.
  if (list.bIsDefaultForm()) return;
  list.vRemoveAll();
  const int nCount = nReadCount(sPath, s, IDS_KBI_DEAD_COUNT_KEY);
  for (int i = 1; i <= nCount; ++i) {
    std::vector<CString> f = KbiFields(sKbiReadText(sPath, s, sItemKey(IDS_KBI_DEAD_ITEM_KEY, i), 79));
    if (f.size() == 3) f.emplace_back("1.2");
    int nKind = 0;
    int nText = 0;
    double dValue = 0;
    double dFactor = 0;
    if (f.size() == 4 && bParseKbiInt(f[0], nKind) && bParseKbiInt(f[1], nText) && bParseKbiReal(f[2], dValue) &&
        bParseKbiReal(f[3], dFactor))
      list.vAddRecord(nKind, nText, dValue, dFactor);
  }
}

void vExchangeLiveLoads(CRLiveLoad& list, int nOldFlag, CRKbiSession* pWrite, const CString& sPath) {
  const CString s = sKbiName(IDS_KBI_LOADS_SECTION);
  if (pWrite) {
    if (list.bIsDefaultForm()) {
      for (int f = 1; f <= list.nGetCount() && f <= 6; ++f)
        pWrite->vSet(s, sKbiName(IDS_KBI_LIVE_DEFAULT_KEY + f - 1),
                     CString::Formatted("%d,%f,%i", static_cast<int>(list.dGetValue(f)), list.dGetFactor(f),
                                        list.bGetFlag(f) ? 1 : 0));
      return;
    }
    pWrite->vInt(s, sKbiName(IDS_KBI_LIVE_COUNT_KEY), list.nGetCount());
    for (int i = 0; i < list.nGetCount(); ++i) {
      const CRLive& r = list.GetAt(i);
      pWrite->vSet(s, sItemKey(IDS_KBI_LIVE_ITEM_KEY, i + 1),
                   CString::Formatted("%d,%d,%d,%f,%i", r.m_nKind, r.m_nSubKind, static_cast<int>(r.m_dValue),
                                      r.m_dFactor, r.m_bFlag ? 1 : 0));
    }
    return;
  }
  if (list.bIsDefaultForm()) return;
  list.vRemoveAll();
  const int nCount = nReadCount(sPath, s, IDS_KBI_LIVE_COUNT_KEY);
  for (int i = 1; i <= nCount; ++i) {
    const std::vector<CString> f = KbiFields(sKbiReadText(sPath, s, sItemKey(IDS_KBI_LIVE_ITEM_KEY, i), 79));
    int nKind = 0;
    int nSub = 0;
    double dValue = 0;
    double dFactor = 0;
    if (f.size() < 4 || !bParseKbiInt(f[0], nKind) || !bParseKbiInt(f[1], nSub) || !bParseKbiReal(f[2], dValue) ||
        !bParseKbiReal(f[3], dFactor))
      continue;
    bool bFlag = nOldFlag != -1 && nOldFlag != 0;
    if (f.size() >= 5) {
      int n = 0;
      if (!bParseKbiInt(f[4], n)) continue;
      bFlag = n != 0;
    }
    list.vAddRecord(nKind, nSub, dValue, dFactor, bFlag);
  }
}

namespace {

// Roving loads go to the design program when some truss of the mark is
// written with time cases and the truss's kind takes them.
bool bWritesRovingLoad(const CRTruss& t, CVogDoc* pDoc) {
  CRTrussLoadServices* pLoads = TRService<CRTrussLoadServices>::Get();
  if (!pLoads || !pDoc || !pDoc->pGetTrussAr()) return false;
  std::unique_ptr<CRTrussMarkIndex> pOwn;
  for (const CRTruss* u : ProjectTrussMarks(*pDoc, pOwn).OfMark(t.m_sMark))
    if (u->bUseTimeCases()) return pLoads->bTakesRovingLoads(t);
  return false;
}

}  // namespace

void vExchangeLoads(CRTruss& t, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath) {
  const CString s = sKbiName(IDS_KBI_LOADS_SECTION);
  const bool bUk = pDoc && bIsUkCode(pDoc->m_nDesignCode);
  auto* pDead = dynamic_cast<CRDeadLoad*>(t.m_DeadLoad.pGet());
  auto* pLive = dynamic_cast<CRLiveLoad*>(t.m_LiveLoad.pGet());
  // The first load switch is the truss's use of its own C/C spacing, the
  // construction dead-load choice its uplift mode and the second switch the
  // dead-load list's own switch. The uplift switch and its two values go
  // only to design codes that ask for them.
  if (pWrite) {
    CRKbiSession& w = *pWrite;
    w.vFlag(s, sKbiName(IDS_KBI_LOAD_SWITCH_KEY), t.m_nLoadCase != 0);
    const int nCC = static_cast<int>(t.m_dCC);
    w.vInt(s, sKbiName(IDS_KBI_CC_KEY), nCC == 0 ? 1 : nCC);
    if (bUk) w.vReal("UK", "TankLoad", t.m_dTankLoad);
    w.vInt(s, "Dead_Constr", t.nGetUpliftMode());
    if (pDead) w.vFlag(s, sKbiName(IDS_KBI_LOAD_SWITCH2_KEY), pDead->bIsActive());
    if (pDead) vExchangeDeadLoads(*pDead, bDeadFactorKey(pDoc), pWrite, sPath);
    w.vDeleteKey(s, sKbiName(IDS_KBI_LIVE_FLAG_KEY));
    if (pLive) vExchangeLiveLoads(*pLive, -1, pWrite, sPath);
    if (pDoc && pDoc->nGetCommonShort(kCommonShortInterJoists) == 1)
      w.vSet(s, "IntJoist", CString::Formatted("%.2f", t.m_dIntJoist));
    if (bGableWind(pDoc)) w.vSet(s, "GableWind", CString::Formatted("%i", t.m_nGableWind));
    w.vSet(s, "Roving", CString::Formatted("%i", bWritesRovingLoad(t, pDoc) ? 1 : 0));
    if (const CRTrussLoads* pLoads = t.pGetLoads(); pLoads && bDeadUplift(pDoc)) {
      w.vFlag(s, sKbiName(IDS_KBI_UPLIFT_KEY), pLoads->m_bUplift != 0);
      if (pLoads->m_bUplift) {
        w.vReal(s, sKbiName(IDS_KBI_UPLIFT_VALUE1_KEY), pLoads->m_adUplift[0]);
        w.vReal(s, sKbiName(IDS_KBI_UPLIFT_VALUE2_KEY), pLoads->m_adUplift[1]);
      }
    }
    return;
  }
  // The project's code file, named once for the switches below (reading
  // the loads leaves the project's code as it is).
  const CString sCodeFile = sLoadCodeFileOf(pDoc);
  int n = 0;
  if (bKbiReadInt(sPath, s, sKbiName(IDS_KBI_LOAD_SWITCH_KEY), 1, n)) t.m_nLoadCase = n != 0 ? 1 : 0;
  double d = 0;
  // The "1" written for no spacing does not replace a spacing of 0.
  if (const CString sCC = sKbiReadText(sPath, s, sKbiName(IDS_KBI_CC_KEY), 79);
      !sCC.IsEmpty() && bParseKbiReal(sCC, d) && (t.m_dCC > 0.9 || d > 1.1))
    t.m_dCC = d;
  if (bUk && bKbiReadReal(sPath, "UK", "TankLoad", -1, d)) t.m_dTankLoad = d;
  // Only -1, 0 and 1 are choices; anything else keeps the truss's.
  if (bKbiReadInt(sPath, s, "Dead_Constr", -1, n)) t.vSetUpliftMode(n);
  if (pDead && bKbiReadInt(sPath, s, sKbiName(IDS_KBI_LOAD_SWITCH2_KEY), 1, n)) pDead->vSetActive(n != 0);
  if (pDead) vExchangeDeadLoads(*pDead, bDeadFactorKeyIn(sCodeFile), nullptr, sPath);
  int nOldFlag = -1;
  if (!bKbiReadInt(sPath, s, sKbiName(IDS_KBI_LIVE_FLAG_KEY), -1, nOldFlag)) nOldFlag = -1;
  if (pLive) vExchangeLiveLoads(*pLive, nOldFlag, nullptr, sPath);
  if (const CString sJoist = sKbiReadText(sPath, s, "IntJoist", 80); !sJoist.IsEmpty()) {
    if (bParseKbiReal(sJoist, d)) t.m_dIntJoist = d;
  } else {
    t.m_dIntJoist = 0;
  }
  if (bGableWindIn(sCodeFile)) {
    int n = 0;
    if (bKbiReadInt(sPath, s, "GableWind", 0, n)) t.m_nGableWind = n;
  }
  // The uplift values the design program gives; a changed one asks for a new design.
  if (CRTrussLoads* pLoads = t.pGetLoads(); pLoads && bDeadUpliftIn(sCodeFile)) {
    if (bKbiReadInt(sPath, s, sKbiName(IDS_KBI_UPLIFT_KEY), pLoads->m_bUplift, n)) pLoads->m_bUplift = n != 0 ? 1 : 0;
    if (pLoads->m_bUplift) {
      const UINT keys[2] = {IDS_KBI_UPLIFT_VALUE1_KEY, IDS_KBI_UPLIFT_VALUE2_KEY};
      for (int i = 0; i < 2; ++i) {
        double dValue = pLoads->m_adUplift[i];
        if (!bKbiReadReal(sPath, s, sKbiName(keys[i]), pLoads->m_adUplift[i], dValue)) continue;
        if (std::fabs(dValue - pLoads->m_adUplift[i]) > 0.1) t.vResetDesignStatus();
        pLoads->m_adUplift[i] = dValue;
      }
    }
  }
}
