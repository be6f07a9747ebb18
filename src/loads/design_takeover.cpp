#include "loads/design_takeover.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_names.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "truss/truss.h"
#include "util/stringlist.h"

namespace {

// The setting that makes writing the exchange files quiet and complete.
constexpr int kSettingRewrite = 148;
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

// ---------------------------------------------------------------- the rewrite list

void CRRewriteList::vAddTruss(const CRTruss& truss) {
  for (int i = 0; i < m_asMarks.GetSize(); ++i)
    if (m_asMarks[i] == truss.m_sMark) return;
  m_asMarks.Add(truss.m_sMark);
}

void CRRewriteList::vRemoveTruss(const CRTruss& truss) {
  for (int i = m_asMarks.GetSize(); i-- > 0;)
    if (m_asMarks[i] == truss.m_sMark) m_asMarks.RemoveAt(i);
}

void CRRewriteList::vRename(const CRTruss& truss, const CString& sNewMark) {
  for (int i = 0; i < m_asMarks.GetSize(); ++i)
    if (m_asMarks[i] == truss.m_sMark) {
      for (int k = 0; k < m_asMarks.GetSize(); ++k)
        if (m_asMarks[k] == sNewMark) return;
      m_asMarks.Add(sNewMark);
      return;
    }
}

void CRRewriteList::vRewrite(CVogDoc& doc) {
  if (m_bSkip) {
    m_bSkip = false;
    return;
  }
  const short nOld = doc.nGetCommonShort(kSettingRewrite);
  doc.vSetCommonShort(kSettingRewrite, 1);
  if (const CObArray* pAll = doc.pGetTrussAr())
    for (int i = 0; i < m_asMarks.GetSize(); ++i) {
      const CString& sMark = m_asMarks[i];
      bool bDesigned = false;
      for (CObject* p : *pAll) {
        const auto* t = static_cast<const CRTruss*>(p);
        bDesigned = bDesigned || (t->m_sMark == sMark && t->bHasDesignStatus());
      }
      if (!bDesigned) continue;
      // Every truss of the mark writes its exchange file, each file once.
      CStringArray done;
      for (CObject* p : *pAll) {
        auto* t = static_cast<CRTruss*>(p);
        if (t->m_sMark != sMark) continue;
        const CString sPath = t->sGetKbiPath(&doc);
        bool bDone = false;
        for (int k = 0; k < done.GetSize(); ++k) bDone = bDone || done[k] == sPath;
        if (bDone) continue;
        done.Add(sPath);
        vExchangeKbi(*t, &doc, true, 0, false);
      }
    }
  m_asMarks.RemoveAll();
  doc.vSetCommonShort(kSettingRewrite, nOld);
}
