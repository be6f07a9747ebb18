// Section and key names of a truss's exchange file that the string catalogue
// gives (they are words of the user interface in the design program, too).
// Where the catalogue holds no text for a number, the name given here is used,
// so that this program and the stand-in design program agree.
#pragma once

#include "platform/string_ids.h"
#include "platform/tstring.h"
#include "platform/types.h"

enum : UINT {
  IDS_KBI_PRODUCTION_SECTION = 62675,
  IDS_KBI_LOADS_SECTION = 62677,
  IDS_KBI_DIMENSION_SECTION = 62678,
  IDS_KBI_PRODUCTION_TEXT1_KEY = 62680,  // to 62686: the seven production texts
  IDS_KBI_RISE_KEY = 62706,
  IDS_KBI_LENGTH_KEY = 62707,
  IDS_KBI_GENERAL_SWITCH_KEY = 62722,
  IDS_KBI_DIM_MARKING_KEY = 62729,
  IDS_KBI_PLIES_KEY = 62888,
  IDS_KBI_TYPE_KEY = 62896,
  IDS_KBI_QUANTITY_KEY = 62940,
  IDS_KBI_QUANTITY_LOCK_KEY = 62967,
  IDS_KBI_CHAMFER_QUANTITY_KEY = 63143,
  IDS_KBI_GROUP_QUANTITY_KEY = 65168,
  IDS_KBI_GENERAL_SECTION = 63110,
  IDS_KBI_CHAMFER_SECTION = 64154,
  IDS_KBI_METHOD_KEY = 64240,
  IDS_KBI_FAMILY_SECTION = 64706,
  IDS_KBI_GEOMETRY_SECTION = 64776,
  IDS_KBI_DESIGNED_SECTION = IDS_KBI_TRUSS_SECTION,
  IDS_KBI_BUILDING_SECTION = 64183,
  IDS_KBI_GIRDER_KEY = 64184,
  IDS_KBI_OPTIMISE_KEY = 64296,
  // The geometry section's wall crossings and bearings (formats of a running number).
  IDS_KBI_CROSSING_KEY = 65157,
  IDS_KBI_CROSSING_COUNT_KEY = 65158,
  IDS_KBI_BEARING_COUNT_KEY = 62708,
  IDS_KBI_BEARING_KEY = 62709,
  // The records of the trusses that bear on or cross a truss.
  IDS_KBI_SUPPORT_COUNT_KEY = 62894,
  IDS_KBI_SUPPORT_KEY = 62895,
  // The hip parameters of the geometry section.
  IDS_KBI_HIP_SET_KEY = 62962,
  IDS_KBI_HIP_POLICY_KEY = 62963,
  IDS_KBI_HIP_DISTANCE_KEY = 62964,
  IDS_KBI_HIP_STYLE_KEY = 63081,
  IDS_KBI_HIP_JOINT_KEY = 64235,
  IDS_KBI_HIP_DEFINITION_KEY = 63003,
  IDS_KBI_HIP_OFFSET_KEY = 63004,
  IDS_KBI_HIP_SPACING_KEY = 63016,
  IDS_KBI_HIP_MEASURE_KEY = 63017,
  IDS_KBI_HIP_REAL24_KEY = 63012,
  IDS_KBI_HIP_REAL25_KEY = 63013,
  IDS_KBI_HIP_SETTING31_KEY = 63014,
  IDS_KBI_HIP_SETTING32_KEY = 63015,
  IDS_KBI_HIP_RISE_KEY = 63082,
  IDS_KBI_HIP_SETTING119_KEY = 61995,
  // The on-top keys of the geometry section.
  IDS_KBI_ON_TOP_KIND_KEY = 62976,
  IDS_KBI_ON_TOP_OFFSET_KEY = 62977,
  IDS_KBI_ON_TOP_PITCH_KEY = 62978,
  IDS_KBI_ON_TOP_HEIGHT_KEY = 62979,
  IDS_KBI_ON_TOP_FIX_KEY = 62980,
  IDS_KBI_ON_TOP_CROSSING_KEY = 62987,
  // The load section.
  IDS_KBI_LOAD_SWITCH_KEY = 62690,
  IDS_KBI_CC_KEY = 62691,
  IDS_KBI_LOAD_SWITCH2_KEY = 62692,
  IDS_KBI_DEAD_DEFAULT_KEY = 62693,  // to 62696: the four default dead loads
  IDS_KBI_DEAD_COUNT_KEY = 62697,
  IDS_KBI_DEAD_ITEM_KEY = 62698,  // a format of the item number
  IDS_KBI_LIVE_FLAG_KEY = 62699,
  IDS_KBI_LIVE_COUNT_KEY = 62704,
  IDS_KBI_LIVE_ITEM_KEY = 62705,     // a format of the item number
  IDS_KBI_LIVE_DEFAULT_KEY = 61934,  // to 61939: live-load cases 1 to 6
  IDS_KBI_UPLIFT_KEY = 64650,
  IDS_KBI_UPLIFT_VALUE1_KEY = 64651,
  IDS_KBI_UPLIFT_VALUE2_KEY = 64652,
  // The bevel keys of section "Chamfer".
  IDS_KBI_CHAMFER_EDGE_R_KEY = 63132,
  IDS_KBI_CHAMFER_EDGE_L_KEY = 63133,
  IDS_KBI_CHAMFER_EDGE_R2_KEY = 63134,
  IDS_KBI_CHAMFER_EDGE_L2_KEY = 63135,
  IDS_KBI_CHAMFER_EDGE_TC_KEY = 63136,
  IDS_KBI_CHAMFER_WALL_KEY = 63137,
  // The number of dimension entries of a joist in the dimension section.
  IDS_KBI_DIMENSION_COUNT_KEY = 62734,
  // The dimension records: an entry (a format of its number), a kind's key in
  // the default form (a format of a character), and the three list flags.
  IDS_KBI_DIMENSION_ITEM_KEY = 62735,
  IDS_KBI_DIMENSION_KIND_KEY = 62730,
  IDS_KBI_DIMENSION_TEXT_FLAG_KEY = 64250,
  IDS_KBI_DIMENSION_EXTRA_A_FLAG_KEY = 64311,
  IDS_KBI_DIMENSION_EXTRA_B_FLAG_KEY = 64312,
  // The bracing records of the dimension section: their number, an entry (a
  // format of its number), and the default form's keys of records 0 to 5.
  IDS_KBI_BRACING_COUNT_KEY = 62727,
  IDS_KBI_BRACING_ITEM_KEY = 62728,
  IDS_KBI_BRACING_DEFAULT_KEY = 62172,
  // The infill keys of the geometry section: three project reals and a setting.
  IDS_KBI_INFILL_REALS_KEY = 64298,
  IDS_KBI_INFILL_SETTING_KEY = 64318,
};

// The catalogue's text of the number, else the name of this program.
CString sKbiName(UINT nId);
