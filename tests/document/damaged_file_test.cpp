// Project files damaged in random places are read to an end without a crash:
// either cleanly or with the load error reported. The run is deterministic
// (fixed seeds); under AddressSanitizer it also shows any read out of bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "doc_fixture.h"
#include "model/circle.h"
#include "roof/building_fixture.h"

namespace {

using documenttest::Bytes;
using documenttest::LoadProject;
using documenttest::MessageIds;
using documenttest::SaveProject;

class DamagedFileTest : public documenttest::DocTest {};

Bytes SampleProject(int nKey) {
  CVogDoc doc;
  for (int i = 0; i < 14; ++i) doc.vSetProjectText(i, CString::Formatted("text %d", i));
  doc.vSetCommonShort(10, 4242);
  doc.vSetCommonString(0,
                       "Gr\xC3\xB6\xC3\x9F"
                       "e");
  doc.m_asDrawPageTexts.Add("a||b");
  for (int i = 0; i < 5; ++i) {
    doc.m_DrawObjs.AddTail(new CGCircle(CGPoint(100.0 * i, 50.0, 0), 10.0 + i));
    doc.m_DrawObjs2.AddTail(new CGCircle(CGPoint(-5.0 * i, 6, 0), 7));
  }
  return SaveProject(doc, nKey);
}

// One case per save key, so that the cases spread over the suite's processes.
class DamagedFileKeys : public DamagedFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedFileKeys, RandomByteChangesEndInAResultOrTheReportedError) {
  const int nKey = GetParam();
  const Bytes good = SampleProject(nKey);
  std::mt19937 random(static_cast<unsigned>(1234 + nKey));
  std::uniform_int_distribution<size_t> position(82, good.size() - 1);  // the header is ignored anyway
  std::uniform_int_distribution<int> value(0, 255);
  std::uniform_int_distribution<int> count(1, 4);
  for (int run = 0; run < 2000; ++run) {
    Bytes bad = good;
    for (int n = count(random); n > 0; --n) bad[position(random)] = static_cast<BYTE>(value(random));
    m_messages.vClear();
    std::vector<UINT> ids;
    {
      CVogDoc doc;
      LoadProject(doc, bad);
      ids = documenttest::ResultIds(doc);
    }
    EXPECT_TRUE(MessageIds(m_messages).empty()) << "the document shows nothing";
    for (UINT id : ids)
      EXPECT_TRUE(id == 64715 || id == 62432 || id == 62022) << "key " << nKey << ", run " << run << ": " << id;
  }
}

INSTANTIATE_TEST_SUITE_P(EachSaveKey, DamagedFileKeys, ::testing::Values(0, 12, 1));

TEST_F(DamagedFileTest, ADamagedVersionIsRefusedOrRead) {
  const Bytes good = SampleProject(0);
  for (int v : {0, 1, 115, 116, 139, 140, 466, 467, 0x7FFF, 0x8000, 0xFFFF}) {
    Bytes bad = good;
    bad[80] = static_cast<BYTE>(v & 0xFF);
    bad[81] = static_cast<BYTE>(v >> 8);
    m_messages.vClear();
    CVogDoc doc;
    LoadProject(doc, bad);
    const std::vector<UINT> ids = documenttest::ResultIds(doc);
    EXPECT_TRUE(MessageIds(m_messages).empty());
    if (v < 116) {
      EXPECT_EQ(ids, std::vector<UINT>{62432}) << v;
    } else if (v > 466) {
      EXPECT_EQ(ids, std::vector<UINT>{62022}) << v;
    }
  }
}

// Hostile project files: the one drawing object of a small project replaced by
// crafted records. Each is refused with the load error, without a crash, a
// double delete or a leak (the sanitizer build checks the last two).
TEST_F(DamagedFileTest, CraftedContainersAreRefused) {
  const auto project = [](int nCircles) {
    CVogDoc doc;
    for (int i = 0; i < nCircles; ++i) doc.m_DrawObjs.AddTail(new CGCircle(CGPoint(1, 2, 0), 3));
    return SaveProject(doc);
  };
  const Bytes none = project(0);
  const Bytes one = project(1);
  const std::string circleClass = "CGCircle";
  const auto at = std::search(one.begin(), one.end(), circleClass.begin(), circleClass.end());
  ASSERT_NE(at, one.end());
  const size_t nStart = static_cast<size_t>(at - one.begin()) - 6;  // tag, schema, name length
  const size_t nLength = one.size() - none.size();

  const auto classRecord = [](const std::string& name) {
    Bytes v{0xFF, 0xFF, 1, 0, static_cast<BYTE>(name.size()), 0};
    v.insert(v.end(), name.begin(), name.end());
    return v;
  };
  const auto join = [](Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* name;
    Bytes record;
  };
  const Case cases[] = {
      // A point selection is never stored: no file may create one (one that
      // held itself deleted itself when the read failed).
      {"a point selection", join(classRecord("CRSelPntAr"), {1, 0, 0, 0})},
      // An object array where a drawing object belongs (it was created, refused and leaked).
      {"a text array", join(classRecord("CRStrArray"), {0, 0})},
      {"an object array", join(classRecord("CRObAr"), {0, 0})},
  };
  for (const Case& c : cases) {
    Bytes bad(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(nStart));
    bad.insert(bad.end(), c.record.begin(), c.record.end());
    bad.insert(bad.end(), one.begin() + static_cast<std::ptrdiff_t>(nStart + nLength), one.end());
    m_messages.vClear();
    {
      CVogDoc doc;
      LoadProject(doc, bad);
      EXPECT_TRUE(doc.m_DrawObjs.IsEmpty()) << c.name;
      EXPECT_EQ(documenttest::ResultIds(doc), std::vector<UINT>{64715}) << c.name;
    }
  }
}

}  // namespace

