// What the document needs of the libraries above it, one interface per
// providing subsystem ("document <- walls", "document <- loads" ...).
//
// Each is a seam of platform/service.h: the providing library (or the
// composition root, when the work only glues calls of libraries it links)
// implements it, src/wiring/ installs it once, and the document asks
// TRService<I>::Get(). An interface that is not installed belongs to a
// subsystem that is not part of the program yet: the document then skips
// that work, as nothing of that subsystem exists to act on. The wiring check
// lists every interface with what it waits for.
//
// The shell's side (windows, dialogs, the current command) is declared in
// document/doc_shell.h.
#pragma once

#include <vector>

#include "document/truss_queries.h"
#include "platform/collections.h"
#include "platform/service.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CArchive;
class CDC;
class CRDetail;
class CRDrawContext;
class CRLayers;
class CStdioFile;
class CVogDoc;
struct CRLineTypeValues;

// The installed implementation of a document service, null while its
// subsystem is absent.
template <class I>
I* pDocService() {
  return TRService<I>::Get();
}

// What the document's own rules read of a truss.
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

// ------------------------------------------------------------ installed

class CRDocWallServices {
 public:
  static constexpr const char* kServiceName = "document <- walls";
  virtual ~CRDocWallServices() = default;
  // Recalculation step 2: every wall's bearing mark cleared, then every wall
  // updates itself.
  virtual void vUpdateWalls(CVogDoc& doc) = 0;
  // Every wall recomputes its range values: recalculation step 4, and when
  // the roof planes of a project were read.
  virtual void vUpdateWallRanges(CVogDoc& doc) = 0;
  // Clearing the contents: the wall macros store their defaults for a new project.
  virtual void vStoreMacroDefaults(CVogDoc& doc) = 0;
  // Macro text: the wall types, then the walls.
  virtual void vWriteWallMacros(CVogDoc& doc, CStdioFile& file) = 0;
  // The document is going: the truss-macro choices remembered for it are dropped.
  virtual void vForgetDocument(const CVogDoc& doc) { (void)doc; }
};

class CRDocRoofServices {
 public:
  static constexpr const char* kServiceName = "document <- roof";
  virtual ~CRDocRoofServices() = default;
  // Recalculation step 3: the roof planes cut their surfaces again.
  virtual void vUpdateRoofSurfaces(CVogDoc& doc) = 0;
  // Clearing the contents, after the walls': the plane macros store their
  // defaults for a new project.
  virtual void vStoreMacroDefaults(CVogDoc& doc) = 0;
  // Macro text: the roof planes.
  virtual void vWriteRoofMacros(CVogDoc& doc, CStdioFile& file) = 0;
};

class CRDocTrussServices {
 public:
  static constexpr const char* kServiceName = "document <- trusses";
  virtual ~CRDocTrussServices() = default;
  // Mark, design name, kind, group number, special-handling flag and group
  // mark of a truss; false for an object that is no truss.
  virtual bool bGetTrussFacts(CObject* pTruss, CRTrussFacts& facts) = 0;
  // Whether the truss's design exchange file exists.
  virtual bool bTrussHasKbiFile(CVogDoc& doc, CObject* pTruss) = 0;
  // The truss's special-handling flag cleared.
  virtual void vClearSpecialFlag(CObject* pTruss) = 0;
  // The elevation of a truss below the drawing for the DXF export of chosen
  // objects, from the origin; the origin moves down by the drawn height.
  virtual void vDrawTrussProfile(CDC* pDC, CRDrawContext& ctx, CObject* pTruss, CGPoint& origin) = 0;
  // After a save under a new path: every truss reads its design status again
  // from the exchange files beside the new path.
  virtual void vReadDesignStatuses(CVogDoc& doc) = 0;
  // An old file of design code 3 read: the steel-beam plate settings are in use.
  virtual void vSetSteelBeamPlateUsed(CVogDoc& doc) = 0;
  // The truss a load line of the trusses' own (a roving load line) belongs
  // to; null for any other line.
  virtual CObject* pGetLoadLineTruss(CObject* pLine) = 0;
  // Whether the truss is free of load transfer among the trusses: none of its
  // own transfers has a source, and no other truss of the array names it as
  // a source.
  virtual bool bIsTransferFree(CObject* pTruss, const CObArray& trusses) = 0;
};

