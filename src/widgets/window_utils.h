// Functions that reach across windows: messages to every view, finding an
// open document, bringing a window to the front, waiting for the mouse
// button, letting the cursor wrap around a window while dragging, the cursor
// over the plan view, and the printable page. The view and document ones go
// through the widget link (the shell owns the documents and views).
#pragma once

#include <cstdint>

#include "platform/tstring.h"
#include "platform/types.h"

class QWidget;

void vSendToAllViews(bool bPost, UINT nMessage, std::uintptr_t wParam, std::intptr_t lParam);
bool bFindDocument(const CString& path, bool bActivate);
// The cursor as a model point of the active plan view; whether it lies in the view.
bool bCursorInView(double& x, double& y);

// Raises and activates the target window; nothing when either window is
// missing or the target is in front already.
void vBringToForeground(QWidget* pOwn, QWidget* pTarget);
// The top-level window of that class (its Qt class name) raised with the target.
void vBringClassToForeground(const char* pszClassName, QWidget* pTarget);
// Waits while the primary mouse button is held, then drops pending mouse input.
void vWaitMouseRelease();

// The point wrapped to the opposite edge of the rectangle shrunk by the margin
// when it lies at or beyond an edge (y first, then x).
CPoint ptWrapPoint(int x, int y, const CRect& rcClient, int nMargin);
// The same on a window's client area; when the point changed, the screen
// cursor moves there. Answers the point, changed or not.
CPoint ptWrapCursor(int x, int y, QWidget* pWnd, int nMargin);

// The printable area of the default printer in 0.1 mm for the orientation
// (1 portrait, 2 landscape), y growing upwards: (0, 0, width, -height).
CRect rcGetPrintableArea(int nOrientation);
