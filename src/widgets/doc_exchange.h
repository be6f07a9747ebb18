// Dialog data exchange straight to a project's common settings (the project
// the page works on, whichever is active), so that preference pages need no
// member variable per setting; and a combo box bound to an integer through
// its items' data.
//
// Each function does nothing when the dialog has no control of that id.
#pragma once

#include "platform/qt/ddx.h"

class CVogDoc;

// Edit text <-> 16-bit common setting. A typed number that does not fit 16 bits
// is refused with a message, and the setting keeps its value.
void DDX_DocShort(CDataExchange* pDX, CVogDoc& doc, int nIDC, int nSetting);
// Check state (0, 1, 2 for indeterminate) <-> 16-bit common setting.
void DDX_DocCheck(CDataExchange* pDX, CVogDoc& doc, int nIDC, int nSetting);
// Check box <-> on/off common setting.
void DDX_DocBool(CDataExchange* pDX, CVogDoc& doc, int nIDC, int nSetting);
// Combo selection index (-1 for none) <-> 16-bit common setting.
void DDX_DocComboSel(CDataExchange* pDX, CVogDoc& doc, int nIDC, int nSetting);
// Combo item data of the selection (-1 for none) <-> integer.
void DDX_ComboData(CDataExchange* pDX, int nIDC, int& value);
