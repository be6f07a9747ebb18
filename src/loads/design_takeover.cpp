#include "loads/design_takeover.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "document/doc_services.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_names.h"
#include "marks/design_files.h"
#include "marks/mark_lookup.h"
#include "model/obarray.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/service.h"
#include "platform/string_ids.h"
#include "truss/truss.h"
#include "util/fileutil.h"
#include "util/stringlist.h"

namespace {

// Spacings closer than this are the same.
constexpr double kSpacingTolerance = 0.9;
// "The design was made for another spacing" question.
constexpr UINT kIdsKeepSpacing = 62161;

CString sFolderOf(const CString& sPath) {
  return CString(std::filesystem::path(sPath.str()).parent_path().lexically_normal().string().c_str());
}

bool bSameFolder(const CString& a, const CString& b) {
  std::string x = std::filesystem::path(a.str()).lexically_normal().string();
  std::string y = std::filesystem::path(b.str()).lexically_normal().string();
  while (!x.empty() && x.back() == '/') x.pop_back();
  while (!y.empty() && y.back() == '/') y.pop_back();
  return CString(x.c_str()).CompareNoCase(CString(y.c_str())) == 0;
}

bool bCopyOver(const CString& sFrom, const CString& sTo) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(sTo.str()).parent_path(), ec);
  std::filesystem::copy_file(sFrom.str(), sTo.str(), std::filesystem::copy_options::overwrite_existing, ec);
  return !ec;
}

// A field of the type key as a 16-bit number (out of range: 0).
short sShortOf(const CString& s) {
  const long n = std::strtol(s.c_str(), nullptr, 10);
  return n < -32768 || n > 32767 ? 0 : static_cast<short>(n);
}

bool bAskUser(const CString& sText) { return nMessageBoxText(sText, MB_YESNO | MB_ICONQUESTION) == IDYES; }

}  // namespace

CRDesignTakeover::CRDesignTakeover(CVogDoc& doc, const CString&, const CString& sSourceKbi, const CString& sSourceDat)
    : m_doc(doc), m_sSourceKbi(sSourceKbi), m_sSourceDat(sSourceDat), m_fnAsk(bAskUser) {
  m_bOtherFolder = !bSameFolder(sFolderOf(sSourceKbi), doc.sGetProjectDir());
  CStringArray f;
  vTokenize(sGetIniString("GeoVog", "Type", "", sSourceKbi.c_str()).Left(80), ',', f, TRUE);
  if (f.GetSize() >= 2)
    if (const CRFormats* pFormats = doc.pGetFormats())
      m_nOriginType = static_cast<short>(pFormats->nGetTypeIndex(sShortOf(f[0]), sShortOf(f[1])));
  const CString sValue =
      sGetIniString(sKbiName(IDS_KBI_LOADS_SECTION).c_str(), sKbiName(IDS_KBI_CC_KEY).c_str(), "", sSourceKbi.c_str());
  // A value that is no number counts as none.
  m_dOriginValue = sValue.IsEmpty() ? 0 : std::atof(sValue.c_str());
  if (!std::isfinite(m_dOriginValue)) m_dOriginValue = 0;
}

bool CRDesignTakeover::bCopyFiles(const CString& sTargetKbi, CRTruss& truss) {
  vCloseOpenIni();
  if (!bCopyOver(m_sSourceKbi, sTargetKbi)) return false;
  const CString sTargetDat = truss.sGetTmpDatPath(&m_doc);
  if (!m_sSourceDat.IsEmpty() && !sTargetDat.IsEmpty() && !bCopyOver(m_sSourceDat, sTargetDat)) return false;
  if (m_bOtherFolder)
    vExchangeKbi(truss, &m_doc, true, 0, false);
  else if (truss.nGetTypeIndex(&m_doc) != m_nOriginType)
    bWriteIniString("Load_Trans", nullptr, nullptr, sTargetKbi.c_str());
  // The design's supports are read again from the new file.
  truss.m_bSupportsRead = false;
  m_doc.pGetNameMap()->RemoveKey(truss.m_sDesignName);
  return true;
}

