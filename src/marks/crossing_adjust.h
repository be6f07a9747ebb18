// Adjusting trusses that a placed or moved truss crosses: the user chooses
// once per command whether the crossing trusses are cut back or lengthened
// to the reference's line and get new marks, are only cut back or
// lengthened, or are hung on the reference as on a support.
#pragma once

#include "geometry/point.h"
#include "model/obarray.h"

class CRTruss;
class CVogDoc;

// The choice of the adjust question: 0 new marks, 1 cut or lengthen only, 2 hang.
enum : int { kAdjustNewMarks = 0, kAdjustOnly = 1, kAdjustHang = 2 };

// A preset of the choice for the whole program (macro files and the
// regression runner set it so that nothing asks); -1 when none.
int nGetAdjustPreset();
void vSetAdjustPreset(int nChoice);

// The question itself, which the dialogs answer above the truss library.
class CRAdjustChoiceServices {
 public:
  static constexpr const char* kServiceName = "truss marks <- the adjust-choice question";
  virtual ~CRAdjustChoiceServices() = default;
  // Asks with nChoice preselected; false on Cancel, else the choice in nChoice.
  virtual bool bAskAdjustChoice(CVogDoc& doc, int& nChoice) = 0;
};

// The choice the question starts on: hanging under a UK design code, else new marks.
int nGetDefaultAdjustChoice(const CVogDoc& doc);
// Asks the choice (the preset answers without asking; without the question
// the default choice stands, as a question that does not open confirms);
// false on Cancel.
bool bAskAdjustChoice(CVogDoc& doc, bool& bNewMarks, bool& bHang);

// Adjusts the trusses of the list that cross the reference; the question is
// asked once (bAsked) and its answer kept in the two flags. Adjusted (not
// hung) trusses are appended to the adjusted list. False only on Cancel.
bool bAdjustCrossingTrusses(CVogDoc& doc, const CGPoint& click, const CObArray& trusses, CRTruss& reference,
                            bool& bAsked, bool& bNewMarks, bool& bHang, CObArray& adjusted);
// Every truss of the document that the given trusses cross is a reference,
// girders first; with new marks the adjusted trusses get marks of their own.
// False when the user cancelled, else whether the question was asked.
bool bAdjustTrussesToGirders(CVogDoc& doc, const CObArray& trusses, const CGPoint& click);

// The adjust state a command keeps across its calls of vAdjustCrossingTrusses.
enum : int {
  kAdjustNotAsked = 0,
  kAdjustCancelled = 1,  // nothing more is adjusted in this command
  kAdjustStateOnly = 2,
  kAdjustStateNewMarks = 3,
  kAdjustStateHang = 4,
};

// Adjusts the shown trusses of the list that cross the reference (their
// segments between the ends, at no end of theirs) under a command's state:
// the first call with candidates asks; a cut or lengthened truss keeps the
// caller's side of the reference, and with new marks a truss that shares its
// mark with others gets a mark of its own. The current document recalculates
// its marks afterwards. Nothing for a missing state or reference, state 1
// or an empty list.
void vAdjustCrossingTrusses(const CObArray& trusses, CRTruss* pReference, int nSide, int* pState);
// The same with a state of its own: the question comes on every call.
void vAdjustCrossingTrussesOnce(const CObArray& trusses, CRTruss* pReference, int nSide);
