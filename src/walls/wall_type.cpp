/*
 * Holds a wall's cross-section, measures positions across it, and converts it to and from the
 * archive and the profile text. The shared state is the layout array, gap and width in turn; most
 * measuring functions sum its entries through dValue, which raises on an index outside the array.
 * Serialize and bParseProfileText rebuild the array and then call vNormaliseFireWall, so a
 * four-value fire wall leaves either reader with one leaf.
 */
#include "walls/wall_type.h"

#include <cmath>

#include "document/version_table.h"
#include "document/vogdoc.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "walls/stored_io.h"

IMPLEMENT_SERIAL(CRWallType, CRObject, 1)
IMPLEMENT_SERIAL(CRWallTypeAr, CRObAr, 1)
IMPLEMENT_DOC_RECORD(CRWallTypeAr, pGetWallTypeAr, m_WallTypes)

namespace {

// Gates of the stored wall type.
constexpr int kVerTwoLeafLayout = 152;  // the value list replaced the two plate values
constexpr int kVerKindOnly = 151;       // the one older version that stores the kind
constexpr int kVerSecondPlate = 153;
constexpr int kVerTexture = 164;
constexpr int kVerTextureFactor = 165;

}  // namespace

// The flag starts off here, while the default constructor leaves it on. The parameters name the
// width before the offset, but the layout stores the offset first.
CRWallType::CRWallType(const CString& sName, double dWidth, double dPlateWidth, double dPlateOffset, int nKind)
    : m_sName(sName), m_dWidth(dWidth), m_bSecondPlate(0), m_nKind(nKind) {
  m_adPlateLayout.Add(dPlateOffset);
  m_adPlateLayout.Add(dPlateWidth);
}

// The copy constructor and pClone go through this operator, so a new member must be added here or
// clones lose it.
CRWallType& CRWallType::operator=(const CRWallType& other) {
  if (this == &other) return *this;
  m_dWidth = other.m_dWidth;
  m_sName = other.m_sName;
  m_bSecondPlate = other.m_bSecondPlate;
  m_nKind = other.m_nKind;
  m_adPlateLayout.Copy(other.m_adPlateLayout);
  m_sTexture = other.m_sTexture;
  m_nTextureFactor = other.m_nTextureFactor;
  m_PrintColor = other.m_PrintColor;
  return *this;
}

void CRWallType::vSetTexture(const CString& sTexture) {
  // The no-texture entry is a catalogue text, so the comparison follows the loaded catalogue;
  // without that text the name is kept as given. Both readers also set the texture through here.
  const char* pszNone = pszGetCatalogueText(IDS_UNTREATED);
  if (pszNone && sTexture.CompareNoCase(pszNone) == 0)
    m_sTexture.Empty();
  else
    m_sTexture = sTexture;
}

void CRWallType::vSetGeometry(double dWidth, const CRDoubleAr& values, int nKind) {
  m_dWidth = dWidth;
  m_nKind = nKind;
  m_adPlateLayout.Copy(values);
}

bool CRWallType::bSameAs(const CRWallType* pOther) const {
  if (!pOther) return false;
  // The tolerance makes this no strict equivalence: widths 100.00 and 100.08 match, 100.08 and
  // 100.16 match, but 100.00 and 100.16 do not.
  if (m_sName != pOther->m_sName || std::fabs(m_dWidth - pOther->m_dWidth) > 0.1) return false;
  if (m_bSecondPlate != pOther->m_bSecondPlate || m_sTexture != pOther->m_sTexture) return false;
  if (m_nTextureFactor != pOther->m_nTextureFactor || m_nKind != pOther->m_nKind) return false;
  // Equal sizes must be established first, because the loop indexes both arrays with one bound.
  if (m_adPlateLayout.GetSize() != pOther->m_adPlateLayout.GetSize()) return false;
  for (int i = 0; i < m_adPlateLayout.GetSize(); ++i)
    if (std::fabs(m_adPlateLayout[i] - pOther->m_adPlateLayout[i]) > 0.1) return false;
  return m_PrintColor.bEquals(pOther->m_PrintColor);
}

double CRWallType::dValue(int i) const {
  if (i < 0 || i >= m_adPlateLayout.GetSize())
    throw CInvalidArgException(CString::Formatted("wall type %s has no layout value %d", m_sName.c_str(), i));
  return m_adPlateLayout[i];
}

double CRWallType::dGetRefOffset(int nRef) const {
  switch (nRef) {
    case 0:
      return dValue(0) + dValue(1) / 2.0;
    case 1:
      return 0.0;
    case 2:
      return dValue(0);
    case 3: {
      // With the layout [10, 100, 40, 80] the result is 230 when the second plate counts and 110
      // when the flag is off.
      int n = m_adPlateLayout.GetSize();
      if (n == 0) dValue(0);  // raises
      if (n == 4 && !m_bSecondPlate) n = 2;
      double d = 0.0;
      for (int i = 0; i < n; ++i) d += m_adPlateLayout[i];
      return d;
    }
    case 4:
      return m_dWidth;
    default:
      return 0.0;
  }
}