void CRDesignTakeover::vCheckSpacing(CRTruss& truss, const CString& sTargetKbi) {
  const char* pszFile = sTargetKbi.c_str();
  if (std::fabs(m_dOriginValue - truss.dGetCC()) > kSpacingTolerance) {
    const char* pszFormat = pszGetCatalogueText(kIdsKeepSpacing);
    const CString sText = CString::Formatted(pszFormat && *pszFormat ? pszFormat : "%s: %d / %d", truss.m_sMark.c_str(),
                                             static_cast<int>(truss.dGetCC()), static_cast<int>(m_dOriginValue));
    if (!m_fnAsk || !m_fnAsk(sText))
      bWriteIniString(sKbiName(IDS_KBI_LOADS_SECTION).c_str(), sKbiName(IDS_KBI_CC_KEY).c_str(), nullptr, pszFile);
  }
  bWriteIniString(sKbiName(IDS_KBI_BUILDING_SECTION).c_str(), sKbiName(IDS_KBI_GIRDER_KEY).c_str(), nullptr, pszFile);
  bWriteIniString("General", "Type_no", nullptr, pszFile);
}

void CRDesignTakeover::vTakeOver(bool bCopy, const std::vector<CRTruss*>& trusses) {
  for (CRTruss* t : trusses) {
    const CString sKbi = t->sGetKbiPath(&m_doc);
    // A file that could not be copied is not adapted either.
    if (bCopy && !bCopyFiles(sKbi, *t)) continue;
    if (!m_bOtherFolder) vCheckSpacing(*t, sKbi);
  }
}

void CRDesignTakeover::vReread(const std::vector<CRTruss*>& trusses, bool bReset) {
  for (CRTruss* t : trusses) {
    t->iReadDesignStatus(&m_doc);
    if (bReset) {
      t->vResetDesignStatus();
      vExchangeKbi(*t, &m_doc, false, 0, false);
    }
    t->vUpdate();
  }
}

void CRDesignTakeover::vRelink(const CStringArray& marks) {
  if (!m_bOtherFolder) return;
  CRTrussAr* pAll = m_doc.pGetAllTrusses();
  if (!pAll) return;
  CObArray relinked;
  for (int i = 0; i < marks.GetSize(); ++i) {
    CRTruss* t = pFindTrussByMark(marks[i], *pAll);
    if (!t || !t->bHasDesignStatus()) continue;
    // The mark's design tables come from its new files.
    if (auto* pExchange = TRService<CRDocExchangeServices>::Get())
      pExchange->vReloadKbiData(m_doc, t->sGetDesignName());
    t->iReadDesignStatus(&m_doc);
    t->vReadKbi(&m_doc, true, 0);
    relinked.Add(t);
  }
  if (relinked.GetSize() == 0) return;
  if (auto* pInfill = TRService<CRTakeoverServices>::Get()) pInfill->vRegenerateInfillOf(m_doc, relinked);
  m_doc.vRecalc(kRecalcAfterUndo);
  if (auto* pLists = TRService<CRDocTrussListServices>::Get()) pLists->vRebuildTrussLinks(m_doc);
  if (auto* pExchange = TRService<CRDocExchangeServices>::Get()) pExchange->vRebuildKbpOrder(m_doc);
}

// ---------------------------------------------------------------- copying a design to marks

namespace {

// The shown length of a path in the replace question.
constexpr int kShownPathLength = 60;
// "The file %s already exists. Do you want to replace it?"
constexpr UINT kIdsAskReplaceFile = IDS_ASK_REPLACE_FILE;

CRDesignCopySource g_copySource;

// Copies the design program's project file over the target's: true when it
// was copied. A target outside the project's folders is never written.
bool bCopyProjectFile(CVogDoc& doc, const CString& sFrom, const CString& sTo) {
  if (!bInsideProjectFolders(doc, sTo)) return false;
  return bCopyOver(sFrom, sTo);
}

void vFinishCopy(CVogDoc& doc) {
  doc.vRecalc(kRecalcAfterUndo);
  if (auto* pExchange = TRService<CRDocExchangeServices>::Get()) pExchange->vRebuildKbpOrder(doc);
}

}  // namespace

void vSetCopyFiles(const CRTruss& source, CVogDoc& doc) {
  g_copySource.sKbp = sGetKbpPath(doc, source.m_sMark);
  g_copySource.sKbi = source.sGetKbiPath(&doc);
  g_copySource.sDat = source.sGetTmpDatPath(&doc);
}

void vForgetCopyFiles() { g_copySource = CRDesignCopySource(); }

const CRDesignCopySource& GetCopyFiles() { return g_copySource; }

