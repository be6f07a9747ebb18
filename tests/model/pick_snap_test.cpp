/*
 * Checks the snap flag word and the pick settings: how they toggle, how menu commands reach them,
 * and what survives storing. A round trip writes one object with StoreAt and reads the bytes into
 * a fresh one with LoadAt under the same file version, so a value that is not stored shows up as a
 * difference. The pick box is not stored but worked out from the active view, which a fake draw
 * link supplies.
 */
#include "model/pick_snap.h"

#include <gtest/gtest.h>

#include "../geometry/archive_helpers.h"
#include "draw_test_support.h"

namespace {

using geotest::LoadAt;
using geotest::StoreAt;

TEST(CRSnapModeTest, ToggleSetsOrClearsAllBitsTogether) {
  CRSnapMode snap;
  EXPECT_EQ(snap.nGetFlags(), 5);
  snap.vToggle(5);
  EXPECT_EQ(snap.nGetFlags(), 0);
  // Only one of the two bits of 5 (1 and 4) is on now. Flipping each bit by itself would give 4;
  // the group is switched as one, so a partly set group becomes fully set.
  snap.vSetFlags(1);
  snap.vToggle(5);
  EXPECT_EQ(snap.nGetFlags(), 5);
}

TEST(CRSnapModeTest, MenuCommandsToggleTheirBit) {
  CRSnapMode snap;
  EXPECT_EQ(snap.nCommandState(32809), 1);
  snap.vOnCommand(32809);
  EXPECT_EQ(snap.nCommandState(32809), 0);
  snap.vOnCommand(32811);
  snap.vOnCommand(32897);
  EXPECT_EQ(snap.nGetFlags(), 1 | 2 | 8);
  // A command the snap mode does not know changes no bit and reports state 0.
  snap.vOnCommand(1);
  EXPECT_EQ(snap.nGetFlags(), 1 | 2 | 8);
  EXPECT_EQ(snap.nCommandState(1), 0);
}

TEST(CRSnapModeTest, ThePerpendicularBitIsNotKept) {
  CRSnapMode snap;
  snap.vSetFlags(0x10 | 2 | 8);
  const std::vector<BYTE> bytes = StoreAt(466, [&](CArchive& ar) { snap.Serialize(ar); });
  ASSERT_EQ(bytes.size(), 2u);
  CRSnapMode loaded;
  LoadAt(466, bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.nGetFlags(), 2 | 8);
}

TEST(CRPickModeTest, StoresModePercentAndFlagButNotTheBox) {
  CRPickMode pick;
  pick.vSet(3, 7, 1);
  const std::vector<BYTE> bytes = StoreAt(466, [&](CArchive& ar) { pick.Serialize(ar); });
  EXPECT_EQ(bytes.size(), 5u);
  CRPickMode loaded;
  LoadAt(466, bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  short nMode = 0, nPercent = 0;
  int nFlag = 0;
  loaded.vGet(nMode, nPercent, nFlag);
  EXPECT_EQ(nMode, 3);
  EXPECT_EQ(nPercent, 7);
  EXPECT_EQ(nFlag, 1);
  int w = 0, h = 0;
  // The stored flag of 1 turns the box off, so the call reports false; a fresh pick mode reports
  // true.
  EXPECT_FALSE(loaded.bGetPickBox(w, h));
}

TEST(CRPickModeTest, BoxFollowsTheActiveViewHeight) {
  drawtest::CFakeDrawLink link;
  CRPickMode pick;
  int w = -1, h = -1;
  pick.vUpdatePickBox();  // no active view: unchanged
  ASSERT_TRUE(pick.bGetPickBox(w, h));
  EXPECT_EQ(w, 0);
  link.m_bActiveView = true;
  link.m_viewRect = CGRect(0, 20000, 30000, 0);
  pick.vUpdatePickBox();
  pick.bGetPickBox(w, h);
  // The box is 5 % of the view's height on both sides: 20000 * 5 / 100 = 1000. The width of 30000
  // plays no part.
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 1000);
  link.m_viewRect = CGRect(0, 10000, 15000, 0);  // zoomed in twofold
  pick.vUpdatePickBox();
  pick.bGetPickBox(w, h);
  EXPECT_EQ(w, 500);
}

TEST(CRPickModeTest, TruncatedDataRaisesAnArchiveError) {
  CRPickMode pick;
  EXPECT_THROW(LoadAt(466, {1, 0, 5}, [&](CArchive& ar) { pick.Serialize(ar); }), CArchiveException);
}

}  // namespace
