// What the macro interpreter needs of the libraries above it and of the
// subsystems the program does not have yet, as typed interfaces
// (platform/service.h). Each is installed once by the composition root; while
// one is missing, the interpreter does without it as its comment says and
// notes a warning where a value of the file is not kept.
#pragma once

#include "geometry/point.h"
#include "geometry/rect.h"
#include "platform/collections.h"
#include "platform/service.h"
#include "platform/tstring.h"

class CObArray;
class CRTrussKind;
class CVogDoc;

// The windows of the program (the shell installs it). Without it a run takes
// layer 0 and switches nothing on, and a placement measures the document's
// objects for its insertion offset.
class CRMacroShellServices {
 public:
  static constexpr const char* kServiceName = "macro runs <- the application shell";
  virtual ~CRMacroShellServices() = default;
  // The current layer of the active plan window of the document.
  virtual int nCurrentLayer(CVogDoc& doc) = 0;
  // Switches a display item on in the active window of the document.
  virtual void vShowItem(CVogDoc& doc, int nItem) = 0;
  // The run added layers: the layer tool bar is filled again.
  virtual void vLayersAdded(CVogDoc& doc) = 0;
  // The drawing extents of the document's active plan view; false without one.
  virtual bool bDrawingExtents(CVogDoc& doc, CGRect& extents) = 0;
  // After a direct placement: the view's display items, its refresh and the
  // follow-up command the input tool's settings ask for.
  virtual void vAfterPlacement(CVogDoc& doc) = 0;
};

// Truss marks and the project's mark formats (the truss-mark subsystem).
// Without it trusses keep the marks the file gives and get none otherwise.
class CRMacroMarkServices {
 public:
  static constexpr const char* kServiceName = "macro trusses <- truss-mark formats";
  static constexpr const char* kAwaits = "truss-mark formats and lists";
  virtual ~CRMacroMarkServices() = default;
  // The next free mark for the kind among the trusses.
  virtual CString sMakeMark(CVogDoc& doc, const CRTrussKind& kind, const CObArray& trusses) = 0;
  // The next free mark for the kind among the document's trusses.
  virtual CString sMakeMarkInDoc(CVogDoc& doc, const CRTrussKind& kind) = 0;
  // The number of entries of a mark-format group (0 to 12).
  virtual int nGetGroupSize(CVogDoc& doc, int nGroup) = 0;
  // Sets entry n of a group (replacing it, or appending at the next free index).
  virtual void vSetFormat(CVogDoc& doc, int nGroup, int nIndex, const CString& sFormat) = 0;
  virtual void vSetSecondFormat(CVogDoc& doc, int nGroup, int nIndex, const CString& sFormat) = 0;
  // Links the free ends of the trusses to the truss where the geometry gives a link.
  virtual int nAttachEnds(CVogDoc& doc, CObArray& trusses, CObject* pTruss) = 0;
  // Asks for and deletes the design files of marks that only these trusses use.
  virtual void vDeleteTrussFiles(CVogDoc& doc, const CObArray& trusses) = 0;
};

// The project's design data: loads, bracing and timber dimensions and grades.
class CRMacroDesignDataServices {
 public:
  static constexpr const char* kServiceName = "macro job data <- loads, bracing and timber dimensions";
  static constexpr const char* kAwaits = "loads (dead, live and wind loads, dimensions)";
  virtual ~CRMacroDesignDataServices() = default;
  virtual void vSetDeadLoad(CVogDoc& doc, int nKind, double dValue) = 0;
  virtual void vSetLiveLoad(CVogDoc& doc, int nKind, double dValue) = 0;
  virtual void vSetBracingValue(CVogDoc& doc, int nKind, int nValue) = 0;
  virtual void vSetBracingReal(CVogDoc& doc, int nKind, double dValue) = 0;
  virtual void vSetDimensionValue(CVogDoc& doc, int nKind, int nValue) = 0;
  virtual void vSetDimensionGrade(CVogDoc& doc, int nKind, const CString& sGrade) = 0;
  // The project's timber dimension of a member kind, 0 when none.
  virtual int nGetDimensionValue(CVogDoc& doc, int nKind) = 0;
  // The second size of kind k of a truss's timber dimensions; false when the set keeps none.
  virtual bool bGetSecondSize(CObject& truss, int nKind, int& nSize) = 0;
  virtual void vSetSecondSize(CObject& truss, int nKind, int nSize) = 0;
};

// The project notes that job-data lines add ("NoteTitle").
class CRMacroNoteServices {
 public:
  static constexpr const char* kServiceName = "macro job data <- notes";
  virtual ~CRMacroNoteServices() = default;
  // The predefined note of that title appended to the project's notes; false when none has it.
  virtual bool bAddPredefinedNote(CVogDoc& doc, const CString& sTitle) = 0;
};

// Project data of other subsystems that job-data lines set: separate pieces,
// printing types, archived wall types, client files.
class CRMacroProjectDataServices {
 public:
  static constexpr const char* kServiceName = "macro job data <- pieces, printing types";
  static constexpr const char* kAwaits = "separate pieces, printing types, the wall-type archive and client files";
  virtual ~CRMacroProjectDataServices() = default;
  // A separate piece of two integers, four reals and a text.
  virtual void vAddSeparatePiece(CVogDoc& doc, const int anValues[2], const double adValues[4], const CString& s) = 0;
  // The printing-type row of the type; false when the type has none and may
  // not get one. Each field is taken only when its flag is set.
  struct CRPrintRow {
    bool bPrint = false;
    bool bPdf = false;
    int nCopies = 1;
    int nPaper = 9;
    int nSecondPaper = 2;
    double dScale = -1.0;
  };
  virtual bool bGetPrintRow(CVogDoc& doc, int nType, CRPrintRow& row) = 0;
  virtual void vSetPrintRow(CVogDoc& doc, int nType, const CRPrintRow& row) = 0;
  // The wall types archived under the name replace the project's; false when there are none.
  virtual bool bTakeArchivedWallTypes(CVogDoc& doc, const CString& sName) = 0;
  // The number of the client-file configuration of that name; -1 when none.
  virtual int nFindClientFiles(CVogDoc& doc, const CString& sName) = 0;
};

// The project's truss macros (kind 122) and their execution.
class CRMacroTrussMacroServices {
 public:
  static constexpr const char* kServiceName = "macro truss blocks <- truss macros";
  virtual ~CRMacroTrussMacroServices() = default;
  // The number of truss macros of kind 122 the project has.
  virtual int nCountTrussMacros(CVogDoc& doc) = 0;
  // Runs macro n with the block's values at the point; the trusses it made
  // are appended. False when it could not be placed.
  struct CRCall {
    CStringArray asDims;
    CStringArray asSets;
    CStringArray asFlags;
    int nAdjustAnswer = -1;
    int nSupportAnswer = -1;
  };
  virtual bool bRunTrussMacro(CVogDoc& doc, int nIndex, const CRCall& call, const CGPoint& pnt, CObArray& trusses) = 0;
};
