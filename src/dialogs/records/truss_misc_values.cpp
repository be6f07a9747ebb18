/*
 * Reads the properties a selection shares into a set of optionals, and writes the determined ones
 * back. Reading and writing filter alike: ladder values skip main type 6, and the policy counts
 * only for hip kinds. On writing, some values go to the selection and others also to trusses of
 * the same mark, so the target list of each loop matters. The remaining functions check marks for
 * repeats and work out match group and ladder numbers without changing a truss.
 */
#include "dialogs/records/truss_misc_values.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"

namespace {

// Comparison codes for SharedTrussValue. Each is paired with a getter in MiscValuesOf, and the two
// must refer to the same property.
constexpr int kLadderCode = 41;
constexpr int kLadderCountCode = 42;
constexpr int kLadderWidthCode = 45;
constexpr int kPolicyCode = 36;
constexpr int kOverhangCode = 44;
constexpr int kExtendsCode = 43;
constexpr int kEndExtendsCodes[2] = {56, 57};
constexpr int kRoomCode = 60;
constexpr int kRoomModeCode = 95;
constexpr int kRoomWidthCode = 58;
constexpr int kRoomHeightCode = 59;
constexpr int kRoomStrutCode = 96;
constexpr int kOuterSupportCode = 62;
constexpr int kPartsCode = 67;
constexpr int kSarkingCode = 75;
constexpr int kSpliceCode = 83;
constexpr int kSplicePinCode = 94;
constexpr int kMatchGroupCode = 85;
constexpr int kMatchCheckCode = 88;
constexpr int kAtticEndCodes[2] = {105, 106};

CRTrussList WithoutMain6(const CRTrussList& trusses) {
  CRTrussList out;
  for (CRTruss* t : trusses)
    if (t->m_nMainType != kMainTypeLadder) out.push_back(t);
  return out;
}

CRTrussList HipKinds(const CRTrussList& trusses) {
  CRTrussList out;
  for (CRTruss* t : trusses)
    if (bIsHipKind(*t)) out.push_back(t);
  return out;
}

// Gives marks a form that compares without case: "T1" and "t1" both become "t1". The character
// goes in as unsigned char because tolower is undefined for negative values other than EOF.
std::string LowerMark(const CRTruss& t) {
  std::string s(t.m_sMark.c_str());
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Every truss of the project carrying a mark of the selection loses its mark
// flag (with quantity groups only those in a group of the selection).
void vClearMarkFlagOfMarks(const CRTrussList& selected, const CRMiscProject& project) {
  std::set<std::string> marks;
  std::set<int> groups;
  for (const CRTruss* t : selected) {
    marks.insert(LowerMark(*t));
    groups.insert(t->m_nGroup);
  }
  // The project's list holds the selected trusses too, and they lose their flag here as well, so
  // the caller sets theirs afterwards.
  for (CRTruss* t : project.allTrusses) {
    if (!marks.count(LowerMark(*t))) continue;
    if (project.bGroupsInUse && !groups.count(t->m_nGroup)) continue;
    t->m_bPageFlag = 0;
  }
}

}  // namespace

bool bIsHipKind(const CRTruss& t) { return CRTrussKind(&t).bIs0Sub1358(); }

CRMiscValues MiscValuesOf(const CRTrussList& trusses, bool bCodeExtendsEnds) {
  CRMiscValues v;
  const CRTrussList ladder = WithoutMain6(trusses);
  v.bLadder = SharedTrussValue<bool>(ladder, kLadderCode, [](const CRTruss& t) { return t.bHasLadder(); });
  v.bCountEntry = SharedExact<bool>(ladder, [](const CRTruss& t) { return t.bGetLadderInput(); });
  v.nLadderCount =
      SharedTrussValue<int>(ladder, kLadderCountCode, [](const CRTruss& t) { return t.nGetLadderCount(); });
  v.dLadderWidth =
      SharedTrussValue<double>(ladder, kLadderWidthCode, [](const CRTruss& t) { return t.dGetLadderWidth(); });
  // Other kinds are left out, so their m_nSupportOption neither blocks agreement nor shows up.
  v.nPolicy =
      SharedTrussValue<int>(HipKinds(trusses), kPolicyCode, [](const CRTruss& t) { return t.m_nSupportOption; });
  v.bOverhangActive = SharedTrussValue<bool>(trusses, kOverhangCode, [](const CRTruss& t) { return t.m_bOvhActive; });
  if (bCodeExtendsEnds)
    v.bExtendsEnds = SharedTrussValue<bool>(trusses, kExtendsCode, [](const CRTruss& t) { return t.bExtendsEnds(); });
  for (int e = 0; e < 2; ++e) {
    v.bEndExtends[e] = SharedTrussValue<bool>(trusses, kEndExtendsCodes[e],
                                              [e](const CRTruss& t) { return t.pGetLoads()->m_bEndSupported[e]; });
    v.nAtticEnd[e] =
        SharedTrussValue<int>(trusses, kAtticEndCodes[e], [e](const CRTruss& t) { return t.m_nDormerType[e]; });
  }
  v.bRoom = SharedTrussValue<bool>(trusses, kRoomCode, [](const CRTruss& t) { return t.m_bRoom; });
  v.bRoomMode = SharedTrussValue<bool>(trusses, kRoomModeCode, [](const CRTruss& t) { return t.m_bRoomOption; });
  v.dRoomWidth = SharedTrussValue<double>(trusses, kRoomWidthCode, [](const CRTruss& t) { return t.m_dRoomSize[0]; });
  v.dRoomHeight = SharedTrussValue<double>(trusses, kRoomHeightCode, [](const CRTruss& t) { return t.m_dRoomSize[1]; });
  v.dRoomStrut = SharedTrussValue<double>(trusses, kRoomStrutCode, [](const CRTruss& t) { return t.m_dRoomSize3; });
  v.nOuterSupport =
      SharedTrussValue<int>(trusses, kOuterSupportCode, [](const CRTruss& t) { return t.m_nPanelOption; });
  v.nParts = SharedTrussValue<int>(trusses, kPartsCode, [](const CRTruss& t) { return t.m_nExtraOption; });
  v.bSarking = SharedTrussValue<bool>(trusses, kSarkingCode, [](const CRTruss& t) { return t.bGetSark(); });
  v.nSplice = SharedTrussValue<int>(trusses, kSpliceCode, [](const CRTruss& t) { return t.m_nSplice; });
  v.nSplicePin = SharedTrussValue<int>(trusses, kSplicePinCode, [](const CRTruss& t) { return t.m_nSplicePin; });
  // A shared pin below 0 counts as undetermined and is not written back; 0 stays, as it means no
  // pin. A splice of -1, by contrast, is kept.
  if (v.nSplicePin && *v.nSplicePin < 0) v.nSplicePin.reset();
  v.nMatchGroup = SharedTrussValue<int>(trusses, kMatchGroupCode, [](const CRTruss& t) { return t.m_nListRef; });
  v.bMatchCheck = SharedTrussValue<bool>(trusses, kMatchCheckCode, [](const CRTruss& t) { return t.m_bSameContext; });
  v.bMarkFlag = SharedExact<bool>(trusses, [](const CRTruss& t) { return t.m_bPageFlag != 0; });
  v.nHorWeb = SharedExact<int>(trusses, [](const CRTruss& t) { return t.m_nHorWeb; });
  return v;
}

void vApplyMiscValues(const CRMiscValues& v, const CRTrussList& selected, const CRTrussList& sameMark,
                      const CRMiscProject& project) {
  // The selection comes first. A truss found in both lists is written twice with the same value,
  // and the second pass sees no splice change to reset for.
  CRTrussList both = selected;
  both.insert(both.end(), sameMark.begin(), sameMark.end());

  if (v.nPolicy)
    for (CRTruss* t : HipKinds(both)) t->m_nSupportOption = *v.nPolicy;

  // Within the ladder block only this flag is confined to the selection; entry mode, count and
  // width below go to both lists.
  if (v.bLadder)
    for (CRTruss* t : WithoutMain6(selected)) t->vSetLadder(*v.bLadder);
  for (CRTruss* t : WithoutMain6(both)) {
    if (v.bCountEntry) t->vSetLadderInput(*v.bCountEntry);
    if (v.nLadderCount) t->vSetLadderCount(std::max(0, *v.nLadderCount));
    if (v.dLadderWidth) t->vSetLadderWidth(*v.dLadderWidth);
  }

  if (v.bOverhangActive)
    for (CRTruss* t : both) {
      t->m_bOvhActive = *v.bOverhangActive;
      // What the design program returned no longer fits the ends.
      t->vDeleteMembers();
    }
  // Reading asks bExtendsEnds(), whose answer depends on the design code, but writing sets the
  // stored field m_bOvhCutoff directly.
  if (v.bExtendsEnds)
    for (CRTruss* t : both) t->m_bOvhCutoff = *v.bExtendsEnds;
  for (int e = 0; e < 2; ++e)
    if (v.bEndExtends[e])
      for (CRTruss* t : selected) t->pGetLoads()->m_bEndSupported[e] = *v.bEndExtends[e];

  for (CRTruss* t : both) {
    if (v.bRoom) t->m_bRoom = *v.bRoom;
    if (v.bRoomMode) t->m_bRoomOption = *v.bRoomMode;
    if (v.dRoomWidth) t->m_dRoomSize[0] = *v.dRoomWidth;
    if (v.dRoomHeight) t->m_dRoomSize[1] = *v.dRoomHeight;
    if (v.dRoomStrut) t->m_dRoomSize3 = *v.dRoomStrut;
    if (v.nOuterSupport) t->m_nPanelOption = *v.nOuterSupport;
    if (v.nParts) t->m_nExtraOption = std::max(1, *v.nParts);
    if (v.bSarking) t->vSetSark(*v.bSarking);
  }

  if (v.nSplice)
    for (CRTruss* t : both) {
      // The old splice must be tested before it is overwritten. With 2 stored, a new 3 resets the
      // design status, a new 2 does not, and a new -1 is stored without a reset.
      if (t->m_nSplice != *v.nSplice && *v.nSplice != -1) t->vResetDesignStatus();
      t->m_nSplice = static_cast<short>(*v.nSplice);
    }
  if (v.nSplicePin)
    for (CRTruss* t : both) {
      // Any change of pin resets, also one to 0: there is no exception for none as with the
      // splice.
      if (t->m_nSplicePin != *v.nSplicePin) t->vResetDesignStatus();
      t->m_nSplicePin = static_cast<short>(*v.nSplicePin);
    }

  if (v.nMatchGroup)
    for (CRTruss* t : selected) t->m_nListRef = *v.nMatchGroup;
  if (v.bMatchCheck)
    for (CRTruss* t : both) t->m_bSameContext = *v.bMatchCheck;

  if (v.bMarkFlag) {
    // One truss of a mark carries the flag: the others of the mark give it up first.
    if (*v.bMarkFlag) vClearMarkFlagOfMarks(selected, project);
    // Setting comes after clearing, which would otherwise wipe the flags just set. Switching off
    // needs no clearing and touches the selection alone.
    for (CRTruss* t : selected) t->m_bPageFlag = *v.bMarkFlag ? 1 : 0;
  }

  for (int e = 0; e < 2; ++e)
    if (v.nAtticEnd[e])
      for (CRTruss* t : both) t->m_nDormerType[e] = *v.nAtticEnd[e];
  if (v.nHorWeb)
    for (CRTruss* t : both) t->m_nHorWeb = *v.nHorWeb;
}

int nHighestMatchGroup(const CRTrussList& trusses) {
  // Starting at 0 covers an empty list and passes over negative references.
  int n = 0;
  for (const CRTruss* t : trusses) n = std::max(n, t->m_nListRef);
  return n;
}

// Stops at the first repeat. For two trusses "T1" in groups 1 and 2, a setting of 1 gives buckets
// 0 and 1 and the answer true; a setting of 0 puts both in bucket 0 and gives false. An empty
// selection gives true.
bool bMarksUniquePerGroup(const CRTrussList& selected, int nSetting254) {
  const bool bGroups = nSetting254 > 0;
  // A group beyond the project's number of groups still keeps a bucket of its
  // own: two trusses of one mark there are just as much a repeat.
  std::map<int, std::set<std::string>> buckets;
  for (const CRTruss* t : selected) {
    // Groups of 0 and below share bucket 0 with group 1.
    const int nBucket = bGroups ? std::max(0, t->m_nGroup - 1) : 0;
    if (!buckets[nBucket].insert(std::string(t->m_sMark.c_str())).second) return false;
  }
  return true;
}

// With 3 trusses of one mark selected and a count of 4, switching on gives 7 and off gives 1; from
// a count of 2, off gives 0 instead of -1.
int nLadderCountAfterToggle(int nCount, const CRTrussList& selected, bool bNowOnOrMixed) {
  std::set<std::string> marks;
  for (const CRTruss* t : selected) marks.insert(LowerMark(*t));
  if (marks.size() > 1) return nCount;
  const int n = static_cast<int>(selected.size());
  return bNowOnOrMixed ? nCount + n : std::max(0, nCount - n);
}
