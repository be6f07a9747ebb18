// The building tools of the range ID_BUILD_FIRST..ID_BUILD_LAST
// (model/command_ids.h) whose commands are not there yet. A tool without a
// command is offered greyed and does nothing when its id arrives anyway (a
// key or a macro), rather than ending the running command for an inert one.
// A building command that exists adds its own id before this range, and its
// entry is found first.
#pragma once

class CRCommandTable;

void vAddBuildTools(CRCommandTable& table);
