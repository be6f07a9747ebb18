/*
 * Moves one truss between the project and its exchange file, and the project's output options to
 * and from general.kbi beside it. The driver vExchangeKbi finds the path, opens a read scope or a
 * writing session, and calls the section functions in order; for them a null session pointer means
 * reading. CRKbiSession gathers edits in memory and writes the file at commit. While a CRKbiBatch
 * runs, one global pointer lets the exchanges share sessions, indexes and remembered values;
 * without it they make their own.
 */
#include "exchange/kbi_exchange.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/setting_warnings.h"
#include "document/vogdoc.h"
#include "exchange/bracing_records.h"
#include "exchange/crossing_index.h"
#include "exchange/dimensions.h"
#include "exchange/exchange_support_search.h"
#include "exchange/hip_params.h"
#include "exchange/kbi_check.h"
#include "exchange/kbi_code.h"
#include "exchange/kbi_geometry.h"
#include "exchange/kbi_loads.h"
#include "exchange/kbi_names.h"
#include "exchange/kbi_on_top.h"
#include "exchange/kbi_read.h"
#include "exchange/kbi_special.h"
#include "exchange/kbi_transfer.h"
#include "exchange/rewrite_list.h"
#include "exchange/truss_bearings.h"
#include "exchange/truss_frame.h"
#include "exchange/truss_mark_index.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/profile.h"
#include "platform/service.h"
#include "truss/avf_info.h"
#include "truss/kbi_file.h"
#include "truss/support_data.h"
#include "truss/truss.h"
#include "truss/truss_design_supports.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "truss/truss_small_ops.h"
#include "util/fileexists.h"
#include "util/format.h"
#include "util/log.h"

namespace {

// A text of at most nMax characters (a missing key: the default).
CString sReadText(const CString& sPath, const CString& sSection, const CString& sKey, const char* pszDefault,
                  int nMax) {
  // The default is cut to nMax as well, and a negative nMax counts as 0.
  CString s;
  if (!bKbiReadValue(sPath, sSection, sKey, s)) s = pszDefault;
  s.Truncate(std::max(nMax, 0));
  return s;
}

// A whole number into the field (a missing key gives the default); a damaged
// value keeps the field and is logged by the reader.
template <class T>
void vReadInt(const CString& sPath, const CString& sSection, const CString& sKey, int nDefault, T& field) {
  // The number goes into a local first, so that fields of any integer or flag type can be filled
  // and are touched only once the reader has answered true.
  int n = 0;
  if (bKbiReadInt(sPath, sSection, sKey, nDefault, n)) field = static_cast<T>(n);
}

// A real: only a present value changes the field (a damaged one is logged
// by the reader and keeps it).
void vReadReal(const CString& sPath, const CString& sSection, const CString& sKey, double& field) {
  // The field's own value is handed over as the default, so a missing key gives the same number
  // back.
  double d = field;
  if (bKbiReadReal(sPath, sSection, sKey, field, d)) field = d;
}

}  // namespace

// ---------------------------------------------------------------- the writing session

CRKbiSession::CRKbiSession(const CString& sPath) : m_sPath(sPath), m_sNative(sResolveIniPath(sPath)) {
  // A missing file starts empty; one that cannot be read is not written over.
  if (bFileExists(m_sNative) && !bReadProfile(m_sNative, m_text)) m_bBroken = true;
}

// Writes what is still waiting. The result is dropped here, so a caller that must know whether the
// file was written calls bCommit itself; after that this commit finds nothing to do.
CRKbiSession::~CRKbiSession() { bCommit(); }

