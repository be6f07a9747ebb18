// What the start-up hands to the regression-test runner of the project
// services: a batch over every project of a folder (vStartBatch, kind 0 for
// "t:", 1 for "tCNC:") or a test script with its result file
// (vSetTestScript), after which the start-up posts the regression-test
// command to the main window.
//
// The application provides it (FrameRegressionRunner, app/shell_provides.h)
// and the composition root installs it: the batch goes to the main frame, the
// script and its result file to the runner's presets. Without it
// (tests that take its place) a start that asks for a batch or a test script
// says so and ends with a failure instead of opening an idle window a script
// would wait on for ever.
#pragma once

#include "platform/service.h"
#include "platform/tstring.h"
#include "platform/types.h"

// The main frame's regression-test command, posted after the script is handed over.
inline constexpr UINT ID_RUN_REGRESSION_TEST = 33059;

class CRRegressionServices {
 public:
  static constexpr const char* kServiceName = "shell <- regression-test runner";
  virtual ~CRRegressionServices() = default;
  virtual void vStartBatch(const CString& sFolder, int nKind) = 0;
  virtual void vSetTestScript(const CString& sScript, const CString& sOutput) = 0;
};
