// Catalogue ids of the labels of the brace dialog, its rotation calculator,
// the wind-bracing dialog and the brace types' list.
#pragma once

#include "platform/string_ids.h"
#include "platform/types.h"

namespace bracestr {

inline constexpr UINT kChordPlanes = 65471;  // "|"-separated: none, top chord, bottom chord, both
inline constexpr UINT kRoofSlope = 64494;    // "%s": the roof slope along the braces
inline constexpr UINT kCalcResult = 62028;   // "%s": the calculator's rotation
inline constexpr UINT kWindKinds = 65102;    // "|"-separated: the members a wind-bracing bay gets
inline constexpr UINT kWindNotice = 65112;   // shown before wind bracing is generated
inline constexpr UINT kRemoveInfillQuestion = IDS_ASK_REMOVE_DESIGN;  // infill trusses are about to be removed

inline constexpr UINT kCaption = 59600;
inline constexpr UINT kName = 59601;
inline constexpr UINT kLineType = 59602;
inline constexpr UINT kWidth = 59603;
inline constexpr UINT kThickness = 59604;
inline constexpr UINT kChordPlane = 59605;
inline constexpr UINT kStart = 59606;
inline constexpr UINT kEnd = 59607;
inline constexpr UINT kStartBound = 59608;
inline constexpr UINT kEndBound = 59609;
inline constexpr UINT kAutoRotation = 59610;
inline constexpr UINT kRotation = 59611;
inline constexpr UINT kCalculator = 59612;
inline constexpr UINT kOrderedLength = 59613;
inline constexpr UINT kCalcCaption = 59614;
inline constexpr UINT kCalcPitch = 59615;
inline constexpr UINT kCalcAngle = 59616;
inline constexpr UINT kWindCount = 59620;
inline constexpr UINT kWindKind = 59621;
inline constexpr UINT kWindRidgeGap = 59622;
inline constexpr UINT kWindWallMargin = 59623;
inline constexpr UINT kWindStrutOffset = 59624;
inline constexpr UINT kWindSingleBay = 59625;
inline constexpr UINT kWindPreferences = 59626;
inline constexpr UINT kWindCaption = 59627;
inline constexpr UINT kCassetteCaption = 59630;
inline constexpr UINT kCassetteOffset = 59631;  // "%1": the edge's number
inline constexpr UINT kNogginCaption = 59632;
inline constexpr UINT kNogginFirst = 59633;
inline constexpr UINT kNogginLast = 59634;
inline constexpr UINT kNogginSpacing = 59635;
inline constexpr UINT kNogginSpacingInvalid = 59636;  // the spacing must be above 0
// The brace types' list, its property dialog and the dialog that holds the list.
inline constexpr UINT kColumnName = 64495;
inline constexpr UINT kColumnPrefix = 64496;
inline constexpr UINT kColumnLine = 64497;
inline constexpr UINT kColumnColour = 64498;
inline constexpr UINT kColumnShown = 64499;
inline constexpr UINT kColumnEnabled = 64500;
inline constexpr UINT kFlagSet = 59650;
inline constexpr UINT kFlagClear = 59651;
inline constexpr UINT kTypesCaption = 59652;
inline constexpr UINT kTypesEdit = 59653;
inline constexpr UINT kTypeShown = 59654;
inline constexpr UINT kTypeEnabled = 59655;
inline constexpr UINT kTypePrefix = 59656;
inline constexpr UINT kTypeColour = 59657;

}  // namespace bracestr
