// Outer supports of same-mark trusses: the trusses of one mark are one
// design, so when they rest on different bearing patterns the user chooses
// how to resolve it: the smaller groups get marks of their own, or every
// truss of the mark takes one of the two outer-support modes.
#pragma once

#include <vector>

#include "platform/collections.h"
#include "platform/tstring.h"

class CRTruss;
class CVogDoc;
class CGPointArray;

// What the support question shows and what it answers.
struct CRSupportQuestion {
  enum : int { kChoiceNewMarks = 0, kChoiceMode2 = 1, kChoiceMode1 = 2 };
  int nChoice = kChoiceNewMarks;
  CString sMark;
  int nSet = 1;  // 1-based
  int nSets = 1;
  bool bChoice1Allowed = true;
};

// The button of the support question that answers this set and every one after it.
inline constexpr int kIdSupportApplyAll = 1223;

// A program-wide answer to the support question (regression tests and macro
// files): 0 or more answers without asking, -1 lets the question be asked.
void vPresetSupportChoice(int nChoice);
void vClearSupportChoice();
int nGetSupportPreset();

// Asks the support question (the preset answers at once with IDOK): IDOK,
// kIdSupportApplyAll or IDCANCEL. Without a dialog to ask: IDCANCEL.
int nAskSupportQuestion(CRSupportQuestion& question);

// The bearing pattern of a truss: its bearing points cut down to the first
// one (kinds (0, 3) and (0, 8)) or to the first and the last.
void vGetBearingPattern(CVogDoc& doc, const CRTruss& truss, CGPointArray& out);
// Same number of points, and the x of corresponding points within 10.
bool bSamePattern(const CGPointArray& a, const CGPointArray& b);

class CROuterSupport {
 public:
  using Group = std::vector<CRTruss*>;
  using Set = std::vector<Group>;

  // For each mark in order, its trusses of the list without an outer-support
  // mode and not of kind (0, 4) or main type 3 or 9, grouped by pattern.
  void vCollect(CVogDoc& doc, const std::vector<CRTruss*>& trusses, const CStringArray& marks);
  // Groups the trusses of one mark by pattern; keeps the set when the mark is
  // split, or when trusses of the mark outside the list were resolved before.
  void vGroup(CVogDoc& doc, const std::vector<CRTruss*>& trusses);
  // Asks for each kept set how to resolve it, and applies the answer.
  void vAsk(CVogDoc& doc);
  // Applies a choice to a set (CRSupportQuestion's choices).
  static void vApply(CVogDoc& doc, Set& set, int nChoice);

  const std::vector<Set>& Sets() const { return m_sets; }

 private:
  std::vector<Set> m_sets;
};

// The recalculation's step: the outer supports of the trusses, for their marks.
void vComputeOuterSupports(CVogDoc& doc, const std::vector<CRTruss*>& trusses);
