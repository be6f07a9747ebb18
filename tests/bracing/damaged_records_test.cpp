// Damaged projects holding the records of trusses' design data, loads and
// bracing: every fixture cut short at many places and with single bytes
// changed reads to a failed load with its reason, never a crash; a cut inside
// one of these records names the record's class.
#include <gtest/gtest.h>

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
    for (size_t n = 90; n < whole.size(); n += 3) {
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
    unsigned nSeed = 12345;
    for (int i = 0; i < 300; ++i) {
      Bytes damaged = whole;
      nSeed = nSeed * 1103515245u + 12345u;
      const size_t at = 90 + (nSeed >> 8) % (damaged.size() - 90);
      damaged[at] = static_cast<BYTE>(damaged[at] ^ (1u + (nSeed >> 3) % 255u));
      CRScriptedMessages messages;
      CVogDoc doc;
      std::string sReason;
      if (!fixtures::bLoad(doc, damaged, &sReason)) EXPECT_FALSE(sReason.empty()) << at;
    }
  }
}

}  // namespace
