/*
 * Checks the splitting of a text into two numbers and the archive form of flags. The flag tests
 * feed vSerializeBool with bytes made by Stored, or read back the bytes it wrote itself.
 */
#include "util/settingsexchange.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/file.h"

namespace {

TEST(NumberPairTest, Table) {
  const struct {
    const char* text;
    char separator;
    double first;
    double second;
  } cases[] = {
      {"2;3", ';', 2, 3}, {";3", ';', -1, 3}, {"2;", ';', 2, -2},         {"2;3;4", ';', 2, 3},
      {"", ';', -1, -2},  {"5", ';', 5, -2},  {"1.5x2.5", 'x', 1.5, 2.5}, {"a;b", ';', 0, 0},
  };
  // A missing part takes its default, -1 or -2, while a text that is no number gives 0. The 99s
  // would show an output left unset.
  for (const auto& c : cases) {
    double first = 99, second = 99;
    vSplitNumberPair(c.text, c.separator, -1, -2, first, second);
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
  }
}

std::vector<BYTE> Stored(int nValue) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << nValue;
    // Closing comes before the bytes are taken, because an archive may buffer what is written to
    // it.
    ar.Close();
  }
  return file.Data();
}

TEST(StoredFlagTest, AnyNonZeroReadsTrueAndIsWrittenAsOne) {
  CMemFile in(Stored(7));
  CArchive load(&in, CArchive::load);
  BOOL bFlag = FALSE;
  bool bPlain = false;
  BYTE byFlag = 0;
  vSerializeBool(load, bFlag);
  load.Close();
  EXPECT_EQ(bFlag, TRUE);

  CMemFile in2(Stored(0));
  CArchive load2(&in2, CArchive::load);
  bPlain = true;
  vSerializeBool(load2, bPlain);
  EXPECT_FALSE(bPlain);
  load2.Close();

  CMemFile in3(Stored(-1));
  CArchive load3(&in3, CArchive::load);
  vSerializeBool(load3, byFlag);
  EXPECT_EQ(byFlag, 1);
  load3.Close();

  CMemFile out;
  {
    CArchive store(&out, CArchive::store);
    BOOL bSeven = 7;
    vSerializeBool(store, bSeven);
    EXPECT_EQ(bSeven, 7);  // storing leaves the member alone
    store.Close();
  }
  // The 7 is written as 1 in four bytes, lowest byte first.
  EXPECT_EQ(out.Data(), (std::vector<BYTE>{1, 0, 0, 0}));
}

}  // namespace