// A damaged project with walls, roof planes and dimension lines reads as far as
// it can, then every recalculation kind runs over what was read without a
// crash (under AddressSanitizer also without touching freed or empty places).
class DamagedBuildingTest : public documenttest::DocTest {};

TEST_F(DamagedBuildingTest, APartlyReadBuildingRecalculatesWithoutACrash) {
  CVogDoc source;
  rooftest::FillBuilding(source);
  const Bytes good = SaveProject(source, 0);
  std::mt19937 random(4711);
  std::uniform_int_distribution<size_t> position(82, good.size() - 1);
  std::uniform_int_distribution<int> value(0, 255);
  int nDamaged = 0;
  for (int run = 0; run < 400; ++run) {
    Bytes bad = good;
    bad[position(random)] = static_cast<BYTE>(value(random));
    CVogDoc doc;
    LoadProject(doc, bad);  // a damaged read recalculates with kind 8 itself
    if (doc.GetLoadResult().eStatus == ELoadStatus::damaged) ++nDamaged;
    for (int kind : {0, 4, 3}) doc.vRecalc(kind);
  }
  EXPECT_GT(nDamaged, 0) << "some of the changed bytes must damage the read";
}

// The same building read cleanly: the installed steps run over real walls and
// roof planes and keep them.
TEST_F(DamagedBuildingTest, ACleanBuildingKeepsItsObjectsThroughEveryKind) {
  CVogDoc source;
  rooftest::FillBuilding(source);
  CVogDoc doc;
  LoadProject(doc, SaveProject(source, 0));
  ASSERT_FALSE(doc.bLastSerializeFailed());
  for (int kind : {0, 2, 4, 8}) {
    doc.vRecalc(kind);
    EXPECT_EQ(doc.pGetWallAr()->GetSize(), 3) << kind;
    EXPECT_EQ(doc.pGetRoofPlaneAr()->GetSize(), 2) << kind;
  }
}

// A project whose lists hold an empty place (a null object tag, as a damaged
// or foreign writer leaves it) reads and then recalculates with every kind.
TEST_F(DamagedBuildingTest, EmptyPlacesInTheStoredListsAreSkippedByReadAndRecalculation) {
  struct Case {
    const char* pszList;
    void (*pfnAddEmpty)(CVogDoc& doc);
  };
  const Case cases[] = {
      {"walls", [](CVogDoc& doc) { doc.pGetWallAr()->InsertAt(1, nullptr); }},
      {"last wall", [](CVogDoc& doc) { doc.pGetWallAr()->Add(nullptr); }},
      {"drawing objects", [](CVogDoc& doc) { doc.m_DrawObjs.AddTail(nullptr); }},
      {"second drawing objects", [](CVogDoc& doc) { doc.m_DrawObjs2.AddHead(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszList);
    CVogDoc source;
    rooftest::FillBuilding(source);
    c.pfnAddEmpty(source);
    const Bytes bytes = SaveProject(source, 0);
    ASSERT_FALSE(source.bLastSerializeFailed());
    CVogDoc doc;
    LoadProject(doc, bytes);
    for (int kind : {0, 2, 4, 5, 8, 10, 13}) doc.vRecalc(kind);
    for (CObject* p : *doc.pGetWallAr()) EXPECT_NE(p, nullptr) << "no empty place is left among the walls";
    EXPECT_EQ(doc.pGetRoofPlaneAr()->GetSize(), 2);
  }
}

// Reading recalculates the walls; a wall end already at its corner must stay
// where it is, or every load and save would move the corners a little more.
TEST_F(DamagedBuildingTest, LoadingAndSavingAgainLeavesTheWallCornersWhereTheyAre) {
  const Bytes original = documenttest::TempFolder::Read(TEGVALD_SOURCE_DIR "/tests/data/house_466.vgp");
  Bytes previous;
  Bytes bytes = original;
  for (int round = 0; round < 3; ++round) {
    CVogDoc doc;
    LoadProject(doc, bytes);
    ASSERT_FALSE(doc.bLastSerializeFailed());
    previous = bytes;
    bytes = SaveProject(doc, 0);
    if (round > 0) EXPECT_TRUE(bytes == previous) << "round " << round << " changed the project";
  }
}
