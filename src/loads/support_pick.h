// One support of a load-source truss that the manual load transfer offers
// for a picked plan point, with the truss that takes it now.
#pragma once

#include "geometry/point.h"
#include "platform/tstring.h"

class CRTruss;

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
