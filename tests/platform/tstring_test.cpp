/*
 * Fixes the behaviour of CString as text counted in characters but held as UTF-8: parts, searches,
 * editing, tokenizing, formatting and conversion. Much of it uses kGroesse, whose character and
 * byte counts differ, so an index counted in bytes gives a wrong result. Its literals are split
 * after a hex escape because a following e would be read as another hex digit.
 */
#include "platform/tstring.h"

#include <gtest/gtest.h>

#include <clocale>

#include "platform/exceptions.h"

namespace {

// "Größe" has 5 characters in 7 bytes.
const char* const kGroesse =
    "Gr\xC3\xB6\xC3\x9F"
    "e";

TEST(CString, LengthsAndIndicesCountCharacters) {
  const CString s(kGroesse);
  EXPECT_EQ(s.GetLength(), 5);
  EXPECT_EQ(s.GetByteLength(), 7);
  EXPECT_EQ(s.Left(4), CString("Gr\xC3\xB6\xC3\x9F"));
  EXPECT_EQ(s.Right(2), CString("\xC3\x9F"
                                "e"));
  EXPECT_EQ(s.Mid(2, 2), CString("\xC3\xB6\xC3\x9F"));
  EXPECT_EQ(s.GetAt(2), U'\u00F6');
  EXPECT_EQ(s.Find(U'e'), 4);
  EXPECT_EQ(s.Find("e"), 4);
  EXPECT_EQ(s.ReverseFind(U'\u00DF'), 3);
  // The earliest match in the text wins, not the first in the set. Both umlaut and sharp s begin
  // with byte C3, so a search by bytes would stop at index 2.
  EXPECT_EQ(s.FindOneOf("xe\xC3\x9F"), 3);
  EXPECT_THROW(s.GetAt(5), CInvalidArgException);
  EXPECT_THROW(s.GetAt(-1), CInvalidArgException);
}

TEST(CString, PartsClampLikeTheFrameworkString) {
  const CString s("abc");
  EXPECT_EQ(s.Left(10), CString("abc"));
  EXPECT_EQ(s.Left(-1), CString());
  EXPECT_EQ(s.Right(10), CString("abc"));
  EXPECT_EQ(s.Mid(5), CString());
  // A negative start counts as 0 and the count stays whole.
  EXPECT_EQ(s.Mid(-2, 2), CString("ab"));
  EXPECT_EQ(s.Find("c", 3), -1);
  // An empty text is found where the search starts, even at the very end.
  EXPECT_EQ(s.Find("", 3), 3);
}

TEST(CString, EditingOperations) {
  CString s("  a,b;;c  ");
  s.Trim();
  EXPECT_EQ(s, CString("a,b;;c"));
  EXPECT_EQ(s.Replace(";;", ";"), 1);
  EXPECT_EQ(s.Replace(U',', U';'), 1);
  EXPECT_EQ(s, CString("a;b;c"));
  EXPECT_EQ(s.Remove(U';'), 2);
  // Five characters join the three of abc, making 8 although they take 10 bytes; Delete then
  // removes the same five.
  s.Insert(1, kGroesse);
  EXPECT_EQ(s.GetLength(), 8);
  s.Delete(1, 5);
  EXPECT_EQ(s, CString("abc"));
  CString t(kGroesse);
  t.MakeUpper();
  EXPECT_EQ(t, CString("GR\xC3\x96\xC3\x9F"
                       "E"));  // sharp s has no one-letter capital
  EXPECT_EQ(t.CompareNoCase(kGroesse), 0);
  EXPECT_LT(CString("a").Compare("b"), 0);
}

TEST(CString, TokenizeWalksLikeTheFrameworkString) {
  const CString s(";one;;two;");
  // The position carries the state from call to call. Leading and doubled delimiters give no empty
  // tokens.
  int pos = 0;
  EXPECT_EQ(s.Tokenize(";", pos), CString("one"));
  EXPECT_EQ(s.Tokenize(";", pos), CString("two"));
  EXPECT_EQ(s.Tokenize(";", pos), CString());
  EXPECT_EQ(pos, -1);
}

TEST(CString, FormatIgnoresTheProcessLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the text behind the returned pointer.
  const std::string saved = old ? old : "C";
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE");
  CString s;
  s.Format("%.2f|%s|%d", 2.5, CString(kGroesse), 7);
  EXPECT_EQ(s, CString("2.50|") + kGroesse + "|7");
  EXPECT_DOUBLE_EQ(dTextToDouble("3.25xyz"), 3.25);
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!comma) GTEST_LOG_(INFO) << "no decimal-comma locale installed; checked under the C locale only";
}

TEST(CString, LongFormatsAreNotCut) {
  const CString big(std::string(2000, 'x'));
  CString s;
  s.Format("<%s>", big);
  EXPECT_EQ(s.GetLength(), 2002);
}

TEST(CString, ExternalBytesAreUtf8WhenValidElseCodePage1252) {
  EXPECT_EQ(CString::FromExternal("Gr\xC3\xB6\xC3\x9F"
                                  "e"),
            CString(kGroesse));
  EXPECT_EQ(CString::FromExternal("Gr\xF6\xDF"
                                  "e"),
            CString(kGroesse));
  // Byte 80 alone is not UTF-8; in code page 1252 it is the euro sign.
  EXPECT_EQ(CString::FromExternal("\x80"), CString("\xE2\x82\xAC"));
  std::string cp;
  EXPECT_TRUE(CString(kGroesse).ToCp1252(cp));
  EXPECT_EQ(cp,
            "Gr\xF6\xDF"
            "e");
  // Greek alpha has no place in code page 1252, so the conversion reports failure.
  EXPECT_FALSE(CString("\xCE\xB1").ToCp1252(cp));
}

TEST(CString, Utf16RoundTripKeepsCharactersOutsideThePlane) {
  const CString s("a\xF0\x9F\x8F\xA0z");  // a, house emoji, z
  EXPECT_EQ(s.GetLength(), 3);
  // The emoji takes a surrogate pair: 1 + 2 + 1 = 4 units for 3 characters.
  EXPECT_EQ(s.ToUtf16().size(), 4u);
  EXPECT_EQ(CString::FromUtf16(s.ToUtf16()), s);
}

}  // namespace
