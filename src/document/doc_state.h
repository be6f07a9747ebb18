// The members of the project document that its parts share, in their stored
// order. CVogDoc (document/vogdoc.h) is made of parts with one job each; every
// part derives from this state once (a virtual base), so each part's bodies
// use the members directly and reach another part through Doc().
#pragma once

#include <vector>

#include "document/common.h"
#include "document/load_result.h"
#include "document/record_slot.h"
#include "document/undo.h"
#include "geometry/rect.h"
#include "model/grid.h"
#include "model/obarray.h"
#include "platform/collections.h"
#include "platform/document.h"
#include "platform/file.h"
#include "platform/types.h"

class CArchive;
class CDC;
class CRDrawContext;
class CVogDoc;
class CRProjectData;

// Classes of the model and of the libraries above the document.
class CRSnapMode;
class CRPickMode;
class CRPlaneAr;
class CRRoofPlaneAr;
class CRWallType;
class CRWallTypeAr;
class CRDetail;
class CRWindSettings;
class CRSignBlock;
class CRPrint;
class CRTrussLinks;
class CRPlmData;
class CRPrintTrussData;
class CRPrintingTypeAr;
class CRDeadLoad;
class CRLiveLoad;
class CRBracing;
class CRDimensions;
class CRBookmarkAr;
class CRPieceAr;
class CRLayers;
class CRTextAr;
class CRMLineAr;
class CRBrace;
class CROpening;
class CRWallAr;
class CRTrussAr;
class CRGroupmark;
class CRHelpCircle;
class CRSpaceAr;
class CRHelpLineAr;
class CRQuoRoofAr;
class CRQuoTrussAr;
class CRPricingTable;
class CRModuleLine;
class CRRoofSection;
class CRModuleLineSettings;
class CRRoofSectionSettings;
class CRHoistLoadLineAr;
class CRHoistLineSettings;
class CRRovingLineSettings;
class CRLoadArea;
class CRCassetteAr;
class CR3DDrawingObject;
class CRPolygon;
class CRFormats;
class CRUnit;
class CRKbpOrder;
class CRPrintSettings;
class CRBraceSettings;
class CRFloorTrussData;
class CRRimJoistData;
class CRSteelBeamPlate;
class CRMetalWorkData;
class CRKbwJointData;
class CRMetalWork;
class CRKbwJoint;
class CRLineTypeAr;
class CRTrussChangeSet;
class CRDocAsDetail;
class CRTimeCaseAr;
class CRNotesAr;
class CRPendingNames;
class CRBattenData;
class CRLadder;
class CRTruss;

using CRBraceTypedAr = CTypedPtrArray<CObArray, CRBrace*>;
using CROpeningTypedAr = CTypedPtrArray<CObArray, CROpening*>;
using CRGroupmarkTypedAr = CTypedPtrArray<CObArray, CRGroupmark*>;
using CRHelpCircleTypedAr = CTypedPtrArray<CObArray, CRHelpCircle*>;
using CRModuleLineTypedAr = CTypedPtrArray<CObArray, CRModuleLine*>;
using CRRoofSectionTypedAr = CTypedPtrArray<CObArray, CRRoofSection*>;
using CRLoadAreaTypedAr = CTypedPtrArray<CObArray, CRLoadArea*>;
using CR3DDrawingObjectTypedAr = CTypedPtrArray<CObArray, CR3DDrawingObject*>;
using CRDetailTypedAr = CTypedPtrArray<CObArray, CRDetail*>;
using CRDoubleArList = CTypedPtrArray<CPtrArray, CRDoubleAr*>;

// A preview picture of the project file: the bytes of an enhanced metafile;
// empty for none.
using HPREVIEW = std::vector<BYTE>;

class CDocState {
 public:
  CDocState() = default;
  CDocState(const CDocState&) = delete;
  CDocState& operator=(const CDocState&) = delete;

  // The whole document this state belongs to, for calls into another part.
  CVogDoc& Doc() { return *m_pSelf; }
  const CVogDoc& Doc() const { return *m_pSelf; }

