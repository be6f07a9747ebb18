/*
 * Holds the one table of function pointers through which the document calls work done by libraries
 * above it, and reports which of them are filled. Libraries write their functions into the object
 * that Get() returns, and document code reads the same object, so installing has to come before
 * the first use. The walk below only tests the pointers against null and never calls the functions
 * behind them.
 */
#include "document/doc_seams.h"

// The object is built on the first call, so it is ready even when another static initializer asks
// for it, and it lasts until the program ends. Its members start as null through their
// initializers in the header. The reference is not const because installers assign through it; a
// later assignment to the same member replaces the earlier one. Only the construction is guarded
// against concurrent calls, not later reads and writes of the members.
CRDocSeams& CRDocSeams::Get() {
  static CRDocSeams seams;
  return seams;
}

// fn is a plain function pointer and cannot carry captured state, so pContext is handed to it
// untouched with each call. To count the empty entries, for example, pass the address of an int
// and let fn add one whenever bInstalled is false. fn is called without a test and must not be
// null; pContext may be null if fn does not use it.
void vForEachDocSeam(void (*fn)(const char* pszName, bool bInstalled, const char* pszWaitsFor, void* pContext),
                     void* pContext) {
  const CRDocSeams& s = CRDocSeams::Get();
  // The entries have different signatures and so cannot share one array as pointers; each is
  // reduced to its name and a yes or no.
  struct Entry {
    const char* pszName;
    // Taken when the table is built, so an entry that fn installs during the walk is still
    // reported as it was before.
    bool bInstalled;
    // Text for the reader of the report; nothing here compares it or acts on it. Like the name, it
    // is a string literal, so fn may keep the pointer after the call.
    const char* pszWaitsFor;
  };
  // The rows are written by hand: a new member of CRDocSeams needs its own row, or the walk says
  // nothing about it, and the name in quotes must match the member tested beside it. The array is
  // deliberately not static, since it has to be filled anew on each call; a static one would keep
  // reporting the state of the first call. With pfnUpdateWalls unset, the first row becomes
  // "pfnUpdateWalls", false, "walls".
  const Entry entries[] = {
      {"pfnUpdateWalls", s.pfnUpdateWalls != nullptr, "walls"},
      {"pfnUpdateRoofSurfaces", s.pfnUpdateRoofSurfaces != nullptr, "roof"},
      {"pfnUpdateWallRanges", s.pfnUpdateWallRanges != nullptr, "walls"},
      {"pfnDistributeHoistLoads", s.pfnDistributeHoistLoads != nullptr, "loads"},
      {"pfnTrimTrussesAtOpenings", s.pfnTrimTrussesAtOpenings != nullptr, "walls (openings)"},
      {"pfnUpdateInfills", s.pfnUpdateInfills != nullptr, "bracing"},
      {"pfnMatchSideTrusses", s.pfnMatchSideTrusses != nullptr, "walls (openings)"},
      {"pfnRefitTrusses", s.pfnRefitTrusses != nullptr, "truss"},
      {"pfnPlaceFullHeight", s.pfnPlaceFullHeight != nullptr, "truss placement"},
      {"pfnUpdateTrussPairs", s.pfnUpdateTrussPairs != nullptr, "truss pairs"},
      {"pfnRebuildTrussLinks", s.pfnRebuildTrussLinks != nullptr, "truss lists"},
      {"pfnRemoveInvalidMLines", s.pfnRemoveInvalidMLines != nullptr, "annotation"},
      {"pfnRebuildGroupmarks", s.pfnRebuildGroupmarks != nullptr, "annotation"},
      {"pfnUpdate3DObjects", s.pfnUpdate3DObjects != nullptr, "3-D view"},
      {"pfnUpdateBracesAndStrongbacks", s.pfnUpdateBracesAndStrongbacks != nullptr, "bracing, loads"},
      {"pfnUpdateHoistLoads", s.pfnUpdateHoistLoads != nullptr, "loads"},
      {"pfnRenumberModuleLines", s.pfnRenumberModuleLines != nullptr, "annotation"},
      {"pfnBeforeReload", s.pfnBeforeReload != nullptr, "shell, commands"},
      {"pfnAfterReload", s.pfnAfterReload != nullptr, "shell, commands"},
      {"pfnUpdateAllViews", s.pfnUpdateAllViews != nullptr, "views"},
      {"pfnRebuildKbpOrder", s.pfnRebuildKbpOrder != nullptr, "exchange"},
      {"pfnRefreshAfterUndo", s.pfnRefreshAfterUndo != nullptr, "shell"},
      {"pfnCommandAllowsUndo", s.pfnCommandAllowsUndo != nullptr, "commands"},
      {"pfnOfferDeleteDesignFiles", s.pfnOfferDeleteDesignFiles != nullptr, "truss lists"},
      {"pfnCollectDesignFiles", s.pfnCollectDesignFiles != nullptr, "truss, exchange"},
      {"pfnCollectTextureNames", s.pfnCollectTextureNames != nullptr, "walls, roof"},
      {"pfnCollectPrintFiles", s.pfnCollectPrintFiles != nullptr, "printing"},
      {"pfnLogoName", s.pfnLogoName != nullptr, "printing"},
      {"pfnCheckSignatures", s.pfnCheckSignatures != nullptr, "project services (users)"},
      {"pfnCollectPdfNames", s.pfnCollectPdfNames != nullptr, "truss"},
      {"pfnSignedInUser", s.pfnSignedInUser != nullptr, "project services (users)"},
      {"pfnRotateBackups", s.pfnRotateBackups != nullptr, "shell (autosave)"},
      {"pfnCommandMayDelete", s.pfnCommandMayDelete != nullptr, "commands"},
      {"pfnGroupMembers", s.pfnGroupMembers != nullptr, "annotation (groups)"},
      {"pfnGroupRemoveMember", s.pfnGroupRemoveMember != nullptr, "annotation (groups)"},
      {"pfnPostCommand", s.pfnPostCommand != nullptr, "shell"},
      {"pfnTrussStacking", s.pfnTrussStacking != nullptr, "truss"},
      {"pfnTrussShown", s.pfnTrussShown != nullptr, "truss"},
      {"pfnCollectLimitLines", s.pfnCollectLimitLines != nullptr, "roof"},
      {"pfnCollectSurfacesOfType", s.pfnCollectSurfacesOfType != nullptr, "roof"},
      {"pfnBraceShown", s.pfnBraceShown != nullptr, "bracing"},
      {"pfnExportQuotation", s.pfnExportQuotation != nullptr, "printing (quotation)"},
      {"pfnGeneralKbiPath", s.pfnGeneralKbiPath != nullptr, "exchange"},
      {"pfnNewWallType", s.pfnNewWallType != nullptr, "walls"},
      {"pfnStatusText", s.pfnStatusText != nullptr, "shell"},
      {"pfnPrintLanguage", s.pfnPrintLanguage != nullptr, "printing"},
      {"pfnPrintoutFileName", s.pfnPrintoutFileName != nullptr, "printing"},
      {"pfnArchiveProject", s.pfnArchiveProject != nullptr, "project services (archives)"},
      {"pfnGetTrussFacts", s.pfnGetTrussFacts != nullptr, "truss"},
      {"pfnTrussHasKbiFile", s.pfnTrussHasKbiFile != nullptr, "truss"},
      {"pfnClearSpecialFlag", s.pfnClearSpecialFlag != nullptr, "truss"},
      {"pfnGetTrussPlace", s.pfnGetTrussPlace != nullptr, "truss (its outer line)"},
      {"pfnChamferWarning", s.pfnChamferWarning != nullptr, "the program's root (chamfer warning dialog)"},
      {"pfnGetVariants", s.pfnGetVariants != nullptr, "truss lists"},
      {"pfnVariantListText", s.pfnVariantListText != nullptr, "truss lists"},
      {"pfnReadDesignStatuses", s.pfnReadDesignStatuses != nullptr, "truss"},
      {"pfnCollectDetailLayerCopies", s.pfnCollectDetailLayerCopies != nullptr, "printing (page details)"},
      {"pfnCollectBookmarkLayerCopies", s.pfnCollectBookmarkLayerCopies != nullptr, "3-D view (bookmarks)"},
      {"pfnSignInActive", s.pfnSignInActive != nullptr, "project services (users)"},
      {"pfnMailAvailable", s.pfnMailAvailable != nullptr, "project services (mail)"},
      {"pfnAddIniTrace", s.pfnAddIniTrace != nullptr, "project services (INI trace)"},
      {"pfnEndIniTrace", s.pfnEndIniTrace != nullptr, "project services (INI trace)"},
      {"pfnVariantKbiPath", s.pfnVariantKbiPath != nullptr, "exchange"},
      {"pfnCheckKbiFiles", s.pfnCheckKbiFiles != nullptr, "truss"},
      {"pfnReadTrussKbi", s.pfnReadTrussKbi != nullptr, "exchange"},
      {"pfnDesignStatuses", s.pfnDesignStatuses != nullptr, "truss"},
      {"pfnUpdateByMark", s.pfnUpdateByMark != nullptr, "truss"},
      {"pfnReloadKbiData", s.pfnReloadKbiData != nullptr, "exchange"},
      {"pfnAfterOpenChecks", s.pfnAfterOpenChecks != nullptr, "bracing, truss lists, project services"},
      {"pfnFirstViewShows", s.pfnFirstViewShows != nullptr, "views"},
      {"pfnTestFlag", s.pfnTestFlag != nullptr, "shell"},
      {"pfnReloadLoadAreaLoads", s.pfnReloadLoadAreaLoads != nullptr, "loads"},
      {"pfnWriteWallMacros", s.pfnWriteWallMacros != nullptr, "walls"},
      {"pfnWriteRoofMacros", s.pfnWriteRoofMacros != nullptr, "roof"},
      {"pfnWriteTextMacros", s.pfnWriteTextMacros != nullptr, "annotation"},
  };
  // The calls follow the order of the rows, and the loop takes its length from the array, so an
  // added row needs no other change. fn returns nothing and cannot end the walk early; a result
  // has to be gathered through pContext.
  for (const Entry& e : entries) fn(e.pszName, e.bInstalled, e.pszWaitsFor, pContext);
}
