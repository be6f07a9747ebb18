#include "walls/truss_macro_bas.h"

void CRTrussMacroBas::vGetCreatedTrusses(CObArray& out) const {
  out.RemoveAll();
  for (CObject* p : m_aCreated)
    if (p) out.Add(p);
}
