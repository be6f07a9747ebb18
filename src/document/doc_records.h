#pragma once

#include "document/doc_state.h"

// A part of the project document (document/vogdoc.h): the project's records and settings by name, and the common
// settings' shortcuts. The bodies are in document/doc_records.cpp.
class CDocRecords : public virtual CDocState {
 public:
  // Accessors to the project data. Those of records whose classes live in the
  // libraries above the document are defined by those libraries
  // (IMPLEMENT_DOC_RECORD, or by hand for pGetBattenData, dGetPrintValue,
  // pFindMetalWork, pFindKbwJoint and pGetAllTrusses); the document defines the
  // rest.
  bool bGetDeleteAll() const;
  void vSetDeleteAll(bool b);
  int nGetDeleteAnswer() const;
  void vSetDeleteAnswer(int n);
  CRTrussLinks* pGetTrussLinks();
  CMapStringToPtr* pGetNameMap();
  CRPlmData* pGetProdListSettings();
  CRPrintTrussData* pGetTrussPrintConfig();
  CRPrintingTypeAr* pGetPrintingTypeAr();
  CRDeadLoad* pGetDeadLoad();
  CRLiveLoad* pGetLiveLoad();
  CRBracing* pGetBracing();
  CRDimensions* pGetDimensions();
  CRBookmarkAr* pGetBookmarkAr();
  CRPieceAr* pGetPieceAr();
  CRLayers* pGetLayers();
  CRTextAr* pGetTextAr();
  CRMLineAr* pGetMLineAr();
  CRUndoStack* pGetUndo();
  CRFormats* pGetFormats();
  CRUnit* pGetUnit();
  CRNotesAr* pGetNotesAr();
  CRPendingNames* pGetPendingList();
  CRRovingLineSettings* pGetRovingLineSettings();
  CRRoofSectionSettings* pGetRoofSectionSettings();
  CRTimeCaseAr* pGetTimeCases();
  CRRimJoistData* pGetRimJoistSettings();
  CRPolygon* pGetPolygonSettings();
  CRRoofSectionTypedAr* pGetRoofSectionAr();
  CRLoadAreaTypedAr* pGetLoadAreaAr();
  CRCassetteAr* pGetCassetteAr();
  CRCommon* pGetCommon();
  CRKbpOrder* pGetKbpOrder();
  CRBraceTypedAr* pGetBraceAr();
  CROpeningTypedAr* pGetOpeningAr();
  CRWallAr* pGetWallAr();
  CRWallTypeAr* pGetWallTypeAr();
  CRRoofPlaneAr* pGetRoofPlaneAr();
  CRPlaneAr* pGetPlaneAr();
  // The stored dimensions of wall macro n (0 or more), created empty on first
  // use; null for a negative n.
  CRDoubleAr* pGetMacroValues(int n);
  CRTrussAr* pGetTrussAr();
  CRTrussAr* pGetBasicTrussAr();
  CRSpaceAr* pGetSpaceAr();
  CRHelpCircleTypedAr* pGetHelpCircleAr();
  CRHelpLineAr* pGetHelpLineAr();
  CRQuoTrussAr* pGetQuoTrussAr();
  CRQuoRoofAr* pGetQuoRoofAr();
  CRBraceSettings* pGetBraceSettings();
  CRLineTypeAr* pGetLineTypeAr();
  CMapStringToString* pGetTrussNameMap();
  CRPricingTable* pGetPricing();
  CRDocAsDetail* pGetDocAsDetail();
  CRLayoutGrid* pGetLayoutGrid();
  CString sGetTemplateName() const;
  void vSetTemplateName(const CString& sName);
  int nNextTrussNo();
  short nGetLineSetting() const;
  void vSetLineSetting(short n);
  short nGetLineSetting2() const;
  void vSetLineSetting2(short n);
  CRModuleLineSettings* pGetModuleLineSettings();
  CRHoistLineSettings* pGetHoistLineSettings();
  CRLoadArea* pGetLoadAreaSettings();
  bool bIsSerializing() const;
  CRFloorTrussData* pGetFloorTrussSettings();
  CR3DDrawingObject* pGet3DDrawingObjectSettings();
  CRModuleLineTypedAr* pGetModuleLineAr();
  CRHoistLoadLineAr* pGetHoistLoadLineAr();
  CR3DDrawingObjectTypedAr* pGet3DDrawingObjectAr();
  CRTrussChangeSet* pGetKbwQueue();
  bool bUseLayers() const;

  CRMetalWork* pFindMetalWork(const CString& sName);
  CRKbwJoint* pFindKbwJoint(const CString& sName);

  // Shortcuts to the common settings.
  short nGetCommonShort(int n) const;
  double dGetCommonDouble(int n) const;
  CString sGetCommonString(int n) const;
  BYTE bGetCommonBool(int n) const;
  void vSetCommonShort(int n, int nValue);
  void vSetCommonDouble(int n, double dValue);
  void vSetCommonString(int n, const CString& sValue);
  void vSetCommonBool(int n, BYTE bValue);

  // The project's own folder; for a project inside a viewer package its unpack folder.
  CString sGetProjectDir() const;

 protected:
  CDocRecords() = default;
  ~CDocRecords() = default;
};
