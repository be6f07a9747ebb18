// The off-screen OpenGL context of tools and tests: OSMesa renders in
// software into memory, so no display is needed.
#pragma once

// Makes NewOffscreenContext give OSMesa contexts.
void vInstallOsMesaContext();