// Plate n starts after 2n + 1 values: for [10, 100, 40, 80] plate 1 starts at 10 + 100 + 40 = 150.
// A negative n runs no loop step and gives 0 instead of raising.
double CRWallType::dGetPlateStart(int n) const {
  double d = 0.0;
  for (int i = 0; i <= 2 * n; ++i) d += dValue(i);
  return d;
}

double CRWallType::dGetPlateRefOffset(int nPlate, int nRef) const {
  switch (nRef) {
    // Centres on everything behind the first gap, whatever the plate number or the flag: [10, 100,
    // 40, 80] gives 10 + 220 / 2 = 120, where dGetRefOffset gives 60.
    case 0: {
      double dRest = 0.0;
      for (int i = 1; i < m_adPlateLayout.GetSize(); ++i) dRest += m_adPlateLayout[i];
      return dValue(0) + dRest / 2.0;
    }
    case 1:
      return 0.0;
    case 2:
      return dGetPlateStart(nPlate);
    case 3:
      // Plate -1 would otherwise get past dGetPlateStart, which returns 0 for it.
      if (nPlate < 0) dValue(-1);  // raises
      return dGetPlateStart(nPlate) + dValue(2 * nPlate + 1);
    case 4:
      return m_dWidth;
    default:
      return 0.0;
  }
}

double CRWallType::dGetBearingWidth() const {
  // With two plates that count, the sum runs over entries 1 to 3 and includes the cavity: [10,
  // 100, 40, 80] gives 220, or 100 with the flag off.
  const int p = (nGetPlateCount() >= 2 && m_bSecondPlate) ? 2 : 1;
  double d = 0.0;
  for (int i = 1; i <= 2 * p - 1; ++i) d += dValue(i);
  return d;
}

double CRWallType::dGetFloorInset() const {
  // Over the first pair, or the first two when both leaves count; less the first layer.
  const int nPairs = (nGetPlateCount() > 1 && m_bSecondPlate) ? 2 : 1;
  // For [10, 100, 40, 80] with the flag on this is 230 - 10 = 220, equal to dGetBearingWidth apart
  // from rounding.
  double d = 0.0;
  for (int i = 0; i < 2 * nPairs; ++i) d += dValue(i);
  return d - dValue(0);
}

void CRWallType::vNormaliseFireWall() {
  if (m_nKind != kFire || m_adPlateLayout.GetSize() != 4) return;
  // The merge must come before SetSize drops the last two values. [10, 100, 40, 80] becomes [10,
  // 220], which keeps the inner edge at 230; with the flag off the second pair is simply dropped
  // and [10, 100] remains.
  if (m_bSecondPlate) m_adPlateLayout[1] = m_adPlateLayout[1] + m_adPlateLayout[2] + m_adPlateLayout[3];
  m_adPlateLayout.SetSize(2);
  m_bSecondPlate = 0;
}

void CRWallType::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  // Each older layout is also written as it was read, so that every version
  // the reader takes can be produced.
  if (ar.IsStoring()) {
    // Field order, stored types and version gates must match the reading half below, or all later
    // data in the archive is read out of step.
    ar << m_sName << m_dWidth;
    if (v >= kVerTwoLeafLayout) {
      ar << static_cast<short>(m_nKind) << static_cast<int>(m_adPlateLayout.GetSize());
      for (int i = 0; i < m_adPlateLayout.GetSize(); ++i) ar << m_adPlateLayout[i];
      if (v >= kVerSecondPlate) ar << static_cast<short>(m_bSecondPlate ? 1 : 0);
      if (v >= kVerTexture) ar << m_sTexture;
      if (v >= kVerTextureFactor) ar << m_nTextureFactor;
    } else {
      // The old layout holds the width before the gap and has room for the first plate alone. A
      // type with fewer than two values raises here.
      ar << dGetPlateWidth(0) << dValue(0);
      if (v == kVerKindOnly) ar << static_cast<short>(m_nKind);
    }
    if (v >= kVerWallPrintColour) m_PrintColor.Serialize(ar);
    return;
  }
  ar >> m_sName >> m_dWidth;
  m_adPlateLayout.RemoveAll();
  if (v >= kVerTwoLeafLayout) {
    short nKind = 0;
    int nCount = 0;
    ar >> nKind >> nCount;
    // The count comes from the archive, so it is checked before the loop relies on it.
    if (nCount < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("wall type with %d values", nCount));
    ar.CheckCount(static_cast<ULONGLONG>(nCount), sizeof(double));
    m_nKind = nKind;
    for (int i = 0; i < nCount; ++i) {
      double d = 0.0;
      ar >> d;
      m_adPlateLayout.Add(d);
    }
    // Fields that a version does not hold keep the object's present values; in a
    // default-constructed type the flag is then on and the factor 400.
    if (v >= kVerSecondPlate) {
      short nFlag = 0;
      ar >> nFlag;
      m_bSecondPlate = nFlag > 0 ? 1 : 0;
    }
    if (v >= kVerTexture) {
      CString sTexture;
      ar >> sTexture;
      vSetTexture(sTexture);
    }
    if (v >= kVerTextureFactor) ar >> m_nTextureFactor;
  } else {
    double a = 0.0;
    double b = 0.0;
    ar >> a >> b;
    if (v == kVerKindOnly) {
      short nKind = 0;
      ar >> nKind;
      m_nKind = nKind;
    }
    // The file gave width, then gap; adding them in reverse restores the gap-first layout.
    m_adPlateLayout.Add(b);
    m_adPlateLayout.Add(a);
  }
  // Needs kind, flag and layout, so it must follow all three reads.
  vNormaliseFireWall();
  if (v >= kVerWallPrintColour) m_PrintColor.Serialize(ar);
}

