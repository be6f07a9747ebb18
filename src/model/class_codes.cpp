/*
 * Maps a model object to its 16-bit code by the class name its run-time record reports. The rows
 * are compile-time constants, and a second table with string names is built from them for callers
 * that want the whole list. Lookups by object search the rows directly and keep the result in the
 * class record, so they do not depend on that second table. Both hold the same entries in the same
 * order.
 */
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
    {"CObject", kClassObject},
    {"CRWall", kClassWall},
    {"CRHelpLine", kClassHelpLine},
    {"CGPoint", kClassGPoint},
    {"CRUnit", kClassUnit},
    {"CRPickMode", kClassPickMode},
    {"CRSnapMode", kClassSnapMode},
    {"CRShowMode", kClassShowMode},
    {"CRMLine", kClassMLine},
    {"CRID", kClassID},
    {"CRIDWall", kClassIDWall},
    {"CRMPoint", kClassMPoint},
    {"CRMPointEnd", kClassMPointEnd},
    {"CRMPointMiddle", kClassMPointMiddle},
    {"CRMPointInter", kClassMPointInter},
    {"CRPlanePoint", kClassPlanePoint},
    {"CRPlaneMan", kClassPlaneMan},
    {"CRPlaneAut", kClassPlaneAut},
    {"CRTruss", kClassTruss},
    {"CRBasicTruss", kClassTruss},
    {"CRIDTruss", kClassIDTruss},
    {"CRWallMacroBas", kClassWallMacroBas},
    {"CRWallMacro1", kClassWallMacro1},
    {"CRWallMacro2", kClassWallMacro2},
    {"CRWallMacro3", kClassWallMacro3},
    {"CRWallMacro4", kClassWallMacro4},
    {"CRPlaneMacroBas", kClassPlaneMacroBas},
    {"CRPlaneMDummy", kClassPlaneMDummy},
    {"CRPlaneMacro1", kClassPlaneMacro1},
    {"CRPlaneMacro1A", kClassPlaneMacro1A},
    {"CRPlaneMacro1B", kClassPlaneMacro1B},
    {"CRPlaneMacro2", kClassPlaneMacro2},
    {"CRPlaneMacro2A", kClassPlaneMacro2A},
    {"CRPlaneMacro2B", kClassPlaneMacro2B},
    {"CRPlaneMacro3A", kClassPlaneMacro3A},
    {"CRPlaneMacro3B", kClassPlaneMacro3B},
    {"CRPlaneMacro4A", kClassPlaneMacro4A},
    {"CRPlaneMacro4B", kClassPlaneMacro4B},
    {"CRPlaneMacro4C", kClassPlaneMacro4C},
    {"CRPlaneMacro5A", kClassPlaneMacro5A},
    {"CRPlaneMacro5B", kClassPlaneMacro5B},
    {"CRCmdTruss", kClassCmdTruss},
    {"CRRoofPlane", kClassRoofPlane},
    {"CRRoofSurface", kClassRoofSurface},
    {"CRRoofSurfaceLine", kClassRoofSurfaceLine},
    {"CRPlaneLimitArea", kClassPlaneLimitArea},
    {"CRPlaneLimitLine", kClassPlaneLimitLine},
    {"CRRoofPlaneIndex", kClassRoofPlaneIndex},
    {"CRIDRoofSurface", kClassIDRoofSurface},
    {"CRLine", kClassLine},
    {"CRText", kClassText},
    {"CRIDLine", kClassIDLine},
    {"CRSelAr", kClassSelAr},
    {"CRSelPntAr", kClassSelPntAr},
    {"CRCmdSel", kClassCmdSel},
    {"CRCmdSelArea", kClassCmdSelArea},
    {"CRSpaceLine", kClassSpaceLine},
    {"CRHelpCircle", kClassHelpCircle},
    {"CRCircle", kClassCircle},
    {"CRRectangle", kClassRectangle},
    {"CRImageRect", kClassImageRect},
    {"CRArc", kClassArc},
    {"CRGroupmark", kClassGroupmark},
    {"CRBrace", kClassBrace},
    {"CROpening", kClassOpening},
    {"CRIDOpening", kClassIDOpening},
    {"CRIDRectangle", kClassIDRectangle},
    {"CRIDCircle", kClassIDCircle},
    {"CROpeningWallMacro", kClassOpeningWallMacro},
    {"CRModuleLine", kClassModuleLine},
    {"CRTransferData", kClassTransferData},
    {"CRIDArc", kClassIDArc},
    {"CRHoistLoadLine", kClassHoistLoadLine},
    {"CRRoofSection", kClassRoofSection},
    {"CRDormerWallMacro", kClassDormerWallMacro},
    {"CRFloorOpening", kClassFloorOpening},
    {"CRCassette", kClassCassette},
    {"CRIDCassette", kClassIDCassette},
    {"CRGroupObject", kClassGroupObject},
    {"CRPolygon", kClassPolygon},
    {"CRIDPolygon", kClassIDPolygon},
    {"CRLoadArea", kClassLoadArea},
    {"CR3DDrawingObject", kClass3DDrawingObject},
};
constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);
// Adding or dropping a row stops the build until this count is changed too.
static_assert(kRowCount == 83);

// Built once, at start-up or by whoever asks first, and never changed.
const CRClassCode* pTable() {
  // A function-local static is initialised once even when several threads arrive together, and it
  // also serves a caller that runs before this file's own start-up code.
  static const std::array<CRClassCode, kRowCount> table = [] {
    std::array<CRClassCode, kRowCount> t;
    for (int i = 0; i < kRowCount; ++i)
      t[static_cast<size_t>(i)] = CRClassCode{CString(kRows[i].pszName), kRows[i].nCode};
    return t;
  }();
  return table.data();
}
// Makes the table exist from start-up on, so a later first caller does not pay for building it.
const CRClassCode* const g_pStartupTable = pTable();

}  // namespace

// The array lives in static storage: callers read nCount entries and must not free it.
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
  // Zero is a kept answer too, meaning the class is not in the table, so the test is against
  // kNoTag and not against zero.
  if (nTag != CRuntimeClass::kNoTag) return static_cast<short>(nTag);
  short nCode = 0;
  // Exact, case-sensitive match on the name in the object's own class record: a derived class with
  // a record of its own that is not listed gives 0, not its base's code.
  for (int i = 0; i < kRowCount; ++i) {
    if (std::strcmp(kRows[i].pszName, pClass->m_lpszClassName) == 0) {
      nCode = kRows[i].nCode;
      break;
    }
  }
  // Relaxed order is enough: two threads may both search, but they store the same code, and no
  // other data is published through the tag.
  pClass->m_nTag.store(nCode, std::memory_order_relaxed);
  return nCode;
}

// True for a null object when asked for code 0; code 4 matches both CRTruss and CRBasicTruss.
bool bIsClassCode(const CObject* p, short nCode) { return nGetClassCode(p) == nCode; }
