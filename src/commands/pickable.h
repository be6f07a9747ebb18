// The objects a click of the idle selection (and the context menu over an
// empty selection) takes: trusses, walls, roof surfaces, limit lines,
// openings and floor openings. Other objects are reached by a rectangle or by
// select-all, or are edited through their own commands. A header of its own,
// so that the inputs can ask without including the selection command.
#pragma once

bool bIsClickPickable(short nCode);
