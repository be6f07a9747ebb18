#include "model/show_mode.h"

#include <cstring>

#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/document_link.h"
#include "model/draw_link.h"
#include "model/dxf_settings.h"
#include "model/layers.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "platform/collections.h"
#include "util/host.h"

IMPLEMENT_SERIAL(CRShowMode, CObject, 1)

namespace {

// Roof surfaces (7) and roof planes' limit areas (12) are shown in a new view too.
constexpr int kDefaultOn[] = {0,  2,  4,  7,  9,  10, 12, 15, 16, 17, 21, 22, 24, 25,
                              30, 40, 43, 45, 47, 50, 51, 52, 54, 55, 57, 58, 62, 63};

struct CRDxfItem {
  int nItem;
  const char* pszKey;
};

// The items a DXF export may replace, in item order, with their keys in [SETTINGS].
constexpr CRDxfItem kDxfItems[] = {
    {1, "WallOutside"},    {2, "WallSupport"},  {3, "WallReference"}, {4, "DimensionLine"},    {6, "Truss"},
    {7, "RoofSurface"},    {8, "TrussCentre"},  {9, "RoofArrow"},     {10, "TrussMark"},       {12, "Roof"},
    {13, "Text"},          {15, "WallOpening"}, {16, "RoofAngle"},    {18, "RoofDashed"},      {25, "Wall"},
    {26, "AllLayers"},     {32, "MetalWork"},   {33, "RafterJoint"},  {34, "CeilingJoint"},    {35, "RafterSplice"},
    {36, "CeilingSplice"}, {37, "ViewLevel"},   {38, "Bracing"},      {39, "BracingAllTypes"}, {41, "RoofVirtual"},
    {44, "DrawingObject"}, {51, "RoofCeiling"},
};
static_assert(sizeof kDxfItems / sizeof kDxfItems[0] == 27);

struct CRCommandItem {
  UINT nCommand;
  int nItem;
};

constexpr CRCommandItem kCommandItems[] = {
    {ID_SHOW_SUPPORT_MARKS, SHOW_SUPPORT_MARKS},
    {ID_SHOW_DIMENSION_LINES, SHOW_DIMENSION_LINES},
    {ID_SHOW_HELP_GEOMETRY, SHOW_HELP_GEOMETRY},
    {ID_SHOW_TRUSSES, SHOW_TRUSSES},
    {ID_SHOW_ROOF_SURFACES, SHOW_ROOF_SURFACES},
    {ID_SHOW_WALLS, SHOW_WALLS},
    {ID_SHOW_TRUSS_MARKS, SHOW_TRUSS_MARKS},
    {ID_SHOW_TRUSS_CENTRE, SHOW_TRUSS_CENTRE},
    {ID_SHOW_ROOF_PLANES, SHOW_ROOF_PLANES},
    {ID_SHOW_3D_WALL_STYLE_A, SHOW_3D_WALL_STYLE_A},
    {ID_SHOW_3D_WALL_STYLE_B, SHOW_3D_WALL_STYLE_B},
    {ID_SHOW_3D_ROOF_STYLE_A, SHOW_3D_ROOF_STYLE_A},
    {ID_SHOW_3D_ROOF_STYLE_B, SHOW_3D_ROOF_STYLE_B},
    {ID_SHOW_3D_TRUSS_STYLE_A, SHOW_3D_TRUSS_STYLE_A},
    {ID_SHOW_3D_TRUSS_STYLE_B, SHOW_3D_TRUSS_STYLE_B},
    {ID_SHOW_WALL_OUTSIDE, SHOW_WALL_OUTSIDE},
    {ID_SHOW_ALL_LAYERS, SHOW_ALL_LAYERS},
    {ID_SHOW_WALL_REFERENCE, SHOW_WALL_REFERENCE},
    {ID_SHOW_BRACING_ALL_TYPES, SHOW_BRACING_ALL_TYPES},
    {ID_SHOW_BRACING, SHOW_BRACING},
    {ID_SHOW_3D_WALL_STYLE_C, SHOW_3D_WALL_STYLE_C},
    {ID_SHOW_TRUSS_DIRECTION, SHOW_TRUSS_DIRECTION},
    {ID_SHOW_TRUSS_STANDARD, SHOW_TRUSS_STANDARD},
    {ID_SHOW_TRUSS_OUTLINES, SHOW_TRUSS_OUTLINES},
    {ID_SHOW_3D_ROOF_STYLE_C, SHOW_3D_ROOF_STYLE_C},
};

// The highest item index written for the file version being saved: each
// version named here is the first that stores more items.
int nHighestItemFor(int nVersion) {
  if (nVersion < 290) return 47;
  if (nVersion < 301) return 49;
  if (nVersion < kVerTrussPrintColour) return 52;
  if (nVersion < 350) return 53;
  if (nVersion < kVerGableWind) return 56;
  if (nVersion < 435) return 59;
  if (nVersion < kVerLoadDurations) return 61;
  return 63;
}

bool bIsUkCode(int nCode) { return nCode == 3 || nCode == 102; }

bool bHasAny(CDocument* pDoc, ERDocArray eArray) {
  const CObArray* p = pGetDocArray(pDoc, eArray);
  return p != nullptr && p->GetSize() > 0;
}

}  // namespace

