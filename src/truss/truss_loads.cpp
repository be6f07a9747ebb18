#include "truss/truss_loads.h"

#include "platform/archive.h"
#include "truss/archive_values.h"
#include "truss/truss.h"

void CRDormerSide::Serialize(CArchive& ar) {
  vSerializeFlagAs<int>(ar, bCheek);
  vSerializeValue(ar, dOverhang);
  vSerializeValue(ar, dSetback);
  vSerializeValue(ar, dSpacing);
  vSerializeValue(ar, nSize[0]);
  vSerializeValue(ar, nSize[1]);
  if (ar.nGetVersion() == 341) {
    // Only that version holds one more real; it is read and dropped (written as zero).
    double dDropped = 0;
    vSerializeValue(ar, dDropped);
  }
}

void CRRimJoist::Serialize(CArchive& ar) {
  vSerializeValue(ar, dHeight);
  vSerializeValue(ar, dSpacing);
  vSerializeValue(ar, nEndType[0]);
  vSerializeValue(ar, nEndType[1]);
}

CRTrussLoads& CRTrussLoads::operator=(const CRTrussLoads& o) {
  if (this == &o) return *this;
  for (int n = 0; n < 2; ++n) {
    m_bEndSupported[n] = o.m_bEndSupported[n];
    m_pntEndSupport[n] = o.m_pntEndSupport[n];
    m_pEndSupport[n] = o.m_pEndSupport[n];
    m_nEndSupportIdx[n] = o.m_nEndSupportIdx[n];
  }
  m_nBraceFlag = o.m_nBraceFlag;
  m_CodeData = o.m_CodeData;
  m_aCuts = o.m_aCuts;
  m_aManual = o.m_aManual;
  m_bStoredFlag = o.m_bStoredFlag;
  m_PrintColor = o.m_PrintColor;
  m_Dormer = o.m_Dormer;
  m_RimJoist = o.m_RimJoist;
  m_SteelBeamPlate = o.m_SteelBeamPlate;
  return *this;
}

void CRTrussLoads::vResetEnds() {
  for (int n = 0; n < 2; ++n) {
    m_bEndSupported[n] = false;
    m_pEndSupport[n] = nullptr;
    m_nEndSupportIdx[n] = -1;
  }
}

void CRTrussLoads::vSerializeEnd(CArchive& ar, int n, const CObArray* pTrusses) {
  BYTE b = m_bEndSupported[n] ? 1 : 0;
  vSerializeValue(ar, b);
  m_bEndSupported[n] = b != 0;
  m_pntEndSupport[n].Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<short>(nIndexInTrussArray(pTrusses, m_pEndSupport[n]));
  } else {
    ar >> m_nEndSupportIdx[n];
  }
}

void CRTrussLoads::vSerializePricing(CArchive& ar) { m_Pricing.Serialize(ar); }

void CRTrussLoads::vSerializeCuts(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_aCuts.size());
    for (const CRCutData& c : m_aCuts) ar << c.dDistance << c.dAngle << c.nEnd;
    return;
  }
  const ULONGLONG count = ar.ReadCount();
  ar.CheckCount(count, 18);
  m_aCuts.assign(static_cast<size_t>(count), CRCutData());
  for (CRCutData& c : m_aCuts) ar >> c.dDistance >> c.dAngle >> c.nEnd;
}

void CRTrussLoads::vSerializeManual(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_aManual.size());
    for (const CRTransferData& t : m_aManual) {
      ar << t.nSupport;
      ar.WriteObject(t.pTruss);
      CGPoint p = t.pntTransfer;
      p.Serialize(ar);
    }
    return;
  }
  const ULONGLONG count = ar.ReadCount();
  ar.CheckCount(count, 8);
  m_aManual.assign(static_cast<size_t>(count), CRTransferData());
  for (CRTransferData& t : m_aManual) {
    ar >> t.nSupport;
    t.pTruss = static_cast<CRTruss*>(ar.ReadObject(RUNTIME_CLASS(CRTruss)));
    t.pntTransfer.Serialize(ar);
  }
}

void CRTrussLoads::vSerializeFlagList(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << 1 << (m_bStoredFlag ? 1 : 0);
    return;
  }
  int count = 0;
  ar >> count;
  if (count < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("flag list of %d entries", count));
  ar.CheckCount(static_cast<ULONGLONG>(count), 4);
  for (int i = 0; i < count; ++i) {
    int n = 0;
    ar >> n;
    if (i == 0) m_bStoredFlag = n != 0;
  }
}
