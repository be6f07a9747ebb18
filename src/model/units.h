// The project's display units: one converter per quantity that the user may
// see in more than one unit. The project data owns one CRUnit; it holds
// exactly one converter, for dead loads, at index 0.
#pragma once

#include "geometry/point.h"
#include "platform/archive.h"
#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"
#include "platform/types.h"

// Converts one quantity between its stored unit and the chosen display unit.
class CRUnitConverter {
 public:
  virtual ~CRUnitConverter() = default;
  // Entry m_nUnit of vGetUnitNames.
  virtual CString sGetUnitName() const = 0;
  // Appends the names of all units of the quantity, in index order.
  virtual void vGetUnitNames(CStringArray& names) const = 0;
  // bDivide converts a stored value for display; otherwise a displayed value for storing.
  virtual double dConvert(double x, BOOL bDivide) const = 0;
  // The least and the most decimals to show in the chosen unit.
  virtual void vGetUnitRange(short& nMin, short& nMax) const = 0;
  virtual void vSetUnit(int n) = 0;
  virtual int nGetUnit() const = 0;

 protected:
  int m_nUnit = 0;  // the chosen display unit, an index into the unit names
};

// Dead loads: unit 1 shows the stored value, any other unit a thousandth of it.
class CRDeadLoadConverter : public CRUnitConverter {
 public:
  // A unit outside the names raises CInvalidArgException.
  CString sGetUnitName() const override;
  void vGetUnitNames(CStringArray& names) const override;
  double dConvert(double x, BOOL bDivide) const override;
  void vGetUnitRange(short& nMin, short& nMax) const override;
  void vSetUnit(int n) override { m_nUnit = n; }
  int nGetUnit() const override { return m_nUnit; }
};

// The unit settings. Every operation that takes a converter index raises
// CInvalidArgException outside 0..count-1.
class CRUnit : public CObject {
 public:
  CRUnit();
  ~CRUnit() override;
  CRUnit(const CRUnit&) = delete;
  CRUnit& operator=(const CRUnit&) = delete;

  // A 32-bit count, then the chosen unit of each converter as 32 bits. Reading
  // applies as many as there are converters and skips the rest.
  void Serialize(CArchive& ar) override;

  double dConvert(int i, double x, BOOL bDivide) const;
  CString sGetUnitName(int i) const;
  void vGetUnitNames(int i, CStringArray& names) const;
  void vSetUnit(int i, int n);
  int nGetUnit(int i) const;
  void vGetUnitRange(int i, short& nMin, short& nMax) const;
  // True with bAlways, or when converter 0 shows unit 0.
  bool bIsBaseUnit(BOOL bAlways) const;
  // x with at most nDecimals decimals, trailing zeros dropped; "mm" appended when nDecimals is 0.
  CString sFormatLength(int nDecimals, double x) const;
  // "%.0f,%.0f" of x and y.
  CString sFormatPnt(const CGPoint& p) const;

 private:
  CArray<CRUnitConverter*, CRUnitConverter*> m_aConverters;  // owned
};
