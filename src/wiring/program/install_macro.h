// The macro interpreter's services (services/macro/macro_services.h): the
// program's windows serve macro runs; the other interfaces wait for their
// subsystems and are listed with what they wait for.
#pragma once

#include <vector>

#include "platform/tstring.h"
#include "wiring/hooks.h"

class CVogDoc;

void vInstallMacroServices();
// "SET ARCHIVE": the wall types of the named set of the set file take the
// place of the project's. A type a wall uses stays that wall's type and
// takes the set's values when the set holds a type of its name. False, and
// nothing changes, when the set holds no readable wall type.
bool bTakeWallTypeSet(CVogDoc& doc, const CString& sFile, const CString& sName);
std::vector<CRServiceState> MacroServiceStates();
