/*
 * Finds a free name by taking apart the names in use and filling the pattern's placeholder with
 * the first value not taken. sGetFreeName sends each name through nMatchNamePattern, gathers the
 * middle parts of those that match and hands them to the number or the letter search. The two
 * arrays it fills run in parallel, one kind for each middle part. Names that do not fit the
 * pattern play no part.
 */
#include "util/namemaker.h"

#include <set>
#include <string>

#include "util/host.h"

namespace {

// The design code whose marks may carry a trailing "b".
constexpr int kUkCode = 3;

bool bIsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool bAll(const CString& text, bool (*pTest)(char32_t)) {
  for (const char32_t c : text.ToUtf32()) {
    if (!pTest(c)) return false;
  }
  return true;
}

}  // namespace

int nGetPlaceholderKind(const CString& pattern, int& nPos) {
  const int nNumber = pattern.Find('%');
  const int nLetter = pattern.Find('&');
  if (nNumber < 0 && nLetter < 0) {
    nPos = -1;
    return kNoPlaceholder;
  }
  // Only the first placeholder counts: in "A&%" the "&" at position 1 is filled and the "%" stays
  // as plain text.
  if (nLetter < 0 || (nNumber >= 0 && nNumber < nLetter)) {
    nPos = nNumber;
    return kNumberPlaceholder;
  }
  nPos = nLetter;
  return kLetterPlaceholder;
}

int nMatchNamePattern(const CString& name, const CString& pattern, CString& middle, const CDocument* pDoc) {
  CString plain = pattern;
  plain.Remove('#');
  int nPos = -1;
  const int nKind = nGetPlaceholderKind(plain, nPos);
  if (nKind == kNoPlaceholder) return 0;
  const CString prefix = plain.Left(nPos);
  const CString suffix = plain.Mid(nPos + 1);
  const int nMiddle = name.GetLength() - prefix.GetLength() - suffix.GetLength();
  // Prefix and suffix must not share characters of the name: "ABA" against "AB%BA" gives 3 - 2 - 2
  // = -1.
  if (nMiddle < 0) return 0;
  if (name.Left(prefix.GetLength()).CompareNoCase(prefix) != 0 || name.Right(suffix.GetLength()) != suffix) return 0;
  CString part = name.Mid(prefix.GetLength(), nMiddle);
  // With design code 3, "12b" counts as 12, so 12 is not handed out again. A lone "b" stays, as it
  // is a letter sequence itself.
  if (part.GetLength() > 1 && part.GetAt(part.GetLength() - 1) == 'b' && pDoc &&
      DocServices().nGetDesignCode(pDoc) == kUkCode) {
    part.Truncate(part.GetLength() - 1);
  }
  // bAll answers true for an empty text, so an empty middle part has to be refused before it.
  if (part.IsEmpty()) return 0;
  const bool bMatches = nKind == kNumberPlaceholder ? bAll(part, [](char32_t c) { return c >= '0' && c <= '9'; })
                                                    : bAll(part, bIsAsciiLetter);
  if (!bMatches) return 0;
  middle = part;
  return nKind;
}

// Without a document the letters are small and no trailing "b" is dropped from the names in use.
CRNameMaker::CRNameMaker(const CDocument* pDoc)
    : m_pDoc(pDoc), m_bCapitals(pDoc && DocServices().nGetCommonShort(pDoc, 69) != 0 ? TRUE : FALSE) {}

CString CRNameMaker::sGetFreeName(const CString& pattern, const CStringArray& namesInUse) const {
  CArray<int> kinds;
  CStringArray middles;
  for (const CString& name : namesInUse) {
    CString middle;
    const int nKind = nMatchNamePattern(name, pattern, middle, m_pDoc);
    if (nKind == kNoPlaceholder) continue;
    kinds.Add(nKind);
    middles.Add(middle);
  }
  int nPos = -1;
  switch (nGetPlaceholderKind(pattern, nPos)) {
    case kNumberPlaceholder:
      return CString::Formatted("%s%d%s", pattern.Left(nPos), nFirstFreeNumber(kinds, middles), pattern.Mid(nPos + 1));
    case kLetterPlaceholder:
      return pattern.Left(nPos) + sFirstFreeLetters(kinds, middles) + pattern.Mid(nPos + 1);
    default:
      return pattern;
  }
}

int CRNameMaker::nFirstFreeNumber(const CArray<int>& kinds, const CStringArray& middles) const {
  std::set<long> taken;
  for (int i = 0; i < kinds.GetSize() && i < middles.GetSize(); ++i) {
    if (kinds[i] == kNumberPlaceholder) taken.insert(lTextToLong(middles[i]));
  }
  // With 1, 2 and 4 taken the result is 3.
  int n = 1;
  while (taken.count(n)) ++n;
  return n;
}

CString CRNameMaker::sFirstFreeLetters(const CArray<int>& /*kinds*/, const CStringArray& middles) const {
  // Middle parts of either kind count.
  std::set<std::u32string> taken;
  for (const CString& middle : middles) {
    CString lower = middle;
    taken.insert(lower.MakeLower().ToUtf32());
  }
  CString candidate = m_bCapitals ? "A" : "a";
  for (;;) {
    CString lower = candidate;
    if (!taken.count(lower.MakeLower().ToUtf32())) return candidate;
    candidate = sNextLetters(candidate);
  }
}

CString CRNameMaker::sNextLetters(const CString& letters) const {
  if (letters.IsEmpty()) return m_bCapitals ? "A" : "a";
  std::u32string s = letters.ToUtf32();
  // Carries from the right, each letter keeping its case: "az" becomes "ba". When the carry passes
  // the first letter, a copy of that letter goes in front, so "zz" becomes "aaa".
  for (size_t i = s.size(); i-- > 0;) {
    if (s[i] == 'z' || s[i] == 'Z') {
      s[i] = s[i] == 'z' ? 'a' : 'A';
      if (i == 0) s.insert(s.begin(), s[0]);
      continue;
    }
    ++s[i];
    break;
  }
  return CString::FromUtf32(s);
}
