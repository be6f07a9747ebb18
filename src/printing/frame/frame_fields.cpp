// The field references of page-frame texts ("<" code ">") and the captions
// of the language file's section "Frame".
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "document/common.h"
#include "document/doc_frames.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "exchange/load_records.h"
#include "loads/metal_work_lists.h"
#include "marks/mark_lookup.h"
#include "model/common_settings.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "model/units.h"
#include "platform/hollow.h"
#include "platform/ini.h"
#include "platform/string_ids.h"
#include "printing/frame/frame_form.h"
#include "printing/frame/list_texts.h"
#include "printing/frame/truss_list_texts.h"
#include "printing/records/detail.h"
#include "printing/records/print_records.h"
#include "services/project/note_fields.h"
#include "services/project/project_notes.h"
#include "services/records/notes.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/format.h"
#include "util/host.h"
#include "util/kbwenv.h"

namespace {

// Project texts 4 to 6 (codes 11 to 13); the texts 0 to 3 hold the tagged sections.
constexpr int kFieldFirstTitleText = 4;
constexpr int kFieldTaggedTexts = 4;
// The catalogue string naming the date format's caption key.
constexpr UINT kIdsFrameDateKey = 62965;
// Common settings and reals of the project fields.
constexpr int kCommonKK = 15;
constexpr int kCommonSK = 16;
// The numbering modes of the entry list (codes 126 to 129).
constexpr int kEntriesUnnumbered = 0;
constexpr int kEntriesLettered = 2;
constexpr int kRealSpanA = 13;
constexpr int kRealSpanB = 14;
// The kind of the first bracing record whose value the frame shows.
constexpr int kBracingKindShown = 2;
// The currency sign stands for the current layer's name in project texts.
constexpr const char* kFrameLayerMark = "\xC2\xA4";

struct CFallbackKey {
  const char* pszKey;
  const char* pszFallback;
};
constexpr CFallbackKey kFrameFallbackKeys[] = {
    {"QFTR_TF240", "QFTR_TF200"}, {"QFTR_TF241", "QFTR_TF210"}, {"QFTR_TF242", "QFTR_TF221"},
    {"QFTR_TF243", "QFTR_TF222"}, {"QFTR_TF244", "QFTR_TF200"}, {"QFTR_TF245", "QFTR_TF221"},
    {"QFTR_TF246", "QFTR_TF200"}, {"QFTR_TF247", "QFTR_TF221"},
};

// The date in a format of Y, M and D letters: a run of four or more Y the
// year, a shorter run its last two digits; M and D two digits each.
CString sFrameFormatDate(const CString& sFormat) {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  const std::string& format = sFormat.str();
  CString out;
  for (size_t i = 0; i < format.size();) {
    const char c = format[i];
    size_t n = 1;
    while (i + n < format.size() && format[i + n] == c) ++n;
    if (c == 'Y')
      out += n >= 4 ? CString::Formatted("%04d", local.tm_year + 1900)
                    : CString::Formatted("%02d", (local.tm_year + 1900) % 100);
    else if (c == 'M')
      out += CString::Formatted("%02d", local.tm_mon + 1);
    else if (c == 'D')
      out += CString::Formatted("%02d", local.tm_mday);
    else
      out += CString(std::string(n, c));
    i += n;
  }
  return out;
}

CString sFrameNumber(double d, short nMax, short nMin) {
  CString s;
  vFormatNumber(d, s, nMax, nMin);
  return s;
}

// A converted load value with the unit's decimals.
CString sFrameLoad(CVogDoc& doc, double dValue) {
  const CRUnit* pUnit = doc.pGetUnit();
  if (!pUnit) return sFrameNumber(dValue, 3, 0);
  short nMin = 0, nMax = 3;
  pUnit->vGetUnitRange(0, nMin, nMax);
  return sFrameNumber(pUnit->dConvert(0, dValue, TRUE), nMax, nMin);
}

bool bFrameIsNumber(const CString& s, long& n) {
  if (s.IsEmpty()) return false;
  char* pEnd = nullptr;
  n = std::strtol(s.c_str(), &pEnd, 10);
  return pEnd && *pEnd == '\0';
}

// The distinct non-empty texts of the trusses' own lists of named
// dimensions, sorted with case and joined with ", ".
CString sFrameNamedDimensions(CVogDoc& doc) {
  CStringArray texts;
  const CObArray* pAll = doc.pRefillAllTrusses();
  for (int i = 0; pAll && i < pAll->GetSize(); ++i) {
    const auto* t = dynamic_cast<const CRTruss*>(pAll->GetAt(i));
    const auto* pDims = t ? dynamic_cast<const CRDimensions*>(t->m_Dimensions.pGet()) : nullptr;
    if (!pDims || pDims->bIsDefaultForm()) continue;
    for (int k = 0; k < pDims->nGetCount(); ++k) {
      const CString s = pDims->sGetText2(pDims->GetAt(k).m_nKind);
      if (!s.IsEmpty() && nFindStr(texts, s) < 0) texts.Add(s);
    }
  }
  vSortStrings(texts);
  CString sJoined;
  for (int i = 0; i < texts.GetSize(); ++i) sJoined += (i > 0 ? ", " : "") + texts[i];
  return sJoined;
}

}  // namespace

