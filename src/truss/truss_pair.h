// CRTrussPair: ties a second truss to a first one, which places it beside and
// above itself. The first truss's m_pPair owns the pair; the second truss
// points at the same pair.
#pragma once

#include "platform/object.h"
#include "platform/tstring.h"

class CArchive;
class CObArray;
class CRTruss;
class CVogDoc;

class CRTrussPair : public CObject {
  DECLARE_SERIAL(CRTrussPair)

 public:
  CRTrussPair() = default;
  // Takes code and dimensions from the project, makes the second truss for the
  // document (same kind as the first), adds it to the truss list and places it.
  CRTrussPair(CRTruss* pFirst, CVogDoc* pDoc);

  bool bIsFirst(const CRTruss* p) const { return p && p == m_pFirst; }
  bool bIsSecond(const CRTruss* p) const { return p && p == m_pSecond; }
  short nGetCode() const { return m_nCode; }
  // 0 or 1; any other value stores 0.
  void vSetCode(int nCode) { m_nCode = nCode == 1 ? 1 : 0; }
  // The pair text of the design exchange for a truss of the pair (or "0").
  static CString sGetPairText(const CRTruss& truss);
  // The side distance between the two trusses' lines.
  double dGetSideDistance() const;
  // Places the second truss from the first; nothing when no apex, wall or room height is found.
  void vPlaceSecond();
  // Every pair of the list agrees with the first on a property of the
  // top-hat page: 1 the code, 2 to 5 r1 to r4 (within 0.5), 6 the room
  // height under the first truss's apex (within 0.5). True for an empty
  // list and for a property the page does not have.
  static bool bAllAgree(int nProperty, const CObArray& pairs);
  // Code, r1..r4, the indices of the first and second truss in the document's truss list.
  void Serialize(CArchive& ar) override;

  CRTruss* m_pFirst = nullptr;
  CRTruss* m_pSecond = nullptr;
  short m_nCode = 0;
  double m_dR[4] = {0, 0, 0, 0};
  double m_dHeight = 0;
};
