#include "exchange/kbi_names.h"

#include "platform/resources.h"

namespace {

struct CRKbiName {
  UINT nId;
  const char* pszName;
};

constexpr CRKbiName kNames[] = {
    {IDS_KBI_PRODUCTION_SECTION, "Production"},
    {IDS_KBI_CODE_SECTION, "Code"},
    {IDS_KBI_LOADS_SECTION, "Loads"},
    {IDS_KBI_DIMENSION_SECTION, "Dimension"},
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
};

}  // namespace

CString sKbiName(UINT nId) {
  const char* psz = pszGetCatalogueText(nId);
  if (psz && *psz) return CString(psz);
  for (const CRKbiName& name : kNames)
    if (name.nId == nId) return CString(name.pszName);
  return CString();
}
