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

// The project file's sections.
// The header stores a second preview picture after the first.
inline constexpr int kVerSecondPreview = 323;
// The job texts move from the object section into the header, so that a
// project's description reads without its objects.
inline constexpr int kVerJobTextsInHeader = 431;
// Texts have a list of their own; until kVerDrawingObjects, old lines follow it.
inline constexpr int kVerTextList = 120;
// The drawing-object lists stand ahead of the other objects instead of after
// the walls, roofs and trusses.
inline constexpr int kVerDrawingListsFirst = 329;
// Module lines join the drawing-object lists, with their settings.
inline constexpr int kVerModuleLines = 306;
// Hoist load lines join the drawing-object lists, with their settings.
inline constexpr int kVerHoistLoadLines = 322;
// The notes move from the object section to the settings section.
inline constexpr int kVerNotesInSettings = 315;
// The second of each pair of production-list orders.
inline constexpr int kVerSecondPlmOrder = 314;
// Printing types are stored in the object section (and, with common switch 16,
// at the end of a template) until kVerPrintingTypesInSettings.
inline constexpr int kVerPrintingTypes = 400;
inline constexpr int kVerPrintingTypesInSettings = 450;
// The design code is stored as the settings section's first word; older files
// store it after the dimension settings and have their UK defaults set on load.
inline constexpr int kVerDesignCodeFirst = 183;
// Load areas stand in lists of their own at the end of the object section; from
// kVerLoadAreasFirst on ahead of the help lines.
inline constexpr int kVerLoadAreaLists = 447;
inline constexpr int kVerLoadAreasFirst = 451;

// Model records.
// The layout grid stores whether it is drawn as lines; older grids show dots.
inline constexpr int kVerGridLineStyle = 295;
// A wall reference stores its third selector, the wall layer.
inline constexpr int kVerWallRefLayer = 152;
// Arc references store their point; older ones hold nothing and stay unbound.
inline constexpr int kVerArcReferences = 321;
// Files up to this version lack show item 52 and the type-2 centre-line
// switch; both take their defaults on load.
inline constexpr int kVerLastWithoutShowItem52 = 310;
