/*
 * Finds trusses that share a mark but rest on different bearing patterns, and applies one answer
 * to each such set. vComputeOuterSupports lists the distinct marks, vCollect and vGroup sort the
 * trusses into sets of groups, and vAsk puts the question and passes the answer to vApply, so
 * collecting must come before asking. A preset choice bypasses the dialog, and the last accepted
 * answer is kept program-wide as the starting choice of later questions.
 */
#include "loads/outer_support.h"

#include <algorithm>
#include <cmath>

#include "document/vogdoc.h"
#include "geometry/point_array.h"
#include "loads/load_dialog_services.h"
#include "marks/split_marks.h"
#include "model/common_settings.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// Corresponding bearing points of one pattern lie within this in x.
constexpr double kPatternTolerance = 10;
// The outer-support modes choices 1 and 2 set.
constexpr int kModeOfChoice1 = 2;
constexpr int kModeOfChoice2 = 1;

// -1 means that no preset is active; vPresetSupportChoice folds every negative value into it.
int g_nPreset = -1;
// The next question starts with the answer given last.
int g_nLastAnswer = CRSupportQuestion::kChoiceNewMarks;

bool bSameMark(const CRTruss& a, const CString& sMark) { return a.m_sMark.CompareNoCase(sMark) == 0; }

// The outer-support mode is the support option the support writers read.
void vSetOuterSupportMode(CRTruss& truss, int nMode) { truss.m_nSupportOption = nMode; }

}  // namespace

void vPresetSupportChoice(int nChoice) { g_nPreset = nChoice < 0 ? -1 : nChoice; }
void vClearSupportChoice() { g_nPreset = -1; }
int nGetSupportPreset() { return g_nPreset; }

int nAskSupportQuestion(CRSupportQuestion& question) {
  // The preset returns IDOK and not the apply-all result, so vAsk comes back here for each set.
  // The preset also becomes the last answer there.
  if (g_nPreset >= 0) {
    question.nChoice = g_nPreset;
    return IDOK;
  }
  CRLoadDialogServices* pDialogs = TRService<CRLoadDialogServices>::Get();
  return pDialogs ? pDialogs->nRunSupportDialog(question) : IDCANCEL;
}

void vGetBearingPattern(CVogDoc& doc, const CRTruss& truss, CGPointArray& out) {
  CGPointArray all;
  truss.vGetSupportPoints(&doc, nullptr, all);
  out.RemoveAll();
  if (all.GetSize() == 0) return;
  out.Add(all[0]);
  if (!CRTrussKind(&truss).bIs0Sub3or8() && all.GetSize() > 1) out.Add(all[all.GetSize() - 1]);
}

bool bSamePattern(const CGPointArray& a, const CGPointArray& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (int i = 0; i < a.GetSize(); ++i)
    if (std::fabs(a[i].x - b[i].x) > kPatternTolerance) return false;
  return true;
}

void CROuterSupport::vCollect(CVogDoc& doc, const std::vector<CRTruss*>& trusses, const CStringArray& marks) {
  for (int m = 0; m < marks.GetSize(); ++m) {
    std::vector<CRTruss*> ofMark;
    for (CRTruss* t : trusses)
      if (t && t->m_sMark == marks[m] && t->m_nSupportOption == 0 && CRTrussKind(t).bIsNot3or9Nor0Sub4())
        ofMark.push_back(t);
    if (!ofMark.empty()) vGroup(doc, ofMark);
  }
}

