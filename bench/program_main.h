// The main of the benchmarks that run the program's own windows off screen:
// a Qt application, the program's root installed, then the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "wiring/program/install_program.h"

inline int nRunProgramBenchmarks(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // The plan view and the commands work through the links the root installs.
  vInstallProgram();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
