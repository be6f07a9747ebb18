// CRTransferData: one support reaction a truss hands on to another truss (the
// support, where, and the other truss). A truss stores its manual transfers
// with its record; the automatic ones are rebuilt by every recalculation.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "platform/object.h"

class CRTruss;

class CRTransferData : public CObject {
  DECLARE_SERIAL(CRTransferData)

 public:
  CRTransferData() = default;
  CRTransferData(int nSupport, CRTruss* pTruss, const CGPoint& pnt)
      : m_nSupport(nSupport), m_pntTransfer(pnt), m_pTruss(pTruss) {}
  // Copies support, point and truss; the lookup results stay empty.
  CRTransferData(const CRTransferData& o)
      : CObject(), m_nSupport(o.m_nSupport), m_pntTransfer(o.m_pntTransfer), m_pTruss(o.m_pTruss) {}
  CRTransferData& operator=(const CRTransferData& o) {
    m_nSupport = o.m_nSupport;
    m_pntTransfer = o.m_pntTransfer;
    m_pTruss = o.m_pTruss;
    return *this;
  }

  // On a lookup result: the entry came from a receiver's automatic list.
  bool bIsAutomatic() const { return m_pTruss == m_pSupported; }
  // The support as 32 bits, the truss as an object reference, the point.
  void Serialize(CArchive& ar) override;

  int m_nSupport = 0;
  CGPoint m_pntTransfer;
  CRTruss* m_pTruss = nullptr;
  // The results of a transfer lookup; neither stored nor copied.
  CRTruss* m_pSupported = nullptr;
  CRTruss* m_pReceiver = nullptr;
};

// An array of transfers in the framework's layout: the count, then each
// transfer's record; reading sets the size first.
void vSerializeTransfers(CArchive& ar, std::vector<CRTransferData>& transfers);
