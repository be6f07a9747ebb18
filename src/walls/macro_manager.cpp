/*
 * Decides which truss macros of the catalogue are offered for a design code and which candidate is
 * proposed first. A macro's position in the catalogue is also its flag index, and the flags, read
 * from the program INI once per design code, change in memory until vSave writes them. First
 * choices go by area type and name id: a project's remembered choice comes before the INI entry,
 * and that before the built-in one. The preference lists have to be filled before a flag can be
 * set by name id, since filling them builds the id table.
 */
#include "walls/macro_manager.h"

#include <algorithm>

#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/service.h"
#include "util/format.h"
#include "util/host.h"

namespace {

// The catalogue texts naming the tables in the program INI.
constexpr UINT kIdsFirstSection = 63123;  // first choices, the design code appended
constexpr UINT kIdsFirstKey = 63124;      // a format with the area type
constexpr UINT kIdsFlagsSection = 64219;  // offered macros, the design code appended
constexpr UINT kIdsFlagKey = 64220;       // a format with the 1-based flag number
constexpr UINT kIdsCountKey = 64221;      // the number of flags written

// The first choices built in for the one design code that has them.
constexpr int kBuiltInHipEnd = 65137;
constexpr int kBuiltInValley = 64199;
constexpr int kBuiltInArea4 = 64200;
constexpr int kBuiltInDutchHip = 64214;
constexpr int kBuiltInLouvreHip = 65170;

// Candidates of the floor-macro mode and what picks them.
constexpr int kMacroNumberAlwaysFirst = 26;
constexpr int kFloorMacroByOption = 61803;
constexpr int kFloorMacroWall133 = 61800;
constexpr int kFloorMacroWall135 = 61804;
constexpr int kWallMacroFloor133 = 133;
constexpr int kWallMacroFloor135 = 135;
// The UK codes' corner valley macro, proposed when setting 147 asks for it.
constexpr int kUkValleyMacro = 62125;
constexpr int kAreaTypeValley = 3;
constexpr short kDesignCodeUk = 3;
constexpr short kDesignCodeUk2 = 102;
// The project setting that turns the floor macros on, and its value for on.
constexpr short kFloorMacrosOn = 91;
// The design code with built-in first choices.
constexpr short kDesignCodeBuiltIn = 15;

CString sIniPath() { return GetAppIniNames().m_sIniPath; }

// The code follows the text without a separator: code 15 appends "15". Code 0, used when there is
// no document, gets a section of its own too.
CString sNumbered(UINT nId, short nCode) { return sLoadString(nId) + CString::Formatted("%d", nCode); }

// The catalogue text serves as the format, so it must hold one integer placeholder and no other.
CString sKey(UINT nId, int n) { return CString::Formatted(sLoadString(nId).c_str(), n); }

// The last choice per area type (area type -> name id) of every open project.
std::map<const CVogDoc*, std::map<int, int>> g_mapChosenMacros;

// A catalogue macro made for one use.
std::unique_ptr<CRTrussMacroBas> pMake(const CRTrussMacroEntry& entry, CVogDoc* pDoc) {
  return std::unique_ptr<CRTrussMacroBas>(entry.fnMake ? entry.fnMake(pDoc) : nullptr);
}

short nDesignCode(const CVogDoc* pDoc) { return pDoc ? static_cast<short>(pDoc->m_nDesignCode) : 0; }

}  // namespace

// The flags of a code are loaded at the first request and kept, so later edits of the INI are not
// seen. The map holds them by pointer, which keeps a returned address valid while other codes are
// added.
std::vector<bool>* CRMacroManager::pGetFlags(short nCode) {
  auto it = m_mapFlags.find(nCode);
  if (it != m_mapFlags.end()) return it->second.get();
  auto flags = std::make_unique<std::vector<bool>>(kTrussMacroFlagCount, true);
  vLoadFlags(nCode, *flags);
  return (m_mapFlags[nCode] = std::move(flags)).get();
}

void CRMacroManager::vLoadFlags(short nCode, std::vector<bool>& flags) const {
  const CString sPath = sIniPath();
  CString sSection = sNumbered(kIdsFlagsSection, nCode);
  const CString sCount = sLoadString(kIdsCountKey);
  // A count of 0 or none means that nothing was saved for this code; the section without a code
  // then supplies the flags. A flag missing there as well reads as 1, so the macro is offered.
  if (nGetIniInt(sSection.c_str(), sCount.c_str(), 0, sPath.c_str()) == 0) sSection = sLoadString(kIdsFlagsSection);
  for (size_t i = 0; i < flags.size(); ++i)
    flags[i] = nGetIniInt(sSection.c_str(), sKey(kIdsFlagKey, static_cast<int>(i) + 1).c_str(), 1, sPath.c_str()) != 0;
}

