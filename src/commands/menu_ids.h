// The plan view's context menus: their resources, and the per-kind items
// (model/command_ids.h) a class code maps to.
#pragma once

#include "model/class_codes.h"
#include "model/command_ids.h"
#include "platform/types.h"

// Menu resources.
enum : UINT {
  IDR_MENU_WHITESPACE = 285,
  IDR_MENU_POINTS = 287,
  IDR_MENU_OBJECTS = 288,
  IDR_MENU_KINDS = 289,
  IDR_MENU_TRUSS = 290,
  IDR_MENU_OBJECTS_LIST_FOCUS = 338,
  IDR_MENU_EXTRA = 422,
  IDR_MENU_TRUSS_LIST = 3108,
  IDR_MENU_VARIABLES = 700,
  IDR_MENU_TABLES = 563,
};

// Commands of the design exchange that the main frame serves besides those of
// the truss submenu (model/command_ids.h): reading the design results of the
// selected trusses back, and the done step that ends an automatic design job.
enum : UINT {
  ID_READ_EXCHANGE_FILES = 33351,
  ID_AUTO_JOB_DONE = 33005,
};

// The class code a per-kind item chooses; 0 for any other id.
inline short nKindItemCode(UINT nID) {
  if (nID >= ID_KIND_FIRST && nID <= ID_KIND_LAST) return static_cast<short>(1 + nID - ID_KIND_FIRST);
  switch (nID) {
    case ID_KIND_GROUP_OBJECT:
      return kClassGroupObject;
    case ID_KIND_POLYGON:
      return kClassPolygon;
    case ID_KIND_LOAD_AREA:
      return kClassLoadArea;
    case ID_KIND_3D_OBJECT:
      return kClass3DDrawingObject;
    default:
      return 0;
  }
}

// The class code whose per-kind item stands for a class code: space lines and
// help circles count as help lines; every other code stands for itself.
inline short nMenuKindCode(short nCode) {
  return nCode == kClassSpaceLine || nCode == kClassHelpCircle ? kClassHelpLine : nCode;
}

// The per-kind item of a class code (the codes past the numbered range have
// their own ids).
inline UINT nKindCommandId(short nCode) {
  switch (nCode) {
    case kClassGroupObject:
      return ID_KIND_GROUP_OBJECT;
    case kClassPolygon:
      return ID_KIND_POLYGON;
    case kClassLoadArea:
      return ID_KIND_LOAD_AREA;
    case kClass3DDrawingObject:
      return ID_KIND_3D_OBJECT;
    default:
      return ID_KIND_FIRST - 1 + static_cast<UINT>(nCode);
  }
}

// Tracking flags of pop-up menus.
enum : UINT { TPM_CENTERALIGN = 0x0004, TPM_RETURNCMD = 0x0100, TPM_NONOTIFY = 0x0080 };