class CRDocAnnotationServices {
 public:
  static constexpr const char* kServiceName = "document <- annotation";
  virtual ~CRDocAnnotationServices() = default;
  // Recalculation step 11: dimension lines that are no longer valid deleted.
  virtual void vRemoveInvalidMLines(CVogDoc& doc) = 0;
  // Macro text: the texts.
  virtual void vWriteTextMacros(CVogDoc& doc, CStdioFile& file) = 0;
  // Entry n of the project's user line types; false without one.
  virtual bool bGetLineType(CVogDoc& doc, int nIndex, CRLineTypeValues& values) = 0;
  // A new document: its share of the records whose defaults depend on the
  // document, the nine default line types.
  virtual void vNewDocumentDefaults(CVogDoc& doc) = 0;
};

class CRDoc3DObjectServices {
 public:
  static constexpr const char* kServiceName = "document <- 3-D drawing objects";
  virtual ~CRDoc3DObjectServices() = default;
  // Recalculation step 13: every 3-D drawing object updates against the trusses.
  virtual void vUpdate3DObjects(CVogDoc& doc) = 0;
  // The 3-D drawing-object settings record's point list emptied (before the
  // record is read, and when the contents are cleared).
  virtual void vClearSettingsPoints(CVogDoc& doc) = 0;
};

class CRDocMarkFormatServices {
 public:
  static constexpr const char* kServiceName = "document <- truss-mark formats";
  virtual ~CRDocMarkFormatServices() = default;
  // The formats' after-read adjustment (acts only when reading).
  virtual void vFormatsAfterRead(CVogDoc& doc, CArchive& ar) = 0;
  // The mark-format text of a type group and entry.
  virtual void vSetFormatText(CVogDoc& doc, int nGroup, int nEntry, const CString& sText) = 0;
  // A new document: the formats of its design code.
  virtual void vNewDocumentDefaults(CVogDoc& doc) = 0;
};

class CRDocDesignRecordServices {
 public:
  static constexpr const char* kServiceName = "document <- design records";
  virtual ~CRDocDesignRecordServices() = default;
  // The wind-load calculator's settings copied into the common settings and back.
  virtual void vWindToCommon(CVogDoc& doc) = 0;
  virtual void vCommonToWind(CVogDoc& doc) = 0;
  // The project's dimension value of a kind (CRDimensions::nGetValue) and dead-load value of a kind.
  virtual int nGetDimensionValue(CVogDoc& doc, int nKind) = 0;
  virtual double dGetDeadLoadValue(CVogDoc& doc, int nKind) = 0;
  // The dimension parameters take their design-code values (files before 183).
  virtual void vDimensionsCodeDefaults(CVogDoc& doc) = 0;
  // A new document: the dimensions of its design code, the dead and live
  // loads and the bracing list take their defaults.
  virtual void vNewDocumentDefaults(CVogDoc& doc) = 0;
};

class CRDocBracingRecordServices {
 public:
  static constexpr const char* kServiceName = "document <- bracing records";
  virtual ~CRDocBracingRecordServices() = default;
  // The infill sections and the braces of the object section, read and written.
  virtual void vSerializeInfills(CVogDoc& doc, CArchive& ar) = 0;
  virtual void vSerializeBraces(CVogDoc& doc, CArchive& ar) = 0;
  // A file before 430: batten record n takes its defaults.
  virtual void vBattenDefaults(CVogDoc& doc, int nIndex) = 0;
  // A new project: the bracing settings read from its template check their
  // references against the document.
  virtual void vValidateBraceSettings(CVogDoc& doc) = 0;
  // A new document: the bracing settings checked against its line types, and
  // the batten records of its design code (after the dimensions they read).
  virtual void vNewDocumentDefaults(CVogDoc& doc) = 0;
};