namespace {

bool bAsciiOnly(const CString& s) {
  for (const char c : s.str())
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// True when the file might take the two names for one section though they
// differ: in case, or in characters beyond ASCII whose case folding is the
// text's own business.
bool bMaySameSection(const CString& a, const CString& b) {
  // "Link" and "LINK" match by the first test; two names that both hold characters beyond ASCII
  // count as possibly the same without a closer look. A needless yes only applies the pending
  // edits early, while a wrong no could change the order of edits to one section.
  return a.CompareNoCase(b) == 0 || (!bAsciiOnly(a) && !bAsciiOnly(b));
}

}  // namespace

// Finds the waiting edits of a section by its exact spelling, trying the last one used first
// because edits come in runs. Null means that nothing waits under this name. The call may also
// have emptied m_pending on the way, so a pointer from an earlier call must not be kept across it.
CRKbiSession::CPendingSection* CRKbiSession::pPending(const CString& sSection) {
  if (m_nLastPending < m_pending.size() && m_pending[m_nLastPending].sSection == sSection)
    return &m_pending[m_nLastPending];
  for (size_t i = 0; i < m_pending.size(); ++i)
    if (m_pending[i].sSection == sSection) {
      m_nLastPending = i;
      return &m_pending[i];
    }
  // A section spelled otherwise than a pending one may be the same section:
  // what is pending goes into the text first, so its edits keep their order.
  if (std::any_of(m_pending.begin(), m_pending.end(),
                  [&](const CPendingSection& p) { return bMaySameSection(p.sSection, sSection); }))
    vApplyPending();
  return nullptr;
}

void CRKbiSession::vSet(const CString& sSection, const CString& sKey, const CString& sValue) {
  // Set for any edit, even one that gives a key the value it already has; the file is then written
  // at commit.
  m_bChanged = true;
  CPendingSection* p = pPending(sSection);
  if (!p) {
    m_nLastPending = m_pending.size();
    p = &m_pending.emplace_back(CPendingSection{sSection, {CPendingRun{}}});
  }
  // A run is a group of sets followed by at most one deletion. Setting A, deleting B and setting B
  // gives a first run of A with the deletion and a second run of B; in one run the deletion would
  // take away the later B.
  if (p->runs.back().bDeleteAfter) p->runs.emplace_back();
  p->runs.back().sets.emplace_back(sKey, sValue);
}

// Carries the waiting edits into the text, sections in the order of their first edit and runs in
// the order they were made. The list is empty afterwards, so pointers got from pPending are no
// longer valid.
void CRKbiSession::vApplyPending() {
  for (const CPendingSection& p : m_pending)
    for (const CPendingRun& run : p.runs) {
      if (!run.sets.empty() && !m_text.bSetValues(p.sSection, run.sets)) {
        // One of them would break the file: the others are set one by one.
        for (const auto& [sKey, sValue] : run.sets)
          if (!m_text.bSetValue(p.sSection, sKey, sValue))
            vWriteLog(kLogLevelHigh, CString::Formatted("[%s] %s of %s is refused: it would break the file.",
                                                        p.sSection, sKey, m_sPath));
      }
      // The deletion stands left of the || so that it is carried out even when m_bChanged is
      // already true. The flag rises only when the text reports that it changed.
      if (run.bDeleteAfter) m_bChanged = m_text.bDeleteKey(p.sSection, run.sDeleteKey) || m_bChanged;
    }
  m_pending.clear();
  m_nLastPending = 0;
}

void CRKbiSession::vInt(const CString& sSection, const CString& sKey, int n) {
  vSet(sSection, sKey, CString::Formatted("%d", n));
}
// Six decimals: 12.5 is written as 12.500000, and digits beyond the sixth are rounded away.
void CRKbiSession::vReal(const CString& sSection, const CString& sKey, double d) {
  vSet(sSection, sKey, CString::Formatted("%f", d));
}
void CRKbiSession::vFlag(const CString& sSection, const CString& sKey, bool b) { vSet(sSection, sKey, b ? "1" : "0"); }
void CRKbiSession::vDeleteKey(const CString& sSection, const CString& sKey) {
  CPendingSection* p = pPending(sSection);
  if (!p) {
    // No edit of the section waits: none of the others touches its lines.
    m_bChanged = m_text.bDeleteKey(sSection, sKey) || m_bChanged;
    return;
  }
  // A run holds one deletion, so a second deletion in a row opens a run of its own that has no
  // sets. Overwriting sDeleteKey instead would lose the first one.
  if (p->runs.back().bDeleteAfter) p->runs.emplace_back();
  p->runs.back().bDeleteAfter = true;
  p->runs.back().sDeleteKey = sKey;
}
void CRKbiSession::vDeleteSection(const CString& sSection) {
  if (CPendingSection* p = pPending(sSection)) {
    // Its own edits go first, where they would have gone; the others touch
    // none of its lines.
    std::vector<CPendingSection> own;
    own.push_back(std::move(*p));
    // The position is worked out from p, which still points into the vector; the erase makes p
    // invalid, so nothing after this line may use it.
    m_pending.erase(m_pending.begin() + (p - m_pending.data()));
    m_nLastPending = 0;
    // After this swap m_pending holds the one section to be applied and own holds the others. The
    // second swap puts the others back in their old order, still waiting.
    own.swap(m_pending);
    vApplyPending();
    m_pending.swap(own);
  }
  m_bChanged = m_text.bDeleteSection(sSection) || m_bChanged;
}

bool CRKbiSession::bCommit() {
  vApplyPending();
  if (!m_bChanged) return true;
  // Cleared before the attempt: a write that fails is logged and reported once, and the destructor
  // does not try it again unless new edits came in between.
  m_bChanged = false;
  if (m_bBroken || !bWriteProfile(m_sNative, m_text)) {
    vWriteLog(kLogLevelHigh, CString::Formatted("The exchange file %s could not be written.", m_sPath));
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- batches

namespace {
// No lock guards this pointer or what hangs on it, so a batch and the exchanges that run under it
// must stay on one thread.
CRKbiBatch* g_pBatch = nullptr;
}  // namespace

// The outermost batch is the one that counts. A batch made while another runs leaves the pointer
// alone and stays idle, so functions may open one without asking whether their caller did.
CRKbiBatch::CRKbiBatch() {
  if (g_pBatch) return;
  g_pBatch = this;
  m_bRunning = true;
}

// An idle inner batch must not end the outer one, hence the test of m_bRunning. The running one
// commits first and then withdraws the pointer. The commit's result is lost here; a caller that
// needs it calls bCommit before the batch goes.
CRKbiBatch::~CRKbiBatch() {
  if (!m_bRunning) return;
  bCommit();
  g_pBatch = nullptr;
}

// True once per text within a batch, since the insertion into the set succeeds the first time
// only. Without a batch each call answers true, so the work is done for each truss.
bool CRKbiBatch::bFirstTime(const CString& sWhat) {
  if (!g_pBatch) return true;
  return g_pBatch->m_done.insert(sWhat.str()).second;
}

// Hands out the batch's one session of a file, making it at the first request. Two sessions of one
// file would each hold their own copy of its text, and the later commit would write over the
// earlier. Paths are compared as spelled, so callers must build them in the same way.
CRKbiSession* CRKbiBatch::pShared(const CString& sPath) {
  if (!g_pBatch) return nullptr;
  for (auto& [s, p] : g_pBatch->m_shared)
    if (s == sPath) return p.get();
  // The session sits behind a unique_ptr, so pointers handed out earlier stay good when the vector
  // grows. They end with the batch.
  g_pBatch->m_shared.emplace_back(sPath, std::make_unique<CRKbiSession>(sPath));
  return g_pBatch->m_shared.back().second.get();
}

const CRCrossingIndex* CRKbiBatch::pCrossings(const CObArray& trusses) {
  if (!g_pBatch) return nullptr;
  // Made anew when the trusses are no longer those the index was built from. That destroys the
  // earlier index, so a caller must not keep the pointer across another request.
  if (!g_pBatch->m_pCrossings || !g_pBatch->m_pCrossings->bBuiltFrom(trusses))
    g_pBatch->m_pCrossings = std::make_unique<CRCrossingIndex>(trusses);
  return g_pBatch->m_pCrossings.get();
}

// Looks for an index that still fits the arrays; failing that, drops the outdated one of the same
// arrays and builds a new one. Null without a batch, in which case TrussMarksOf builds one for its
// caller.
const CRTrussMarkIndex* CRKbiBatch::pMarks(const std::vector<const CObArray*>& arrays) {
  if (!g_pBatch) return nullptr;
  auto& held = g_pBatch->m_markIndexes;
  for (auto& p : held)
    if (p->bBuiltFrom(arrays)) return p.get();
  // An index of arrays that changed is of no more use: each list of arrays
  // keeps one.
  held.erase(std::remove_if(held.begin(), held.end(), [&](const auto& p) { return p->bSameArrays(arrays); }),
             held.end());
  held.push_back(std::make_unique<CRTrussMarkIndex>(arrays));
  return held.back().get();
}

// The reference points either into the batch or into pOwn, so pOwn must live as long as the result
// is used. Callers declare it just before the loop over the trusses.
const CRTrussMarkIndex& TrussMarksOf(const std::vector<const CObArray*>& arrays,
                                     std::unique_ptr<CRTrussMarkIndex>& pOwn) {
  if (const CRTrussMarkIndex* p = CRKbiBatch::pMarks(arrays)) return *p;
  pOwn = std::make_unique<CRTrussMarkIndex>(arrays);
  return *pOwn;
}

const CRTrussMarkIndex& ProjectTrussMarks(CVogDoc& doc, std::unique_ptr<CRTrussMarkIndex>& pOwn) {
  return TrussMarksOf({doc.pGetTrussAr()}, pOwn);
}

// False both without a batch and for a text not remembered yet; nValue is then left alone and the
// caller has to work the value out itself.
bool CRKbiBatch::bRecalled(const CString& sWhat, int& nValue) {
  if (!g_pBatch) return false;
  const auto it = g_pBatch->m_values.find(sWhat.str());
  if (it == g_pBatch->m_values.end()) return false;
  nValue = it->second;
  return true;
}

bool CRKbiBatch::bRuns() { return g_pBatch != nullptr; }

// A later value replaces the earlier one under the same text. Without a batch nothing is kept, so
// callers need no test of their own.
void CRKbiBatch::vRemember(const CString& sWhat, int nValue) {
  if (g_pBatch) g_pBatch->m_values[sWhat.str()] = nValue;
}

void CRKbiBatch::vHoldSupportSearch(CVogDoc& doc) {
  if (!g_pBatch) return;
  for (const auto& [pDoc, pSearch] : g_pBatch->m_supportSearches)
    if (pDoc == &doc) return;
  auto* pSearches = TRService<CRExchangeSupportSearchServices>::Get();
  // A null search is stored too when the service is absent, so the document counts as held and the
  // loop above ends further calls early.
  g_pBatch->m_supportSearches.emplace_back(&doc, pSearches ? pSearches->pOpen(doc) : nullptr);
}

// Called before a reading, which may change the trusses that a held search was opened on. The next
// writing in the batch then opens a fresh one.
void CRKbiBatch::vDropSupportSearch(CVogDoc& doc) {
  if (!g_pBatch) return;
  auto& held = g_pBatch->m_supportSearches;
  held.erase(std::remove_if(held.begin(), held.end(), [&](const auto& h) { return h.first == &doc; }), held.end());
}

bool CRKbiBatch::bCommit() {
  bool bOk = true;
  // bCommit stands left of the && so that each session is written even after an earlier one
  // failed; the other way round the first failure would leave the remaining files unwritten.
  for (auto& [s, p] : m_shared) bOk = p->bCommit() && bOk;
  if (!m_folderSync.bSyncNow()) {
    vWriteLog(kLogLevelHigh, "The folder of the exchange files could not be flushed to the disk.");
    bOk = false;
  }
  return bOk;
}

namespace {

// The session of a shared file: the batch's, else one of its own in pOwn,
// which writes the file when it goes.
CRKbiSession& SharedSession(const CString& sPath, std::unique_ptr<CRKbiSession>& pOwn) {
  if (CRKbiSession* p = CRKbiBatch::pShared(sPath)) return *p;
  pOwn = std::make_unique<CRKbiSession>(sPath);
  return *pOwn;
}

}  // namespace

// ---------------------------------------------------------------- identity, quantities and links

namespace {

bool bInt(const CString& s, int& n) { return bParseKbiInt(s, n); }
bool bReal(const CString& s, double& d) { return bParseKbiReal(s, d); }

}  // namespace

// Collects one truss for each different design name among those sharing the mark, the first one
// met. The result is appended: out is not emptied first. With names "T1a", "T1a", "T1b" two
// trusses are added.
void vGetVariantTrusses(CVogDoc* pDoc, const CRTruss& truss, std::vector<const CRTruss*>& out) {
  if (!pDoc || !pDoc->pGetTrussAr()) return;
  std::unique_ptr<CRTrussMarkIndex> pOwn;
  std::vector<CString> names;
  for (const CRTruss* t : ProjectTrussMarks(*pDoc, pOwn).OfMark(truss.m_sMark)) {
    if (std::find(names.begin(), names.end(), t->sGetDesignName()) != names.end()) continue;
    names.push_back(t->sGetDesignName());
    out.push_back(t);
  }
}

// Answers the quantity to write and, through pCounted, the trusses behind it, which the chamfer
// quantity needs. There are three ways: the shown trusses of the mark, those of the truss's
// sub-group, or all of the mark. The first gives way to the others when group-only is asked for,
// and the first two need the mark service.
int nGetQuantityToWrite(const CRTruss& t, CVogDoc& doc, int nParts, CObArray* pCounted) {
  CObArray counted;
  const bool bGroupOnly = (nParts & kKbiPartsCurrentGroup) != 0;
  // Group-only counts the main window's current truss group; no group chosen
  // (0) sets no limit.
  CRExchangeFrameServices* pFrame = TRService<CRExchangeFrameServices>::Get();
  const int nGroup = bGroupOnly && pFrame ? pFrame->nGetCurrentGroup() : 0;
  // Both flags are needed: the per-group flag alone changes the key that is written, not the way
  // the trusses are counted.
  const bool bPerSubGroup = (nParts & kKbiPartsPerGroup) && (nParts & kKbiPartsPerSubGroup);
  CRExchangeMarkServices* q = TRService<CRExchangeMarkServices>::Get();
  int d = 0;
  if (q && (nParts & kKbiPartsVisibleOnly) && !bGroupOnly) {
    CObArray same;
    CObArray shown;
    if (const CRTrussAr* pTrusses = doc.pGetTrussAr()) q->vGetTrussesByMark(*pTrusses, t.m_sMark, same);
    q->vFilterVisible(doc, same, shown);
    if (bPerSubGroup)
      q->vGetTrussesOfSubGroup(shown, sGetSubGroup(t), counted);
    else
      counted = shown;
    // When filtering dropped some trusses, they are counted afresh; otherwise the truss's own
    // quantity holds. With 5 of a mark and 3 of them shown, nCountSameMark answers; with all 5
    // shown, nGetQuantity does.
    d = counted.GetSize() != same.GetSize() ? t.nCountSameMark(false, !bPerSubGroup, 0) : t.nGetQuantity(true, 0);
  } else if (q && bPerSubGroup && doc.pGetAllTrusses()) {
    CObArray same;
    q->vGetTrussesByMark(*doc.pGetAllTrusses(), t.m_sMark, same);
    q->vGetTrussesOfSubGroup(same, sGetSubGroup(t), counted);
    // The same choice as for the shown trusses: a sub-group smaller than the mark is counted, one
    // that takes in the whole mark uses the truss's own quantity. Here the group limit is handed
    // on as well.
    d = counted.GetSize() != same.GetSize() ? t.nCountSameMark(true, false, nGroup)
                                            : t.nGetQuantity(!bGroupOnly, nGroup);
  } else {
    // All the project's trusses count; the chamfer quantity looks at the
    // mark's only, taken from the two arrays the project's list is made of.
    std::unique_ptr<CRTrussMarkIndex> pOwn;
    // The array type holds plain pointers, hence the cast; the trusses are only looked at. pOwn
    // must outlive the loop when no batch holds the index.
    for (const CRTruss* u : TrussMarksOf({doc.pGetTrussAr(), doc.pGetBasicTrussAr()}, pOwn).OfMark(t.m_sMark))
      counted.Add(const_cast<CRTruss*>(u));
    d = t.nGetQuantity(!bGroupOnly, nGroup);
  }
  // The chamfer quantity of a group-only count takes the group's trusses only.
  if (bGroupOnly && nGroup != 0)
    for (int i = counted.GetSize() - 1; i >= 0; --i)
      if (const auto* u = dynamic_cast<const CRTruss*>(counted.GetAt(i)); u && u->m_nGroup != nGroup)
        counted.RemoveAt(i);
  // Appended after the group filter has run, so the caller gets only trusses that count and keeps
  // what its array held before.
  if (pCounted) pCounted->Append(counted);
  return d;
}

namespace {

// One of common settings 39, 31 and 153 is 2 or 3, one of 40, 32 and 154 is
// 2, or a main type 0 or 5 of sub-type 2 under setting 37 at -1.
bool bChamferEdgeRule(CVogDoc& doc, const CRTruss& t) {
  const auto c = [&doc](int n) { return doc.nGetCommonShort(n); };
  for (int n : {39, 31, 153})
    if (c(n) == 2 || c(n) == 3) return true;
  for (int n : {40, 32, 154})
    if (c(n) == 2) return true;
  return (t.m_nMainType == kMainTypeCommon || t.m_nMainType == kMainTypeInfill) && t.m_nSubType == 2 && c(37) == -1;
}

}  // namespace

// Works out how many trusses the chamfer key speaks of. A truss without chamfer counts the trusses
// of its mark that have none either. For the others the main type, sub-type and common settings
// decide whether there is a sum at all. A kind that no branch names leaves 0, and the answer is
// still true, so the caller writes that 0.
bool bGetChamferQuantity(const CRTruss& t, CVogDoc& doc, const CObArray& counted, int& nQuantity) {
  nQuantity = 0;
  std::unique_ptr<CRTrussMarkIndex> pOwn;
  if (!t.bHasChamfer()) {
    if (doc.pGetTrussAr())
      for (const CRTruss* u : ProjectTrussMarks(doc, pOwn).OfMark(t.m_sMark))
        if (!u->bHasChamfer()) ++nQuantity;
    return true;
  }
  const short m = t.m_nMainType;
  const short n = t.m_nSubType;
  const auto c = [&doc](int k) { return doc.nGetCommonShort(k); };
  // Kept as a function so that the placement check runs only in the branches that ask for it.
  const auto sum = [&] { return t.nCheckPlacement(&doc, counted); };
  if (m == kMainTypeCommon) {
    if (n == 1 || n == 5) {
      if (c(36) == 3 || c(36) == 4) nQuantity = sum();
    } else if (n == 2 || n == 3 || n == 8) {
      if (bChamferEdgeRule(doc, t)) nQuantity = sum();
    } else if (n == 4) {
      // Two ways to count: setting 29 at 0 with setting 64 on, or setting 29 at 1 with setting 28
      // at -1 or -2. With 29 at 1 and 28 at 0 the quantity stays 0.
      if ((c(29) == 0 && c(64) != 0) || (c(29) == 1 && (c(28) == -1 || c(28) == -2)))
        nQuantity = t.nCountSamePlacement(&doc);
    } else if (n == 0 || n == 6 || n == 7) {
      // Counted when some truss of the mark is chamfered by its own kind's rule.
      bool bAny = false;
      if (doc.pGetTrussAr())
        for (const CRTruss* u : ProjectTrussMarks(doc, pOwn).OfMark(t.m_sMark))
          if (bChamferApplies(*u, &doc, u->m_nMainType, u->m_nSubType)) bAny = true;
      if ((c(97) == 0 || c(97) == 3) && bAny) nQuantity = sum();
    }
  } else if (m == kMainTypeRoofCutBeam || m == kMainTypeWallPanel || (m == kMainTypeWindBrace && n == 2)) {
    nQuantity = sum();
  } else if (m == kMainTypeInfill && n == 2) {
    if (bChamferEdgeRule(doc, t)) nQuantity = sum();
  } else if (m == kMainTypeInfill) {
    if (c(145) == 2 || c(145) == 3 || ((n == 0 || n == 13) && (c(153) == 2 || c(153) == 3 || c(154) == 2)))
      nQuantity = sum();
  }
  return true;
}

// Writes the truss quantity and the chamfer quantity from one count of the trusses. The per-group
// flag picks another key for the first; vExchangeIdentity reads back only the plain key. pDoc must
// not be null here.
void vWriteQuantities(const CRTruss& t, CVogDoc* pDoc, CRKbiSession& w, int nParts) {
  const CString sSection = sKbiName(IDS_KBI_GENERAL_SECTION);
  const CString sKey = sKbiName((nParts & kKbiPartsPerGroup) ? IDS_KBI_GROUP_QUANTITY_KEY : IDS_KBI_QUANTITY_KEY);
  CObArray counted;
  const int d = nGetQuantityToWrite(t, *pDoc, nParts, &counted);
  const int nMultiplier = pDoc->nGetCommonShort(kCommonShortQuantityMultiplier);
  // The file holds the quantity times the project's multiplier: 3 trusses at a multiplier of 2 go
  // out as 6, and reading divides by 2 again.
  w.vInt(sSection, sKey, static_cast<short>(d * nMultiplier));
  int nChamfered = 0;
  if (bGetChamferQuantity(t, *pDoc, counted, nChamfered))
    w.vInt(sKbiName(IDS_KBI_CHAMFER_SECTION), sKbiName(IDS_KBI_CHAMFER_QUANTITY_KEY),
           static_cast<short>(nChamfered * nMultiplier));
}

// Exchanges plies, quantity, room and treatment of one truss. Reading treats missing keys
// differently from field to field: some keep the truss's value, others put a default in its place,
// so a new key needs a decision which of the two it follows.
void vExchangeIdentity(CRTruss& t, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath, int nParts,
                       bool bNoApply) {
  const CString s = sKbiName(IDS_KBI_GENERAL_SECTION);
  if (pWrite) {
    CRKbiSession& w = *pWrite;
    // The thickness loses its fraction: two plies of 44.7 are written as "2,44".
    w.vSet(s, sKbiName(IDS_KBI_PLIES_KEY),
           CString::Formatted("%d,%d", static_cast<int>(t.m_nPlies), static_cast<int>(t.m_dPlyThickness)));
    // A truss that is not counted in the plan is written as locked too, because its quantity does
    // not follow from the plan.
    w.vFlag(s, sKbiName(IDS_KBI_QUANTITY_LOCK_KEY), t.bQuantityLocked() || !t.bCountInPlan());
    w.vInt(s, "ID", t.m_nId);
    vWriteQuantities(t, pDoc, w, nParts);
    w.vInt(s, "Attic", t.m_nAttic);
    w.vSet(s, "Room",
           CString::Formatted("%d,%.1f,%.1f,%.1f,%d", t.m_bRoom ? 1 : 0, t.m_dRoomSize[0], t.m_dRoomSize[1],
                              t.m_dRoomSize3, t.m_bRoomOption ? 1 : 0));
    w.vSet(s, "Treat", CString::Formatted("%i", static_cast<int>(t.m_nTreat)));
    w.vSet(s, "Splice", CString::Formatted("%i", static_cast<int>(t.m_nSplice)));
    w.vSet(s, "SplicePin", CString::Formatted("%i", static_cast<int>(t.m_nSplicePin)));
    return;
  }
  // Plies and ply thickness: only a key of exactly two numbers counts.
  const std::vector<CString> plies = KbiFields(sReadText(sPath, s, sKbiName(IDS_KBI_PLIES_KEY), "", 79));
  int nPlies = 0;
  double dThickness = 0;
  if (plies.size() == 2 && bInt(plies[0], nPlies) && bReal(plies[1], dThickness) && nPlies > 0 && nPlies < 100 &&
      dThickness >= 0 && dThickness < 10000) {
    CRExchangeMarkServices* pMarks = TRService<CRExchangeMarkServices>::Get();
    bool bChanged = false;
    // bNoApply holds back the ply count and the quantities that hang on it. The thickness below is
    // taken in either case.
    if (!bNoApply) {
      const int nOld = t.m_nPlies;
      if (nPlies != nOld) {
        bChanged = true;
        if (pMarks) pMarks->vScaleCountOverride(*pDoc, t, nPlies);
      }
      // A locked quantity follows the plies: 4 pieces at 2 plies become 4 * 3 / 2 = 6 at 3 plies.
      // The division is in whole numbers, and an old ply count of 0 is left out because it would
      // be the divisor.
      if (nPlies != nOld && t.bQuantityLocked() && !t.bHasCountOverride() && nOld != 0)
        t.m_nQuantity = t.nGetQuantity() * nPlies / nOld;
      t.vSetPlies(nPlies, false);
    }
    // Writing cuts off the fraction, so 44.7 comes back as 44; a difference of up to 1 is
    // therefore no change and does not start a new design.
    if (std::fabs(dThickness - t.m_dPlyThickness) > 1) bChanged = true;
    t.vSetPlyThickness(dThickness, false);
    // A girder that changed makes the trusses it carries worth designing again.
    if (bChanged) {
      // The truss is reported as changed and its outline marked as no longer valid, whether the
      // plies or the thickness changed.
      if (pMarks) pMarks->vAddChanged(*pDoc, t);
      t.m_bOutlineValid = 0;
    }
  }
  // The quantity, divided by the project's multiplier.
  const CString sQuantity = sReadText(sPath, s, sKbiName(IDS_KBI_QUANTITY_KEY), "", 80);
  const int nMultiplier = pDoc->nGetCommonShort(kCommonShortQuantityMultiplier);
  int nQuantity = 0;
  // The quantity is taken only for an unlocked truss that counts in the plan. The test for a
  // multiplier of 0 must come before the division, which is in whole numbers: 7 at a multiplier of
  // 2 gives 3.
  if (t.bCountInPlan() && !sQuantity.IsEmpty() && nMultiplier != 0 && !t.bQuantityLocked() &&
      bInt(sQuantity, nQuantity))
    t.m_nQuantity = nQuantity / nMultiplier;
  if (CRTrussLoads* pLoads = t.pGetLoads()) vReadInt(sPath, s, "Regen", 0, pLoads->m_nRegen);
  const CString sAttic = sReadText(sPath, s, "Attic", "", 79);
  int nAttic = 0;
  if (!sAttic.IsEmpty() && bInt(sAttic, nAttic)) t.m_nAttic = nAttic;
  const CString sRoom = sReadText(sPath, s, "Room", "", 79);
  // A missing key and an empty value both switch the room off; the sizes stored in the truss stay.
  if (sRoom.IsEmpty()) {
    t.m_bRoom = false;
  } else {
    const std::vector<CString> f = KbiFields(sRoom);
    int n = 0;
    double d1 = 0;
    double d2 = 0;
    if (bInt(f[0], n)) t.m_bRoom = n != 0;
    // A shorter list is accepted: one field switches the room, three bring the first two sizes as
    // well, and five also the third size and the option. A pair with a damaged number is skipped
    // as a whole.
    if (f.size() >= 3 && bReal(f[1], d1) && bReal(f[2], d2)) {
      t.m_dRoomSize[0] = d1;
      t.m_dRoomSize[1] = d2;
    }
    if (f.size() >= 5 && bReal(f[3], d1) && bInt(f[4], n)) {
      t.m_dRoomSize3 = d1;
      t.m_bRoomOption = n == 1;
    }
  }
  // A missing key sets the field to -1 rather than keeping it, and the same goes for "Splice"
  // below.
  vReadInt(sPath, s, "Treat", -1, t.m_nTreat);
  // Who approved and designed the truss counts only where users sign in.
  if (auto* pProject = pDocService<CRDocProjectServices>(); pProject && pProject->bSignInActive()) {
    t.m_sApprovedBy = sReadText(sPath, s, "ApprovedBy", "", 80);
    t.m_bApproved = 1;
    t.m_sDesignedBy = sReadText(sPath, s, "DesignedBy", "", 80);
  }
  vReadInt(sPath, s, "Splice", -1, t.m_nSplice);
  // A truss whose splice pin is 0 stays at 0 whatever the file says; for the others a missing key
  // sets 0.
  if (t.m_nSplicePin != 0) vReadInt(sPath, s, "SplicePin", 0, t.m_nSplicePin);
}

// Writes the three hoist load lists. Without the transfer service they stay empty and the counts
// are written as 0.
void vWriteHoistLoads(const CRTruss& t, CVogDoc& doc, CRKbiSession& w) {
  CStringArray points;
  CStringArray lines;
  CStringArray areas;
  if (auto* pLoads = TRService<CRExchangeTransferServices>::Get())
    pLoads->vGetHoistLoadTexts(doc, t, points, lines, areas);
  const auto list = [&w](const char* pszName, const CStringArray& items) {
    // The count goes out for an empty list too. Items left from an earlier, longer list are not
    // deleted here, so the count alone says where the list ends. Two point loads give "Point_No"
    // 2, "Point_1" and "Point_2".
    w.vInt("Hoist", CString(pszName) + "_No", items.GetSize());
    for (int i = 0; i < items.GetSize(); ++i) w.vSet("Hoist", CString::Formatted("%s_%d", pszName, i + 1), items[i]);
  };
  list("Point", points);
  list("Line", lines);
  list("Area", areas);
}

// Describes how trusses sharing a mark but not a design name belong together. With shared marks
// switched off, or with fewer than two variants, only "Active" is set to 0 and the function ends;
// the other keys of the section then mean nothing.
void vWriteLinkSection(const CRTruss& t, CVogDoc* pDoc, CRKbiSession& w, int nParts) {
  if (pDoc->nGetCommonShort(kCommonShortSharedMarks) == 0) {
    w.vSet("Link", "Active", "0");
    return;
  }
  std::vector<const CRTruss*> variants;
  vGetVariantTrusses(pDoc, t, variants);
  if (variants.size() <= 1) {
    w.vSet("Link", "Active", "0");
    return;
  }
  w.vSet("Link", "Active", "1");
  w.vSet("Link", "Base", t.m_sMark);
  std::vector<std::string> names;
  // Sorted as plain strings, so the list in general.kbi does not depend on the order of the
  // trusses in the project, and each variant writes the same text.
  for (const CRTruss* v : variants) names.push_back(v->sGetDesignName().str());
  std::sort(names.begin(), names.end());
  CString sJoined;
  // The comma goes before each name but the first: "T1a" and "T1b" give "T1a,T1b".
  for (const std::string& n : names) sJoined += (sJoined.IsEmpty() ? "" : ",") + CString(n);
  // "general.kbi" beside the exchange file.
  const std::string& sPath = w.sGetPath().str();
  // Either kind of slash ends the folder part. A path without one gives the bare name
  // "general.kbi".
  const size_t slash = sPath.find_last_of("/\\");
  const CString sGeneral =
      slash == std::string::npos ? CString("general.kbi") : CString(sPath.substr(0, slash + 1) + "general.kbi");
  std::unique_ptr<CRKbiSession> pOwn;
  // One key per mark in the shared file. Within a batch the edit waits in the shared session;
  // otherwise pOwn writes the file when this function returns.
  SharedSession(sGeneral, pOwn).vSet("Link", t.m_sMark, sJoined);
  // The variants differ in their supports when the first and any later one do.
  bool bInner = false;
  bool bOuter = false;
  // Each variant is compared with the first, which is enough: if none differs from it, none of
  // them differ at all.
  for (size_t i = 1; i < variants.size(); ++i) {
    bInner = bInner || variants[0]->bSupportsDiffer(pDoc, *variants[i]) ||
             variants[0]->bBeamPositionsDiffer(pDoc, *variants[i]);
    bOuter = bOuter || variants[0]->bEndSupportsDiffer(pDoc, *variants[i]);
  }
  w.vSet("Link", "IntSup", bInner ? "1" : "0");
  w.vSet("Link", "ExtSup", bOuter ? "1" : "0");
  // The quantity that falls to this variant, per sub-group with the per-group
  // keys and over the shown layers only when asked.
  if (CRExchangeMarkServices* q = TRService<CRExchangeMarkServices>::Get()) {
    const int n =
        q->nGetVariantQuantity(*pDoc, t, (nParts & kKbiPartsPerGroup) != 0, (nParts & kKbiPartsVisibleOnly) != 0);
    // The per-group quantity has a key of its own, so that both can stand in the file together. As
    // with the other quantities the project's multiplier is in the number.
    w.vInt("Link", (nParts & kKbiPartsPerGroup) ? "Type_No_Group" : "Type_No",
           static_cast<short>(n * pDoc->nGetCommonShort(kCommonShortQuantityMultiplier)));
  }
  // The link ID: the marker that a change of the mark clears.
  w.vInt("Link", "ID", t.nGetChangeMark());
}

// ---------------------------------------------------------------- output options in general.kbi

// The test flag under which the design code's smallest plate tolerance is 0.
constexpr int kTestFlagAnyPlateTolerance = 55;

// Gives the smallest plate tolerance of a design code: 5 for codes 3 and 102, 10 for 15 and 0 for
// the rest. The caller lets -1 pass without this limit.
double dGetMinPlateTolerance(int nDesignCode) {
  if (nDesignCode == 3 || nDesignCode == 102) return 5;
  if (nDesignCode == 15) return 10;
  return 0;
}

// Adds up the quantities of one main type, each mark once. Under a UK code sub-type 4 of the
// common type is left out. No trusses at all gives 0.
int nGetTypeQuantity(int nDesignCode, const CObArray* pTrusses, int nMainType) {
  if (!pTrusses) return 0;
  const bool bUk = bIsUkCode(nDesignCode);
  std::unordered_set<std::string> marks;
  int nSum = 0;
  for (CObject* p : *pTrusses) {
    const auto* t = dynamic_cast<const CRTruss*>(p);
    if (!t || t->m_nMainType != nMainType || (bUk && nMainType == kMainTypeCommon && t->m_nSubType == 4)) continue;
    // Only the first truss of a mark adds its quantity: marks A, A and B with quantities 4, 4 and
    // 2 give 6, not 10. Marks that differ in case count as different here.
    if (!marks.insert(t->m_sMark.str()).second) continue;
    nSum += t->nGetQuantity();
  }
  return nSum;
}

namespace {

// The project's four batten records: their number, then each record's index
// and seven reals.
void vWriteBattens(CVogDoc& doc, CRKbiSession& w) {
  auto* pRecords = TRService<CRExchangeRecordServices>::Get();
  if (!pRecords) return;
  constexpr int kBattens = 4;
  w.vSet("Bracing", "BattenInfo", CString::Formatted("%i", kBattens));
  for (int i = 0; i < kBattens; ++i) {
    // Starts at zeros, so a record the service does not fill goes out as zeros. The record's index
    // counts from 0 while its key counts from 1: "BattenInfo_1" begins with 0.
    std::array<double, 7> v{};
    pRecords->bGetBatten(doc, i, v);
    w.vSet("Bracing", CString::Formatted("BattenInfo_%i", i + 1),
           CString::Formatted("%i,%f,%f,%f,%f,%f,%f,%f", i, v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
  }
}

// The output options that depend on the truss being exchanged: the joist
// keys of the project's dimension parameters, and the boards of a joist.
void vWriteTrussOutputOptions(const CRTruss& t, CVogDoc* pDoc, CRKbiSession& w) {
  if (const CRDimensions* pDims = pDoc->pGetDimensions()) pDims->vWriteJoistDims(w, pDoc, t);
  // For other types than joists the board keys are neither written nor deleted; what the file
  // holds of them stays.
  if (t.m_nMainType != kMainTypeJoist) return;
  w.vSet("Kronfelt", "ChipBoard",
         CString::Formatted("%.0f,%f,%i", pDoc->dGetCommonDouble(kCommonRealChipBoardThickness),
                            pDoc->dGetCommonDouble(kCommonRealChipBoardFactor),
                            static_cast<int>(pDoc->nGetCommonShort(kCommonShortKronfeltFlag310))));
  w.vSet("Kronfelt", "PlasterBoard",
         CString::Formatted("%.0f,%f,%i", pDoc->dGetCommonDouble(kCommonRealPlasterBoardThickness),
                            pDoc->dGetCommonDouble(kCommonRealPlasterBoardFactor),
                            static_cast<int>(pDoc->nGetCommonShort(kCommonShortKronfeltFlag318))));
}

}  // namespace

// Exchanges the project's output options with general.kbi. Reading takes three keys into the
// project and may reset every truss. Writing puts out the project's options once per batch and
// adds the keys that hang on the truss each time.
void vExchangeOutputOptions(const CRTruss& t, CVogDoc* pDoc, bool bWrite, const CString& sGeneralPath) {
  const CString sGeneral = sKbiName(IDS_KBI_GENERAL_SECTION);
  const auto nShort = [&](int n) { return static_cast<int>(pDoc->nGetCommonShort(n)); };
  const auto dReal = [&](int n) { return pDoc->dGetCommonDouble(n); };
  if (!bWrite) {
    // One reading of the file for its three keys.
    const CRKbiReadScope read(sGeneralPath);
    pDoc->vSetCommonString(kCommonTextLanguage, sKbiReadText(sGeneralPath, sGeneral, "OutputLanguage", 80));
    int nLocal = -1;
    // A missing key reads as -1 and leaves the project's setting alone.
    if (bKbiReadInt(sGeneralPath, sGeneral, "LocalFiles", -1, nLocal) && nLocal != -1)
      pDoc->vSetCommonShort(kCommonShortNoLocalFiles, nLocal);
    double v = -1;
    if (!bKbiReadReal(sGeneralPath, sGeneral, "PlateTolerance", -1, v)) return;
    // Test flag 55 lets any tolerance through.
    CRDocShellServices* pShell = TRService<CRDocShellServices>::Get();
    const double dMin = pShell && pShell->nGetTestFlag(kTestFlagAnyPlateTolerance) == 1
                            ? 0
                            : dGetMinPlateTolerance(pDoc->m_nDesignCode);
    // -1 passes as it is and is not lifted to the minimum. Under design code 15 a 7 from the file
    // becomes 10, while -1 stays -1.
    if (v != -1 && v < dMin) v = dMin;
    const double dOld = dReal(139);
    // The project is left alone when the two values lie within 0.01 of each other. A change from
    // 10 to 12 also resets the designs below; one from -1 to 12 stores the value and resets none.
    if (std::fabs(v - dOld) > 0.01) {
      pDoc->vSetCommonDouble(kCommonRealPlateTolerance, v);
      // A tolerance that changes from one value to another invalidates every design.
      if (v != -1 && dOld != -1)
        if (CRTrussAr* pAll = pDoc->pGetTrussAr())
          for (CObject* p : *pAll)
            if (auto* pTruss = dynamic_cast<CRTruss*>(p)) pTruss->vResetDesignStatus();
    }
    return;
  }
  const auto fmt = [](const char* f, auto... a) { return CString::Formatted(f, a...); };
  // Within a batch the project's options are written for its first truss;
  // the later ones add only what depends on the truss.
  if (!CRKbiBatch::bFirstTime("output options of " + sGeneralPath)) {
    // pShared cannot be null here: bFirstTime answers false only while a batch runs.
    vWriteTrussOutputOptions(t, pDoc, *CRKbiBatch::pShared(sGeneralPath));
    return;
  }
  std::unique_ptr<CRKbiSession> pOwn;
  CRKbiSession& w = SharedSession(sGeneralPath, pOwn);
  w.vSet(sGeneral, "OutputLanguage", pDoc->sGetCommonString(kCommonTextLanguage));
  w.vFlag(sGeneral, "LockPrinting", pDoc->bLockPrinting());
  w.vInt(sGeneral, "ActiveFile", nShort(78));
  w.vInt(sGeneral, "FileCfg", nShort(79));
  w.vInt(sGeneral, "LocalFiles", nShort(227));
  w.vSet(sGeneral, "FromTemplate", pDoc->sGetTemplateName());
  std::string sName = pDoc->GetPathName().str();
  // With forward slashes the path splits the same on each platform, also where a backslash is no
  // separator. "jobs\house.ext" gives the project name "house".
  std::replace(sName.begin(), sName.end(), '\\', '/');
  w.vSet(sGeneral, "ProjectName", CString(std::filesystem::path(sName).stem().string()));
  // -1 tells the reader of the file that the cost is not in use; the real setting is written only
  // when setting 140 is on.
  w.vSet(sGeneral, "TransCost", nShort(140) != 0 ? fmt("%f", dReal(61)) : CString("-1"));
  if (bIsUkCode(pDoc->m_nDesignCode))
    w.vSet(sGeneral, "Prefix", pDoc->sGetCommonString(kCommonTextGirderPrefix));
  else
    w.vDeleteKey(sGeneral, "Prefix");
  w.vInt(sGeneral, "IntLayout", nShort(196));
  w.vInt(sGeneral, "IntStab", pDoc->bGetCommonBool(kCommonBoolIntermediateStability) ? 1 : 0);
  w.vInt("AutoNew", "HipTcMatch", nShort(86));
  w.vInt("AutoNew", "HipMonoTcMatch", nShort(87));
  w.vInt("AutoNew", "HipUseTCL", nShort(89));
  w.vInt("AutoNew", "HipFlip", nShort(150));
  w.vInt("AutoNew", "HipMonoIncBC", nShort(181));
  // Setting 251 counts only while setting 55 is on; otherwise 0 goes out, whatever 251 holds.
  w.vInt("AutoNew", "HipMonoSqTop", nShort(55) != 0 ? nShort(251) : 0);
  w.vSet("AutoNew", "SmallSpanBC",
         nShort(263) != 0 ? fmt("%.2f,%d", dReal(96), static_cast<int>(dReal(97))) : CString("0"));
  w.vSet("AutoFit", "HipOpenLim",
         nShort(90) != 0 ? fmt("%.1f,%.1f,%.1f", dReal(43), dReal(44), dReal(45)) : CString("0"));
  w.vSet("AutoFit", "Stub", fmt("%f,%f,%i,%i,%i", dReal(46), dReal(47), nShort(97), nShort(98), nShort(99)));
  w.vSet("AutoFit", "IntSup",
         fmt("%i,%i,%f,%i,%i,%f", nShort(103), nShort(105), dReal(49), nShort(104), nShort(106), dReal(50)));
  w.vSet("AutoFit", "HipCutSet", fmt("%f,%i,%i", dReal(67), nShort(166), nShort(167)));
  w.vSet("AutoFit", "ValleyWeb", fmt("%i,%f", nShort(110), dReal(53)));
  w.vSet("AutoFit", "SpandrelWeb", fmt("%d,%.2f", nShort(232), dReal(77)));
  // Setting 142 at 1 overrides both smart keys with 0, without changing settings 177 and 228 in
  // the project.
  w.vInt("AutoFit", "HipSmartWeb", nShort(142) == 1 ? 0 : nShort(177));
  w.vInt("AutoFit", "HipSmartSplice", nShort(142) == 1 ? 0 : nShort(228));
  w.vInt(sGeneral, "TrussNoPly", nGetTypeQuantity(pDoc->m_nDesignCode, pDoc->pGetTrussAr(), kMainTypeCommon));
  w.vInt(sGeneral, "NoPro", nShort(155));
  w.vInt("Version", "NewRes", nShort(191));
  w.vSet("AutoFit", "RaiseSupNotch", nShort(234) != 0 ? fmt("%.2f", dReal(80)) : CString("-1"));
  // The joist product of the workstation: Kronfelt until the workstation can choose Stavmerin.
  const CString sJoist = sGetJoistSection();
  // Two widths, with 145 and 97 standing in for those not set. Setting 252 at 120 alone gives
  // "120,97". Setting 256 counts only together with 252, so on its own it leaves "145,97".
  if (nShort(252) != 0 && nShort(256) != 0)
    w.vSet(sJoist, "MaxWidth", fmt("%d,%d", nShort(252), nShort(256)));
  else if (nShort(252) != 0)
    w.vSet(sJoist, "MaxWidth", fmt("%d,97", nShort(252)));
  else
    w.vSet(sJoist, "MaxWidth", "145,97");
  double dStrongback[2] = {0, 0};
  CString sGrade;
  if (CRExchangeRecordServices* pRecords = TRService<CRExchangeRecordServices>::Get();
      pRecords && pRecords->bGetStrongback(*pDoc, dStrongback[0], dStrongback[1], sGrade))
    w.vSet(sJoist, "SB_dim", fmt("%f,%f,%s", dStrongback[0], dStrongback[1], sGrade));
  w.vInt(sJoist, "DeflectionLimit", nShort(268));
  if (nShort(319) != 0) w.vInt(sJoist, "DeflectionLimitEC5", nShort(317));
  w.vInt(sJoist, "SpanLimitSB", nShort(322));
  w.vReal(sJoist, "BCInset", dReal(105));
  w.vInt(sJoist, "KftEC5Vibration", nShort(319));
  vWriteBracingSections(*pDoc, w);
  vWriteBattens(*pDoc, w);
  vWriteTrussOutputOptions(t, pDoc, w);
  w.vSet(sGeneral, "PlateTolerance", sFormatNumber(dReal(139), 3));
  if (CRExchangeCodeServices* pCodes = TRService<CRExchangeCodeServices>::Get()) {
    CRKbiWindInput wind;
    pCodes->vGetWindInput(*pDoc, wind);
    // The zone is written as stored, without the 1 that "WindInput" of the code section adds. -1
    // stands for a project whose stored wind does not match the calculator.
    w.vInt("WindAndSnow", "WindZone", pCodes->bProjectWindCalcMatches(*pDoc) ? wind.nZone : -1);
    w.vInt("WindAndSnow", "Mischkategorie", wind.nMixCategory);
  }
  w.vInt("WindAndSnow", "SnowZone", nShort(267));
  w.vInt("WindAndSnow", "Altitude", nShort(179));
}

// ---------------------------------------------------------------- production data

// The production texts are the truss's texts 15 to 21, in the order of their keys.
constexpr int kProdTextFirstNumber = 15;

// Exchanges the production flag, seven texts and the date. Reading replaces them: a missing text
// or date key leaves an empty text, and a missing flag counts as 1.
void vExchangeProdDate(CRTruss& truss, CRKbiSession* pWrite, const CString& sPath) {
  const CString sSection = sKbiName(IDS_KBI_PRODUCTION_SECTION);
  if (pWrite) {
    CRKbiSession& w = *pWrite;
    w.vFlag(sSection, sKbiName(IDS_KBI_PRODUCTION_KEY), truss.m_bProdFlag != 0);
    // The loop relies on the seven key numbers following one another without a gap, in step with
    // the text numbers: i at 0 is text 15, i at 6 is text 21.
    for (int i = 0; i < 7; ++i)
      w.vSet(sSection, sKbiName(IDS_KBI_PRODUCTION_TEXT1_KEY + i), sGetProdText(truss, kProdTextFirstNumber + i));
    w.vSet(sSection, "ProdDate", truss.m_sProdDate);
    return;
  }
  vReadInt(sPath, sSection, sKbiName(IDS_KBI_PRODUCTION_KEY), 1, truss.m_bProdFlag);
  for (int i = 0; i < 7; ++i)
    vSetProdText(truss, kProdTextFirstNumber + i,
                 sReadText(sPath, sSection, sKbiName(IDS_KBI_PRODUCTION_TEXT1_KEY + i), "", 79));
  truss.m_sProdDate = sReadText(sPath, sSection, "ProdDate", "", 255);
}

// ---------------------------------------------------------------- family parameters

void vWriteParams(const CRTruss& t, CRKbiSession& w) {
  const CString s = sKbiName(IDS_KBI_FAMILY_SECTION);
  // A negative family means that the truss has no family parameters. Only "Active" is then
  // written, and it alone tells that older parameters in the section no longer hold.
  if (t.m_nFamily < 0) {
    w.vSet(s, "Active", "0");
    return;
  }
  w.vSet(s, "Active", t.m_nFamily == 100 ? "2" : "1");
  w.vInt(s, "Family", t.m_nFamily);
  // Index 0 of each pair is the left side, 1 the right. A new value needs just a line in this
  // table; the loop below writes them all with six decimals.
  const std::pair<const char*, double> reals[] = {
      {"Span", t.m_dSpan},
      {"PitchL", t.m_dPitch[0]},
      {"PitchR", t.m_dPitch[1]},
      {"OverhangL", t.m_dOverhang[0]},
      {"OverhangR", t.m_dOverhang[1]},
      {"HeelHeightL", t.m_dHeelHeight[0]},
      {"HeelHeightR", t.m_dHeelHeight[1]},
      {"SupWidthL", t.m_dSupWidth[0]},
      {"SupWidthR", t.m_dSupWidth[1]},
      {"CantL", t.m_dCant[0]},
      {"CantR", t.m_dCant[1]},
      {"StubL", t.m_dStub[0]},
      {"StubR", t.m_dStub[1]},
      {"HornL", t.m_dHorn[0]},
      {"HornR", t.m_dHorn[1]},
      {"ReturnSpan", t.m_dReturnSpan},
  };
  for (const auto& [key, d] : reals) w.vReal(s, key, d);
  const std::pair<const char*, int> ints[] = {
      {"ExtBCL", t.m_bExtBC[0]},
      {"ExtBCR", t.m_bExtBC[1]},
      {"FrenchHeelL", t.m_bFrenchHeel[0]},
      {"FrenchHeelR", t.m_bFrenchHeel[1]},
      {"OverhangSupL", t.m_bOverhangSup[0]},
      {"OverhangSupR", t.m_bOverhangSup[1]},
  };
  for (const auto& [key, n] : ints) w.vInt(s, key, n);
  w.vReal(s, "PitchBCL", t.m_dPitchBC[0]);
  w.vReal(s, "PitchBCR", t.m_dPitchBC[1]);
  // Written only when there is a name, and not deleted otherwise, so a name already in the file
  // stays.
  if (!t.m_sSystemTruss.IsEmpty()) w.vSet(s, "SystemTruss", t.m_sSystemTruss);
}

// ---------------------------------------------------------------- ply chamfer

void vExchangePlyChamferRead(CRTruss& truss, const CString& sPath) {
  // The local starts from the present flag, so a damaged value keeps it. A missing key reads as 0
  // and clears the flag.
  int n = truss.m_bChamferKbi ? 1 : 0;
  vReadInt(sPath, "Chamfer", "Ply", 0, n);
  truss.m_bChamferKbi = n != 0;
}

// ---------------------------------------------------------------- geometry

// The wall crossings the design program may take as supports, then the
// bearing list: the crossings it must take, and the bearings at fire-wall ends.
void vWriteBearings(const CRTruss& t, CVogDoc& doc, const CString& s, CRKbiSession& w) {
  // Two lists come out of this function, each with a count of its own. In the point arrays two
  // neighbouring points make one crossing, while the value and flag arrays hold one entry per
  // crossing; the sort is given all of them so that they stay in step.
  CGPointArray cross;
  std::vector<double> reals;
  std::vector<int> flags;
  vGetWallCrossingsEx(doc, t, cross, &reals, &flags, true);
  vSortCrossingsByX(cross, &reals, &flags);
  const CString sCross = sKbiName(IDS_KBI_CROSSING_KEY);
  int n = 0;
  for (int i = 0; i + 1 < cross.GetSize(); i += 2) {
    const CGPoint& a = cross[i];
    const CGPoint& b = cross[i + 1];
    // A crossing wider than 600 is passed over before n is raised, so the numbers in the file stay
    // without a gap and the count matches.
    if (std::fabs(b.x - a.x) > 600) continue;
    // Points 4 and 5 are crossing 2 and so use flag 2. A crossing without a flag gets 1.
    const int nFlag = static_cast<size_t>(i / 2) < flags.size() ? flags[static_cast<size_t>(i / 2)] : 1;
    w.vSet(s, CString::Formatted(sCross.str().c_str(), ++n),
           CString::Formatted("%d,%.2f,%.2f,%.2f", nFlag, a.z, a.x, b.x - a.x));
  }
  w.vInt(s, sKbiName(IDS_KBI_CROSSING_COUNT_KEY), n);

  const CString sBearing = sKbiName(IDS_KBI_BEARING_KEY);
  CGPointArray walls;
  std::vector<int> wallFlags;
  std::vector<double> heights;
  // From here on the second list is filled. n starts again at 0 and runs on through walls, end
  // supports and the supports of other trusses, which all share one key.
  vGetWallCrossingPairs(doc, t, 0, walls, nullptr, &heights, &wallFlags, true);
  vSortCrossingsByX(walls, &heights, &wallFlags);
  n = 0;
  for (int i = 0; i + 1 < walls.GetSize(); i += 2) {
    const size_t k = static_cast<size_t>(i / 2);
    const CGPoint& a = walls[i];
    const CGPoint& b = walls[i + 1];
    w.vSet(s, CString::Formatted(sBearing.str().c_str(), ++n),
           CString::Formatted("%d,%.2f,%.2f,%.2f,%.2f", k < wallFlags.size() ? wallFlags[k] : 1, a.z, a.x, b.x - a.x,
                              k < heights.size() ? heights[k] : 0.0));
  }
  CGPointArray ends;
  vGetEndSupports(doc, t, walls, ends);
  for (int i = 0; i + 1 < ends.GetSize(); i += 2) {
    // These records carry the fixed flag 3 and four fields, without the height that the wall
    // records have as a fifth.
    w.vSet(s, CString::Formatted(sBearing.str().c_str(), ++n),
           CString::Formatted("%d,%.2f,%.2f,%.2f", 3, ends[i].z, ends[i].x, ends[i + 1].x - ends[i].x));
    // Added to walls so that the steps below know these places too; without them a support from
    // another truss on the same spot would be listed a second time.
    walls.Add(ends[i]);
    walls.Add(ends[i + 1]);
  }
  // The supports other trusses give, less those that start or end on a bearing already listed.
  CRSupportDataAr supports;
  if (auto* pSupports = TRService<CRTrussDesignSupportServices>::Get())
    pSupports->vGetSupports(doc, t, walls, supports);
  supports.vRemoveOnPairs(walls);
  supports.vSortByMiddle();
  // The count is written before the last records, so it adds their number to n. Two walls, one end
  // support and three supports give 6, and the loop then writes numbers 4 to 6. The supports must
  // already be thinned out at this point.
  w.vInt(s, sKbiName(IDS_KBI_BEARING_COUNT_KEY), n + static_cast<int>(supports.size()));
  for (const CRSupportData& r : supports) w.vSet(s, CString::Formatted(sBearing.str().c_str(), ++n), r.sFormat());
}

// One record for every truss that bears on the truss or crosses it, and their number.
void vWriteSupportRecords(const CRTruss& t, CVogDoc& doc, const CString& s, CRKbiSession& w) {
  CStringArray records;
  if (auto* pSupports = TRService<CRTrussDesignSupportServices>::Get()) pSupports->vGetSupportRecords(doc, t, records);
  const CString sKey = sKbiName(IDS_KBI_SUPPORT_KEY);
  for (int i = 0; i < records.GetSize(); ++i) w.vSet(s, CString::Formatted(sKey.str().c_str(), i + 1), records[i]);
  // Written after the records and also when there are none, so that the list is known to be empty.
  w.vInt(s, sKbiName(IDS_KBI_SUPPORT_COUNT_KEY), records.GetSize());
}

// The hip style: setting 36, for a truss of several plies with setting 62 on
// 3 becomes 4 and 4 becomes 6; otherwise 4 becomes 5.
int nGetHipStyle(const CRTruss& t, const CVogDoc& doc) {
  const int n = doc.nGetCommonShort(kCommonShortHipCutLength);
  if (doc.nGetCommonShort(kCommonShortShort2Ply) != 0 && t.m_nPlies > 1) return n == 3 ? 4 : n == 4 ? 6 : n;
  return n == 4 ? 5 : n;
}

// Writes the hip keys of the geometry section. The hip service works out the values that need the
// roof; those under v.bPolicy go out only when it says they hold. The rest comes straight from the
// common settings, with the truss's kind deciding which setting feeds a key.
void vWriteHipParams(const CRTruss& t, CVogDoc& doc, const CString& s, CRKbiSession& w) {
  const CRTrussKind k = t.GetKind();
  const bool bH = k.bIs0Sub1or5();
  const bool bC = k.bIs0Sub015();
  const bool bS = k.bIsSub2Of0or5();
  CRHipValues v;
  if (auto* pHip = TRService<CRExchangeHipServices>::Get()) pHip->vGetHipValues(doc, t, v);
  // "HipLast" waits for the truss object's last-hip test, the hip rise for the
  // roof's timber-thickness rule: neither is written meanwhile.
  if (bH || (t.m_nMainType == kMainTypeCommon && t.m_nSubType == 7)) {
    w.vInt(s, sKbiName(IDS_KBI_HIP_SET_KEY), doc.nGetCommonShort(kCommonShortHipReference));
    if (v.bPolicy) {
      w.vSet(s, sKbiName(IDS_KBI_HIP_POLICY_KEY), v.sDescriptor);
      w.vReal(s, sKbiName(IDS_KBI_HIP_DISTANCE_KEY), v.dDistance);
    }
    w.vInt(s, "HipMeasPerp", doc.nGetCommonShort(kCommonShortHipPerpendicular));
    w.vInt(s, sKbiName(IDS_KBI_HIP_STYLE_KEY), nGetHipStyle(t, doc));
    if (v.bPolicy) w.vInt(s, "HipStage", v.nStage);
  }
  if (v.bCentre) w.vSet(s, "HipCentre", v.sCentre);
  if (bC) {
    // Sub-type 0 takes the joint from setting 57, sub-types 1 and 5 from 54. The joint in turn
    // picks the offset: any joint but 0 uses real setting 33, a joint of 0 uses 23.
    const int nJoint = doc.nGetCommonShort(t.m_nSubType == 0 ? 57 : 54);
    w.vInt(s, sKbiName(IDS_KBI_HIP_JOINT_KEY), nJoint);
    w.vSet(s, sKbiName(IDS_KBI_HIP_DEFINITION_KEY), v.sDefinition);
    w.vReal(s, sKbiName(IDS_KBI_HIP_OFFSET_KEY), doc.dGetCommonDouble(nJoint != 0 ? 33 : 23));
  } else {
    // These two keys have a meaning only for the kinds above. They are removed so that a session
    // whose section was not cleared first does not keep old ones.
    w.vDeleteKey(s, sKbiName(IDS_KBI_HIP_DEFINITION_KEY));
    w.vDeleteKey(s, sKbiName(IDS_KBI_HIP_OFFSET_KEY));
    w.vInt(s, sKbiName(IDS_KBI_HIP_JOINT_KEY), doc.nGetCommonShort(k.bIs0Sub238or5Sub2() ? 56 : 57));
  }
  w.vReal(s, sKbiName(IDS_KBI_HIP_SPACING_KEY), t.dGetSpacing());
  if (v.bPolicy) w.vReal(s, sKbiName(IDS_KBI_HIP_MEASURE_KEY), v.dMeasure);
  w.vReal(s, sKbiName(IDS_KBI_HIP_REAL24_KEY), doc.dGetCommonDouble(kCommonRealValleyLimit));
  w.vReal(s, sKbiName(IDS_KBI_HIP_REAL25_KEY), doc.dGetCommonDouble(kCommonRealValleyHorn));
  w.vInt(s, sKbiName(IDS_KBI_HIP_SETTING31_KEY), doc.nGetCommonShort(kCommonShortHipSetting31));
  w.vInt(s, sKbiName(IDS_KBI_HIP_SETTING32_KEY), doc.nGetCommonShort(kCommonShortHipSetting32));
  w.vInt(s, sKbiName(IDS_KBI_HIP_SETTING119_KEY), doc.nGetCommonShort(kCommonShortValley119));
  // The key has three forms: an empty text for kinds the angle does not concern, "0" when the
  // setting is off, and "1," with the angle when it is on, for example "1,35.00".
  if (!bS)
    w.vSet(s, "HipRaftFixAng", CString());
  else if (doc.nGetCommonShort(kCommonShortValley214) == 0)
    w.vSet(s, "HipRaftFixAng", "0");
  else
    w.vSet(s, "HipRaftFixAng", CString::Formatted("1,%.2f", v.dRafterAngle));
  w.vInt(s, "HipRaftLongBC", doc.nGetCommonShort(kCommonShortValley230));
  if (v.bPolicy && (bH || k.bIs0Sub238or5Sub2())) w.vSet(s, "HipEx", v.sHipDescriptor);
}

namespace {

// The text of an edge record an edge operation fills: its bevels and offset,
// or "0" when the operation cannot work it out.
template <class F>
CString sChamferValue(F&& fnEdge) {
  CRAvfInfo rec;
  return fnEdge(rec) ? rec.sFormat() : CString("0");
}

}  // namespace

// Writes the edge bevels of the truss's plies. Which edges exist hangs on main type and sub-type,
// so the blocks below each serve some kinds. Some keys can be set by more than one block, and the
// last edit of a key wins, so the order of the blocks is part of the result.
void vWritePlyChamfer(const CRTruss& t, CVogDoc& doc, CRKbiSession& w) {
  const CString s = sKbiName(IDS_KBI_CHAMFER_SECTION);
  const short m = t.m_nMainType;
  const short n = t.m_nSubType;
  const CString sR = sKbiName(IDS_KBI_CHAMFER_EDGE_R_KEY);
  const CString sL = sKbiName(IDS_KBI_CHAMFER_EDGE_L_KEY);
  const CString sR2 = sKbiName(IDS_KBI_CHAMFER_EDGE_R2_KEY);
  const CString sTC = sKbiName(IDS_KBI_CHAMFER_EDGE_TC_KEY);
  const bool bChamferKind = (m == kMainTypeCommon && n >= 0 && n <= 8) || m == kMainTypeRoofCutBeam ||
                            ((m == kMainTypeWindBrace || m == kMainTypeInfill) && n == 2) || m == kMainTypeWallPanel;
  // A kind without ply chamfer has the key removed instead of set to off, so that nothing from an
  // earlier kind of this truss remains.
  if (bChamferKind)
    w.vSet(s, "Active", sChamferOnText(t, &doc));
  else
    w.vDeleteKey(s, "Active");
  if (m == kMainTypeWallPanel) {
    w.vSet(s, sL, sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesChamfer(0, r); }));
    w.vSet(s, sR, sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesChamfer(1, r); }));
  }
  if (m == kMainTypeRoofCutBeam) {
    w.vSet(s, sL, sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesLink(&doc, 0, r); }));
    w.vSet(s, sR, sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesLink(&doc, 1, r); }));
    w.vSet(s, "TCL", sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesDefault(&doc, r); }));
  }
  if (m == kMainTypeWindBrace && n == 2) {
    w.vSet(s, "TCL", sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesSub2(r); }));
    w.vSet(s, "TCR", sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesLinks(&doc, r); }));
  }
  if (doc.nGetCommonShort(kCommonShortHipType) == 0) {
    const int nType = t.nGetTypeIndex(&doc);
    if (nType == 1) {
      w.vSet(s, sR, sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesPoints(&doc, 0, r); }));
      w.vSet(s, sR2, sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesPoints(&doc, 1, r); }));
    } else if (nType == 5) {
      // Only the end on the side the truss's load line falls to.
      CRExchangeMarkServices* pMarks = TRService<CRExchangeMarkServices>::Get();
      // Without the service end 0 is taken. The other end gets "0" explicitly, which replaces a
      // bevel written for it earlier.
      const int e = pMarks ? pMarks->nGetLoadSide(doc, t) : 0;
      w.vSet(s, sR, e == 0 ? sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesPoints(&doc, 0, r); }) : "0");
      w.vSet(s, sR2, e == 1 ? sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesPoints(&doc, 1, r); }) : "0");
      w.vSet(s, sTC, "0");
      w.vSet(s, "TCBL", "0");
    }
  }
  const bool bSub2 = (m == kMainTypeCommon && (n == 2 || n == 3 || n == 8)) || (m == kMainTypeInfill && n == 2);
  if (bSub2) {
    // The bevel where the truss ends against what it meets: the crossing
    // truss of a (0, 3) or (0, 8), else the outline of end 1.
    const CString sWall = m == kMainTypeInfill ? sKbiName(IDS_KBI_CHAMFER_WALL_KEY) : sR;
    w.vSet(s, sWall, sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesEnd(&doc, r); }));
    if (m == kMainTypeInfill)
      w.vSet(s, sTC, sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesData(&doc, r); }));
    else {
      w.vSet(s, sTC, sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesNeighbour(&doc, r); }));
      w.vSet(s, "TCBL", sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesData(&doc, r); }));
    }
    // Replaces a second right bevel that the hip block may have written; these kinds have none.
    w.vSet(s, sR2, "0");
    if ((m == kMainTypeCommon || m == kMainTypeInfill) && n == 2 &&
        doc.nGetCommonShort(kCommonShortValleyDiagonal) == -1)
      w.vSet(s, "TCL", sChamferValue([&](CRAvfInfo& r) { return t.bGetEdgesAngle(&doc, r); }));
    else
      w.vDeleteKey(s, "TCL");
  }
}

