// Marks of trusses that were cut into pieces, the record that watches marks
// across an edit, and cutting trusses at a beam truss.
#pragma once

#include <vector>

#include "model/obarray.h"
#include "platform/tstring.h"

class CRTruss;
class CVogDoc;

// Watches the marks of trusses across an edit: a truss whose mark changed and
// that lost its design files (it had a design status and has none now) takes
// the project's design records again and drops its read-back members.
class CRChangedLittra {
 public:
  CRChangedLittra(CVogDoc* pDoc, const CObArray& trusses);
  ~CRChangedLittra();
  CRChangedLittra(const CRChangedLittra&) = delete;
  CRChangedLittra& operator=(const CRChangedLittra&) = delete;
  // Appends every truss of the list (repeats included).
  void vAddTrusses(const CObArray& trusses);
  // Appends the truss unless it is watched already.
  void vAddTruss(CRTruss* pTruss);

 private:
  struct Data {
    int nStatus;
    CString sMark;
  };
  CVogDoc* m_pDoc;
  std::vector<CRTruss*> m_trusses;
  std::vector<Data> m_data;
};

// At most one truss, or every plan length within 1 of the first's.
bool bSameLengths(const CObArray& trusses);
// A new mark for a type index among the document's trusses.
CString sMakeMarkInDoc(CVogDoc& doc, int nTypeIndex);
// Each truss its own new mark for its own type, one after the other.
void vGiveOwnMarks(CVogDoc& doc, const CObArray& trusses);
// Each truss its own new mark, as vGiveOwnMarks, keeping the design it had:
// the design files of its design name (exchange and design-program project
// file) are copied to the new mark's names before the truss takes the mark.
void vMakeUnique(CVogDoc& doc, const CObArray& trusses);
// One new mark for the first truss's type on every truss.
void vGiveCommonMark(CVogDoc& doc, const CObArray& trusses);
// The marking after trusses were split over walls: re-typed trusses share a
// new mark of kind (5, 0), new pieces get marks of their own, and of the cut
// trusses of a mark only the first keeps it, and only when the whole mark was cut.
void vMarkAfterWallSplit(CVogDoc& doc, const CObArray& cut, const CObArray& changedKind, const CObArray& added);
// Of parallel lists of old marks and the trusses that had them: the current
// mark of the first truss that had the truss's mark and has its length within 1.
bool bFindMarkOfSameLength(const CStringArray& oldMarks, const CObArray& trusses, const CRTruss& truss, CString& sMark);
// The marking after splitting at points or at a beam; pieces[i] are the new pieces of cut truss i.
void vMarkPieces(CVogDoc& doc, const CObArray& cut, const CObArray& pieces, const std::vector<CObArray>& piecesOf);

// Cuts the trusses that cross the beam truss at its line: an end within 200 of
// the crossing is only moved onto it and linked to the beam; otherwise the
// part beyond the beam becomes a new truss, and both are linked to the beam.
// The new trusses, in order.
std::vector<CRTruss*> SplitTrussesAtBeam(CVogDoc& doc, const CObArray& trusses, CRTruss& beam);