class CRDocPrintRecordServices {
 public:
  static constexpr const char* kServiceName = "document <- print record";
  virtual ~CRDocPrintRecordServices() = default;
  // The print set-up's logo picture name; and set from common text 24 after reading.
  virtual CString sGetLogoName(CVogDoc& doc) = 0;
  virtual void vSetLogoName(CVogDoc& doc, const CString& sName) = 0;
  // The drawing scale: automatic-scale switch and fixed scale (1:n given as
  // n); false without a print record. The found scale is stored as its scale.
  virtual bool bGetPrintScale(CVogDoc& doc, bool& bAuto, double& dFixedScale) = 0;
  virtual void vSetFoundPrintScale(CVogDoc& doc, double dScale) = 0;
  // A print record read from a file older than version 244 takes print value 1.
  virtual void vFixOldPrintRecord(CVogDoc& doc) = 0;
  // The print record's language code; names the notes and language files.
  virtual CString sGetPrintLanguage(const CVogDoc& doc) = 0;
  // Print-frame files 0 and 2, the logo picture and the language file's name.
  virtual void vCollectPrintFiles(CVogDoc& doc, CStringArray& names) = 0;
  // Before the pricing record is read: its links to the floor-truss settings.
  virtual void vSetPricingLinks(CVogDoc& doc) = 0;
  // A new document: the pricing defaults of the program INI.
  virtual void vNewDocumentDefaults(CVogDoc& doc) = 0;
};

class CRDoc3DViewServices {
 public:
  static constexpr const char* kServiceName = "document <- 3-D view bookmarks";
  virtual ~CRDoc3DViewServices() = default;
  // The layer copies of the saved 3-D views.
  virtual void vCollectBookmarkLayerCopies(CVogDoc& doc, std::vector<CRLayerCopy>& copies) = 0;
};

class CRDocDetailServices {
 public:
  static constexpr const char* kServiceName = "document <- page details";
  virtual ~CRDocDetailServices() = default;
  // The layer copies of the page details and of the whole-document detail.
  virtual void vCollectDetailLayerCopies(CVogDoc& doc, std::vector<CRLayerCopy>& copies) = 0;
  // The rectangle a page detail takes on its page (CRDetail::vGetScaledRect); false when there is none.
  virtual bool bGetDetailRect(CRDetail* /*pDetail*/, CRect& /*rect*/) { return false; }
  // The detail draws itself on the printed page of the context.
  virtual void vDrawDetail(CRDetail* /*pDetail*/, CDC* /*pDC*/, CRDrawContext* /*pCtx*/, short /*nMode*/) {}
};

// ------------------------------------------------------------ waiting

class CRDocOpeningServices {
 public:
  static constexpr const char* kServiceName = "document <- wall openings";
  virtual ~CRDocOpeningServices() = default;
  // Recalculation step 7b: every opening trims the trusses it crosses.
  virtual void vTrimTrussesAtOpenings(CVogDoc& doc) = 0;
  // Recalculation step 7d: every opening matches its side trusses.
  virtual void vMatchSideTrusses(CVogDoc& doc) = 0;
};

class CRDocRoofQueryServices {
 public:
  static constexpr const char* kServiceName = "document <- roof queries";
  virtual ~CRDocRoofQueryServices() = default;
  // The limit lines of every roof plane (CRRoofPlane::vGetLimitLines).
  virtual void vCollectLimitLines(CVogDoc& doc, CObArray& lines) = 0;
  // The roof surfaces of every roof plane whose type is nType (vCollectSurfacesOfType).
  virtual void vCollectSurfacesOfType(CVogDoc& doc, int nType, CObArray& surfaces) = 0;
  // The texture names of the wall types and of the textured roof surfaces,
  // carried in a viewer package.
  virtual void vCollectTextureNames(CVogDoc& doc, CStringArray& names) = 0;
};