// Writes the bottom chord bevels of main type common, sub-types 0, 6 and 7. Both ends go out in
// each case, as "0" when no bevel applies, so that an earlier bevel in the file does not stay.
void vWriteBottomChordChamfers(const CRTruss& t, CVogDoc& doc, CRKbiSession& w) {
  if (t.m_nMainType != kMainTypeCommon || (t.m_nSubType != 0 && t.m_nSubType != 6 && t.m_nSubType != 7)) return;
  w.vSet("Chamfer", "Active", sChamferOnText(t, &doc));
  CString sLeft = "0";
  CString sRight = "0";
  // The bevels count once some truss of the mark is chamfered by its own kind.
  bool bApplies = false;
  std::unique_ptr<CRTrussMarkIndex> pOwn;
  // One truss of the mark that is chamfered is enough, hence the break. A truss without chamfer of
  // its own does not look at the others.
  if (t.bHasChamfer() && doc.pGetTrussAr())
    for (const CRTruss* u : ProjectTrussMarks(doc, pOwn).OfMark(t.m_sMark))
      if (bChamferApplies(*u, &doc, u->m_nMainType, u->m_nSubType)) {
        bApplies = true;
        break;
      }
  if (bApplies) {
    CRAvfInfo rec;
    if (t.bGetEdgesOutline(0, &rec)) sLeft = rec.sFormat();
    // The record is used again for the other end; cleared first, it cannot carry values of end 0
    // over.
    rec.vClear();
    if (t.bGetEdgesOutline(1, &rec)) sRight = rec.sFormat();
  }
  w.vSet("Chamfer", "BCL", sLeft);
  w.vSet("Chamfer", "BCR", sRight);
}

