// What the commands that lay truss macros share: running the truss-macro
// dialog for a macro, the steps after a macro made trusses, the temporary
// roof planes of points entered by hand, and the offer of intermediate beams
// for new attic trusses.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/types.h"

class CObArray;
class CObject;
class CRInpPntOrHeight;
class CRRoofPlane;
class CRPlaneMacroBas;
class CRTrussMacroBas;
class CRWallMacroBas;
class CRTrussMacroDlg;
class CVogDoc;

// Runs the truss-macro dialog in the mode (0 standalone, 3 floor ...) and
// answers its end code; the macro chosen with OK goes to pChosen. prepare
// sets up the dialog before it runs (guide steps, a plane macro's part).
int nRunTrussMacroDialog(CVogDoc* pDoc, int nMode, std::unique_ptr<CRTrussMacroBas>& pChosen,
                         const std::function<void(CRTrussMacroDlg&)>& prepare = nullptr);

// Runs the roof-plane-macro dialog in guide mode for the wall macro and
// answers its end code; the macro it made (may be none) goes to pChosen,
// which it replaces, with the wall macro set.
int nRunGuidePlaneMacroDialog(CVogDoc* pDoc, CRWallMacroBas* pWallMacro, std::unique_ptr<CRPlaneMacroBas>& pChosen);

// Each truss macro (empty places skipped) linked to the one before it and built, in order.
void vLinkAndBuildTrussMacros(const std::vector<std::unique_ptr<CRTrussMacroBas>>& macros);

// Recalculates with the kind while common short 151 is held at 0.
void vRecalcHolding151(CVogDoc& doc, int nKind);

// A macro's new trusses against the project: with common setting 152 on and
// the macro's fit-to-links flag set they are fitted to their links and
// matched; then the design files of marks only they use are offered for
// deletion, and their design results and status are read back.
void vSettleMacroTrusses(CVogDoc& doc, const CObArray& trusses, bool bFitAndMatch);

// True when the array holds roof planes and every one of them is closed.
bool bAllPlanesValid(const CObArray& planes);
// Raises both base heights of every surface of a roof plane by the height.
void vLiftPlaneSurfaces(CObject& plane, double dHeight);
// Every roof surface of the document updates itself; then the document is
// recalculated with kind 3.
void vUpdateDocSurfaces(CVogDoc& doc);

// With common settings 147 and 196 on and a roof height (real 9) of at least
// 601: the new attic trusses among the trusses; asked (message 64936), they
// become the selection and the intermediate-beam command is posted. True
// when that command was posted.
bool bAskAtticBeams(CVogDoc& doc, const CObArray& trusses);

// The point-or-height input of a roof's height step with the value it
// offers and, when the walls under the roof plane give them, the plane's two
// eaves heights.
CRInpPntOrHeight* pNewPntOrHeightInput(CVogDoc* pDoc, UINT nPrompt, double dValue, const CRRoofPlane* pPlane);

// Catalogue ids and commands the macro commands share.
enum : UINT {
  IDS_MACRO_ATTIC_BEAMS = 64936,      // make intermediate beams for the new attic trusses?
  IDS_MACRO_FUNCTION_BUTTON = 64546,  // the function button's text: enter points by hand
};
