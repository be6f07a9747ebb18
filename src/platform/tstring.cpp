/*
 * Implements a string that stores UTF-8 bytes in m_s while its indexes and lengths count code
 * points. DecodeAt and EncodeTo are the way between the two views, and ByteOffset turns a
 * character index into a byte position. Some methods work directly on the bytes, others convert to
 * UTF-32, change that and convert back. Bytes that are not valid UTF-8 are read as code page 1252
 * characters, so a trip through UTF-32 rewrites them as proper UTF-8. Number parsing with strtod
 * and printf-style formatting run under the "C" locale, and case mapping uses fixed ranges, so
 * neither depends on the user's settings.
 */
#include "platform/tstring.h"

#include <locale.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/exceptions.h"
#include "platform/resources.h"

namespace {

// Decodes one code point at s[i]; advances i. Invalid bytes count as one
// character each (taken as their code page 1252 value), so nothing is lost.
char32_t DecodeAt(const std::string& s, size_t& i);

// Indexed by the byte minus 0x80. Positions without an assigned character hold their own byte
// value, and no value occurs twice, so the reverse search in UnicodeToCp1252 is unambiguous.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Cp1252ToUnicode(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) return kCp1252High[b - 0x80];
  return b;
}

// Gives -1 when the code page has no byte for the character. 0x20AC is found at index 0 and gives
// 0x80.
int UnicodeToCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] == c) return 0x80 + i;
  }
  return -1;
}

// Judges by the lead byte alone. 0 means that the byte can't start a sequence, as with a
// continuation byte such as 0x80.
size_t SeqLen(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

// Length of a valid UTF-8 sequence at i, 0 when it is not valid.
size_t ValidSeqAt(const char* p, size_t n, size_t i) {
  const auto b0 = static_cast<unsigned char>(p[i]);
  const size_t len = SeqLen(b0);
  // A sequence cut off by the end of the text counts as invalid, which also keeps the loop below
  // inside the buffer.
  if (len == 0 || i + len > n) return 0;
  if (len == 1) return 1;
  // The mask keeps the payload bits of the lead byte: a length of 2 gives 0xFF >> 3 = 0x1F, a
  // length of 3 gives 0x0F.
  char32_t c = b0 & (0xFF >> (len + 1));
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(p[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  // Reject overlong forms, surrogates and values past the Unicode range.
  if ((len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && c < 0x10000)) return 0;
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return len;
}

// The caller must ensure that i is inside the text. i moves on by at least one byte even for
// invalid input, which is what ends the loops built on this function.
char32_t DecodeAt(const std::string& s, size_t& i) {
  const size_t len = ValidSeqAt(s.data(), s.size(), i);
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (len == 0) {
    ++i;
    // A lone byte 0xE9, for example, is taken as the character U+00E9.
    return Cp1252ToUnicode(b0);
  }
  if (len == 1) {
    ++i;
    return b0;
  }
  char32_t c = b0 & (0xFF >> (len + 1));
  for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += len;
  return c;
}

void EncodeTo(std::string& out, char32_t c) {
  // Surrogates and values past the Unicode range have no valid UTF-8 form and become the
  // replacement character. As an example of the encoding below, 0xE9 turns into the bytes C3 A9.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Covers ASCII white space only; a no-break space doesn't count. The byte-wise trimming methods
// depend on that.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool InSet(char32_t c, const std::u32string& set) { return set.find(c) != std::u32string::npos; }

std::u32string Decode(const char* psz) { return CString(psz).ToUtf32(); }

locale_t CLocale() {
  // Created at the first call and kept for the life of the program, so it must not be freed by
  // callers.
  static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
  return loc;
}

// Runs f with the "C" locale current on this thread, so printf and strtod use "."
template <class F>
auto WithCLocale(F f) {
  // uselocale affects the calling thread only. The destructor of restore puts the old locale back
  // after the result of f is formed, and also when f throws.
  locale_t old = uselocale(CLocale());
  struct Restore {
    locale_t l;
    ~Restore() { uselocale(l); }
  } restore{old};
  return f();
}

}  // namespace

// Maps one code point to exactly one, so the character count of a text never changes. Characters
// outside the listed ranges come back unchanged.
char32_t TegvaldToLower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0x80) return c;
  // 0xD7 is the multiplication sign, which sits between the capital letters but has no lower case.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  // Ÿ lies inside the Latin Extended-A block but pairs with ÿ of Latin-1.
  if (c == 0x178) return 0xFF;
  // The excluded code points have no partner next to them in this block, so the even and odd rule
  // would pair them wrongly.
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // Latin Extended-A pairs: even upper / odd lower, with a shift between 0x139 and 0x148 and 0x179..0x17E.
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // 0x100 is even and gives 0x101; 0x139 lies in the shifted part, where odd is upper, and gives
    // 0x13A.
    if (oddUpper ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
    return c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
  // This row of Cyrillic capitals lies 80 below its small letters, not 32: 0x401 gives 0x451.
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

char32_t TegvaldToUpper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0x80) return c;
  // 0xF7 is the division sign and stays. The sharp s, 0xDF, lies just below the range and is
  // unchanged too.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddUpper ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
    return c;
  }
  // The final sigma 0x3C2 is left alone, because 32 below it there is no capital letter.
  if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

double dTextToDouble(const char* psz) {
  if (!psz) return 0.0;
  // Reads the longest numeric start and ignores the rest: "2.5m" gives 2.5, and a text without a
  // number gives 0.
  return WithCLocale([&] { return std::strtod(psz, nullptr); });
}

long lTextToLong(const char* psz) {
  if (!psz) return 0;
  // Base 10 is fixed, so a leading zero doesn't mean octal: "012" gives 12. Values out of range
  // stop at the limits of long.
  return std::strtol(psz, nullptr, 10);
}

CString::CString(XCHAR ch, int nRepeat) {
  for (int i = 0; i < nRepeat; ++i) EncodeTo(m_s, ch);
}

CString CString::FromUtf16(std::u16string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // A surrogate pair is joined to one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600. A half without its partner skips this step, and EncodeTo replaces it.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    EncodeTo(out, c);
  }
  return CString(std::move(out));
}