// Writes the geometry section and the sections that hang on the truss's shape. Reading takes back
// no geometry: it only marks the origin as unknown and reads the ply chamfer flag.
void vExchangeGeometry(CRTruss& t, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath) {
  if (!pWrite) {
    // The next request of the designed frame reads "Origin" again.
    t.m_nOrigin = -1;
    vExchangePlyChamferRead(t, sPath);
    return;
  }
  const CString s = sKbiName(IDS_KBI_GEOMETRY_SECTION);
  CRKbiSession& w = *pWrite;
  // Rebuilt from nothing: keys of an earlier, bigger truss must not survive.
  w.vDeleteSection(s);
  // The deletion above clears this one section. The chamfer, family and timber writers called
  // below use sections of their own, so they must overwrite or delete their old keys themselves.
  w.vSet(s, sKbiName(IDS_KBI_TYPE_KEY), t.sGetTypeCode());
  const double dRise = t.m_dHeight[1] - t.m_dHeight[0];
  w.vReal(s, sKbiName(IDS_KBI_RISE_KEY), dRise);
  w.vReal(s, sKbiName(IDS_KBI_LENGTH_KEY), t.dGetOverallLength());
  w.vInt(s, sKbiName(IDS_KBI_METHOD_KEY), pDoc->nGetCommonShort(kCommonShortTrussFamily));
  w.vSet(s, "HipDiagQty", CString::Formatted("%i", nCountHipDiagonals(t)));
  if (t.bIsAtticTruss()) {
    w.vSet(s, "DormerType", CString::Formatted("%d,%d", t.m_nDormerType[0], t.m_nDormerType[1]));
    w.vSet(s, "DormerNotchTol", CString::Formatted("%.2f", t.m_dDormerNotchTol));
    w.vSet(s, "DormerDim", CString::Formatted("%.2f,%.2f", t.m_dDormerDim[0], t.m_dDormerDim[1]));
  }
  vWriteChordSurfaceLines(t, *pDoc, s, w);
  w.vSet(s, "ZLink", CString::Formatted("%f, %f", 0.0, dRise));
  vWriteBearings(t, *pDoc, s, w);
  vWriteSupportRecords(t, *pDoc, s, w);
  w.vInt(s, "CantActive", pDoc->nGetCommonShort(kCommonShortCantilever));
  w.vSet(s, "Stub", CString::Formatted("%d,%d", t.m_bStub[0] ? 1 : 0, t.m_bStub[1] ? 1 : 0));
  vWriteFireWalls(t, *pDoc, s, w);
  vWriteHipParams(t, *pDoc, s, w);
  vWritePlyChamfer(t, *pDoc, w);
  vWriteOnTop(t, *pDoc, s, w);
  vWriteInfill(t, *pDoc, s, w);
  vWritePairAndHeels(t, s, w);
  // With the relative flag the height is measured from the truss's lower height: a ceiling at 2700
  // over a height of 300 gives "2400.000000,1". Without it the plain height goes out and the ",1"
  // is missing.
  CString sCeil = CString::Formatted("%f", t.m_bCeilRelative ? t.m_dCeilHeight - t.m_dHeight[0] : t.m_dCeilHeight);
  if (t.m_bCeilRelative) sCeil += ",1";
  w.vSet(s, "Ceil", sCeil);
  w.vReal(s, "CeilPitch", t.m_dCeilPitch);
  w.vSet(s, "Ovh", sGetOvh(t, *pDoc));
  w.vSet(s, "OvhCut", CString::Formatted("%f,%f", t.m_dOvhCut[0], t.m_dOvhCut[1]));
  w.vSet(s, "StubSup", CString::Formatted("%i,%i", t.m_nStubSup[0], t.m_nStubSup[1]));
  vWriteBottomChordChamfers(t, *pDoc, w);
  // The lengths are cut to whole numbers, so 45.9 is written as 45.
  w.vSet(s, "Chamf",
         CString::Formatted("%d,%d", static_cast<int>(dGetChamferLength(t, 0)),
                            static_cast<int>(dGetChamferLength(t, 1))));
  vWriteOpenings(t, *pDoc, s, w);
  vWriteParams(t, w);
  // The members of other trusses that this truss's plane cuts.
  vWriteChordLines(t, pDoc, w);
  vWriteAtticReference(t, *pDoc, s, w);
  vWriteRaisedSupport(t, *pDoc, s, w);
}

