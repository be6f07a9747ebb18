// The project data CRProjectData: the records of a project that the document
// owns besides its own members, and the free functions of the object lists.
#pragma once

#include "document/doc_state.h"

// The project data: the rest of a project, owned by the document.
class CRProjectData {
 public:
  explicit CRProjectData(CVogDoc* pDoc);
  ~CRProjectData();
  CRProjectData(const CRProjectData&) = delete;
  CRProjectData& operator=(const CRProjectData&) = delete;

  // The derived arrays (module lines, hoist load lines, roof sections, 3-D
  // drawing objects) refilled from both drawing-object lists.
  void vCollectDrawObjects();
  void vAddDrawObjects(const CRDrawingObList& list);
  void vAddDrawObject(CRObject* pObj);
  // Every variant name that the trusses and the basic trusses both use is
  // reported (message 64792 with the basic trusses of that variant).
  void vWarnSharedVariants();
  // Trusses of one mark standing at the same place are warned about, mark by
  // mark in the order of m_Trusses, until the user asks not to be warned
  // again (common setting 188).
  void vCheckChamfers();
  void vCheckChamfersOfMark(const CObArray& trusses, const CString& sMark);

  CRRecordSlot m_Print{"CRPrint"};
  CRRecordSlot m_TrussLinks{"CRTrussLinks"};
  CMapStringToPtr m_NameMap;
  CVogDoc* m_pDoc;
  CRRecordSlot m_ProdList{"CRPlmData"};
  CRRecordSlot m_TrussPrintConfig{"CRPrintTrussData"};
  CRRecordSlot m_PrintingTypes{"CRPrintingTypeAr"};
  CRRecordSlot m_DeadLoad{"CRDeadLoad"};
  CRRecordSlot m_LiveLoad{"CRLiveLoad"};
  CRRecordSlot m_Bracing{"CRBracing"};
  CRRecordSlot m_Dimensions{"CRDimensions"};
  CRRecordSlot m_Bookmarks{"CRBookmarkAr"};
  CRRecordSlot m_Pieces{"CRPieceAr"};
  CRRecordSlot m_Layers{"CRLayers"};
  CRRecordSlot m_Texts{"CRTextAr"};
  CRRecordSlot m_MLines{"CRMLineAr"};
  CRRecordSlot m_BackgroundMLines{"CRMLineAr"};
  CRBraceTypedAr m_Braces;
  CROpeningTypedAr m_Openings;
  CRRecordSlot m_Walls{"CRWallAr"};
  CRRecordSlot m_Trusses{"CRTrussAr"};
  CRRecordSlot m_BasicTrusses{"CRTrussAr"};
  CRRecordSlot m_AllTrusses{"CRTrussAr"};  // not owning: m_Trusses, then m_BasicTrusses
  CRGroupmarkTypedAr m_Groupmarks;
  CRHelpCircleTypedAr m_HelpCircles;
  CRRecordSlot m_Spaces{"CRSpaceAr"};
  CRRecordSlot m_HelpLines{"CRHelpLineAr"};
  CRRecordSlot m_QuoRoofs{"CRQuoRoofAr"};
  CRRecordSlot m_QuoTrusses{"CRQuoTrussAr"};
  CRRecordSlot m_Pricing{"CRPricingTable"};
  CRModuleLineTypedAr m_ModuleLines;    // derived
  CRRoofSectionTypedAr m_RoofSections;  // derived
  CRRecordSlot m_ModuleLineSettings{"CRModuleLineSettings"};
  CRRecordSlot m_RoofSectionSettings{"CRRoofSectionSettings"};
  CRRecordSlot m_HoistLoadLines{"CRHoistLoadLineAr"};  // derived
  CRRecordSlot m_HoistLineSettings{"CRHoistLineSettings"};
  CRRecordSlot m_RovingLineSettings{"CRRovingLineSettings"};
  CRRecordSlot m_LoadAreaSettings{"CRLoadArea"};
  CRRecordSlot m_HoistLoadLines2{"CRHoistLoadLineAr"};
  CRRecordSlot m_Cassettes{"CRCassetteAr"};
  CRLoadAreaTypedAr m_LoadAreas;  // not owning: m_LoadAreas1, then m_LoadAreas2
  CRLoadAreaTypedAr m_LoadAreas2;
  CRLoadAreaTypedAr m_LoadAreas1;
  CR3DDrawingObjectTypedAr m_3DObjects;  // derived
  CRRecordSlot m_3DObjectSettings{"CR3DDrawingObject"};
  CRRecordSlot m_PolygonSettings{"CRPolygon"};
  CRCommon m_Common;
  CRUndoStack m_Undo;
  CRRecordSlot m_Formats{"CRFormats"};
  CRRecordSlot m_Unit{"CRUnit"};
  CRRecordSlot m_KbpOrder{"CRKbpOrder"};
  CRRecordSlot m_PrintSettings[5] = {CRRecordSlot{"CRPrintSettings"}, CRRecordSlot{"CRPrintSettings"},
                                     CRRecordSlot{"CRPrintSettings"}, CRRecordSlot{"CRPrintSettings"},
                                     CRRecordSlot{"CRPrintSettings"}};
  CRRecordSlot m_BraceSettings{"CRBraceSettings"};
  CRRecordSlot m_FloorTrussSettings{"CRFloorTrussData"};
  CRRecordSlot m_RimJoistSettings{"CRRimJoistData"};
  CRRecordSlot m_SteelBeamPlate{"CRSteelBeamPlate"};
  CMapStringToPtr m_OwnedPtrs;  // blocks allocated with malloc; freed by the document
  // CRKbiData of CRMetalWork and of CRKbwJoint, registered under these names
  // with CRRecordFactory (a template has no run-time class of its own).
  CRRecordSlot m_MetalWork{"CRMetalWorkData"};
  CRRecordSlot m_KbwJoints{"CRKbwJointData"};
  CRRecordSlot m_LineTypes{"CRLineTypeAr"};
  CRRecordSlot m_KbwQueue{"CRTrussChangeSet"};
  CMapStringToString m_TrussNameMap;
  CRRecordSlot m_DocDetail{"CRDocAsDetail"};
  CRLayoutGrid m_LayoutGrid;
  CString m_sTemplateName;
  int m_nSaveVersionKey = 0;
  int m_nSaveVersionKey2 = 0;
  int m_nNextTrussNo = 1;
  short m_nLineSetting = 0;
  short m_nLineSetting2 = 1;
  BYTE m_bSerializing = 0;
  int m_nCurTimeCase = 0;
  CRRecordSlot m_TimeCases{"CRTimeCaseAr"};
  CRRecordSlot m_Notes{"CRNotesAr"};
  CRRecordSlot m_PendingNames{"CRPendingNames"};  // pending names with a skip-once flag
  BYTE m_bDeleteAll = 0;
  int m_nDeleteAnswer = 1;
  CString m_sProjectDir;
  CMapStringToOb m_FlaggedTrusses;
  BYTE m_bViewerPackage = 0;
  BYTE m_bKeepBackground = 1;
  BYTE m_bUseLayers = 1;
  BYTE m_bLockPrinting = 0;
  CRRecordSlot m_Ladders{"CRLadderMap"};  // ladders by truss design name, not stored
  CRRecordSlot m_Battens[4] = {CRRecordSlot{"CRBattenData"}, CRRecordSlot{"CRBattenData"}, CRRecordSlot{"CRBattenData"},
                               CRRecordSlot{"CRBattenData"}};
};

