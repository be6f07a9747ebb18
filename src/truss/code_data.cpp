#include "truss/code_data.h"

#include "document/common.h"
#include "platform/archive.h"
#include "truss/truss_hooks.h"

namespace {

template <class T>
void vIO(CArchive& ar, T& v) {
  if (ar.IsStoring())
    ar << v;
  else
    ar >> v;
}

void vIOByte(CArchive& ar, bool& b) {
  BYTE n = b ? 1 : 0;
  vIO(ar, n);
  b = n != 0;
}

int nDuration(int (*pfn)()) { return pfn ? pfn() : -1; }

}  // namespace

void CRCodeData::vSetFromCommon(const CRCommon& c) {
  dSnowLoad = c.dGetDouble(13);
  dWindLoad = c.dGetDouble(14);
  dListValue = c.dGetDouble(15);
  dMoistDiff = c.dGetDouble(71);
  nChoiceB = c.nGetShort(16);
  nChoiceA = c.nGetShort(15);
  nRegion = c.nGetShort(198);
  nExposure = c.nGetShort(199);
  bUseCodeLoads = c.nGetShort(17) != 0;
  bAutoTCLive = c.nGetShort(223) != 0;
  nLastSystem = c.nGetShort(178);
  m_anValues[0] = c.nGetShort(229);
  m_anValues[1] = c.nGetShort(276);
  m_anValues[2] = c.nGetShort(179);
  m_anValues[3] = 0;
  m_anValues[4] = 0;
  m_anValues[5] = c.nGetShort(267);
  dBuildingHeight = c.dGetDouble(106);
  dBuildingWidth = c.dGetDouble(107);
  dBuildingLength = c.dGetDouble(108);
  bHeightOutsideSup = c.nGetShort(283) != 0;
  bHasDimensions = true;
  nLoadPartDuo = c.nGetShort(293);
  nInsideWind = c.nGetShort(295);
  nWindOvh = c.nGetShort(314);
  nManLoad = c.nGetShort(315);
  nPlateModel = c.nGetShort(316);
  nSnowDuration = c.nGetShort(320);
  nWindDuration = c.nGetShort(321);
}

void CRCodeData::Serialize(CArchive& ar, const CRCommon* pCommon) {
  const int v = ar.nGetVersion();
  const bool bLoading = ar.IsLoading();
  // The defaults of fields an older file does not hold.
  const auto nShort = [&](int n, int nDefault) { return pCommon ? pCommon->nGetShort(n) : nDefault; };
  const auto dReal = [&](int n) { return pCommon ? pCommon->dGetDouble(n) : 0.0; };

  vIO(ar, dSnowLoad);
  vIO(ar, dWindLoad);
  vIO(ar, dListValue);
  vIO(ar, nChoiceB);
  vIO(ar, nChoiceA);
  vIOByte(ar, bUseCodeLoads);
  if (v >= 317) vIOByte(ar, bAutoTCLive);
  if (v >= 271) {
    vIO(ar, nLastSystem);
    vIO(ar, m_anValues[2]);
  } else if (bLoading) {
    nLastSystem = -1;
    m_anValues[2] = nShort(179, 0);
  }
  if (v >= 327)
    vIO(ar, m_anValues[0]);
  else if (bLoading)
    m_anValues[0] = 1;
  if (v >= 293)
    vIO(ar, dMoistDiff);
  else if (bLoading)
    dMoistDiff = dReal(71);
  if (v >= 299) {
    vIO(ar, nRegion);
    vIO(ar, nExposure);
  } else if (bLoading) {
    nRegion = nShort(198, 0);
    nExposure = nShort(199, 0);
  }
  if (v >= 300) {
    vIO(ar, m_anValues[3]);
    vIO(ar, m_anValues[4]);
  } else if (bLoading) {
    m_anValues[3] = m_anValues[4] = 0;
  }
  if (v >= 382)
    vIO(ar, m_anValues[5]);
  else if (bLoading)
    m_anValues[5] = nShort(267, 0);
  if (v >= 390)
    vIO(ar, m_anValues[1]);
  else if (bLoading)
    m_anValues[1] = m_anValues[0];
  if (v >= 395) {
    vIO(ar, dBuildingHeight);
    vIO(ar, dBuildingWidth);
    vIO(ar, dBuildingLength);
    vIOByte(ar, bHeightOutsideSup);
  } else if (bLoading) {
    dBuildingHeight = dReal(106);
    dBuildingWidth = dReal(107);
    dBuildingLength = dReal(108);
    bHeightOutsideSup = nShort(283, 0) != 0;
  }
  if (v >= 397)
    vIOByte(ar, bHasDimensions);
  else if (bLoading)
    bHasDimensions = false;
  if (v >= 407)
    vIO(ar, nLoadPartDuo);
  else if (bLoading)
    nLoadPartDuo = -1;
  if (v >= 409)
    vIO(ar, nInsideWind);
  else if (bLoading)
    nInsideWind = 0;
  if (v >= 448) {
    vIO(ar, nWindOvh);
    vIO(ar, nManLoad);
  } else if (bLoading) {
    nWindOvh = nManLoad = -1;
  }
  if (v >= 453)
    vIO(ar, nPlateModel);
  else if (bLoading)
    nPlateModel = -1;
  if (v >= 454) {
    vIO(ar, nSnowDuration);
    vIO(ar, nWindDuration);
  } else if (bLoading) {
    nSnowDuration = nDuration(CRTrussHooks::Get().pfnDefaultSnowDuration);
    nWindDuration = nDuration(CRTrussHooks::Get().pfnDefaultWindDuration);
  }
}
