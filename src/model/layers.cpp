/*
 * Keeps a table of layers by number, plus two table-wide flags that steer visibility. Lookups by
 * number go through pFind, whose null answer marks an unknown number, and each caller chooses its
 * own fallback. bIsVisible combines a layer's flags with the table-wide ones, while bIsShown reads
 * the layer alone. Serialize keeps one fixed field order for writing and reading, with the
 * background fields depending on the archive version.
 */
#include "model/layers.h"

#include "model/version_gates.h"
#include "platform/archive.h"
#include "util/log.h"

IMPLEMENT_SERIAL(CRLayers, CObject, 1)

CRLayers::CRLayers() {
  CString sName;
  sName.LoadString(IDS_LAYER_ZERO);
  vSet(0, sName, true, false);
}

CRLayers::CRLayers(const CRLayers& other) : CObject() { *this = other; }

CRLayers& CRLayers::operator=(const CRLayers& other) {
  if (this == &other) return *this;
  m_bOnlyCurrent = other.m_bOnlyCurrent;
  m_Layers.RemoveAll();
  for (const auto& [number, layer] : other.m_Layers) m_Layers.SetAt(number, layer);
  return *this;
}

const CRLayers::sLayer_tab* CRLayers::pFind(int nNumber) const { return m_Layers.PLookup(nNumber); }

int CRLayers::nAdd(const CString& sName, bool bBackground) {
  const int nNumber = nGetFreeNumber();
  vSet(nNumber, sName, true, bBackground);
  return nNumber;
}

// With count layers, either some number below count is unused or exactly 0 to count - 1 are taken,
// which makes count free. Layers 0, 1 and 3 give 2; layers 0, 1 and 2 give 3.
int CRLayers::nGetFreeNumber() const {
  const int nCount = nGetCount();
  for (int n = 0; n < nCount; ++n) {
    if (pFind(n) == nullptr) return n;
  }
  return nCount;
}

// Replaces the whole record when the number is already in use.
void CRLayers::vSet(int nNumber, const CString& sName, bool bVisible, bool bBackground) {
  m_Layers.SetAt(nNumber, sLayer_tab{sName, bVisible, bBackground});
}

bool CRLayers::bRemove(int nNumber) { return m_Layers.RemoveKey(nNumber); }

CString CRLayers::sGetName(int nNumber) const {
  const sLayer_tab* p = pFind(nNumber);
  return p ? p->sName : CString();
}

bool CRLayers::bIsShown(int nNumber) const {
  const sLayer_tab* p = pFind(nNumber);
  return p != nullptr && p->bVisible;
}

bool CRLayers::bIsBackground(int nNumber) const {
  const sLayer_tab* p = pFind(nNumber);
  return p != nullptr && p->bBackground;
}

// Names need not be unique: the first match in the map's own order is returned.
int CRLayers::nFind(const CString& sName, int nKind) const {
  for (const auto& [number, layer] : m_Layers) {
    if (nKind == 0 && layer.bBackground) continue;
    if (nKind == 1 && !layer.bBackground) continue;
    if (layer.sName.CompareNoCase(sName) == 0) return number;
  }
  return -1;
}

void CRLayers::vGetNormalNames(CStringArray& names) const {
  for (const auto& [number, layer] : m_Layers) {
    if (!layer.bBackground) names.Add(layer.sName);
  }
}

// Walks the map in the same order as vGetNormalNames, so with the table unchanged and both arrays
// empty at the start, equal indices belong to the same layer. Like the other getters, it appends
// without clearing.
void CRLayers::vGetNormalNumbers(CArray<int>& numbers) const {
  for (const auto& [number, layer] : m_Layers) {
    if (!layer.bBackground) numbers.Add(number);
  }
}

void CRLayers::vGetBackgroundNames(CStringArray& names) const {
  for (const auto& [number, layer] : m_Layers) {
    if (layer.bBackground) names.Add(layer.sName);
  }
}

