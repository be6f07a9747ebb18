// The class-code table: the 16-bit code of each model class, found through the
// class name an object's run-time class record reports.
//
// The codes are part of the project file (the plane array stores 36 and 60 as
// plane kinds; version filters of the drawing-object list name codes), so the
// table never changes. Classes not built yet are listed by name all the same.
#pragma once

#include "platform/object.h"
#include "platform/tstring.h"

// The codes by class, one name each (CRBasicTruss shares kClassTruss). Codes
// 22, 35, 51, 54, 65 and 75 are not used.
enum EClassCode : short {
  kClassNone = 0,  // a null object or a class the table does not hold
  kClassHelpLine = 1,
  kClassWall = 2,
  kClassRoofSurface = 3,
  kClassTruss = 4,
  kClassMLine = 5,
  kClassPlaneLimitLine = 6,
  kClassLine = 7,
  kClassText = 8,
  kClassCircle = 9,
  kClassGroupmark = 10,
  kClassBrace = 11,
  kClassOpening = 12,
  kClassRectangle = 13,
  kClassArc = 14,
  kClassModuleLine = 15,
  kClassHoistLoadLine = 16,
  kClassRoofSection = 17,
  kClassFloorOpening = 18,
  kClassImageRect = 19,
  kClassCassette = 20,
  kClassObject = 21,
  kClassGPoint = 23,
  kClassUnit = 24,
  kClassPickMode = 25,
  kClassSnapMode = 26,
  kClassShowMode = 27,
  kClassID = 28,
  kClassIDWall = 29,
  kClassMPoint = 30,
  kClassMPointEnd = 31,
  kClassMPointMiddle = 32,
  kClassMPointInter = 33,
  kClassPlanePoint = 34,
  kClassPlaneAut = 36,
  kClassIDTruss = 37,
  kClassWallMacroBas = 38,
  kClassWallMacro1 = 39,
  kClassWallMacro2 = 40,
  kClassWallMacro3 = 41,
  kClassWallMacro4 = 42,
  kClassPlaneMacroBas = 43,
  kClassPlaneMDummy = 44,
  kClassPlaneMacro1 = 45,
  kClassPlaneMacro1A = 46,
  kClassPlaneMacro1B = 47,
  kClassPlaneMacro2 = 48,
  kClassPlaneMacro2A = 49,
  kClassPlaneMacro2B = 50,
  kClassPlaneMacro3A = 52,
  kClassPlaneMacro3B = 53,
  kClassPlaneMacro4A = 55,
  kClassPlaneMacro4B = 56,
  kClassPlaneMacro4C = 57,
  kClassCmdTruss = 58,
  kClassRoofPlane = 59,
  kClassPlaneMan = 60,
  kClassRoofSurfaceLine = 61,
  kClassPlaneLimitArea = 62,
  kClassRoofPlaneIndex = 63,
  kClassIDRoofSurface = 64,
  kClassIDLine = 66,
  kClassSelAr = 67,
  kClassSelPntAr = 68,
  kClassCmdSel = 69,
  kClassCmdSelArea = 70,
  kClassSpaceLine = 71,
  kClassPlaneMacro5A = 72,
  kClassPlaneMacro5B = 73,
  kClassHelpCircle = 74,
  kClassIDOpening = 76,
  kClassIDRectangle = 77,
  kClassIDCircle = 78,
  kClassOpeningWallMacro = 79,
  kClassTransferData = 80,
  kClassIDArc = 81,
  kClassDormerWallMacro = 82,
  kClassIDCassette = 83,
  kClassGroupObject = 84,
  kClassPolygon = 85,
  kClassLoadArea = 86,
  kClassIDPolygon = 87,
  kClass3DDrawingObject = 88,
};

struct CRClassCode {
  CString m_sName;  // run-time class name, compared exactly
  short m_nCode = 0;
};

// The 83 entries in their search order.
const CRClassCode* pGetClassCodeTable(int& nCount);

// 0 for a null object or a class the table does not hold. An object of a class
// without a run-time record of its own reports its nearest base's name.
short nGetClassCode(const CObject* p);
bool bIsClassCode(const CObject* p, short nCode);
