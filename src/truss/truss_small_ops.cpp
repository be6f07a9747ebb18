#include "truss/truss_small_ops.h"

#include "truss/truss.h"

namespace {
constexpr int kFirstProdText = 15;
constexpr int kLastProdText = 21;
}  // namespace

CString sGetProdText(const CRTruss& t, int nNumber) {
  if (nNumber < kFirstProdText || nNumber > kLastProdText) return CString();
  return t.m_sProdText[nNumber - kFirstProdText];
}

void vSetProdText(CRTruss& t, int nNumber, const CString& sText) {
  if (nNumber >= kFirstProdText && nNumber <= kLastProdText) t.m_sProdText[nNumber - kFirstProdText] = sText;
}

bool bLinksTo(const CRTruss& t, const CRTruss& other) {
  for (int n = 0; n < 2; ++n)
    if (t.nGetLinkUsed(n) == 1 && t.pGetLink(n) == &other) return true;
  return false;
}

int nGetEndType(const CRTruss& t, int nEnd) { return t.m_nDormerType[nEnd & 1]; }

double dGetRoomSize2(const CRTruss& t) { return t.m_dRoomSize[1]; }

CString sGetSubGroup(const CRTruss& t) { return t.m_sSortKey; }

void vToggleChamferMode(CRTruss& t) {
  // A truss read from an older file may keep no flag to mark the change in.
  if (t.m_abFlags.GetSize() < 1) t.m_abFlags.SetSize(1);
  t.vChangeChamferSide(t.m_nChamfer == 1 ? 0 : 1);
}

int nGetToggleValue(const CRTruss& t) { return t.m_nChamfer; }
