// The off-screen OpenGL context of tools and tests: OSMesa renders in
// software into memory, so no display is needed.
#pragma once

#include "opengl/scene_services.h"

// Makes OSMesa contexts; a tool or test installs it as the
// COffscreenContextFactory (TRServiceScope, or TRService<...>::Set).
class COsMesaContextFactory final : public COffscreenContextFactory {
 public:
  std::unique_ptr<COffscreenContext> NewContext() override;
};
