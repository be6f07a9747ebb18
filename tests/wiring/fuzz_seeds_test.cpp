// The project seeds of the fuzz corpus open through the program's loader with
// every record of the headless root: the fuzzer mutates files that reach the
// walls, the roof, the trusses and the drawing objects, not files refused at
// their first record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/messages.h"
#include "roof/roof_plane.h"
#include "truss/truss.h"
#include "walls/wall.h"
#include "wiring/install_model.h"

TEST(FuzzSeedsTest, TheHouseSeedsOpenWithEveryRecord) {
  vInstallModel();
  const std::filesystem::path folder = std::filesystem::path(TEGVALD_SOURCE_DIR) / "tests/fuzz/corpus/project";
  for (const char* pszName : {"house-0.vgp", "house-1.vgp"}) {
    SCOPED_TRACE(pszName);
    CRScriptedMessages messages;
    CVogDoc doc;
    {
      CFile file(CString((folder / pszName).string().c_str()), CFile::modeRead | CFile::typeBinary);
      CArchive ar(&file, CArchive::load);
      doc.Serialize(ar);
    }
    ASSERT_FALSE(doc.bLastSerializeFailed());
    EXPECT_EQ(doc.pGetWallAr()->GetSize(), 4);
    EXPECT_EQ(doc.pGetRoofPlaneAr()->GetSize(), 1);
    EXPECT_EQ(doc.pGetTrussAr()->GetSize(), 3);
  }
}
