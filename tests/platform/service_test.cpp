/*
 * Tests the registry that holds one current implementation per interface type, using small probes
 * whose answers tell them apart. Scopes install a probe and put the previous one back when they
 * end, ServiceState describes an interface's slot, and ProvideService installs a single lasting
 * instance.
 */
#include "platform/service.h"

#include <gtest/gtest.h>

namespace {

class CRProbeServices {
 public:
  static constexpr const char* kServiceName = "probe <- test";
  virtual ~CRProbeServices() = default;
  virtual int nAnswer() = 0;
};

class CRProbe : public CRProbeServices {
 public:
  explicit CRProbe(int n) : m_n(n) {}
  int nAnswer() override { return m_n; }

 private:
  int m_n;
};

TEST(Service, ScopesNestAndPutTheirPredecessorBack) {
  // The slot must be empty at the start, because the last check expects the outer scope to put
  // exactly that state back.
  ASSERT_EQ(TRService<CRProbeServices>::Get(), nullptr);
  CRProbe outer(1), inner(2);
  {
    TRServiceScope<CRProbeServices> a(&outer);
    EXPECT_EQ(TRService<CRProbeServices>::Get()->nAnswer(), 1);
    {
      TRServiceScope<CRProbeServices> b(&inner);
      EXPECT_EQ(TRService<CRProbeServices>::Get()->nAnswer(), 2);
    }
    EXPECT_EQ(TRService<CRProbeServices>::Get(), &outer);
  }
  EXPECT_FALSE(TRService<CRProbeServices>::bInstalled());
}

TEST(Service, StateNamesTheInterfaceAndWhatItAwaits) {
  CRServiceState waiting = ServiceState<CRProbeServices>("a later subsystem");
  EXPECT_STREQ(waiting.pszName, "probe <- test");
  EXPECT_FALSE(waiting.bInstalled);
  EXPECT_STREQ(waiting.pszAwaits, "a later subsystem");
  CRProbe probe(3);
  TRServiceScope<CRProbeServices> scope(&probe);
  EXPECT_TRUE(ServiceState<CRProbeServices>().bInstalled);
}

}  // namespace

namespace {

class CRCountingProbe : public CRProbeServices {
 public:
  CRCountingProbe() { ++s_nMade; }
  int nAnswer() override { return 7; }
  static inline int s_nMade = 0;
};

TEST(Service, TheRootProvidesOneInstanceHoweverOftenItInstalls) {
  // Set and ProvideService install without a scope of their own, so this one empties the slot
  // first and restores the earlier content at the end.
  const TRServiceScope<CRProbeServices> restore(nullptr);
  CRCountingProbe& first = ProvideService<CRProbeServices, CRCountingProbe>();
  // A test's double in between is replaced by the one instance again.
  CRProbe other(1);
  TRService<CRProbeServices>::Set(&other);
  CRCountingProbe& second = ProvideService<CRProbeServices, CRCountingProbe>();
  EXPECT_EQ(&first, &second);
  // The counter covers the whole process, so this holds only while nothing but ProvideService
  // creates a CRCountingProbe.
  EXPECT_EQ(CRCountingProbe::s_nMade, 1);
  EXPECT_EQ(TRService<CRProbeServices>::Get(), &first);
  EXPECT_EQ(TRService<CRProbeServices>::Get()->nAnswer(), 7);
}

}  // namespace