void CRLayers::vGetBackgroundNumbers(CArray<int>& numbers) const {
  for (const auto& [number, layer] : m_Layers) {
    if (layer.bBackground) numbers.Add(number);
  }
}

void CRLayers::vGetLayerNumbers(CArray<int>& numbers) const {
  for (const auto& [number, layer] : m_Layers) numbers.Add(number);
}

bool CRLayers::bIsVisible(int nNumber, int nCurrent) const {
  const sLayer_tab* p = pFind(nNumber);
  // Answers before only-current mode is looked at, so that mode does not hide objects with an
  // unknown layer number.
  if (p == nullptr) return true;
  // Tested ahead of only-current mode, which therefore affects normal layers alone.
  if (p->bBackground) return m_bShowBackground != 0 || p->bVisible;
  // With current layer 2, layer 3 is hidden here even if its own flag is set, and layer 2 is shown
  // even if its flag is off.
  if (m_bOnlyCurrent != 0) return nNumber == nCurrent;
  return nNumber == nCurrent || p->bVisible;
}

bool CRLayers::bEquals(const CRLayers& other) const {
  if (this == &other) return true;
  // The show-background flag counts here although operator= does not copy it, so a copy equals its
  // source only while these flags agree.
  if (m_bOnlyCurrent != other.m_bOnlyCurrent || m_bShowBackground != other.m_bShowBackground) return false;
  // Equal counts make the one-way walk sufficient: if each layer here has its match in other,
  // other can hold no extra one.
  if (nGetCount() != other.nGetCount()) return false;
  for (const auto& [number, layer] : m_Layers) {
    const sLayer_tab* p = other.pFind(number);
    if (p == nullptr || p->sName != layer.sName || p->bVisible != layer.bVisible ||
        p->bBackground != layer.bBackground) {
      return false;
    }
  }
  return true;
}

void CRLayers::vTrace(int nLevel) const {
  if (nLevel != 23) return;
  for (const auto& [number, layer] : m_Layers) {
    vWriteLog(nLevel, CString::Formatted("  %d : %d, %s", number, layer.bVisible ? 1 : 0, layer.sName));
  }
}

void CRLayers::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  if (ar.IsStoring()) {
    ar << static_cast<short>(m_bOnlyCurrent ? 1 : 0);
    if (v >= kVerBackgroundLayers) ar << static_cast<short>(m_bShowBackground ? 1 : 0);
    ar << nGetCount();
    for (const auto& [number, layer] : m_Layers) {
      ar << number << layer.sName << static_cast<short>(layer.bVisible ? 1 : 0);
      if (v >= kVerBackgroundLayers) ar << static_cast<short>(layer.bBackground ? 1 : 0);
    }
    return;
  }
  // Also drops the layer 0 made by the constructor, so a stored count of 0 leaves the table empty.
  m_Layers.RemoveAll();
  short nFlag = 0;
  ar >> nFlag;
  m_bOnlyCurrent = nFlag != 0 ? 1 : 0;
  // For older data the flag keeps its present value, and the layers read below stay normal because
  // bBackground starts as false.
  if (v >= kVerBackgroundLayers) {
    ar >> nFlag;
    m_bShowBackground = nFlag != 0 ? 1 : 0;
  }
  int nCount = 0;
  ar >> nCount;
  if (nCount <= 0) return;
  // Each record holds at least a number, an empty name and a flag.
  ar.CheckCount(static_cast<ULONGLONG>(nCount), 7);
  for (int i = 0; i < nCount; ++i) {
    int nNumber = 0;
    sLayer_tab layer;
    short nVisible = 0;
    ar >> nNumber >> layer.sName >> nVisible;
    layer.bVisible = nVisible != 0;
    if (v >= kVerBackgroundLayers) {
      short nBackground = 0;
      ar >> nBackground;
      layer.bBackground = nBackground != 0;
    }
    // A number that occurs twice keeps its last record, so the table can end up smaller than
    // nCount.
    m_Layers.SetAt(nNumber, layer);
  }
}
