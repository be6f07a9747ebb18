// The stored forms of walls, wall types, roof planes (with their limit lines
// and surfaces), old planes and the wall-macro values at every file version.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "building_fixture.h"
#include "document/version_table.h"
#include "platform/exceptions.h"
#include "support/archive_io.h"

namespace stored_forms_test {

using Bytes = std::vector<BYTE>;
using rooftest::FillBuilding;

// Every version that changes one of these records, with its neighbour below.
const short kVersions[] = {116, 125, 126, 127, 131, 132, 133, 134, 135, 136, 149, 150, 151, 152, 153, 157, 158, 159,
                           160, 163, 164, 165, 175, 176, 177, 179, 180, 204, 205, 220, 221, 274, 275, 304, 305, 330,
                           331, 341, 342, 391, 392, 393, 394, 395, 396, 407, 408, 416, 417, 463, 464, 465, 466};

// One record of the document, reached the way its section reaches it.
struct Record {
  const char* pszName;
  std::function<void(CVogDoc&, CArchive&)> serialize;
};

const std::vector<Record>& Records() {
  static const std::vector<Record> records = {
      {"wall types", [](CVogDoc& d, CArchive& ar) { d.m_WallTypes.Serialize(ar); }},
      {"walls", [](CVogDoc& d, CArchive& ar) { d.m_pData->m_Walls.Serialize(ar); }},
      {"old planes", [](CVogDoc& d, CArchive& ar) { d.m_Planes.Serialize(ar); }},
      {"roof planes", [](CVogDoc& d, CArchive& ar) { d.m_RoofPlanes.Serialize(ar); }},
      {"wall macro values",
       [](CVogDoc&, CArchive& ar) {
         const std::unique_ptr<CObject> p(CRRecordFactory::pCreate("CRWallMacroDlg"));
         p->Serialize(ar);
       }},
  };
  return records;
}

// Writes every record at the version into one archive each; the read copy is
// read record by record in order, so walls find their types.
std::vector<Bytes> WriteAll(CVogDoc& doc, short v) {
  std::vector<Bytes> out;
  for (const Record& r : Records()) {
    out.push_back(StoreWith(doc, v, [&](CArchive& ar) { r.serialize(doc, ar); }));
  }
  return out;
}

void ReadAll(CVogDoc& doc, short v, const std::vector<Bytes>& bytes) {
  for (size_t i = 0; i < Records().size(); ++i) {
    LoadWith(doc, v, bytes[i], [&](CArchive& ar) { Records()[i].serialize(doc, ar); });
  }
}

class StoredFormsTest : public ::testing::TestWithParam<short> {};

// Written at a version, read back and written again: the same bytes, record by record.
TEST_P(StoredFormsTest, RecordsReadBackAndWriteTheSameBytes) {
  const short v = GetParam();
  CVogDoc original;
  FillBuilding(original);
  const std::vector<Bytes> first = WriteAll(original, v);
  CVogDoc copy;
  ReadAll(copy, v, first);
  const std::vector<Bytes> second = WriteAll(copy, v);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << Records()[i].pszName << " at " << v;

  // What was read is what was written: links, layers, counts.
  ASSERT_EQ(copy.pGetWallAr()->GetSize(), 3);
  const CRWall* w1 = copy.pGetWallAr()->pGetAt(0);
  const CRWall* w2 = copy.pGetWallAr()->pGetAt(1);
  const CRWall* w3 = copy.pGetWallAr()->pGetAt(2);
  EXPECT_EQ(w1->pGetLink(1), w2);
  EXPECT_EQ(w2->pGetLink(0), w1);
  EXPECT_EQ(w3->pGetLink(1), w1);
  EXPECT_EQ(w1->rGetAbutting().Find(const_cast<CRWall*>(w3)), 0);
  EXPECT_EQ(w2->nGetLayer(), v >= kVerObjectLayer ? 3 : 0);
  EXPECT_EQ(w2->nGetWallRole(), v >= 465 ? 2 : 0);
  EXPECT_EQ(w2->dGetCavityZdif(), v >= 331 ? 40.0 : 0.0);
  EXPECT_EQ(copy.pGetWallTypeAr()->GetSize(), 2);
  ASSERT_EQ(copy.pGetRoofPlaneAr()->GetSize(), 2);
  const CRRoofPlane* pCombined = copy.pGetRoofPlaneAr()->pGetAt(0);
  EXPECT_EQ(pCombined->nGetSurfaceCount(), 4);
  EXPECT_EQ(pCombined->pGetSurface(1)->m_pGetHeightP1, pCombined->pGetSurface(0));
  EXPECT_EQ(pCombined->pGetSurface(2)->m_pBase1Line, pCombined->m_LimitArea.m_aLines.GetAt(2));
  const CRRoofSurface* pManual = copy.pGetRoofPlaneAr()->pGetAt(1)->pGetSurface(0);
  ASSERT_EQ(pManual->nGetLineCount(), 4);
  EXPECT_NE(pManual->pGetLine(0)->pGetLimitLine(), nullptr);
  EXPECT_EQ(copy.pGetPlaneAr()->GetSize(), 2);
  EXPECT_EQ((*copy.pGetMacroValues(2))[0], 17000);
}

INSTANTIATE_TEST_SUITE_P(Versions, StoredFormsTest, ::testing::ValuesIn(kVersions));

// Field gates that only show in values: what an older file lacks takes its default.
TEST(StoredFormsGates, OlderFilesGiveTheDefaults) {
  struct Case {
    short v;
    std::function<void(CVogDoc&)> check;
  };
  const Case cases[] = {
      {149, [](CVogDoc& d) { EXPECT_EQ(d.pGetWallAr()->pGetAt(0)->dGetHeight(0, 0), 0.0); }},
      {176, [](CVogDoc& d) { EXPECT_EQ(d.pGetWallAr()->pGetAt(1)->nGetHeightFromRoofSetting(), 1); }},
      {177, [](CVogDoc& d) { EXPECT_EQ(d.pGetWallAr()->pGetAt(1)->nGetHeightFromRoofSetting(), -1); }},
      {204, [](CVogDoc& d) { EXPECT_TRUE(d.pGetWallAr()->pGetAt(1)->bIsSupport()); }},
      {150, [](CVogDoc& d) { EXPECT_EQ(d.pGetWallTypeAr()->pGetAt(1)->nGetKind(), 0); }},
      {151, [](CVogDoc& d) { EXPECT_EQ(d.pGetWallTypeAr()->pGetAt(1)->nGetKind(), 1); }},
      {163, [](CVogDoc& d) { EXPECT_EQ(d.pGetWallTypeAr()->pGetAt(1)->sGetTexture(), CString()); }},
      {164, [](CVogDoc& d) { EXPECT_EQ(d.pGetWallTypeAr()->pGetAt(1)->nGetTextureFactor(), 400); }},
      {274,
       [](CVogDoc& d) {
         const CRRoofPlane* p = d.pGetRoofPlaneAr()->pGetAt(0);
         EXPECT_EQ(p->pGetSurface(1)->m_bKeepCrossingPath, true);
         EXPECT_EQ(p->pGetSurface(0)->m_bKeepCrossingPath, false);
       }},
      {304,
       [](CVogDoc& d) {
         const CRRoofSurface* s = d.pGetRoofPlaneAr()->pGetAt(0)->pGetSurface(0);
         EXPECT_TRUE(s->m_bTexture);
         EXPECT_EQ(s->m_sTexture, CString());
       }},
      {391,
       [](CVogDoc& d) {
         const CRRoofSurface* s = d.pGetRoofPlaneAr()->pGetAt(0)->pGetSurface(0);
         EXPECT_EQ(s->m_crColour, RGB(0, 0, 160));
         EXPECT_EQ(s->m_nTransparency, 0);
       }},
      {159, [](CVogDoc& d) { EXPECT_EQ(d.pGetRoofPlaneAr()->pGetAt(0)->pGetSurface(0)->m_aPitchSymbol.GetSize(), 5); }},
  };
  for (const Case& c : cases) {
    CVogDoc original;
    FillBuilding(original);
    const std::vector<Bytes> bytes = WriteAll(original, c.v);
    CVogDoc copy;
    ReadAll(copy, c.v, bytes);
    SCOPED_TRACE(c.v);
    c.check(copy);
  }
}

// Macro 3 of files up to 407 kept its dimensions in another order; such a
// file reads in the new order and writes back in its own.
TEST(StoredFormsGates, OldMacroThreeOrderIsConverted) {
  Bytes raw;
  const auto word = [&](WORD w) {
    raw.push_back(static_cast<BYTE>(w & 0xFF));
    raw.push_back(static_cast<BYTE>(w >> 8));
  };
  const auto values = [&](std::initializer_list<double> list) {
    word(static_cast<WORD>(list.size()));
    for (double d : list) {
      const auto* p = reinterpret_cast<const BYTE*>(&d);
      raw.insert(raw.end(), p, p + sizeof d);
    }
  };
  word(4);
  values({16000, 8000});
  values({16000, 16000, 8000, 8000});
  values({16000, 14000, 6000, 8000, 5000});
  values({8000, 8000});
  CVogDoc doc;
  LoadWith(doc, 407, raw, [&](CArchive& ar) { Records()[4].serialize(doc, ar); });
  const CRDoubleAr& v = *doc.pGetMacroValues(2);
  ASSERT_EQ(v.GetSize(), 5);
  EXPECT_EQ(v[0], 16000);
  EXPECT_EQ(v[1], 8000);
  EXPECT_EQ(v[2], 6000);
  EXPECT_EQ(v[3], 6000);
  EXPECT_EQ(v[4], 5000);
  EXPECT_EQ(StoreWith(doc, 407, [&](CArchive& ar) { Records()[4].serialize(doc, ar); }), raw);
}

// Every truncation of every record ends in the archive error, never a crash
// or another failure.
TEST(StoredFormsDamage, TruncationAtEveryByteIsAnArchiveError) {
  for (short v : {short{157}, short{466}}) {
    CVogDoc original;
    FillBuilding(original);
    const std::vector<Bytes> bytes = WriteAll(original, v);
    for (size_t r = 0; r < bytes.size(); ++r) {
      for (size_t n = 0; n < bytes[r].size(); ++n) {
        CVogDoc copy;
        for (size_t i = 0; i < r; ++i)
          LoadWith(copy, v, bytes[i], [&](CArchive& ar) { Records()[i].serialize(copy, ar); });
        const Bytes cut(bytes[r].begin(), bytes[r].begin() + static_cast<long>(n));
        EXPECT_THROW(LoadWith(copy, v, cut, [&](CArchive& ar) { Records()[r].serialize(copy, ar); }), CArchiveException)
            << Records()[r].pszName << " cut at " << n << " of " << bytes[r].size() << ", version " << v;
      }
    }
  }
}

// Damaged values: a count or an index that lies is the archive error.
TEST(StoredFormsDamage, LyingCountsAndIndicesAreArchiveErrors) {
  CVogDoc original;
  FillBuilding(original);
  const std::vector<Bytes> good = WriteAll(original, 466);
  struct Case {
    const char* pszWhat;
    size_t nRecord;
    size_t nAt;  // byte offset to overwrite
    std::vector<BYTE> patch;
  };
  // Walls: the count and the class record of the first wall, then its type index.
  const std::string sClass = "CRWall";
  const size_t nWallType =
      static_cast<size_t>(std::search(good[1].begin(), good[1].end(), sClass.begin(), sClass.end()) - good[1].begin()) +
      sClass.size();
  const Case cases[] = {
      {"wall type index beyond the types", 1, nWallType, {9, 0}},
      {"negative wall type index", 1, nWallType, {0xFF, 0xFF}},
      {"wall link beyond the walls", 1, nWallType + 2 + 1 + 24, {50, 0}},
      {"roof plane count beyond the data", 3, 0, {0xFF, 0x7F}},
      {"limit line count beyond the data", 3, 2, {0xFF, 0x7F}},
      {"limit line neighbour beyond the lines", 3, 4 + 48 + 3, {9, 0}},
      {"old plane of an unknown class code", 2, 2, {7, 0}},
      {"wall type count beyond the data", 0, 0, {0xFE}},
  };
  for (const Case& c : cases) {
    Bytes bytes = good[c.nRecord];
    std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + static_cast<long>(c.nAt));
    CVogDoc copy;
    for (size_t i = 0; i < c.nRecord; ++i)
      LoadWith(copy, 466, good[i], [&](CArchive& ar) { Records()[i].serialize(copy, ar); });
    EXPECT_THROW(LoadWith(copy, 466, bytes, [&](CArchive& ar) { Records()[c.nRecord].serialize(copy, ar); }),
                 CArchiveException)
        << c.pszWhat;
  }
}

