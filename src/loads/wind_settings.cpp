/*
 * Keeps the project's wind inputs, moves them to and from files and the common settings, and turns
 * them into a wind pressure. bCalcWindFromSettings is the way in from a document: it copies the
 * record, fills a height still left open from the model, and hands the copy to the BS 6399 or the
 * peak pressure formula by design code. bWindMatchesCalc runs the same path and compares the
 * result with the stored value. The Sb lookup and the mixed profiles stand apart from that path
 * and work on their arguments alone.
 */
#include "loads/wind_settings.h"

#include <cmath>

#include "document/common.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "loads/load_gates.h"
#include "model/common_settings.h"
#include "platform/archive.h"
#include "truss/code_data.h"
#include "truss/record_errors.h"
#include "truss/truss.h"

IMPLEMENT_SERIAL(CRWindSettings, CObject, 1)

namespace {

// File versions from which a group of fields is present. Changing a number here would shift every
// later field when an existing file is read.
constexpr int kVerWindSite = 225;
constexpr int kVerWindEurocode = 304;
constexpr int kVerWindZone = 405;

// A flag kept in an int, stored as 16 bits.
void vFlag16(CArchive& ar, int& b) {
  // The detour through a short serves both directions: storing writes n and leaves b with the same
  // 0 or 1, loading replaces n and so b.
  short n = static_cast<short>(b);
  vStoreOrLoad(ar, n);
  b = n;
}

}  // namespace

// Each pointer array runs parallel to its array of setting numbers, so a new field needs an entry
// at the same position in both. The numbers are the keys of values already saved and must not be
// reused or reordered.
void CRWindSettings::vExchange(CRCommon& c, bool bStore) {
  float* reals[] = {&fVb, &fAltitude, &fSa, &fSd, &fSs, &fSp, &fKb, &fHeight, &fTownDist, &fSeaDist, &fSb};
  const int realNumbers[] = {111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121};
  double* doubles[] = {&dVb, &dHeight, &dC0, &dHeight2};
  const int doubleNumbers[] = {122, 123, 124, 126};
  short* shorts[] = {&nSite, &nCategory, &nMixCategory, &nZone};
  const int shortNumbers[] = {301, 302, 303, 304};
  int* flags[] = {&bSbDirect, &bSiteChosen, &bSaFree};
  const int flagNumbers[] = {13, 14, 15};
  if (bStore) {
    // A setting whose value the record holds already keeps its own digits: the
    // record's 32-bit reals would otherwise change every saved project.
    for (size_t i = 0; i < std::size(reals); ++i)
      if (static_cast<float>(c.dGetDouble(realNumbers[i])) != *reals[i]) c.vSetDouble(realNumbers[i], *reals[i]);
    // Doubles need no comparison before the write, since they lose no digits on the way. A real
    // would: 1.01 passed through a float comes back as 1.00999999.
    for (size_t i = 0; i < std::size(doubles); ++i) c.vSetDouble(doubleNumbers[i], *doubles[i]);
    for (size_t i = 0; i < std::size(shorts); ++i) c.vSetShort(shortNumbers[i], *shorts[i]);
    for (size_t i = 0; i < std::size(flags); ++i) c.vSetBool(flagNumbers[i], *flags[i] ? 1 : 0);
  } else {
    for (size_t i = 0; i < std::size(reals); ++i) *reals[i] = static_cast<float>(c.dGetDouble(realNumbers[i]));
    for (size_t i = 0; i < std::size(doubles); ++i) *doubles[i] = c.dGetDouble(doubleNumbers[i]);
    for (size_t i = 0; i < std::size(shorts); ++i) *shorts[i] = c.nGetShort(shortNumbers[i]);
    for (size_t i = 0; i < std::size(flags); ++i) *flags[i] = c.bGetBool(flagNumbers[i]) ? 1 : 0;
  }
}

