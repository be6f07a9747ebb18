#include "truss/truss.h"

CString CRTruss::sGetGroup() const { return m_sGroupName; }

void CRTruss::vSetGroup(const CString& sGroup) { m_sGroupName = sGroup; }
