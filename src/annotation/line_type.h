// The project's user line types: kind (the drawing context's patterns 0 to 5)
// and dash, gap and dot lengths in model units. Drawing objects name one by
// its index in the project's table.
#pragma once

#include "model/draw_link.h"
#include "model/obarray.h"
#include "model/object.h"

class CRUserLineType : public CRObject {
  DECLARE_SERIAL(CRUserLineType)

 public:
  // Dashed, dash 20, gap 20, no dot.
  CRUserLineType() = default;
  CRUserLineType(int nKind, int nDash, int nGap, int nDot)
      : m_nKind(nKind), m_nDash(nDash), m_nGap(nGap), m_nDot(nDot) {}

  // Dash, gap, dot, kind: four 32-bit integers.
  void Serialize(CArchive& ar) override;
  CRLineTypeValues GetValues() const;

  int m_nKind = 1;
  int m_nDash = 20;
  int m_nGap = 20;
  int m_nDot = 0;
};

// The project's table; the project owns its elements.
class CRLineTypeAr : public CRObAr {
  DECLARE_SERIAL(CRLineTypeAr)

 public:
  CRLineTypeAr() = default;
  ~CRLineTypeAr() override;
  CRLineTypeAr(const CRLineTypeAr&) = delete;
  CRLineTypeAr& operator=(const CRLineTypeAr&) = delete;

  CRUserLineType* pGetType(int i) const;
  // The index of the first entry with all four values; a new entry appended when none has them.
  int nFindOrAdd(int nKind, int nDash, int nGap, int nDot);
  // Deletes the elements and fills the table with copies of the source's.
  void vCopyFrom(const CRLineTypeAr& source);
  // Deletes every element and empties the table.
  void vRemoveAll();
  // The nine entries every project older than version 240 gets.
  void vSetDefaults();

  // Count and each line type with its class (version 240 on); older files
  // hold none and get the default table.
  void Serialize(CArchive& ar) override;
};

// Entry n of the document's table; false outside it (the drawing link's source).
class CVogDoc;
bool bGetDocLineTypeValues(CVogDoc& doc, int nIndex, CRLineTypeValues& values);
