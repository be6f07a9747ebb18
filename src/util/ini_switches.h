// Whether the command line named the program's INI files itself ("vogini",
// "vogsetupini"): programs this one starts are then handed the same names.
// The application sets them at start; until then neither was named.
#pragma once

struct CRIniSwitches {
  bool bProgramIni = false;
  bool bSetupIni = false;
};

void vSetIniSwitches(const CRIniSwitches& switches);
CRIniSwitches GetIniSwitches();
