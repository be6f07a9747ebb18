// The fonts of texts drawn in the plan: a height in model units turned into
// pixels of the view, an angle, a weight kind and a face.
#pragma once

#include "platform/dc.h"
#include "platform/tstring.h"

class CGViewTransform;

// Pixels of a model height in the view: |x| of (height, 0) minus that of (0, 0).
int nModelToPixelHeight(double dHeight, const CDC& dc, const CGViewTransform& transform);

// The font of a drawing text: cell height from the model height (at least one
// pixel), escapement and orientation along the angle (degrees counter-clockwise,
// as the device turns texts), weight 400, 700 for kind 1, 100 for kind 2; the
// face with leading blanks removed, cut to 31 characters, "Arial" when empty.
CFont vCreateTextFont(const CDC& dc, const CGViewTransform& transform, double dHeight, double dAngle, int nUnderline,
                      int nWeightKind, bool bItalic, const CString& sFace);
// The same with the face of a type: 1 "Times New Roman", 2 "Arial", 3 "Symbol",
// any other "Arial"; italic off.
CFont vCreateTypeFont(const CDC& dc, const CGViewTransform& transform, double dHeight, double dAngle, int nUnderline,
                      int nWeightKind, int nType);
// The same fonts, kept on this thread until its next asking for one: for a
// caller that selects it at once, without a copy of its own (a plan asks for
// a label's font thousands of times a paint).
const CFont& TextFontOf(const CDC& dc, const CGViewTransform& transform, double dHeight, double dAngle, int nUnderline,
                        int nWeightKind, bool bItalic, const CString& sFace);
const CFont& TypeFontOf(const CDC& dc, const CGViewTransform& transform, double dHeight, double dAngle, int nUnderline,
                        int nWeightKind, int nType);
