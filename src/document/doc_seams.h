// The document's life-cycle work that belongs to libraries above it: the
// derived-data steps of the recalculation, the shell's side of an undo
// restore, and the parts of a viewer package that other libraries know.
//
// All of them in one place, each with the library that fills it in. The
// composition root installs them (each library's vInstall<Lib>()); an entry
// left empty skips its work, and vForEachDocSeam lets a wiring test list which
// entries the running program left empty.
#pragma once

#include <vector>

#include "document/truss_queries.h"
#include "platform/collections.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CRLayers;
class CStdioFile;
class CVogDoc;

// What the document's own rules read of a truss (the truss fills it in).
struct CRTrussFacts {
  CString sMark;
  CString sDesignName;
  short nMainType = 0;  // the truss kind's two numbers
  short nSubType = 0;
  int nGroup = 0;
  bool bSpecialFlag = false;  // the special-handling flag (stored from version 429)
  CObject* pGroupmark = nullptr;
};

// A copy of the project's layer table that a page detail, the whole-document
// detail or a saved 3-D view keeps, with its own current layer.
struct CRLayerCopy {
  CRLayers* pLayers = nullptr;
  int* pCurrentLayer = nullptr;
};

struct CRDocSeams {
  using PFN_DOC = void (*)(CVogDoc& doc);
  using PFN_VOID = void (*)();

  // ---- Recalculation steps (document/recalc.cpp runs them in table order).
  // Step 2: wall bearing marks cleared, then CRWallAr::vUpdateAll (walls).
  PFN_DOC pfnUpdateWalls = nullptr;
  // Step 3: CRRoofPlaneAr::vUpdateSurfaces (roof).
  PFN_DOC pfnUpdateRoofSurfaces = nullptr;
  // Step 4: CRWall::vUpdateRange of every wall (walls).
  PFN_DOC pfnUpdateWallRanges = nullptr;
  // Step 7a: the hoist load lines distribute their loads again (loads).
  PFN_DOC pfnDistributeHoistLoads = nullptr;
  // Step 7b: every opening trims the trusses it crosses (walls, openings).
  PFN_DOC pfnTrimTrussesAtOpenings = nullptr;
  // Step 7c: infill sections collected once and updated (bracing).
  PFN_DOC pfnUpdateInfills = nullptr;
  // Step 7d: every opening matches its side trusses (walls, openings).
  PFN_DOC pfnMatchSideTrusses = nullptr;
  // Steps 7e and 9: CRTrussAr::vRefit with the kind (truss).
  void (*pfnRefitTrusses)(CVogDoc& doc, int nKind) = nullptr;
  // Step 7h: full-height trusses placed by their policy (truss placement).
  PFN_DOC pfnPlaceFullHeight = nullptr;
  // Step 8: first trusses of pairs place their second truss again (truss pairs).
  PFN_DOC pfnUpdateTrussPairs = nullptr;
  // Step 10: CRTrussLinks::vRebuild (truss lists).
  PFN_DOC pfnRebuildTrussLinks = nullptr;
  // Step 11: invalid dimension lines deleted (annotation).
  PFN_DOC pfnRemoveInvalidMLines = nullptr;
  // Step 12 with common setting 70 on: group marks refreshed, collected,
  // merged and thinned (annotation).
  PFN_DOC pfnRebuildGroupmarks = nullptr;
  // Step 13: every 3-D drawing object updates against the trusses (3-D view).
  PFN_DOC pfnUpdate3DObjects = nullptr;
  // Step 14: every brace updates, then every truss its strongbacks (bracing, loads).
  PFN_DOC pfnUpdateBracesAndStrongbacks = nullptr;
  // Step 15 and the after-undo refresh: hoist loads and time cases rebuilt
  // with the mode (loads).
  void (*pfnUpdateHoistLoads)(CVogDoc& doc, int nMode) = nullptr;
  // Step 16: automatically labelled module lines relabelled (annotation).
  PFN_DOC pfnRenumberModuleLines = nullptr;

  // ---- Undo restore: the shell's side.
  // The current command is told a reload begins and put aside, with the active
  // view's input (shell, commands); then given back and told it ended.
  PFN_DOC pfnBeforeReload = nullptr;
  PFN_DOC pfnAfterReload = nullptr;
  // All views of the document updated and its extents recomputed (views).
  PFN_DOC pfnUpdateAllViews = nullptr;
  // After undo and redo: the ordered design-program list rebuilt
  // (CRKbpOrder::vRebuild, exchange) and the current command refreshed and
  // the layer bar refilled (shell).
  PFN_DOC pfnRebuildKbpOrder = nullptr;
  PFN_DOC pfnRefreshAfterUndo = nullptr;
  // Whether the current command allows undo (commands); unset: allowed.
  bool (*pfnCommandAllowsUndo)() = nullptr;
  // Undoing removed the project's last trusses: the design program's files of
  // the project folder offered for deletion (truss lists, message 65133).
  PFN_DOC pfnOfferDeleteDesignFiles = nullptr;

