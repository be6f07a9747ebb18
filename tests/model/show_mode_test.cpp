/*
 * Checks the table of display items: its defaults and index limits, how many items each file
 * version stores, the repairs made on loading and saving, the commands that toggle items, and the
 * DXF settings that replace items for a while. Storage cases run through StoreAt and LoadAt at a
 * chosen version, and StoredItems builds a stream by hand so that loading is tested apart from
 * saving. Where a result depends on the design code or a common setting, a fake document service
 * is set up before the load. The DXF cases share a fixture whose settings folder is a temporary
 * one.
 */
#include "model/show_mode.h"

#include <gtest/gtest.h>

#include "../geometry/archive_helpers.h"
#include "draw_test_support.h"
#include "model/dxf_context.h"
#include "object_test_helpers.h"
#include "platform/dxf_writer.h"
#include "platform/ini.h"
#include "support/temp_folder.h"

namespace {

using geotest::LoadAt;
using geotest::StoreAt;

// Items 0 to h as stored.
std::vector<BYTE> StoredItems(short nVersion, short h, const std::vector<std::pair<int, short>>& values,
                              short nDefault = 0) {
  // The layout is a short with the highest index, then one short for each item, so h = 40 gives 2
  // + 2 * 41 = 84 bytes. A pair whose index is above h is not written, and of two pairs with the
  // same index the later wins.
  return StoreAt(nVersion, [&](CArchive& ar) {
    ar << h;
    for (int i = 0; i <= h; ++i) {
      short v = nDefault;
      for (const auto& [n, value] : values) {
        if (n == i) v = value;
      }
      ar << v;
    }
  });
}

TEST(CRShowModeTest, DefaultsShowTheStandardPlan) {
  const CRShowMode show;
  for (const int n :
       {0, 2, 4, 9, 10, 15, 16, 17, 21, 22, 24, 25, 30, 40, 43, 45, 47, 50, 51, 52, 54, 55, 57, 58, 62, 63}) {
    EXPECT_EQ(show.bIsOn(n), 1) << n;
  }
  // Items in neither list, such as 1 or 3, are not pinned down by this test.
  for (const int n : {6, 13, 38, 44, 59, 60}) EXPECT_EQ(show.bIsOn(n), 0) << n;
}

TEST(CRShowModeTest, ItemsBeyond63DoNotExist) {
  CRShowMode show;
  // A write outside 0 to 63 must be dropped without an error, and reading item 64 afterwards gives
  // 0.
  show.vSetValue(64, 1);
  show.vSetValue(-1, 1);
  EXPECT_EQ(show.bIsOn(64), 0);
  EXPECT_EQ(show.nGetValue(64), 0);
  show.vSetValue(59, -20);  // a small signed number
  EXPECT_EQ(show.nGetValue(59), -20);
  // The value comes back as stored, not reduced to 0 or 1, so a caller comparing it with 1 would
  // take -20 for off.
  EXPECT_EQ(show.bIsOn(59), -20);
}

// A file version and the index of the last item it stores; the number of items is one more.
struct CSaveCase {
  short nVersion;
  short nHighest;
};

class CRShowModeSaveTest : public ::testing::TestWithParam<CSaveCase> {};

TEST_P(CRShowModeSaveTest, WritesTheItemsTheVersionHolds) {
  CRShowMode show;
  const std::vector<BYTE> bytes = StoreAt(GetParam().nVersion, [&](CArchive& ar) { show.Serialize(ar); });
  // Two bytes for the leading short and two for each item: version 289 ends at item 47, so 2 + 2 *
  // 48 = 98 bytes.
  ASSERT_EQ(bytes.size(), 2u + 2u * (GetParam().nHighest + 1u));
  // The leading short, low byte first, is the highest index and not the count.
  EXPECT_EQ(bytes[0] | (bytes[1] << 8), GetParam().nHighest);
}

// Neighbouring versions pin the steps: 300 ends at 49 and 301 at 52, 453 at 61 and 454 at 63. A
// wrong limit would shift whatever follows the items in a file.
INSTANTIATE_TEST_SUITE_P(Versions, CRShowModeSaveTest,
                         ::testing::Values(CSaveCase{289, 47}, CSaveCase{300, 49}, CSaveCase{301, 52},
                                           CSaveCase{312, 52}, CSaveCase{349, 53}, CSaveCase{380, 56},
                                           CSaveCase{434, 59}, CSaveCase{453, 61}, CSaveCase{454, 63},
                                           CSaveCase{466, 63}));

TEST(CRShowModeTest, RoundTripAtTheCurrentVersion) {
  CRShowMode show;
  show.vSetValue(13, 1);
  show.vSetValue(37, 2);
  show.vSetValue(59, -7);
  show.vSetValue(30, 0);  // one 3-D wall style only, or loading repairs it
  const std::vector<BYTE> bytes = StoreAt(466, [&](CArchive& ar) { show.Serialize(ar); });
  CRShowMode loaded;
  // A new object already has the same defaults as the saved one. Clearing it first means that
  // equality has to come from the stream.
  loaded.vClearAll();
  LoadAt(466, bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_TRUE(loaded.bEquals(show));
}

TEST(CRShowModeTest, OldDataFoldsTheDrawingObjectSwitchesAndTakesDefaults) {
  // The fake is never handed to the object under test; it works by existing, so it has to be alive
  // before the load that asks for the design code.
  drawtest::CFakeDocServices services;
  services.m_nDesignCode = 4;
  CRShowMode show;
  // Highest index 40, item 27 on, all others off.
  LoadAt(400, StoredItems(400, 40, {{27, 1}}), [&](CArchive& ar) { show.Serialize(ar); });
  // Item 44 lies beyond the stored index 40, so its value is taken over from item 27, which is
  // switched off in return.
  EXPECT_EQ(show.bIsOn(44), 1);
  EXPECT_EQ(show.bIsOn(27), 0);
  EXPECT_EQ(show.bIsOn(45), 0);  // design code 4
  EXPECT_EQ(show.bIsOn(47), 1);  // not stored: default
  EXPECT_EQ(show.bIsOn(0), 0);   // stored as off

  services.m_nDesignCode = 1;
  // The same object is loaded again: item 44 was 1 after the first load and has to fall back to 0,
  // so a load replaces earlier values instead of adding to them.
  LoadAt(400, StoredItems(400, 40, {}), [&](CArchive& ar) { show.Serialize(ar); });
  EXPECT_EQ(show.bIsOn(44), 0);
  EXPECT_EQ(show.bIsOn(45), 1);
}

TEST(CRShowModeTest, LoadingRepairsConflictingThreeDStyles) {
  drawtest::CFakeDocServices services;
  CRShowMode show;
  LoadAt(466, StoredItems(466, 63, {{19, 1}, {22, 1}, {30, 1}, {23, 1}, {20, 1}}),
         [&](CArchive& ar) { show.Serialize(ar); });
  // Two groups are in conflict here. Of 19, 22 and 30 only 22 survives, and of 20 and 23 only 23
  // does.
  EXPECT_EQ(show.bIsOn(22), 1);
  EXPECT_EQ(show.bIsOn(19), 0);
  EXPECT_EQ(show.bIsOn(30), 0);
  EXPECT_EQ(show.bIsOn(23), 1);
  EXPECT_EQ(show.bIsOn(20), 0);

  // With item 58 on, both 23 and 20 go.
  LoadAt(466, StoredItems(466, 63, {{58, 1}, {23, 1}}), [&](CArchive& ar) { show.Serialize(ar); });
  EXPECT_EQ(show.bIsOn(23), 0);
  EXPECT_EQ(show.bIsOn(20), 0);
}

TEST(CRShowModeTest, OldUkProjectsAndOldFilesTakeTheirFixes) {
  drawtest::CFakeDocServices services;
  services.m_nDesignCode = 102;
  services.m_commonShorts[111] = 0;
  CRShowMode show;
  LoadAt(223, StoredItems(223, 47, {}, 1), [&](CArchive& ar) { show.Serialize(ar); });
  EXPECT_EQ(show.bIsOn(42), 1);
  // Item 52 is not among the 48 stored items and its default is 1, so the 0 can only come from the
  // setting.
  EXPECT_EQ(show.bIsOn(52), 0);  // common setting 111 of files up to 310
  LoadAt(311, StoredItems(311, 52, {{42, 0}, {52, 1}}), [&](CArchive& ar) { show.Serialize(ar); });
  EXPECT_EQ(show.bIsOn(42), 0);
  // From version 311 the stored value counts, although common setting 111 is still 0.
  EXPECT_EQ(show.bIsOn(52), 1);
}

TEST(CRShowModeTest, TemplatesOfVersion310AndOlderGetItem48) {
  CRShowMode show;
  // The archive holds no bytes, so the fix can go by nothing but the archive's version.
  LoadAt(310, {}, [&](CArchive& ar) { vFixShowItem48(show, ar); });
  EXPECT_EQ(show.bIsOn(48), 1);
  CRShowMode newer;
  LoadAt(311, {}, [&](CArchive& ar) { newer.vUpdateOld(ar); });
  EXPECT_EQ(newer.bIsOn(48), 0);
}

TEST(CRShowModeTest, CommandsToggleTheirItems) {
  objtest::CTestProject project;
  drawtest::CFakeDrawLink link;
  CRShowMode show;
  // The result is the item's present value, not its index: 0 here, and 1 once the command has
  // toggled item 6.
  EXPECT_EQ(show.nItemForCommand(32805), 0);
  // No trusses: toggled, but nothing to redraw.
  EXPECT_FALSE(show.bToggleForCommand(32805, &project.m_doc));
  EXPECT_EQ(show.nItemForCommand(32805), 1);
  objtest::CTestObj truss("CRTruss");
  project.rArray(ERDocArray::trusses).Add(&truss);
  // The return value tells whether a redraw is needed, not whether the item changed. With a truss
  // in the project it is true, and item 6 goes from 1 back to 0.
  EXPECT_TRUE(show.bToggleForCommand(32805, &project.m_doc));
  EXPECT_EQ(show.bIsOn(6), 0);
  EXPECT_TRUE(show.bToggleForCommand(33374, &project.m_doc));
  // A command without an item is answered with false as well.
  EXPECT_FALSE(show.bToggleForCommand(12345, &project.m_doc));
  // Help geometry: help circles count when there are no help lines.
  objtest::CTestObj circle("CRHelpCircle");
  project.rArray(ERDocArray::helpCircles).Add(&circle);
  EXPECT_TRUE(show.bToggleForCommand(32804, &project.m_doc));
  // All layers: redraw when the project has a normal layer.
  EXPECT_TRUE(show.bToggleForCommand(32982, &project.m_doc));
  // This command depends on item 38, which is off by default.
  EXPECT_FALSE(show.bCommandEnabled(33031));
  show.vSetValue(38, 1);
  EXPECT_TRUE(show.bCommandEnabled(33031));
}

TEST(CRShowModeTest, SavingDropsThePerpendicularFreeConflictToo) {
  CRShowMode show;
  show.vSetValue(58, 1);
  show.vSetValue(20, 1);
  // The bytes are ignored on purpose: saving corrects the object in memory too, and that is what
  // the next line looks at.
  StoreAt(466, [&](CArchive& ar) { show.Serialize(ar); });
  EXPECT_EQ(show.bIsOn(20), 0);
}

class CRShowModeDxfTest : public ::testing::Test {
 protected:
  // Files written through Ini() land in the folder where the export looks for its settings.
  void SetUp() override { m_services.m_sSettingsFolder = (m_folder.Path().string() + "/").c_str(); }
  CString Ini(const char* name) const { return (m_folder / name).c_str(); }

  CTempFolder m_folder;
  drawtest::CFakeDocServices m_services;
};

TEST_F(CRShowModeDxfTest, DxfSettingsReplaceItemsUntilRestored) {
  bWriteIniString("GENERAL", "ACTIVE", "1", Ini("DXF.INI"));
  bWriteIniString("SETTINGS", "Text", "1", Ini("DXF.INI"));
  bWriteIniString("SETTINGS", "Truss", "-1", Ini("DXF.INI"));
  CRShowMode show;
  show.vSetValue(6, 1);
  // The copy is taken after item 6 is set, so restoring has to bring back the view's own values
  // and not the defaults.
  const CRShowMode before = show;
  ASSERT_TRUE(show.bApplyDxfSettings());
  EXPECT_EQ(show.bIsOn(13), 1);
  EXPECT_EQ(show.bIsOn(6), 1);  // -1 keeps the item
  show.vRestoreItems();
  EXPECT_TRUE(show.bEquals(before));
  show.vRestoreItems();  // nothing pending
  EXPECT_TRUE(show.bEquals(before));
}

TEST_F(CRShowModeDxfTest, TheSecondFileWinsAndCanSwitchTheExportOff) {
  bWriteIniString("GENERAL", "ACTIVE", "1", Ini("DXF.INI"));
  bWriteIniString("SETTINGS", "Text", "1", Ini("DXF.INI"));
  bWriteIniString("SETTINGS", "Text", "0", Ini("DXF2.INI"));
  CRShowMode show;
  // Item 13 starts on and the first file also asks for 1, so an off item proves that DXF2.INI was
  // read last.
  show.vSetValue(13, 1);
  ASSERT_TRUE(show.bApplyDxfSettings());
  EXPECT_EQ(show.bIsOn(13), 0);
  // The first replacement is undone before the next attempt, so that no saved items are pending.
  show.vRestoreItems();
  // DXF2.INI had no ACTIVE entry until now, and the 1 of the first file held. Its own 0 overrides
  // that.
  bWriteIniString("GENERAL", "ACTIVE", "0", Ini("DXF2.INI"));
  EXPECT_FALSE(show.bApplyDxfSettings());
}

TEST_F(CRShowModeDxfTest, NoSettingsFilesChangeNothing) {
  CRShowMode show;
  EXPECT_FALSE(show.bApplyDxfSettings());
  EXPECT_TRUE(show.bEquals(CRShowMode()));
}

}  // namespace

// Every DXF export draws through one context made the same way: the layer
// table's items for as long as it lives, then the view's own again; the
// settings' font as text style; a view without display settings draws as it is.
TEST_F(CRShowModeDxfTest, TheDxfContextSwitchesTheItemsForItsLifeOnly) {
  bWriteIniString("GENERAL", "ACTIVE", "1", Ini("DXF.INI"));
  bWriteIniString("GENERAL", "FONT", "ISOCP", Ini("DXF.INI"));
  bWriteIniString("SETTINGS", "Text", "1", Ini("DXF.INI"));
  CGViewTransform transform;
  transform.dScale = 1.0;
  bool bPainting = false;
  CRShowMode show;
  const CRShowMode before = show;
  CRDrawView view;
  // The view only points at these locals. They have to outlive it, and changes the context makes
  // to the items show up in the local show.
  view.m_pTransform = &transform;
  view.m_pbPainting = &bPainting;
  view.m_pShowMode = &show;
  CDxfWriter writer;
  {
    // Construction replaces the items through the view's pointer, and the end of this block puts
    // them back.
    CRDxfDrawContext dxf(view, writer);
    EXPECT_EQ(show.bIsOn(13), 1) << "the layer table's item";
    EXPECT_EQ(dxf.Context().nGetOutputMode(), DRAWOUT_DXF);
    EXPECT_EQ(dxf.Context().sGetTextStyle(), CString("ISOCP"));
    // Without clipping the line reaches the writer whatever clip rectangle the context starts
    // with.
    dxf.Context().vSetClipping(false);
    dxf.Context().bDrawLine(CGPoint(0, 0), CGPoint(100, 0));
    EXPECT_EQ(writer.nGetEntityCount(), 1) << "the line went to the export's writer";
  }
  EXPECT_TRUE(show.bEquals(before)) << "put back when the export ends";

  // DXF.INI is still active, but with a null pointer there are no items to replace or to put back.
  view.m_pShowMode = nullptr;
  CRDxfDrawContext bare(view, writer);
  EXPECT_EQ(bare.Context().nGetOutputMode(), DRAWOUT_DXF);
}
