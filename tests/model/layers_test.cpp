/*
 * Checks the layer table: numbering, lookup by name, visibility, copying and comparing, and the
 * stored form on both sides of version 370. A table starts with layer 0, so the expected counts
 * and free numbers include it. Visibility combines each layer's shown and background flags with
 * two flags of the whole table, and the archive and copy tests follow those same flags to see
 * which are kept.
 */
#include "model/layers.h"

#include <gtest/gtest.h>

#include "../geometry/archive_helpers.h"

namespace {

using geotest::LoadAt;
using geotest::StoreAt;

TEST(CRLayersTest, NewTableHoldsLayerZeroInOnlyCurrentMode) {
  const CRLayers layers;
  EXPECT_EQ(layers.nGetCount(), 1);
  EXPECT_TRUE(layers.bIsShown(0));
  EXPECT_FALSE(layers.bIsBackground(0));
  EXPECT_TRUE(layers.bIsOnlyCurrent());
  CString sName;
  sName.LoadString(IDS_LAYER_ZERO);
  EXPECT_EQ(layers.sGetName(0), sName);
}

TEST(CRLayersTest, NewLayersTakeTheLowestFreeNumber) {
  CRLayers layers;
  layers.vSet(1, "one", true, false);
  layers.vSet(3, "three", true, false);
  // Layers 0, 1 and 3 exist, so the gap at 2 is filled first and the next number is 4. Layer 0 can
  // be removed like the others, after which 0 is the lowest free number.
  EXPECT_EQ(layers.nAdd("two", false), 2);
  EXPECT_EQ(layers.nAdd("four", false), 4);
  EXPECT_TRUE(layers.bRemove(0));
  EXPECT_FALSE(layers.bRemove(0));
  EXPECT_EQ(layers.nGetFreeNumber(), 0);
}

TEST(CRLayersTest, FindComparesNamesWithoutCaseWithinTheKind) {
  CRLayers layers;
  layers.vSet(1, "Roof", true, true);
  layers.vSet(2, "roof", true, false);
  EXPECT_EQ(layers.nFind("ROOF", 0), 2);
  EXPECT_EQ(layers.nFind("ROOF", 1), 1);
  // The second argument picks the kind: 0 for ordinary layers, 1 for background layers, -1 for
  // both. Both names match here, and the first of them, layer 1, is returned.
  EXPECT_EQ(layers.nFind("ROOF", -1), 1);
  EXPECT_EQ(layers.nFind("walls", -1), -1);
  CStringArray names;
  layers.vGetBackgroundNames(names);
  ASSERT_EQ(names.GetSize(), 1);
  EXPECT_EQ(names[0], "Roof");
}

struct CVisibilityCase {
  bool bOnlyCurrent;
  bool bShowBackground;
  int nLayer;
  int nCurrent;
  bool bVisible;
};

class CRLayersVisibilityTest : public ::testing::TestWithParam<CVisibilityCase> {};

// The cases fix an order of precedence. A background layer follows its own flag unless the
// show-background flag is set, and being current does not help it. An ordinary layer is visible
// when it is current, even if switched off; otherwise only-current mode hides it, and outside that
// mode its own flag decides.
TEST_P(CRLayersVisibilityTest, FollowsTheTableFlags) {
  const CVisibilityCase& c = GetParam();
  CRLayers layers;
  layers.vSet(1, "on", true, false);
  layers.vSet(2, "off", false, false);
  layers.vSet(3, "background off", false, true);
  layers.vSetOnlyCurrent(c.bOnlyCurrent);
  layers.vSetShowBackground(c.bShowBackground);
  EXPECT_EQ(layers.bIsVisible(c.nLayer, c.nCurrent), c.bVisible);
}

INSTANTIATE_TEST_SUITE_P(Cases, CRLayersVisibilityTest,
                         ::testing::Values(CVisibilityCase{true, false, 1, 0, false},  // only the current one
                                           CVisibilityCase{true, false, 2, 2, true},
                                           CVisibilityCase{false, false, 1, 0, true},
                                           CVisibilityCase{false, false, 2, 0, false},
                                           CVisibilityCase{false, false, 2, 2, true},  // current is always shown
                                           CVisibilityCase{true, false, 3, 3, false},  // background: own flag
                                           CVisibilityCase{true, true, 3, 0, true},
                                           CVisibilityCase{false, false, 99, 0, true}));  // unknown: visible

TEST(CRLayersTest, CopyTakesTheLayersButNotTheShowBackgroundFlag) {
  CRLayers a;
  a.vSet(5, "five", false, true);
  a.vSetOnlyCurrent(false);
  a.vSetShowBackground(true);
  CRLayers b;
  b = a;
  EXPECT_EQ(b.sGetName(5), "five");
  EXPECT_FALSE(b.bIsOnlyCurrent());
  EXPECT_FALSE(b.bGetShowBackground());
  EXPECT_FALSE(a.bEquals(b));
  // The flag is left out of the copy but takes part in the comparison, so a fresh copy equals its
  // source only after the flag is set to match.
  b.vSetShowBackground(true);
  EXPECT_TRUE(a.bEquals(b));
  b.vSet(5, "Five", false, true);
  EXPECT_FALSE(a.bEquals(b));  // names compare with case
}

TEST(CRLayersTest, StoredFormFollowsVersion370) {
  CRLayers layers;
  layers.vSet(2, "Background", false, true);
  layers.vSetShowBackground(true);
  layers.vSetOnlyCurrent(false);

  const std::vector<BYTE> v370 = StoreAt(370, [&](CArchive& ar) { layers.Serialize(ar); });
  CRLayers loaded;
  LoadAt(370, v370, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_TRUE(loaded.bEquals(layers));

  const std::vector<BYTE> v369 = StoreAt(369, [&](CArchive& ar) { layers.Serialize(ar); });
  // Two flags fewer per layer and no show-background flag.
  EXPECT_EQ(v370.size() - v369.size(), 2u + 2u * 2u);
  CRLayers old;
  LoadAt(369, v369, [&](CArchive& ar) { old.Serialize(ar); });
  EXPECT_EQ(old.nGetCount(), 2);
  // Version 369 has no place for the background flag, so layer 2 comes back as an ordinary layer,
  // while its shown flag survives.
  EXPECT_FALSE(old.bIsBackground(2));
  EXPECT_FALSE(old.bIsShown(2));
  EXPECT_FALSE(old.bGetShowBackground());
}

TEST(CRLayersTest, TruncatedDataRaisesAnArchiveError) {
  CRLayers layers;
  std::vector<BYTE> bytes = StoreAt(400, [&](CArchive& ar) { layers.Serialize(ar); });
  // Cutting the tail makes the reader run out of bytes inside the table rather than at its start.
  bytes.resize(bytes.size() - 3);
  CRLayers loaded;
  EXPECT_THROW(LoadAt(400, bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
}

TEST(CRLayersTest, ANonPositiveCountEndsReading) {
  const std::vector<BYTE> bytes = StoreAt(400, [](CArchive& ar) { ar << short(1) << short(0) << int(-3); });
  CRLayers loaded;
  LoadAt(400, bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  // Reading also drops the layer 0 that a new table starts with, so a count of -3 leaves no
  // layers.
  EXPECT_EQ(loaded.nGetCount(), 0);
}

}  // namespace
