/*
 * Carries a truss's design-code record to and from one section of the design exchange.
 * CRCodeData::bExchange holds both directions, so the key names and the conditions for each key
 * stand side by side: a session pointer means writing, a null one means reading from the path.
 * Which keys take part depends on the project's code number and on switches in its code file.
 * CRCodeExchangeServices forwards the exchange's load-setting calls to it and also answers the
 * questions about wind input and building types.
 */
#include "dialogs/codes/code_data_exchange.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "dialogs/codes/code_files.h"
#include "dialogs/codes/design_codes.h"
#include "document/vogdoc.h"
#include "exchange/kbi_code.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_names.h"
#include "exchange/kbi_read.h"
#include "loads/wind_settings.h"
#include "platform/ini.h"
#include "platform/string_ids.h"
#include "truss/code_data.h"
#include "truss/truss.h"
#include "util/format.h"

namespace {

// Keys of the code section given by catalogue text.
enum : UINT {
  // This key shares its catalogue text with the production key, so a change to that text renames
  // both.
  IDS_KBI_CODE_LOADS_KEY = IDS_KBI_PRODUCTION_KEY,
  IDS_KBI_WIND_LOAD_KEY = 62713,
  IDS_KBI_CHOICE_B_KEY = 62715,
  IDS_KBI_LIST_VALUE_KEY = 62716,
  IDS_KBI_CHOICE_A_KEY = 63111,
};

// The longest text a value of the section keeps.
constexpr int kCodeDataTextChars = 79;

// The default is put back after a failed read, so the result does not depend on what the reader
// left in n.
int nCodeDataInt(const CString& sPath, const CString& sSection, const CString& sKey, int nDefault) {
  int n = nDefault;
  if (!bKbiReadInt(sPath, sSection, sKey, nDefault, n)) n = nDefault;
  return n;
}

// A choice counts as shown only when there is a code file and its show key is not 0; a missing key
// reads as 0.
bool bCodeSectionShows(const CString& sCodePath, const CString& sSection, const CString& sShowKey) {
  return !sCodePath.IsEmpty() && nGetIniInt(sSection, sShowKey, 0, sCodePath) != 0;
}

}  // namespace

