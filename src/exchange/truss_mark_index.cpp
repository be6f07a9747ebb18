/*
 * Walks the given arrays once and files the trusses found under their folded mark and design name,
 * so that a look-up is one hash search. Look-ups fold their text with the same key function, which
 * is what makes case irrelevant. The shape of each array is kept beside the lists, to tell later
 * whether the index still fits. The index holds plain pointers and reads the names only while
 * being built, so the trusses must outlive it.
 */
#include "exchange/truss_mark_index.h"

#include "truss/truss.h"

namespace {

// Lowered code point by code point, as CompareNoCase folds: two texts equal
// in any case have one key.
std::string sMarkIndexKey(const CString& s) {
  // Marks are nearly always plain ASCII: lowered byte by byte, without
  // decoding.
  std::string sAscii = s.str();
  bool bAscii = true;
  for (char& c : sAscii) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      bAscii = false;
      break;
    }
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  if (bAscii) return sAscii;
  // Starts again from s, because sAscii may already be lowered in part.
  CString sKey = s;
  sKey.MakeLower();
  return sKey.str();
}

}  // namespace

CRTrussMarkIndex::Shape CRTrussMarkIndex::ShapeOf(const CObArray* pArray) {
  // Null and empty arrays have no first or last object to read; pArray still tells the two apart.
  if (!pArray || pArray->GetSize() == 0) return Shape{pArray, 0, nullptr, nullptr};
  return Shape{pArray, pArray->GetSize(), pArray->GetAt(0), pArray->GetAt(pArray->GetSize() - 1)};
}

CRTrussMarkIndex::CRTrussMarkIndex(std::vector<const CObArray*> arrays) {
  for (const CObArray* pArray : arrays) {
    // Recorded before the null test, so m_shapes has one entry for each array passed and the
    // comparisons can go index by index.
    m_shapes.push_back(ShapeOf(pArray));
    if (!pArray) continue;
    for (CObject* p : *pArray) {
      const auto* t = dynamic_cast<const CRTruss*>(p);
      if (!t) continue;
      m_marks[sMarkIndexKey(t->m_sMark)].push_back(t);
      m_designs[sMarkIndexKey(t->sGetDesignName())].push_back(t);
      if (t->m_nMainType == kMainTypeRoofCutBeam) m_main3.push_back(t);
    }
  }
}

bool CRTrussMarkIndex::bBuiltFrom(const std::vector<const CObArray*>& arrays) const {
  if (arrays.size() != m_shapes.size()) return false;
  for (size_t i = 0; i < arrays.size(); ++i) {
    const Shape now = ShapeOf(arrays[i]);
    const Shape& was = m_shapes[i];
    if (now.pArray != was.pArray || now.nSize != was.nSize || now.pFirst != was.pFirst || now.pLast != was.pLast)
      return false;
  }
  return true;
}

bool CRTrussMarkIndex::bSameArrays(const std::vector<const CObArray*>& arrays) const {
  if (arrays.size() != m_shapes.size()) return false;
  for (size_t i = 0; i < arrays.size(); ++i)
    if (arrays[i] != m_shapes[i].pArray) return false;
  return true;
}

const std::vector<const CRTruss*>& CRTrussMarkIndex::OfMark(const CString& sMark) const {
  // Static, so the returned reference stays valid when nothing matches; a found list lives only as
  // long as the index.
  static const std::vector<const CRTruss*> kNoMarkTrusses;
  const auto it = m_marks.find(sMarkIndexKey(sMark));
  return it == m_marks.end() ? kNoMarkTrusses : it->second;
}

const std::vector<const CRTruss*>& CRTrussMarkIndex::OfDesign(const CString& sDesignName) const {
  static const std::vector<const CRTruss*> kNoDesignTrusses;
  const auto it = m_designs.find(sMarkIndexKey(sDesignName));
  return it == m_designs.end() ? kNoDesignTrusses : it->second;
}
