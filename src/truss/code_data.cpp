/*
 * Fills a truss's load settings from the project's common settings, and reads or writes them in a
 * versioned archive. Loading and saving share one sequence of fields, and the archive's version
 * decides which of them are in the stream. When loading an older version, most absent fields are
 * given a fallback: a fixed value, a common setting, a field read earlier or a default of the
 * design code. A separate helper compares one of the indexed values over several records.
 */
#include "truss/code_data.h"

#include "document/common.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "truss/archive_values.h"
#include "truss/truss_services.h"

void CRCodeData::vSetFromCommon(const CRCommon& c) {
  dSnowLoad = c.dGetDouble(kCommonRealSnow);
  dWindLoad = c.dGetDouble(kCommonRealWind);
  dListValue = c.dGetDouble(kCommonRealCodeListValue);
  dMoistDiff = c.dGetDouble(kCommonRealMoisture);
  nChoiceB = c.nGetShort(kCommonShortCodeChoiceB);
  nChoiceA = c.nGetShort(kCommonShortCodeChoiceA);
  nRegion = c.nGetShort(kCommonShortWindRegion);
  nExposure = c.nGetShort(kCommonShortWindExposure);
  bUseCodeLoads = c.nGetShort(kCommonShortUseCodeLoads) != 0;
  bAutoTCLive = c.nGetShort(kCommonShortAutoTCLive) != 0;
  nLastSystem = c.nGetShort(kCommonShortShort178);
  m_anValues[0] = c.nGetShort(kCommonShortCodeValue0);
  m_anValues[1] = c.nGetShort(kCommonShortCodeValue1);
  m_anValues[2] = c.nGetShort(kCommonShortProjectNumber);
  // Slots 3 and 4 have no counterpart in the common settings and are reset, so refilling a used
  // record leaves no old values in them.
  m_anValues[3] = 0;
  m_anValues[4] = 0;
  m_anValues[5] = c.nGetShort(kCommonShortSnowZone);
  dBuildingHeight = c.dGetDouble(kCommonRealBuildingHeight);
  dBuildingWidth = c.dGetDouble(kCommonRealBuildingWidth);
  dBuildingLength = c.dGetDouble(kCommonRealBuildingLength);
  bHeightOutsideSup = c.nGetShort(kCommonShortOutsideSupport) != 0;
  bHasDimensions = true;
  nLoadPartDuo = c.nGetShort(kCommonShortLoadPartDuo);
  nInsideWind = c.nGetShort(kCommonShortInsideWind);
  nWindOvh = c.nGetShort(kCommonShortWindOnOverhang);
  nManLoad = c.nGetShort(kCommonShortManLoad);
  nPlateModel = c.nGetShort(kCommonShortPlateModel);
  nSnowDuration = c.nGetShort(kCommonShortSnowDuration);
  nWindDuration = c.nGetShort(kCommonShortWindDuration);
}

