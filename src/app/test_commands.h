// The main frame's commands for the developers and testers of the program:
// the regression-test runner's entry points, the single tests on the open
// project, the batch steps and the debugging commands.
#pragma once

#include "app/regression_link.h"
#include "model/command_ids.h"
#include "platform/types.h"

enum : UINT {
  ID_TEST_FLAG_DIALOG = ID_TEST_FLAGS,            // the test-flag dialog
  ID_MAKE_CASSETTE = ID_CREATE_CASSETTE_AT_ONCE,  // a cassette of the selected trusses and braces
  ID_RUN_DESIGN_TEST = 33075,                     // the design test of "Design.ini" in the test folder
  ID_TEST_MACRO = 33093,                          // single tests on the open project, 33093 to 33103
  ID_TEST_CHAMFER = 33094,
  ID_TEST_PLY = 33095,
  ID_TEST_SECTION = 33096,
  ID_TEST_AUTOFRAME = 33097,
  ID_TEST_GEO_VOG = 33098,
  ID_TEST_BRACING = 33099,
  ID_TEST_LOADLINE = 33100,
  ID_TEST_TIMECASE = 33101,
  ID_TEST_OPENING = 33102,
  ID_TEST_LOADAREA = 33103,
  ID_CLOSE_TRACE_FILES = 33331,    // reports the files the INI trace holds open
  ID_BATCH_NEXT = 33352,           // the next step of the batch run
  ID_TEST_ASSERTS = 33363,         // the internal self-checks
  ID_DEBUG_QUOTE = 33394,          // roof measurements drawn in a debugging mode
  ID_TIME_REDRAW = 32798,          // the plan drawn a chosen number of times, timed
  ID_TIME_RECALC = 32868,          // the project recalculated a chosen number of times, timed
  ID_TIME_TOGGLE = 33375,          // the roof surfaces shown and hidden ten times, timed
  ID_PROVOKE_FAULT = 32933,        // a fault raised on purpose, to try the exception report
  ID_PROJECT_CHECK_FIRST = 33092,  // the project checks: 33093 to 33103 run one, the others none
  ID_PROJECT_CHECK_LAST = 33111,
};

// The timing commands repeat at most this often.
inline constexpr int kMaxTimingCount = 32767;
// The display toggle is timed over an even number of switches, so the plan ends as it began.
inline constexpr int kToggleTimingCount = 10;

// Main-frame test flags these commands use.
inline constexpr int kTestFlagDebugQuote = 59;
