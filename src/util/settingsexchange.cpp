/*
 * Reads two numbers from one text and keeps flags in the project archive; the three vSerializeBool
 * overloads share one template, so each writes the same int.
 */
#include "util/settingsexchange.h"

namespace {

template <class T>
void vStoreOrLoadFlag32(CArchive& ar, T& value) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(value ? 1 : 0);
    return;
  }
  int nStored = 0;
  ar >> nStored;
  value = nStored != 0 ? 1 : 0;
}

}  // namespace

void vSplitNumberPair(const CString& text, char separator, double dDefault1, double dDefault2, double& dFirst,
                      double& dSecond) {
  dFirst = dDefault1;
  dSecond = dDefault2;
  if (text.IsEmpty()) return;
  const int nPos = text.Find(static_cast<CString::XCHAR>(static_cast<unsigned char>(separator)));
  if (nPos < 0 || nPos == text.GetLength() - 1) {
    dFirst = dTextToDouble(text);
    return;
  }
  // With the separator in front, as in ";3", nothing is read for the first number and its default
  // stays.
  if (nPos > 0) dFirst = dTextToDouble(text.Left(nPos));
  dSecond = dTextToDouble(text.Mid(nPos + 1));
}

void vSerializeBool(CArchive& ar, bool& bValue) { vStoreOrLoadFlag32(ar, bValue); }

void vSerializeBool(CArchive& ar, BOOL& bValue) { vStoreOrLoadFlag32(ar, bValue); }

void vSerializeBool(CArchive& ar, BYTE& bValue) { vStoreOrLoadFlag32(ar, bValue); }
