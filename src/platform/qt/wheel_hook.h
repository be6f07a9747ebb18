// Makes the mouse wheel scroll the spreadsheet control.
//
// The application turns the hook on at start-up and off at exit. While it is
// on, a vertical wheel turn over a widget whose class or object name is
// "va32Spread25" (any letter case) scrolls that widget three single steps
// instead: down when the wheel turns towards the user, up otherwise.
#pragma once

class QEvent;
class QObject;

void vSetWheelHook(bool bOn);

// The hook itself: 1 when it consumed the event, 0 when the event passes on.
int nWheelHookProc(QObject* pTarget, QEvent* pEvent);