CString CRWallType::sGetMacroText() const {
  // The first pair is written width before gap, the second below gap before width. An empty layout
  // raises in dValue.
  CString s = CString::Formatted("NewWallTypeEx %d,%.2f,%.2f,%.2f,\"%s\"", m_nKind, m_dWidth, dValue(1), dValue(0),
                                 m_sName.c_str());
  if (nGetPlateCount() >= 2)
    s += CString::Formatted(",1,%.2f,%.2f,%d", dValue(2), dValue(3), m_bSecondPlate ? 1 : 0);
  else if (!m_bSecondPlate)
    s += ",0,0.00,0.00,0";  // one leaf with its flag off: the reader's default is on
  s += "\n";
  return s;
}

CString CRWallType::sGetProfileText() const {
  const char* pszFormat = pszGetCatalogueText(IDS_WALL_PROFILE_FORMAT);
  // A catalogue format must take a string, three doubles and an int in this order, as the fallback
  // does.
  CString s = CString::Formatted(pszFormat ? pszFormat : "%s,%.2f,%.2f,%.2f,%d", m_sName.c_str(), m_dWidth, dValue(1),
                                 dValue(0), m_nKind);
  if (m_adPlateLayout.GetSize() == 4)
    s += CString::Formatted(",%f,%f,%d", m_adPlateLayout[3], m_adPlateLayout[2], m_bSecondPlate ? 1 : 0);
  if (!m_sTexture.IsEmpty()) s += CString::Formatted("|%s,%d", m_sTexture.c_str(), m_nTextureFactor);
  return s;
}

namespace {

// Returns at least one part, even for empty text, so the parser may take element 0 unchecked.
// Empty parts are kept: "a,,b" gives three, and field positions stay fixed.
CStringArray SplitTrimmed(const CString& s, char cSep) {
  CStringArray parts;
  int nStart = 0;
  while (true) {
    const int nAt = s.Find(cSep, nStart);
    CString part = nAt < 0 ? s.Mid(nStart) : s.Mid(nStart, nAt - nStart);
    part.Trim();
    parts.Add(part);
    if (nAt < 0) break;
    nStart = nAt + 1;
  }
  return parts;
}

}  // namespace

bool CRWallType::bParseProfileText(const CString& sText) {
  const CStringArray pieces = SplitTrimmed(sText, '|');
  const CStringArray f = SplitTrimmed(pieces[0], ',');
  // Tested before any member changes; name, width, plate width and gap are the least a text must
  // have.
  if (f.GetSize() < 4) return false;
  m_sName = f[0];
  m_dWidth = dTextToDouble(f[1]);
  m_adPlateLayout.RemoveAll();
  // The text has each width before its gap, so the fields are taken in reverse: "A,300,100,10"
  // gives [10, 100].
  m_adPlateLayout.Add(dTextToDouble(f[3]));
  m_adPlateLayout.Add(dTextToDouble(f[2]));
  if (f.GetSize() > 4) m_nKind = static_cast<int>(lTextToLong(f[4]));
  // The second pair and its flag are taken together, from eight fields up; with fewer the type
  // stays single-leaf and the flag is unchanged.
  if (f.GetSize() > 7) {
    m_adPlateLayout.Add(dTextToDouble(f[6]));
    m_adPlateLayout.Add(dTextToDouble(f[5]));
    m_bSecondPlate = lTextToLong(f[7]) != 0 ? 1 : 0;
  }
  if (pieces.GetSize() > 1) {
    const CStringArray t = SplitTrimmed(pieces[1], ',');
    if (t.GetSize() == 0 || (t.GetSize() == 1 && t[0].IsEmpty())) return false;
    vSetTexture(t[0]);
    // A texture without a number gets 400, the same factor a new type starts with.
    m_nTextureFactor = t.GetSize() > 1 ? static_cast<int>(lTextToLong(t[1])) : 400;
  }
  vNormaliseFireWall();
  return true;
}

void CRWallType::vTrace(int /*nLevel*/) const {}

void CRWallTypeAr::Serialize(CArchive& ar) { vSerializeTypedObArray(ar, *this, RUNTIME_CLASS(CRWallType)); }