// Free functions of the drawing-object lists.
// Removes every member of the class code from the list, keeping the order of the others.
void vRemoveClassFromList(short nCode, CRDrawingObList& list);
// Takes every load area out of the list; appends to the destination those the exclusion array does not hold.
void vTakeLoadAreasFromList(CRDrawingObList& list, CObArray& destination, const CObArray& exclusion);
// A typed object array in the framework's layout (count, then each object with
// its class record); reading refuses objects of another class, and objects of a
// class that is not part of the program yet.
void vSerializeObArray(CArchive& ar, CObArray& array, const char* pszClassName);

// Object lists and queries shared by the document's services.
// Appends to the target every object of the source whose class code differs.
void vCopyListExceptCode(short nCode, const CRDrawingObList& source, CRDrawingObList& target);
void vAppendListToArray(const CRDrawingObList& list, CObArray& array);
// Every object of the list except module lines (15) and 3-D drawing objects (88)
// unless their flags ask for them.
void vCollectListObjects(CObArray& array, const CRDrawingObList& list, bool bModuleLines, bool b3DObjects);
// Objects on the layer; a group of drawing objects counts its members on it.
int nCountLayerUses(int nLayer, const CRDrawingObList& objects);
int nCountLayerUses(int nLayer, const CObArray* pObjects);
// Puts the object on the normal layer of its layer's name (created visible
// when missing), noting its old layer number once in movedLayers.
void vMoveToNormalLayer(CObject* pObj, CRLayers& layers, CArray<int>& movedLayers);
void vRemoveNulls(CObArray& array);
int nFindObject(const CObArray& array, const CObject* pObj);
void vRemoveObjectFromArray(CObArray& array, const CObject* pObj);
// Appends a non-empty text the array does not hold yet (exact comparison).
void vAddUniqueText(const CString& text, CStringArray& texts);
// False when the file does not exist; else its path in lower case is added once.
bool bAddExistingFile(const CString& path, CStringArray& paths);

// A layer table's copy brought in line with the project's table, normal
// layers first, then background layers: layers of the kind the project no
// longer has go (a gone current layer becomes nLayer); the project's layers
// of the kind are set with their names, keeping the copy's visible flag for
// a layer the copy had and taking the project's for a new one.
void vSyncLayerCopy(CRLayers& copy, int& nCopyCurrent, const CRLayers& project, int nLayer);

// Appends every truss whose group-mark link is empty.
void vCollectTrussesWithoutGroupmark(const CObArray& trusses, CObArray& array);

// Writes a saved value back into an int when the scope ends.
class CRRestoreInt {
 public:
  CRRestoreInt(int* pVariable, int nSaved) : m_pVariable(pVariable), m_nSaved(nSaved) {}
  ~CRRestoreInt() {
    if (m_pVariable) *m_pVariable = m_nSaved;
  }
  CRRestoreInt(const CRRestoreInt&) = delete;
  CRRestoreInt& operator=(const CRRestoreInt&) = delete;

 private:
  int* m_pVariable;
  int m_nSaved;
};
