// The project document CVogDoc and the project data record CRProjectData: every
// model object of one roof project, the project's settings records, the
// selection and the bookkeeping of the project file.
//
// Records whose classes live in the libraries above the document are held in
// CRRecordSlot members (document/record_slot.h) and reached through typed
// accessors that the owning library defines with IMPLEMENT_DOC_RECORD:
//
//   // walls/wall.cpp
//   IMPLEMENT_DOC_RECORD(CRWallAr, pGetWallAr, m_pData->m_Walls)
//
// Typed arrays of the framework (braces, openings, group marks, load areas ...)
// are held directly; the document owns the model objects and deletes them
// through their virtual destructors when its contents are cleared.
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

// The document being worked on: the one set by the innermost active
// CRCurrentDocScope; else the active document of the main frame's active child
// window (as the shell, CRDocShellServices, reports it); else null. Kept for
// the callers that work on whatever project the user works on; an object, an
// archive or an undo stack reaches its own document instead.
CVogDoc* pGetCurrentDoc();

// Makes a document current for its lifetime. A scope created while another is
// active keeps the current document unchanged; each scope restores on
// destruction the value it found.
// Design codes the document itself knows by meaning.
inline constexpr int kDesignCodeRetired = 11;    // no longer offered: opened projects move on to
inline constexpr int kDesignCodeSuccessor = 12;  // this code
// The main frame's test flag that makes every opened project recalculate fully (kind 4).
inline constexpr int kTestFlagRecalcAfterOpen = 15;

// Whether the design statuses of an opened project need converting: common
// setting 191 is set, or the project folder has no "tmp" with an "FE*.DAT".
bool bDesignStatusesNeedConversion(const CVogDoc& doc);

class CRCurrentDocScope {
 public:
  explicit CRCurrentDocScope(CVogDoc* pDoc);
  ~CRCurrentDocScope();
  CRCurrentDocScope(const CRCurrentDocScope&) = delete;
  CRCurrentDocScope& operator=(const CRCurrentDocScope&) = delete;

 private:
  CVogDoc* m_pPrevious;
};

class CVogDoc : public CDocument {
  DECLARE_DYNCREATE(CVogDoc)

 public:
  CVogDoc();
  ~CVogDoc() override;
  CVogDoc(const CVogDoc&) = delete;
  CVogDoc& operator=(const CVogDoc&) = delete;

  // Framework overrides, in the framework's slot order.
  void Serialize(CArchive& ar) override;
  void SetTitle(const CString& title) override;
  void SetPathName(const CString& path, bool bAddToMRU = true) override;
  bool IsModified() override;
  void SetModifiedFlag(bool bModified = true) override;
  void DeleteContents() override;
  // Writes the project to a temporary file beside the path and renames it over
  // the path only when the whole write succeeded; a failed write is reported,
  // leaves the previous file as it was and the document modified.
  bool OnSaveDocument(const CString& path);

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
  BYTE m_bArchiveOnClose[2] = {0, 0};  // either byte set: closing archives the project
  CString m_sArchiveName;              // the archive the project goes into on closing
  CRProjectData* m_pData = nullptr;

  // Marks the project to be stored into the archive at that path when it is closed.
  void vSetArchiveOnClose(CString sArchivePath);

  // Marks the project changed (also for the autosave).
  void vSetChanged();
  CRProjectData* pGetData() { return m_pData; }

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
  CRMetalWorkData* pGetMetalWorkData();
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
  CRBattenData* pGetBattenData(int n);
  CRPendingNames* pGetPendingList();
  CRRovingLineSettings* pGetRovingLineSettings();
  CRRoofSectionSettings* pGetRoofSectionSettings();
  CRTimeCaseAr* pGetTimeCases();
  CRRimJoistData* pGetRimJoistSettings();
  CRPolygon* pGetPolygonSettings();
  CRRoofSectionTypedAr* pGetRoofSectionAr();
  CRLoadAreaTypedAr* pGetLoadAreaAr();
  CRCassetteAr* pGetCassetteAr();
  double dGetPrintValue();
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
  // The value set of plane macro n (0 to 14), created empty on first use;
  // null for a negative n (the roof library).
  CRDoubleAr* pGetPlaneMacroValues(int n);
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
  void vClearUndo();

