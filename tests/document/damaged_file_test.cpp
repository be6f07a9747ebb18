// Project files damaged in random places are read to an end without a crash:
// either cleanly or with the load error reported. The run is deterministic
// (fixed seeds); under AddressSanitizer it also shows any read out of bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "doc_fixture.h"
#include "model/circle.h"

namespace {

using documenttest::Bytes;
using documenttest::LoadProject;
using documenttest::MessageIds;
using documenttest::SaveProject;

class DamagedFileTest : public documenttest::DocTest {};

Bytes SampleProject(int nKey) {
  CVogDoc doc;
  for (int i = 0; i < 14; ++i) doc.vSetProjectText(i, CString::Formatted("text %d", i));
  doc.vSetCommonShort(10, 4242);
  doc.vSetCommonString(0,
                       "Gr\xC3\xB6\xC3\x9F"
                       "e");
  doc.m_asDrawPageTexts.Add("a||b");
  for (int i = 0; i < 5; ++i) {
    doc.m_DrawObjs.AddTail(new CGCircle(CGPoint(100.0 * i, 50.0, 0), 10.0 + i));
    doc.m_DrawObjs2.AddTail(new CGCircle(CGPoint(-5.0 * i, 6, 0), 7));
  }
  return SaveProject(doc, nKey);
}

TEST_F(DamagedFileTest, RandomByteChangesEndInAResultOrTheReportedError) {
  for (int nKey : {0, 12, 1}) {
    const Bytes good = SampleProject(nKey);
    std::mt19937 random(static_cast<unsigned>(1234 + nKey));
    std::uniform_int_distribution<size_t> position(82, good.size() - 1);  // the header is ignored anyway
    std::uniform_int_distribution<int> value(0, 255);
    std::uniform_int_distribution<int> count(1, 4);
    for (int run = 0; run < 2000; ++run) {
      Bytes bad = good;
      for (int n = count(random); n > 0; --n) bad[position(random)] = static_cast<BYTE>(value(random));
      m_messages.vClear();
      std::vector<UINT> ids;
      {
        CVogDoc doc;
        LoadProject(doc, bad);
        ids = documenttest::ResultIds(doc);
      }
      EXPECT_TRUE(MessageIds(m_messages).empty()) << "the document shows nothing";
      for (UINT id : ids)
        EXPECT_TRUE(id == 64715 || id == 62432 || id == 62022) << "key " << nKey << ", run " << run << ": " << id;
    }
  }
}

TEST_F(DamagedFileTest, ADamagedVersionIsRefusedOrRead) {
  const Bytes good = SampleProject(0);
  for (int v : {0, 1, 115, 116, 139, 140, 466, 467, 0x7FFF, 0x8000, 0xFFFF}) {
    Bytes bad = good;
    bad[80] = static_cast<BYTE>(v & 0xFF);
    bad[81] = static_cast<BYTE>(v >> 8);
    m_messages.vClear();
    CVogDoc doc;
    LoadProject(doc, bad);
    const std::vector<UINT> ids = documenttest::ResultIds(doc);
    EXPECT_TRUE(MessageIds(m_messages).empty());
    if (v < 116) {
      EXPECT_EQ(ids, std::vector<UINT>{62432}) << v;
    } else if (v > 466) {
      EXPECT_EQ(ids, std::vector<UINT>{62022}) << v;
    }
  }
}

// Hostile project files: the one drawing object of a small project replaced by
// crafted records. Each is refused with the load error, without a crash, a
// double delete or a leak (the sanitizer build checks the last two).
TEST_F(DamagedFileTest, CraftedContainersAreRefused) {
  const auto project = [](int nCircles) {
    CVogDoc doc;
    for (int i = 0; i < nCircles; ++i) doc.m_DrawObjs.AddTail(new CGCircle(CGPoint(1, 2, 0), 3));
    return SaveProject(doc);
  };
  const Bytes none = project(0);
  const Bytes one = project(1);
  const std::string circleClass = "CGCircle";
  const auto at = std::search(one.begin(), one.end(), circleClass.begin(), circleClass.end());
  ASSERT_NE(at, one.end());
  const size_t nStart = static_cast<size_t>(at - one.begin()) - 6;  // tag, schema, name length
  const size_t nLength = one.size() - none.size();

  const auto classRecord = [](const std::string& name) {
    Bytes v{0xFF, 0xFF, 1, 0, static_cast<BYTE>(name.size()), 0};
    v.insert(v.end(), name.begin(), name.end());
    return v;
  };
  const auto join = [](Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* name;
    Bytes record;
  };
  const Case cases[] = {
      // A point selection is never stored: no file may create one (one that
      // held itself deleted itself when the read failed).
      {"a point selection", join(classRecord("CRSelPntAr"), {1, 0, 0, 0})},
      // An object array where a drawing object belongs (it was created, refused and leaked).
      {"a text array", join(classRecord("CRStrArray"), {0, 0})},
      {"an object array", join(classRecord("CRObAr"), {0, 0})},
  };
  for (const Case& c : cases) {
    Bytes bad(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(nStart));
    bad.insert(bad.end(), c.record.begin(), c.record.end());
    bad.insert(bad.end(), one.begin() + static_cast<std::ptrdiff_t>(nStart + nLength), one.end());
    m_messages.vClear();
    {
      CVogDoc doc;
      LoadProject(doc, bad);
      EXPECT_TRUE(doc.m_DrawObjs.IsEmpty()) << c.name;
      EXPECT_EQ(documenttest::ResultIds(doc), std::vector<UINT>{64715}) << c.name;
    }
  }
}

}  // namespace
