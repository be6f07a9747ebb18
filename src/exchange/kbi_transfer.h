// Section "Load_Trans" (the trusses that load a truss, and where) and section
// "TimeCase" (the time cases of the hoist loads that touch the truss's design)
// of a truss's exchange file, as the design program reads them.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "platform/tstring.h"

class CRKbiSession;
class CStringArray;
class CRTruss;
class CVogDoc;

// One load-transfer link of a truss: the other truss, where the load passes
// and the transfer's number (the support index of the giving truss).
struct CRTransferPartner {
  const CRTruss* pTruss = nullptr;
  CGPoint pnt;
  int nNumber = 0;
};

// What these sections need of the loads, which come after the exchange in the
// library order.
class CRExchangeTransferServices {
 public:
  static constexpr const char* kServiceName = "design exchange <- load transfer and time cases";
  virtual ~CRExchangeTransferServices() = default;
  // The truss's own transfer records that name another truss, then the
  // records of the project's trusses that name this one.
  virtual void vGetTransferRecords(CVogDoc& doc, const CRTruss& truss, std::vector<CRTransferPartner>& out) = 0;
  virtual int nGetTimeCaseCount(CVogDoc& doc) = 0;
  // One of the trusses is in one of the case's two truss lists.
  virtual bool bTimeCaseAppliesTo(CVogDoc& doc, int nCase, const std::vector<const CRTruss*>& trusses) = 0;
  // The case's point loads and load lines on the trusses of the written
  // truss's design name, as the lists "Point" and "Task" of the section.
  virtual void vWriteTasks(CVogDoc& doc, int nCase, const CRTruss& written, const std::vector<const CRTruss*>& trusses,
                           const CString& sSection, CRKbiSession& write) = 0;
  // Warns (unless the user switched the warning off) when loads pass from
  // the truss round in a circle back to it.
  virtual void vWarnLoadTransferCycles(CVogDoc& doc, CRTruss& truss) = 0;
  // The load-transfer positions of the truss's design, falling; for a hip the
  // positions on its other side at the same indices.
  virtual void vGetLoadTransferPositions(CVogDoc& doc, const CRTruss& truss, std::vector<double>& positions,
                                         std::vector<double>& others) = 0;
  // The index of the truss's load-transfer position at the point (0: none).
  virtual int nGetSideDistanceIndex(CVogDoc& doc, const CRTruss& truss, const CGPoint& pnt) = 0;
  // The truss's loads from the project's hoist and roving load lines (point
  // and line loads) and from its load areas, in the project's order, as the
  // texts of the "Hoist" lists.
  virtual void vGetHoistLoadTexts(CVogDoc& doc, const CRTruss& truss, CStringArray& points, CStringArray& lines,
                                  CStringArray& areas) = 0;
};

// The tail of a "Truss_%d" entry for the truss receiving from another: the
// side-distance index when there is one, and the angle between the two.
CString sGetTransferSuffix(const CRTruss& truss, const CRTruss& other, int nSideIndex);
// Written only: the loading trusses ("Truss_No", "Truss_%d") and the load-transfer
// positions of the design ("FlyCut_No", "FlyCut_%d") of section "Load_Trans".
void vWriteLoadTransfers(const CRTruss& truss, CVogDoc& doc, CRKbiSession& write);
// Written only: section "TimeCase" and a section "TC_%d" per time case written.
void vWriteTimeCases(const CRTruss& truss, CVogDoc& doc, CRKbiSession& write);
