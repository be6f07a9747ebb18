// The print offset at the end of a project file at its two gates: absent
// before 120, two 16-bit values from 120, two 32-bit values from 253. A gate
// moved by one version reads the offset from the wrong bytes and the wall type
// index after it out of step. Files of 119 to 121 cannot be built whole yet
// (their settings hold the plane-macro values this program does not read), so
// the trailer is read on its own from bytes laid out as each version has them.
#include <gtest/gtest.h>

#include "doc_fixture.h"
#include "document/vogdoc.h"

namespace {

using documenttest::Bytes;

enum class EOffset { none, shorts, ints };

struct TrailerCase {
  int nVersion;
  EOffset eOffset;  // how that version stores the offset
};

Bytes TrailerBytes(EOffset eOffset) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    if (eOffset == EOffset::ints) ar << 70000 << -80000;
    if (eOffset == EOffset::shorts) ar << static_cast<short>(700) << static_cast<short>(-800);
    ar << static_cast<short>(-1);  // no current wall type
    ar << 0x5EED;
    ar.Close();
  }
  return file.Detach();
}

class PrintOffsetGate : public documenttest::DocTest {};

TEST_F(PrintOffsetGate, TrailerAtEachSideOfBothGates) {
  const TrailerCase cases[] = {
      {119, EOffset::none},   {120, EOffset::shorts}, {121, EOffset::shorts},
      {252, EOffset::shorts}, {253, EOffset::ints},   {254, EOffset::ints},
  };
  for (const TrailerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.nVersion);
    CVogDoc doc;
    doc.m_ptPrintOffset = CPoint(5, 6);  // what an earlier read left
    const Bytes bytes = TrailerBytes(c.eOffset);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    doc.m_nVerToLoad = static_cast<short>(c.nVersion);
    ASSERT_NO_THROW(doc.vReadTrailer(ar, c.nVersion));
    int nSentinel = 0;
    ASSERT_NO_THROW(ar >> nSentinel);
    EXPECT_EQ(nSentinel, 0x5EED) << "every byte was read in its place";
    const CPoint expected = c.eOffset == EOffset::ints     ? CPoint(70000, -80000)
                            : c.eOffset == EOffset::shorts ? CPoint(700, -800)
                                                           : CPoint(0, 0);
    EXPECT_EQ(doc.m_ptPrintOffset, expected);
    EXPECT_EQ(doc.m_pWallType, nullptr);
  }
}

}  // namespace