bool CRFrameForm::bResolveField(CString& sText) {
  // '<' and '>' are never part of a longer character: bytes find them.
  std::string& s = sText.str();
  const size_t nOpen = s.find('<');
  if (nOpen == std::string::npos) return true;
  const size_t nClose = s.find('>', nOpen);
  if (nClose == std::string::npos) return true;
  if (m_nFieldBytesLeft == 0) {
    m_bHitLimit = true;
    return false;
  }
  const CString sCode(s.substr(nOpen + 1, nClose - nOpen - 1));
  CString sValue = sGetFieldValue(sCode);
  long n = 0;
  if (m_pDoc && bFrameIsNumber(sCode, n) && ((n >= 11 && n <= 13) || (n >= 101 && n <= 104))) {
    // The current layer's name: the document's, or on a 3-D sheet its window's.
    int nLayer = -1;
    if (m_b3D) {
      CObject* pShowMode = nullptr;
      int* pLayer = nullptr;
      vGetDocFrameSettings(*m_pDoc, &pShowMode, &pLayer);
      if (pLayer) nLayer = *pLayer;
    } else if (CRDocAsDetail* pDetail = m_pDoc->pGetDocAsDetail()) {
      nLayer = pDetail->nGetCurrentLayer();
    }
    CRLayers* pLayers = m_pDoc->pGetLayers();
    if (sValue.Find(kFrameLayerMark) >= 0 && pLayers && nLayer >= 0)
      sValue.Replace(kFrameLayerMark, pLayers->sGetName(nLayer).c_str());
  }
  // Each replacement counts the text it leaves, so that values that bring
  // their own references back cost a bounded amount of work on one sheet.
  const size_t nLength = s.size() - (nClose + 1 - nOpen) + sValue.str().size();
  if (nLength > m_nFieldBytesLeft) {
    m_nFieldBytesLeft = 0;
    m_bHitLimit = true;
    return false;
  }
  m_nFieldBytesLeft -= nLength;
  s.replace(nOpen, nClose + 1 - nOpen, sValue.str());
  return true;
}

CString CRFrameForm::sGetFieldValue(const CString& sCode) {
  CString sValue = sCode;
  return bGetProjectField(sValue) ? sValue : sFieldValue(sCode);
}

