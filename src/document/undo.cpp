#include "document/undo.h"

CRUndoStack::~CRUndoStack() { vClear(); }

// No snapshot is kept yet: clearing only resets the position.
void CRUndoStack::vClear() { m_nInd = 0; }
