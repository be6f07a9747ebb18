// The objects a property dialog edits.
#pragma once

#include "platform/collections.h"

class CObject;

// The objects a property dialog opened on pSelf edits: the selection when one
// is given and not empty, else pSelf alone.
void vGetEditedObjects(CObject* pSelf, const CObArray* pSel, CObArray& objects);
