// The heights the roof height dialogs work out for a surface's base line:
// from a base height, a pitch, a horizontal distance and a thickness measured
// at right angles to the roof. A pitch whose cosine is below 0.001 (upright)
// gives the base height plus the thickness.
#pragma once

// base + distance * tan(pitch) + thickness / cos(pitch).
double dRoofHeightRelative(double dPitch, double dDistance, double dThickness, double dBase);
// base + thickness / cos(pitch) - distance * tan(pitch).
double dRoofHeightAbsolute(double dPitch, double dDistance, double dThickness, double dBase);