CString CRFrameForm::sFieldValue(const CString& sCode) {
  long n = 0;
  if (!bFrameIsNumber(sCode, n)) return CString();
  switch (n) {
    case 10: {
      CString sFormat;
      CString sKey;
      sKey.LoadString(kIdsFrameDateKey);
      // The date format is a caption of the sheet's own project; without one, the default.
      const bool bFound =
          !sKey.IsEmpty() && m_pDoc && bGetFrameCaptionEx(sKey, m_pDoc->sGetLanguageFilePath(), sFormat);
      if (!bFound) sFormat = "YYYYMMDD";
      return sFrameFormatDate(sFormat);
    }
    case 11: {
      if (!m_pDoc) return CString();
      CString s = m_pDoc->sGetProjectText(kFieldFirstTitleText);
      // A floor printout names its floor and the number of floors.
      if (m_bFloor)
        s += CString::Formatted(" %i(%i)", static_cast<int>(m_pDoc->m_nPrintFloor),
                                static_cast<int>(m_pDoc->nGetCommonShort(kCommonShortGroupCount)));
      return s;
    }
    case 20:
      return CString::Formatted("%d", m_nPage);
    case 21:
      return CString::Formatted("%d", m_nPageCount);
    case 105: {
      const CRPrint* pPrint = m_pDoc ? m_pDoc->m_pData->m_Print.pAs<CRPrint>() : nullptr;
      return pPrint ? sFormatNumber(pPrint->dGetScale(), 2) : CString();
    }
    case 120: {
      // The notes' own fields are this sheet's; a note naming the notes prints nothing there.
      if (!m_pDoc || m_bInNotes || !m_pDoc->pGetNotesAr() || !m_pDoc->pGetCommon()) return CString();
      CString sCaption;
      bGetFrameCaptionEx("QFTR_NOTES_HEAD", m_pDoc->sGetLanguageFilePath(), sCaption);
      m_bInNotes = true;
      const CString sNotes = sGetNotesText(*m_pDoc->pGetNotesAr(), *m_pDoc->pGetCommon(), sCaption,
                                           [this](CString& sText) { return bResolveField(sText); });
      m_bInNotes = false;
      return sNotes;
    }
    case 121:
    case 122:
    case 123:
    case 124:
    case 125: {
      if (!m_pDoc) return CString();
      const CString sSection = "SETTINGS_" + DocServices().sGetCodeName(DocServices().nGetDesignCode(m_pDoc));
      const CString sKey = CString::Formatted("Adress%d", static_cast<int>(n - 120));
      return sGetIniString(sSection.c_str(), sKey.c_str(), "", sGetKbwIniFile(FALSE).c_str()).Left(1023);
    }
    case 126:
    case 127:
    case 128: {
      // The columns of the project's note table.
      CString asColumns[3];
      if (!m_pDoc || !bGetNoteColumns(*m_pDoc, asColumns[0], asColumns[1], asColumns[2])) return CString();
      return asColumns[n - 126];
    }
    case 129: {
      // The designation of the entry list's last entry, as its first column numbers it.
      if (!m_pDoc) return CString();
      const int nEntries = static_cast<int>(m_pDoc->m_asDrawPageTexts.GetSize());
      if (nEntries == 0 || m_pDoc->m_nDrawPageMode == kEntriesUnnumbered) return CString();
      if (m_pDoc->m_nDrawPageMode == kEntriesLettered) return CString::Formatted("%c", 'A' + (nEntries - 1) % 26);
      return CString::Formatted("%i", nEntries);
    }
    default:
      break;
  }
  if (n >= 400 && n <= 409) return m_pDoc ? sGetTaggedProjectText(*m_pDoc, static_cast<int>(n - 400)) : CString();
  // The project's own texts, dates and signatures are the notes' fields too.
  static constexpr long kNoteCodes[] = {12, 13, 14, 15, 101, 102, 103, 104, 115, 116};
  if (m_pDoc && std::find(std::begin(kNoteCodes), std::end(kNoteCodes), n) != std::end(kNoteCodes))
    return sGetNoteFieldValue(*m_pDoc, sCode);
  return CString();
}

// Field 318 would print the project's design text for printouts; what that
// text holds is not known, so the field prints empty.
TEGVALD_HOLLOW("page-frame fields", "field 318", "the project's design text for printouts", nullptr)

