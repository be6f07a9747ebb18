// Catalogue ids of the labels of the wall dialogs (wall drawing options,
// wall-type definition, wall macro) that no older id covers: 59420 to 59469.
#pragma once

#include "platform/types.h"

namespace wallstr {

inline constexpr UINT kAnnexOption = 59420;
inline constexpr UINT kEditWallTypes = 59421;
inline constexpr UINT kWallTypeLabel = 59422;
inline constexpr UINT kReferenceLine = 59423;
inline constexpr UINT kRefMiddle = 59424;
inline constexpr UINT kRefOuterFace = 59425;
inline constexpr UINT kRefPlateEdge = 59426;
inline constexpr UINT kRefBearing = 59427;
inline constexpr UINT kRefInnerFace = 59428;
inline constexpr UINT kWallHeight = 59429;
// The wall drawing options.
inline constexpr UINT kModeStraight = 59430;
inline constexpr UINT kModeArc = 59431;
inline constexpr UINT kModePolygon = 59432;
inline constexpr UINT kAngle = 59433;
inline constexpr UINT kRadius = 59434;
inline constexpr UINT kByLongest = 59435;
inline constexpr UINT kByCount = 59436;
inline constexpr UINT kOtherSide = 59437;
inline constexpr UINT kLongest = 59438;
inline constexpr UINT kSegments = 59439;
inline constexpr UINT kSidesDrawn = 59440;
inline constexpr UINT kCorners = 59441;
// The wall-type definition.
inline constexpr UINT kDefCaption = 59442;
inline constexpr UINT kName = 59443;
inline constexpr UINT kWidth = 59444;
inline constexpr UINT kPlateWidth = 59445;
inline constexpr UINT kPlateOffset = 59446;
inline constexpr UINT kCavity = 59447;
inline constexpr UINT kSecondPlateWidth = 59448;
inline constexpr UINT kKind = 59449;
inline constexpr UINT kTwoLeaves = 59450;
inline constexpr UINT kSecondPlate = 59451;
inline constexpr UINT kTexture = 59452;
inline constexpr UINT kTextureFactor = 59453;
inline constexpr UINT kOneLeafNote = 59454;
inline constexpr UINT kTwoLeavesNote = 59455;
// The name and archive dialogs of the named wall-type sets.
inline constexpr UINT kSaveCaption = 59456;
inline constexpr UINT kArchiveCaption = 59457;
inline constexpr UINT kDelete = 59458;

}  // namespace wallstr