  // The model's generation: raised by every change that goes through the
  // project (marking it changed or modified, an undo snapshot, undo and redo,
  // recalculation). A plan view that keeps what it drew compares it; a change
  // made to an object directly, without the project, does not raise it.
  unsigned long long nGetModelGeneration() const { return m_nModelGeneration; }
  void vRaiseModelGeneration() { ++m_nModelGeneration; }

  // Members, in order; m_nVerToLoad and m_nVerLoaded are the framework's.
  CRRecordSlot m_SnapMode{"CRSnapMode"};
  CRRecordSlot m_PickMode{"CRPickMode"};
  CRRecordSlot m_Planes{"CRPlaneAr"};
  CRRecordSlot m_RoofPlanes{"CRRoofPlaneAr"};
  CGRect m_Extents;
  BYTE m_bChanged = 0;
  short m_nCoordMode = 1;
  CRSelAr* m_pSelection = nullptr;
  int m_bUndoAllowed = 1;
  short m_nDesignCode = 7;
  short m_nDisplayFactor = 1000;
  CStringArray m_asString;
  CObject* m_pWallType = nullptr;  // a CRWallType of m_WallTypes
  CRRecordSlot m_WallTypes{"CRWallTypeAr"};
  CPoint m_ptPrintOffset;
  // The floor chosen last in a printout's truss choice (not stored): the page
  // frames of floor printouts name it.
  short m_nPrintFloor = 1;
  // The group choice of the print and cut dialogs' truss choice, kept for
  // their next run on this project (not stored): whether trusses went by
  // group, and the group.
  BYTE m_bTrussChoiceByGroup = 0;
  int m_nTrussChoiceGroup = 0;
  // The production printout's order of marks, of the production and of the
  // valleys variant: its first and second list each (not stored).
  CStringArray m_asProdOrder[2][2];
  CRDoubleArList m_DblLists1;
  CRDoubleArList m_DblLists2;
  CRDoubleArList m_DblLists3;
  CObject* m_pNewWallType = nullptr;  // a CRWallType of m_WallTypes
  CRDetailTypedAr m_Details;
  CString m_sDxfLayer;
  CRRecordSlot m_WindCalc{"CRWindSettings"};
  CStringArray m_asPlmOrder[2];
  CStringArray m_asPlmOrder2[2];
  int m_bFullSave = 1;
  // Set while the undo stack writes or reads a snapshot: the object section
  // then carries the background collections although the previews stay out,
  // so that undoing a move to the background does not leave the objects in
  // both places.
  int m_bWithBackground = 0;
  int m_bPreviewOnly = 0;
  int m_bInfoOnly = 0;
  HPREVIEW m_hPreview;
  HPREVIEW m_hPreview2;
  CRDrawingObList m_DrawObjs;
  CRDrawingObList m_DrawObjs2;
  CRDrawingObList m_BackgroundObjs;
  CObArray* m_pOldLines = nullptr;  // a CRLineAr while the object section reads
  CRRecordSlot m_Signatures{"CRSignBlock"};
  CFile* m_pLockFile = nullptr;
  COLORREF m_clrTexture1 = RGB(0, 0, 255);
  COLORREF m_clrTexture2 = RGB(128, 0, 64);
  CStringArray m_asDrawPageTexts;
  int m_nDrawPageMode = 2;
  unsigned long long m_nModelGeneration = 0;
  BYTE m_bArchiveOnClose[2] = {0, 0};  // either byte set: closing archives the project
  CString m_sArchiveName;              // the archive the project goes into on closing
  CRProjectData* m_pData = nullptr;

 protected:
  bool m_bCodeReplacedOnOpen = false;
  CRLoadResult m_LoadResult;
  CString m_sSaveError;
  CString m_sBackupError;

  // Background objects read while m_bKeepBackground is off: other objects may
  // still refer to them, so they live until the contents are cleared.
  CRDrawingObList m_DroppedObjs;
  bool m_bSerializeFailed = false;
  // Set while OnSaveDocument writes: the temporary save goes only once the file is in place.
  bool m_bDeferTempSaveRemoval = false;

 protected:
  ~CDocState() = default;
  friend class CVogDoc;
  CVogDoc* m_pSelf = nullptr;
};
