// Readers of outside bytes at both sides of their limits: the longest class
// name an archive accepts, the smallest and largest code points of each
// UTF-8 sequence length (anything below is an overlong form and makes the
// bytes code page 1252), and the line end an INI file is written with, taken
// from its first line feed even when that is its second byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/profile.h"
#include "platform/tstring.h"
#include "support/archive_io.h"

namespace {

// A new object of a class with the given name (schema 1), then nothing more.
std::vector<BYTE> NewObjectOfClass(const std::string& name) {
  std::vector<BYTE> v = {0xFF, 0xFF, 1, 0, static_cast<BYTE>(name.size() & 0xFF), static_cast<BYTE>(name.size() >> 8)};
  v.insert(v.end(), name.begin(), name.end());
  return v;
}

std::string ReadingRaises(const std::vector<BYTE>& bytes, int& nCause) {
  nCause = -1;
  try {
    LoadAt(466, bytes, [&](CArchive& ar) {
      CObject* p = ar.ReadObject(nullptr);
      delete p;
    });
  } catch (const CArchiveException& e) {
    nCause = e.m_cause;
    return e.what();
  }
  return std::string();
}

// Names of up to 64 characters are looked up (and this one is unknown);
// longer ones, and an empty one, are refused for their length.
TEST(LimitEdges, ClassNameLength) {
  struct Case {
    size_t nLength;
    std::string want;
  };
  const Case cases[] = {
      {1, "unknown class Q"},
      {63, "unknown class " + std::string(63, 'Q')},
      {64, "unknown class " + std::string(64, 'Q')},
      {65, "a class name of 65 characters"},
      {300, "a class name of 300 characters"},
      {0, "a class name of 0 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nLength);
    std::vector<BYTE> bytes = NewObjectOfClass(std::string(c.nLength, 'Q'));
    bytes.resize(bytes.size() + 16, 0);  // room to read past a name cut short
    int nCause = 0;
    const std::string what = ReadingRaises(bytes, nCause);
    EXPECT_EQ(nCause, CArchiveException::badClass);
    EXPECT_NE(what.find(c.want), std::string::npos) << what;
  }
}

// Each length's smallest code point is UTF-8 (one character); one below it,
// written in that length, is an overlong form and the bytes read as code
// page 1252 (one character per byte). The same for the surrogates and the
// end of Unicode.
TEST(LimitEdges, Utf8SequenceBounds) {
  struct Case {
    const char* pszName;
    std::string bytes;
    int nLength;
  };
  const Case cases[] = {
      {"U+0080 in two bytes", "\xC2\x80", 1},
      {"U+007F in two bytes", "\xC1\xBF", 2},
      {"U+0800 in three bytes", "\xE0\xA0\x80", 1},
      {"U+07FF in three bytes", "\xE0\x9F\xBF", 3},
      {"U+0080 in three bytes", "\xE0\x82\x80", 3},
      {"U+0000 in three bytes", "\xE0\x80\x80", 3},
      {"U+FFFF in three bytes", "\xEF\xBF\xBF", 1},
      {"U+10000 in four bytes", "\xF0\x90\x80\x80", 1},
      {"U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", 4},
      {"U+D7FF", "\xED\x9F\xBF", 1},
      {"U+D800", "\xED\xA0\x80", 3},
      {"U+DFFF", "\xED\xBF\xBF", 3},
      {"U+E000", "\xEE\x80\x80", 1},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", 1},
      {"U+110000", "\xF4\x90\x80\x80", 4},
      {"U+0800 amid ASCII", "a\xE0\xA0\x80z", 3},
      {"U+07FF in three bytes amid ASCII", "a\xE0\x9F\xBFz", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const CString s = CString::FromExternal(c.bytes);
    EXPECT_EQ(s.GetLength(), c.nLength);
    if (c.nLength == static_cast<int>(c.bytes.size()) && c.bytes.size() > 1)
      EXPECT_EQ(s, CString::FromCp1252(c.bytes));
    else
      EXPECT_EQ(s.str(), c.bytes);
  }
}

// The first line feed decides the line end of lines added later: CR LF when
// a carriage return stands right before it, also when it is the file's
// second byte (an empty first line) or follows a byte-order mark; a bare
// line feed otherwise, also as the very first byte.
TEST(LimitEdges, IniLineEndFromTheFirstLineFeed) {
  struct Case {
    const char* pszName;
    std::string text;
    const char* pszEol;
  };
  const Case cases[] = {
      {"CR LF as the first two bytes", "\r\n[S]\r\nA=1\r\n", "\r\n"},
      {"a byte and LF", "x\n[S]\nA=1\n", "\n"},
      {"LF as the first byte", "\n[S]\r\nA=1\r\n", "\n"},
      {"CR LF after a byte-order mark", "\xEF\xBB\xBF\r\n[S]\r\nA=1\r\n", "\r\n"},
      {"CR LF after a longer first line", "; note\r\n[S]\nA=1\n", "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CGProfileText ini(c.text);
    ASSERT_TRUE(ini.bSetValue("S", "B", "2"));
    const std::string out = ini.Text();
    const std::string eol = c.pszEol;
    EXPECT_NE(out.find("A=1" + eol + "B=2" + eol), std::string::npos) << out;
    if (eol == "\n") EXPECT_EQ(out.find("B=2\r"), std::string::npos) << out;
  }
}

}  // namespace