bool CRFrameForm::bGetProjectField(CString& sCode) {
  CString sUpper = sCode;
  sUpper.MakeUpper();
  auto is = [&](const char* psz) { return sUpper == psz; };
  if (!m_pDoc) return false;
  CVogDoc& doc = *m_pDoc;
  const CRCommon* pCommon = doc.pGetCommon();
  const int nCode = DocServices().nGetDesignCode(&doc);
  if (is("200") || is("201") || is("202") || is("203")) {
    const CRDeadLoad* pDead = doc.pGetDeadLoad();
    const int nKind = sUpper[2] - '0';
    if (nKind == 3 && pDead && pDead->m_bActive && !bIsUkCode(nCode)) {
      sCode.Empty();
      return true;
    }
    sCode = sFrameLoad(doc, pDead ? pDead->dGetValue(nKind) : 0.0);
    return true;
  }
  if (is("210") || is("211") || is("212") || is("213")) {
    const CRLiveLoad* pLive = doc.pGetLiveLoad();
    int nCase = 2;
    if (is("211")) nCase = pLive && pLive->bHasCase(1) ? 1 : 2;
    if (is("212")) nCase = 4;
    if (is("213")) nCase = pLive && pLive->bHasCase(3) ? 3 : 4;
    sCode = sFrameLoad(doc, pLive ? pLive->dGetValue(nCase) : 0.0);
    return true;
  }
  if (is("220") || is("221")) {
    const double d = pCommon ? pCommon->dGetDouble(is("220") ? kRealSpanA : kRealSpanB) : 0.0;
    const CRUnit* pUnit = doc.pGetUnit();
    sCode = sFrameNumber(pUnit ? pUnit->dConvert(0, d, TRUE) : d, 3, 0);
    return true;
  }
  if (is("230")) {
    sCode = sFrameNumber(pCommon ? pCommon->dGetDouble(kCommonRealTrussSpacing) : 0.0, 3, 0);
    return true;
  }
  if (is("250")) {
    const CRUnit* pUnit = doc.pGetUnit();
    sCode = pUnit ? pUnit->sGetUnitName(0) : CString();
    return true;
  }
  if (is("270")) {
    const CRBraceSettings* pBrace = doc.pGetBraceSettings();
    double d1 = 0, d2 = 0;
    if (pBrace) pBrace->vGetBoardSize(d1, d2);
    sCode = CString::Formatted("%sx%s", sFrameNumber(d1, 3, 0).c_str(), sFrameNumber(d2, 3, 0).c_str());
    return true;
  }
  if (sCode == "300") {
    sCode = CString::Formatted("%i", pCommon ? pCommon->nGetShort(kCommonShortProjectNumber) : 0);
    return true;
  }
  if (sCode == "310" || sCode == "311" || sCode == "312") {
    const CString sCodeFile = doc.sGetCodeFilePath();
    const char* psz = sCodeFile.c_str();
    if (sCode == "312") {
      if (nGetIniInt("BuildingType", "Show", 0, psz) == 0) {
        sCode.Empty();
        return true;
      }
      const CString sKey =
          CString::Formatted("Text_%i", (pCommon ? pCommon->nGetShort(kCommonShortBuildingType) : 0) + 1);
      sCode = sGetIniString("BuildingType", sKey.c_str(), "", psz).Left(255);
      return true;
    }
    const bool bKK = sCode == "310";
    if (nGetIniInt(bKK ? "KK" : "SK", "Show", 0, psz) == 0) {
      sCode.Empty();
      return true;
    }
    sCode = CString::Formatted("%i", pCommon ? pCommon->nGetShort(bKK ? kCommonKK : kCommonSK) : 0);
    return true;
  }
  if (is("260")) {
    // The treatment's name from the price file of the project's design code;
    // a number the price file does not know prints empty.
    if (!bGetTreatmentName(&doc, pCommon ? pCommon->nGetShort(kCommonShortDefaultTreatment) : 0, sCode)) sCode.Empty();
    return true;
  }
  if (is("271")) {
    // One line per position of the brace-type list: the type's prefix and its name.
    const CRBraceSettings* pBrace = doc.pGetBraceSettings();
    const int nTypes = std::clamp(std::atoi(sLoadString(IDS_LIST_BRACE_TYPE_COUNT).c_str()), 0, kBraceTypes);
    CString sLines;
    for (int i = 0; i < nTypes; ++i) {
      if (i > 0) sLines += "\r\n";
      sLines += (pBrace ? pBrace->sGetPrefix(i) : CString()) + "-" + sLoadString(IDS_LIST_BRACE_TYPE_FIRST + i);
    }
    sCode = sLines;
    return true;
  }
  if (is("240")) {
    sCode = sFrameNamedDimensions(doc);
    return true;
  }
  if (is("280")) {
    // The value of a bracing record is its real.
    const CRBracing* pBracing = doc.pGetBracing();
    const bool bShown = pBracing && pBracing->nGetCount() > 0 && pBracing->GetAt(0).m_nKind == kBracingKindShown;
    sCode = bShown ? sFrameNumber(pBracing->GetAt(0).m_dReal, 3, 0) : CString();
    return true;
  }
  if (is("290") || is("291")) {
    // The metal work of every variant: short (counts) for 290, with the catalogue loads for 291.
    CStringArray variants;
    if (const CObArray* pAll = doc.pRefillAllTrusses()) vGetVariants(*pAll, variants);
    sCode = sListMetalWorkForNames(doc, variants, is("291"));
    return true;
  }
  if (sCode == "313" || sCode == "314" || sCode == "315" || sCode == "316") {
    const bool bProfiled = sCode == "315" || sCode == "316";
    const bool bWithLength = sCode == "313" || sCode == "315";
    CObArray trusses;
    if (const CObArray* pAll = doc.pRefillAllTrusses()) trusses.Append(*pAll);
    sCode = sGetJoistList(doc, trusses, bProfiled, bWithLength, true);
    return true;
  }
  if (sCode == "318") {
    sCode.Empty();
    return true;
  }
  return false;
}