class CRDocTrussGeometryServices {
 public:
  static constexpr const char* kServiceName = "document <- truss geometry";
  virtual ~CRDocTrussGeometryServices() = default;
  // Recalculation steps 7e and 9: every truss refits itself (CRTrussAr::vRefit) with the kind.
  virtual void vRefitTrusses(CVogDoc& doc, int nKind) = 0;
  // Where a truss stands: end heights, plan width and outer line
  // (CRTruss::lnGetOuterLine); false for an object that is no truss.
  virtual bool bGetTrussPlace(CObject* pTruss, CRTrussPlace& place) = 0;
  // Whether a truss is drawn on top (or at the bottom) among the trusses it crosses.
  virtual bool bTrussStacking(CVogDoc& doc, CObject* pTruss, bool bTop) = 0;
  // Whether the display settings show the truss (main type 9 by item 55, others by item 6).
  virtual bool bTrussShown(const CObject* pShowMode, CObject* pTruss) = 0;
  // Clearing the contents: every truss drops its attached objects.
  virtual void vDropAttached(CVogDoc& doc) = 0;
  // A truss that is the second of a pair lets go of the pair: the pair is
  // deleted and the first truss's link cleared. Any other truss keeps its pair.
  virtual void vDropPair(CVogDoc& doc, CObject* pTruss) = 0;
};

class CRDocTrussDesignServices {
 public:
  static constexpr const char* kServiceName = "document <- truss design status";
  virtual ~CRDocTrussDesignServices() = default;
  // The design files a viewer package carries: per truss definition its first
  // design file, and a second when it differs.
  virtual void vCollectDesignFiles(CVogDoc& doc, CStringArray& files) = 0;
  // For each design name with a design status: design name and mark, so that
  // its PDF drawing can be looked for.
  virtual void vCollectPdfNames(CVogDoc& doc, CStringArray& designNames, CStringArray& marks) = 0;
  // After opening: every truss without an exchange file reads its design status again.
  virtual void vCheckKbiFiles(CVogDoc& doc) = 0;
  // The design statuses converted to the current kind when bConvert, then read
  // again by every truss that carries one.
  virtual void vDesignStatuses(CVogDoc& doc, bool bConvert) = 0;
  // Every group of trusses sharing a mark updates together.
  virtual void vUpdateByMark(CVogDoc& doc) = 0;
};

class CRDocExchangeServices {
 public:
  static constexpr const char* kServiceName = "document <- exchange";
  virtual ~CRDocExchangeServices() = default;
  // After undo and redo: the design program's ordered list rebuilt (CRKbpOrder::vRebuild).
  virtual void vRebuildKbpOrder(CVogDoc& doc) = 0;
  // The design program's general file of the project, and the exchange file of a variant.
  virtual CString sGetGeneralKbiPath(CVogDoc& doc) = 0;
  virtual CString sGetVariantKbiPath(CVogDoc& doc, const CString& sVariant) = 0;
  // One truss reads the design program's results and its placement data back.
  virtual void vReadTrussKbi(CVogDoc& doc, CObject* pTruss) = 0;
  // The input file of a design name read into the metal-work and joint tables,
  // and its trusses' origin data; and that for every design name.
  virtual void vReloadKbiData(CVogDoc& doc, const CString& sDesignName) = 0;
  virtual void vReloadAllKbiData(CVogDoc& doc) = 0;
  // The metal works stored for a designed truss's design name drawn.
  virtual void vDrawMetalWork(CVogDoc& doc, CDC* pDC, CRDrawContext* pCtx, CObject* pTruss) = 0;
  // After the basic trusses were read: the trusses' design caches emptied.
  virtual void vClearTrussCaches(CVogDoc& doc) = 0;
};

