// File versions at which the stored forms of the bracing library changed.
#pragma once

#include "model/version_gates.h"

// Braces store the joint, bound flag and truss of each end.
inline constexpr int kVerBraceJoints = 198;
// Braces store whether they were placed by hand.
inline constexpr int kVerBraceManual = 204;
// Braces store their label offset.
inline constexpr int kVerBraceMarkOffset = 212;
// Braces store their plane angle and chord plane.
inline constexpr int kVerBracePlane = 214;
inline constexpr int kVerBraceDepth = 215;
inline constexpr int kVerBraceFlip = 216;
// Line types of braces and bracing settings were counted 5 lower before.
inline constexpr int kVerBraceLineTypes = 240;
// Braces store their section; older ones take it from the settings.
inline constexpr int kVerBraceSection = 332;
// Braces and the bracing settings store line thicknesses (from 379).
inline constexpr int kVerBraceLineThickness = 379;
// Braces store their rotation.
inline constexpr int kVerBraceRotation = 422;
// Cassettes are stored, and from 387 their edge offsets, from 413 their braces.
inline constexpr int kVerCassettes = 386;
inline constexpr int kVerCassetteOffsets = 387;
inline constexpr int kVerCassetteBraces = 413;
// Infill sections store their settings (195), support-member flag (199),
// outline and reference points (210), opening flag (258), no-trim flag (268).
inline constexpr int kVerInfillSettings = 195;
inline constexpr int kVerInfillSupportMembers = 199;
inline constexpr int kVerInfillOutline = 210;
inline constexpr int kVerInfillOpening = 258;
inline constexpr int kVerInfillNoTrim = 268;
