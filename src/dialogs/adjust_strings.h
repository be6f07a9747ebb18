// Catalogue ids of the adjust question for trusses crossed by a placed truss.
#pragma once

#include "platform/types.h"

namespace adjuststr {

inline constexpr UINT kCaption = 61970;
inline constexpr UINT kNewMarks = 61971;
inline constexpr UINT kOnly = 61972;
inline constexpr UINT kHang = 61973;

}  // namespace adjuststr