// ---------------------------------------------------------------- load transfer

void vExchangeLoadTrans(CRTruss& t, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath) {
  if (pWrite) {
    const bool bActive = pDoc && pDoc->nGetCommonShort(kCommonShortLoadTransfer) != 0;
    pWrite->vFlag("Load_Trans", "Active", bActive);
    // Written only while the transfer is active; otherwise the key stays as the file has it.
    if (bActive) pWrite->vFlag("Load_Trans", "ActiveRead", t.m_bActLTReceiver != 0);
    if (pDoc) vWriteLoadTransfers(t, *pDoc, *pWrite);
    return;
  }
  // Starts at 1, so that a missing or damaged key changes nothing. Only a plain 0 switches the
  // receiver off, and no value in the file switches it on again.
  int n = 1;
  if (bKbiReadInt(sPath, "Load_Trans", "ActiveRead", 1, n) && n == 0) t.m_bActLTReceiver = 0;
}

// ---------------------------------------------------------------- general switches

void vExchangeGeneral(CRTruss& t, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath, int nParts) {
  // Exchanges the switches for wedge grade, general check, bracing and dimensions. The bracing and
  // dimension records belong to the truss and may be absent, so each pointer is tested before use.
  const CString sGeneral = sKbiName(IDS_KBI_GENERAL_SECTION);
  const CString sDim = sKbiName(IDS_KBI_DIMENSION_SECTION);
  auto* pBracing = dynamic_cast<CRBracing*>(t.m_Bracing.pGet());
  auto* pDimensions = dynamic_cast<CRDimensions*>(t.m_Dimensions.pGet());
  CRTrussLoads* pLoads = t.pGetLoads();
  if (!pWrite) {
    vReadInt(sPath, sGeneral, "WedgeGrade", -1, t.m_nWedgeGrade);
    if (pLoads) vReadInt(sPath, sDim, sKbiName(IDS_KBI_GENERAL_SWITCH_KEY), 1, pLoads->m_bGeneralCheck);
    if (pBracing) pBracing->vExchange(nullptr, sPath);
    if (pDimensions) pDimensions->vExchange(nullptr, sPath, pDoc, t);
    return;
  }
  CRKbiSession& w = *pWrite;
  w.vSet(sGeneral, "WedgeGrade", CString::Formatted("%i", static_cast<int>(t.m_nWedgeGrade)));
  // A truss without loads is written with the check on, which is also what reading takes for a
  // missing key.
  w.vFlag(sDim, sKbiName(IDS_KBI_GENERAL_SWITCH_KEY), !pLoads || pLoads->m_bGeneralCheck != 0);
  if (pBracing) pBracing->vExchange(pWrite, sPath);
  // The dimension-marking switch follows the project's settings only when asked.
  // The dimension-marking switch is the active flag of the truss's dimension records.
  const auto* pDims = dynamic_cast<const CRDimensions*>(t.m_Dimensions.pGet());
  const int nSwitch = pDims && pDims->bIsActive() ? 1 : 0;
  int nValue = nSwitch;
  bool bTC = false;
  bool bBC = false;
  // Without kKbiPartsDimensions, or for another main type, the truss's own switch goes out
  // unchanged and the two chord flags stay 0.
  if ((nParts & kKbiPartsDimensions) && t.m_nMainType == kMainTypeCommon) {
    const short nSub = t.m_nSubType;
    if (nSub == 1 || nSub == 5) {
      const int n60 = pDoc->nGetCommonShort(kCommonShortHip60);
      // The switch is 0 or 1, so this & looks at the lowest bit of setting 60 alone: 1 and -1 let
      // the switch through, while 2 gives 0.
      nValue = nSwitch & n60;
      bBC = nValue != 0 && n60 != 0;
    } else if (nSub == 2 || nSub == 3 || nSub == 8) {
      const bool b61 = pDoc->nGetCommonShort(kCommonShortValley61) != 0;
      const bool b182 = pDoc->nGetCommonShort(kCommonShortSecondWeb) != 0;
      // Either setting is enough to keep the truss's switch. Each then governs its own chord: 182
      // the top, 61 the bottom.
      nValue = (b61 || b182) ? nSwitch : 0;
      if (nValue != 0) {
        bTC = b182;
        bBC = b61;
      }
    }
  }
  w.vFlag(sDim, sKbiName(IDS_KBI_DIM_MARKING_KEY), nValue != 0);
  w.vFlag(sDim, "DimActiveTC", bTC);
  w.vFlag(sDim, "DimActiveBC", bBC);
  if (pDimensions) pDimensions->vExchange(pWrite, sPath, pDoc, t);
}

