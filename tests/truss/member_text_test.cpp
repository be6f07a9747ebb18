// The member texts' number fields: plain decimals take the quick conversion,
// everything else the C library's, and both must agree with what the design
// program's files have always been read as.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "truss/member_text.h"

namespace {

// A field and what it reads as.
template <class T>
struct CFieldCase {
  const char* pszField;
  T expected;
};

TEST(MemberText, RealFieldsReadAsTheCLibraryReadsThem) {
  const std::vector<CFieldCase<double>> cases = {
      {"0", 0.0},
      {"1250", 1250.0},
      {"-37.5", -37.5},
      {"0.1", 0.1},
      {"2345.678901234567", 2345.678901234567},
      {".5", 0.5},
      {"5.", 5.0},
      {"-0", -0.0},
      // Not plain decimals: the C library's reading, prefix and all.
      {"+12.5", 12.5},
      {"1e3", 1000.0},
      {"12abc", 12.0},
      {"1.2.3", 1.2},
      {"--4", 0.0},
      {"-", 0.0},
      {"", 0.0},
      {"abc", 0.0},
      {"\t7.25", 7.25},
  };
  for (const CFieldCase<double>& c : cases) {
    SCOPED_TRACE(c.pszField);
    EXPECT_DOUBLE_EQ(dFieldReal(c.pszField), c.expected);
  }
  EXPECT_TRUE(std::signbit(dFieldReal("-0")));
  // A field longer than the conversion's buffer on the stack.
  const std::string sLong = "1" + std::string(80, '0') + ".5";
  EXPECT_DOUBLE_EQ(dFieldReal(sLong), 1e80);
}

TEST(MemberText, WholeFieldsReadAsTheCLibraryReadsThem) {
  const std::vector<CFieldCase<int>> cases = {
      {"0", 0},
      {"7", 7},
      {"-12", -12},
      {"1015", 1015},
      {"2147483647", 2147483647},
      {"+3", 3},
      {"12.9", 12},
      {"1e3", 1},
      {"  42", 42},
      {"-", 0},
      {"", 0},
      {"x1", 0},
      {"-2147483648", -2147483647 - 1},
  };
  for (const CFieldCase<int>& c : cases) {
    SCOPED_TRACE(c.pszField);
    EXPECT_EQ(nFieldInt(c.pszField), c.expected);
  }
}

TEST(MemberText, FieldsAreSplitAtTheSeparatorWithBlanksTrimmed) {
  std::vector<std::string_view> f = {"left over"};
  vSplitFields(" 45 ,2, 0,100 ,,  7", ',', f);
  EXPECT_EQ(f, (std::vector<std::string_view>{"45", "2", "0", "100", "", "7"}));
  vSplitFields("", ',', f);
  EXPECT_TRUE(f.empty());
  vSplitFields("a;b", ';', f);
  EXPECT_EQ(f, (std::vector<std::string_view>{"a", "b"}));
}

}  // namespace
