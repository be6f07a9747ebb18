/*
 * Writes the design code, wind and building values of one truss into a writing session, or reads
 * them back and carries the differences into the truss and the project. Reading sets the project's
 * design code first, because the branches after it ask for the code that then holds. Two flags
 * gather what changed, one for this truss and one for all trusses. At the end the design statuses
 * are reset and the truss list is told once per mark.
 */
#include "exchange/kbi_code.h"

#include <cmath>

#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_names.h"
#include "exchange/kbi_read.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/kbi_file.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// A present key's text (at most 80 characters); empty when missing.
CString sText(const CString& sPath, const CString& sSection, const CString& sKey) {
  return sKbiReadText(sPath, sSection, sKey, 80);
}

// A present key's whole number; false when missing or no whole number (logged by the reader).
bool bPresentInt(const CString& sPath, const CString& sSection, const CString& sKey, int& n) {
  // A missing key and an empty value look alike here: both give an empty text and false, and n is
  // then left as it was.
  const CString s = sText(sPath, sSection, sKey);
  return !s.IsEmpty() && bParseKbiInt(s, n);
}

// An integer key with the default -1: false when it is missing, -1 or damaged.
bool bIntNotDefault(const CString& sPath, const CString& sSection, const CString& sKey, int& n) {
  // n is overwritten before the reading, so a caller that goes on after false no longer has its
  // earlier value in n. A -1 in the file counts as a missing key.
  n = -1;
  return bKbiReadInt(sPath, sSection, sKey, -1, n) && n != -1;
}

constexpr const char* kSubCodeSection = "CODE";

// The test flag under which a reading says what it changed of the project's code.
constexpr int kTestFlagCodeChanges = 42;

// A diagnostic of the code's reading, shown only under its test flag.
void vSayCodeChange(const CString& sText) {
  CRDocShellServices* pShell = TRService<CRDocShellServices>::Get();
  if (pShell && pShell->bTestFlag(kTestFlagCodeChanges)) nMessageBoxText(sText, MB_OK);
}

}  // namespace

void vRefreshListMarks(CVogDoc* pDoc, CStringArray& marks) {
  if (marks.GetSize() == 0) return;  // nothing reset (most readings): the list is not looked at
  CStringArray once;
  for (int i = 0; i < marks.GetSize(); ++i) {
    bool bMet = false;
    // Keeps the first spelling of each mark: "A1", "a1", "B2" leave "A1" and "B2".
    for (int j = 0; j < once.GetSize() && !bMet; ++j) bMet = once[j].CompareNoCase(marks[i]) == 0;
    if (!bMet) once.Add(marks[i]);
  }
  marks.Copy(once);
  CRExchangeListServices* pList = TRService<CRExchangeListServices>::Get();
  CRTrussAr* pAll = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (!pList || !pAll) return;
  for (int i = 0; i < marks.GetSize(); ++i)
    for (CObject* p : *pAll)
      if (const auto* t = dynamic_cast<const CRTruss*>(p); t && t->m_sMark.CompareNoCase(marks[i]) == 0) {
        // The first truss of the mark in project order stands for the mark; the break keeps the
        // list from being told again for its other trusses.
        pList->vRefreshDesignName(*pDoc, marks[i], *t);
        break;
      }
}