void CRCodeData::Serialize(CArchive& ar, const CRCommon* pCommon) {
  // The tests below apply to saving as well: writing an older version leaves out the newer fields,
  // and the fallbacks run only on loading, so saving does not change the record.
  const int v = ar.nGetVersion();
  const bool bLoading = ar.IsLoading();
  // The defaults of fields an older file does not hold.
  const auto nShort = [&](int n, int nDefault) { return pCommon ? pCommon->nGetShort(n) : nDefault; };
  // Without common settings the fallbacks still work: reals become 0 and whole numbers take the
  // default given at the call.
  const auto dReal = [&](int n) { return pCommon ? pCommon->dGetDouble(n) : 0.0; };

  vSerializeValue(ar, dSnowLoad);
  vSerializeValue(ar, dWindLoad);
  vSerializeValue(ar, dListValue);
  vSerializeValue(ar, nChoiceB);
  vSerializeValue(ar, nChoiceA);
  vSerializeFlagAs<BYTE>(ar, bUseCodeLoads);
  if (v >= 317) vSerializeFlagAs<BYTE>(ar, bAutoTCLive);
  // The blocks follow the layout of the stream, not the order of the version numbers, and slot 2
  // is stored ahead of slots 0 and 1. Moving a block would shift everything read after it.
  if (v >= 271) {
    vSerializeValue(ar, nLastSystem);
    vSerializeValue(ar, m_anValues[2]);
  } else if (bLoading) {
    nLastSystem = -1;
    m_anValues[2] = nShort(179, 0);
  }
  if (v >= 327)
    vSerializeValue(ar, m_anValues[0]);
  else if (bLoading)
    m_anValues[0] = 1;
  if (v >= 293)
    vSerializeValue(ar, dMoistDiff);
  else if (bLoading)
    dMoistDiff = dReal(71);
  if (v >= 299) {
    vSerializeValue(ar, nRegion);
    vSerializeValue(ar, nExposure);
  } else if (bLoading) {
    nRegion = nShort(198, 0);
    nExposure = nShort(199, 0);
  }
  if (v >= 300) {
    vSerializeValue(ar, m_anValues[3]);
    vSerializeValue(ar, m_anValues[4]);
  } else if (bLoading) {
    m_anValues[3] = m_anValues[4] = 0;
  }
  if (v >= kVerSnowZone)
    vSerializeValue(ar, m_anValues[5]);
  else if (bLoading)
    m_anValues[5] = nShort(267, 0);
  // The fallback copies slot 0, which must therefore be settled first. A version 350 file holding
  // 4 in slot 0 gives 4 here as well; before version 327 both become 1.
  if (v >= 390)
    vSerializeValue(ar, m_anValues[1]);
  else if (bLoading)
    m_anValues[1] = m_anValues[0];
  if (v >= kVerBuildingSize) {
    vSerializeValue(ar, dBuildingHeight);
    vSerializeValue(ar, dBuildingWidth);
    vSerializeValue(ar, dBuildingLength);
    vSerializeFlagAs<BYTE>(ar, bHeightOutsideSup);
  } else if (bLoading) {
    dBuildingHeight = dReal(106);
    dBuildingWidth = dReal(107);
    dBuildingLength = dReal(108);
    bHeightOutsideSup = nShort(283, 0) != 0;
  }
  // Older files are marked as having no dimensions of their own, even though the block above may
  // have filled the sizes from the common settings.
  if (v >= 397)
    vSerializeFlagAs<BYTE>(ar, bHasDimensions);
  else if (bLoading)
    bHasDimensions = false;
  if (v >= 407)
    vSerializeValue(ar, nLoadPartDuo);
  else if (bLoading)
    nLoadPartDuo = -1;
  if (v >= 409)
    vSerializeValue(ar, nInsideWind);
  else if (bLoading)
    nInsideWind = 0;
  // Both values entered the format together; -1 marks them as not given by the file.
  if (v >= kVerWindOnOverhang) {
    vSerializeValue(ar, nWindOvh);
    vSerializeValue(ar, nManLoad);
  } else if (bLoading) {
    nWindOvh = nManLoad = -1;
  }
  if (v >= kVerLoadAreaFlags)
    vSerializeValue(ar, nPlateModel);
  else if (bLoading)
    nPlateModel = -1;
  if (v >= kVerLoadDurations) {
    vSerializeValue(ar, nSnowDuration);
    vSerializeValue(ar, nWindDuration);
  } else if (bLoading) {
    // The defaults of the design code of the project being read.
    CRTrussCodeServices* pCodes = TRService<CRTrussCodeServices>::Get();
    // The document comes from the archive being read and is null if it is of another type. Without
    // the code services both durations become -1.
    const auto* pDoc = dynamic_cast<const CVogDoc*>(ar.m_pDocument);
    nSnowDuration = pCodes ? pCodes->nDefaultSnowDuration(pDoc) : -1;
    nWindDuration = pCodes ? pCodes->nDefaultWindDuration(pDoc) : -1;
  }
}

// Every record is compared with the first. An empty list never enters the loop, so front() is not
// called on it and the answer is true.
bool bCodeDataValueAgree(int n, const std::vector<CRCodeData*>& records) {
  for (const CRCodeData* p : records)
    if (p->nGetValue(n) != records.front()->nGetValue(n)) return false;
  return true;
}