class CRDocTrussListServices {
 public:
  static constexpr const char* kServiceName = "document <- truss lists";
  virtual ~CRDocTrussListServices() = default;
  // Recalculation step 10: the truss link tables rebuilt (CRTrussLinks::vRebuild).
  virtual void vRebuildTrussLinks(CVogDoc& doc) = 0;
  // Recalculation step 7h: full-height trusses placed by their policy.
  virtual void vPlaceFullHeight(CVogDoc& doc) = 0;
  // Recalculation step 8: first trusses of pairs place their second truss again.
  virtual void vUpdateTrussPairs(CVogDoc& doc) = 0;
  // Undoing removed the project's last trusses: the design program's files of
  // the project folder offered for deletion (message 65133).
  virtual void vOfferDeleteDesignFiles(CVogDoc& doc) = 0;
  // The distinct variant names of the trusses, in the order found, compared with case.
  virtual void vGetVariants(const CObArray& trusses, CStringArray& variants) = 0;
  // The text listing the trusses of a variant, shown with message 64792.
  virtual CString sVariantListText(CVogDoc& doc, const CObArray& trusses, const CString& sVariant) = 0;
};

class CRDocLoadServices {
 public:
  static constexpr const char* kServiceName = "document <- loads";
  virtual ~CRDocLoadServices() = default;
  // Recalculation step 7a: the hoist load lines distribute their loads again.
  virtual void vDistributeHoistLoads(CVogDoc& doc) = 0;
  // Recalculation step 15, after undo and after opening: hoist loads and
  // time cases rebuilt with the mode.
  virtual void vUpdateHoistLoads(CVogDoc& doc, int nMode) = 0;
  // A new design code: the load areas drop their computed loads and read them
  // again from the design-code file.
  virtual void vReloadLoadAreaLoads(CVogDoc& doc) = 0;
  // The number of time cases the project holds now.
  virtual int nGetTimeCaseCount(CVogDoc& doc) = 0;
  // Time case n (1-based) draws itself; nothing when there is no such case.
  virtual void vDrawTimeCase(CVogDoc& doc, int n, CDC* pDC, CRDrawContext* pCtx) = 0;
};

class CRDocBracingServices {
 public:
  static constexpr const char* kServiceName = "document <- bracing";
  virtual ~CRDocBracingServices() = default;
  // Recalculation step 7c: the infill sections collected once and updated.
  virtual void vUpdateInfills(CVogDoc& doc) = 0;
  // Recalculation step 14: every brace updates, then every truss its
  // strongbacks (these with the loads).
  virtual void vUpdateBracesAndStrongbacks(CVogDoc& doc) = 0;
  // Whether the bracing settings show the brace's kind.
  virtual bool bBraceShown(CVogDoc& doc, CObject* pBrace) = 0;
};

class CRDocGroupServices {
 public:
  static constexpr const char* kServiceName = "document <- drawing-object groups";
  virtual ~CRDocGroupServices() = default;
  // The members of a group of drawing objects (class code 84).
  virtual void vGetMembers(CObject* pGroup, CObArray& members) = 0;
  // A member taken out of its group and deleted; the group stays, even empty.
  virtual void vRemoveMember(CObject* pGroup, CObject* pMember) = 0;
};

class CRDocGroupmarkServices {
 public:
  static constexpr const char* kServiceName = "document <- group marks";
  virtual ~CRDocGroupmarkServices() = default;
  // Recalculation step 12 with common setting 70 on: group marks refreshed,
  // collected, merged and thinned.
  virtual void vRebuildGroupmarks(CVogDoc& doc) = 0;
};

class CRDocModuleLineServices {
 public:
  static constexpr const char* kServiceName = "document <- module lines";
  virtual ~CRDocModuleLineServices() = default;
  // Recalculation step 16: automatically labelled module lines relabelled.
  virtual void vRenumberModuleLines(CVogDoc& doc) = 0;
};

