// The records of section "Load_Trans" of a truss's exchange file: the supports
// the design program designed the truss for (CRSupportResult) and the loads
// the truss hands on at each of them (CRLoadData).
#pragma once

#include <memory>
#include <vector>

#include "geometry/point.h"
#include "model/obarray.h"
#include "platform/tstring.h"

class CRTruss;

struct CRSupportResult {
  int m_nType = 0;   // -1: skip
  CGPoint m_pntPos;  // x along the truss, z the height, y the width
  int m_nFlags = 0;  // bit 2: bearing
  int m_nCode = 0;   // 4: not bearing
  int m_nKindFilter = -1;
  int m_nSide = -1;

  // A "Sup_%d" line and its side code; false below 5 fields.
  bool bParse(const CString& sLine, int nSide);
  bool bAcceptsTruss(const CRTruss& truss) const;
  bool bIsBearing() const { return (m_nFlags & 2) != 0 && m_nCode != 4; }
  bool bIsFirstSide() const { return m_nSide >= 1 && m_nSide <= 3; }
  bool bIsSecondSide() const { return m_nSide == 4 || m_nSide == 15; }
};

// The loads of one record: values with one key each, in the order read.
class CRLoadData {
 public:
  CRLoadData() = default;
  // Pairs of key and value from a comma list; a trailing odd field is ignored.
  explicit CRLoadData(const CString& sText);

  double dGetSum() const;
  bool bAllWithin(double dTolerance) const;
  void vSplitSigns(CRDoubleAr& nonNegative, CRDoubleAr& negative) const;
  bool bEqual(const CRLoadData& other, double dTolerance) const;

  CRDoubleAr m_adValues;
  std::vector<unsigned> m_anKeys;
};

using CRLoadDataList = std::vector<std::unique_ptr<CRLoadData>>;

// The loads of support k + 1 in the exchange file.
std::unique_ptr<CRLoadDataList> pReadLoadTrans(const CString& sPath, int nSupport);
