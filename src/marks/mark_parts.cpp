/*
 * A mark is taken apart around its last run of digits, and its number is stepped up or down from
 * there. Marks without digits count in letters instead, where the last letter acts as the number.
 * Whole marks step with a carry through their letters, while a separate number part steps without
 * one. The renaming check works on two lists paired by index and looks up the marks already in use
 * among the trusses.
 */
#include "marks/mark_parts.h"

#include <cstdlib>

#include "marks/mark_lookup.h"

namespace {

bool bDigit(CString::XCHAR c) { return c >= '0' && c <= '9'; }
bool bLower(int c) { return c >= 'a' && c <= 'z'; }
bool bUpper(int c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

void vSplitLitt(const CString& sMark, CString& sPrefix, CString& sNumber, CString& sSuffix) {
  // The outputs are cleared first, so none of them may be the string passed as the mark.
  sPrefix = sNumber = sSuffix = CString();
  const int n = sMark.GetLength();
  if (n == 0) return;
  int k = n - 1;
  while (k >= 0 && !bDigit(sMark.GetAt(k))) --k;
  // Without a digit the last character is the number: AB gives A and B. With digits the last run
  // counts: A1B23c gives A1B, 23 and c.
  if (k < 0) {
    sPrefix = sMark.Left(n - 1);
    sNumber = sMark.Mid(n - 1);
    return;
  }
  sSuffix = sMark.Mid(k + 1);
  int nStart = k;
  while (nStart > 0 && bDigit(sMark.GetAt(nStart - 1))) --nStart;
  sNumber = sMark.Mid(nStart, k - nStart + 1);
  sPrefix = sMark.Left(nStart);
}

bool bHasDigit(const CString& sText) {
  for (int i = 0; i < sText.GetLength(); ++i)
    if (bDigit(sText.GetAt(i))) return true;
  return false;
}

CString sNextNumber(const CString& sNumber) {
  if (sNumber.IsEmpty()) return sNumber;
  // Leading zeros are lost: 007 becomes 8.
  if (bHasDigit(sNumber)) return CString::Formatted("%d", atoi(sNumber.c_str()) + 1);
  CString s = sNumber;
  const int nLast = s.GetLength() - 1;
  CString::XCHAR c = s.GetAt(nLast);
  // The last letter wraps without a carry, so Az becomes Aa; vAddToLetters is the one that
  // carries.
  if (c == 'z')
    c = 'a';
  else if (c == 'Z')
    c = 'A';
  else
    ++c;
  s.SetAt(nLast, c);
  return s;
}

bool bIsFirstNumber(const CString& sNumber) {
  if (bHasDigit(sNumber)) return atoi(sNumber.c_str()) < 2;
  if (sNumber.IsEmpty()) return true;
  const CString::XCHAR c = sNumber.GetAt(sNumber.GetLength() - 1);
  return c == 'a' || c == 'A';
}

CString sShiftLitt(const CString& sMark, int nStep) {
  if (bHasDigit(sMark)) {
    CString sPre, sNum, sSuf;
    vSplitLitt(sMark, sPre, sNum, sSuf);
    // T9b shifted by 2 gives T11b; the suffix stays and the number is written without padding.
    return CString::Formatted("%s%i%s", sPre.c_str(), atoi(sNum.c_str()) + nStep, sSuf.c_str());
  }
  CString s = sMark;
  if (!s.IsEmpty()) vAddToLetters(s, nStep, s.GetLength() - 1);
  return s;
}

void vAddToLetters(CString& sText, int nStep, int nPos) {
  while (true) {
    if (nPos < 0) {
      // The carry ran past the first character: a new first letter in the
      // case of the old one.
      const bool bUp = !sText.IsEmpty() && bUpper(static_cast<int>(sText.GetAt(0)));
      sText = CString(static_cast<CString::XCHAR>(bUp ? 'A' : 'a')) + sText;
      return;
    }
    const int c = static_cast<int>(sText.GetAt(nPos));
    // Characters outside 7-bit ASCII count as neither letter nor digit.
    int r = c + nStep;
    if (c < 128) r = static_cast<signed char>(static_cast<unsigned char>(c + nStep)) & 0xFF;
    const bool bWasLower = bLower(c), bWasUpper = bUpper(c);
    // A letter that stays a letter of its case ends the loop, and so does a non-letter, which
    // takes the step without a carry.
    if ((bWasLower && bLower(r)) || (bWasUpper && bUpper(r)) || (!bWasLower && !bWasUpper)) {
      sText.SetAt(nPos, static_cast<CString::XCHAR>(r));
      return;
    }
    // One shift of 26 brings the letter back for steps of up to 26 either way, and a carry of 1
    // goes to the character before. AZ plus 1 gives BA, and Z plus 1 gives AA.
    if (nStep > 0) {
      r -= 26;
      nStep = 1;
    } else {
      r += 26;
      nStep = -1;
    }
    sText.SetAt(nPos, static_cast<CString::XCHAR>(r));
    --nPos;
  }
}

short nCountText(const CString& sText, const CStringArray& texts) {
  short n = 0;
  for (const CString& s : texts)
    if (s.CompareNoCase(sText) == 0) ++n;
  return n;
}

bool bValidRenaming(const CStringArray& oldMarks, const CStringArray& newMarks, const CObArray& trusses) {
  for (int i = 0; i < oldMarks.GetSize() && i < newMarks.GetSize(); ++i) {
    if (nCountText(oldMarks[i], oldMarks) > 1) return false;
    // A new mark that some truss already carries is accepted when it is itself being renamed and
    // is given out just once. Swapping A1 and A2 therefore passes, but A1 to A2 fails while A2 is
    // not among the old marks.
    if (bContainsMark(trusses, newMarks[i]) &&
        (nCountText(newMarks[i], oldMarks) == 0 || nCountText(newMarks[i], newMarks) > 1))
      return false;
  }
  return true;
}
