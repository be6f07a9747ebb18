// Stand-ins for the document's services (document/doc_services.h): each
// answers nothing and does nothing, so that a test derives from the one it
// needs and overrides only what it looks at, then installs it for a scope
// with TRServiceScope. CRDocServicesOut takes every document service out for
// a scope, as in a program that has none of those subsystems.
#pragma once

#include <tuple>
#include <vector>

#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "platform/service.h"

namespace docdoubles {

// The doubles here derive from the document's service interfaces and hold no state, apart from the
// shell double, which keeps a list of texts and a settable answer. Queries return an empty, zero,
// null or false value, except for a name lookup that gives -1 and two command questions that give
// true. Arguments passed by reference are never written. The scope class at the end uses none of
// the doubles: it installs null pointers, so code under test meets no service at all instead of
// one that does nothing.
class CWalls : public CRDocWallServices {
 public:
  void vUpdateWalls(CVogDoc&) override {}
  void vUpdateWallRanges(CVogDoc&) override {}
  void vStoreMacroDefaults(CVogDoc&) override {}
  void vWriteWallMacros(CVogDoc&, CStdioFile&) override {}
};

class CRoof : public CRDocRoofServices {
 public:
  void vUpdateRoofSurfaces(CVogDoc&) override {}
  void vStoreMacroDefaults(CVogDoc&) override {}
  void vWriteRoofMacros(CVogDoc&, CStdioFile&) override {}
};

class CTrusses : public CRDocTrussServices {
 public:
  // False comes back with the facts record unwritten, so the caller's values stand as they were.
  // An override that returns true has to fill the record itself.
  bool bGetTrussFacts(CObject*, CRTrussFacts&) override { return false; }
  bool bTrussHasKbiFile(CVogDoc&, CObject*) override { return false; }
  void vClearSpecialFlag(CObject*) override {}
  void vReadDesignStatuses(CVogDoc&) override {}
  void vSetSteelBeamPlateUsed(CVogDoc&) override {}
  void vDrawTrussProfile(CDC*, CRDrawContext&, CObject*, CGPoint&) override {}
  // Null is the answer for every object passed in, so code that follows the link gets nothing to
  // dereference.
  CObject* pGetLoadLineTruss(CObject*) override { return nullptr; }
  bool bIsTransferFree(CObject*, const CObArray&) override { return false; }
};

class CAnnotation : public CRDocAnnotationServices {
 public:
  void vRemoveInvalidMLines(CVogDoc&) override {}
  void vWriteTextMacros(CVogDoc&, CStdioFile&) override {}
  // The line type values stay as the caller made them, whatever number is asked for; only the
  // false result tells that nothing was found.
  bool bGetLineType(CVogDoc&, int, CRLineTypeValues&) override { return false; }
  // Five of the interfaces have a call of this name. With their doubles installed none of them
  // sets anything, so the document keeps the values it held before the call.
  void vNewDocumentDefaults(CVogDoc&) override {}
};

class C3DObjects : public CRDoc3DObjectServices {
 public:
  void vUpdate3DObjects(CVogDoc&) override {}
  void vClearSettingsPoints(CVogDoc&) override {}
};

class COpenings : public CRDocOpeningServices {
 public:
  void vTrimTrussesAtOpenings(CVogDoc&) override {}
  void vMatchSideTrusses(CVogDoc&) override {}
};

class CRoofQueries : public CRDocRoofQueryServices {
 public:
  // Collecting here neither appends nor clears: an array that comes in with two entries leaves
  // with the same two. The other collecting calls in these doubles behave alike.
  void vCollectLimitLines(CVogDoc&, CObArray&) override {}
  void vCollectSurfacesOfType(CVogDoc&, int, CObArray&) override {}
  void vCollectTextureNames(CVogDoc&, CStringArray&) override {}
};

class CTrussGeometry : public CRDocTrussGeometryServices {
 public:
  void vRefitTrusses(CVogDoc&, int) override {}
  bool bGetTrussPlace(CObject*, CRTrussPlace&) override { return false; }
  bool bTrussStacking(CVogDoc&, CObject*, bool) override { return false; }
  // False for every pair of arguments. A test whose code skips trusses that are not shown must
  // override this, or it may pass without looking at one.
  bool bTrussShown(const CObject*, CObject*) override { return false; }
  void vDropAttached(CVogDoc&) override {}
  void vDropPair(CVogDoc&, CObject*) override {}
};

class CTrussDesign : public CRDocTrussDesignServices {
 public:
  void vCollectDesignFiles(CVogDoc&, CStringArray&) override {}
  void vCollectPdfNames(CVogDoc&, CStringArray&, CStringArray&) override {}
  void vCheckKbiFiles(CVogDoc&) override {}
  void vDesignStatuses(CVogDoc&, bool) override {}
  void vUpdateByMark(CVogDoc&) override {}
};

class CExchange : public CRDocExchangeServices {
 public:
  void vRebuildKbpOrder(CVogDoc&) override {}
  // An empty path, not a placeholder name, so a test that needs a file on disk has to override
  // this and supply its own.
  CString sGetGeneralKbiPath(CVogDoc&) override { return CString(); }
  CString sGetVariantKbiPath(CVogDoc&, const CString&) override { return CString(); }
  void vReadTrussKbi(CVogDoc&, CObject*) override {}
  void vReloadKbiData(CVogDoc&, const CString&) override {}
  void vReloadAllKbiData(CVogDoc&) override {}
  void vDrawMetalWork(CVogDoc&, CDC*, CRDrawContext*, CObject*) override {}
  void vClearTrussCaches(CVogDoc&) override {}
};

class CMarkFormats : public CRDocMarkFormatServices {
 public:
  // Takes nothing from the archive, so the read position is the same after the call as before it.
  void vFormatsAfterRead(CVogDoc&, CArchive&) override {}
  void vSetFormatText(CVogDoc&, int, int, const CString&) override {}
  void vNewDocumentDefaults(CVogDoc&) override {}
};

class CTrussLists : public CRDocTrussListServices {
 public:
  void vRebuildTrussLinks(CVogDoc&) override {}
  void vPlaceFullHeight(CVogDoc&) override {}
  void vUpdateTrussPairs(CVogDoc&) override {}
  void vOfferDeleteDesignFiles(CVogDoc&) override {}
  void vGetVariants(const CObArray&, CStringArray&) override {}
  CString sVariantListText(CVogDoc&, const CObArray&, const CString&) override { return CString(); }
};

class CDesignRecords : public CRDocDesignRecordServices {
 public:
  // This call and its counterpart below both copy nothing, so a round trip through the two leaves
  // the document's values unchanged.
  void vWindToCommon(CVogDoc&) override {}
  void vCommonToWind(CVogDoc&) override {}
  // Zero for every index, so a test cannot tell a value that is missing from one that is really 0
  // unless it overrides this.
  int nGetDimensionValue(CVogDoc&, int) override { return 0; }
  double dGetDeadLoadValue(CVogDoc&, int) override { return 0; }
  void vDimensionsCodeDefaults(CVogDoc&) override {}
  void vNewDocumentDefaults(CVogDoc&) override {}
};

class CLoads : public CRDocLoadServices {
 public:
  void vDistributeHoistLoads(CVogDoc&) override {}
  void vUpdateHoistLoads(CVogDoc&, int) override {}
  void vReloadLoadAreaLoads(CVogDoc&) override {}
  // With a count of 0, a loop from 0 up to the count makes no pass and never reaches
  // vDrawTimeCase.
  int nGetTimeCaseCount(CVogDoc&) override { return 0; }
  void vDrawTimeCase(CVogDoc&, int, CDC*, CRDrawContext*) override {}
};

class CBracing : public CRDocBracingServices {
 public:
  void vUpdateInfills(CVogDoc&) override {}
  void vUpdateBracesAndStrongbacks(CVogDoc&) override {}
  bool bBraceShown(CVogDoc&, CObject*) override { return false; }
};

class CBracingRecords : public CRDocBracingRecordServices {
 public:
  // Neither writes nor reads a byte, so storing and loading agree with each other under this
  // double. Bytes stored by an implementation that does write must be loaded by one that reads
  // them, or the fields after them are read from the wrong place.
  void vSerializeInfills(CVogDoc&, CArchive&) override {}
  void vSerializeBraces(CVogDoc&, CArchive&) override {}
  void vBattenDefaults(CVogDoc&, int) override {}
  void vValidateBraceSettings(CVogDoc&) override {}
  void vNewDocumentDefaults(CVogDoc&) override {}
};

class CGroups : public CRDocGroupServices {
 public:
  // The array is not emptied, so members left from an earlier call would still be in it.
  void vGetMembers(CObject*, CObArray&) override {}
  void vRemoveMember(CObject*, CObject*) override {}
};

class CGroupmarks : public CRDocGroupmarkServices {
 public:
  void vRebuildGroupmarks(CVogDoc&) override {}
};

class CModuleLines : public CRDocModuleLineServices {
 public:
  void vRenumberModuleLines(CVogDoc&) override {}
};

class CDesignCodes : public CRDocDesignCodeServices {
 public:
  CString sGetCodeName(int) override { return CString(); }
  CString sGetCodeFilePath(const CVogDoc&) override { return CString(); }
  // -1 for every name, which keeps the answer apart from a code numbered 0.
  int nCodeFromName(const CString&) override { return -1; }
};

class CModelHeight : public CRDocModelHeightServices {
 public:
  double dGetModelTop(CVogDoc&) override { return 0; }
};

class C3DView : public CRDoc3DViewServices {
 public:
  void vCollectBookmarkLayerCopies(CVogDoc&, std::vector<CRLayerCopy>&) override {}
};

class CPrintRecord : public CRDocPrintRecordServices {
 public:
  CString sGetLogoName(CVogDoc&) override { return CString(); }
  void vSetLogoName(CVogDoc&, const CString&) override {}
  // Neither the flag nor the scale is assigned. A caller that reads them after a false result sees
  // its own starting values, so it has to initialise them.
  bool bGetPrintScale(CVogDoc&, bool&, double&) override { return false; }
  void vSetFoundPrintScale(CVogDoc&, double) override {}
  void vFixOldPrintRecord(CVogDoc&) override {}
  CString sGetPrintLanguage(const CVogDoc&) override { return CString(); }
  void vCollectPrintFiles(CVogDoc&, CStringArray&) override {}
  void vSetPricingLinks(CVogDoc&) override {}
  void vNewDocumentDefaults(CVogDoc&) override {}
};

class CDetails : public CRDocDetailServices {
 public:
  void vCollectDetailLayerCopies(CVogDoc&, std::vector<CRLayerCopy>&) override {}
};

class CPrinting : public CRDocPrintingServices {
 public:
  CString sGetPrintoutFileName(const CVogDoc&, int, int) override { return CString(); }
  void vExportQuotation(CVogDoc&) override {}
};

class CProjectServices : public CRDocProjectServices {
 public:
  void vCheckSignatures(CVogDoc&) override {}
  // The empty user name agrees with bSignInActive below, which says false; a test that overrides
  // one will usually want to override both.
  CString sGetSignedInUser() override { return CString(); }
  bool bSignInActive() override { return false; }
  bool bMailAvailable() override { return false; }
  // False is given without touching the disk, so the calling code takes its path for an archive
  // that was not made.
  bool bArchiveProject(const CString&, const CString&, const CString&) override { return false; }
  void vAddIniTrace(const CString&) override {}
  void vEndIniTrace() override {}
  void vAfterOpenChecks(CVogDoc&) override {}
};

class CCommands : public CRDocCommandServices {
 public:
  // This and bCommandMayDelete answer true, unlike the other yes-or-no doubles, so undo and
  // deletion go ahead unless a test overrides them to refuse.
  bool bCommandAllowsUndo() override { return true; }
  bool bCommandMayDelete(CObject*) override { return true; }
  void vBeforeReload(CVogDoc&) override {}
  void vAfterReload(CVogDoc&) override {}
  void vRefreshAfterUndo(CVogDoc&) override {}
};

// A shell that records the chamfer warnings it is shown and answers as the
// user would: m_bSilence asks for no more.
class CWarningShell final : public CRNoDocShell {
 public:
  // The text is stored before the answer is given, so the warning that is silenced is itself in
  // the list. Silencing is left to the caller: three calls with m_bSilence true still record three
  // texts, while a caller that heeds the first answer leaves one.
  bool bChamferWarning(const CString& sText) override {
    m_shown.push_back(sText);
    return m_bSilence;
  }
  // Texts in the order they were shown, repeats included. Nothing here clears the list, so a test
  // with several steps on one shell clears it or compares sizes.
  std::vector<CString> m_shown;
  // Read at each call, so a test can change the answer between two warnings.
  bool m_bSilence = false;
};

}  // namespace docdoubles

