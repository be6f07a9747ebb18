// A roof plane index names a plane's limit line or surface in its own
// project, the one it was read into, whichever project is current.
#include <gtest/gtest.h>

#include <vector>

#include "building_fixture.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "roof/roof_plane.h"
#include "roof/roof_plane_index.h"

namespace {

TEST(RoofPlaneIndex, NamesTheLineOfItsOwnProject) {
  CVogDoc doc;
  CRRoofPlane* pPlane = rooftest::AddRectPlane(doc, 0, 0, 10000, 8000);
  CVogDoc other;
  rooftest::AddRectPlane(other, 0, 0, 4000, 4000);
  const CRCurrentDocScope scope(&other);

  // Read, the index takes the document read into.
  std::vector<BYTE> bytes;
  {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    CRRoofPlaneIndex(0, -1, 2).Serialize(ar);
    ar.Close();
    bytes = file.Detach();
  }
  CRRoofPlaneIndex read;
  {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    read.Serialize(ar);
  }
  EXPECT_EQ(read.m_pDoc, &doc);
  EXPECT_EQ(read.pGetObject(), pPlane->pGetLineAt(2));

  // Without a document it names nothing, even while another project is current.
  const CRRoofPlaneIndex none(0, -1, 2);
  EXPECT_EQ(none.pGetObject(), nullptr);
}

}  // namespace
