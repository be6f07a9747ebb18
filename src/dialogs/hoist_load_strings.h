// Catalogue ids of the texts of the hoist-load dialog.
#pragma once

#include "platform/string_ids.h"
#include "platform/types.h"

namespace hoiststr {

inline constexpr UINT kKinds = 62201;          // "|"-separated: line load, point loads, both
inline constexpr UINT kSides = IDS_SIDES;      // "|"-separated: the sides a line loads
inline constexpr UINT kLoadUnit = 65232;       // "%s": a point-load value's unit
inline constexpr UINT kIntensityUnit = 65231;  // "%s": an intensity's unit per metre
inline constexpr UINT kCaption = 59520;
inline constexpr UINT kName = 59521;
inline constexpr UINT kLabelPlaces = 59522;
inline constexpr UINT kSide = 59523;
inline constexpr UINT kKind = 59524;
inline constexpr UINT kShare = 59525;
inline constexpr UINT kSpacing = 59526;
inline constexpr UINT kStart = 59527;
inline constexpr UINT kEnd = 59528;
inline constexpr UINT kIntensity = 59529;
inline constexpr UINT kFullShare = 59530;
inline constexpr UINT kSameIntensity = 59531;
inline constexpr UINT kPointLoads = 59532;

}  // namespace hoiststr
