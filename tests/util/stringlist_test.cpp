/*
 * Checks the helpers for lists of texts and numbers: splitting, joining, replacing, searching and
 * sorting. The helpers mostly work on MFC-style arrays, so ListArray builds their input from a
 * vector and ListItems turns the result back into one that can be compared and printed. Several
 * tests put an old item into the array first, because some helpers append and others clear.
 */
#include "util/stringlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ListItems(const CStringArray& a) {
  std::vector<std::string> v;
  for (const CString& s : a) v.push_back(s.str());
  return v;
}

CStringArray ListArray(const std::vector<std::string>& v) {
  CStringArray a;
  for (const std::string& s : v) a.Add(CString(s));
  return a;
}

struct SplitCase {
  const char* text;
  const char* separator;
  std::vector<std::string> pieces;
};

TEST(SplitStringTest, PiecesBetweenSeparators) {
  const SplitCase cases[] = {
      {"a;;b", ";", {"a", "", "b"}}, {"a;", ";", {"a", ""}}, {"", ";", {""}},
      {"a|||b", "||", {"a", "|b"}},  {"abc", ";", {"abc"}},  {"a;b", "", {"a;b"}},
  };
  // N separators give N + 1 pieces, so an empty text still gives one empty piece. Matches are
  // taken from the left: "a|||b" at "||" leaves "|b". An empty separator splits nothing.
  for (const SplitCase& c : cases) {
    CStringArray pieces;
    vSplitString(c.text, c.separator, pieces);
    EXPECT_EQ(ListItems(pieces), c.pieces) << c.text << " at " << c.separator;
  }
}

TEST(SplitStringTest, AppendsToTheArray) {
  CStringArray pieces = ListArray({"old"});
  vSplitString("x;y", ";", pieces);
  EXPECT_EQ(ListItems(pieces), (std::vector<std::string>{"old", "x", "y"}));
}

// The index counts from 0. An empty part and an index past the end both give "", so the result
// does not tell them apart.
TEST(ListPartTest, ThePartBetweenBarsAndNothingPastTheEnd) {
  struct Case {
    const char* pszList;
    int n;
    const char* pszPart;
  };
  for (const Case& c : {Case{"a|bb|c", 0, "a"}, Case{"a|bb|c", 1, "bb"}, Case{"a|bb|c", 2, "c"}, Case{"a|bb|c", 3, ""},
                        Case{"a||c", 1, ""}, Case{"", 0, ""}, Case{"only", 0, "only"}, Case{"x|", 1, ""}})
    EXPECT_EQ(sListPart(c.pszList, c.n), c.pszPart) << c.pszList << " " << c.n;
}

TEST(TokenizeTest, TrimmedPieces) {
  const SplitCase cases[] = {
      {"  a ;b  ;  ", ";", {"a", "b"}},
      {";a", ";", {"", "a"}},
      {"a, ,b", ",", {"a", "", "b"}},
      {"a,", ",", {"a"}},
      {"", ",", {}},
      {"   ", ",", {}},
      {"\ta", ",", {"\ta"}},  // a tab is no blank
  };
  for (const SplitCase& c : cases) {
    // The old item must vanish even when the text yields no pieces. Unlike vSplitString, vTokenize
    // drops an empty last piece ("a," gives just "a") but keeps empty ones at the front and in the
    // middle.
    CStringArray pieces = ListArray({"old"});
    vTokenize(c.text, c.separator[0], pieces, TRUE);
    EXPECT_EQ(ListItems(pieces), c.pieces) << "[" << c.text << "]";
  }
}

TEST(TokenizeTest, KeepsTheArrayWithoutClearFlag) {
  CStringArray pieces = ListArray({"old"});
  vTokenize("x", ';', pieces, FALSE);
  EXPECT_EQ(ListItems(pieces), (std::vector<std::string>{"old", "x"}));
}

TEST(JoinStringsTest, SeparatorOnlyBetweenItems) {
  EXPECT_EQ(sJoinStrings(ListArray({}), ";"), "");
  EXPECT_EQ(sJoinStrings(ListArray({"x"}), ";"), "x");
  EXPECT_EQ(sJoinStrings(ListArray({"a", "", "c"}), ", "), "a, , c");
}

TEST(TextReplaceTest, Table) {
  EXPECT_EQ(sReplaceText("aaa", "aa", "b"), "ba");
  // The replacement contains the searched text, so the search has to go on behind what was
  // inserted; starting again from the front would never end. The same holds for the "hello" case
  // below.
  EXPECT_EQ(sReplaceText("abcabc", "b", "bb"), "abbcabbc");
  EXPECT_EQ(sReplaceText("abc", "B", "x"), "abc");
  EXPECT_EQ(sReplaceFirst("a-b-c", "-", "+"), "a+b-c");
  EXPECT_EQ(sReplaceFirst("abc", "x", "+"), "abc");
  EXPECT_EQ(sReplaceNoCase("Hello hello", "HELLO", "x"), "x x");
  EXPECT_EQ(sReplaceNoCase("Hello hello", "HELLO", "hello"), "hello hello");
  EXPECT_EQ(sReplaceNoCase("Foo BAR baz", "bar", "qux"), "Foo qux baz");
}