void vCopyDesignToMarks(CVogDoc& doc, const CString& sCaption, const CRDesignCopySource& source,
                        const CStringArray& marks, bool bReread) {
  CRTrussAr* pAll = doc.pGetAllTrusses();
  if (!pAll) return;
  CRDesignTakeover copier(doc, CString(), source.sKbi, source.sDat);
  copier.vRelink(marks);
  bool bAsk = true;
  for (int i = 0; i < marks.GetSize(); ++i) {
    CObArray found;
    vGetTrussesByMark(*pAll, marks[i], found);
    if (found.GetSize() == 0) continue;
    auto* pFirst = static_cast<CRTruss*>(found[0]);
    const CString sTarget = sGetKbpPath(doc, pFirst->m_sMark);
    if (sTarget.IsEmpty() || sTarget.CompareNoCase(source.sKbp) == 0) continue;
    int nAnswer = IDYES;
    if (bAsk && std::filesystem::exists(sTarget.str())) {
      CString sShown = sTarget;
      vAbbreviatePath(sShown, kShownPathLength);
      CRQuestion q;
      q.sCaption = sCaption;
      const char* pszFormat = pszGetCatalogueText(kIdsAskReplaceFile);
      q.sText = CString::Formatted(pszFormat && *pszFormat ? pszFormat : "%s", sShown.c_str());
      q.nIcon = MB_ICONQUESTION;
      // Yes to all only when there are further marks to answer for.
      q.buttons = marks.GetSize() > 1 ? std::vector<int>{IDYES, kIdYesToAll, IDNO, IDCANCEL}
                                      : std::vector<int>{IDYES, IDNO, IDCANCEL};
      q.nDefault = IDNO;
      nAnswer = nAskQuestion(q);
    }
    if (nAnswer == IDCANCEL) {
      vFinishCopy(doc);
      return;
    }
    if (nAnswer == kIdYesToAll) bAsk = false;
    const bool bCopied = nAnswer != IDNO && bCopyProjectFile(doc, source.sKbp, sTarget);
    std::vector<CRTruss*> trusses;
    for (CObject* o : found) trusses.push_back(static_cast<CRTruss*>(o));
    copier.vTakeOver(bCopied, trusses);
    if (auto* pExchange = TRService<CRDocExchangeServices>::Get()) pExchange->vReloadKbiData(doc, pFirst->m_sMark);
    copier.vReread(trusses, bReread);
  }
  vFinishCopy(doc);
}

// ---------------------------------------------------------------- deleting design results

std::vector<CRTruss*> DesignedOnePerMark(CVogDoc& doc, const std::vector<CRTruss*>& trusses) {
  std::vector<CRTruss*> out;
  for (CRTruss* t : trusses) {
    if (!t) continue;
    const CString sKbi = t->sGetKbiPath(&doc);
    if (sKbi.IsEmpty() || !std::filesystem::exists(sKbi.str())) continue;
    bool bMet = false;
    for (const CRTruss* u : out) bMet = bMet || u->m_sMark.CompareNoCase(t->m_sMark) == 0;
    if (!bMet) out.push_back(t);
  }
  return out;
}

namespace {

void vForgetDesign(CVogDoc& doc, CRTruss& truss) {
  truss.iReadDesignStatus(&doc);
  truss.vResetDesignData();
  truss.vDeleteMembers();
}

}  // namespace

void vDeleteDesignResults(CVogDoc& doc, const std::vector<CRTruss*>& trusses) {
  CObArray all;
  for (CRTruss* t : trusses) {
    vRemoveDesignFiles(doc, *t);
    vForgetDesign(doc, *t);
    all.Add(t);
  }
  if (doc.m_pSelection) doc.m_pSelection->vDeselectAll();
  // The trusses resting on them lose what the design made of their links.
  const int nListed = all.GetSize();
  for (int i = 0; i < nListed; ++i)
    for (CObject* o : static_cast<CRTruss*>(all[i])->m_aLinkedBy) {
      auto* u = dynamic_cast<CRTruss*>(o);
      if (!u || all.Find(u) >= 0) continue;
      vForgetDesign(doc, *u);
      all.Add(u);
    }
  if (auto* pInfill = TRService<CRTakeoverServices>::Get()) pInfill->vRegenerateInfillOf(doc, all);
  doc.vReloadAllKbiData();
  if (auto* pLoads = TRService<CRDocLoadServices>::Get()) pLoads->vDistributeHoistLoads(doc);
  if (auto* pScene = TRService<CRDoc3DObjectServices>::Get()) pScene->vUpdate3DObjects(doc);
  doc.vRecalc(kRecalcAfterUndo);
  if (auto* pLists = TRService<CRDocTrussListServices>::Get()) pLists->vRebuildTrussLinks(doc);
  doc.vSetChanged();
  if (auto* pExchange = TRService<CRDocExchangeServices>::Get()) pExchange->vRebuildKbpOrder(doc);
}
