// Catalogue ids of the truss library's own texts: the names of the hip
// trusses' layout policies.
#pragma once

#include "platform/types.h"

namespace marksstr {

inline constexpr UINT kPolicyStandard = 64223;
inline constexpr UINT kPolicyStandardCentre = 64224;
inline constexpr UINT kPolicySecondHip = 64758;
inline constexpr UINT kPolicySecondHipB = 64933;
inline constexpr UINT kPolicyFullHeight = 65414;

}  // namespace marksstr
