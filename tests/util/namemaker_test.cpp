/*
 * Checks the search for a free name from a pattern, where % stands for a number and & for letters,
 * along with the letter stepping and the pattern matching. The fixture's sFree builds a maker on
 * the fake project and hands it the names in use as a CStringArray. The fake services in m_doc
 * supply common setting 69 and the design code, so a test sets these before the call that should
 * see them.
 */
#include "util/namemaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util_fixture.h"

namespace {

using utiltest::FakeDocServices;

CStringArray Array(const std::vector<std::string>& v) {
  CStringArray a;
  for (const std::string& s : v) a.Add(CString(s));
  return a;
}

class NameMakerTest : public ::testing::Test {
 protected:
  CString sFree(const char* pattern, const std::vector<std::string>& names) {
    const CRNameMaker maker(m_doc.pProject());
    return maker.sGetFreeName(pattern, Array(names));
  }
  FakeDocServices m_doc;
};

// The lowest gap is filled (W1, W2, W4 give W3) and names in use count without regard to case.
// Just the first placeholder is replaced: in "A%&" the & is plain text, so "A1&" uses up 1 while
// "A2" lacks the suffix and leaves "A2&" free.
TEST_F(NameMakerTest, FreeNames) {
  const struct {
    const char* pattern;
    std::vector<std::string> names;
    const char* expected;
  } cases[] = {
      {"W%", {"W1", "W2", "W4"}, "W3"}, {"W%", {"w1", "W2"}, "W3"},    {"W%", {}, "W1"},
      {"W%", {"W1x", "X1", "W"}, "W1"}, {"T&", {"Ta", "Tb"}, "Tc"},    {"T&", {"TA", "tb"}, "Tc"},
      {"Plain", {"Plain"}, "Plain"},    {"A%&", {"A1&", "A2"}, "A2&"}, {"%-E", {"1-E", "2-e"}, "2-E"},
  };
  for (const auto& c : cases) EXPECT_EQ(sFree(c.pattern, c.names), c.expected) << c.pattern;
}

TEST_F(NameMakerTest, LetterSequenceCarries) {
  std::vector<std::string> names;
  for (char c = 'a'; c <= 'z'; ++c) names.push_back(std::string("T") + c);
  EXPECT_EQ(sFree("T&", names), "Taa");
}

// A name in use is never given again, however many there are.
TEST_F(NameMakerTest, SearchGoesOnPastEveryLimit) {
  std::vector<std::string> numbers;
  for (int i = 1; i <= 150; ++i) numbers.push_back("W" + std::to_string(i));
  EXPECT_EQ(sFree("W%", numbers), "W151");

  std::vector<std::string> letters;
  CString seq;
  const CRNameMaker maker(nullptr);
  for (int i = 0; i < 200; ++i) {
    seq = maker.sNextLetters(seq);
    letters.push_back("T" + seq.str());
  }
  // 26 single letters leave 175 for the pairs; aa to fz take 156 of them, and the 19th pair that
  // starts with g is gs.
  EXPECT_EQ(sFree("T&", letters), "Tgs");  // the 201st sequence
}

TEST_F(NameMakerTest, CapitalsFromCommonSetting69) {
  m_doc.m_common[69] = 1;
  EXPECT_EQ(sFree("T&", {}), "TA");
  EXPECT_EQ(sFree("T&", {"Ta"}), "TB");
}

TEST_F(NameMakerTest, NextLetters) {
  const CRNameMaker small(m_doc.pProject());
  const struct {
    const char* from;
    const char* to;
  } cases[] = {{"a", "b"}, {"z", "aa"}, {"az", "ba"}, {"Zz", "AAa"}, {"zz", "aaa"}, {"Az", "Ba"}, {"", "a"}};
  for (const auto& c : cases) EXPECT_EQ(small.sNextLetters(c.from), c.to) << c.from;
  m_doc.m_common[69] = 1;
  const CRNameMaker capitals(m_doc.pProject());
  EXPECT_EQ(capitals.sNextLetters(""), "A");
}

TEST_F(NameMakerTest, PatternMatching) {
  CString middle;
  EXPECT_EQ(nMatchNamePattern("w12", "W#%", middle, &m_doc.m_doc), kNumberPlaceholder);
  EXPECT_EQ(middle, "12");
  EXPECT_EQ(nMatchNamePattern("W12b", "W%", middle, &m_doc.m_doc), 0);
  EXPECT_EQ(nMatchNamePattern("W", "W%", middle, &m_doc.m_doc), 0);
  EXPECT_EQ(nMatchNamePattern("Tab-x", "T&-x", middle, &m_doc.m_doc), kLetterPlaceholder);
  EXPECT_EQ(middle, "ab");
  EXPECT_EQ(nMatchNamePattern("Tab-X", "T&-x", middle, &m_doc.m_doc), 0);  // the suffix counts case
  EXPECT_EQ(nMatchNamePattern("T1", "T", middle, &m_doc.m_doc), 0);

  m_doc.m_nDesignCode = 3;  // marks of this code may end in "b"
  EXPECT_EQ(nMatchNamePattern("W12b", "W%", middle, &m_doc.m_doc), kNumberPlaceholder);
  EXPECT_EQ(middle, "12");
  // "W1b" now counts as number 1, so 1 and 2 are both taken.
  EXPECT_EQ(sFree("W%", {"W1b", "W2"}), "W3");
  // The names in use are read by the maker's own project's code, whichever
  // project is current.
  const CRNameMaker maker(&m_doc.m_doc);
  m_doc.m_bHasDoc = false;
  EXPECT_EQ(maker.sGetFreeName("W%", Array({"W1b", "W2"})), "W3");
  CDocument other;
  m_doc.m_bHasDoc = true;
  // The fake services give this document design code 0, so "W1b" no longer matches and number 1 is
  // free.
  EXPECT_EQ(CRNameMaker(&other).sGetFreeName("W%", Array({"W1b", "W2"})), "W1")
      << "another project's code has no suffix";

  int nPos = 0;
  EXPECT_EQ(nGetPlaceholderKind("A&%", nPos), kLetterPlaceholder);
  EXPECT_EQ(nPos, 1);
  EXPECT_EQ(nGetPlaceholderKind("AB", nPos), kNoPlaceholder);
}

}  // namespace
