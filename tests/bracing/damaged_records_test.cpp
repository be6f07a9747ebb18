// Damaged projects holding the records of trusses' design data, loads and
// bracing: every fixture cut short at many places among its records and with
// single bytes changed there reads to a failed load with its reason, never a
// crash; a cut inside one of these records names the record's class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "platform/messages.h"
#include "support/record_fixtures.h"

namespace {

using fixtures::Bytes;

const char* const kFixtures[] = {"trusses_466.vgp", "trusses_349.vgp", "loads_466.vgp",
                                 "loads_380.vgp",   "bracing_466.vgp", "bracing_327.vgp"};

// The stretch of a fixture that differs from its host document (a new
// project of the design code at the fixture's version), widened by a few
// bytes: where its records lie. The host's own bytes are read the same in
// every fixture; cut short or damaged, they are the host document's fault
// cases, not these records'.
struct CRecordStretch {
  size_t nFrom = 0;
  size_t nTo = 0;
};

CRecordStretch RecordStretch(const char* pszName, const Bytes& fixture) {
  const int v = std::atoi(std::strchr(pszName, '_') + 1);
  constexpr size_t kMargin = 16;
  size_t nPrefix = 0;
  size_t nSuffix = 0;
  // The fixtures are built on hosts of the default code or of code 3.
  for (const short nCode : {short{7}, short{3}}) {
    const auto pHost = fixtures::pHostDocument(v, nCode);
    const Bytes host = fixtures::SaveAt(*pHost, v);
    const size_t nMax = std::min(host.size(), fixture.size());
    size_t p = 0;
    while (p < nMax && host[p] == fixture[p]) ++p;
    size_t q = 0;
    while (q < nMax - p && host[host.size() - 1 - q] == fixture[fixture.size() - 1 - q]) ++q;
    if (p + q > nPrefix + nSuffix) nPrefix = p, nSuffix = q;
  }
  CRecordStretch r;
  r.nFrom = nPrefix > kMargin ? nPrefix - kMargin : 0;
  r.nTo = std::min(fixture.size(), fixture.size() - nSuffix + kMargin);
  return r;
}

// The classes whose names a cut inside their record gives.
const char* const kClasses[] = {"CRFormats",       "CRDeadLoad",          "CRLiveLoad",           "CRBracing",
                                "CRDimensions",    "CRTrussLinks",        "CRRimJoistData",       "CRTransferData",
                                "CRWindSettings",  "CRHoistLineSettings", "CRRovingLineSettings", "CRHoistLoadLine",
                                "CRLoadArea",      "CRBraceSettings",     "CRBattenData",         "CRBrace",
                                "CRInfillSection", "CRCassette"};

TEST(DamagedRecords, CutFilesFailWithTheRecordTheyBrokeIn) {
  std::set<std::string> named;
  for (const char* pszName : kFixtures) {
    SCOPED_TRACE(pszName);
    const Bytes whole = fixtures::ReadFile(fixtures::sDataPath(pszName));
    ASSERT_FALSE(whole.empty());
    const CRecordStretch stretch = RecordStretch(pszName, whole);
    ASSERT_LT(stretch.nFrom, stretch.nTo);
    for (size_t n = std::max<size_t>(90, stretch.nFrom); n < stretch.nTo; n += 3) {
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
      CRScriptedMessages messages;
      CVogDoc doc;
      std::string sReason;
      // The last records (print offset, wall type) may be cut and still read.
      if (fixtures::bLoad(doc, cut, &sReason)) continue;
      EXPECT_FALSE(sReason.empty()) << n;
      for (const char* pszClass : kClasses)
        if (sReason.find(pszClass) != std::string::npos) named.insert(pszClass);
    }
  }
  for (const char* pszClass : kClasses) EXPECT_TRUE(named.count(pszClass)) << pszClass << " never named";
}

TEST(DamagedRecords, ChangedBytesEndInAReadOrAReason) {
  for (const char* pszName : kFixtures) {
    SCOPED_TRACE(pszName);
    const Bytes whole = fixtures::ReadFile(fixtures::sDataPath(pszName));
    ASSERT_FALSE(whole.empty());
    // As many changes fall among the records as 300 over the whole file would.
    const CRecordStretch stretch = RecordStretch(pszName, whole);
    const size_t nFrom = std::max<size_t>(90, stretch.nFrom);
    ASSERT_LT(nFrom, stretch.nTo);
    const size_t nSpan = stretch.nTo - nFrom;
    const int nChanges = static_cast<int>((300 * nSpan + whole.size() - 91) / (whole.size() - 90));
    unsigned nSeed = 12345;
    for (int i = 0; i < nChanges; ++i) {
      Bytes damaged = whole;
      nSeed = nSeed * 1103515245u + 12345u;
      const size_t at = nFrom + (nSeed >> 8) % nSpan;
      damaged[at] = static_cast<BYTE>(damaged[at] ^ (1u + (nSeed >> 3) % 255u));
      CRScriptedMessages messages;
      CVogDoc doc;
      std::string sReason;
      if (!fixtures::bLoad(doc, damaged, &sReason)) EXPECT_FALSE(sReason.empty()) << at;
    }
  }
}

}  // namespace
