// The catalogue texts of the truss marks' names and the truss list's nodes.
// They stand here rather than among the program-wide ids because only the
// marks and their list show them.
#pragma once

#include "platform/types.h"

enum : UINT {
  IDS_VALLEY_GROUP = 65131,           // "Valley group %d": a valley group's name, counted from 1
  IDS_LIST_BRACE_TYPE_FIRST = 65422,  // "Longitudinal braces" ... "CB braces": the first plus the brace type (0 to 16)
};