// ---------------------------------------------------------------- loads still to be matched

// The project's switch that the warning below was ticked away, and its text.
constexpr UINT kIdsLoadsToMatch = 64621;

// Warns once when a truss of the same design name still has supports open in its loads. The switch
// is tested first, so that a user who ticked the warning away does not pay for building the index.
void vWarnPendingTransfers(const CRTruss& truss, CVogDoc& doc) {
  if (doc.nGetCommonShort(kCommonShortNoPendingLoadsWarning) != 0) return;
  if (!doc.pGetTrussAr()) return;
  const CString sName = truss.sGetDesignName();
  std::unique_ptr<CRTrussMarkIndex> pOwn;
  for (const CRTruss* u : ProjectTrussMarks(doc, pOwn).OfDesign(sName)) {
    if (const CRTrussLoads* pLoads = u->pGetLoads(); pLoads && !pLoads->m_aOpenSupports.empty()) {
      vShowChamferWarningOnce(doc, kCommonShortNoPendingLoadsWarning, sLoadFormat(kIdsLoadsToMatch, sName.c_str()));
      return;
    }
  }
}

// ---------------------------------------------------------------- ladder keys

void vExchangeLadder(CRTruss& t, CRKbiSession* pWrite, const CString& sPath) {
  if (pWrite) {
    CRKbiSession& w = *pWrite;
    w.vInt("Ladder", "No", t.m_nLadderCount);
    // The flag goes out turned round: "0" when the ladder input is set, "1" when it is not.
    w.vSet("Input", "No", t.m_bLadderInput ? "0" : "1");
    w.vSet("Ladder", "Width",
           CString::Formatted("%.2f", t.m_nMainType == kMainTypeLadder ? t.dGetThickness() : t.m_dLadderWidth));
    return;
  }
  // The two differ when their key is missing: the count becomes 0, the width keeps its value.
  vReadInt(sPath, "Ladder", "No", 0, t.m_nLadderCount);
  vReadReal(sPath, "Ladder", "Width", t.m_dLadderWidth);
}