class CRDocDesignCodeServices {
 public:
  static constexpr const char* kServiceName = "document <- design codes";
  virtual ~CRDocDesignCodeServices() = default;
  // The short name of a design code (sGetCodeName).
  virtual CString sGetCodeName(int nCode) = 0;
  // The design-code file of the project ("code_" + code name + ".int").
  virtual CString sGetCodeFilePath(const CVogDoc& doc) = 0;
  // The number of a code's two-letter name as design-program files store it
  // (exact case); -1 for a name no code has.
  virtual int nCodeFromName(const CString& sName) = 0;
};

// The short name of a design code; empty while the design codes are absent.
inline CString sDocCodeName(int nCode) {
  auto* pCodes = pDocService<CRDocDesignCodeServices>();
  return pCodes ? pCodes->sGetCodeName(nCode) : CString();
}

class CRDocModelHeightServices {
 public:
  static constexpr const char* kServiceName = "document <- model height";
  virtual ~CRDocModelHeightServices() = default;
  // The highest point of walls, planes and roof planes in millimetres (dGetModelTop).
  virtual double dGetModelTop(CVogDoc& doc) = 0;
};

class CRDocPrintingServices {
 public:
  static constexpr const char* kServiceName = "document <- printing";
  virtual ~CRDocPrintingServices() = default;
  // The PDF base name with ".pdf" of a printing type (1-based) of the
  // project, numbered when the number is above 0; a name only, never a path.
  virtual CString sGetPrintoutFileName(const CVogDoc& doc, int nPrintingType, int nNumber) = 0;
  // The quotation export before a save.
  virtual void vExportQuotation(CVogDoc& doc) = 0;
};

class CRDocProjectServices {
 public:
  static constexpr const char* kServiceName = "document <- project services";
  virtual ~CRDocProjectServices() = default;
  // Stale signatures cleared before packing.
  virtual void vCheckSignatures(CVogDoc& doc) = 0;
  // The signed-in user's name while user sign-in is active, else empty.
  virtual CString sGetSignedInUser() = 0;
  // User sign-in switched on (commands 984 and 986); simple mail available (command 994).
  virtual bool bSignInActive() = 0;
  virtual bool bMailAvailable() = 0;
  // Archiving a project on closing.
  virtual bool bArchiveProject(const CString& sFolder, const CString& sName, const CString& sTarget) = 0;
  // A file the INI trace list follows; and the list closed.
  virtual void vAddIniTrace(const CString& sPath) = 0;
  virtual void vEndIniTrace() = 0;
  // The last checks after opening: bracing references, the trusses'
  // design-code settings, the final pass over walls, surfaces, trusses and braces.
  virtual void vAfterOpenChecks(CVogDoc& doc) = 0;
};

// What the DXF export of chosen objects needs of the cassettes and texts.
class CRDocObjectExportServices {
 public:
  static constexpr const char* kServiceName = "document <- cassettes (DXF export of chosen objects)";
  virtual ~CRDocObjectExportServices() = default;
  // The member trusses and braces of a cassette; nothing for another object.
  virtual void vGetCassetteMembers(CObject* pCassette, CObArray& trusses, CObArray& braces) = 0;
  // The cassette's own dimension lines (the kinds its export options switch
  // on), appended; they belong to the caller and never join the project.
  virtual void vCreateCassetteDimensions(CObject* pCassette, CObArray& lines) = 0;
  // The information text of the cassettes (members, weight and size).
  virtual CString sGetCassettesInfo(CVogDoc& doc, const CObArray& cassettes) = 0;
  // A text object made for the text at the point (left, bottom), in the
  // height and font given, drawn and discarded.
  virtual void vDrawTextOnce(CDC* pDC, CRDrawContext& ctx, const CString& sText, const CGPoint& at, double dHeight,
                             const CString& sFont) = 0;
};

// The project's separately produced pieces in the design program's general file.
class CRDocPieceServices {
 public:
  static constexpr const char* kServiceName = "document <- separate pieces";
  virtual ~CRDocPieceServices() = default;
  // Every piece into the file, or a count of 0 for a project without pieces.
  virtual void vWritePiecesKbi(CVogDoc& doc, const CString& sPath) = 0;
};