CString CString::FromUtf32(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) EncodeTo(out, c);
  return CString(std::move(out));
}

CString CString::FromCp1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char b : bytes) EncodeTo(out, Cp1252ToUnicode(static_cast<unsigned char>(b)));
  return CString(std::move(out));
}

CString CString::FromExternal(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const size_t len = ValidSeqAt(bytes.data(), bytes.size(), i);
    // The decision covers the whole text: a single invalid sequence makes all bytes count as code
    // page 1252, including sequences before it that were valid.
    if (len == 0) return FromCp1252(bytes);
    i += len;
  }
  return CString(bytes);
}

std::u16string CString::ToUtf16() const {
  std::u16string out;
  for (size_t i = 0; i < m_s.size();) {
    char32_t c = DecodeAt(m_s, i);
    if (c >= 0x10000) {
      // The reverse of the joining in FromUtf16: 0x1F600 less 0x10000 is 0xF600, whose upper ten
      // bits give D83D and lower ten DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::u32string CString::ToUtf32() const {
  std::u32string out;
  out.reserve(m_s.size());
  for (size_t i = 0; i < m_s.size();) out += DecodeAt(m_s, i);
  return out;
}

bool CString::ToCp1252(std::string& out) const {
  out.clear();
  out.reserve(m_s.size());
  bool ok = true;
  for (size_t i = 0; i < m_s.size();) {
    const int b = UnicodeToCp1252(DecodeAt(m_s, i));
    if (b < 0) {
      // The conversion goes on after a character that doesn't fit, so out holds a complete text
      // with question marks and the result only tells that something was lost.
      ok = false;
      out += '?';
    } else {
      out += static_cast<char>(b);
    }
  }
  return ok;
}

bool CString::IsAscii() const {
  for (char c : m_s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

int CString::GetLength() const {
  // In pure ASCII each byte is one character, so the size is the length and no decoding is needed.
  if (IsAscii()) return static_cast<int>(m_s.size());
  int n = 0;
  for (size_t i = 0; i < m_s.size(); ++n) DecodeAt(m_s, i);
  return n;
}

// The result is limited to 0 and the byte size, so it can be handed to substr or insert without a
// further check. In "aéb" the index 2 gives byte 3, because the é takes two bytes.
size_t CString::ByteOffset(int nChar) const {
  if (nChar <= 0) return 0;
  size_t i = 0;
  for (int k = 0; k < nChar && i < m_s.size(); ++k) DecodeAt(m_s, i);
  return i;
}

CString::XCHAR CString::GetAt(int nIndex) const {
  if (nIndex < 0) throw CInvalidArgException("CString::GetAt: negative index");
  size_t i = ByteOffset(nIndex);
  // ByteOffset stops at the end instead of failing, so an index past the last character shows up
  // here as the byte size.
  if (i >= m_s.size()) throw CInvalidArgException("CString::GetAt: index past the end");
  return DecodeAt(m_s, i);
}

void CString::SetAt(int nIndex, XCHAR ch) {
  if (nIndex < 0) throw CInvalidArgException("CString::SetAt: negative index");
  const size_t start = ByteOffset(nIndex);
  if (start >= m_s.size()) throw CInvalidArgException("CString::SetAt: index past the end");
  // The old and new characters may differ in byte length, so end is found by decoding and the
  // range replaced as a whole.
  size_t end = start;
  DecodeAt(m_s, end);
  std::string enc;
  EncodeTo(enc, ch);
  m_s.replace(start, end - start, enc);
}

// A text of no more bytes than nCount has no more characters either: most
// texts cut to a length are not counted.
CString CString::Left(int nCount) const {
  if (nCount >= 0 && m_s.size() <= static_cast<size_t>(nCount)) return *this;
  // A negative count gives offset 0 and so an empty text.
  return CString(m_s.substr(0, ByteOffset(nCount)));
}

CString CString::Right(int nCount) const {
  if (nCount <= 0) return CString();
  const int len = GetLength();
  if (nCount >= len) return *this;
  return CString(m_s.substr(ByteOffset(len - nCount)));
}

CString CString::Mid(int nFirst) const { return CString(m_s.substr(ByteOffset(nFirst))); }

CString CString::Mid(int nFirst, int nCount) const {
  if (nFirst < 0) nFirst = 0;
  if (nCount <= 0) return CString();
  const size_t a = ByteOffset(nFirst);
  size_t b = a;
  for (int k = 0; k < nCount && b < m_s.size(); ++k) DecodeAt(m_s, b);
  return CString(m_s.substr(a, b - a));
}

CString CString::SpanIncluding(const char* lpszCharSet) const {
  const std::u32string set = Decode(lpszCharSet);
  size_t i = 0;
  while (i < m_s.size()) {
    // j looks ahead and i follows only when the character belongs to the set, so the first one
    // outside is not included.
    size_t j = i;
    if (!InSet(DecodeAt(m_s, j), set)) break;
    i = j;
  }
  return CString(m_s.substr(0, i));
}

CString CString::SpanExcluding(const char* lpszCharSet) const {
  const std::u32string set = Decode(lpszCharSet);
  size_t i = 0;
  while (i < m_s.size()) {
    size_t j = i;
    if (InSet(DecodeAt(m_s, j), set)) break;
    i = j;
  }
  return CString(m_s.substr(0, i));
}

CString CString::Tokenize(const char* lpszTokens, int& iStart) const {
  // Skips leading delimiters, returns the token, and leaves iStart one past the
  // delimiter after it; at the end iStart becomes -1 and the result is empty.
  const std::u32string set = Decode(lpszTokens);
  const std::u32string u = ToUtf32();
  if (iStart < 0 || iStart > static_cast<int>(u.size())) {
    iStart = -1;
    return CString();
  }
  size_t i = static_cast<size_t>(iStart);
  while (i < u.size() && InSet(u[i], set)) ++i;
  if (i >= u.size()) {
    iStart = -1;
    return CString();
  }
  size_t j = i;
  while (j < u.size() && !InSet(u[j], set)) ++j;
  // A last token without a delimiter leaves iStart beyond the end, which the next call turns into
  // -1. "a,b" gives a with 2, then b with 4, then an empty text with -1.
  iStart = static_cast<int>(j + 1);
  return FromUtf32(std::u32string_view(u).substr(i, j - i));
}

int CString::Find(XCHAR ch, int nStart) const {
  if (nStart < 0) nStart = 0;
  size_t i = ByteOffset(nStart);
  int idx = nStart;
  if (i >= m_s.size()) return -1;
  // DecodeAt moves the byte position while idx counts characters, so the result is a character
  // index.
  while (i < m_s.size()) {
    if (DecodeAt(m_s, i) == ch) return idx;
    ++idx;
  }
  return -1;
}

int CString::Find(const char* lpszSub, int nStart) const {
  if (!lpszSub) return -1;
  if (nStart < 0) nStart = 0;
  const size_t from = ByteOffset(nStart);
  // A start exactly at the end is allowed, so an empty search text is found there; only a start
  // past the length gives -1.
  if (from > m_s.size() || (from == m_s.size() && nStart > GetLength())) return -1;
  const size_t pos = m_s.find(lpszSub, from);
  if (pos == std::string::npos) return -1;
  // The search itself runs on bytes, so the hit is turned into a character index by counting the
  // characters before it.
  return CString(m_s.substr(0, pos)).GetLength();
}

int CString::ReverseFind(XCHAR ch) const {
  int idx = 0;
  int found = -1;
  // Walks forward through the whole text and remembers the last hit, since characters of varying
  // byte length are only decoded from the front.
  for (size_t i = 0; i < m_s.size(); ++idx) {
    if (DecodeAt(m_s, i) == ch) found = idx;
  }
  return found;
}

int CString::FindOneOf(const char* lpszCharSet) const {
  const std::u32string set = Decode(lpszCharSet);
  int idx = 0;
  for (size_t i = 0; i < m_s.size(); ++idx) {
    if (InSet(DecodeAt(m_s, i), set)) return idx;
  }
  return -1;
}

CString& CString::MakeUpper() {
  std::u32string u = ToUtf32();
  for (auto& c : u) c = TegvaldToUpper(c);
  *this = FromUtf32(u);
  return *this;
}

CString& CString::MakeLower() {
  std::u32string u = ToUtf32();
  for (auto& c : u) c = TegvaldToLower(c);
  *this = FromUtf32(u);
  return *this;
}

CString& CString::MakeReverse() {
  std::u32string u = ToUtf32();
  // Reversing code points, not bytes, keeps multi-byte characters intact.
  std::u32string r(u.rbegin(), u.rend());
  *this = FromUtf32(r);
  return *this;
}

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_s.size() && IsSpace(static_cast<unsigned char>(m_s[i]))) ++i;
  m_s.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  size_t n = m_s.size();
  while (n > 0 && IsSpace(static_cast<unsigned char>(m_s[n - 1]))) --n;
  m_s.resize(n);
  return *this;
}

// Trimming the right end first leaves fewer bytes to move when the left end is erased.
CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft(const char* lpszTargets) {
  const std::u32string set = Decode(lpszTargets);
  std::u32string u = ToUtf32();
  size_t i = 0;
  while (i < u.size() && InSet(u[i], set)) ++i;
  *this = FromUtf32(std::u32string_view(u).substr(i));
  return *this;
}

CString& CString::TrimRight(const char* lpszTargets) {
  const std::u32string set = Decode(lpszTargets);
  std::u32string u = ToUtf32();
  size_t n = u.size();
  while (n > 0 && InSet(u[n - 1], set)) --n;
  u.resize(n);
  *this = FromUtf32(u);
  return *this;
}

CString& CString::Trim(const char* lpszTargets) { return TrimRight(lpszTargets).TrimLeft(lpszTargets); }

CString& CString::TrimLeft(XCHAR ch) { return TrimLeft(CString(ch).c_str()); }
CString& CString::TrimRight(XCHAR ch) { return TrimRight(CString(ch).c_str()); }
CString& CString::Trim(XCHAR ch) { return Trim(CString(ch).c_str()); }

int CString::Replace(XCHAR chOld, XCHAR chNew) {
  std::u32string u = ToUtf32();
  int n = 0;
  for (auto& c : u) {
    if (c == chOld) {
      c = chNew;
      ++n;
    }
  }
  // The text is rebuilt only after a hit, so without one even invalid bytes stay as they were.
  if (n) *this = FromUtf32(u);
  return n;
}

int CString::Replace(const char* lpszOld, const char* lpszNew) {
  // An empty search text would match at every position without advancing, so it is refused.
  if (!lpszOld || !*lpszOld) return 0;
  const std::string from(lpszOld);
  const std::string to(lpszNew ? lpszNew : "");
  int n = 0;
  std::string out;
  size_t pos = 0;
  for (;;) {
    const size_t hit = m_s.find(from, pos);
    if (hit == std::string::npos) break;
    out.append(m_s, pos, hit - pos);
    out += to;
    // The search goes on after the replaced part, and inserted text is not searched again: "aaa"
    // with "aa" replaced by "a" becomes "aa" with a count of 1.
    pos = hit + from.size();
    ++n;
  }
  if (n) {
    out.append(m_s, pos, std::string::npos);
    m_s = std::move(out);
  }
  return n;
}

int CString::Remove(XCHAR ch) {
  std::u32string u = ToUtf32();
  std::u32string r;
  for (char32_t c : u) {
    if (c != ch) r += c;
  }
  const int n = static_cast<int>(u.size() - r.size());
  if (n) *this = FromUtf32(r);
  return n;
}

int CString::Insert(int nIndex, XCHAR ch) { return Insert(nIndex, CString(ch).c_str()); }

int CString::Insert(int nIndex, const char* psz) {
  if (nIndex < 0) nIndex = 0;
  // An index past the end appends, because ByteOffset stops at the byte size. Null inserts
  // nothing.
  m_s.insert(ByteOffset(nIndex), psz ? psz : "");
  return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
  if (nIndex < 0) nIndex = 0;
  if (nCount > 0) {
    const size_t a = ByteOffset(nIndex);
    size_t b = a;
    // Stops at the end of the text, so a count that is too large deletes just what is left.
    for (int k = 0; k < nCount && b < m_s.size(); ++k) DecodeAt(m_s, b);
    m_s.erase(a, b - a);
  }
  return GetLength();
}

void CString::Truncate(int nNewLength) {
  if (nNewLength < 0) throw CInvalidArgException("CString::Truncate: negative length");
  if (m_s.size() <= static_cast<size_t>(nNewLength)) return;  // no more characters than bytes
  m_s.resize(ByteOffset(nNewLength));
}

void CString::AppendChar(XCHAR ch) { EncodeTo(m_s, ch); }

int CString::Compare(const char* psz) const {
  // Compares bytes, which for valid UTF-8 gives the order of the code points and not that of a
  // dictionary. Null counts as an empty text.
  const int r = m_s.compare(psz ? psz : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* psz) const {
  const std::string other(psz ? psz : "");
  size_t i = 0, j = 0;
  while (i < m_s.size() && j < other.size()) {
    // Both sides are lowered before they are ordered, so "_" (0x5F) sorts before "A", which counts
    // as 0x61. The texts advance separately, as equal letters may differ in byte length.
    const char32_t a = TegvaldToLower(DecodeAt(m_s, i));
    const char32_t b = TegvaldToLower(DecodeAt(other, j));
    if (a != b) return a < b ? -1 : 1;
  }
  // When one text is the start of the other, the shorter one sorts first.
  if (i < m_s.size()) return 1;
  if (j < other.size()) return -1;
  return 0;
}

std::string CString::CatalogueFormat(UINT nFormatId, const char* pszKinds) {
  return sGetCatalogueFormat(nFormatId, pszKinds).str();
}

bool CString::LoadString(UINT nID) {
  const char* text = pszGetCatalogueText(nID);
  if (!text) {
    // An unknown id also discards the previous content, so no old text remains after a false
    // result.
    m_s.clear();
    return false;
  }
  m_s = text;
  return true;
}

std::string CString::FormatRaw(const char* fmt, ...) {
  if (!fmt) return std::string();
  va_list args;
  va_start(args, fmt);
  std::string out = WithCLocale([&] {
    char buf[512];
    va_list copy;
    // vsnprintf uses up the list it is given, so the first try works on a copy and args stays
    // fresh for a second pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, copy);
    va_end(copy);
    if (n < 0) return std::string();
    // n leaves out the closing zero byte: 511 characters still fit into buf, while 512 need the
    // larger buffer.
    if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), fmt, args);
    // Cuts off the extra byte that was only there for vsnprintf's closing zero.
    big.resize(static_cast<size_t>(n));
    return big;
  });
  va_end(args);
  return out;
}
