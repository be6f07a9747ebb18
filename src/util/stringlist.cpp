/*
 * Splits, joins, searches, replaces and sorts texts and lists. The byte-wise functions work on the
 * string's own bytes, while those that ignore case go through UTF-32, so their positions count
 * code points. Results are appended to the caller's array or reordered in place; nParseNumberList
 * empties its array first, and vTokenize does so on request. nParseNumberList builds on
 * vSplitString, once for the commas and again for each range.
 */
#include "util/stringlist.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

std::u32string LowerU32(const CString& text) {
  std::u32string s = text.ToUtf32();
  // One code point becomes one code point, so indexes into the lowered text fit the original;
  // sReplaceNoCase depends on this.
  for (char32_t& c : s) c = TegvaldToLower(c);
  return s;
}

void TrimRightBlanks(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace

void vSplitString(const CString& text, const CString& separator, CStringArray& pieces) {
  const std::string& s = text.str();
  const std::string& sep = separator.str();
  if (sep.empty()) {
    pieces.Add(text);
    return;
  }
  size_t start = 0;
  for (size_t pos = s.find(sep); pos != std::string::npos; pos = s.find(sep, start)) {
    pieces.Add(CString(s.substr(start, pos - start)));
    start = pos + sep.size();
  }
  // Runs without a match too, so at least one piece is added even for an empty text.
  pieces.Add(CString(s.substr(start)));
}

void vTokenize(const CString& text, char separator, CStringArray& pieces, BOOL bClear) {
  if (bClear) pieces.RemoveAll();
  const std::string& s = text.str();
  size_t start = 0;
  while (start < s.size()) {
    while (start < s.size() && s[start] == ' ') ++start;
    // Only blanks were left after the last separator: "a; " gives "a" alone, while "a;;b" gives
    // "a", "" and "b".
    if (start >= s.size()) break;
    const size_t pos = s.find(separator, start);
    std::string piece = s.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
    TrimRightBlanks(piece);
    pieces.Add(CString(std::move(piece)));
    if (pos == std::string::npos) break;
    start = pos + 1;
  }
}

CString sJoinStrings(const CStringArray& items, const CString& separator) {
  std::string out;
  for (int i = 0; i < items.GetSize(); ++i) {
    if (i > 0) out += separator.str();
    out += items[i].str();
  }
  return CString(std::move(out));
}

void vTrimRightChar(CString& text, CString::XCHAR ch) { text.TrimRight(ch); }

CString sReplaceText(const CString& text, const CString& find, const CString& replacement) {
  const std::string& s = text.str();
  const std::string& f = find.str();
  if (f.empty()) return text;
  std::string out;
  size_t start = 0;
  for (size_t pos = s.find(f); pos != std::string::npos; pos = s.find(f, start)) {
    out.append(s, start, pos - start);
    out += replacement.str();
    // Goes on behind the match, so matches do not overlap: "aa" to "b" in "aaa" gives "ba".
    start = pos + f.size();
  }
  out.append(s, start, std::string::npos);
  return CString(std::move(out));
}

CString sReplaceFirst(const CString& text, const CString& find, const CString& replacement) {
  const std::string& s = text.str();
  const size_t pos = find.IsEmpty() ? std::string::npos : s.find(find.str());
  if (pos == std::string::npos) return text;
  std::string out = s;
  out.replace(pos, find.str().size(), replacement.str());
  return CString(std::move(out));
}

CString sReplaceNoCase(const CString& text, const CString& find, const CString& replacement) {
  if (find.IsEmpty()) return text;
  const std::u32string s = text.ToUtf32();
  const std::u32string lower = LowerU32(text);
  const std::u32string f = LowerU32(find);
  const std::u32string r = replacement.ToUtf32();
  std::u32string out;
  size_t start = 0;
  for (size_t pos = lower.find(f); pos != std::u32string::npos; pos = lower.find(f, start)) {
    out.append(s, start, pos - start);
    out += r;
    start = pos + f.size();
  }
  out.append(s, start, std::u32string::npos);
  return CString::FromUtf32(out);
}

int nFindNoCase(const CString& text, const CString& find) {
  const size_t pos = LowerU32(text).find(LowerU32(find));
  // An empty search text is found at 0.
  return pos == std::u32string::npos ? -1 : static_cast<int>(pos);
}

void vAddMultiString(const char* pszList, CStringArray& items) {
  if (!pszList) return;
  // Steps over the text and its closing zero; an empty text stops the loop, so a list with entries
  // must end in two zeros.
  for (const char* p = pszList; *p; p += std::char_traits<char>::length(p) + 1) items.Add(CString(p));
}

// Number lists name pages, rows and truss numbers; a range typed as
// "1-2000000000" must not fill memory, so the list stops growing here.
constexpr int kMaxParsedNumbers = 100000;

int nParseNumberList(const CString& text, CDWordArray& numbers) {
  numbers.RemoveAll();
  CStringArray pieces;
  vSplitString(text, ",", pieces);
  for (const CString& piece : pieces) {
    if (numbers.GetSize() >= kMaxParsedNumbers) break;
    if (piece.Find('-') < 0) {
      numbers.Add(static_cast<DWORD>(static_cast<int>(lTextToLong(piece))));
      continue;
    }
    CStringArray ends;
    vSplitString(piece, "-", ends);
    // Only the first and last ends count: "5-8" adds 5, 6, 7 and 8, and "8-5" adds nothing. As a
    // long long, n can step past the largest int, so a range ending there still stops.
    const long long first = static_cast<int>(lTextToLong(ends[0]));
    const long long last = static_cast<int>(lTextToLong(ends[ends.GetUpperBound()]));
    for (long long n = first; n <= last && numbers.GetSize() < kMaxParsedNumbers; ++n)
      numbers.Add(static_cast<DWORD>(n));
  }
  return numbers.GetSize();
}

void vSortUIntArray(CDWordArray& numbers) { std::sort(numbers.begin(), numbers.end()); }

void vSortStringPairs(CStringArray& values, CStringArray& keys) {
  if (values.GetSize() != keys.GetSize()) return;
  for (int i = 0; i < keys.GetSize(); ++i) {
    for (int j = i + 1; j < keys.GetSize(); ++j) {
      // Equal keys are not swapped with each other, yet their order can change when a smaller key
      // jumps over them, as with b, b, a.
      if (keys[j].Compare(keys[i]) < 0) {
        std::swap(keys[i], keys[j]);
        std::swap(values[i], values[j]);
      }
    }
  }
}

void vSortByReference(CStringArray& items, const CStringArray& reference) {
  const int count = items.GetSize();
  std::vector<int> ranks(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // A string missing from the reference gets count - 1, taken from the items. Items x, c, a, b
    // with reference a, b, c rank 3, 2, 0, 1 and come out as a, b, c, x.
    int rank = count - 1;
    for (int r = 0; r < reference.GetSize(); ++r) {
      if (reference[r] == items[i]) {
        rank = r;
        break;
      }
    }
    ranks[static_cast<size_t>(i)] = rank;
  }
  for (int i = 0; i < count; ++i) {
    int best = i;
    for (int j = i + 1; j < count; ++j) {
      if (ranks[static_cast<size_t>(j)] < ranks[static_cast<size_t>(best)]) best = j;
    }
    if (best != i) {
      // Both arrays must move together, or the ranks would no longer belong to their strings.
      std::swap(items[i], items[best]);
      std::swap(ranks[static_cast<size_t>(i)], ranks[static_cast<size_t>(best)]);
    }
  }
}

int nFindPtrIndex(const CObArray& objects, const CObject* pObject) { return objects.Find(pObject); }

CString sListPart(const CString& sList, int n) {
  CString s = sList;
  for (int i = 0; i < n; ++i) {
    const int k = s.Find('|');
    // Each pass cuts one part off the front; part 1 of "a|b|c" is "b", and part 3 runs out of
    // separators here.
    if (k < 0) return CString();
    s = s.Mid(k + 1);
  }
  const int k = s.Find('|');
  return k < 0 ? s : s.Left(k);
}
