#include "model/print_color.h"

#include "model/colors.h"
#include "platform/archive.h"

COLORREF CRPrintColor::nGetDrawColor(int nDefaultColor) const {
  return m_bOwnColor ? m_nColor : ::nGetColor(nDefaultColor, false, -1);
}

void CRPrintColor::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(m_bOwnColor ? 1 : 0);
    ar << static_cast<BYTE>(GetRValue(m_nColor)) << static_cast<BYTE>(GetGValue(m_nColor))
       << static_cast<BYTE>(GetBValue(m_nColor));
  } else {
    int nOwn = 0;
    BYTE r = 0, g = 0, b = 0;
    ar >> nOwn >> r >> g >> b;
    m_bOwnColor = nOwn != 0;
    m_nColor = RGB(r, g, b);
  }
}
