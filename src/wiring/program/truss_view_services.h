// What the trusses and walls ask of the program's views: the wall a plan
// view shows at a point, and the truss whose member a 3-D pick hit.
#pragma once

#include "opengl/pick.h"

class CRTruss;
class CVogDoc;

// Idempotent.
void vInstallTrussViewServices();

// The truss of the document whose member or connector plate is the key; null when none.
CRTruss* pTrussOfMember(CVogDoc* pDoc, CRTriangleKey pMember);