bool CRMacroManager::bGetFlag(short nCode, int nIndex) {
  const std::vector<bool>& flags = *pGetFlags(nCode);
  // An index outside the table reads as not offered, which also holds for catalogue entries beyond
  // the last flag.
  return nIndex >= 0 && nIndex < static_cast<int>(flags.size()) && flags[static_cast<size_t>(nIndex)];
}

// Finds the flag through m_aMacroIds, whose positions match the catalogue's, so vFillPrefLists
// must have run. An unknown id gives -1 and changes nothing. The new value reaches the INI with
// vSave.
int CRMacroManager::nSetFlag(short nCode, int nId, bool bValue) {
  const auto it = std::find(m_aMacroIds.begin(), m_aMacroIds.end(), nId);
  if (it == m_aMacroIds.end()) return -1;
  const int nIndex = static_cast<int>(it - m_aMacroIds.begin());
  std::vector<bool>& flags = *pGetFlags(nCode);
  if (nIndex < static_cast<int>(flags.size())) flags[static_cast<size_t>(nIndex)] = bValue;
  return nIndex;
}

bool CRMacroManager::bAnyFloorMacro(short nCode) {
  for (int i = kFirstFloorMacroFlag; i < kTrussMacroFlagCount; ++i)
    if (bGetFlag(nCode, i)) return true;
  return false;
}

// The order fixes the row of each area type in the first choices and the preference lists: type
// 108 is row 2, type 3 is row 4. Readers and writers of rows must go through this list.
void CRMacroManager::vGetAreaTypes(std::vector<int>& out) { out = {1, 2, 108, 121, 3, 4, 5, 6, 8}; }

int CRMacroManager::nGetBuiltInDefault(short nCode, int nAreaType) {
  if (nCode != kDesignCodeBuiltIn) return -1;
  switch (nAreaType) {
    case 2:
      return kBuiltInHipEnd;
    case 3:
      return kBuiltInValley;
    case 4:
      return kBuiltInArea4;
    case 108:
      return kBuiltInDutchHip;
    case 121:
      return kBuiltInLouvreHip;
    default:
      return -1;
  }
}

bool CRMacroManager::bReadDefaults(const CString& sSection, short, std::vector<int>& rows) const {
  std::vector<int> types;
  vGetAreaTypes(types);
  const CString sPath = sIniPath();
  // Nine area types give ten rows; the last one, for macros of other types, has no INI key and
  // stays -1. Assigning also clears what an earlier read left behind.
  rows.assign(types.size() + 1, -1);
  bool bAny = false;
  for (size_t i = 0; i < types.size(); ++i) {
    const CString s = sGetIniString(sSection.c_str(), sKey(kIdsFirstKey, types[i]).c_str(), "", sPath.c_str());
    // An entry that is present counts even when its value is -1, so a saved section without
    // choices still keeps vReadDefaults from turning to the general one.
    if (s.IsEmpty()) continue;
    rows[i] = std::atoi(s.c_str());
    bAny = true;
  }
  return bAny;
}

void CRMacroManager::vReadDefaults(short nCode, std::vector<int>& rows) const {
  if (!bReadDefaults(sNumbered(kIdsFirstSection, nCode), nCode, rows))
    bReadDefaults(sLoadString(kIdsFirstSection), nCode, rows);
}

void CRMacroManager::vSave(short nCode, const std::vector<int>& rows) {
  const CString sPath = sIniPath();
  const std::vector<bool>& flags = *pGetFlags(nCode);
  std::vector<std::pair<CString, CString>> values;
  // The count must be written, as vLoadFlags takes a section without it for one never saved.
  values.emplace_back(sLoadString(kIdsCountKey), CString::Formatted("%d", static_cast<int>(flags.size())));
  for (size_t i = 0; i < flags.size(); ++i)
    values.emplace_back(sKey(kIdsFlagKey, static_cast<int>(i) + 1), flags[i] ? "1" : "0");
  bWriteIniValues(sNumbered(kIdsFlagsSection, nCode).c_str(), values, sPath.c_str());
  values.clear();
  std::vector<int> types;
  vGetAreaTypes(types);
  // The extra row for other area types is left out, as it has no key. Rows without a choice are
  // written as -1, which nGetFirstChoice answers with the built-in default.
  for (size_t i = 0; i < types.size() && i < rows.size(); ++i)
    values.emplace_back(sKey(kIdsFirstKey, types[i]), CString::Formatted("%d", rows[i]));
  bWriteIniValues(sNumbered(kIdsFirstSection, nCode).c_str(), values, sPath.c_str());
}