void vExchangeCode(CRTruss& t, CVogDoc* pDoc, CRKbiSession* pWrite, const CString& sPath) {
  if (!pDoc) return;
  const CString sCode = sKbiName(IDS_KBI_CODE_SECTION);
  const CString sBuilding = sKbiName(IDS_KBI_BUILDING_SECTION);
  CRExchangeCodeServices* pCodes = TRService<CRExchangeCodeServices>::Get();
  // The truss's wind list always holds its first value.
  if (t.m_adInsideWind.GetSize() < 1) t.m_adInsideWind.SetSize(1);
  bool bChanged = false;  // this truss's design is reset
  bool bAll = false;      // every truss's design is reset
  if (pWrite) {
    CRKbiSession& w = *pWrite;
    const int nCode = pDoc->m_nDesignCode;
    w.vInt(sCode, sCode, nCode);
    if (pCodes) pCodes->vWriteLoadSettings(*pDoc, t, w, sCode);
    // The fraction is cut off: a stored 612.7 goes out as 612. Reading therefore takes a
    // difference of up to 1 as no change.
    w.vInt(sCode, "InsideWindVal", static_cast<int>(t.m_adInsideWind[0]));
    CString sWind = "0";
    if (pCodes && pCodes->bWindCalcMatches(*pDoc, t)) {
      CRKbiWindInput in;
      pCodes->vGetWindInput(*pDoc, in);
      // Zone, mix category and terrain are held from 0 and written from 1, so zone 2 goes out as
      // 3. Codes 13 and 4 take category, zone and reference; the others take terrain and three
      // values. "0" stays when the calculator does not match.
      if (nCode == 13 || nCode == 4)
        sWind = CString::Formatted("1,%i,%i,%f", in.nMixCategory + 1, in.nZone + 1, in.dReference);
      else
        sWind = CString::Formatted("1,%i,%f,%f,%f", in.nTerrain + 1, in.dValues[0], in.dValues[1], in.dValues[2]);
    }
    w.vSet(sCode, "WindInput", sWind);
    if (pCodes && pCodes->bShowBuildingType(*pDoc)) w.vInt(sCode, "D6_NytLstTyp", t.m_nBuildingType);
    if (nCode == 14) w.vFlag(kSubCodeSection, "D6_2006", pDoc->bGetCommonBool(kCommonBoolSecondBuildingTypes) != 0);
    if (nCode == 2) w.vFlag(kSubCodeSection, "NS_2008", pDoc->bGetCommonBool(kCommonBoolNsOption) != 0);
    w.vInt(sBuilding, sKbiName(IDS_KBI_GIRDER_KEY), t.bIsGirder() ? 1 : 0);
    if (nCode == 3) w.vFlag(sBuilding, "Eire", pDoc->nGetCommonShort(kCommonShortUkOption) != 0);
    if (bIsUkCode(nCode) && t.GetKind().bIs0Sub12358())
      w.vInt(sBuilding, sKbiName(IDS_KBI_OPTIMISE_KEY), pDoc->nGetCommonShort(kCommonShortUkHip));
    else
      w.vDeleteKey(sBuilding, sKbiName(IDS_KBI_OPTIMISE_KEY));
    if (bIsUkOrSaCode(nCode)) {
      w.vInt(sBuilding, "OvhActive", t.m_bOvhActive ? 1 : 0);
      w.vFlag(sBuilding, "OvhCutoff", t.bExtendsEnds());
    }
    w.vInt(sBuilding, "SmallBuilding", t.m_bSmallBuilding);
    w.vInt(sBuilding, "PlasterBoard", t.m_bPlasterBoard);
    if (t.m_bPlasterBoard) w.vReal(sBuilding, "PlastBoardLoad", t.m_dPlasterBoardLoad);
  } else {
    int n = -1;
    // The code of the file may change the code of the whole project.
    if (bIntNotDefault(sPath, sCode, sCode, n) && n != pDoc->m_nDesignCode && n >= 0 && n < 32768) {
      vSayCodeChange("Changing code for " + t.sGetDesignName());
      bChanged = true;
      pDoc->vSetDesignCode(n);
    }
    // Asked for again because the file may just have changed the project's code; everything below
    // follows the new one.
    const int nCode = pDoc->m_nDesignCode;
    if (pCodes && pCodes->bReadLoadSettings(*pDoc, t, sPath, sCode)) bChanged = true;
    double dWind = 0;
    if (const CString s = sText(sPath, sCode, "InsideWindVal"); !s.IsEmpty() && bParseKbiReal(s, dWind)) {
      // With 612.7 stored and 612 read back the difference is 0.7, so the design stays valid,
      // though the stored value becomes 612 on the next line.
      if (std::fabs(dWind - t.m_adInsideWind[0]) > 1) bChanged = true;
      t.m_adInsideWind[0] = dWind;
    }
    // The building type counts only where the code file shows it; a file
    // without the key (most) need not ask the code file.
    CString sType;
    if (bKbiReadValue(sPath, sCode, "D6_NytLstTyp", sType) && pCodes && pCodes->bShowBuildingType(*pDoc) &&
        bIntNotDefault(sPath, sCode, "D6_NytLstTyp", n) && n >= -32768 && n < 32768)
      t.m_nBuildingType = static_cast<short>(n);
    if (nCode == 9 && bPresentInt(sPath, sCode, "Belgium", n) && n == 1) {
      vSayCodeChange("Subcode Belgium");
      // The key is taken out once it has been acted on, or the next reading would reset every
      // truss again. This session writes the file when the block ends.
      CRKbiSession erase(sPath);
      erase.vDeleteKey(sCode, "Belgium");
      bAll = true;
    }
    const auto subCode = [&](const char* pszKey, int nSetting, const char* pszSubCode) {
      if (!bPresentInt(sPath, kSubCodeSection, pszKey, n)) return;
      // Compared before the setting is stored below; afterwards there would be no difference left
      // to see.
      if (n != (pDoc->bGetCommonBool(nSetting) ? 1 : 0)) {
        bAll = true;
        vSayCodeChange(CString("Subcode ") + pszSubCode + " changed for " + t.sGetDesignName());
      }
      pDoc->vSetCommonBool(nSetting, n != 0 ? 1 : 0);
    };
    if (nCode == 14) subCode("D6_2006", 7, "D6:2006");
    if (nCode == 2) subCode("NS_2008", 23, "NS:2008");
    if (bPresentInt(sPath, sBuilding, sKbiName(IDS_KBI_GIRDER_KEY), n)) t.vSetGirder(n != 0);
    if (nCode == 3 && bPresentInt(sPath, sBuilding, "Eire", n) && n >= -32768 && n < 32768) {
      // As with the other sub-codes, the old setting must be looked at before it is replaced.
      if (n != pDoc->nGetCommonShort(kCommonShortUkOption)) {
        bAll = true;
        vSayCodeChange("Subcode Eire changed for " + t.sGetDesignName());
      }
      pDoc->vSetCommonShort(kCommonShortUkOption, static_cast<short>(n));
    }
    if (bIsUkOrSaCode(nCode) && bIntNotDefault(sPath, sBuilding, "OvhCutoff", n)) t.m_bOvhCutoff = n != 0;
    if (bPresentInt(sPath, sBuilding, "SmallBuilding", n)) t.m_bSmallBuilding = n != 0 ? 1 : 0;
  }
  CStringArray marks;
  if (bChanged) {
    t.vResetDesignStatus();
    marks.Add(t.m_sMark);
  }
  // With both flags set this truss is reset twice and its mark listed twice; vRefreshListMarks
  // drops the repeated mark.
  if (bAll)
    if (CRTrussAr* pAll = pDoc->pGetTrussAr())
      for (CObject* p : *pAll)
        if (auto* pTruss = dynamic_cast<CRTruss*>(p)) {
          pTruss->vResetDesignStatus();
          marks.Add(pTruss->m_sMark);
        }
  vRefreshListMarks(pDoc, marks);
}
