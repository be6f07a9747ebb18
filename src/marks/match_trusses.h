// Finding identical trusses as the user runs it: the trusses to match are
// the selected ones (all when none is), matched against every truss of the
// project; the user confirms the matches group by group, and the confirmed
// trusses take the marks they equal. Marks that fell free lose their design
// files (asked) and the marks above them close up.
#pragma once

#include <functional>

#include "platform/tstring.h"

class CObArray;
class CRMatchInputs;
class CVogDoc;

// Asked once per group, with its trusses in the document's selection: the
// group's current mark, the mark it would take, its number (from 1) and the
// number of groups. Answers IDYES, kIdYesToAll (this and every later group),
// IDNO (the group keeps its mark) or IDCANCEL (nothing changes).
using MatchConfirm =
    std::function<int(const CObArray& group, const CString& sFrom, const CString& sTo, int nGroup, int nGroups)>;

enum class EMatchResult {
  kCancelled,  // the user cancelled: nothing changed, the selection is empty
  kNone,       // no match found or all refused: the user was told
  kApplied,    // the confirmed trusses took their marks (one undo step)
};

// fnBeforeApply runs once the matches are settled and before anything changes
// (the running command ends there). pInputs null: the trusses' own profiles.
EMatchResult eMatchIdenticalTrusses(CVogDoc& doc, const MatchConfirm& fnConfirm,
                                    const std::function<void()>& fnBeforeApply = {}, CRMatchInputs* pInputs = nullptr);