// Every service of the document out while the scope lives; what was
// installed before comes back at its end.
class CRDocServicesOut {
 public:
  // Provided, so that a test may hold a const one.
  CRDocServicesOut() {}
  // A copy would hold a second set of scopes and put the earlier services back twice. Deleting the
  // copy operations also leaves the class without implicit moves, so the scopes end exactly where
  // the object was made.
  CRDocServicesOut(const CRDocServicesOut&) = delete;
  CRDocServicesOut& operator=(const CRDocServicesOut&) = delete;

 private:
  // Turns a list of interfaces into a tuple with one scope for each, so that a single member opens
  // them all and its destruction closes them all.
  template <class... I>
  using Scopes = std::tuple<TRServiceScope<I>...>;
  // Each interface is named once, so no scope restores over another of the same type. The 34
  // interfaces need 34 null pointers below: adding an interface takes one more nullptr, and
  // unequal counts do not compile. A service that a test installs while this object lives must
  // have its own scope end first, as nested local objects do.
  Scopes<CRDocWallServices, CRDocRoofServices, CRDocTrussServices, CRDocAnnotationServices, CRDoc3DObjectServices,
         CRDocOpeningServices, CRDocRoofQueryServices, CRDocTrussGeometryServices, CRDocTrussDesignServices,
         CRDocExchangeServices, CRDocMarkFormatServices, CRDocTrussListServices, CRDocDesignRecordServices,
         CRDocLoadServices, CRDocBracingServices, CRDocBracingRecordServices, CRDocGroupServices,
         CRDocGroupmarkServices, CRDocModuleLineServices, CRDocDesignCodeServices, CRDocModelHeightServices,
         CRDoc3DViewServices, CRDocPrintRecordServices, CRDocDetailServices, CRDocPrintingServices,
         CRDocProjectServices, CRDocShellServices, CRDocFrameLink, CRDocDialogServices, CRDocCommandServices,
         CRDocCacheServices, CRDocNewProjectServices, CRDocWallTypeDialog, CRDocPreviewServices>
      m_scopes{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
};