// ---------------------------------------------------------------- timber sections

std::vector<CString> aReadKbiItems(const CString& sSection, const CString& sCountKey, const CString& sItemFormat,
                                   const CString& sPath) {
  // Reads a numbered list into a vector with one entry per announced item; a missing item gives an
  // empty text, so positions match the numbers in the file. A count of 0 or less gives an empty
  // vector. sItemFormat must hold one place for a whole number.
  std::vector<CString> items;
  const int n = nGetIniInt(sSection, sCountKey, 0, sPath);
  for (int i = 1; i <= n; ++i) {
    // The design program's values fit a buffer of 79 characters.
    char buffer[79] = {};
    nGetIniString(sSection, CString::Formatted(sItemFormat.c_str(), i), "", buffer, sizeof buffer, sPath);
    items.emplace_back(buffer);
  }
  return items;
}

// Opens a session for this one list and writes the file as it returns; an empty path does nothing.
// A caller with a session open on the same file must use the other form, or one of the two would
// write over the other's edits.
void vWriteTimberSections(const CString& sPath, const CString& sGroup, const CStringArray& sections) {
  if (sPath.IsEmpty()) return;
  CRKbiSession w(sPath);
  vWriteTimberSections(w, sGroup, sections);
}

void vWriteTimberSections(CRKbiSession& w, const CString& sGroup, const CStringArray& sections) {
  // The group stands inside the key: an empty group gives "Timb_no" and "Timb_1", group "1" gives
  // "Timb1_no" and "Timb1_1".
  w.vInt("Section", CString::Formatted("Timb%s_no", sGroup), sections.GetSize());
  for (int i = 0; i < sections.GetSize(); ++i)
    w.vSet("Section", CString::Formatted("Timb%s_%d", sGroup, i + 1), sections[i]);
}

// ---------------------------------------------------------------- members of other trusses

void vGetSectionLine(const CRTruss& t, int nSide, CGLine& line) {
  line = lnGetSideLine(t, nSide);
  // Both ends at the height of end 0.
  line.m_pntStart.z = t.m_dHeight[0];
  line.m_pntEnd.z = t.m_dHeight[0];
}

namespace {

// Whether the members of another truss belong to the list of a line of this
// truss; rOuter is the other truss's outer line.
bool bContributes(const CRTruss& x, const CRTruss& r, const CGLine& rOuter, const CGLine& line, bool bMiddle) {
  CGPoint c;
  // A true crossing settles it for each kind of truss; the tests below are for those that only
  // touch the line or lie along it.
  if (line.bCrossing(rOuter, c)) return true;
  if (r.m_nMainType == kMainTypeWindBrace) {
    // A beam lying along the line and close to it; its depth is its height value.
    return bParallel(r.dGetAngle(), line.dGetDirection(), 0.005) &&
           r.lnGetLine().dDistToLine(line.vGetMidPnt()) <= r.m_dDepth + 1;
  }
  if (!bMiddle)
    for (const CObject* p : x.m_aLinkedBy)
      if (p == &r) return true;
  // A link at either end of this truss counts for the centre line and the faces alike, unlike the
  // list of linked trusses above.
  for (int e = 0; e < 2; ++e)
    if (x.bLinkUsed(e) && x.pGetLink(e) == &r) return true;
  return false;
}

}  // namespace

