// The editing commands on the selection, started by id (the menus, the
// context menus, the tool bar and typed entry all post the id):
//
//   32774 move, 32898 move along a direction, 32775 rotate, 32776 copy,
//   32899 cut, 32900 paste, 33236 height, 33297 scale.
//
// Every command but paste takes the objects out of the document's selection
// (only the kind a per-kind submenu chose, when one did) into a new array of
// the same kind that it owns, so nothing is selected while and after it runs.
// A one-shot editing command that finishes goes back to the selection
// command, and to the area selection when that was the command it came from.
#pragma once

#include "platform/types.h"

class CRCommandTable;
class CRMenuRules;

// Adds the editing commands to the table, each enabled when it has something
// to work on (a selection; for paste, a filled paste buffer).
void vAddEditCommands(CRCommandTable& table);
// When the object menus offer these commands for the selection.
void vAddEditMenuRules(CRMenuRules& rules);
