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

namespace version_edges_test {

using documenttest::Bytes;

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

class VersionEdges : public documenttest::DocTest {};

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

// A project file of version v laid out as that version has it, byte by byte
// around the document's own sections: the design code ahead of the settings
// before 125, the preview flags from 222 and 323, the viewer-package flag from
// 420, the project texts from 431, and the print offset as two 16-bit values
// from 120 and as two 32-bit values from 253.
Bytes RawProject(CVogDoc& source, int v) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    const Bytes header = documenttest::HeaderBytes(static_cast<WORD>(v));
    ar.Write(header.data(), header.size());
    ar.m_pDocument = &source;
    source.m_nVerToLoad = static_cast<short>(v);
    if (v < 125) ar << static_cast<WORD>(source.m_nDesignCode);
    if (v >= 222) ar << 0;
    if (v >= 323) ar << 0;
    if (v >= 431) source.m_asString.Serialize(ar);
    if (v >= 420) ar << 1;
    source.vSerializeSettings(ar);
    source.vSerializeObjects(ar);
    if (v >= 253)
      ar << 70000 << -80000;
    else if (v >= 120)
      ar << static_cast<short>(700) << static_cast<short>(-800);
    ar << static_cast<short>(-1);
    ar << 0x5EED;
    ar.Close();
  }
  return file.Detach();
}

// The gates of 120, 125 and 222 wait for the records older files hold in
// their sections (help lines and plane-macro values of those versions), which
// this program cannot read yet.
TEST_F(VersionEdges, ProjectHeaderGates) {
  for (const int nGate : {253, 323, 420, 431}) {
    for (const int v : {nGate - 1, nGate, nGate + 1}) {
      SCOPED_TRACE(testing::Message() << "gate " << nGate << ", version " << v);
      CVogDoc source;
      source.m_nDesignCode = 4;
      for (int i = 0; i < 14; ++i) source.vSetProjectText(i, CString::Formatted("text %d", i));
      const Bytes bytes = RawProject(source, v);
      CVogDoc doc;
      CMemFile file(bytes);
      CArchive ar(&file, CArchive::load);
      doc.Serialize(ar);
      int nSentinel = 0;
      ASSERT_NO_THROW(ar >> nSentinel);
      EXPECT_EQ(nSentinel, 0x5EED) << "every byte was read in its place";
      EXPECT_TRUE(documenttest::MessageIds(m_messages).empty());
      EXPECT_EQ(doc.m_nVerLoaded, v);
      const CPoint expected = v >= 253 ? CPoint(70000, -80000) : v >= 120 ? CPoint(700, -800) : CPoint(0, 0);
      EXPECT_EQ(doc.m_ptPrintOffset, expected);
      EXPECT_EQ(doc.sGetProjectText(5), "text 5");
      EXPECT_EQ(doc.m_nDesignCode, 4);
    }
  }
}

// The header's own gates, read as the preview reader reads them (it stops
// after the preview pictures, so no older section is needed): the design code
// as a 16-bit value before 125, the first preview picture's flag from 222.
TEST_F(VersionEdges, DesignCodeAndFirstPreviewGatesOfTheHeader) {
  for (const int nGate : {125, 222}) {
    for (const int v : {nGate - 1, nGate, nGate + 1}) {
      SCOPED_TRACE(testing::Message() << "gate " << nGate << ", version " << v);
      CMemFile file;
      {
        CArchive ar(&file, CArchive::store);
        const Bytes header = documenttest::HeaderBytes(static_cast<WORD>(v));
        ar.Write(header.data(), header.size());
        if (v < 125) ar << static_cast<WORD>(7);
        if (v >= 222) {
          ar << 1 << 3;
          ar.Write("abc", 3);
        }
        ar << 0x5EED;
        ar.Close();
      }
      const Bytes bytes = file.Detach();
      CVogDoc doc;
      doc.m_nDesignCode = 4;
      doc.m_bPreviewOnly = 1;
      CMemFile in(bytes);
      CArchive ar(&in, CArchive::load);
      doc.Serialize(ar);
      EXPECT_TRUE(doc.GetLoadResult().bOk()) << doc.GetLoadResult().sReason;
      int nSentinel = 0;
      ASSERT_NO_THROW(ar >> nSentinel);
      EXPECT_EQ(nSentinel, 0x5EED) << "every byte was read in its place";
      EXPECT_EQ(doc.m_nDesignCode, v < 125 ? 7 : 4);
      EXPECT_EQ(std::string(doc.m_hPreview.begin(), doc.m_hPreview.end()), v >= 222 ? "abc" : "");
    }
  }
}

}  // namespace version_edges_test
