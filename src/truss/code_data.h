// CRCodeData: the truss's own copy of the load settings that depend on the
// design code (snow and wind load, region, exposure, building dimensions,
// duration classes and code switches). A new truss fills it from the project's
// common settings; it is stored with the truss from file version 244.
#pragma once

#include <cmath>
#include <type_traits>
#include <vector>

#include "platform/tstring.h"
#include "platform/types.h"

class CArchive;
class CRCommon;
class CRKbiSession;
class CVogDoc;

class CRCodeData {
 public:
  CRCodeData() = default;
  CRCodeData(const CRCodeData&) = default;
  CRCodeData& operator=(const CRCodeData&) = default;

  void vSetFromCommon(const CRCommon& common);
  // The fields a file version holds, in their order; a version without a
  // field gives its default (from the common settings of the reading document).
  void Serialize(CArchive& ar, const CRCommon* pCommon);
  // Writes the record into the section of the truss's exchange file with the
  // design program (pWrite), or reads it back from sPath, for the project:
  // its design code and the switches of its code file decide which keys
  // travel. Reading answers whether a value that matters for the design
  // changed. Defined with the design codes
  // (dialogs/codes/code_data_exchange.cpp), which know the code files.
  bool bExchange(const CVogDoc& doc, CRKbiSession* pWrite, const CString& sPath, const CString& sSection);

  // The second choice list's value (the design-code page's second choice
  // combo), a plain getter for pages that compare it over several records.
  int nGetChoiceB() const { return nChoiceB; }

  int nGetValue(int n) const { return m_anValues[n]; }
  void vSetValue(int n, int nValue) { m_anValues[n] = nValue; }

  double dSnowLoad = 0;
  double dWindLoad = 0;
  double dListValue = 0;
  double dMoistDiff = 0;
  int nChoiceB = 0;
  int nChoiceA = 0;
  int nRegion = 0;
  int nExposure = 0;
  bool bUseCodeLoads = false;
  bool bAutoTCLive = false;
  int nLastSystem = -1;
  // Snow line A and B, altitude, two spare values, snow zone.
  int m_anValues[6] = {0, 0, 0, 0, 0, 0};
  double dBuildingHeight = 0;
  double dBuildingWidth = 0;
  double dBuildingLength = 0;
  bool bHeightOutsideSup = false;
  bool bHasDimensions = true;
  short nLoadPartDuo = -1;
  short nInsideWind = -1;
  short nWindOvh = -1;
  short nManLoad = -1;
  short nPlateModel = -1;
  int nSnowDuration = -1;
  int nWindDuration = -1;
};

// Whether every record has the same value of the field: reals within 0.1,
// whole numbers and switches exactly. An empty list agrees.
template <class T>
bool bCodeDataAgree(T CRCodeData::*field, const std::vector<CRCodeData*>& records) {
  for (const CRCodeData* p : records) {
    const T first = records.front()->*field;
    if constexpr (std::is_floating_point_v<T>) {
      if (std::fabs(p->*field - first) > 0.1) return false;
    } else if (p->*field != first) {
      return false;
    }
  }
  return true;
}
// The same for one of the six values (snow lines, altitude, spares, snow zone).
bool bCodeDataValueAgree(int n, const std::vector<CRCodeData*>& records);
