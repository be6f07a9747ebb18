#include "model/class_codes.h"

#include <array>
#include <cstring>

namespace {

struct CRClassCodeRow {
  const char* pszName;
  short nCode;
};

// CRTruss and CRBasicTruss share code 4; codes 22, 35, 51, 54, 65 and 75 are not used.
constexpr CRClassCodeRow kRows[] = {
    {"CObject", 21},
    {"CRWall", 2},
    {"CRHelpLine", 1},
    {"CGPoint", 23},
    {"CRUnit", 24},
    {"CRPickMode", 25},
    {"CRSnapMode", 26},
    {"CRShowMode", 27},
    {"CRMLine", 5},
    {"CRID", 28},
    {"CRIDWall", 29},
    {"CRMPoint", 30},
    {"CRMPointEnd", 31},
    {"CRMPointMiddle", 32},
    {"CRMPointInter", 33},
    {"CRPlanePoint", 34},
    {"CRPlaneMan", 60},
    {"CRPlaneAut", 36},
    {"CRTruss", 4},
    {"CRBasicTruss", 4},
    {"CRIDTruss", 37},
    {"CRWallMacroBas", 38},
    {"CRWallMacro1", 39},
    {"CRWallMacro2", 40},
    {"CRWallMacro3", 41},
    {"CRWallMacro4", 42},
    {"CRPlaneMacroBas", 43},
    {"CRPlaneMDummy", 44},
    {"CRPlaneMacro1", 45},
    {"CRPlaneMacro1A", 46},
    {"CRPlaneMacro1B", 47},
    {"CRPlaneMacro2", 48},
    {"CRPlaneMacro2A", 49},
    {"CRPlaneMacro2B", 50},
    {"CRPlaneMacro3A", 52},
    {"CRPlaneMacro3B", 53},
    {"CRPlaneMacro4A", 55},
    {"CRPlaneMacro4B", 56},
    {"CRPlaneMacro4C", 57},
    {"CRPlaneMacro5A", 72},
    {"CRPlaneMacro5B", 73},
    {"CRCmdTruss", 58},
    {"CRRoofPlane", 59},
    {"CRRoofSurface", 3},
    {"CRRoofSurfaceLine", 61},
    {"CRPlaneLimitArea", 62},
    {"CRPlaneLimitLine", 6},
    {"CRRoofPlaneIndex", 63},
    {"CRIDRoofSurface", 64},
    {"CRLine", 7},
    {"CRText", 8},
    {"CRIDLine", 66},
    {"CRSelAr", 67},
    {"CRSelPntAr", 68},
    {"CRCmdSel", 69},
    {"CRCmdSelArea", 70},
    {"CRSpaceLine", 71},
    {"CRHelpCircle", 74},
    {"CRCircle", 9},
    {"CRRectangle", 13},
    {"CRImageRect", 19},
    {"CRArc", 14},
    {"CRGroupmark", 10},
    {"CRBrace", 11},
    {"CROpening", 12},
    {"CRIDOpening", 76},
    {"CRIDRectangle", 77},
    {"CRIDCircle", 78},
    {"CROpeningWallMacro", 79},
    {"CRModuleLine", 15},
    {"CRTransferData", 80},
    {"CRIDArc", 81},
    {"CRHoistLoadLine", 16},
    {"CRRoofSection", 17},
    {"CRDormerWallMacro", 82},
    {"CRFloorOpening", 18},
    {"CRCassette", 20},
    {"CRIDCassette", 83},
    {"CRGroupObject", 84},
    {"CRPolygon", 85},
    {"CRIDPolygon", 87},
    {"CRLoadArea", 86},
    {"CR3DDrawingObject", 88},
};
constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);
static_assert(kRowCount == 83);

// Built once, at start-up or by whoever asks first, and never changed.
const CRClassCode* pTable() {
  static const std::array<CRClassCode, kRowCount> table = [] {
    std::array<CRClassCode, kRowCount> t;
    for (int i = 0; i < kRowCount; ++i)
      t[static_cast<size_t>(i)] = CRClassCode{CString(kRows[i].pszName), kRows[i].nCode};
    return t;
  }();
  return table.data();
}
const CRClassCode* const g_pStartupTable = pTable();

}  // namespace

const CRClassCode* pGetClassCodeTable(int& nCount) {
  nCount = kRowCount;
  return pTable();
}

short nGetClassCode(const CObject* p) {
  if (p == nullptr) return 0;
  const CRuntimeClass* pClass = p->GetRuntimeClass();
  if (pClass == nullptr || pClass->m_lpszClassName == nullptr) return 0;
  // Saving and loading ask once per object; the answer depends only on the
  // class, so the table is searched once per class and the code kept there.
  const int nTag = pClass->m_nTag.load(std::memory_order_relaxed);
  if (nTag != CRuntimeClass::kNoTag) return static_cast<short>(nTag);
  short nCode = 0;
  for (int i = 0; i < kRowCount; ++i) {
    if (std::strcmp(kRows[i].pszName, pClass->m_lpszClassName) == 0) {
      nCode = kRows[i].nCode;
      break;
    }
  }
  pClass->m_nTag.store(nCode, std::memory_order_relaxed);
  return nCode;
}

bool bIsClassCode(const CObject* p, short nCode) { return nGetClassCode(p) == nCode; }