  CRMetalWork* pFindMetalWork(const CString& sName);
  // The ladder of the truss's design name (the truss library).
  CRLadder* pGetLadder(const CRTruss* pTruss);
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

  // Project file.
  void vSerializeProject(CArchive& ar);
  void vSerializeTemplate(CArchive& ar);
  void vSerializeTemplateTexts(CArchive& ar);
  void vSerializeTemplateExtras(CArchive& ar);
  void vSerializeSettings(CArchive& ar);
  void vSerializeObjects(CArchive& ar);
  void vTemplateFile(const CString& path, bool bWrite);
  void vReportFileError(CArchive& ar, const CException* pException);
  // The header text of a project or template write (without 0x1A and padding).
  CString sFormatHeader(int nVersion, bool bTemplate) const;

  // Project texts, titles and names.
  CString sGetProjectText(int n) const;
  void vSetProjectText(int n, const CString& sText);
  void vTakeLinkedTexts();
  void vSetTitleEx(const CString& title, bool bAsIs);
  CString sGetTitleWithoutCode() const;
  CString sGetProjectName() const;

  // Services of other parts of the document that the file format calls.
  void vRecalc(int nKind);
  // m_AllTrusses refilled with m_Trusses, then m_BasicTrusses; the truss
  // library's pGetAllTrusses answers it typed.
  CObArray* pRefillAllTrusses();
  CRTrussAr* pGetAllTrusses();
  void vReloadAllKbiData();
  // The records whose defaults depend on the document take them (a new
  // document, and a new project without a template).
  void vSetNewDocumentDefaults();
  void vAddToDrawList(CRObject* pObj, int nKind);

