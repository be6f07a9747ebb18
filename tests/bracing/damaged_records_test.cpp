// Damaged projects holding the records of trusses' design data, loads and
// bracing: every fixture cut short at many places among its records and with
// single bytes changed there reads to a failed load with its reason, never a
// crash; a cut inside one of these records names the record's class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// Each fixture with the classes of the records it holds: a cut inside one of
// them names its class.
struct CDamagedFixture {
  const char* pszName;
  std::vector<std::string> classes;
};

const CDamagedFixture kDamagedFixtures[] = {
    {"trusses_466.vgp",
     {"CRBattenData", "CRBrace", "CRBraceSettings", "CRBracing", "CRDeadLoad", "CRDimensions", "CRFormats",
      "CRHoistLineSettings", "CRLiveLoad", "CRLoadArea", "CRRimJoistData", "CRRovingLineSettings", "CRTransferData",
      "CRTrussLinks"}},
    {"trusses_349.vgp",
     {"CRBrace", "CRBraceSettings", "CRBracing", "CRDeadLoad", "CRDimensions", "CRFormats", "CRHoistLineSettings",
      "CRLiveLoad", "CRTransferData", "CRTrussLinks"}},
    {"loads_466.vgp",
     {"CRBattenData", "CRBrace", "CRBraceSettings", "CRBracing", "CRDeadLoad", "CRDimensions", "CRHoistLineSettings",
      "CRHoistLoadLine", "CRLiveLoad", "CRLoadArea", "CRRimJoistData", "CRRovingLineSettings", "CRTransferData",
      "CRWindSettings"}},
    {"loads_380.vgp",
     {"CRBrace", "CRBraceSettings", "CRBracing", "CRDeadLoad", "CRDimensions", "CRHoistLineSettings", "CRHoistLoadLine",
      "CRLiveLoad", "CRTransferData", "CRWindSettings"}},
    {"bracing_466.vgp",
     {"CRBattenData", "CRBrace", "CRBraceSettings", "CRBracing", "CRCassette", "CRDeadLoad", "CRDimensions",
      "CRHoistLineSettings", "CRInfillSection", "CRLiveLoad", "CRLoadArea", "CRRimJoistData", "CRRovingLineSettings",
      "CRTransferData", "CRTrussLinks"}},
    {"bracing_327.vgp",
     {"CRBrace", "CRBraceSettings", "CRBracing", "CRDeadLoad", "CRDimensions", "CRHoistLineSettings", "CRInfillSection",
      "CRLiveLoad", "CRTransferData", "CRTrussLinks"}},
};

// Every class of these records is named by the cuts of some fixture.
TEST(DamagedRecords, TheFixturesHoldEveryRecordClass) {
  const std::set<std::string> all = {
      "CRFormats",       "CRDeadLoad",          "CRLiveLoad",           "CRBracing",
      "CRDimensions",    "CRTrussLinks",        "CRRimJoistData",       "CRTransferData",
      "CRWindSettings",  "CRHoistLineSettings", "CRRovingLineSettings", "CRHoistLoadLine",
      "CRLoadArea",      "CRBraceSettings",     "CRBattenData",         "CRBrace",
      "CRInfillSection", "CRCassette"};
  std::set<std::string> held;
  for (const CDamagedFixture& f : kDamagedFixtures) held.insert(f.classes.begin(), f.classes.end());
  EXPECT_EQ(held, all);
}

// One case per fixture, so that the cases spread over the suite's processes.
class DamagedFixtureTest : public ::testing::TestWithParam<CDamagedFixture> {};

TEST_P(DamagedFixtureTest, CutFilesFailWithTheRecordTheyBrokeIn) {
  const char* pszName = GetParam().pszName;
  std::set<std::string> named;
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
    for (const std::string& sClass : GetParam().classes)
      if (sReason.find(sClass) != std::string::npos) named.insert(sClass);
  }
  for (const std::string& sClass : GetParam().classes) EXPECT_TRUE(named.count(sClass)) << sClass << " never named";
}

TEST_P(DamagedFixtureTest, ChangedBytesEndInAReadOrAReason) {
  const char* pszName = GetParam().pszName;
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

std::string DamagedFixtureCaseName(const ::testing::TestParamInfo<CDamagedFixture>& info) {
  std::string s = info.param.pszName;
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedFixtureTest, ::testing::ValuesIn(kDamagedFixtures), DamagedFixtureCaseName);

}  // namespace
