// CString: the text value of the whole system.
//
// Texts are Unicode, kept as UTF-8. Every length, index and count operation
// counts characters (code points), never bytes: "the first four characters" of
// "Größe" is "Größ". The UTF-8 bytes are what the C library, the file system and
// Qt are handed (c_str(), or the implicit conversion to const char*).
//
// Format() and friends take a printf format; CString arguments may be passed
// directly for "%s". Numbers always use "." as the decimal separator, whatever
// the process locale says.
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/types.h"

class CString {
 public:
  using XCHAR = char32_t;

  CString() = default;
  CString(const char* utf8) : m_s(utf8 ? utf8 : "") {}
  CString(const char* utf8, int nBytes)
      : m_s(utf8 ? std::string(utf8, static_cast<size_t>(nBytes < 0 ? 0 : nBytes)) : std::string()) {}
  CString(std::string s) : m_s(std::move(s)) {}
  CString(std::string_view s) : m_s(s) {}
  explicit CString(XCHAR ch, int nRepeat = 1);
  static CString FromUtf16(std::u16string_view s);
  static CString FromUtf32(std::u32string_view s);
  // Bytes of unknown origin: UTF-8 when they are valid UTF-8, else code page 1252.
  static CString FromExternal(std::string_view bytes);
  static CString FromCp1252(std::string_view bytes);

  // Raw access.
  const char* c_str() const { return m_s.c_str(); }
  operator const char*() const { return m_s.c_str(); }
  const std::string& str() const { return m_s; }
  std::string& str() { return m_s; }
  int GetByteLength() const { return static_cast<int>(m_s.size()); }
  std::u16string ToUtf16() const;
  std::u32string ToUtf32() const;
  // Code page 1252 bytes; false (and '?' for the rest) when a character has no 1252 form.
  bool ToCp1252(std::string& out) const;
  bool IsAscii() const;

  // Size.
  int GetLength() const;
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }

  // Characters. Indices outside 0..length-1 raise CInvalidArgException.
  XCHAR GetAt(int nIndex) const;
  XCHAR operator[](int nIndex) const { return GetAt(nIndex); }
  void SetAt(int nIndex, XCHAR ch);

  // Parts. Out-of-range counts are clamped as the framework's string does.
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString SpanIncluding(const char* lpszCharSet) const;
  CString SpanExcluding(const char* lpszCharSet) const;
  CString Tokenize(const char* lpszTokens, int& iStart) const;

  // Searching: character indices, -1 when absent.
  int Find(XCHAR ch, int nStart = 0) const;
  int Find(const char* lpszSub, int nStart = 0) const;
  int ReverseFind(XCHAR ch) const;
  int FindOneOf(const char* lpszCharSet) const;

  // Changing.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  CString& Trim();
  CString& Trim(XCHAR ch);
  CString& Trim(const char* lpszTargets);
  CString& TrimLeft();
  CString& TrimLeft(XCHAR ch);
  CString& TrimLeft(const char* lpszTargets);
  CString& TrimRight();
  CString& TrimRight(XCHAR ch);
  CString& TrimRight(const char* lpszTargets);
  int Replace(XCHAR chOld, XCHAR chNew);
  int Replace(const char* lpszOld, const char* lpszNew);
  int Remove(XCHAR ch);
  int Insert(int nIndex, XCHAR ch);
  int Insert(int nIndex, const char* psz);
  int Delete(int nIndex, int nCount = 1);
  void Truncate(int nNewLength);
  void Append(const char* psz) { m_s += psz ? psz : ""; }
  void AppendChar(XCHAR ch);

  // Comparing: Compare is code-point order; CompareNoCase folds case first.
  int Compare(const char* psz) const;
  int CompareNoCase(const char* psz) const;
  int Collate(const char* psz) const { return Compare(psz); }
  int CollateNoCase(const char* psz) const { return CompareNoCase(psz); }

  // Formatting with a printf format, locale-independent ("." decimal point).
  template <class... Args>
  void Format(const char* fmt, const Args&... args) {
    m_s = FormatRaw(fmt, Pass(args)...);
  }
  template <class... Args>
  void AppendFormat(const char* fmt, const Args&... args) {
    m_s += FormatRaw(fmt, Pass(args)...);
  }
  template <class... Args>
  static CString Formatted(const char* fmt, const Args&... args) {
    return CString(FormatRaw(fmt, Pass(args)...));
  }
  // Formats with a catalogue text by id (the resource library's string table).
  // A text whose conversions do not take exactly these arguments is not used:
  // the id written as text stands in (empty when the catalogue has no text).
  template <class... Args>
  void Format(UINT nFormatId, const Args&... args) {
    static constexpr char kKinds[] = {ArgKind<Args>()..., '\0'};
    m_s = FormatRaw(CatalogueFormat(nFormatId, kKinds).c_str(), Pass(args)...);
  }

  // Loads text nID of the string catalogue; false (and empty) when it has none.
  bool LoadString(UINT nID);

  CString& operator=(const char* psz) {
    m_s = psz ? psz : "";
    return *this;
  }
  CString& operator+=(const CString& s) {
    m_s += s.m_s;
    return *this;
  }
  CString& operator+=(const char* psz) {
    m_s += psz ? psz : "";
    return *this;
  }
  CString& operator+=(char ch) {
    AppendChar(static_cast<unsigned char>(ch));
    return *this;
  }
  CString& operator+=(XCHAR ch) {
    AppendChar(ch);
    return *this;
  }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
  friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
  friend CString operator+(const char* a, const CString& b) { return CString(std::string(a ? a : "") + b.m_s); }
  friend CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const CString& a, XCHAR b) {
    CString r(a);
    r.AppendChar(b);
    return r;
  }

  friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
  friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
  friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_s <=> b.m_s; }

 private:
  // The kind of a format argument, as bFormatArgKinds (platform/resources.h) names them.
  template <class T>
  static constexpr char ArgKind() {
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, CString> || std::is_same_v<U, std::string> || std::is_same_v<U, const char*> ||
                  std::is_same_v<U, char*>) {
      return 's';
    } else if constexpr (std::is_floating_point_v<U>) {
      return 'f';
    } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
      return sizeof(U) <= 4 ? 'i' : 'l';
    } else {
      return '?';
    }
  }
  static std::string CatalogueFormat(UINT nFormatId, const char* pszKinds);

  template <class T>
  static decltype(auto) Pass(const T& v) {
    if constexpr (std::is_same_v<T, CString>) {
      return v.c_str();
    } else if constexpr (std::is_same_v<T, std::string>) {
      return v.c_str();
    } else {
      return v;
    }
  }
  static std::string FormatRaw(const char* fmt, ...);
  size_t ByteOffset(int nChar) const;  // byte offset of character nChar (clamped to the end)

  std::string m_s;
};

// Case folding of single characters shared by CString and the INI service.
char32_t TegvaldToLower(char32_t c);
char32_t TegvaldToUpper(char32_t c);

// Text-to-number conversions that ignore the process locale (atof/atoi semantics:
// leading blanks skipped, the leading number taken, 0 when there is none).
double dTextToDouble(const char* psz);
long lTextToLong(const char* psz);

template <>
struct std::hash<CString> {
  size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};

using LPCTSTR = const char*;