  // ---- Viewer packages.
  // The design files to carry: per truss definition its first design file and
  // a second when it differs (truss, exchange).
  void (*pfnCollectDesignFiles)(CVogDoc& doc, CStringArray& files) = nullptr;
  // Texture names of the wall types and of the textured roof surfaces (walls, roof).
  void (*pfnCollectTextureNames)(CVogDoc& doc, CStringArray& names) = nullptr;
  // Print-frame files 0 and 2, the logo picture and the language file's name (printing).
  void (*pfnCollectPrintFiles)(CVogDoc& doc, CStringArray& names) = nullptr;
  // The logo picture name of the print set-up (printing); copied to common text 24.
  CString (*pfnLogoName)(CVogDoc& doc) = nullptr;
  // Stale signatures cleared before packing (users and signatures).
  PFN_DOC pfnCheckSignatures = nullptr;
  // For each design name with a design status: design name and mark, so that
  // its PDF drawing can be looked for (truss).
  void (*pfnCollectPdfNames)(CVogDoc& doc, CStringArray& designNames, CStringArray& marks) = nullptr;

  // ---- Project files.
  // The signed-in user's name while user sign-in is active, else empty (users).
  CString (*pfnSignedInUser)() = nullptr;
  // Rotating the numbered backups of a path before a save (shell, autosave);
  // raises the framework's file exception on failure.
  void (*pfnRotateBackups)(const CString& sPath) = nullptr;
  // Archiving a project on closing (project services).
  bool (*pfnArchiveProject)(const CString& sFolder, const CString& sName, const CString& sTarget) = nullptr;

  // ---- Object sets.
  // Whether the current command lets the object be deleted (commands); unset: yes.
  bool (*pfnCommandMayDelete)(CObject* pObj) = nullptr;
  // The members of a group of drawing objects (class code 84), and taking one
  // out of it (annotation).
  void (*pfnGroupMembers)(CObject* pGroup, CObArray& members) = nullptr;
  void (*pfnGroupRemoveMember)(CObject* pGroup, CObject* pMember) = nullptr;
  // A command posted to the main window (shell); command 32774 after the
  // background objects were selected.
  void (*pfnPostCommand)(UINT nCommand) = nullptr;
  // Whether a truss is drawn on top or at the bottom among the trusses it
  // crosses (truss).
  bool (*pfnTrussStacking)(CVogDoc& doc, CObject* pTruss, bool bTop) = nullptr;

  // ---- Saving.
  // The quotation export before a save (printing, truss lists).
  PFN_DOC pfnExportQuotation = nullptr;
  // The design program's general file of the project (exchange).
  CString (*pfnGeneralKbiPath)(CVogDoc& doc) = nullptr;

  // ---- Selecting what a window shows.
  // Whether the display settings show the truss (main type 9 by item 55, others by item 6) (truss).
  bool (*pfnTrussShown)(const CObject* pShowMode, CObject* pTruss) = nullptr;
  // The limit lines of every roof plane; the roof surfaces of a type (roof).
  void (*pfnCollectLimitLines)(CVogDoc& doc, CObArray& lines) = nullptr;
  void (*pfnCollectSurfacesOfType)(CVogDoc& doc, int nType, CObArray& surfaces) = nullptr;
  // Whether the bracing settings show the brace's kind (bracing).
  bool (*pfnBraceShown)(CVogDoc& doc, CObject* pBrace) = nullptr;

  // ---- Object services.
  // A new wall type from the wall-type dialog; null when it was cancelled (walls).
  CObject* (*pfnNewWallType)(CVogDoc& doc) = nullptr;
  // Text in pane 0 of the main frame's status bar (shell).
  void (*pfnStatusText)(const CString& sText) = nullptr;

  // The print record's language code (printing); names the notes files.
  CString (*pfnPrintLanguage)() = nullptr;
  // The file name the PDF output builds for a printing type (1-based) and copy (printing).
  CString (*pfnPrintoutFileName)(int nPrintingType, int nCopy) = nullptr;

