// File versions at which a stored form changed in more than one place, named,
// each with why. The document's version table (document/version_table.h)
// includes this header; it sits with the model because the model's own records
// read and write under the same gates.
#pragma once

// Walls, roof planes, old planes and the drawing objects store their layer.
inline constexpr int kVerObjectLayer = 158;
// Old lines and circles became drawing objects: a line reference stores the
// line itself, and the old line and circle lists are no longer written.
inline constexpr int kVerDrawingObjects = 239;
// Drawing objects (and a truss's load marks) store a print colour of their own.
inline constexpr int kVerPrintColour = 313;
// Walls and wall types store a print colour of their own.
inline constexpr int kVerWallPrintColour = 417;
// The layer table holds background layers and its show-background switch.
inline constexpr int kVerBackgroundLayers = 370;
// The common settings store a table of on/off values after their reals and texts.
inline constexpr int kVerCommonBools = 380;

// Truss records.
// Truss ends name their linked truss by a second index, or a roof-surface line
// by an index record of its own.
inline constexpr int kVerTrussRoofLineLinks = 119;
// Trusses of one mark share a definition record written ahead of the placed
// trusses; the placed truss no longer stores what the mark shares.
inline constexpr int kVerTrussDefinitions = 129;
// Truss pair records follow the placed trusses.
inline constexpr int kVerTrussPairs = 184;
// Quantities travel in the definition records; older files count them by mark
// after reading.
inline constexpr int kVerTrussQuantities = 250;
// Trusses carry a group number, and basic trusses a count per group.
inline constexpr int kVerTrussGroups = 355;
// Quantities per mark and group stand in records of their own.
inline constexpr int kVerTrussMarkGroups = 362;
