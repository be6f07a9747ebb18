// CRWindSettings: the project's wind inputs, and the two wind-load calculations
// the wind calculator dialogs show (BS 6399-2 and the peak velocity pressure of
// EN 1991-1-4 with its national variants).
//
// Under the UK design code the settings section stores the record itself;
// under every other code it travels in the project's common settings
// (vExchange), which are stored instead.
#pragma once

#include "platform/object.h"

class CRCommon;
class CRTruss;
class CVogDoc;

class CRWindSettings : public CObject {
  DECLARE_SERIAL(CRWindSettings)

 public:
  CRWindSettings() = default;
  CRWindSettings(const CRWindSettings&) = default;
  CRWindSettings& operator=(const CRWindSettings&) = default;

  // bStore: the record into the common settings; else the settings into the record.
  void vExchange(CRCommon& common, bool bStore);
  // Seven 32-bit reals; from 159 the height, distances, Sb-direct flag and Sb;
  // from 225 the site flags; from 304 the terrain category and the EN values;
  // from 405 the mixed category and zone. Reading a file before 159 sets the
  // height to the project's height (the document's model top, in metres).
  void Serialize(CArchive& ar) override;

  float fVb = 20.0f;        // basic wind speed, m/s
  float fAltitude = 10.0f;  // site altitude, m
  float fSa = 1.01f;        // altitude factor
  float fSd = 1.0f;         // direction factor
  float fSs = 1.0f;         // seasonal factor
  float fSp = 1.0f;         // probability factor
  float fKb = 0.5f;         // building-type factor
  float fSb = 1.59f;        // terrain and building factor
  float fHeight = -1.0f;    // building height, m; negative: the project's
  float fTownDist = 0.0f;   // km inside town terrain
  float fSeaDist = 0.0f;    // km to the sea
  int bSbDirect = 0;
  int bSiteChosen = 0;
  int bSaFree = 0;
  short nSite = 1;      // 1 country, 2 town
  short nCategory = 0;  // terrain category minus 1
  double dVb = 24.0;    // basic wind velocity, m/s
  double dHeight = -1.0;
  double dHeight2 = -1.0;
  double dC0 = 1.0;  // orography factor
  short nMixCategory = 0;
  short nZone = 0;
};

// BS 6399-2 standard method: false only when the arithmetic fails; -1 when the
// method does not apply (Cr of 0.25 or more, or a height of 300 m or more).
bool bCalcWindBS6399(const CRWindSettings& s, double& dResult);
// EN 1991-1-4 peak velocity pressure for a design code.
bool bCalcPeakPressure(const CRWindSettings& s, int nCode, double& dResult);

// The terrain and building factor Sb of BS 6399-2 Table 4 for the record's
// site, distances and height, interpolated between the table's columns
// (distance to the sea) and rows (effective height). The site is the chosen
// one, else a town site when both distances are at least 2 km. A town site
// closer to the sea than 2 km takes the town table's 2 km column. False when
// the inputs give no number.
bool bLookUpSb(const CRWindSettings& s, double& dSb);

// The peak velocity pressure of the German mixed terrain profiles for the
// codes D4 and DN, in N/m2: the mixed category (0 inland, 1 coast and Baltic
// islands, 2 North Sea islands), the wind zone's reference pressure qref and
// the height in metres. Inland: 1.5 qref up to 7 m, else 1.7 qref (z/10)^0.37;
// coast: 1.8 qref up to 4 m, else 2.3 qref (z/10)^0.27; North Sea islands:
// 1100 up to 2 m, else 1500 (z/10)^0.19. False above 50 m, for a height or
// qref not above 0, or for another category.
bool bCalcMixedProfilePressure(int nMixCategory, double dQref, double dHeight, double& dResult);
// The reference pressures of the German wind zones 1 to 4 (index 0 to 3).
double dZoneReferencePressure(int nZone);

// The Eurocodes: design codes 101 to 108.
bool bIsEurocode(int nCode);
// The project's height: the highest point of its walls and roof planes, in mm.
double dGetBuildingHeight(CVogDoc& doc);
// The document's record through the calculation of its design code: BS 6399-2
// for UK and ECGB, else the peak velocity pressure. A negative height in the
// record is first set to the project's height in metres (the second reference
// height with bSecond).
bool bCalcWindFromSettings(CVogDoc& doc, double& dResult, bool bSecond);
// Whether the stored wind value equals the calculated one: the truss's wind
// load (the project's without a truss) within 1; with bSecond the truss's
// second wind value (the project's without a truss) exactly. False when the
// calculation fails or the truss keeps no second value.
bool bWindMatchesCalc(CVogDoc& doc, const CRTruss* pTruss, bool bSecond);
