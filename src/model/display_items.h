// The display items of a view's display settings (CRShowMode) by meaning. The
// numbers are the items' places in the stored settings and the DXF settings
// files; switches unless noted.
#pragma once

enum : int {
  SHOW_HELP_GEOMETRY = 0,         // help lines, help circles and space lines
  SHOW_WALL_OUTSIDE = 1,          // outer lines of walls; 3-D walls coloured by wall kind
  SHOW_WALL_SUPPORT = 2,          // support lines of walls
  SHOW_WALL_REFERENCE = 3,        // reference lines of walls
  SHOW_DIMENSION_LINES = 4,       // dimension lines
  SHOW_TRUSS_DIRECTION = 5,       // direction triangle at each truss's middle
  SHOW_TRUSSES = 6,               // trusses
  SHOW_ROOF_SURFACES = 7,         // roof surfaces other than ceilings
  SHOW_TRUSS_CENTRE = 8,          // trusses in their centre-line style
  SHOW_ROOF_ARROWS = 9,           // slope arrows of planes and roof surfaces
  SHOW_TRUSS_MARKS = 10,          // truss marks and group marks
  SHOW_TRUSS_CC_BAND = 11,        // the centre-to-centre band of each truss
  SHOW_ROOF_PLANES = 12,          // roof planes' limit areas; 1: roof surfaces not picked by a rectangle
  SHOW_TEXTS = 13,                // texts
  SHOW_OLD_DRAWING_OBJECTS = 14,  // old drawing-object switch, folded into SHOW_DRAWING_OBJECTS
  SHOW_WALL_OPENINGS = 15,        // openings drawn by the walls
  SHOW_ROOF_ANGLES = 16,          // pitch labels of roof surfaces
  SHOW_WALL_END_DETAILS = 17,     // wall end details
  SHOW_ROOF_DASHED = 18,          // roof surfaces drawn dashed
  SHOW_3D_WALL_STYLE_A = 19,      // 3-D wall style (one of A, B, C)
  SHOW_3D_ROOF_STYLE_A = 20,      // 3-D roof-plane style (one of A, B, C)
  SHOW_3D_TRUSS_STYLE_A = 21,     // 3-D truss and brace style (with B)
  SHOW_3D_WALL_STYLE_B = 22,
  SHOW_3D_ROOF_STYLE_B = 23,
  SHOW_3D_TRUSS_STYLE_B = 24,
  SHOW_WALLS = 25,                  // walls
  SHOW_ALL_LAYERS = 26,             // every normal layer whatever its flags
  SHOW_OLD_DRAWING_OBJECTS_2 = 27,  // old drawing-object switch, folded like item 14
  SHOW_SUPPORT_MARKS = 28,          // support marks of designed trusses
  SHOW_RECALC_ON_CHANGE = 29,       // display changes make the document recalculate
  SHOW_3D_WALL_STYLE_C = 30,
  SHOW_TRUSS_PASS_5 = 31,        // truss drawing pass 5
  SHOW_METAL_WORK = 32,          // metal-work marks
  SHOW_RAFTER_JOINTS = 33,       // joints on the top chord
  SHOW_CEILING_JOINTS = 34,      // joints on the bottom chord
  SHOW_RAFTER_SPLICES = 35,      // splices of the top chord
  SHOW_CEILING_SPLICES = 36,     // splices of the bottom chord
  SHOW_VIEW_LEVEL = 37,          // a number: the level shown, 0 for every level
  SHOW_BRACING = 38,             // braces
  SHOW_BRACING_ALL_TYPES = 39,   // braces of every type
  SHOW_OPENINGS = 40,            // openings
  SHOW_ROOF_VIRTUAL = 41,        // virtual roof planes
  SHOW_TRUSS_DETAIL = 42,        // stored truss-detail switch
  SHOW_TRUSS_END_PIECES = 43,    // a number: the end pieces of trusses that reach their link
  SHOW_DRAWING_OBJECTS = 44,     // drawing objects of the first and second lists
  SHOW_TYPE_2_OWN_STYLE = 45,    // trusses of main type 2 in their own style
  SHOW_ALL_GROUP_MARKS = 46,     // group marks also where the mark format does not ask
  SHOW_CHORD_OUTLINES = 47,      // chord outlines of designed trusses
  SHOW_TYPE_2_2_CENTRE = 48,     // centre-line style for trusses of main type 2, sub-type 2
  SHOW_TYPE_5_CENTRE = 49,       // centre-line style for trusses of main type 5
  SHOW_MODULE_LINES = 50,        // module lines
  SHOW_ROOF_CEILINGS = 51,       // ceiling surfaces
  SHOW_FULL_MARK_TEXTS = 52,     // truss-mark texts drawn in full
  SHOW_TRUSS_KIND_COLOURS = 53,  // trusses coloured by kind
  SHOW_BACKGROUND = 54,          // the background drawing
  SHOW_TRUSS_STANDARD = 55,      // trusses in their standard plan representation
  SHOW_TRUSS_OUTLINES = 56,      // trusses as outlines
  SHOW_CASSETTES = 57,           // cassettes
  SHOW_3D_ROOF_STYLE_C = 58,
  SHOW_SYMBOL_SIZE = 59,         // a number, -20 to 20: the size of symbols
  SHOW_LOAD_AREAS = 60,          // load areas
  SHOW_LOAD_AREA_DATA = 61,      // load-area data on a truss drawn as selected
  SHOW_3D_DRAWING_OBJECTS = 62,  // 3-D drawing objects
  SHOW_3D_CROSSING_MARKS = 63,   // crossing marks of 3-D drawing objects in the plan
};
