// The wall and wall-type arrays own what they hold: reading a wall-type array
// from a damaged file refuses an empty element and an element that is already
// in the array (a back-reference), instead of holding a null or deleting an
// object twice. (The wall array keeps an empty place until its links are
// resolved and then drops it; the document's damaged-file tests show that.)
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "document/version_table.h"
#include "platform/exceptions.h"
#include "support/archive_io.h"
#include "walls/wall_type.h"

namespace {

constexpr short kVersion = kCurrentFileVersion;

// The array holds its types for the document, which deletes them.
void vDeleteTypes(CRWallTypeAr& array) {
  for (CObject* p : array) delete p;
  array.RemoveAll();
}

// The stored form of a wall-type array whose elements the callback writes.
std::vector<BYTE> TypeArray(int nCount, const std::function<void(CArchive&)>& writeElements) {
  return StoreAt(kVersion, [&](CArchive& ar) {
    ar.WriteCount(static_cast<ULONGLONG>(nCount));
    writeElements(ar);
  });
}

TEST(WallArrays, AWellFormedTypeArrayReadsBack) {
  CRWallType outer("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  CRWallType inner("Inner", 120.0, 45.0, 0.0, CRWallType::kInner);
  CRWallTypeAr read;
  LoadAt(kVersion,
         TypeArray(2,
                   [&](CArchive& ar) {
                     ar.WriteObject(&outer);
                     ar.WriteObject(&inner);
                   }),
         [&](CArchive& ar) { read.Serialize(ar); });
  ASSERT_EQ(read.GetSize(), 2);
  EXPECT_EQ(read.pGetAt(0)->sGetName(), CString("Outer"));
  EXPECT_EQ(read.pGetAt(1)->sGetName(), CString("Inner"));
  vDeleteTypes(read);
}

TEST(WallArrays, DamagedElementsAreRefused) {
  CRWallType type("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  const struct {
    const char* pszWhat;
    std::function<void(CArchive&)> write;
  } cases[] = {
      {"an empty element",
       [&](CArchive& ar) {
         ar.WriteObject(&type);
         ar.WriteObject(nullptr);
       }},
      {"the same element twice",
       [&](CArchive& ar) {
         ar.WriteObject(&type);
         ar.WriteObject(&type);  // written the second time as a reference to the first
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CRWallTypeAr read;
    EXPECT_THROW(LoadAt(kVersion, TypeArray(2, c.write), [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
    for (CObject* p : read) EXPECT_NE(p, nullptr);
    EXPECT_LE(read.GetSize(), 1);
    vDeleteTypes(read);
  }
}

}  // namespace
