// What the application shell serves the libraries below it: one instance of
// each for the run, which the composition root installs (src/wiring/program/).
#pragma once

class CREntryKeyTarget;
class CRRegressionServices;
class CRTestViewServices;
class CRWidgetLink;

// The workstation's option flags, the main frame's test flags and the
// documents and views the shell owns, for the dialog framework (CRAppWidgetLink).
CRWidgetLink& AppWidgetLink();
// The main frame as the target of the command-entry bar's keys.
CREntryKeyTarget& FrameEntryKeys();
// The start-up's batch and test script: the batch to the main frame, the
// script and its result file to the regression-test runner's presets.
CRRegressionServices& FrameRegressionRunner();
// The regression-test runner's lookup of trusses by plan points: the point
// buffer of the project's plan view.
CRTestViewServices& PlanViewTestLookup();
