// The per-kind items of the edit popups on the sample house: each kind item
// is enabled when the popup's command takes selected objects of its kind, and
// "All kinds" as that command takes the whole selection.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/mainfrm.h"
#include "app_fixture.h"
#include "commands/engine.h"
#include "commands/menu_ids.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"

namespace {

class KindItemsTest : public apptest::SampleProgramTest {
 protected:
  // The first object of each class the sample holds.
  CObject* FirstOf(short nCode) {
    CObArray objects;
    m_pDoc->vGetAllObjects(objects);
    for (CObject* p : objects)
      if (nGetClassCode(p) == nCode) return p;
    return nullptr;
  }
  bool Enabled(UINT nCommand, UINT nItem) {
    GetCommandEngine().m_nPendingCommand = nCommand;
    return m_pFrame->GetCommandState(nItem).bEnabled;
  }
};

TEST_F(KindItemsTest, KindItemsFollowThePopupsCommand) {
  CObject* pWall = FirstOf(kClassWall);
  CObject* pTruss = FirstOf(kClassTruss);
  ASSERT_NE(pWall, nullptr);
  ASSERT_NE(pTruss, nullptr);
  const UINT nWalls = nKindCommandId(kClassWall);
  const UINT nRoofSurfaces = nKindCommandId(kClassRoofSurface);
  const UINT nTrusses = nKindCommandId(kClassTruss);
  const UINT nDimensionLines = nKindCommandId(kClassMLine);
  const UINT nLimitLines = nKindCommandId(kClassPlaneLimitLine);

  struct Case {
    const char* pszWhat;
    std::vector<CObject*> selected;
    UINT nCommand;
    UINT nItem;
    bool bEnabled;
  };
  const Case cases[] = {
      // All kinds: as the command takes every class selected.
      {"move a wall and a truss: both taken", {pWall, pTruss}, ID_EDIT_MOVE, ID_KIND_ALL, true},
      {"copy takes any selection", {pWall, pTruss}, ID_EDIT_COPY, ID_KIND_ALL, true},
      {"stretch never takes all kinds", {pWall, pTruss}, ID_EDIT_STRETCH, ID_KIND_ALL, false},
      {"fitting to the roof never takes all kinds", {pTruss}, ID_FIT_TRUSSES_TO_ROOF, ID_KIND_ALL, false},
      {"partners never take all kinds", {pTruss}, ID_PARTNER_TRUSSES_CREATE, ID_KIND_ALL, false},
      // A kind item: the command takes its kind and the kind is selected.
      {"move: walls selected", {pWall, pTruss}, ID_EDIT_MOVE, nWalls, true},
      {"move: no truss selected", {pWall}, ID_EDIT_MOVE, nTrusses, false},
      {"a wall takes no new picture", {pWall}, ID_IMAGE_RECT_PICTURE, nWalls, false},
      // Roof surfaces: whether the command takes them, whatever is selected.
      {"delete takes roof surfaces", {pWall}, ID_EDIT_DELETE, nRoofSurfaces, true},
      {"a new picture takes no roof surface", {pWall}, ID_IMAGE_RECT_PICTURE, nRoofSurfaces, false},
      // Dimension lines never go to the background.
      {"no dimension line to the background", {pWall}, ID_MOVE_TO_BACKGROUND, nDimensionLines, false},
      // Limit lines: only those selected as such.
      {"no limit line selected", {pWall, pTruss}, ID_EDIT_DELETE, nLimitLines, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    m_pDoc->m_pSelection->vRemoveAll();
    for (CObject* p : c.selected) m_pDoc->m_pSelection->Add(p);
    EXPECT_EQ(Enabled(c.nCommand, c.nItem), c.bEnabled);
  }
  m_pDoc->m_pSelection->vRemoveAll();
  EXPECT_FALSE(Enabled(ID_EDIT_MOVE, ID_KIND_ALL)) << "nothing selected: nothing to take";
}

}  // namespace
