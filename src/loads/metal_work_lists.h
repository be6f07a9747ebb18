// Counts of the metal work of a set of trusses per catalogue number, with the
// wall straps counted over the walls, and the text lists of metal work that
// printed forms, text tables and the cassette list show.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "loads/metal_work.h"
#include "platform/collections.h"
#include "platform/tstring.h"

class CVogDoc;

// Keyed by the catalogue number written "%i".
using CRMetalWorkCounts = std::map<std::string, int>;
using CRMetalWorkNames = std::map<std::string, CString>;

// Per design name of the table, the trusses of the set with that design name
// on which the work is in place: each counts its quantity when it is a basic
// truss, else 1; times the project's count of sets and the work's pieces.
void vCountMetalWork(CVogDoc& doc, const CRMetalWorkData& table, const CObArray& trusses, CRMetalWorkCounts& counts,
                     CRMetalWorkNames* pNames);
// The gable and wall-plate straps of all walls, times the count of sets.
void vGetStrapCounts(CVogDoc& doc, int& nGable, int& nWallplate);
// The design program's strap entries ("catalogue number,name") of the project.
void vGetStrapTexts(CVogDoc& doc, CString& sGable, CString& sWallplate);
// Adds the straps under their catalogue numbers; an entry that is not exactly
// two fields adds nothing.
void vCountStraps(CVogDoc& doc, CRMetalWorkCounts& counts, CRMetalWorkNames* pNames);
// The project's metal work of the trusses and the straps, as the quotation counts them.
void vCountAllMetalWork(CVogDoc& doc, const CObArray& trusses, CRMetalWorkCounts& counts, CRMetalWorkNames* pNames);

// The lines of the given works: with loads one detail line each (name,
// catalogue name, catalogue load in kN), else one count line each for the
// works counted at least once. Straps are listed too unless left out.
CString sListMetalWork(CVogDoc& doc, const std::vector<const CRMetalWork*>& works, const CObArray& trusses,
                       bool bWithLoads, bool bNoStraps, const CString& sPrefix);
// The metal work of the design names over the project's trusses of those names, with the straps.
CString sListMetalWorkForNames(CVogDoc& doc, const CStringArray& names, bool bWithLoads);
// The metal work of the trusses' design names, without straps, each line after the prefix.
CString sListMetalWorkForTrusses(CVogDoc& doc, const CObArray& trusses, bool bWithLoads, const CString& sPrefix);
