// CRInputEvent: what an input hands on to the current command when its value
// is complete, and what the menus, the command bar and macro files hand to it
// directly: the step it asks for (next step, Enter, Esc ...) and the finished
// value (a clicked point, a snapped point, a typed value or point, a step
// key, a picked line). A command takes its values from the event, so a test
// or a macro file drives a command with events alone, without a window.
#pragma once

#include "geometry/point.h"
#include "model/command_ids.h"
#include "platform/tstring.h"
#include "platform/types.h"

// What completed the input, and so which of the event's values it carries.
enum class EInputKind : BYTE {
  kCommand,       // a bare step or command id: no value
  kPoint,         // a clicked model point, raw (bPressed: the press, else the release)
  kSnappedPoint,  // a clicked point snapped through the view (bSnapped: a snap point was found)
  kValue,         // a typed or clicked number: sText and dValue
  kTypedPoint,    // a typed coordinate, parsed into pnt
  kKey,           // a step key: nKey, and the point it moved to in pnt
  kPick,          // a picked recorded line: the foot in pnt, its direction in dAngle
};

struct CRInputEvent {
  // The step or command id: ID_CMD_NEXT_STEP, ID_CMD_RETURN, ID_CMD_ESCAPE,
  // ID_CMD_STEP_BACK, ID_CMD_TOGGLE, ID_CMD_FUNCTION or any menu id.
  UINT nID = 0;
  EInputKind eKind = EInputKind::kCommand;
  CGPoint pnt;
  bool bSnapped = false;
  bool bPressed = false;
  // A click (not a key) completed the input.
  bool bClicked = false;
  // Key-state bits (MK_SHIFT, MK_CONTROL ...) of the button event.
  UINT nKeyFlags = 0;
  CString sText;
  double dValue = 0;
  UINT nKey = 0;
  double dAngle = 0;
  // The clicked point of a pick, beside the foot in pnt.
  CGPoint pntClick;

  static CRInputEvent Command(UINT nID) {
    CRInputEvent ev;
    ev.nID = nID;
    return ev;
  }
  // A button press or release at a model point.
  static CRInputEvent Point(UINT nID, const CGPoint& pnt, bool bPressed, UINT nKeyFlags = 0) {
    CRInputEvent ev;
    ev.nID = nID;
    ev.eKind = EInputKind::kPoint;
    ev.pnt = pnt;
    ev.bPressed = bPressed;
    ev.bClicked = true;
    ev.nKeyFlags = nKeyFlags;
    return ev;
  }
  // A typed value: its text and what it reads as.
  static CRInputEvent Value(UINT nID, const CString& sText, double dValue) {
    CRInputEvent ev;
    ev.nID = nID;
    ev.eKind = EInputKind::kValue;
    ev.sText = sText;
    ev.dValue = dValue;
    return ev;
  }
  // A typed point: the next step.
  static CRInputEvent TypedPoint(const CGPoint& pnt, const CString& sText) {
    CRInputEvent ev;
    ev.nID = ID_CMD_NEXT_STEP;
    ev.eKind = EInputKind::kTypedPoint;
    ev.pnt = pnt;
    ev.sText = sText;
    return ev;
  }
};
