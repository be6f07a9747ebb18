// The load areas of the current document as reliefs in the 3-D scene: the
// loads library gives each area's polygon, height and load, the 3-D code
// draws them.
#pragma once

#include "opengl/scene_services.h"

class CRLoadAreasIn3D final : public CRSceneLoadServices {
 public:
  void vDrawLoadAreas(CRRenderer& r, int nType) override;
};
