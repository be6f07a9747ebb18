#include "loads/support_pick.h"

#include "truss/truss.h"

CString sSupportPickLine(const CRSupportPick& pick) {
  CString s = CString::Formatted("%.0f mm (%s; %.0f mm)", pick.m_pnt.z,
                                 pick.m_pTruss ? pick.m_pTruss->sGetDesignName().c_str() : "", pick.m_dWidth);
  if (pick.m_pReceiver)
    s += CString::Formatted(" %s> %s", pick.m_bAutomatic ? "-" : "=", pick.m_pReceiver->sGetDesignName().c_str());
  return s;
}