// Writing always answers false. Reading answers true only when the snow or wind load, a choice,
// region, exposure, the list value or the moisture difference moved from its old value; the other
// fields are taken over without being reported.
bool CRCodeData::bExchange(const CVogDoc& doc, CRKbiSession* pWrite, const CString& sPath, const CString& sSection) {
  const short nCode = doc.m_nDesignCode;
  const CString sCodePath = doc.sGetCodeFilePath();
  const bool bPlateModel = bCodeFileSwitch(sCodePath, "Code", "PlateStaticModel");
  // The code file's other switches; a reading needs them only when the
  // truss uses the code's loads, and then reads them as a writing does.
  struct CSwitches {
    // The structured bindings below take these members by position. As all are bool, a changed
    // order here still compiles but mixes up the switches, so keep both binding lists in step.
    bool bChoiceA, bChoiceB, bRegion, bExposure, bValueList, bBuilding, bWidth, bOvh, bMan, bDurations;
  };
  const auto switches = [&sCodePath] {
    const CString sShow = sCodeFileName(IDS_CODE_SHOW_KEY);
    CSwitches w{};
    w.bChoiceA = bCodeSectionShows(sCodePath, sCodeFileName(IDS_CODE_CHOICE_A_SECTION), sShow);
    w.bChoiceB = bCodeSectionShows(sCodePath, sCodeFileName(IDS_CODE_CHOICE_B_SECTION), sShow);
    w.bRegion = bCodeSectionShows(sCodePath, "REGION", "SHOW");
    w.bExposure = bCodeSectionShows(sCodePath, "EXPOSURE", "SHOW");
    w.bValueList = bCodeSectionShows(sCodePath, sCodeFileName(IDS_CODE_VALUE_LIST_SECTION), sShow);
    w.bBuilding = bShowBuildingDimensionsIn(sCodePath);
    w.bWidth = bHasBuildingWidthIn(sCodePath);
    w.bOvh = bCodeFileSwitch(sCodePath, "Code", "WindOnOverhangActive");
    w.bMan = bCodeFileSwitch(sCodePath, "Code", "ManLoadActive");
    w.bDurations = bCodeFileSwitch(sCodePath, "Durations", "Active");
    return w;
  };
  // Code D6 keeps its inside wind under a key of its own, and its reading below also has another
  // default, 1 instead of -1.
  const CString sInsideWindKey = nCode == kCodeD6 ? "InsideWindD6" : "InsideWind";
  const CString& s = sSection;

  if (pWrite) {
    const auto [bChoiceA, bChoiceB, bRegion, bExposure, bValueList, bBuilding, bWidth, bOvh, bMan, bDurations] =
        switches();
    CRKbiSession& w = *pWrite;
    w.vSet(s, sKbiName(IDS_KBI_CODE_LOADS_KEY), bUseCodeLoads ? "1" : "0");
    // Slot 2 of m_anValues is the altitude; slots 0 and 1 are snow lines A and B, which share one
    // key.
    w.vSet(s, "NS_Altitude", CString::Formatted("%d", m_anValues[2]));
    w.vSet(s, "NS_LastSystem", CString::Formatted("%d", nLastSystem));
    w.vSet(s, "NS_SnowLine", CString::Formatted("%d,%d", m_anValues[0], m_anValues[1]));
    if (bPlateModel) w.vInt(s, "PlateModel", nPlateModel);
    if (nCode == kCodeSA) w.vSet(s, "SA_AutoTCLive", CString::Formatted("%i", bAutoTCLive ? 1 : 0));
    // The cast drops the fraction, so 1250.7 goes out as 1250. The reading allows for this with
    // its tolerance of 1.
    w.vSet(s, sKbiName(IDS_KBI_SNOW_LOAD_KEY), CString::Formatted("%d", static_cast<int>(dSnowLoad)));
    w.vSet(s, sKbiName(IDS_KBI_WIND_LOAD_KEY), CString::Formatted("%d", static_cast<int>(dWindLoad)));
    if (bChoiceA) w.vSet(s, sKbiName(IDS_KBI_CHOICE_A_KEY), CString::Formatted("%d", nChoiceA));
    if (bChoiceB) w.vSet(s, sKbiName(IDS_KBI_CHOICE_B_KEY), CString::Formatted("%d", nChoiceB));
    if (bRegion) w.vSet(s, "FR_Region", CString::Formatted("%d", nRegion));
    if (bExposure) w.vSet(s, "FR_Expose", CString::Formatted("%d", nExposure));
    if (bValueList) w.vSet(s, sKbiName(IDS_KBI_LIST_VALUE_KEY), CString::Formatted("%f", dListValue));
    if (nCode == kCodeDN) w.vSet(s, "MoistDiff", CString::Formatted("%f", dMoistDiff));
    if (bBuilding) {
      if (bHasDimensions) {
        w.vSet(s, "BuildingHeight", CString::Formatted("%f", dBuildingHeight));
        if (bWidth) w.vSet(s, "BuildingWidth", CString::Formatted("%f", dBuildingWidth));
        w.vSet(s, "BuildingLength", CString::Formatted("%f", dBuildingLength));
        w.vInt(s, "BuildingHeightOutsideSup", bHeightOutsideSup ? 1 : 0);
      } else {
        // A height of -1 stands for "no dimensions"; the reading clears bHasDimensions on it. The
        // other dimension keys are not written then.
        w.vSet(s, "BuildingHeight", "-1");
      }
    }
    w.vInt(s, "LoadPartDuo", nLoadPartDuo);
    w.vInt(s, sInsideWindKey, nInsideWind);
    if (bOvh) w.vInt(s, "WindOvh", nWindOvh);
    if (bMan) w.vInt(s, "ManLoad", nManLoad);
    if (bDurations) {
      w.vInt(s, "SnowDuration", nSnowDuration);
      w.vInt(s, "WindDuration", nWindDuration);
    }
    return false;
  }

  bool bChanged = false;
  bUseCodeLoads = nCodeDataInt(sPath, s, sKbiName(IDS_KBI_CODE_LOADS_KEY), 0) != 0;
  // A missing altitude, or one below 1, leaves the old value in place.
  if (const int n = nCodeDataInt(sPath, s, "NS_Altitude", -1); n >= 1) m_anValues[2] = n;
  nLastSystem = nCodeDataInt(sPath, s, "NS_LastSystem", -1);
  CString sLine;
  if (!bKbiReadValue(sPath, s, "NS_SnowLine", sLine)) sLine = "-1";
  // Snow lines A and B: the number each of the first two comma fields
  // begins with (atoi stops at the comma); one field stands for both.
  const size_t nComma = sLine.str().find(',');
  // For example "3,5" gives A = 3 and B = 5, and "4" gives 4 for both. A missing key became "-1"
  // above, so both stay as they were.
  const int nA = std::atoi(sLine.c_str());
  const int nB = nComma == std::string::npos ? nA : std::atoi(sLine.c_str() + nComma + 1);
  if (nA >= 0) m_anValues[0] = nA;
  if (nB >= 0) m_anValues[1] = nB;
  if (bPlateModel) nPlateModel = static_cast<short>(nCodeDataInt(sPath, s, "PlateModel", -1));
  // A truss that does not use the code's loads stops here: the fields below keep their old values,
  // and what was read above is not reported as a change.
  if (!bUseCodeLoads) return false;
  const auto [bChoiceA, bChoiceB, bRegion, bExposure, bValueList, bBuilding, bWidth, bOvh, bMan, bDurations] =
      switches();
  if (nCode == kCodeSA)
    if (const int n = nCodeDataInt(sPath, s, "SA_AutoTCLive", -1); n != -1) bAutoTCLive = n != 0;
  // Text that does not begin with a number counts as 0, since atof answers 0 for it.
  const auto real = [&](const CString& sKey) {
    return std::atof(sKbiReadText(sPath, s, sKey, kCodeDataTextChars).c_str());
  };
  // The new load is stored in any case, but only a difference above 1 counts as a change. A load
  // of 1250.7 written as 1250 comes back 0.7 lower and is not reported.
  const double dSnow = real(sKbiName(IDS_KBI_SNOW_LOAD_KEY));
  // The design program keeps the SA live load itself while it computes it.
  if (std::fabs(dSnow - dSnowLoad) > 1 && !(nCode == kCodeSA && bAutoTCLive)) bChanged = true;
  dSnowLoad = dSnow;
  const double dWind = real(sKbiName(IDS_KBI_WIND_LOAD_KEY));
  if (std::fabs(dWind - dWindLoad) > 1) bChanged = true;
  dWindLoad = dWind;
  // Whole numbers are compared exactly. The default matters for the answer too: when the key is
  // missing, a default other than the field's value counts as a change.
  const auto integer = [&](const CString& sKey, int nDefault, int& field) {
    const int n = nCodeDataInt(sPath, s, sKey, nDefault);
    if (n != field) bChanged = true;
    field = n;
  };
  // A missing choice becomes 2, whatever the field held before.
  if (bChoiceA) integer(sKbiName(IDS_KBI_CHOICE_A_KEY), 2, nChoiceA);
  if (bChoiceB) integer(sKbiName(IDS_KBI_CHOICE_B_KEY), 2, nChoiceB);
  // Region and exposure pass their own value as the default, so a missing key neither alters them
  // nor reports a change.
  if (bRegion) integer("FR_Region", nRegion, nRegion);
  if (bExposure) integer("FR_Expose", nExposure, nExposure);
  if (bValueList) {
    const double d = real(sKbiName(IDS_KBI_LIST_VALUE_KEY));
    if (std::fabs(d - dListValue) > 0.01) bChanged = true;
    dListValue = d;
  }
  if (nCode == kCodeDN) {
    // The tolerance of 0.01 absorbs the rounding of the six decimals that "%f" writes.
    const double d = real("MoistDiff");
    if (std::fabs(d - dMoistDiff) > 0.01) bChanged = true;
    dMoistDiff = d;
  }
  if (bBuilding) {
    CString sHeight;
    if (!bKbiReadValue(sPath, s, "BuildingHeight", sHeight)) sHeight = "-1";
    const double dHeight = std::atof(sHeight.c_str());
    // A height of 0 still counts as given; a missing key reads as -1 and does not. In that case
    // only the flag is cleared, and the old numbers stay in the record.
    if (dHeight > -1) {
      dBuildingHeight = dHeight;
      bHasDimensions = true;
    } else {
      bHasDimensions = false;
    }
    if (bHasDimensions) {
      CString sValue;
      // Each value missing from the section keeps what the record held, and the width is looked up
      // only if the code has one.
      if (bWidth && bKbiReadValue(sPath, s, "BuildingWidth", sValue)) dBuildingWidth = std::atof(sValue.c_str());
      if (bKbiReadValue(sPath, s, "BuildingLength", sValue)) dBuildingLength = std::atof(sValue.c_str());
      if (bKbiReadValue(sPath, s, "BuildingHeightOutsideSup", sValue))
        bHeightOutsideSup = std::atoi(sValue.c_str()) != 0;
    }
  }
  // Unlike the durations below, these fields do not keep their old value when the key is missing;
  // they fall back to the default.
  nLoadPartDuo = static_cast<short>(nCodeDataInt(sPath, s, "LoadPartDuo", -1));
  nInsideWind = static_cast<short>(nCodeDataInt(sPath, s, sInsideWindKey, nCode == kCodeD6 ? 1 : -1));
  if (bOvh) nWindOvh = static_cast<short>(nCodeDataInt(sPath, s, "WindOvh", -1));
  if (bMan) nManLoad = static_cast<short>(nCodeDataInt(sPath, s, "ManLoad", -1));
  if (bDurations) {
    // Here -1 means "not given", so the duration already in the record survives a missing key.
    if (const int n = nCodeDataInt(sPath, s, "SnowDuration", -1); n != -1) nSnowDuration = n;
    if (const int n = nCodeDataInt(sPath, s, "WindDuration", -1); n != -1) nWindDuration = n;
  }
  return bChanged;
}