// The order of the fields is the file layout, for storing and loading alike. Fields behind a gate
// that the version does not reach keep the value they had, which in a new record is the default.
void CRWindSettings::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRWindSettings", [&] {
    const int v = ar.nGetVersion();
    for (float* p : {&fVb, &fAltitude, &fSa, &fSd, &fSs, &fSp, &fKb}) vStoreOrLoad(ar, *p);
    if (v >= kVerWindHeight) {
      vStoreOrLoad(ar, fHeight);
      vStoreOrLoad(ar, fTownDist);
      vStoreOrLoad(ar, fSeaDist);
      vFlag16(ar, bSbDirect);
      vStoreOrLoad(ar, fSb);
    } else if (ar.IsLoading()) {
      // The settings come before the objects in a project file: the model is
      // empty still, so the height is left to the project and taken from the
      // model when the wind is worked out.
      fHeight = -1.0f;
    }
    if (v >= kVerWindSite) {
      vFlag16(ar, bSiteChosen);
      vStoreOrLoad(ar, nSite);
      vFlag16(ar, bSaFree);
    }
    if (v >= kVerWindEurocode) {
      vStoreOrLoad(ar, nCategory);
      vStoreOrLoad(ar, dVb);
      vStoreOrLoad(ar, dHeight);
      vStoreOrLoad(ar, dC0);
    }
    if (v >= kVerWindZone) {
      vStoreOrLoad(ar, nMixCategory);
      vStoreOrLoad(ar, nZone);
    }
  });
}

// Example with the default factors and a height of 10 m: t = 100, fLog = 2, cr is about 0.0099, ve
// = 1.59 * 20.2 = 32.118, and the result is about 632.
bool bCalcWindBS6399(const CRWindSettings& s, double& dResult) {
  const float t = s.fHeight / 0.1f;
  const float fLog = std::log10(t);
  // A height of 0 gives minus infinity, a negative one no number, and 0.1 m a logarithm of 0 that
  // the next formula would divide by.
  if (!std::isfinite(fLog) || fLog == 0.0f) {
    dResult = 0;
    return false;
  }
  const float cr = s.fKb * std::pow(t, 0.75f) / (800.0f * fLog);
  if (!std::isfinite(cr)) {
    dResult = 0;
    return false;
  }
  // Returns true with -1, so a caller has to look at the sign before using the result as a
  // pressure.
  if (cr >= 0.25f || s.fHeight >= 300.0f) {
    dResult = -1;
    return true;
  }
  const float vs = s.fSa * s.fVb * s.fSd * s.fSs * s.fSp;
  const float ve = s.fSb * vs;
  dResult = 0.613f * ve * ve;
  return true;
}

// Picks kr, z0 and zmin by code and terrain category, then applies one formula for all codes.
// Example for code 101, category 0, dVb 24, height 10 and dC0 1: kr is about 0.170, l = 6.908, qm
// about 495, and with k = 6 the result is about 925.
bool bCalcPeakPressure(const CRWindSettings& s, int nCode, double& dResult) {
  const bool bEurocode = nCode >= 101 && nCode <= 108;
  double kr = 0;
  double z0 = 0;
  double zmin = 0;
  if (bEurocode && nCode != 104) {
    static const double kZ0[] = {0.003, 0.01, 0.05, 0.3, 1.0};
    static const double kZmin[] = {1, 1, 2, 5, 10};
    // The five-row tables start at category -1, hence the shift by one; the four-row tables
    // further down start at category 0 and reject -1.
    const int row = s.nCategory + 1;
    if (row < 0 || row > 4) return dResult = 0, false;
    z0 = kZ0[row];
    zmin = kZmin[row];
    kr = nCode == 103 && s.nCategory == -1 ? 0.18 : 0.19 * std::pow(z0 / 0.05, 0.07);
  } else if (nCode == 104) {
    static const double kKr[] = {0.16, 0.17, 0.19, 0.22, 0.24};
    static const double kZ0[] = {0.003, 0.01, 0.05, 0.3, 1.0};
    static const double kZmin[] = {2, 2, 4, 8, 16};
    const int row = s.nCategory + 1;
    if (row < 0 || row > 4) return dResult = 0, false;
    kr = kKr[row];
    z0 = kZ0[row];
    zmin = kZmin[row];
  } else {
    static const double kKr[] = {0.17, 0.19, 0.22, 0.24};
    static const double kZ0[] = {0.01, 0.05, 0.3, 1.0};
    static const double kZmin[] = {2, 4, 8, 16};
    const int row = s.nCategory;
    if (row < 0 || row > 3) return dResult = 0, false;
    kr = kKr[row];
    z0 = kZ0[row];
    zmin = kZmin[row];
  }
  // Below zmin the pressure stays constant, so a height of 0 still gives a value. As zmin exceeds
  // z0 in every row, the logarithm is always positive.
  const double zz = s.dHeight <= zmin ? zmin : s.dHeight;
  const double l = std::log(zz / z0);
  const double iv = 1 / (s.dC0 * l);
  const double qm = 0.625 * s.dVb * s.dVb * (kr * l) * (kr * l) * s.dC0 * s.dC0;
  const bool bSeven = nCode == 2 || nCode == 14 || nCode == 103 || nCode == 104 || nCode == 105 || nCode == 107;
  const double k = bSeven ? 7 : 6;
  dResult = (1 + k * iv) * qm;
  // Catches a dC0 of 0, where an infinite iv meets a qm of 0, and inputs that are not numbers.
  if (!std::isfinite(dResult)) return dResult = 0, false;
  return true;
}