namespace {

// The batch's index of the trusses' outer lines, else one made into pOwn.
const CRCrossingIndex& CrossingsOf(const CRTrussAr& trusses, std::unique_ptr<CRCrossingIndex>& pOwn) {
  if (const CRCrossingIndex* p = CRKbiBatch::pCrossings(trusses)) return *p;
  // An index already in pOwn is used again as long as it fits the trusses, so several lines can
  // share one.
  if (!pOwn || !pOwn->bBuiltFrom(trusses)) pOwn = std::make_unique<CRCrossingIndex>(trusses);
  return *pOwn;
}

void vCollectCrossingMembers(const CRTruss& t, CVogDoc* pDoc, const CRCrossingIndex* pIndex, const CGLine& line,
                             bool bMiddle, CStringArray& out) {
  // Those whose outer line the line may cross, the beams (which count along
  // the line too) and the trusses tied to this one: in the project's order.
  std::vector<int> candidates;
  // The candidates are only a first choice and may hold too many; bContributes decides below. One
  // that is left out here is not found later, so each way of belonging that bContributes knows
  // must add its trusses.
  pIndex->vCandidates(line, candidates);
  candidates.insert(candidates.end(), pIndex->Beams().begin(), pIndex->Beams().end());
  const auto vAddTied = [&](const CObject* p) {
    // A pointer that is no truss or is not in the index gives a negative number and is left out.
    if (const int i = pIndex->nFind(dynamic_cast<const CRTruss*>(p)); i >= 0) candidates.push_back(i);
  };
  for (const CObject* p : t.m_aLinkedBy) vAddTied(p);
  for (int e = 0; e < 2; ++e)
    if (t.bLinkUsed(e)) vAddTied(t.pGetLink(e));
  // Sorting the index numbers brings back the project's order, and unique then drops a truss found
  // in more than one way, which would otherwise be asked for its lines twice.
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  for (const int i : candidates) {
    const CRTruss* r = pIndex->pGetTruss(i);
    if (!r || r == &t) continue;
    if (bContributes(t, *r, pIndex->OuterLine(i), line, bMiddle)) r->vWriteMemberLines(pDoc, line, out);
  }
  // The bodies passing through the line, after the trusses.
  if (auto* pObjects = TRService<CRExchangeDrawingObjectServices>::Get(); pObjects && pDoc)
    pObjects->vAppendSectionRecords(*pDoc, line, out);
  // The first of equal lines stays.
  CStringArray unique;
  // The whole of out is gone through, including lines the caller had put in before the call.
  std::unordered_set<std::string> seen;
  for (int i = 0; i < out.GetSize(); ++i)
    if (seen.insert(out[i].str()).second) unique.Add(out[i]);
  out.RemoveAll();
  for (int i = 0; i < unique.GetSize(); ++i) out.Add(unique[i]);
}

}  // namespace

void vCollectCrossingMembers(const CRTruss& t, CVogDoc* pDoc, const CGLine& line, bool bMiddle, CStringArray& out) {
  // A wind brace gets no list of its own; out is left as it was.
  if (t.m_nMainType == kMainTypeWindBrace) return;
  const CRTrussAr* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (!pTrusses) return;
  std::unique_ptr<CRCrossingIndex> pOwn;
  vCollectCrossingMembers(t, pDoc, &CrossingsOf(*pTrusses, pOwn), line, bMiddle, out);
}

void vCollectSectionLines(const CRTruss& t, CVogDoc* pDoc, const CGLine& line, CStringArray& out) {
  vCollectCrossingMembers(t, pDoc, line, true, out);
}

void vWriteModuleCrossings(CRKbiSession& w, const CString& sGroup, const CGLine& line,
                           const std::vector<CRKbiModuleLine>& modules) {
  // Counts only the modules that the line crosses, so the numbers have no gap although others are
  // passed over. The total follows at the end, as 0 when there are none.
  int n = 0;
  for (const CRKbiModuleLine& m : modules) {
    CGPoint x;
    if (!line.bCrossing(m.line, x)) continue;
    // The place is given as the distance in plan from the start of the line, followed by the
    // module's label.
    w.vSet("Section", CString::Formatted("Mod%s_%d", sGroup, ++n),
           CString::Formatted("%.2f,%s", line.m_pntStart.dDist2D(x), m.sLabel));
  }
  w.vInt("Section", CString::Formatted("Mod%s_no", sGroup), n);
}

void vWriteChordLines(const CRTruss& truss, CVogDoc* pDoc, const CString& sPath) {
  if (sPath.IsEmpty() || !pDoc) return;
  // This session writes the file when the function returns.
  CRKbiSession w(sPath);
  vWriteChordLines(truss, pDoc, w);
}

void vWriteChordLines(const CRTruss& truss, CVogDoc* pDoc, CRKbiSession& w) {
  if (!pDoc) return;
  // The centre line, then the faces of side 0 and side 2; trusses tied to
  // this one through its list of linked trusses count for the faces only.
  static constexpr struct {
    int nSide;
    const char* pszGroup;
  } kLines[] = {{1, ""}, {0, "1"}, {2, "2"}};
  // The three lists from one index of the trusses.
  std::vector<CRKbiModuleLine> modules;
  if (auto* pModules = TRService<CRExchangeModuleLineServices>::Get()) pModules->vGetModuleLines(*pDoc, modules);
  const CRTrussAr* pTrusses = pDoc->pGetTrussAr();
  // Declared outside the loop because pIndex may point into it; all three lines use the one index.
  std::unique_ptr<CRCrossingIndex> pOwn;
  const CRCrossingIndex* pIndex = pTrusses ? &CrossingsOf(*pTrusses, pOwn) : nullptr;
  for (const auto& l : kLines) {
    CGLine line;
    vGetSectionLine(truss, l.nSide, line);
    CStringArray lines;
    // Without an index, or for a wind brace, the list stays empty but is still written, so that
    // the count in the file becomes 0.
    if (pIndex && truss.m_nMainType != kMainTypeWindBrace)
      vCollectCrossingMembers(truss, pDoc, pIndex, line, l.nSide == 1, lines);
    vWriteTimberSections(w, l.pszGroup, lines);
    vWriteModuleCrossings(w, l.pszGroup, line, modules);
  }
}

// ---------------------------------------------------------------- the driver

std::vector<CRKbiWaitingStep> KbiWaitingSteps() {
  return {
      {"geometry: \"HipLast\"", "the truss's last-hip test", "CRTruss::bIsLastHip"},
      {"geometry: the hip rise", "the rule by which setting 37 chooses the side of the rise, which nothing describes",
       nullptr},
  };
}

// Runs one whole exchange of a truss. All preparations that may end it early (no path, the short
// form, a file not fit to read) come before the first section function, so the truss's values are
// not half taken over.
void vExchangeKbi(CRTruss& truss, CVogDoc* pDoc, bool bWrite, int nParts, bool bNoApply) {
  if (!pDoc) return;
  const CString sPath = truss.sGetKbiPath(pDoc);
  if (sPath.IsEmpty()) {
    vWriteLog(kLogLevelMiddle, CString::Formatted("Truss %s has no exchange file: no project folder or design name.",
                                                  truss.sGetDesignName()));
    return;
  }
  const CString sMarkPath = truss.sGetKbiPathOfMark(pDoc);
  vInitIniTrace(sPath);
  if (!sMarkPath.IsEmpty() && sMarkPath != sPath) vAddIniTrace(sMarkPath);
  // Ends the trace on each way out of the function, the early returns included.
  struct CRTraceEnd {
    ~CRTraceEnd() { vEndIniTrace(); }
  } traceEnd;
  // The short form writes quantities and link data only. Asked for together with reading it does
  // nothing.
  if (nParts & kKbiPartsShort) {
    if (bWrite) {
      CRKbiSession write(sPath);
      vWriteQuantities(truss, pDoc, write, nParts);
      vWriteLinkSection(truss, pDoc, write, nParts);
    }
    return;
  }
  // A full exchange takes the truss's mark off the marks waiting for it.
  if (CRPendingNames* pPending = pDoc->pGetPendingList()) CRRewriteList(*pPending).vRemoveTruss(truss);
  // Every key read of one exchange comes from one reading of the file: the
  // fitness check's, handed over to the scope.
  std::unique_ptr<CRKbiReadScope> pRead;
  // The scope must be open before bLoad runs, because bLoad hands the file's bytes to it; the
  // section functions then read from the same bytes that were checked.
  if (!bWrite) pRead = std::make_unique<CRKbiReadScope>(sPath);
  if (!bWrite) {
    // What the design program left must be fit to read before it reaches the truss.
    CRKbiText text;
    CString sWhy;
    if (!text.bLoad(sPath, sWhy)) {
      if (text.bMissing()) return;  // a missing file reads as defaults: nothing to take
      vWriteLog(kLogLevelHigh, CString::Formatted("The exchange file %s is not read: %s.", sPath, sWhy));
      return;
    }
  }
  // Every write of one exchange goes to the file at once at its end. The
  // settings it reads on the way (the design code's file, the project's and
  // the program's settings) come from one reading of each file: nothing is
  // written until the end.
  std::optional<CIniReadScope> settingsRead;
  // Stays null when reading, and this is how the section functions below know the direction.
  std::unique_ptr<CRKbiSession> pWrite;
  if (bWrite) {
    settingsRead.emplace();
    pWrite = std::make_unique<CRKbiSession>(sPath);
  }
  // The supports and records of many trusses written in one batch look only
  // at the trusses near each.
  if (bWrite)
    CRKbiBatch::vHoldSupportSearch(*pDoc);
  else
    CRKbiBatch::vDropSupportSearch(*pDoc);
  vExchangeIdentity(truss, pDoc, pWrite.get(), sPath, nParts, bNoApply);
  // The code comes before the output options further down: their reading limits the plate
  // tolerance by the project's design code, which this call may just have changed.
  vExchangeCode(truss, pDoc, pWrite.get(), sPath);
  vExchangeProdDate(truss, pWrite.get(), sPath);
  vExchangeLoads(truss, pDoc, pWrite.get(), sPath);
  if (pWrite) vWriteHoistLoads(truss, *pDoc, *pWrite);
  vExchangeGeometry(truss, pDoc, pWrite.get(), sPath);
  vExchangeLoadTrans(truss, pDoc, pWrite.get(), sPath);
  vExchangeGeneral(truss, pDoc, pWrite.get(), sPath, nParts);
  // "general.kbi" lies beside the exchange file, in the project folder.
  const size_t nSlash = sPath.str().find_last_of("/\\");
  // Without a folder in the path the output options are left out altogether.
  if (nSlash != std::string::npos)
    vExchangeOutputOptions(truss, pDoc, bWrite, CString(sPath.str().substr(0, nSlash + 1) + "general.kbi"));
  // Parts 0 is passed on purpose of the plain key: the quantity goes to "Type_No" and counts
  // hidden layers too, whatever nParts says.
  if (pWrite) vWriteLinkSection(truss, pDoc, *pWrite, 0);
  vExchangeSarking(truss, pDoc, pWrite.get(), sPath);
  if (pWrite) vWriteWindBrace(truss, pDoc, *pWrite);
  vExchangeProfit(truss, pWrite.get(), sPath);
  if (pWrite) vWriteSpandrel(truss, pDoc, *pWrite);
  vExchangeWallPanel(truss, pDoc, pWrite.get(), sPath);
  // These loads belong to one main type and are written straight from the loads record; a truss
  // without one has nothing to write.
  if (pWrite && truss.m_nMainType == kMainTypeFloorTruss)
    if (const CRTrussLoads* pLoads = truss.pGetLoads()) vWriteFloorTruss(pLoads->m_FloorTruss, *pWrite);
  vExchangeJoist(truss, pDoc, pWrite.get(), sPath);
  if (pWrite) vWriteDormer(truss, pDoc, *pWrite);
  if (pWrite && truss.m_nMainType == kMainTypeRimJoist)
    if (const CRTrussLoads* pLoads = truss.pGetLoads()) vWriteRimJoist(pLoads->m_RimJoist, *pWrite);
  vExchangeLadder(truss, pWrite.get(), sPath);
  if (pWrite) vWarnPendingTransfers(truss, *pDoc);
  if (pWrite) {
    if (auto* pLoads = TRService<CRExchangeTransferServices>::Get()) pLoads->vWarnLoadTransferCycles(*pDoc, truss);
    vWriteTimeCases(truss, *pDoc, *pWrite);
  }
  // The truss's file is written here at one go. A failure is logged by bCommit and not passed on
  // to the caller, and the session's destructor then finds nothing left to write.
  if (pWrite) pWrite->bCommit();
}
