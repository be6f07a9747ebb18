// One support of a load-source truss that the manual load transfer offers
// for a picked plan point, with the truss that takes it now.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/tstring.h"

class CRTransferData;
class CRTruss;
class CVogDoc;

struct CRSupportPick {
  CRTruss* m_pTruss = nullptr;     // the supported truss
  CGPoint m_pnt;                   // the support position; z its height
  int m_nSupport = 0;              // the support index
  double m_dWidth = 0;             // the support's width
  CRTruss* m_pReceiver = nullptr;  // the truss taking the support now, or none
  bool m_bAutomatic = false;       // that transfer is automatic, not made by hand
};

// The list line of a candidate: "%.0f mm (%s; %.0f mm)" with height, design
// name and width, followed by " -> receiver" (automatic) or " => receiver"
// (by hand) when the support is taken.
CString sSupportPickLine(const CRSupportPick& pick);

// The supports a click reaches: every support position (of the side shown,
// 0 for all) of every truss that hands its load on, whose point lies nearer
// the picked point in plan than the support is wide, with the truss that
// takes it now (asked first of the supported truss, then of every truss in
// order).
void vFindSupportPicks(CVogDoc& doc, const CGPoint& pnt, int nSide, std::vector<CRSupportPick>& out);
// A support's rectangle in plan: centred on the support point, as long as
// the support is wide along the truss and as wide as the truss.
void vGetSupportRect(const CRTruss& truss, const CGPoint& pnt, double dWidth, CGPointArray& out);
void vGetSupportRect(const CRSupportPick& pick, CGPointArray& out);
// The one candidate whose rectangle holds the point (0.05 tolerance); -1
// when none or several do.
int nSupportAt(const std::vector<CRSupportPick>& picks, const CGPoint& pnt);
// The source's support may be handed to the receiver by hand: a receiver
// other than the source that lies under the support.
bool bCanTransfer(CVogDoc& doc, const CRTruss* pSource, int nSupport, CRTruss* pReceiver);

// The transfer of the source's support nSupport as the holder keeps it: the
// source asked about itself gives its manual transfer of the support, another
// truss its automatic incoming record of (source, support). The copy names the
// supported truss and the truss that takes the support (the manual receiver,
// or the holder for an automatic record). False without one.
bool bFindTransfer(const CRTruss& holder, const CRTruss& source, int nSupport, CRTransferData& out);
// Hands the load of the source's support nSupport to the receiver by hand
// (none: to no truss). The support's earlier manual transfer and the
// receiver's automatic record of it give way to the new manual transfer; a
// support handed to no truss keeps its record, which keeps the automatic
// transfer off it. When the number of transfers between the source and the
// new receiver, or the truss that carried the support by hand before,
// changes, every truss of that truss's mark must be designed again.
void vSetTransfer(CVogDoc* pDoc, CRTruss& source, int nSupport, CRTruss* pReceiver);
