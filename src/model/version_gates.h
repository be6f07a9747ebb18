// File versions at which a stored form changed in more than one place, named,
// each with why. The document's version table (document/version_table.h)
// includes this header; it sits with the model because the model's own records
// read and write under the same gates.
#pragma once

// Walls, roof planes, old planes, the drawing objects and trusses store their
// layer, and the settings section the layer table.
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
// The same release added dimension records 9 to 11 and format type (5, 4).
inline constexpr int kVerDesignCodeFirst = 183;
// Load areas stand in lists of their own at the end of the object section; from
// kVerLoadAreasFirst on ahead of the help lines.
inline constexpr int kVerLoadAreaLists = 447;
inline constexpr int kVerLoadAreasFirst = 451;

// Model records.
// The layout grid stores whether it is drawn as lines; older grids show dots.
inline constexpr int kVerGridLineStyle = 295;
// Files up to this version lack show item 52 and the type-2 centre-line
// switch; both take their defaults on load.
inline constexpr int kVerLastWithoutShowItem52 = 310;

// Releases that changed records of several libraries at once. Each comment
// says what every stored form gained at that version.
// The settings section and each truss store their bracing and dimension
// settings; a truss stores its two set heights.
inline constexpr int kVerDesignSettings = 118;
// The trailer stores the print offset (as two 16-bit values), and a truss
// reference counts the second selector of end 1 from the same side as end 0.
inline constexpr int kVerPrintOffsetEndCorners = 120;
// Project files before this version store the design code ahead of the
// settings; files of exactly this version store it after the wall type index.
inline constexpr int kVerDesignCodeInHeader = 125;
// A truss stores its depth; the truss-mark formats hold type (0, 4).
inline constexpr int kVerTrussDepth = 132;
// A template stores its texts, and the object section the first print settings.
inline constexpr int kVerTemplateTexts = 147;
// The settings section stores the units, a truss its girder flag, and a wall
// reference its third selector, the wall layer.
inline constexpr int kVerUnitsGirdersWallLayers = 152;
// Group marks have a list of their own, and a truss stores its mark's offset.
inline constexpr int kVerGroupmarks = 172;
// Production-list layouts store their second order.
inline constexpr int kVerPlmOrder2 = 177;
// The object section stores the truss links, and a truss its spare flag.
inline constexpr int kVerTrussLinks = 186;
// Dimension record 12 and format type (5, 5) are stored.
inline constexpr int kVerDimension12 = 187;
// Dimension records 13 and 14 and format types (5, 6) and (5, 7) are stored;
// format reals 6 and 7 of older files copy reals 0 and 1.
inline constexpr int kVerDimensions13And14 = 191;
// Dimension record 15 and format type (5, 8) are stored.
inline constexpr int kVerDimension15 = 193;
// The bracing settings are stored (from 199).
inline constexpr int kVerBraceSettings = 199;
// Dimension record 16 and format type (5, 9) are stored.
inline constexpr int kVerDimension16 = 202;
// A placed truss stores its C/C while common switch 100 is on; older trusses
// and, with the switch off, every truss store it with the definition.
inline constexpr int kVerTrussCc = 209;
// Dimension record 17 is stored; format real 10 of older files takes common real 28.
inline constexpr int kVerDimension17 = 218;
// A truss stores its room; common switch 147 of older files follows switch 58.
inline constexpr int kVerTrussRoom = 223;
// A truss stores its uplift mode; common switch 162 of older files is set for code 4.
inline constexpr int kVerUpliftMode = 233;
// The project's pricing table and each truss's pricing are stored.
inline constexpr int kVerProjectPricing = 254;
// A truss stores its tilt and tilt-axis height; older trusses take the default
// tilt of their main type.
inline constexpr int kVerTrussTilt = 260;
// Dimension records 21 to 24 and format types (0, 6), (5, 13) and (5, 14) are
// stored; older files name the wall pictures of the older set.
inline constexpr int kVerDimensions21To24 = 276;
// Trusses store their id, and the object section the next truss number.
inline constexpr int kVerTrussIds = 277;
// A placed truss stores its two bottom-chord pitches; definitions of 274 up to
// this version hold two reals that are read and dropped.
inline constexpr int kVerBottomChordPitches = 278;
// A truss stores its system-truss name; dimension record 25 is stored.
inline constexpr int kVerSystemTruss = 281;
// The brace settings store the steel brace types (8 from here on), and common
// text 15 is stored apart from text 14.
inline constexpr int kVerBraceSteel = 282;
// A truss stores its offset-chord side; common switch 190 is stored.
inline constexpr int kVerOffsetChordSide = 286;
// A truss stores its joist spacing (a whole number until kVerJoistSpacingReal);
// the truss-mark formats hold type (2, 2).
inline constexpr int kVerJoistSpacing = 292;
// A truss stores its room option; common switch 214 is stored.
inline constexpr int kVerRoomOption = 311;
// A truss stores its joist spacing as a real; files of exactly this version
// keep the notes in the header.
inline constexpr int kVerJoistSpacingReal = 312;
// Trusses of main type 3 store their tilt as it is (older files hold it turned
// by 180 degrees), and arc references store their point (older ones hold
// nothing and stay unbound).
inline constexpr int kVerTiltUnturnedArcPoints = 321;
// A truss stores its print colour, and the display settings item 53.
inline constexpr int kVerTrussPrintColour = 313;
// A truss stores its gable-wind setting, and the display settings items 57 to 59.
inline constexpr int kVerGableWind = 381;
// The per-truss design-code record stores the snow and wind load durations,
// and the display settings items 62 and 63.
inline constexpr int kVerLoadDurations = 454;
// Below this version a project holds 26 dimension records and 7 groups of
// truss-mark formats; the common reals 75 and 77 take defaults on load.
inline constexpr int kVerDimensionsWide = 338;
// A truss stores its joist height; the truss-mark formats hold type (7, 1).
inline constexpr int kVerJoistHeight = 339;
// A truss stores its dormer settings. Files of exactly this version hold one
// more real and one more dormer side, read and dropped.
inline constexpr int kVerDormers = 341;
// A truss stores its dormer types; common switch 239 is stored.
inline constexpr int kVerDormerTypes = 344;
// A truss stores its building type, dimension records 30 to 32 are stored,
// and common switches 205 and 241 keep their values.
inline constexpr int kVerBuildingType = 346;
// Format types (5, 15) to (5, 17) are stored; format reals 15 and 16 of older
// files take the defaults.
inline constexpr int kVerFormatTypes5x15To17 = 351;
// Dimension records 33 and 34 are stored.
inline constexpr int kVerDimensions33And34 = 360;
// Dimension record 35 is stored.
inline constexpr int kVerDimension35 = 375;
// The code data store the snow zone (older files: common switch 267).
inline constexpr int kVerSnowZone = 382;
// The roving-line settings exist, the hoist-line settings store a spacing,
// and a truss stores its time-cases switch.
inline constexpr int kVerRovingLines = 383;
// The code data store the building's height and width.
inline constexpr int kVerBuildingSize = 395;
// Dimension record 38 and format type (5, 18) are stored; format real 18 of
// older files takes 47.
inline constexpr int kVerDimension38 = 414;
// The settings section and each truss store a steel beam plate.
inline constexpr int kVerSteelBeamPlate = 418;
// The batten records are stored; dimension records 39 to 42 are stored.
inline constexpr int kVerBattens = 430;
// The truss-mark formats hold the tilted sub-types 1 and 2 of main type 4, and
// a truss stores them in their own numbering (from 435).
inline constexpr int kVerTiltedWindBraces = 435;
// Dimension records 43 to 46 and format type (4, 2) are stored.
inline constexpr int kVerDimensions43To46 = 436;
// The code data store the wind on overhangs and the man load; common switch
// 314 is stored.
inline constexpr int kVerWindOnOverhang = 448;
// The object section stores print settings 3 and 4; common switch 178 is stored.
inline constexpr int kVerPrintSettings34 = 452;
// Load areas store the reserved flag and the hide-empty-cases option, the code
// data the plate model, and polygons their spacing.
inline constexpr int kVerLoadAreaFlags = 453;
// The settings section stores the rim-joist settings, dimension record 47 is
// stored, and common real 64 keeps its value.
inline constexpr int kVerRimJoists = 460;