// ---------------------------------------------------------------- the exchange's services

bool CRCodeExchangeServices::bWindCalcMatches(CVogDoc& doc, const CRTruss& truss) {
  return bWindMatchesCalc(doc, &truss, false);
}

// The null truss asks about the project as a whole instead of one truss.
bool CRCodeExchangeServices::bProjectWindCalcMatches(CVogDoc& doc) { return bWindMatchesCalc(doc, nullptr, false); }

// Without wind settings the input is left untouched, so the caller must have set it up before. The
// height goes out twice, as the second value and as the reference.
void CRCodeExchangeServices::vGetWindInput(CVogDoc& doc, CRKbiWindInput& input) {
  const CRWindSettings* p = doc.m_WindCalc.pAs<CRWindSettings>();
  if (!p) return;
  input.nTerrain = p->nCategory;
  input.dValues[0] = p->dVb;
  input.dValues[1] = p->dHeight;
  input.dValues[2] = p->dC0;
  input.nZone = p->nZone;
  input.nMixCategory = p->nMixCategory;
  input.dReference = p->dHeight;
}

bool CRCodeExchangeServices::bShowBuildingType(CVogDoc& doc) {
  return nGetIniInt("BuildingType", "Show", 0, doc.sGetCodeFilePath()) != 0;
}

void CRCodeExchangeServices::vWriteLoadSettings(CVogDoc& doc, const CRTruss& truss, CRKbiSession& write,
                                                const CString& sSection) {
  // The empty path is enough because the writing half of bExchange never uses it.
  truss.pGetLoadSettings()->bExchange(doc, &write, CString(), sSection);
}

bool CRCodeExchangeServices::bReadLoadSettings(CVogDoc& doc, CRTruss& truss, const CString& sPath,
                                               const CString& sSection) {
  // The null session selects the reading half; its answer tells the caller whether a load setting
  // changed.
  return truss.pGetLoadSettings()->bExchange(doc, nullptr, sPath, sSection);
}
