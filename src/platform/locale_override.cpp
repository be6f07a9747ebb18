#include "platform/locale_override.h"

// The locale named does not matter here: a change is made to the calling
// thread's own locale, whichever the user has.
CGLocale::CGLocale(unsigned) {}

CString CGLocale::sGetInfo(unsigned nItem) {
  if (nItem != kLocaleDecimalSeparator) return CString();
  const lconv* pConv = localeconv();
  return CString(pConv && pConv->decimal_point ? pConv->decimal_point : "");
}

void CGLocale::vSetInfo(unsigned nItem, const CString& sText) {
  if (nItem != kLocaleDecimalSeparator || sText != ".") return;
  if (!m_mapSaved.count(nItem)) m_mapSaved[nItem] = sGetInfo(nItem);
  if (m_own) return;  // already in force
  // The thread's numbers from the C locale, everything else as it was.
  locale_t base = duplocale(uselocale(nullptr));
  if (!base) return;
  m_own = newlocale(LC_NUMERIC_MASK, "C", base);
  if (!m_own) {
    freelocale(base);
    return;
  }
  m_previous = uselocale(m_own);
}

CGLocale::~CGLocale() {
  if (!m_own) return;
  uselocale(m_previous);
  freelocale(m_own);
}