  // Draw passes: each asks the objects of one collection to draw themselves
  // when the display item governing it is on; objects whose deletion flag is
  // set are left out. The plan view calls them in its fixed order.
  void vDrawMLineArray(CObArray* pArray, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawTextArray(CObArray* pArray, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawBraceArray(CObArray* pArray, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawCassetteArray(CObArray* pArray, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  // Planes with item 7 or 12; roof planes always.
  void vDrawPlanes(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  // Per object: item 50 for module lines, 62 for 3-D drawing objects, 44 for the rest.
  void vDrawObList(CRDrawingObList& list, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawDrawObjs(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawDrawObjs2(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawAllDrawObjs(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawSelection(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  // Pass 0: help lines, spaces and help circles; 1: help lines and circles; 2: spaces.
  void vDrawHelpGeometry(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawMLines(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawTexts(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawWalls(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  // Pass 6 draws the metal works of designed trusses instead of the trusses.
  void vDrawTrussArray(CObArray* pTrusses, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawTrusses(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawBraces(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawOpenings(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawCassettes(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawLowerLoadAreas(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawUpperLoadAreas(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawGroupmarks(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  // Background objects and background dimension lines, in the background colours.
  void vDrawBackground(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawTrussExtras(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);
  void vDrawTimeCase(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass);

  // True when the last Serialize ended in an error (GetLoadResult or
  // sGetLastSaveError says which).
  bool bLastSerializeFailed() const { return m_bSerializeFailed; }
  // What the last read of a project or template came to. The document shows
  // no message: the caller does (nLoadMessageId).
  const CRLoadResult& GetLoadResult() const { return m_LoadResult; }
  // Why the last save failed; empty after a successful one. The caller shows
  // message kIdsSaveFailed.
  const CString& sGetLastSaveError() const { return m_sSaveError; }

  // ---- Life cycle.
  // Opens a viewer package; any other file is refused. True when the project
  // may be shown (GetLoadResult().bOpens()); a refused package leaves the
  // document empty, and GetLoadResult says why.
  bool OnOpenDocument(const CString& path);
  // Unpacks the package into a fresh folder of its own under "TegvaldViewer"
  // in the temporary folder, private to this user (0700, files 0600), and
  // reads the ".vgp" inside; as OnOpenDocument. Only the folder this made is
  // removed when the document goes.
  bool bOpenViewerPackage(const CString& sPackage);
  // The unpack folder a package of that path is first offered:
  // "TegvaldViewer/<name>/" under the temporary folder (a private fall-back
  // when another user holds that name), or "<name>~2/", "<name>~3/" ... while
  // an open document of this program holds the plain one. Opening moves on to
  // the next name too when a link, a file or another user's folder stands there.
  static CString sGetUnpackFolder(const CString& sPackage);
  // What a package creation came to: expected and found PDF drawings for the
  // options dialog; false when the package was not written.
  struct CRPackageResult {
    bool bWritten = false;
    int nPdfExpected = 0;
    int nPdfFound = 0;
    CStringArray failedSteps;  // each failed zip step's catalogue text (message 62031)
  };
  CRPackageResult vCreateViewerPackage(const CString& sPackage, bool bKeepBackground, bool bUseLayers,
                                       const CString& sPdfFolder);
  // The work after a project was read: design results read back (with the
  // status bar's progress), design statuses converted, derived data refreshed.
  void vAfterOpen();
  // Whether vAfterOpen replaced a retired design code (the shell tells the user).
  bool bCodeReplacedOnOpen() const { return m_bCodeReplacedOnOpen; }

  // ---- New project and exports (document/doc_new.*, document/doc_export.*).
  // The new-project dialog, then the project file in the chosen folder, read
  // from its template, named and locked. False when the dialog was cancelled
  // or the project could not be made (GetLoadResult says why).
  bool OnNewDocument();
  // Command 32838: the DXF export's file dialog, then vExportDxf; false when cancelled.
  bool OnExportDxf();
  CString sGetDxfExportName() const;
  CString sGetDxfExportFolder() const;
  void vExportDxf(const CString& path);
  // The plan of the active plan view as a DXF file, only the region of it
  // when one is given: the passes of the plan in their DXF order and layers,
  // with the display items of the DXF settings, the selected objects left
  // out. Nothing is written, and nobody told, without an active plan view,
  // without a window of this document, or when the file cannot be written.
  void vWriteDxf(const CString& path, const CGRect* pRegion);
  // Designed trusses (one per design name) and those with a PDF drawing named
  // after their mark, else their design name, in the folder.
  void vCountTrussPdfs(const CString& sFolder, int& nFound, int& nExpected);
  // The options dialog, then the package at the path; the window's display
  // settings are put back whatever happens. False when the dialog was
  // cancelled (no package); else what the creation came to in *pResult.
  bool vExportViewerPackage(const CString& path, CRPackageResult* pResult = nullptr);

  // ---- Design-code, language and design-program files of the project.
  CString sGetCodeFilePath() const;
  CString sGetLanguageFilePath() const;
  // Sets the design code; a new code makes the load areas read their loads again.
  void vSetDesignCode(int nCode);
  CString sGetKbiPath(const CString& sDesignName) const;
  void vReloadKbiData(const CString& sDesignName);
  // [General] "Currency" of the design program's general file; empty without one.
  CString sGetCurrency();

  // The project as macro text (".vgi"): wall types, walls, roof planes, texts
  // and the drawing objects of both lists; a file that cannot be created
  // raises CFileException.
  void vExportMacroText(const CString& path);

  // ---- Undo snapshots.
  void vAddUndo(UINT nCommand, int nMode = 0);
  void vDropUndo();
  bool OnUpdateUndo();
  bool OnUpdateRedo();
  void OnUndo();
  void OnRedo();
  void vAfterUndo();

  // ---- Project files and folders.
  void vTakeLock(const CString& path);
  void vReleaseLock(const CString& path);
  bool bHoldsLock() const { return m_pLockFile != nullptr; }
  bool bArchiveOnClose(int bMarkedOnly, const CString& sFolder, const CString& sName, const CString& sArchiveName);
  CString sGetNotesFile() const;
  CString sGetNotes2File() const;
  CString sGetWebLinkFile(bool bSecond) const;
  static CString sGetPdfFolderPattern(bool bViewer);
  // Before a save: the numbered backups of the path rotated when setting
  // (5, 50) asks for it. Answers the error text (at most 127 characters) the
  // caller shows with string 62143; the save goes on either way.
  CString sBackupBeforeSave(const CString& path);
  // Saves under a new path in the format of the save-as key, moving the lock.
  bool bSaveAs(const CString& path, int nVersionKey);
  // The save body of every save command: backup, quotation export and its
  // pricing program, then the project written. False when the write failed
  // (sGetLastSaveError); a failed backup is in sGetBackupError.
  bool vSaveProject();
  const CString& sGetBackupError() const { return m_sBackupError; }
  // The quotation export of the next save is skipped once (the project copy).
  static void vSkipNextQuotationExport();
  // [Version] "VogVersion" and "LastSave" of the design program's general file.
  void vStampGeneralKbi();
  // A new project at a path, optionally from a template; false when the
  // template was refused (GetLoadResult says why).
  bool bNewFromTemplate(const CString& path, const CString& sTemplate);
  // Closing: the temporary save goes, a held lock is released, and the project
  // is archived when it was marked for that and the settings agree.
  void OnCloseDocument();

  // ---- What the shell asks the user about the life cycle (the document asks
  // nobody itself; app/doc_questions.* shows the questions).
  // The name the ask-to-save question shows: the path's file name, else the
  // title, else text 61443.
  CString sGetSaveQuestionName() const;
  // Whether the save command must ask for a path (a save-as): the project
  // has no title and no path, its file is read-only, or it lies in a viewer
  // package's unpack folder, which goes when the project closes.
  bool bSaveNeedsNewPath() const;
  bool bPathIsReadOnly() const;
  bool bPathInUnpackFolder() const;
  // The save-as dialog's default name (the title without its design-code
  // suffix, every "*" removed) and initial folder (that of the path).
  CString sGetSaveAsName() const;
  CString sGetSaveAsFolder() const;
  // The file filter of the save-as dialog: the project files, then one entry
  // per older format, in the order of the save-as keys (nGetVersionKeyAt).
  static CString sGetSaveAsFilter();

  // ---- Folders and output paths: a project from a viewer package takes them
  // from its unpack folder.
  CString sGetSettingsDir() const;
  CString sGetTextureDir() const;
  CString sGetKbiDir() const;
  // The PDF file of a printout (a negative printing type: the folder only),
  // from [PDF] "OutputPath" and "Prefix" of the program INI.
  CString sGetPdfPath(short nPrintingType, int nCopy, int nPaperCode, bool bHasPaper) const;

  // ---- Object lists and queries.
  // Keeps the new selection array, deleting the old one (not its objects).
  void vSetSelection(CRSelAr* pSelection);
  void vRemoveDrawObj(CObject* pObj);
  void vAddBackgroundObj(CObject* pObj);
  // m_DrawObjs, then m_DrawObjs2, in list order.
  void vGetDrawObjs(CObArray& objects) const;
  void vAddDetail(CRDetail* pDetail);
  void vDeleteDetails();
  void vRemoveDetail(CRDetail* pDetail);
  void vSetPlmOrder(const CStringArray& first, const CStringArray& second, bool bSecondPair);
  void vGetPlmOrder(CStringArray& first, CStringArray& second, bool bSecondPair) const;

  // ---- Object sets: deleting, layers and background objects.
  // Deletes those of the objects that agree (bCanDelete), that the current
  // command lets go, and that are not being deleted already; each once.
  void vDeleteObjects(const CObArray& objects);
  // The window's layer test: the object's layer is shown in the active
  // window of this document (its current layer, display item 26 and the layer
  // table); a group passes when one of its members passes. Without a window
  // every object passes.
  bool bPassesLayerTest(CObject* pObj);
  // The selection becomes every object the active plan view shows, by its
  // display settings and the window's layer test.
  void vSelectAll();
  // The selection becomes the shown trusses and all basic trusses.
  void vSelectAllTrusses();
  bool bHasBackground() const;
  bool OnUpdateBackground() const { return bHasBackground(); }
  void vAddBackgroundDim(CObject* pMLine);
  bool bRemoveBackgroundGroup(CObject* pGroup);
  void vDeleteOnRemovedLayers(const CArray<int>& removedLayers);
  void vMoveToBackground(const CObArray& objects);
  // Command 33353: the visible background objects become the selection.
  void OnSelectBackground();
  // Command 33354: the visible background objects and their layers go.
  void OnDeleteBackground();
  int nCountOnLayer(int nLayer);
  void vGetAllObjects(CObArray& objects);
  bool bIsEmpty();
  bool bIsOnTop(CObject* pObj);
  bool bIsAtBottom(CObject* pObj);
  void vAddLoadArea(CObject* pLoadArea);
  void vRemoveLoadArea(CObject* pLoadArea);

  // ---- Object services.
  // Moves the object to the top (0) or the bottom (non-zero) of its kind's
  // drawing order: load areas, drawing objects or trusses.
  void vSetDrawOrder(CObject* pObj, int bToBottom);
  // Command 33378: the visible background objects return to normal layers of
  // their layers' names and into the model; emptied background layers go.
  void OnTakeOverBackground();
  // Time cases: 1-based current one, 0 for none.
  int nGetCurTimeCase() const;
  int nGetTimeCaseCount();
  bool bHasTimeCases() { return nGetTimeCaseCount() > 0; }
  // A negative n selects the last time case, one above the count none.
  void vSetCurTimeCase(int n);
  void vJumpTimeCase(int nKind);
  void vStepTimeCase(int nStep);
  // A current wall type before a wall command starts: the first one, or a new
  // one from the wall-type dialog when there is none (false when cancelled).
  bool bEnsureWallType();

  // ---- Windows and list forms (through the shell's CRDocFrameLink,
  // document/doc_frames.h; without it the document has no windows).
  // Each reaches the list form of every window that shows this document.
  void vUpdateInLists(CObject* pObject);
  void vRemoveFromLists(CObject* pObject);
  void vSelectInLists(const CObArray& objects);
  // Old object i becomes new object i in every item; a null or already
  // listed new object drops the old one from the item.
  void vReplaceInLists(const CObArray& oldObjects, const CObArray& newObjects);
  int nCountFrames();
  CGRect rcGetExtents() const { return m_Extents; }
  // The active plan view of this document computes the drawing's extents
  // into m_Extents; 0 and nothing changes without one.
  int vUpdateExtents();
  // Command 33355: the active plan view shows or hides the background.
  void OnToggleBackground();
  // Update of command 33355: enabled with background objects; checked while
  // the active plan view shows the background.
  bool OnUpdateShowBackground(bool& bChecked);
  // Update of commands 984 and 986: enabled while user sign-in is on.
  bool OnUpdateUsersCommand() const;
  // Update of command 994: enabled when simple mail is available.
  bool OnUpdateMail() const;

  // ---- Drawing scales of printouts and plan views (the print record's
  // values, through the print record's document services).
  // The fixed scale, or with the automatic switch on the first scale of the
  // application's list at which the extents fit on the page (then stored as found).
  double dGetPrintScale(double dFactor, const CGRect& extents, const CRect& page);
  // Every plan view of the document takes 10 / the fixed scale as its drawing factor.
  void vApplyDrawScale();

  // ---- Layer copies and flagged trusses.
  // The page details, the whole-document detail and the saved 3-D views take
  // the layer table's changes (vSyncLayerCopy); nLayer becomes the current
  // layer of a copy whose current layer went.
  void vSyncLayerCopies(int nLayer);
  // m_FlaggedTrusses rebuilt from the trusses whose special-handling flag is
  // set: per mark one slot per group number; a truss whose slot is taken, or
  // a second one of group 0, has its flag cleared instead.
  void vRebuildFlaggedTrusses();
  void vClearFlaggedTrusses();
  // The flagged truss of the mark at slot nIndex (1-based); else the mark's
  // first flagged truss; else the first truss of the project with that mark.
  CObject* pFindFlaggedTruss(const CString& sMark, int nIndex);

  // ---- Small keepers and queries.
  // List n of the three lists of real numbers, created empty up to n; null for a negative n.
  CRDoubleAr* pGetDblList1(int n);
  CRDoubleAr* pGetDblList2(int n);
  CRDoubleAr* pGetDblList3(int n);
  // Element 6 of list 57 of the third lists; CInvalidArgException when it holds fewer than seven.
  double dGetJoistValue();
  void vSetJoistValue(double dValue);
  // Both save-as keys from the program INI's "SaveInVersion".
  void vUpdateSaveInVersion();
  // The entries of a point selection; 0 for an object selection.
  short nGetPickedPointCount() const;
  bool bIsFloorMode() const;
  bool bLockPrinting() const;
  // Dash, gap and dot of user line type n; left as they were for an invalid n.
  void vGetLineTypeValues(int nIndex, double& d1, double& d2, double& d3);
  // The kept preview picture of a preview-only read, handed over (the member is emptied).
  HPREVIEW hTakePreview(int bSecond);
  // Appended: the walls, trusses or roof planes on the truss's layer; all of
  // them when common setting 164 (walls, trusses) or 161 (roof planes) is on.
  void vGetWallsForTruss(CObject* pTruss, CObArray& walls);
  void vGetTrussesForTruss(CObject* pTruss, CObArray& trusses);
  void vGetRoofPlanesForTruss(CObject* pTruss, CObArray& planes);
  // Appended: the selected trusses, or (with bAll or no selection) all trusses
  // the window shows; then those without an exchange file go.
  void vCollectTrussesWithKbi(CObArray& trusses, bool bAll);

  // ---- Derived-data steps.
  void vUpdateLoadAreas();
  void vUpdateGroupmarks();
  void vDeleteGroupmarks();
  void vSerializeWallTypeIndex(CArchive& ar, CObject*& pWallType);
  // The project file's last fields, after the object section of a file of
  // version v: the print offset (none before 120, 16-bit values up to 252) and
  // the current wall type's index.
  void vReadTrailer(CArchive& ar, int v);

 private:
  void vReadProject(CArchive& ar);
  void vWriteProject(CArchive& ar);
  void vReadPreview(CArchive& ar, HPREVIEW* pKeep);
  void vWritePreview(CArchive& ar, int nPicture);
  void vReportError(bool bLoading, const CException* pException);
  void vLogFileOpenError(const char* pszFormat, const CFileException& error);
  bool m_bCodeReplacedOnOpen = false;
  CRLoadResult m_LoadResult;
  CString m_sSaveError;
  CString m_sBackupError;
  // A new empty file beside the target that a save writes before renaming it over the target.
  static CString sMakeSaveTempFile(const CString& sNativeTarget);
  static void vReplaceWithTemp(const CString& sTemp, const CString& sNativeTarget);
  void vRunSettingsSection(CArchive& ar);
  void vMoveOldLoadAreas();

  // Deletes the model objects the document owns; the background collections
  // only with bAll or a full save.
  // Clearing in the project's order: the model objects and drawing lists first,
  // then (after the macro dialogs stored their defaults) the remaining records.
  void vDeleteObjects(bool bAll);
  void vDeleteModelObjects(bool bAll);
  void vDeleteRecords();
  // Removes the unpack folder of a viewer package (m_sProjectDir).
  void vRemoveUnpackFolder();

  // Background objects read while m_bKeepBackground is off: other objects may
  // still refer to them, so they live until the contents are cleared.
  CRDrawingObList m_DroppedObjs;
  bool m_bSerializeFailed = false;
  // Set while OnSaveDocument writes: the temporary save goes only once the file is in place.
  bool m_bDeferTempSaveRemoval = false;
};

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

// Defines a typed accessor of CVogDoc in the library that owns the record's
// class: the record object, or null while a placeholder stands in for it.
#define IMPLEMENT_DOC_RECORD(class_name, accessor, slot) \
  class_name* CVogDoc::accessor() { return (slot).pAs<class_name>(); }
