// Cassettes in the 3-D view: each a translucent deck panel over its
// trusses; in the dump its "$Cassette" line first.
#pragma once

class CRCassette;
class CRRenderer;

void vRenderCassette3D(const CRCassette& cassette, int nType);
// Every cassette whose layer the view shows.
void vRenderCassettes3D(CRRenderer& r, int nType);
