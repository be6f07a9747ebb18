/*
 * Turns the number of a section or key of a truss's exchange file into its text. The string
 * catalogue is asked first, and a built-in table supplies the text where the catalogue has none.
 * The table is written in order of subject, then copied and sorted by number during compilation,
 * so a lookup at run time is a binary search over constant data with no set-up call. Reading and
 * writing code must both get their names here, since a value is found again only under the same
 * text.
 */
#include "exchange/kbi_names.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/resources.h"

namespace {

// One number with its built-in text. The text pointers refer to string literals, so copying and
// sorting the entries moves pointers only and the texts live as long as the program.
struct CRKbiName {
  UINT nId;
  const char* pszName;
};

// Rows may stand in any order, but a number may have one row only. Runs of defaults must stay
// complete, because callers add an index to the first number: live-load case 3 asks for
// IDS_KBI_LIVE_DEFAULT_KEY + 2, which is 61936, and gets "Live3". A "%d" in a text is a
// placeholder that the caller replaces with the running number of an item, so "Dead_%d" becomes
// "Dead_2" for the second dead load; the lookup returns it unreplaced.
constexpr CRKbiName kNames[] = {
    {IDS_KBI_PRODUCTION_SECTION, "Production"},
    {IDS_KBI_CODE_SECTION, "Code"},
    {IDS_KBI_LOADS_SECTION, "Loads"},
    {IDS_KBI_DIMENSION_SECTION, "Dimension"},
    {IDS_KBI_DIMENSION_COUNT_KEY, "Dim_No"},
    {IDS_KBI_DIMENSION_ITEM_KEY, "Dim_%d"},
    {IDS_KBI_DIMENSION_KIND_KEY, "Dim_%c"},
    {IDS_KBI_DIMENSION_TEXT_FLAG_KEY, "DimText"},
    {IDS_KBI_DIMENSION_EXTRA_A_FLAG_KEY, "DimExtraA"},
    {IDS_KBI_DIMENSION_EXTRA_B_FLAG_KEY, "DimExtraB"},
    {IDS_KBI_BRACING_COUNT_KEY, "Brac_No"},
    {IDS_KBI_BRACING_ITEM_KEY, "Brac_%d"},
    {IDS_KBI_BRACING_DEFAULT_KEY, "BracDef0"},
    {IDS_KBI_BRACING_DEFAULT_KEY + 1, "BracDef1"},
    {IDS_KBI_BRACING_DEFAULT_KEY + 2, "BracDef2"},
    {IDS_KBI_BRACING_DEFAULT_KEY + 3, "BracDef3"},
    {IDS_KBI_BRACING_DEFAULT_KEY + 4, "BracDef4"},
    {IDS_KBI_BRACING_DEFAULT_KEY + 5, "BracDef5"},
    {IDS_KBI_PRODUCTION_KEY, "Prod"},
    {IDS_KBI_PRODUCTION_TEXT1_KEY, "ProdText1"},
    {IDS_KBI_PRODUCTION_TEXT1_KEY + 1, "ProdText2"},
    {IDS_KBI_PRODUCTION_TEXT1_KEY + 2, "ProdText3"},
    {IDS_KBI_PRODUCTION_TEXT1_KEY + 3, "ProdText4"},
    {IDS_KBI_PRODUCTION_TEXT1_KEY + 4, "ProdText5"},
    {IDS_KBI_PRODUCTION_TEXT1_KEY + 5, "ProdText6"},
    {IDS_KBI_PRODUCTION_TEXT1_KEY + 6, "ProdText7"},
    {IDS_KBI_RESULT_SECTION, "Result"},
    {IDS_KBI_STATUS_KEY, "Status"},
    {IDS_KBI_RISE_KEY, "Rise"},
    {IDS_KBI_LENGTH_KEY, "Length"},
    {IDS_KBI_GENERAL_SWITCH_KEY, "Check"},
    {IDS_KBI_DIM_MARKING_KEY, "DimActive"},
    {IDS_KBI_PLIES_KEY, "Ply"},
    {IDS_KBI_TYPE_KEY, "Type"},
    {IDS_KBI_QUANTITY_KEY, "Qty"},
    {IDS_KBI_QUANTITY_LOCK_KEY, "QtyLock"},
    {IDS_KBI_CHAMFER_QUANTITY_KEY, "ChamfQty"},
    {IDS_KBI_GROUP_QUANTITY_KEY, "QtyGroup"},
    {IDS_KBI_GENERAL_SECTION, "General"},
    {IDS_KBI_CHAMFER_SECTION, "Chamfer"},
    {IDS_KBI_METHOD_KEY, "Method"},
    {IDS_KBI_FAMILY_SECTION, "Param"},
    {IDS_KBI_GEOMETRY_SECTION, "Geo"},
    {IDS_KBI_DESIGNED_SECTION, "Geo_Kbw"},
    {IDS_KBI_BUILDING_SECTION, "Building"},
    {IDS_KBI_GIRDER_KEY, "Girder"},
    {IDS_KBI_OPTIMISE_KEY, "Optimise"},
    {IDS_KBI_CROSSING_KEY, "WallCross_%d"},
    {IDS_KBI_CROSSING_COUNT_KEY, "WallCross_No"},
    {IDS_KBI_BEARING_COUNT_KEY, "Bearing_No"},
    {IDS_KBI_BEARING_KEY, "Bearing_%d"},
    {IDS_KBI_SUPPORT_COUNT_KEY, "TrussSup_No"},
    {IDS_KBI_SUPPORT_KEY, "TrussSup_%d"},
    {IDS_KBI_HIP_SET_KEY, "HipSet"},
    {IDS_KBI_HIP_POLICY_KEY, "HipPolicy"},
    {IDS_KBI_HIP_DISTANCE_KEY, "HipDist"},
    {IDS_KBI_HIP_STYLE_KEY, "HipStyle"},
    {IDS_KBI_HIP_JOINT_KEY, "HipJoint"},
    {IDS_KBI_HIP_DEFINITION_KEY, "HipDef"},
    {IDS_KBI_HIP_OFFSET_KEY, "HipOffset"},
    {IDS_KBI_HIP_SPACING_KEY, "HipSpacing"},
    {IDS_KBI_HIP_MEASURE_KEY, "HipTrussMeas"},
    {IDS_KBI_HIP_REAL24_KEY, "HipGap"},
    {IDS_KBI_HIP_REAL25_KEY, "HipGapEnd"},
    {IDS_KBI_HIP_SETTING31_KEY, "HipJack"},
    {IDS_KBI_HIP_SETTING32_KEY, "HipJackEnd"},
    {IDS_KBI_HIP_RISE_KEY, "HipRise"},
    {IDS_KBI_HIP_SETTING119_KEY, "HipTopChord"},
    {IDS_KBI_ON_TOP_KIND_KEY, "OnTop"},
    {IDS_KBI_ON_TOP_OFFSET_KEY, "OnTopOffset"},
    {IDS_KBI_ON_TOP_PITCH_KEY, "OnTopPitch"},
    {IDS_KBI_ON_TOP_HEIGHT_KEY, "OnTopHeight"},
    {IDS_KBI_ON_TOP_FIX_KEY, "OnTopFix"},
    {IDS_KBI_ON_TOP_CROSSING_KEY, "OnTopCross"},
    {IDS_KBI_LOAD_SWITCH_KEY, "LoadActive"},
    {IDS_KBI_CC_KEY, "CC"},
    {IDS_KBI_LOAD_SWITCH2_KEY, "LoadActive2"},
    {IDS_KBI_DEAD_DEFAULT_KEY, "Dead0"},
    {IDS_KBI_DEAD_DEFAULT_KEY + 1, "Dead1"},
    {IDS_KBI_DEAD_DEFAULT_KEY + 2, "Dead2"},
    {IDS_KBI_DEAD_DEFAULT_KEY + 3, "Dead3"},
    {IDS_KBI_DEAD_COUNT_KEY, "Dead_No"},
    {IDS_KBI_DEAD_ITEM_KEY, "Dead_%d"},
    {IDS_KBI_LIVE_FLAG_KEY, "LiveFlag"},
    {IDS_KBI_LIVE_COUNT_KEY, "Live_No"},
    {IDS_KBI_LIVE_ITEM_KEY, "Live_%d"},
    {IDS_KBI_LIVE_DEFAULT_KEY, "Live1"},
    {IDS_KBI_LIVE_DEFAULT_KEY + 1, "Live2"},
    {IDS_KBI_LIVE_DEFAULT_KEY + 2, "Live3"},
    {IDS_KBI_LIVE_DEFAULT_KEY + 3, "Live4"},
    {IDS_KBI_LIVE_DEFAULT_KEY + 4, "Live5"},
    {IDS_KBI_LIVE_DEFAULT_KEY + 5, "Live6"},
    {IDS_KBI_UPLIFT_KEY, "Uplift"},
    {IDS_KBI_UPLIFT_VALUE1_KEY, "UpliftDead"},
    {IDS_KBI_UPLIFT_VALUE2_KEY, "UpliftLive"},
    {IDS_KBI_INFILL_REALS_KEY, "InfDim"},
    {IDS_KBI_INFILL_SETTING_KEY, "InfMethod"},
    {IDS_KBI_CHAMFER_EDGE_R_KEY, "EdgeR"},
    {IDS_KBI_CHAMFER_EDGE_L_KEY, "EdgeL"},
    {IDS_KBI_CHAMFER_EDGE_R2_KEY, "EdgeR2"},
    {IDS_KBI_CHAMFER_EDGE_L2_KEY, "EdgeL2"},
    {IDS_KBI_CHAMFER_EDGE_TC_KEY, "EdgeTC"},
    {IDS_KBI_CHAMFER_WALL_KEY, "EdgeWall"},
};

// The names by number, so that a name the catalogue lacks (most) is found
// without passing over the others; each number is there once.
constexpr auto kNamesByNumber = [] {
  std::array<CRKbiName, std::size(kNames)> sorted{};
  std::copy(std::begin(kNames), std::end(kNames), sorted.begin());
  // The binary search in sKbiName compares by nId alone and relies on this ascending order.
  std::sort(sorted.begin(), sorted.end(), [](const CRKbiName& a, const CRKbiName& b) { return a.nId < b.nId; });
  return sorted;
}();
// Sorting has put equal numbers side by side, so comparing neighbours finds every duplicate. A
// second row for a number stops the build here; otherwise the search would return one of the two
// texts and hide the other.
static_assert(std::adjacent_find(kNamesByNumber.begin(), kNamesByNumber.end(),
                                 [](const CRKbiName& a, const CRKbiName& b) { return a.nId == b.nId; }) ==
                  kNamesByNumber.end(),
              "a number names one key");

}  // namespace

CString sKbiName(UINT nId) {
  const char* psz = pszGetCatalogueText(nId);
  // An empty catalogue text counts as missing, so it falls through to the table instead of
  // becoming an empty key name.
  if (psz && *psz) return CString(psz);
  // The search stops at the first number not below nId, which need not be nId itself. For 62700 it
  // stops at 62704, the live-load count.
  const auto it = std::lower_bound(kNamesByNumber.begin(), kNamesByNumber.end(), nId,
                                   [](const CRKbiName& name, UINT n) { return name.nId < n; });
  // The equality test rejects such a neighbour, and the end test must come before it is
  // dereferenced. A number in neither source gives an empty string, not an error.
  return it != kNamesByNumber.end() && it->nId == nId ? CString(it->pszName) : CString();
}
