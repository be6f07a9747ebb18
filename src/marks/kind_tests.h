// Small tests of truss kinds, dimension readings and project switches that
// many callers share. They keep no state.
#pragma once

#include "geometry/point.h"
#include "platform/tstring.h"
#include "truss/truss.h"

class CVogDoc;

// Helpers the files of this folder take in with a using-declaration.
namespace kinds {
// The truss an object is, or null for any other object.
inline CRTruss* TrussOf(CObject* p) { return dynamic_cast<CRTruss*>(p); }
inline bool bIsKind(const CRTruss& t, short nMain, short nSub) {
  return t.m_nMainType == nMain && t.m_nSubType == nSub;
}
}  // namespace kinds

// Every entry of the type group of the project's formats is tried.
bool bGroupHasFloorType(const CVogDoc& doc, short nMain);
bool bIsSub0or13(short nSub);
bool bIsType5Sub0or13(const CRTruss& truss);
bool bIsSub1or14(short nSub);
bool bIsType5Sub1or14(const CRTruss& truss);
// Main type 5, sub-type 15: the floor header.
bool bIs5Sub15(const CRTruss& truss);
// Main type 0 with sub-type 1 or 5: beams that cut crossing trusses.
bool bIsBeamKind(const CRTruss& truss);
bool bIsIn1To3(int nCode);
bool bIs4or15(int nCode);
// Main type 4 (not sub-type 1 or 2) whose end heights differ by more than 10.
bool bIsSkewedType4(const CRTruss& truss);
bool bNear005(double a, double b);

// The side a truss tilts about: 0 for the upright kinds of main type 4, 2
// when hardly tilted, else the reference side for main type 3 and the tilted
// kinds of main type 4, and 2 for the rest.
int nTiltSide(const CRTruss& truss);
// A designed truss answers the largest value of the dimension group; others the value of the kind.
int nGetDimValue(const CRTruss& truss, int nKind, int nGroup);
double dGetHeightValue(const CRTruss& truss);
double dGetDimValue14(const CRTruss& truss);
// The depth a truss's joist height code adds: 125, 159, 210, 281 or 331 mm
// for the codes 8, 10, 12, 14 and 16; 0 for any other code.
int nGetCodeAddition(const CRTruss& truss);
// The stack height of a floor truss: dimension value (26, 4), the size code's
// addition and the first non-zero of the values (26, 3), (26, 1), (26, 2).
double dGetStackHeight(const CRTruss& truss);
// The truss exists and its shape code is 161.
bool bIsCode161(const CRTruss* pTruss);
// Both have shape code 161 and their end-1 links have the same target.
bool bBothCode161SameEnd1(const CRTruss* pA, const CRTruss* pB);
// The dimension at the end nearer the foot of the point (group 1 at end 0, 2 at end 1).
int nGetDimAtNearEnd(const CRTruss& truss, const CGPoint& pnt);
// Common short 31, where the value 3 gives 2 for sub-type 2 of main type 0 or 5.
int nGetDefaultRefSide(const CVogDoc& doc, const CRTruss& truss);
// Under the project's design code 3 a trailing "b" goes.
CString sStripUkSuffix(const CVogDoc& doc, const CString& sText);

// The project's common settings.
bool bIsCommonShortZero(const CVogDoc& doc, int nNumber);
bool bSettings29And64(const CVogDoc& doc);
bool bSettings29And28(const CVogDoc& doc);
bool bEitherSettings(const CVogDoc& doc);
// Some designed truss lies on a layer the active window hides.
bool bAnyHiddenDesignedTruss(CVogDoc& doc);

// Draws the objects at once on the active plan view (highlighted, draw
// mode 1), before the picture is painted again: candidates shown while a
// question waits. Nothing without an active plan view.
void vDrawNow(const CObArray& objects);

// The truss choice of the print and cut dialogs: which trusses go (all,
// designed ones hidden in the active window, selected ones, or one group),
// whether separate pieces go along, and the group.
//
// The dialog offers its controls through this face; a control the dialog
// does not have is id 0, and calls with it do nothing.
class CRTrussChoiceControls {
 public:
  virtual ~CRTrussChoiceControls() = default;
  virtual void vEnable(int nId, bool bEnable) = 0;
  virtual void vCheck(int nId, bool bCheck) = 0;
  virtual bool bIsChecked(int nId) const = 0;
  // The entry of the list whose item data is the value, else the first, is selected.
  virtual void vSelectData(int nId, int nData) = 0;
  // The item data of the list's selected entry; -1 with none.
  virtual int nGetSelectedData(int nId) const = 0;
};
struct CRTrussChoiceIds {
  int nAll = 0;
  int nHidden = 0;  // designed trusses the active window hides
  int nSelected = 0;
  int nPieces = 0;  // the separate pieces go along
  int nByGroup = 0;
  int nGroupList = 0;
};
// What the choice keeps between two runs of a dialog.
struct CRTrussChoiceMemory {
  BYTE bByGroup = 0;
  int nGroup = 0;
};
// The check box and the list whose state the memory keeps.
inline constexpr int kTrussChoiceByGroupId = 1913;
inline constexpr int kTrussChoiceGroupListId = 1914;
// Enables what can be chosen and checks the likeliest choice: selected
// designed trusses, else the group kept (while the project keeps groups,
// common short 254), else hidden designed trusses, else all.
void vInitTrussChoice(CVogDoc& doc, CRTrussChoiceControls& dlg, const CRTrussChoiceIds& ids, bool bHasPieces,
                      const CRTrussChoiceMemory& memory);
// 0 all, 1 hidden designed, 2 selected, 3 by group (when the dialog has it), -1 none checked.
int nGetTrussChoice(const CRTrussChoiceControls& dlg, const CRTrussChoiceIds& ids);
void vStoreTrussChoice(const CRTrussChoiceControls& dlg, CRTrussChoiceMemory& memory);

// Whether one truss may bear on another, by their kinds and heights (the
// supports of the design program ask these before they look for a bearing).
// The two trusses' reference heights lie close enough for the supported truss
// T to rest on the supporting truss S; true when either is missing.
bool bHeightsCompatible(const CRTruss* pS, const CRTruss* pT);
// Whether a truss of this kind can be rested on; bTypeIndex4 when the
// supported truss's type index is 4.
bool bRestsOnKind(bool bTypeIndex4, const CRTruss& x);
// The kinds that carry one another: main type 0 with sub-type 0, 1, 3, 5, 7,
// 8 or 9 and above; (2, 2); main types 8, 10 and 11; (5, 15).
bool bIs0or8or10or11(const CRTruss& t);
// Whether truss X may carry truss Y.
bool bMayCarry(const CRTruss& x, const CRTruss& y);
