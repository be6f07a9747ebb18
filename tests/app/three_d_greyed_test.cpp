// While a 3-D window is active the plan window's building, editing and export
// commands are greyed; the 3-D window's own commands are not.
#include <gtest/gtest.h>

#include <initializer_list>

#include "app/three_d_greyed.h"
#include "model/command_ids.h"

namespace {

TEST(ThreeDGreyed, ThePlanWindowsCommandsAreGreyedAndTheWindowsOwnAreNot) {
  for (UINT nId : {32791u, 32800u, 32771u, 57609u, 3089u, 33137u, 32849u, 33377u, 32789u})
    EXPECT_TRUE(bGreyedIn3DWindow(nId)) << nId;
  for (UINT nId : std::initializer_list<UINT>{ID_3D_VIEW_FRONT, ID_SHOW_TRUSSES, ID_SELECT_ALL, ID_3D_GEOMETRY_FILE,
                                              ID_SHOW_3D_VIEW, ID_FILE_PRINT, ID_3D_EXPORT_BITMAP})
    EXPECT_FALSE(bGreyedIn3DWindow(nId)) << nId;
}

}  // namespace
