#include "services/project/note_fields.h"

#include <ctime>

#include <cstdio>
#include <cstdlib>

#include "document/common.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/layers.h"
#include "printing/records/detail.h"
#include "services/project/project_notes.h"
#include "services/project/users.h"
#include "services/records/notes.h"
#include "services/records/sign_block.h"

namespace {

// Project texts 4, 5 and 6 of the codes 11, 12 and 13; 0 to 3 of 101 to 104.
constexpr int kFirstTitleText = 4;
constexpr int kFirstHeadText = 0;
constexpr short kSettingReviewerText = 13;
// The currency sign stands for the current layer's name in these texts.
constexpr const char* kLayerMark = "\xC2\xA4";

// Today's date in the form "YYYYMMDD": runs of Y, M and D take the year,
// month and day (a run of two Y the last two digits of the year).
CString sFormatToday(const CString& sFormat) {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  const std::string format = sFormat.str();
  std::string out;
  for (size_t i = 0; i < format.size();) {
    const char c = format[i];
    size_t n = 1;
    while (i + n < format.size() && format[i + n] == c) ++n;
    char sz[16];
    if (c == 'Y') {
      std::snprintf(sz, sizeof sz, n >= 4 ? "%04d" : "%02d",
                    n >= 4 ? local.tm_year + 1900 : (local.tm_year + 1900) % 100);
      out += sz;
    } else if (c == 'M' || c == 'D') {
      std::snprintf(sz, sizeof sz, "%02d", c == 'M' ? local.tm_mon + 1 : local.tm_mday);
      out += sz;
    } else {
      out.append(n, c);
    }
    i += n;
  }
  return CString(out.c_str());
}

// A project text cut before its first tag: at a "<" that has a ">" two
// characters later, or else at a ">" (beyond position 1) that has a "<" two
// characters before.
CString sCutBeforeTag(const CString& sText) {
  for (int i = 0; i + 2 < sText.GetLength(); ++i)
    if (sText[i] == '<' && sText[i + 2] == '>') return sText.Left(i);
  for (int i = 2; i < sText.GetLength(); ++i)
    if (sText[i] == '>' && sText[i - 2] == '<') return sText.Left(i);
  return sText;
}

CString sLayerName(CVogDoc& doc) {
  CRDocAsDetail* pDetail = doc.pGetDocAsDetail();
  CRLayers* pLayers = doc.pGetLayers();
  if (!pDetail || !pLayers) return CString();
  return pLayers->sGetName(pDetail->nGetCurrentLayer());
}

}  // namespace

CString sGetNoteFieldValue(CVogDoc& doc, const CString& sCode) {
  char* pEnd = nullptr;
  const long nCode = std::strtol(sCode.c_str(), &pEnd, 10);
  const bool bNumber = !sCode.IsEmpty() && pEnd && *pEnd == '\0';
  const CRSignBlock* pBlock = pGetSignBlock(doc);
  const CRUsersSettings& users = GetUsersSettings();
  if (bNumber) switch (nCode) {
      case 10:
        return sFormatToday("YYYYMMDD");
      case 11:
      case 12:
      case 13:
        return doc.sGetProjectText(kFirstTitleText + static_cast<int>(nCode - 11));
      case 14:
        return pBlock ? pBlock->m_sDesignerText : CString();
      case 15:
        return doc.sGetProjectDir();
      case 101:
      case 102:
      case 103:
      case 104:
        return sCutBeforeTag(doc.sGetProjectText(kFirstHeadText + static_cast<int>(nCode - 101)));
      case 115: {
        if (users.m_nActive && users.m_nDesignInitials) return CString();
        if (users.m_nActive && pBlock && !pBlock->m_Signers[0].sInitials.IsEmpty())
          return pBlock->m_Signers[0].sInitials;
        if (pBlock && !pBlock->m_sReviewerText.IsEmpty()) return pBlock->m_sReviewerText;
        CString s;
        vGetSettingString(1, kSettingReviewerText, s);
        return s;
      }
      case 116:
        return users.m_nActive && !users.m_nReviewInitials && pBlock ? pBlock->m_Signers[1].sInitials : CString();
      case 120:
        // The notes themselves: a note that names them prints nothing there.
        return CString();
      default:
        break;
    }
  CString sValue;
  if (auto* pFrame = TRService<CRNoteFieldServices>::Get()) pFrame->bGetFieldValue(doc, sCode, sValue);
  return sValue;
}

bool bResolveNoteField(CVogDoc& doc, CString& sText) {
  const int nOpen = sText.Find('<');
  if (nOpen < 0) return true;
  const int nClose = sText.Find('>', nOpen);
  if (nClose < 0) return true;
  const CString sCode = sText.Mid(nOpen + 1, nClose - nOpen - 1);
  CString sValue = sGetNoteFieldValue(doc, sCode);
  static const CString kLayerCodes[] = {"11", "12", "13", "101", "102", "103", "104"};
  for (const CString& s : kLayerCodes)
    if (sCode == s) {
      sValue.Replace(kLayerMark, sLayerName(doc).c_str());
      break;
    }
  sText = sText.Left(nOpen) + sValue + sText.Mid(nClose + 1);
  return true;
}

CString sGetProjectNotesText(CVogDoc& doc) {
  const CRNotesAr* pNotes = doc.pGetNotesAr();
  const CRCommon* pCommon = doc.pGetCommon();
  if (!pNotes || !pCommon) return CString();
  auto* pFrame = TRService<CRNoteFieldServices>::Get();
  const CString sCaption = pFrame ? pFrame->sGetNotesCaption(doc) : CString();
  return sGetNotesText(*pNotes, *pCommon, sCaption, [&doc](CString& sText) { return bResolveNoteField(doc, sText); });
}
