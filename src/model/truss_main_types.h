// The main types of trusses: the twelve type groups 0..11 of the project's
// truss-mark formats. A truss's kind is its main type and a sub-type within
// that group (CRTrussKind answers the questions about pairs). Code that tests
// or makes a kind uses these names; scripts/check-truss-kinds rejects a main
// type written as a bare number anywhere else.
#pragma once

// Common trusses; sub-type 4 are the valley trusses.
inline constexpr short kMainTypeCommon = 0;
inline constexpr short kMainTypeRafter = 1;
// Beams: drawn as a beam (sub-type 1 the steel beam, sub-type 2 the ceiling
// members).
inline constexpr short kMainTypeBeam = 2;
// Beams whose outline is cut at the roof lines; they may be tilted.
inline constexpr short kMainTypeRoofCutBeam = 3;
// Wind braces, plane members; sub-types 1 and 2 may be tilted.
inline constexpr short kMainTypeWindBrace = 4;
// Infill members (sub-type 10 the infill posts, 15 the floor headers).
inline constexpr short kMainTypeInfill = 5;
// Ladders: the truss's depth is its ladder width.
inline constexpr short kMainTypeLadder = 6;
// Spandrel trusses, over which ladder spans lie.
inline constexpr short kMainTypeSpandrel = 7;
inline constexpr short kMainTypeJoist = 8;  // metal-web joists
inline constexpr short kMainTypeWallPanel = 9;
inline constexpr short kMainTypeFloorTruss = 10;
inline constexpr short kMainTypeRimJoist = 11;
