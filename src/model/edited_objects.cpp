/*
 * Appends the selection or pSelf, keeping what objects already holds.
 */
#include "model/edited_objects.h"

void vGetEditedObjects(CObject* pSelf, const CObArray* pSel, CObArray& objects) {
  if (pSel && pSel->GetSize() > 0)
    objects.Append(*pSel);
  else
    objects.Add(pSelf);
}
