#include "dialogs/codes/code_services.h"

#include "dialogs/codes/code_files.h"
#include "dialogs/codes/design_codes.h"
#include "document/vogdoc.h"

CString CRDesignCodesForDocument::sGetCodeName(int nCode) { return ::sGetCodeName(nCode); }

CString CRDesignCodesForDocument::sGetCodeFilePath(const CVogDoc& doc) { return doc.sGetCodeFilePath(); }

int CRDesignCodesForDocument::nCodeFromName(const CString& sName) { return ::nCodeFromName(sName); }

short CRDesignCodesForTrusses::nDefaultBuildingType() { return nGetDefaultBuildingType(); }

int CRDesignCodesForTrusses::nDefaultSnowDuration() { return nGetDefaultSnowDuration(); }

int CRDesignCodesForTrusses::nDefaultWindDuration() { return nGetDefaultWindDuration(); }
