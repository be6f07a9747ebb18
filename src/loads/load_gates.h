// File versions at which the stored forms of the loads library changed in more
// than one place.
#pragma once

#include "model/version_gates.h"

// Load triples (hoist lines and their settings) store their third value, the
// line-load intensity at the start.
inline constexpr int kVerLoadTripleThird = 344;
// Hoist lines store their load kind, and the hoist-line settings their kind
// and print colour (older settings are reset to a new project's on reading).
inline constexpr int kVerHoistKind = 366;
// Hoist lines store the two full-share flags, the settings a share.
inline constexpr int kVerHoistShare = 325;
// The hoist-line settings store a font face; older ones held a second triple.
inline constexpr int kVerHoistFont = 330;
// Load areas: values per vertex and the vertex flags (older files held two
// values per case).
inline constexpr int kVerLoadAreaVertexValues = 446;
// Load areas: station step and excluded trusses; two unused values go.
inline constexpr int kVerLoadAreaExclusions = 449;
// Load areas: their height, and excluded trusses resolved after reading.
inline constexpr int kVerLoadAreaHeight = 451;
// Wind settings: building height, distances and the Sb factor.
inline constexpr int kVerWindHeight = 159;