namespace {

constexpr double kSbHeights[] = {2, 5, 10, 15, 20, 30, 50, 100};
// Country sites by distance to the sea 0, 2, 10, 100 km; town sites 2, 10, 100 km.
constexpr double kSbCountry[8][4] = {{1.48, 1.40, 1.35, 1.26}, {1.65, 1.62, 1.57, 1.45}, {1.78, 1.78, 1.73, 1.62},
                                     {1.85, 1.85, 1.82, 1.71}, {1.90, 1.90, 1.89, 1.77}, {1.96, 1.96, 1.96, 1.85},
                                     {2.04, 2.04, 2.04, 1.95}, {2.12, 2.12, 2.12, 2.07}};
// Only the rows for 2, 5 and 10 m differ from the country table; from 15 m up both hold the same
// values at equal distances.
constexpr double kSbTown[8][3] = {{1.18, 1.15, 1.07}, {1.50, 1.45, 1.36}, {1.73, 1.69, 1.58}, {1.85, 1.82, 1.71},
                                  {1.90, 1.89, 1.77}, {1.96, 1.96, 1.85}, {2.04, 2.04, 1.95}, {2.12, 2.12, 2.07}};

double dLinear(double x0, double y0, double x1, double y1, double x) {
  return x1 == x0 ? y0 : y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// The value of one row at the distance s, between the columns that bracket it.
double dSbRow(bool bTown, int nRow, double s) {
  if (bTown) {
    const double* r = kSbTown[nRow];
    if (s >= 100) return r[2];
    if (s >= 10) return dLinear(10, r[1], 100, r[2], s);
    if (s >= 2) return dLinear(2, r[0], 10, r[1], s);
    return r[0];
  }
  const double* r = kSbCountry[nRow];
  if (s >= 100) return r[3];
  if (s >= 10) return dLinear(10, r[2], 100, r[3], s);
  if (s >= 2) return dLinear(2, r[1], 10, r[2], s);
  return dLinear(0, r[0], 2, r[1], s);
}

}  // namespace

bool bLookUpSb(const CRWindSettings& s, double& dSb) {
  const double dTown = s.fTownDist;
  const double dSea = s.fSeaDist;
  const double dHeight = s.fHeight;
  // An infinite distance would otherwise pass as a valid one and take the 100 km column.
  if (!std::isfinite(dTown) || !std::isfinite(dSea) || !std::isfinite(dHeight)) return false;
  const bool bTown = s.bSiteChosen ? s.nSite == 2 : dTown >= 2 && dSea >= 2;
  if (dHeight <= 2) {
    dSb = dSbRow(bTown, 0, dSea);
    return true;
  }
  if (dHeight > 100) {
    dSb = dSbRow(bTown, 7, dSea);
    return true;
  }
  // The height lies above 2 and at most 100 here, so the search stops at the last row at the
  // latest. Example for a country site 2 km from the sea and 12 m high: nUpper = 3, lo = 1.78, hi
  // = 1.85, and Sb = 1.78 + 0.07 * 2 / 5 = 1.808.
  int nUpper = 1;
  while (kSbHeights[nUpper] < dHeight) ++nUpper;
  const double lo = dSbRow(bTown, nUpper - 1, dSea);
  const double hi = dSbRow(bTown, nUpper, dSea);
  dSb = dLinear(kSbHeights[nUpper - 1], lo, kSbHeights[nUpper], hi, dHeight);
  return std::isfinite(dSb);
}

bool bCalcMixedProfilePressure(int nMixCategory, double dQref, double dHeight, double& dResult) {
  dResult = 0;
  // The negated comparisons also turn away values that are not numbers. Category 2 needs a
  // positive dQref too, although its formula does not use it.
  if (!(dHeight > 0) || dHeight > 50 || !(dQref > 0)) return false;
  const double r = dHeight / 10;
  switch (nMixCategory) {
    case 0:
      dResult = dHeight <= 7 ? 1.5 * dQref : 1.7 * dQref * std::pow(r, 0.37);
      return true;
    case 1:
      dResult = dHeight <= 4 ? 1.8 * dQref : 2.3 * dQref * std::pow(r, 0.27);
      return true;
    case 2:
      dResult = dHeight <= 2 ? 1100 : 1500 * std::pow(r, 0.19);
      return true;
    default:
      return false;
  }
}

double dZoneReferencePressure(int nZone) {
  static const double kQref[] = {320, 390, 470, 560};
  // The 0 for an unknown zone makes bCalcMixedProfilePressure return false when it is passed on as
  // dQref.
  return nZone >= 0 && nZone < 4 ? kQref[nZone] : 0;
}

// ---------------------------------------------------------------- the project's wind value

namespace {

// Common reals: the project's wind load and its second wind value.
constexpr int kCodeUk = 3;
// This code also lies in the range of bIsEurocode, so bCalcWindFromSettings has to test for it
// before it turns to the peak pressure.
constexpr int kCodeEcgb = 102;

}  // namespace

bool bIsEurocode(int nCode) { return nCode >= 101 && nCode <= 108; }

double dGetBuildingHeight(CVogDoc& doc) {
  auto* pHeight = pDocService<CRDocModelHeightServices>();
  return pHeight ? pHeight->dGetModelTop(doc) : 0.0;
}

// May write the height into the document's record, so even a mere comparison through
// bWindMatchesCalc can change the document.
bool bCalcWindFromSettings(CVogDoc& doc, double& dResult, bool bSecond) {
  dResult = 0;
  auto* s = doc.m_WindCalc.pAs<CRWindSettings>();
  if (!s) return false;
  const int nCode = doc.m_nDesignCode;
  // A height left to the project is set once, into the record itself, when
  // the model has one: a model without walls or roofs gives 0 for this
  // calculation, and the record waits for the building.
  const double dProject = dGetBuildingHeight(doc) / 1000;
  const bool bKeep = dProject > 0;
  // The substituted height goes into a copy, so that a 0 from an empty model never replaces the
  // negative mark in the record. With that 0, BS 6399 fails, while the peak pressure is taken at
  // zmin.
  CRWindSettings work = *s;
  if (nCode == kCodeUk || nCode == kCodeEcgb) {
    if (work.fHeight < 0) {
      work.fHeight = static_cast<float>(dProject);
      if (bKeep) s->fHeight = work.fHeight;
    }
    // bSecond has no effect under these codes: both values come from fHeight.
    return bCalcWindBS6399(work, dResult);
  }
  if (bSecond && work.dHeight2 < 0) {
    work.dHeight2 = dProject;
    if (bKeep) s->dHeight2 = dProject;
  } else if (work.dHeight < 0) {
    work.dHeight = dProject;
    if (bKeep) s->dHeight = dProject;
  }
  // The second value is the pressure at its own reference height.
  if (bSecond) work.dHeight = work.dHeight2;
  return bCalcPeakPressure(work, nCode, dResult);
}

bool bWindMatchesCalc(CVogDoc& doc, const CRTruss* pTruss, bool bSecond) {
  double dCalc = 0;
  if (!bCalcWindFromSettings(doc, dCalc, bSecond)) return false;
  if (!bSecond) {
    const double dStored = pTruss ? pTruss->pGetLoadSettings()->dWindLoad : doc.dGetCommonDouble(kCommonRealWind);
    // The tolerance lets a rounded entry match: 632 stored against 632.35 calculated.
    return std::fabs(dStored - dCalc) <= 1;
  }
  double dStored = doc.dGetCommonDouble(kCommonRealInsideWind);
  if (pTruss) {
    // A truss without a second value cannot match.
    if (pTruss->m_adInsideWind.GetSize() < 1) return false;
    dStored = pTruss->m_adInsideWind[0];
  }
  // No tolerance here, so a second value that was rounded before storing counts as different.
  return dStored == dCalc;
}
