/*
 * Stores and copies the load data a truss owns, and carries rim-joist end types over to a linked
 * truss. Most Serialize methods run the same statements for reading and writing, so the order of
 * those statements is the file layout. The bFloorTrussSame and bRimJoistSame functions tell
 * whether several records agree on one numbered field.
 */
#include "truss/truss_loads.h"

#include <cmath>

#include "document/vogdoc.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "truss/archive_values.h"
#include "truss/record_errors.h"
#include "truss/truss.h"

// Moving or adding a value here shifts everything after it in files already written.
void CRDormerSide::Serialize(CArchive& ar) {
  vSerializeFlagAs<int>(ar, bCheek);
  vSerializeValue(ar, dOverhang);
  vSerializeValue(ar, dSetback);
  vSerializeValue(ar, dSpacing);
  vSerializeValue(ar, nSize[0]);
  vSerializeValue(ar, nSize[1]);
  if (ar.nGetVersion() == kVerDormers) {
    // Only that version holds one more real; it is read and dropped (written as zero).
    double dDropped = 0;
    vSerializeValue(ar, dDropped);
  }
}

IMPLEMENT_SERIAL(CRRimJoistData, CObject, 1)
IMPLEMENT_DYNCREATE(CRFloorTrussData, CObject)
IMPLEMENT_SERIAL(CRTransferData, CObject, 1)

// The document's typed accessors of the project's rim-joist and floor-truss settings.
IMPLEMENT_DOC_RECORD(CRRimJoistData, pGetRimJoistSettings, m_pData->m_RimJoistSettings)
IMPLEMENT_DOC_RECORD(CRFloorTrussData, pGetFloorTrussSettings, m_pData->m_FloorTrussSettings)

CRRimJoistData::CRRimJoistData(CRTruss* pOwner) : pTruss(pOwner) {
  // Without an owner, a document or project settings, the defaults of 219 and 600 stay. The end
  // types are never taken from the project.
  const CVogDoc* pDoc = pOwner ? pDocOf(*pOwner) : nullptr;
  if (!pDoc) return;
  if (const CRRimJoistData* p = const_cast<CVogDoc*>(pDoc)->pGetRimJoistSettings()) {
    dHeight = p->dHeight;
    dSpacing = p->dSpacing;
  }
}

void CRRimJoistData::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRRimJoistData", [&] {
    vSerializeValue(ar, dHeight);
    vSerializeValue(ar, dSpacing);
    vSerializeValue(ar, nEndType[0]);
    vSerializeValue(ar, nEndType[1]);
  });
}

void CRRimJoistData::vSetEndType(int nEnd, int nType, bool bPropagate) {
  if (nEnd != 0 && nEnd != 1) return;
  nEndType[nEnd] = nType;
  // The change spreads only across a link of type 10 to another truss; otherwise just this end is
  // set.
  if (!bPropagate || !pTruss || pTruss->m_nLinkType[nEnd] != 10) return;
  auto* pLinked = dynamic_cast<CRTruss*>(pTruss->m_pLink[nEnd]);
  if (!pLinked) return;
  // If the linked truss's end 0 does not meet this end in plan, its end 1 is taken as the matching
  // one without a test.
  const int nMatching = pLinked->pntGetEnd(0).bSame2D(pTruss->pntGetEnd(static_cast<short>(nEnd))) ? 0 : 1;
  // Types 2 and 3 swap, 1 and 4 map to themselves, and any other becomes 1. Setting 2 here thus
  // gives 3 on the linked truss.
  const int nCounterpart = nType == 1 ? 1 : nType == 2 ? 3 : nType == 3 ? 2 : nType == 4 ? 4 : 1;
  // Passing false stops the linked truss from sending the change back, which would otherwise go to
  // and fro without end.
  pLinked->pGetLoads()->m_RimJoist.vSetEndType(nMatching, nCounterpart, false);
}

