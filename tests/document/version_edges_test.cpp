// The common settings' version rules at their edges: the fill rules of the
// 16-bit table at exactly the stored entry count that lacks the entry and one
// more, and the rules of older files (UK defaults among them) at the last
// version that needs them and the first that does not. A rule moved by one
// misreads or overwrites a value of every file of that version.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "doc_fixture.h"
#include "document/common.h"
#include "document/vogdoc.h"
#include "support/archive_io.h"

namespace {

using doctest::Bytes;

// A stored common record of nShorts 16-bit entries (each 1000 + its number),
// no reals and no texts, read into the document at the version.
void ReadShorts(CVogDoc& doc, int nVersion, int nShorts) {
  const Bytes bytes = StoreWith(doc, static_cast<short>(nVersion), [&](CArchive& ar) {
    ar << static_cast<WORD>(nShorts);
    for (int i = 0; i < nShorts; ++i) ar << static_cast<short>(1000 + i);
    ar << static_cast<WORD>(0) << static_cast<WORD>(0);
    if (nVersion >= 380) ar << static_cast<WORD>(0);
  });
  LoadWith(doc, static_cast<short>(nVersion), bytes, [&](CArchive& ar) { doc.pGetCommon()->Serialize(ar); });
}

class VersionEdges : public doctest::DocTest {};

// Entry t missing from the file (count t) takes entry s; stored (count t + 1) it keeps its own.
TEST_F(VersionEdges, FillRulesAtTheirEntryCounts) {
  struct Rule {
    int nTarget;
    int nSource;
  };
  for (const Rule r : {Rule{156, 144}, Rule{164, 161}, Rule{294, 109}, Rule{300, 6}}) {
    SCOPED_TRACE(r.nTarget);
    {
      CVogDoc doc;
      ReadShorts(doc, 379, r.nTarget);
      EXPECT_EQ(doc.pGetCommon()->nGetShort(r.nTarget), 1000 + r.nSource) << "count " << r.nTarget;
    }
    {
      CVogDoc doc;
      ReadShorts(doc, 379, r.nTarget + 1);
      EXPECT_EQ(doc.pGetCommon()->nGetShort(r.nTarget), 1000 + r.nTarget) << "count " << r.nTarget + 1;
    }
  }
  // 325 takes 130 (2 becoming 0) at a count of 325, not at 326.
  CVogDoc doc;
  ReadShorts(doc, 379, 325);
  EXPECT_EQ(doc.pGetCommon()->nGetShort(325), 1130);
  CVogDoc held;
  ReadShorts(held, 379, 326);
  EXPECT_EQ(held.pGetCommon()->nGetShort(325), 1325);
}

// The rules of older files: applied at gate - 1, not at the gate.
TEST_F(VersionEdges, OldSettingsRulesAtTheirGates) {
  struct Gate {
    const char* pszRule;
    int nVersion;
    int nDesignCode;
    std::function<void(CRCommon&)> prepare;
    std::function<bool(CRCommon&)> applied;
  };
  const Gate gates[] = {
      {"UK mark settings", 183, 3, [](CRCommon& c) { c.vSetShort(110, 9); },
       [](CRCommon& c) { return c.nGetShort(110) == 3; }},
      {"UK mark settings (code 102)", 183, 102, [](CRCommon& c) { c.vSetShort(110, 9); },
       [](CRCommon& c) { return c.nGetShort(110) == 3; }},
      {"UK eaves length", 242, 3, [](CRCommon& c) { c.vSetDouble(66, 1); },
       [](CRCommon& c) { return c.dGetDouble(66) == 600; }},
      {"non-UK eaves length", 242, 1, [](CRCommon& c) { c.vSetDouble(66, 1); },
       [](CRCommon& c) { return c.dGetDouble(66) == 300; }},
      {"214 from 124", 311, 1,
       [](CRCommon& c) {
         c.vSetShort(124, 2);
         c.vSetShort(214, 0);
       },
       [](CRCommon& c) { return c.nGetShort(214) == 1; }},
      {"SA 221", 316, 15, [](CRCommon& c) { c.vSetShort(221, 0); }, [](CRCommon& c) { return c.nGetShort(221) == 1; }},
      {"SA 230", 336, 15, [](CRCommon& c) { c.vSetShort(230, 0); }, [](CRCommon& c) { return c.nGetShort(230) == 1; }},
      {"UK 239", 344, 3, [](CRCommon& c) { c.vSetShort(239, 0); }, [](CRCommon& c) { return c.nGetShort(239) == 1; }},
      {"SA 241", 346, 15, [](CRCommon& c) { c.vSetShort(241, 0); }, [](CRCommon& c) { return c.nGetShort(241) == 1; }},
      {"SA 251", 353, 15, [](CRCommon& c) { c.vSetShort(251, 0); }, [](CRCommon& c) { return c.nGetShort(251) == 1; }},
  };
  for (const Gate& g : gates) {
    for (const int v : {g.nVersion - 1, g.nVersion}) {
      SCOPED_TRACE(testing::Message() << g.pszRule << " at " << v);
      CVogDoc doc;
      doc.m_nDesignCode = static_cast<short>(g.nDesignCode);
      CRCommon& common = *doc.pGetCommon();
      g.prepare(common);
      CMemFile file;
      CArchive ar(&file, CArchive::load);
      ar.m_pDocument = &doc;
      doc.m_nVerToLoad = static_cast<short>(v);
      common.vUpdateOldSettings(ar);
      EXPECT_EQ(g.applied(common), v < g.nVersion);
    }
  }
}

}  // namespace
