// The truss properties without a page of their own, as the misc page of the
// truss property sheet shows and writes them: ladder, placement policy,
// overhang and end extension, attic room, outer support, parts, sarking,
// splice and splice pin, match group and check, mark flag, the attic end
// values and the horizontal web of wind-brace trusses.
#pragma once

#include <optional>

#include "dialogs/records/truss_sheet_values.h"

struct CRMiscValues {
  // Ladder block (trusses of main type 6 take no part).
  std::optional<bool> bLadder;
  std::optional<bool> bCountEntry;  // the ladder count is typed (not counted automatically)
  std::optional<int> nLadderCount;
  std::optional<double> dLadderWidth;
  // Placement policy of the hip-kind trusses (main type 0, sub-type 1, 3, 5 or 8).
  std::optional<int> nPolicy;
  std::optional<bool> bOverhangActive;
  std::optional<bool> bExtendsEnds;
  std::optional<bool> bEndExtends[2];
  std::optional<bool> bRoom;
  std::optional<bool> bRoomMode;
  std::optional<double> dRoomWidth;
  std::optional<double> dRoomHeight;
  std::optional<double> dRoomStrut;
  std::optional<int> nOuterSupport;
  std::optional<int> nParts;
  std::optional<bool> bSarking;
  std::optional<int> nSplice;     // -1 none
  std::optional<int> nSplicePin;  // 0 none
  std::optional<int> nMatchGroup;
  std::optional<bool> bMatchCheck;
  std::optional<bool> bMarkFlag;
  std::optional<int> nAtticEnd[2];
  std::optional<int> nHorWeb;
};

bool bIsHipKind(const CRTruss& t);

// What the selected trusses agree on. Under a design code without end
// extension (other than UK or SA) the truss answers no extension whatever it
// keeps: the value is left undetermined then, so that OK keeps what is stored.
CRMiscValues MiscValuesOf(const CRTrussList& trusses, bool bCodeExtendsEnds);

// What OK needs beyond the values: every truss of the project (the mark flag
// goes from the other trusses of the marks) and whether quantity groups are in use.
struct CRMiscProject {
  CRTrussList allTrusses;
  bool bGroupsInUse = false;
};

// Writes the determined values: the ladder flag, the end extensions, the
// match group and the mark flag to the selected trusses only, everything else
// to the selected trusses and then to the others of their marks. A ladder
// count below 0 is stored as 0 and parts below 1 as 1. Writing the overhang
// switch drops the members and plates read back from the design program; a
// changed splice type (other than none) and a changed splice pin reset the
// design status.
void vApplyMiscValues(const CRMiscValues& values, const CRTrussList& selected, const CRTrussList& sameMark,
                      const CRMiscProject& project);

// The highest match group of the trusses (0 when none has one).
int nHighestMatchGroup(const CRTrussList& trusses);

// No two selected trusses of one mark stand in one bucket: with quantity
// groups in use (setting 254 above 0) a truss's bucket is its group, else all
// share one. Marks compare exactly.
bool bMarksUniquePerGroup(const CRTrussList& selected, int nSetting254);

// The ladder count after the ladder box changed: raised by the number of
// selected trusses when the box is now on or indeterminate, lowered when it
// is off (never below 0); unchanged when the trusses carry more than one mark
// (compared without case).
int nLadderCountAfterToggle(int nCount, const CRTrussList& selected, bool bNowOnOrMixed);