// A stored surface reference that names nothing reads as no reference.
TEST(StoredFormsDamage, UnresolvableSurfaceReferencesStayEmpty) {
  CVogDoc original;
  FillBuilding(original);
  std::vector<Bytes> bytes = WriteAll(original, 466);
  // The height surface of surface 1 of plane 0 points at surface 0; make it surface 40.
  CVogDoc probe;
  ReadAll(probe, 466, bytes);
  CRRoofSurface* s = probe.pGetRoofPlaneAr()->pGetAt(0)->pGetSurface(1);
  s->m_pGetHeightP1 = nullptr;
  s->m_HeightP1Index.vSet(0, 40, -1);
  s->vResolveRefs(&probe);
  EXPECT_EQ(s->m_pGetHeightP1, nullptr);
}

// A surface line's limit-line reference ties only to a limit line: one of a
// damaged file that names a surface or a surface's line ties nothing.
TEST(StoredFormsDamage, SurfaceLineTiesOnlyToALimitLine) {
  CVogDoc doc;
  FillBuilding(doc);
  // A surface with a line of its own, anywhere in the building.
  short nPlane = -1;
  short nSurface = -1;
  for (int p = 0; p < doc.pGetRoofPlaneAr()->GetSize() && nPlane < 0; ++p) {
    const CRRoofPlane* pPlane = doc.pGetRoofPlaneAr()->pGetAt(p);
    for (int i = 0; i < pPlane->nGetSurfaceCount() && nPlane < 0; ++i)
      if (pPlane->pGetSurface(i)->pGetLine(0)) {
        nPlane = static_cast<short>(p);
        nSurface = static_cast<short>(i);
      }
  }
  ASSERT_GE(nPlane, 0);
  const struct {
    const char* pszWhat;
    CRRoofPlaneIndex index;
    bool bTies;
  } cases[] = {
      {"a limit line", CRRoofPlaneIndex(nPlane, -1, 0), true},
      {"a surface", CRRoofPlaneIndex(nPlane, nSurface, -1), false},
      {"a surface's line", CRRoofPlaneIndex(nPlane, nSurface, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CRRoofSurfaceLine line;
    line.m_LimitLineIndex = c.index;
    line.vResolveRef(&doc);
    EXPECT_EQ(line.pGetLimitLine() != nullptr, c.bTies);
  }
}

}  // namespace stored_forms_test