namespace {

template <class RECORD, class FIELD>
bool bAllSame(const std::vector<const RECORD*>& records, FIELD field, bool bReal) {
  // A single record agrees with itself. An empty list, or one holding only nulls, also gives true,
  // because the loop finds nothing to compare.
  if (records.size() == 1) return true;
  bool bFirst = true;
  double dFirst = 0;
  for (const RECORD* p : records) {
    if (!p) continue;
    const double d = field(*p);
    if (bFirst) {
      dFirst = d;
      // Each value is compared with the first one, not with its neighbours: 219, 219.08 and 218.93
      // count as the same although the last two are 0.15 apart.
      bFirst = false;
    } else if (bReal ? std::fabs(d - dFirst) > 0.1 : d != dFirst) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Flags are turned into 1.0 or 0.0 so that one template serves all fields, and they are compared
// exactly. An unknown field number answers false, as if the records differed.
bool bFloorTrussSame(const std::vector<const CRFloorTrussData*>& records, int nField) {
  using R = CRFloorTrussData;
  switch (nField) {
    case 0:
      return bAllSame(
          records, [](const R& r) { return r.dHeight; }, true);
    case 1:
      return bAllSame(
          records, [](const R& r) { return r.dVerticalsLimit; }, true);
    case 2:
      return bAllSame(
          records, [](const R& r) { return r.bDirection ? 1.0 : 0.0; }, false);
    case 3:
      return bAllSame(
          records, [](const R& r) { return r.dFixedBayLength; }, true);
    case 4:
      return bAllSame(
          records, [](const R& r) { return r.dMaxBayLength; }, true);
    case 5:
      return bAllSame(
          records, [](const R& r) { return r.bBayLengthType ? 1.0 : 0.0; }, false);
    case 6:
      return bAllSame(
          records, [](const R& r) { return r.bInsideHeelVertical ? 1.0 : 0.0; }, false);
    default:
      return false;
  }
}

bool bRimJoistSame(const std::vector<const CRRimJoistData*>& records, int nField) {
  using R = CRRimJoistData;
  switch (nField) {
    case 0:
      return bAllSame(
          records, [](const R& r) { return r.dHeight; }, true);
    case 1:
      return bAllSame(
          records, [](const R& r) { return r.dSpacing; }, true);
    case 2:
      return bAllSame(
          records, [](const R& r) { return static_cast<double>(r.nEndType[0]); }, false);
    case 3:
      return bAllSame(
          records, [](const R& r) { return static_cast<double>(r.nEndType[1]); }, false);
    default:
      return false;
  }
}

void CRTransferData::Serialize(CArchive& ar) {
  vSerializeValue(ar, m_nSupport);
  if (ar.IsStoring())
    ar.WriteObject(m_pTruss);
  else
    m_pTruss = static_cast<CRTruss*>(ar.ReadObject(RUNTIME_CLASS(CRTruss)));
  m_pntTransfer.Serialize(ar);
}

void vSerializeTransfers(CArchive& ar, std::vector<CRTransferData>& transfers) {
  vReadNamed(ar, "CRTransferData", [&] {
    if (ar.IsStoring()) {
      ar.WriteCount(transfers.size());
      for (CRTransferData& t : transfers) t.Serialize(ar);
      return;
    }
    const ULONGLONG count = ar.ReadCount();
    // A support, a null reference and a point.
    ar.CheckCount(count, 30);
    // Sizing the list first replaces the old entries and lets each new one be read in place.
    transfers.assign(static_cast<size_t>(count), CRTransferData());
    for (CRTransferData& t : transfers) t.Serialize(ar);
  });
}

// The pricing, m_nRegen, the automatic lists and m_aManualIn stay as they are in the target, and
// m_RimJoist keeps its own owner. The copied truss pointers still name the source's supports and
// receivers until they are replaced.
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
  m_FloorTruss = o.m_FloorTruss;
  m_SteelBeamPlate = o.m_SteelBeamPlate;
  m_bGeneralCheck = o.m_bGeneralCheck;
  m_bUplift = o.m_bUplift;
  m_adUplift[0] = o.m_adUplift[0];
  m_adUplift[1] = o.m_adUplift[1];
  return *this;
}

// The support points keep their old values, so they mean something only while the matching flag is
// set.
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
  // A pointer cannot be stored, so the supporting truss goes out as its position in the array.
  // Reading fills only the index and leaves m_pEndSupport untouched; turning one into the other is
  // a separate step.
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
  // An entry takes 18 bytes: two reals of 8 and a short of 2.
  ar.CheckCount(count, 18);
  m_aCuts.assign(static_cast<size_t>(count), CRCutData());
  for (CRCutData& c : m_aCuts) ar >> c.dDistance >> c.dAngle >> c.nEnd;
}

void CRTrussLoads::vSerializeManual(CArchive& ar) { vSerializeTransfers(ar, m_aManual); }

// Writes a list of one flag but reads one of any length. Entries after the first are read and
// dropped so that the archive stands at the next value, and an empty list leaves the flag as it
// was.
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
