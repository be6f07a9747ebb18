// The passes of the plan drawing. An object's vDraw takes a pass: pass 0 draws
// all of the object at once; the plan view, the DXF export and printing draw
// the kinds of objects pass by pass, so that what lies over what is the same
// everywhere (wall outlines under trusses, truss marks over braces ...).
#pragma once

// Every pass at once.
inline constexpr int kPassAll = 0;

// Walls.
enum EWallPass : int {
  kWallPassOutline = 1,  // outer lines
  kWallPassLayers = 2,   // support (layer) lines
  kWallPassAxis = 3,     // reference lines
  kWallPassJoints = 4,   // nothing of the walls' own: the plan view draws the T-joint marks
};

// Help lines, help circles and spaces.
enum EHelpGeometryPass : int {
  kHelpPassLinesAndCircles = 1,
  kHelpPassSpaces = 2,
};

// Trusses and basic trusses.
enum ETrussPass : int {
  kTrussPassOutline = 1,           // the body filled, in outline style
  kTrussPassCentreLines = 2,       // the body unfilled, in centre-line style
  kTrussPassMarks = 3,             // mark labels
  kTrussPassSupports = 4,          // support marks of designed trusses
  kTrussPassBandAndDirection = 5,  // the centre-to-centre band and the direction triangle
  kTrussPassMetalWork = 6,         // metal works of designed trusses, drawn by the document
  kTrussPassDetail = 7,            // the detail of designed trusses
  kTrussPassLadderOutline = 8,     // ladders in the outline view
  kTrussPassLadderCentre = 9,      // ladders in the centre-line view
  kTrussPassMarkers = 10,          // markers of designed trusses
};
