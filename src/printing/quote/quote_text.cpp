/*
 * Turns the project's roof lines into a plain-text table: the rows are loaded into a temporary
 * CRCalcRoofTable, each row with a kind is padded into three columns, and the finished text is
 * wrapped in a tag on request.
 */
#include "printing/quote/quote_text.h"

#include "document/vogdoc.h"
#include "printing/frame/list_texts.h"
#include "printing/quote/quote_measure.h"
#include "printing/quote/quote_tables.h"
#include "printing/records/quotation.h"
#include "util/format.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

// Left-aligned in a field of the width, cut when longer.
CString sLeft(const CString& s, int nWidth) {
  CString t = s.GetLength() > nWidth ? s.Left(nWidth) : s;
  while (t.GetLength() < nWidth) t += " ";
  return t;
}

// Unlike sLeft this never cuts: a figure wider than its column keeps all its digits and pushes the
// rest of the line to the right.
CString sRight(const CString& s, int nWidth) {
  CString t = s;
  while (t.GetLength() < nWidth) t = " " + t;
  return t;
}

// The line's description, or the kind's name when it has none.
CString sDescription(const CRQuoRoof& r) {
  if (!r.m_sName.IsEmpty()) return r.m_sName;
  CStringArray names;
  vGetQuoRoofTypeNames(names);
  const int n = r.nGetTypeIndex();
  // An index outside the list of names gives an empty description.
  return n >= 0 && n < names.GetSize() ? names[n] : CString();
}

}  // namespace

namespace {

CString sRoofLines(const CRCalcRoofTable& roof) {
  CString s = sLeft(sLoadString(kIdsQuoListDescription), 30) + " " + sRight(sLoadString(kIdsQuoListQuantity), 14) +
              " " + sRight(sLoadString(kIdsQuoListPrice), 12) + kLineEnd;
  for (int i = 0; i < roof.nGetCount(); ++i) {
    const CRQuoRoof& r = roof.Row(i);
    // Index 0 marks an emptied line, which has nothing to print.
    if (r.nGetTypeIndex() == 0) continue;
    s += sLeft(sDescription(r), 30) + " " +
         sRight(sFormatFixed(r.dGetTotalQuantity(roof.Measured()), 2) + " " + r.sGetUnit(), 14) + " " +
         sRight(sFormatFixed(roof.dPrice(i), 2), 12) + kLineEnd;
  }
  return s;
}

}  // namespace

CString sQuoRoofListText(CVogDoc& doc, bool bFixedFont) {
  CRCalcRoofTable roof;
  roof.vLoad(doc);
  const CString s = sRoofLines(roof);
  return bFixedFont ? sWrapInTag("FIXEDFONT", s, kLineEnd) : s;
}
