/*
 * Passes the document's and the trusses' questions about design codes on to the free functions and
 * the document, keeping no state of its own.
 */
#include "dialogs/codes/code_services.h"

#include "dialogs/codes/code_files.h"
#include "dialogs/codes/design_codes.h"
#include "document/vogdoc.h"

// The leading :: is needed: without it the name would find this method again and recurse without
// end.
CString CRDesignCodesForDocument::sGetCodeName(int nCode) { return ::sGetCodeName(nCode); }

CString CRDesignCodesForDocument::sGetCodeFilePath(const CVogDoc& doc) { return doc.sGetCodeFilePath(); }

int CRDesignCodesForDocument::nCodeFromName(const CString& sName) { return ::nCodeFromName(sName); }

short CRDesignCodesForTrusses::nDefaultBuildingType(const CVogDoc* pDoc) { return nGetDefaultBuildingType(pDoc); }

int CRDesignCodesForTrusses::nDefaultSnowDuration(const CVogDoc* pDoc) { return nGetDefaultSnowDuration(pDoc); }

int CRDesignCodesForTrusses::nDefaultWindDuration(const CVogDoc* pDoc) { return nGetDefaultWindDuration(pDoc); }