CRShowMode::CRShowMode() {
  std::memset(m_SavedItems, 0, sizeof m_SavedItems);
  vSetDefaults();
}

CRShowMode::CRShowMode(const CRShowMode& other) : CObject() {
  std::memset(m_SavedItems, 0, sizeof m_SavedItems);
  std::memcpy(m_Items, other.m_Items, sizeof m_Items);
}

CRShowMode& CRShowMode::operator=(const CRShowMode& other) {
  if (this != &other) std::memcpy(m_Items, other.m_Items, sizeof m_Items);
  return *this;
}

void CRShowMode::vSetValue(int n, short nValue) {
  if (n >= 0 && n < kItemCount) m_Items[n] = nValue;
}

void CRShowMode::vClearAll() { std::memset(m_Items, 0, sizeof m_Items); }

void CRShowMode::vSetDefaults() {
  vClearAll();
  for (const int n : kDefaultOn) m_Items[n] = 1;
  m_Items[SHOW_SYMBOL_SIZE] = 0;
}

bool CRShowMode::bEquals(const CRShowMode& other) const {
  return std::memcmp(m_Items, other.m_Items, sizeof m_Items) == 0;
}

int CRShowMode::nCommandItem(UINT nCommand) {
  for (const CRCommandItem& c : kCommandItems) {
    if (c.nCommand == nCommand) return c.nItem;
  }
  return -1;
}

int CRShowMode::nItemForCommand(UINT nCommand) const {
  const int nItem = nCommandItem(nCommand);
  return nItem < 0 ? 0 : bIsOn(nItem);
}

bool CRShowMode::bCommandEnabled(UINT nCommand) const {
  return nCommand == ID_SHOW_BRACING_ALL_TYPES ? bIsOn(SHOW_BRACING) != 0 : true;
}

bool CRShowMode::bToggleForCommand(UINT nCommand, CDocument* pDoc) {
  const int nItem = nCommandItem(nCommand);
  if (nItem < 0) return false;
  vSetValue(nItem, bIsOn(nItem) ? 0 : 1);
  switch (nCommand) {
    case ID_SHOW_SUPPORT_MARKS:
    case ID_SHOW_TRUSSES:
    case ID_SHOW_TRUSS_MARKS:
    case ID_SHOW_TRUSS_CENTRE:
    case ID_SHOW_3D_TRUSS_STYLE_A:
    case ID_SHOW_3D_TRUSS_STYLE_B:
    case ID_SHOW_TRUSS_DIRECTION:
      return bHasAny(pDoc, ERDocArray::trusses);
    case ID_SHOW_DIMENSION_LINES:
      return bHasAny(pDoc, ERDocArray::mlines);
    case ID_SHOW_HELP_GEOMETRY:
      return bHasAny(pDoc, ERDocArray::helpLines) || bHasAny(pDoc, ERDocArray::helpCircles) ||
             bHasAny(pDoc, ERDocArray::spaceLines);
    case ID_SHOW_ROOF_SURFACES:
    case ID_SHOW_ROOF_PLANES:
      return bHasAny(pDoc, ERDocArray::roofPlanes);
    case ID_SHOW_WALLS:
    case ID_SHOW_3D_WALL_STYLE_A:
    case ID_SHOW_3D_WALL_STYLE_B:
    case ID_SHOW_WALL_OUTSIDE:
    case ID_SHOW_WALL_REFERENCE:
    case ID_SHOW_3D_WALL_STYLE_C:
    case ID_SHOW_TRUSS_STANDARD:
    case ID_SHOW_TRUSS_OUTLINES:
      return bHasAny(pDoc, ERDocArray::walls);
    case ID_SHOW_BRACING_ALL_TYPES:
    case ID_SHOW_BRACING:
      return bHasAny(pDoc, ERDocArray::braces);
    case ID_SHOW_3D_ROOF_STYLE_A:
    case ID_SHOW_3D_ROOF_STYLE_B:
    case ID_SHOW_3D_ROOF_STYLE_C:
      return true;
    case ID_SHOW_ALL_LAYERS: {
      const CRLayers* pLayers = pGetDocLayers(pDoc);
      if (pLayers == nullptr) return false;
      CArray<int> numbers;
      pLayers->vGetNormalNumbers(numbers);
      return numbers.GetSize() > 0;
    }
    default:
      return false;
  }
}

