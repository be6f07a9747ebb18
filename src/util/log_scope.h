// The trace target of the main frame's log, set for a while.
#pragma once

#include "util/log.h"

// Sets the registered main frame's log target for its lifetime and gives the
// former one back at its end (the project trace dump writes where its caller
// asks). Without a registered record it does nothing.
class CRLogTargetScope {
 public:
  explicit CRLogTargetScope(int nTarget);
  ~CRLogTargetScope();
  CRLogTargetScope(const CRLogTargetScope&) = delete;
  CRLogTargetScope& operator=(const CRLogTargetScope&) = delete;

 private:
  const CRLogSettings* m_pSettings = nullptr;
  int m_nOldTarget = kLogTargetOff;
};
