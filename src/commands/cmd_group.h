// Grouping drawing objects (3062) and dissolving groups (3063). Group takes
// the selected objects of the kind filter into a new group object, which
// owns them from then on; Ungroup gives every selected group's members back
// to the project. Each is one undo step. Only drawing objects are grouped
// (lines, texts, circles, rectangles, arcs, image rectangles and polygons):
// a truss, a wall or a dimension line lives in arrays of its own that a group
// could not take it out of.
#pragma once

#include <initializer_list>

#include "platform/types.h"

class CRCommandTable;
class CRMenuRules;
class CRObject;

// The kinds a group may hold, by class code.
bool bIsGroupable(short nClassCode);

// Commands 3062 and 3063 (enabled with a selection to work on).
void vAddGroupCommands(CRCommandTable& table);
// When the object menus offer these commands for the selection.
void vAddGroupMenuRules(CRMenuRules& rules);