void CRShowMode::vAfterSerialize() {
  if (m_Items[SHOW_3D_ROOF_STYLE_C] != 0 &&
      (m_Items[SHOW_3D_ROOF_STYLE_B] != 0 || m_Items[SHOW_3D_ROOF_STYLE_A] != 0)) {
    m_Items[SHOW_3D_ROOF_STYLE_B] = 0;
    m_Items[SHOW_3D_ROOF_STYLE_A] = 0;
  }
}

void CRShowMode::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  if (ar.IsStoring()) {
    const int nHighest = nHighestItemFor(v);
    ar << static_cast<short>(nHighest);
    for (int i = 0; i <= nHighest; ++i) ar << static_cast<short>(m_Items[i]);
    vAfterSerialize();
    return;
  }
  vSetDefaults();
  short nHighest = 0;
  ar >> nHighest;
  if (nHighest >= 0) ar.CheckCount(static_cast<ULONGLONG>(nHighest) + 1, 2);
  for (int i = 0; i <= nHighest; ++i) {
    short nValue = 0;
    ar >> nValue;
    if (i < kItemCount) m_Items[i] = nValue;  // items a later program wrote beyond 63 are skipped
  }
  // Older files: fold and repair items that changed meaning.
  if (nHighest < 44) {
    m_Items[SHOW_DRAWING_OBJECTS] =
        (m_Items[SHOW_OLD_DRAWING_OBJECTS] != 0 || m_Items[SHOW_OLD_DRAWING_OBJECTS_2] != 0) ? 1 : 0;
    m_Items[SHOW_OLD_DRAWING_OBJECTS] = 0;
    m_Items[SHOW_OLD_DRAWING_OBJECTS_2] = 0;
  }
  if ((m_Items[SHOW_3D_WALL_STYLE_C] != 0) + (m_Items[SHOW_3D_WALL_STYLE_B] != 0) +
          (m_Items[SHOW_3D_WALL_STYLE_A] != 0) >=
      2) {
    m_Items[SHOW_3D_WALL_STYLE_B] = 1;
    m_Items[SHOW_3D_WALL_STYLE_A] = 0;
    m_Items[SHOW_3D_WALL_STYLE_C] = 0;
  }
  if (m_Items[SHOW_3D_ROOF_STYLE_B] != 0 && m_Items[SHOW_3D_ROOF_STYLE_A] != 0) m_Items[SHOW_3D_ROOF_STYLE_A] = 0;
  CDocument* pDoc = ar.m_pDocument;
  const int nDesignCode = DocServices().nGetDesignCode(pDoc);
  if (v < 224 && bIsUkCode(nDesignCode)) m_Items[SHOW_TRUSS_DETAIL] = 1;
  if (nHighest < 45) m_Items[SHOW_TYPE_2_OWN_STYLE] = nDesignCode == 4 ? 0 : 1;
  if (v <= kVerLastWithoutShowItem52) m_Items[SHOW_FULL_MARK_TEXTS] = DocServices().nGetCommonShort(pDoc, 111);
  vAfterSerialize();
}

bool CRShowMode::bApplyDxfSettings() { return bApplyDxfSettings(*CRDxfSettings::Read()); }

bool CRShowMode::bApplyDxfSettings(const CRDxfSettings& settings) {
  int nActive = settings.nGetDxf2Int("GENERAL", "ACTIVE", -1);
  if (nActive == -1) nActive = settings.nGetDxfInt("GENERAL", "ACTIVE", 0);
  if (nActive == 0) return false;
  std::memcpy(m_SavedItems, m_Items, sizeof m_Items);
  for (const CRDxfItem& item : kDxfItems) {
    int nValue = static_cast<short>(settings.nGetDxf2Int("SETTINGS", item.pszKey, -1));
    if (nValue == -1) nValue = settings.nGetDxfInt("SETTINGS", item.pszKey, m_Items[item.nItem]);
    if (nValue != -1) m_Items[item.nItem] = static_cast<short>(nValue);
  }
  m_bRestorePending = 1;
  return true;
}

void CRShowMode::vRestoreItems() {
  if (m_bRestorePending == 0) return;
  std::memcpy(m_Items, m_SavedItems, sizeof m_Items);
  m_bRestorePending = 0;
}

void CRShowMode::vUpdateOld(CArchive& ar) { vFixShowItem48(*this, ar); }

void vFixShowItem48(CRShowMode& items, CArchive& ar) {
  if (ar.nGetVersion() <= kVerLastWithoutShowItem52) items.vSetValue(SHOW_TYPE_2_2_CENTRE, 1);
}