void CRMacroManager::vFillPrefLists(CVogDoc* pDoc, std::vector<CRMacroPrefList>& lists) {
  std::vector<int> types;
  vGetAreaTypes(types);
  lists.assign(types.size() + 1, CRMacroPrefList());
  m_aMacroIds.clear();
  const short nCode = nDesignCode(pDoc);
  for (size_t i = 0; i < m_catalogue.size(); ++i) {
    const std::unique_ptr<CRTrussMacroBas> pMacro = pMake(m_catalogue[i], pDoc);
    if (!pMacro) {
      // The placeholder keeps the id table in step with the catalogue; without it nSetFlag would
      // change the flag of a neighbouring macro.
      m_aMacroIds.push_back(-1);
      continue;
    }
    const int nId = pMacro->nGetNameId();
    CRMacroPrefEntry entry;
    entry.sName = sLoadString(static_cast<UINT>(nId));
    entry.nId = nId;
    entry.bOffered = bGetFlag(nCode, static_cast<int>(i));
    m_aMacroIds.push_back(nId);
    const auto it = std::find(types.begin(), types.end(), pMacro->nGetAreaType());
    // A macro whose area type is not in the list goes to the extra list at the end.
    lists[it == types.end() ? types.size() : static_cast<size_t>(it - types.begin())].entries.push_back(entry);
  }
  std::vector<int> rows;
  vReadDefaults(nCode, rows);
  for (size_t i = 0; i < lists.size() && i < rows.size(); ++i) lists[i].nFirstChoice = rows[i];
}

void CRMacroManager::vCreateMacros(CVogDoc* pDoc, CObArray& out, CObject*, int) {
  const short nCode = nDesignCode(pDoc);
  for (size_t i = 0; i < m_catalogue.size(); ++i) {
    // The flag is tested before the macro is made, so those not offered cost nothing. The objects
    // added are released here and belong to the receiver of the array.
    if (!m_catalogue[i].fnMake || !bGetFlag(nCode, static_cast<int>(i))) continue;
    if (std::unique_ptr<CRTrussMacroBas> pMacro = pMake(m_catalogue[i], pDoc)) out.Add(pMacro.release());
  }
}

void CRMacroManager::vSetMacroReal(CVogDoc* pDoc, double dSpacing) {
  // Each macro is made just to take the value and deleted again in the same step, whether it is
  // offered or not.
  for (const CRTrussMacroEntry& entry : m_catalogue)
    if (std::unique_ptr<CRTrussMacroBas> pMacro = pMake(entry, pDoc)) pMacro->vSetStoredValue(dSpacing);
}

void CRMacroManager::vResetOthers(CVogDoc* pDoc, const std::vector<const CRTrussMacroBas*>& list) {
  for (const CRTrussMacroEntry& entry : m_catalogue) {
    const std::unique_ptr<CRTrussMacroBas> pMacro = pMake(entry, pDoc);
    // Macros are compared by number, not by object, so the list may hold other instances than the
    // ones made here.
    if (pMacro && !bListHasMacroNumber(*pMacro, list)) pMacro->vSetDefaults(pDoc);
  }
}

void CRMacroManager::vGetTrussMacros(CVogDoc* pDoc, int nList, int, CObArray& out) const {
  for (const CRTrussMacroEntry& entry : m_catalogue) {
    // Membership in the numbered list decides alone; unlike vCreateMacros, this does not look at
    // the offered flags.
    if (std::find(entry.lists.begin(), entry.lists.end(), nList) == entry.lists.end()) continue;
    if (std::unique_ptr<CRTrussMacroBas> pMacro = pMake(entry, pDoc)) out.Add(pMacro.release());
  }
}

CRMacroManager* pGetMacroManager() {
  CRMacroManagerServices* pServices = TRService<CRMacroManagerServices>::Get();
  return pServices ? pServices->pGetMacroManager() : nullptr;
}

bool bFloorMacroMode(CVogDoc& doc) {
  CRMacroManager* pManager = pGetMacroManager();
  return pManager && pManager->bAnyFloorMacro(nDesignCode(&doc)) &&
         doc.nGetCommonShort(kCommonShortTrussFamily) == kFloorMacrosOn;
}

int nGetFirstChoice(short nCode, int nAreaType) {
  // Reads the section of the design code and not the general one. With no entry, code 15 and area
  // type 3 give 64199, while code 3 gives -1.
  const int d = nGetIniInt(sNumbered(kIdsFirstSection, nCode).c_str(), sKey(kIdsFirstKey, nAreaType).c_str(), -1,
                           sIniPath().c_str());
  return d < 0 ? CRMacroManager::nGetBuiltInDefault(nCode, nAreaType) : d;
}