// ------------------------------------------------------------ captions

bool bGetFrameCaptionEx(const CString& sKey, const CString& sLangFile, CString& sText) {
  CString sDefault;
  for (const CFallbackKey& f : kFrameFallbackKeys)
    if (sKey == f.pszKey) sDefault = sGetIniString("Frame", f.pszFallback, "", sLangFile.c_str());
  sText = sGetIniString("Frame", sKey.c_str(), sDefault.c_str(), sLangFile.c_str());
  return !sText.IsEmpty();
}

CString sGetTaggedSection(const CString& sText, int n) {
  int nFrom = 0;
  for (;;) {
    const int nOpen = sText.Find('<', nFrom);
    if (nOpen < 0) return CString();
    const int nClose = sText.Find('>', nOpen);
    if (nClose < 0) return CString();
    long nTag = 0;
    if (bFrameIsNumber(sText.Mid(nOpen + 1, nClose - nOpen - 1), nTag) && nTag == n) {
      const int nNext = sText.Find('<', nClose + 1);
      return nNext < 0 ? sText.Mid(nClose + 1) : sText.Mid(nClose + 1, nNext - nClose - 1);
    }
    nFrom = nOpen + 1;
  }
}

CString sGetTaggedProjectText(CVogDoc& doc, int n) {
  for (int i = 0; i < kFieldTaggedTexts; ++i) {
    const CString s = sGetTaggedSection(doc.sGetProjectText(i), n);
    if (!s.IsEmpty()) return s;
  }
  return CString();
}

CString sGetFramePath(CVogDoc& doc, int nKind) {
  const CRPrint* pPrint = doc.m_pData->m_Print.pAs<CRPrint>();
  return sFindFrameFile(&doc, pPrint ? pPrint->sGetFrameFile(nKind) : CString());
}
