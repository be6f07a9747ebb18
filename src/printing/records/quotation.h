// Quotation records of the project: lines of the roof quotation (CRQuoRoof: a
// measured quantity kind, or an item of the user's own, with prices) and the
// hand-entered cost figures of a truss mark without design results
// (CRQuoTruss). The document keeps them in two non-owning arrays.
#pragma once

#include "model/obarray.h"
#include "model/object.h"
#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"

// Roof lines store their mark-up after this version.
inline constexpr int kVerQuoRoofProfit = 240;
// Truss figures store the treatment cost from this version on.
inline constexpr int kVerQuoTrussTreat = 220;
// Truss figures store the press and cutting times from this version on.
inline constexpr int kVerQuoTrussTimes = 428;
// Truss figures store the panel and opening areas from this version on.
inline constexpr int kVerQuoTrussAreas = 440;

class CRQuoRoof : public CObject {
  DECLARE_SERIAL(CRQuoRoof)

 public:
  CRQuoRoof() = default;
  CRQuoRoof(const CRQuoRoof&) = default;
  CRQuoRoof& operator=(const CRQuoRoof&) = default;

  // 18 for an own item (-1) or a kind above 18, else the kind.
  int nGetTypeIndex() const { return m_nType == -1 || m_nType > 18 ? 18 : m_nType; }
  void vSetTypeIndex(int n) { m_nType = n == 18 ? -1 : n; }
  CString sGetName() const { return m_sName; }
  CString sGetQuantityText() const { return m_sQuantity; }
  // Only an own item takes a unit text.
  void vSetUnit(const CString& s) {
    if (m_nType == -1) m_sUnit = s;
  }

  // The kind as a 16-bit word (-1 as 0xFFFF), name, quantity correction,
  // unit, unit price, unit time, hour rate, mark-up (after 240).
  void Serialize(CArchive& ar) override;

  int m_nType = -1;  // quantity kind 0 to 17, -1 an own item
  CString m_sName;
  CString m_sQuantity;  // added to the measured quantity, or "*factor"
  CString m_sUnit;
  double m_dUnitPrice = 0;
  double m_dUnitTime = 0;
  double m_dHourRate = 0;
  double m_dProfitPct = 0;
};

class CRQuoTruss : public CRObject {
  DECLARE_SERIAL(CRQuoTruss)

 public:
  CRQuoTruss() = default;
  // The mark and the reals in the order timber, plate, treatment, press set-up,
  // press time, cutting set-up, cutting time, area, opening area, total.
  CRQuoTruss(const CString& sMark, double dTimber, double dPlate, double dTreat, double dPressSetup, double dPressTime,
             double dCutSetup, double dCutTime, double dArea, double dOpeningArea, double dTotal);

  // Mark, timber, plate, treatment (220 on), total, the four times (428 on),
  // the two areas (440 on).
  void Serialize(CArchive& ar) override;

  CString m_sMark;
  double m_dTimber = 0;
  double m_dPlate = 0;
  double m_dTreat = 0;
  double m_dPressSetup = 0;
  double m_dPressTime = 0;
  double m_dCutSetup = 0;
  double m_dCutTime = 0;
  double m_dTotal = 0;
  double m_dArea = 0;
  double m_dOpeningArea = 0;
};

// The document's quotation arrays: the framework's object-array layout, each
// record with its class record. They do not own their records.
class CRQuoRoofAr : public CObArray {
  DECLARE_SERIAL(CRQuoRoofAr)

 public:
  CRQuoRoofAr() = default;
  CRQuoRoof* pGetAt(int i) const { return static_cast<CRQuoRoof*>(GetAt(i)); }

 protected:
  const CRuntimeClass* GetElementClass() const override { return RUNTIME_CLASS(CRQuoRoof); }
};

class CRQuoTrussAr : public CObArray {
  DECLARE_SERIAL(CRQuoTrussAr)

 public:
  CRQuoTrussAr() = default;
  CRQuoTruss* pGetAt(int i) const { return static_cast<CRQuoTruss*>(GetAt(i)); }
  // The record of the mark (compared without regard to case); null when none.
  CRQuoTruss* pFind(const CString& sMark) const;

 protected:
  const CRuntimeClass* GetElementClass() const override { return RUNTIME_CLASS(CRQuoTruss); }
};