void CROuterSupport::vGroup(CVogDoc& doc, const std::vector<CRTruss*>& trusses) {
  if (trusses.empty()) return;
  const CString sMark = trusses.front()->m_sMark;
  // Trusses of the mark outside the list were resolved before (or are of
  // kinds that take no part): their design must fit the listed ones too.
  bool bOthers = false;
  if (CRTrussAr* pAll = doc.pGetTrussAr())
    for (CObject* o : *pAll) {
      const auto* t = dynamic_cast<const CRTruss*>(o);
      if (t && bSameMark(*t, sMark) && std::find(trusses.begin(), trusses.end(), t) == trusses.end()) bOthers = true;
    }
  std::vector<CRTruss*> rest = trusses;
  std::vector<CGPointArray> patterns(rest.size());
  for (size_t i = 0; i < rest.size(); ++i) vGetBearingPattern(doc, *rest[i], patterns[i]);
  Set set;
  while (!rest.empty()) {
    // The front truss leads the group and the others are compared with it, not with each other.
    // With single points at x = 0, 8 and 16 and the tolerance of 10, 8 joins 0, while 16 starts a
    // new group although it is within 10 of 8.
    Group group{rest.front()};
    const CGPointArray first = patterns.front();
    // Running backwards keeps the indices still to be visited valid after an erase, and stopping
    // at 1 leaves the leader in place. Both vectors must be erased together, since they are
    // matched by index.
    for (size_t i = rest.size(); i-- > 1;)
      if (bSamePattern(first, patterns[i])) {
        group.push_back(rest[i]);
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
        patterns.erase(patterns.begin() + static_cast<std::ptrdiff_t>(i));
      }
    rest.erase(rest.begin());
    patterns.erase(patterns.begin());
    set.push_back(std::move(group));
  }
  // Main type 5 rests on its outer supports whatever its pattern.
  const bool bAllType5 = std::all_of(set.begin(), set.end(), [](const Group& g) {
    return std::all_of(g.begin(), g.end(), [](const CRTruss* t) { return t->m_nMainType == kMainTypeInfill; });
  });
  // Settled at once with support option 2, without a question and without a stored set.
  if (bAllType5) {
    for (Group& g : set)
      for (CRTruss* t : g) vSetOuterSupportMode(*t, kModeOfChoice1);
    return;
  }
  // A single group with no other truss of the mark has one pattern, so there is nothing to decide.
  if (set.size() >= 2 || bOthers) m_sets.push_back(std::move(set));
}

void CROuterSupport::vApply(CVogDoc& doc, Set& set, int nChoice) {
  if (nChoice == CRSupportQuestion::kChoiceMode2 || nChoice == CRSupportQuestion::kChoiceMode1) {
    // The numbers cross: choice 1 sets support option 2, and choice 2 sets option 1.
    const int nMode = nChoice == CRSupportQuestion::kChoiceMode2 ? kModeOfChoice1 : kModeOfChoice2;
    for (Group& g : set)
      for (CRTruss* t : g) vSetOuterSupportMode(*t, nMode);
    return;
  }
  if (nChoice != CRSupportQuestion::kChoiceNewMarks) return;
  // The largest group (the first of equal ones) keeps the mark, unless it is
  // the only one: then the mark belongs to trusses outside the set.
  size_t nKeep = set.size();
  // Until a group is chosen nKeep is past the end and matches none, so a lone group gets a new
  // mark too. With group sizes 2, 5 and 5 nKeep becomes 1, and groups 0 and 2 are renamed, each
  // with one mark for all its trusses.
  if (set.size() > 1) {
    nKeep = 0;
    for (size_t i = 1; i < set.size(); ++i)
      if (set[i].size() > set[nKeep].size()) nKeep = i;
  }
  for (size_t i = 0; i < set.size(); ++i) {
    if (i == nKeep || set[i].empty()) continue;
    const CString sMark = sMakeMarkInDoc(doc, set[i].front()->nGetTypeIndex(&doc));
    for (CRTruss* t : set[i]) t->iSetMark(sMark);
  }
}

void CROuterSupport::vAsk(CVogDoc& doc) {
  bool bAll = false;
  const int nSets = static_cast<int>(m_sets.size());
  for (int i = 0; i < nSets; ++i) {
    Set& set = m_sets[static_cast<size_t>(i)];
    if (!bAll) {
      CRSupportQuestion q;
      q.nSet = i + 1;
      q.nSets = nSets;
      for (const Group& g : set)
        if (!g.empty()) {
          q.sMark = g.front()->m_sMark;
          break;
        }
      q.nChoice = g_nLastAnswer;
      q.bChoice1Allowed = doc.nGetCommonShort(kCommonShortSharedMarks) != 0;
      const int nResult = nAskSupportQuestion(q);
      // A cancelled question leaves this set unchanged and the loop goes on with the next one. The
      // choice is read only after acceptance, so cancelling does not change the last answer.
      if (nResult != IDOK && nResult != kIdSupportApplyAll) continue;
      g_nLastAnswer = q.nChoice;
      bAll = nResult == kIdSupportApplyAll;
    }
    vApply(doc, set, g_nLastAnswer);
  }
}

void vComputeOuterSupports(CVogDoc& doc, const std::vector<CRTruss*>& trusses) {
  CStringArray marks;
  for (const CRTruss* t : trusses) {
    if (!t) continue;
    bool bListed = false;
    for (int i = 0; i < marks.GetSize() && !bListed; ++i) bListed = marks[i] == t->m_sMark;
    if (!bListed) marks.Add(t->m_sMark);
  }
  CROuterSupport outer;
  outer.vCollect(doc, trusses, marks);
  outer.vAsk(doc);
}
