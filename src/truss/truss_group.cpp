#include "truss/truss.h"

// The group name is the free text stored with the truss (its sort key): it
// travels in the placed-truss record from file version 139 on and goes with
// every copy, so the quotation and the cut bills find the groups a macro or
// the user gave after the project was saved and opened again.
CString CRTruss::sGetGroup() const { return m_sSortKey; }

void CRTruss::vSetGroup(const CString& sGroup) { m_sSortKey = sGroup; }
