// Project files damaged in random places are read to an end without a crash:
// either cleanly or with the load error reported. The run is deterministic
// (fixed seeds); under AddressSanitizer it also shows any read out of bounds.
#include <gtest/gtest.h>

#include <random>

#include "doc_fixture.h"
#include "model/circle.h"

namespace {

using doctest::Bytes;
using doctest::LoadProject;
using doctest::MessageIds;
using doctest::SaveProject;

class DamagedFileTest : public doctest::DocTest {};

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
      {
        CVogDoc doc;
        LoadProject(doc, bad);
      }
      for (UINT id : MessageIds(m_messages))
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
    const std::vector<UINT> ids = MessageIds(m_messages);
    if (v < 116) {
      EXPECT_EQ(ids, std::vector<UINT>{62432}) << v;
    } else if (v > 466) {
      EXPECT_EQ(ids, std::vector<UINT>{62022}) << v;
    }
  }
}

}  // namespace