namespace {

int nIndexOfId(const std::vector<const CRTrussMacroBas*>& candidates, int nId) {
  for (size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i] && candidates[i]->nGetNameId() == nId) return static_cast<int>(i);
  return -1;
}

int nGetDefaultIndex(CVogDoc* pDoc, const int* pWallMacroId, const std::vector<const CRTrussMacroBas*>& candidates) {
  const short nCode = nDesignCode(pDoc);
  // The first candidate stands for the area type of all, and the caller has checked that it is not
  // null.
  const int nAreaType = candidates[0]->nGetAreaType();
  int d = nGetFirstChoice(nCode, nAreaType);
  if (pDoc && pWallMacroId && bFloorMacroMode(*pDoc)) {
    // In floor-macro mode the first candidate that meets its condition wins, before any INI
    // choice. A null candidate gets the id -1, which matches none of them.
    for (size_t i = 0; i < candidates.size(); ++i) {
      const int nId = candidates[i] ? candidates[i]->nGetNameId() : -1;
      if ((nId == kFloorMacroByOption && pDoc->bGetCommonBool(kCommonBoolFloorMacroAreaSteps)) ||
          (nId == kFloorMacroWall133 && *pWallMacroId == kWallMacroFloor133) ||
          (nId == kFloorMacroWall135 && *pWallMacroId == kWallMacroFloor135))
        return static_cast<int>(i);
    }
  }
  if ((nCode == kDesignCodeUk || nCode == kDesignCodeUk2) && nAreaType == kAreaTypeValley && pDoc &&
      pDoc->nGetCommonShort(kCommonShortAtticTrusses) != 0)
    d = kUkValleyMacro;
  // An id that is not among the candidates falls back to index 0. With code 102, area type 3 and
  // the attic setting on, d becomes 62125; if no candidate has that id, the first one is proposed.
  return std::max(0, nIndexOfId(candidates, d));
}

}  // namespace

int nGetChosenIndex(CVogDoc* pDoc, const int* pWallMacroId, const std::vector<const CRTrussMacroBas*>& candidates) {
  if (candidates.empty() || !candidates[0]) return -1;
  if (candidates[0]->nGetMacroNumber() == kMacroNumberAlwaysFirst) return 0;
  const int nRemembered = nGetRememberedChoice(pDoc, candidates[0]->nGetAreaType());
  // A remembered macro may be missing from the present candidates, for instance when it is no
  // longer offered; the default rules then decide.
  if (const int i = nRemembered >= 0 ? nIndexOfId(candidates, nRemembered) : -1; i >= 0) return i;
  return nGetDefaultIndex(pDoc, pWallMacroId, candidates);
}

int nGetRememberedChoice(const CVogDoc* pDoc, int nAreaType) {
  const auto doc = g_mapChosenMacros.find(pDoc);
  if (doc == g_mapChosenMacros.end()) return -1;
  const auto it = doc->second.find(nAreaType);
  return it == doc->second.end() ? -1 : it->second;
}

void vRememberChoice(CVogDoc* pDoc, const CRTrussMacroBas& macro) {
  // One choice is kept per area type, so a newer one replaces the older. It is stored by name id,
  // not by index, and so survives a different order of candidates.
  g_mapChosenMacros[pDoc][macro.nGetAreaType()] = macro.nGetNameId();
}

// The document's address is the key, so its choices must be dropped when it closes, or a later
// document at the same address would inherit them.
void vForgetDocument(const CVogDoc* pDoc) { g_mapChosenMacros.erase(pDoc); }

bool bAnyMacroWithFirstFlag(const std::vector<const CRTrussMacroBas*>& list) {
  return std::any_of(list.begin(), list.end(), [](const CRTrussMacroBas* m) { return m && m->bGetFirstFlag(); });
}

// Both flags must be set on the same macro to give false; two macros with one flag each still give
// true, as does an empty list.
bool bNoMacroWithBothFlags(const std::vector<const CRTrussMacroBas*>& list) {
  return std::none_of(list.begin(), list.end(),
                      [](const CRTrussMacroBas* m) { return m && m->bGetFirstFlag() && m->bGetSecondFlag(); });
}

bool bListHasMacroNumber(const CRTrussMacroBas& macro, const std::vector<const CRTrussMacroBas*>& list) {
  return std::any_of(list.begin(), list.end(),
                     [&](const CRTrussMacroBas* m) { return m && m->nGetMacroNumber() == macro.nGetMacroNumber(); });
}