TEST(TextFindTest, FindNoCaseGivesCharacterIndex) {
  EXPECT_EQ(nFindNoCase("Hello World", "WORLD"), 6);
  // The two special letters take two bytes each in UTF-8, so the byte offset would be 8 where the
  // character index is 6.
  EXPECT_EQ(nFindNoCase("Größe ab", "AB"), 6);
  EXPECT_EQ(nFindNoCase("Hello", "xyz"), -1);
}

TEST(TextTrimTest, TrimRightCharRemovesEveryTrailingOccurrence) {
  CString s = "a\\b\\\\";
  vTrimRightChar(s, '\\');
  EXPECT_EQ(s, "a\\b");
}

TEST(MultiStringTest, AppendsUntilTheEmptyText) {
  CStringArray items;
  // The list ends at the first empty text, so "ignored" is not read. A null pointer adds nothing,
  // and the items already in the array stay.
  vAddMultiString("a\0bc\0\0ignored\0", items);
  vAddMultiString(nullptr, items);
  EXPECT_EQ(ListItems(items), (std::vector<std::string>{"a", "bc"}));
}

TEST(NumberListTest, RangesAndSingles) {
  struct Case {
    const char* text;
    std::vector<DWORD> numbers;
  } const cases[] = {
      {"1,3,5-8", {1, 3, 5, 6, 7, 8}}, {"8-5", {}}, {"-3", {0, 1, 2, 3}}, {"2, 4", {2, 4}}, {"", {0}},
  };
  for (const Case& c : cases) {
    CDWordArray numbers;
    numbers.Add(99);
    EXPECT_EQ(nParseNumberList(c.text, numbers), static_cast<int>(c.numbers.size())) << c.text;
    EXPECT_EQ(numbers.Vector(), c.numbers) << c.text;
  }
}

TEST(NumberListTest, AHugeRangeDoesNotFillMemory) {
  CDWordArray numbers;
  // The list stops at 100000 entries in total. The 5 takes index 0, so the range fills the rest
  // and index 99999 holds 99999.
  EXPECT_EQ(nParseNumberList("5,1-2000000000", numbers), 100000);
  EXPECT_EQ(numbers[0], 5u);
  EXPECT_EQ(numbers[99999], 99999u);
}

TEST(SortTest, UnsignedValuesAscending) {
  CDWordArray numbers;
  // 4000000000 does not fit a signed 32-bit number; a signed comparison would see it as negative
  // and put it first.
  for (DWORD n : {3u, 4000000000u, 1u, 2u}) numbers.Add(n);
  vSortUIntArray(numbers);
  EXPECT_EQ(numbers.Vector(), (std::vector<DWORD>{1, 2, 3, 4000000000u}));
}

TEST(SortTest, StringPairsMoveValuesWithTheirKeys) {
  CStringArray values = ListArray({"v1", "v2", "v3", "v4"});
  CStringArray keys = ListArray({"b", "a", "c", "B"});
  vSortStringPairs(values, keys);
  EXPECT_EQ(ListItems(keys), (std::vector<std::string>{"B", "a", "b", "c"}));  // byte order
  EXPECT_EQ(ListItems(values), (std::vector<std::string>{"v4", "v2", "v1", "v3"}));

  CStringArray shortValues = ListArray({"v1"});
  CStringArray twoKeys = ListArray({"b", "a"});
  // With fewer values than keys the pairs cannot be formed, so the keys keep their order.
  vSortStringPairs(shortValues, twoKeys);
  EXPECT_EQ(ListItems(twoKeys), (std::vector<std::string>{"b", "a"}));
}

TEST(SortTest, ByReferencePosition) {
  CStringArray items = ListArray({"c", "x", "a", "b"});
  vSortByReference(items, ListArray({"a", "b", "c"}));
  EXPECT_EQ(ListItems(items), (std::vector<std::string>{"a", "b", "c", "x"}));

  // A string missing from the reference ranks as the last position of the sorted array.
  CStringArray two = ListArray({"c", "x"});
  vSortByReference(two, ListArray({"a", "b", "c"}));
  // With two items the last position is 1. "x" therefore ranks 1 and comes before "c", which
  // stands at 2 in the reference. Among the four items above the last position is 3, so there "x"
  // came last.
  EXPECT_EQ(ListItems(two), (std::vector<std::string>{"x", "c"}));
}

TEST(FindPtrTest, IndexOfFirstEqualPointer) {
  CObArray objects;
  CStringArray a, b;  // any two objects
  EXPECT_EQ(nFindPtrIndex(objects, &a), -1);
  objects.Add(&b);
  objects.Add(&a);
  objects.Add(&a);
  // The pointer was added at 1 and again at 2; the lower index is returned.
  EXPECT_EQ(nFindPtrIndex(objects, &a), 1);
  EXPECT_EQ(nFindPtrIndex(objects, nullptr), -1);
}

}  // namespace
