// What the editing commands share about the selection they work on: taking
// it over from the document, and going back to the selection command.
#pragma once

#include <memory>

#include "platform/types.h"

class CDC;
class CRDrawContext;
class CRSelAr;
class CVogDoc;

// Takes the selected objects of the kind filter (all with filter 0) out of
// the document's selection into a new selection of the same kind; null when
// nothing is left to hand over. The filter is used up.
CRSelAr* pTakeSelection(CVogDoc* pDoc, UINT nCmd);

// A one-shot editing command is done: after its 32814, the selection command
// it was started from (32771 or 32840) is started again.
void vReturnToSelection(UINT nPrevID);

// Draws the taken selection marked as selected (nothing without one).
void vDrawTaken(const std::unique_ptr<CRSelAr>& pSel, CDC* pDC, CRDrawContext* pCtx);
// The command ends: its objects are deselected and the taken selection goes.
void vLetGoTaken(std::unique_ptr<CRSelAr>& pSel);
