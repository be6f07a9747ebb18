// Quotation records of the project: lines of the roof quotation (CRQuoRoof: a
// measured quantity kind, or an item of the user's own, with prices) and the
// hand-entered cost figures of a truss mark without design results
// (CRQuoTruss). The document keeps them in two non-owning arrays.
#pragma once

#include <array>
#include <vector>

#include "model/obarray.h"
#include "model/object.h"
#include "platform/collections.h"
#include "platform/object.h"
#include "platform/string_ids.h"
#include "platform/tstring.h"

// Roof lines store their mark-up after this version.
inline constexpr int kVerQuoRoofProfit = 240;
// Truss figures store the treatment cost from this version on.
inline constexpr int kVerQuoTrussTreat = 220;
// Truss figures store the press and cutting times from this version on.
inline constexpr int kVerQuoTrussTimes = 428;
// Truss figures store the panel and opening areas from this version on.
inline constexpr int kVerQuoTrussAreas = 440;

// The measured quantity kinds of a roof line: 1 to 17; 0 is no quantity and
// type index 18 an item of the user's own.
inline constexpr int kQuoKindLast = 17;
inline constexpr int kQuoOwnItem = 18;
// Catalogue texts: the kinds' names (the base + kind; the base itself names
// the own item) and the name of index 0.
inline constexpr unsigned kIdsQuoKindNameBase = 63050;
inline constexpr unsigned kIdsQuoNoQuantity = IDS_NOT_PRINTED;

// The measured quantities of one project as texts, the quantity multiplier
// included, by kind (index 0 and kinds outside 1 to 17 empty). Measured once
// (printing/quote) and handed to every line, so that a sheet, its export and
// its printout read the same numbers.
class CRQuoQuantities {
 public:
  CString sGet(int nKind) const { return nKind >= 1 && nKind <= kQuoKindLast ? m_as[nKind] : CString(); }
  void vSet(int nKind, const CString& s) {
    if (nKind >= 1 && nKind <= kQuoKindLast) m_as[nKind] = s;
  }
  // The project's quantity multiplier (common setting 155), signed 16-bit.
  int m_nMultiplier = 1;

 private:
  std::array<CString, kQuoKindLast + 1> m_as;
};

// The leading numeric part of a cell or quantity text ("12.5 m" is 12.5); 0
// when there is none.
double dQuoNumber(const CString& s);
// A money amount rounded to cents, halves away from zero: line totals are
// rounded so that the printed lines add up to the printed sum.
double dRoundCents(double d);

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

  // "m2" for the area kinds, the count unit for kinds 11 and 12, "m" for the
  // other measured kinds, the own unit text otherwise.
  CString sGetUnit() const;
  // The measured quantity of a kind as text, multiplier included; empty for
  // a kind outside 1 to 17. It does not depend on the record.
  static CString sGetQuantity(const CRQuoQuantities& measured, int nKind);
  // The corrected quantity: the measured quantity plus the correction times
  // the multiplier (the correction is stored per set of the project), or
  // the measured quantity times a factor written after "*". An own item's
  // measured quantity is 0. 0 for index 0.
  double dGetTotalQuantity(const CRQuoQuantities& measured) const;
  // "%.3f" of it; empty for index 0.
  CString sGetTotalQuantity(const CRQuoQuantities& measured) const;
  // The line price with the mark-up: (1 + mark-up / 100) x (unit price +
  // unit time x hour rate) x corrected quantity, rounded to cents; 0 for
  // index 0. The roof page, the sheet's totals, the export and the printout
  // all take this price.
  double dGetPrice(const CRQuoQuantities& measured) const;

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

// The 19 names by type index: index 0 "no quantity", 1 to 17 the kinds, 18 the own item.
void vGetQuoRoofTypeNames(CStringArray& names);
// The order in which the roof page offers the type indexes.
void vGetQuoRoofTypeOrder(std::vector<int>& order);
// The picture of a type index; 0 when it has none.
int nGetQuoRoofTypeBitmap(int nIndex);
// The roof page's correction shown per project (times the multiplier) and
// stored per set (divided by it): a number is scaled and written with at
// most 3 decimals, a "*factor" stays as it is.
CString sScaleQuantityText(int nFactor, const CString& s);
CString sUnscaleQuantityText(int nDivisor, const CString& s);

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
