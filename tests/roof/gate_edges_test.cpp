// Every field gate of the wall, wall-type and roof-surface records at its
// edge: a field first stored at version N is carried through a file written
// and read at N and N + 1, and takes its default at N - 1. A gate moved by
// one version (on the writing and the reading side alike, so that a plain
// round trip still agrees) shows here.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "building_fixture.h"
#include "document/version_table.h"
#include "support/archive_io.h"

namespace {

using Bytes = std::vector<BYTE>;

void Serialize(CVogDoc& d, CArchive& ar, int nRecord) {
  switch (nRecord) {
    case 0:
      d.m_WallTypes.Serialize(ar);
      break;
    case 1:
      d.m_pData->m_Walls.Serialize(ar);
      break;
    default:
      d.m_RoofPlanes.Serialize(ar);
      break;
  }
}

// The building written at the version and read into a new document.
void RoundTrip(CVogDoc& original, CVogDoc& copy, short v) {
  for (int r = 0; r < 3; ++r) {
    Bytes bytes;
    {
      bytes = StoreWith(original, v, [&](CArchive& ar) { Serialize(original, ar, r); });
    }
    LoadWith(copy, v, bytes, [&](CArchive& ar) { Serialize(copy, ar, r); });
  }
}

CRWall* Wall(CVogDoc& d, int i) { return d.pGetWallAr()->pGetAt(i); }
CRWallType* Type(CVogDoc& d, int i) { return d.pGetWallTypeAr()->pGetAt(i); }
CRRoofSurface* Surface(CVogDoc& d) { return d.pGetRoofPlaneAr()->pGetAt(0)->pGetSurface(1); }

struct Gate {
  const char* pszField;
  short nVersion;
  // Gives the field a value that differs from what a new object has.
  std::function<void(CVogDoc&)> set;
  // The field came through with that value.
  std::function<bool(CVogDoc&)> carried;
};

const std::vector<Gate>& Gates() {
  static const std::vector<Gate> gates = {
      // Walls (the fixture's second wall carries most of the values).
      {"wall bottom height", 150, [](CVogDoc& d) { Wall(d, 0)->vSetHeight(1, 0, 120.0); },
       [](CVogDoc& d) { return Wall(d, 0)->dGetHeight(1, 0) == 120.0; }},
      {"wall reference offset", 152, nullptr, [](CVogDoc& d) { return Wall(d, 1)->dGetWallOffset() == 12.5; }},
      {"wall layer", kVerObjectLayer, nullptr, [](CVogDoc& d) { return Wall(d, 1)->nGetLayer() == 3; }},
      {"wall cut-truss flag", 176, nullptr, [](CVogDoc& d) { return Wall(d, 1)->bIsCutTruss(); }},
      {"wall roof tolerance", 176, nullptr, [](CVogDoc& d) { return Wall(d, 1)->dGetRoofTolerance() == 3.0; }},
      {"wall height from roof as a number", 177, nullptr,
       [](CVogDoc& d) { return Wall(d, 1)->nGetHeightFromRoofSetting() == -1; }},
      {"wall support flag", 205, nullptr, [](CVogDoc& d) { return !Wall(d, 1)->bIsSupport(); }},
      {"wall cavity height", 331, nullptr, [](CVogDoc& d) { return Wall(d, 1)->dGetCavityZdif() == 40.0; }},
      {"wall straps", 342, nullptr,
       [](CVogDoc& d) { return Wall(d, 1)->bGetStrapSet(1) && Wall(d, 1)->nGetStrapCount(3) == 4; }},
      {"wall print colour", 417, nullptr,
       [](CVogDoc& d) { return Wall(d, 1)->m_PrintColor.nGetColor() == RGB(200, 0, 0); }},
      {"wall role", 465, nullptr, [](CVogDoc& d) { return Wall(d, 1)->nGetWallRole() == 2; }},
      // Wall types.
      // A new type has the flag on; older files leave it so.
      {"wall type second plate flag", 153, [](CVogDoc& d) { Type(d, 0)->vSetSecondPlate(false); },
       [](CVogDoc& d) { return !Type(d, 0)->bHasSecondPlate(); }},
      {"wall type texture", 164, nullptr, [](CVogDoc& d) { return Type(d, 1)->sGetTexture() == CString("brick.bmp"); }},
      {"wall type texture factor", 165, nullptr, [](CVogDoc& d) { return Type(d, 1)->nGetTextureFactor() == 250; }},
      {"wall type print colour", 417, nullptr, [](CVogDoc& d) { return Type(d, 1)->rGetPrintColor().bGetOwnColor(); }},
      // Roof surfaces.
      {"surface text height", 126, [](CVogDoc& d) { Surface(d)->m_dTextHeight = 3.5; },
       [](CVogDoc& d) { return Surface(d)->m_dTextHeight == 3.5; }},
      {"surface user heights", 127, [](CVogDoc& d) { Surface(d)->m_bUserHeights = 1; },
       [](CVogDoc& d) { return Surface(d)->m_bUserHeights == 1; }},
      {"surface hidden lines", 132, [](CVogDoc& d) { Surface(d)->m_nHiddenLines = 2; },
       [](CVogDoc& d) { return Surface(d)->m_nHiddenLines == 2; }},
      {"surface pitch offset", 133, [](CVogDoc& d) { Surface(d)->m_pntPitchOffset = CGPoint(70, 80); },
       [](CVogDoc& d) { return Surface(d)->m_pntPitchOffset.bEqual(CGPoint(70, 80)); }},
      {"surface join at top", 135, nullptr, [](CVogDoc& d) { return Surface(d)->m_bJoinAtTop == 1; }},
      {"surface outline", 136,
       [](CVogDoc& d) {
         Surface(d)->m_aPolygon.RemoveAll();
         for (const CGPoint& p : {CGPoint(0, 0), CGPoint(10, 0), CGPoint(10, 10)}) Surface(d)->m_aPolygon.Add(p);
       },
       [](CVogDoc& d) { return Surface(d)->m_aPolygon.GetSize() == 3; }},
      {"surface slope offset", 160, [](CVogDoc& d) { Surface(d)->m_pntSlopeOffset = CGPoint(5, 6); },
       [](CVogDoc& d) { return Surface(d)->m_pntSlopeOffset.bEqual(CGPoint(5, 6)); }},
      {"surface symbol size", 180, [](CVogDoc& d) { Surface(d)->m_dSymbolSize = 777; },
       [](CVogDoc& d) { return Surface(d)->m_dSymbolSize == 777; }},
      {"surface top offset", 205, [](CVogDoc& d) { Surface(d)->m_dTopOffset = 250; },
       [](CVogDoc& d) { return Surface(d)->m_dTopOffset == 250; }},
      {"surface cut separately", 221, [](CVogDoc& d) { Surface(d)->m_bCutSeparately = true; },
       [](CVogDoc& d) { return Surface(d)->m_bCutSeparately; }},
      // Older files take the keep-crossing flag from join-at-top: set them apart.
      {"surface keep crossing path", 275, [](CVogDoc& d) { Surface(d)->m_bKeepCrossingPath = false; },
       [](CVogDoc& d) { return !Surface(d)->m_bKeepCrossingPath; }},
      {"surface texture", 305, nullptr, [](CVogDoc& d) { return Surface(d)->m_sTexture == CString("roof.bmp"); }},
      {"surface colour", 392, nullptr, [](CVogDoc& d) { return Surface(d)->m_nTransparency == 20; }},
      {"surface own colour", 394, [](CVogDoc& d) { Surface(d)->m_bOwnColour = true; },
       [](CVogDoc& d) { return Surface(d)->m_bOwnColour; }},
      {"surface own transparency", 396, [](CVogDoc& d) { Surface(d)->m_bOwnTransparency = true; },
       [](CVogDoc& d) { return Surface(d)->m_bOwnTransparency; }},
  };
  return gates;
}

TEST(GateEdges, FieldsAppearExactlyAtTheirVersion) {
  for (const Gate& g : Gates()) {
    for (const short v : {static_cast<short>(g.nVersion - 1), g.nVersion, static_cast<short>(g.nVersion + 1)}) {
      SCOPED_TRACE(testing::Message() << g.pszField << " written at " << v);
      CVogDoc original;
      rooftest::FillBuilding(original);
      if (g.set) g.set(original);
      ASSERT_TRUE(g.carried(original)) << "the fixture does not set the field";
      CVogDoc copy;
      RoundTrip(original, copy, v);
      EXPECT_EQ(g.carried(copy), v >= g.nVersion);
    }
  }
}

// The wall reference's third selector (the layer) is stored from 152 on;
// older files give 0 at the layer corners 2 and 3, else -1. Each version
// writes and reads the reference to the same bytes.
TEST(GateEdges, WallReferenceLayer) {
  struct Case {
    short v;
    short nCorner;
    short nLayer;
  };
  const Case cases[] = {{151, 1, -1}, {151, 2, 0}, {151, 3, 0}, {152, 1, 5}, {152, 3, 5}, {153, 1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.v << ", corner " << c.nCorner);
    CVogDoc doc;
    rooftest::FillBuilding(doc);
    CRIDWall ref(Wall(doc, 1), 1, c.nCorner, 5);
    const Bytes bytes = StoreWith(doc, c.v, [&](CArchive& ar) { ref.Serialize(ar); });
    CRIDWall copy;
    LoadWith(doc, c.v, bytes, [&](CArchive& ar) { copy.Serialize(ar); });
    EXPECT_EQ(copy.m_nSide, 1);
    EXPECT_EQ(copy.m_nCorner, c.nCorner);
    EXPECT_EQ(copy.m_nLayer, c.nLayer);
    EXPECT_EQ(copy.pGetObj(), Wall(doc, 1));
    EXPECT_EQ(StoreWith(doc, c.v, [&](CArchive& ar) { copy.Serialize(ar); }), bytes);
  }
}

}  // namespace
