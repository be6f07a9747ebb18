// The supports search of the truss-marks library kept open while an exchange
// batch writes the files of many trusses: each truss's supports and records
// then look only at the trusses near it instead of at every truss. The
// truss-marks library answers; the composition root installs it.
#pragma once

#include <memory>

#include "platform/service.h"

class CVogDoc;

// An open search over one project; closed when it goes.
class CRHeldSupportSearch {
 public:
  virtual ~CRHeldSupportSearch() = default;
};

class CRExchangeSupportSearchServices {
 public:
  static constexpr const char* kServiceName = "exchange batches <- the supports search over a project's trusses";
  virtual ~CRExchangeSupportSearchServices() = default;
  // The search opened over the project for as long as the answer lives. The
  // trusses must not move while it lives, except by their outlines being made
  // again (the search is told of those).
  virtual std::unique_ptr<CRHeldSupportSearch> pOpen(CVogDoc& doc) = 0;
};
