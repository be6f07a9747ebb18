// The 3-D drawing and 3-D extent of walls (CRWall::vDraw3D and the height
// ranges of CRWall::vGetExtent), installed as the scene's wall hooks: the
// walls library draws only in the plan.
#pragma once

class CRWall;
class CRRenderer;
class CRExtent3D;

void vDrawWall3D(CRWall& wall, CRRenderer& renderer, bool bTextured, bool bOutline, int nType);
void vGetWallExtent3D(CRWall& wall, CRExtent3D& ext);