  // ---- Trusses as the document's own rules see them.
  // Mark, design name, kind, group number, special-handling flag and group
  // mark of a truss; false for an object that is no truss (truss).
  bool (*pfnGetTrussFacts)(CObject* pTruss, CRTrussFacts& facts) = nullptr;
  // Whether the truss's design exchange file exists (truss).
  bool (*pfnTrussHasKbiFile)(CVogDoc& doc, CObject* pTruss) = nullptr;
  // The truss's special-handling flag cleared (truss).
  void (*pfnClearSpecialFlag)(CObject* pTruss) = nullptr;
  // Where a truss stands: end heights, plan width and outer line
  // (truss: CRTruss::lnGetOuterLine); false for an object that is no truss.
  bool (*pfnGetTrussPlace)(CObject* pTruss, CRTrussPlace& place) = nullptr;
  // The warning that two trusses of one mark lie on each other (the
  // program's chamfer warning dialog); true when the user asked not to be
  // warned again. Unset: nobody is warned.
  bool (*pfnChamferWarning)(const CString& sText) = nullptr;
  // The distinct variant names of the trusses, in the order found,
  // compared with case (truss lists: vGetVariants).
  void (*pfnGetVariants)(const CObArray& trusses, CStringArray& variants) = nullptr;
  // The text listing the trusses of a variant (truss lists), shown with message 64792.
  CString (*pfnVariantListText)(CVogDoc& doc, const CObArray& trusses, const CString& sVariant) = nullptr;
  // After a save under a new path: every truss reads its design status again
  // from the exchange files beside the new path (truss).
  PFN_DOC pfnReadDesignStatuses = nullptr;

  // ---- Layer copies: those of the page details and the whole-document
  // detail (printing) and of the saved 3-D views (3-D view bookmarks).
  void (*pfnCollectDetailLayerCopies)(CVogDoc& doc, std::vector<CRLayerCopy>& copies) = nullptr;
  void (*pfnCollectBookmarkLayerCopies)(CVogDoc& doc, std::vector<CRLayerCopy>& copies) = nullptr;

  // ---- Users and mail of the document's command map (project services).
  // User sign-in switched on (commands 984 and 986).
  bool (*pfnSignInActive)() = nullptr;
  // Simple mail available (command 994).
  bool (*pfnMailAvailable)() = nullptr;

  // ---- After opening a project.
  // A file the INI trace list follows; and the list closed (project services).
  void (*pfnAddIniTrace)(const CString& sPath) = nullptr;
  void (*pfnEndIniTrace)() = nullptr;
  // The general file and one exchange file per variant, for the trace list (exchange).
  CString (*pfnVariantKbiPath)(CVogDoc& doc, const CString& sVariant) = nullptr;
  // Every truss without an exchange file reads its design status again (truss).
  PFN_DOC pfnCheckKbiFiles = nullptr;
  // One truss reads the design program's results and its placement data back (exchange).
  void (*pfnReadTrussKbi)(CVogDoc& doc, CObject* pTruss) = nullptr;
  // The design statuses: converted to the current kind when bConvert, then
  // read again by every truss that carries one (truss).
  void (*pfnDesignStatuses)(CVogDoc& doc, bool bConvert) = nullptr;
  // Every group of trusses sharing a mark updates together (truss).
  PFN_DOC pfnUpdateByMark = nullptr;
  // The design program's input file of a design name read into the metal-work
  // and joint tables, and its trusses' origin data (exchange).
  void (*pfnReloadKbiData)(CVogDoc& doc, const CString& sDesignName) = nullptr;
  // The last checks: bracing references, design-code settings of the
  // trusses, the final pass over walls, surfaces, trusses and braces (bracing,
  // truss lists, project services).
  PFN_DOC pfnAfterOpenChecks = nullptr;
  // Whether the document's first plan view shows a display item (views);
  // unset: no plan view.
  bool (*pfnFirstViewShows)(CVogDoc& doc, int nItem) = nullptr;
  // Whether a test flag of the main frame is set (shell); unset: none is.
  bool (*pfnTestFlag)(int nFlag) = nullptr;

  // ---- Design code.
  // The load areas drop their computed loads and read them again from the
  // design-code file of the document's new code (loads).
  PFN_DOC pfnReloadLoadAreaLoads = nullptr;

  // ---- Macro-text export, in this order: wall types and walls (walls), roof
  // planes (roof), texts (annotation).
  void (*pfnWriteWallMacros)(CVogDoc& doc, CStdioFile& file) = nullptr;
  void (*pfnWriteRoofMacros)(CVogDoc& doc, CStdioFile& file) = nullptr;
  void (*pfnWriteTextMacros)(CVogDoc& doc, CStdioFile& file) = nullptr;

  static CRDocSeams& Get();
};

// Calls fn(name, installed, waits for) for every entry above, in order.
void vForEachDocSeam(void (*fn)(const char* pszName, bool bInstalled, const char* pszWaitsFor, void* pContext),
                     void* pContext);
