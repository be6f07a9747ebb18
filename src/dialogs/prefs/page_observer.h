// Pages of one property sheet that listen to their siblings' events.
//
// CGPageObserver: a page told of an event (number and value) by a sibling.
// CRMarkChangeObserver: listens for the mark change only (event 10, sent
//   during OK when the user typed another mark): a page whose flag is cleared
//   writes nothing on OK, because its values belong to the old mark.
#pragma once

#include <vector>

#include "platform/types.h"

// Events of the page observers.
enum : int {
  kPageEventMarkChanged = 10,  // value 0
  kPageEventAttic = 11,        // value: the attic check box (0 or 1)
};

// Codes of the truss sheets' sibling query (the first parameter).
enum : UINT {
  kTrussQueryCodeChanged = 32769,    // lParam: the design code
  kTrussQueryTypeAndGirder = 32772,  // lParam: low 16 bits type index, high 16 bits girder (1, 0)
  kTrussQueryDesignConfig = 32774,   // lParam: low 16 bits the design configuration's item data
};

class CGPageObserver {
 public:
  virtual ~CGPageObserver() = default;
  virtual void vNotify(int nEvent, int nValue) = 0;
};

class CRMarkChangeObserver : public CGPageObserver {
 public:
  void vNotify(int nEvent, int /*nValue*/) override {
    if (nEvent == kPageEventMarkChanged) m_bMarkUnchanged = 0;
  }
  BYTE m_bMarkUnchanged = 1;
};

using CGPageObserverList = std::vector<CGPageObserver*>;

// Appends the observer unless it is null or listed already.
inline void vAddObserver(CGPageObserverList& list, CGPageObserver* pObserver) {
  if (!pObserver) return;
  for (CGPageObserver* p : list)
    if (p == pObserver) return;
  list.push_back(pObserver);
}

// Tells every listed observer, in list order.
inline void vNotifyObservers(const CGPageObserverList& list, int nEvent, int nValue) {
  for (CGPageObserver* p : list)
    if (p) p->vNotify(nEvent, nValue);
}
