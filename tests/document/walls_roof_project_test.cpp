// A project with walls, wall types, roof planes, old planes and the wall-macro
// values, through the document's own file format.
#include <gtest/gtest.h>

#include "document/version_table.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "roof/building_fixture.h"

namespace walls_roof_project_test {

using Bytes = std::vector<BYTE>;
using rooftest::FillBuilding;

// The whole project with its walls and roofs, through the document's own file format.
TEST(StoredFormsProject, ProjectWithWallsAndRoofsReadsBack) {
  for (int nKey : {0, nGetVersionKeyAt(13)}) {
    CVogDoc doc;
    FillBuilding(doc);
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      doc.m_pData->m_nSaveVersionKey = nKey;
      doc.Serialize(ar);
      ar.Close();
    }
    const Bytes bytes = file.Detach();
    CVogDoc copy;
    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    copy.Serialize(ar);
    SCOPED_TRACE(nKey);
    EXPECT_FALSE(copy.bLastSerializeFailed());
    EXPECT_EQ(copy.pGetWallAr()->GetSize(), 3);
    EXPECT_EQ(copy.pGetWallTypeAr()->GetSize(), 2);
    EXPECT_EQ(copy.pGetRoofPlaneAr()->GetSize(), 2);
    EXPECT_EQ(copy.pGetPlaneAr()->GetSize(), 2);
  }
}

}  // namespace walls_roof_project_test
