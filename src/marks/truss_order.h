// Orderings of trusses and marks. All sort in place by selection with
// exchange: a later element that must come first changes places with the
// element at the current position, so equal keys keep their places only
// while no exchange moves them.
#pragma once

#include <functional>

#include "platform/collections.h"
#include "platform/tstring.h"

class CObArray;
class CRTruss;
class CVogDoc;

// By the position of end point 0 along the direction (degrees).
void vSortTrussesAlong(double dAngle, CObArray& trusses);
// Connector plates (CRPlate) by their own order: type, name, then their numbers.
void vSortPlates(CObArray& plates);

// The slope of a truss's designed chords (0 to 90 degrees); false when it has none.
using SlopeReader = std::function<bool(const CRTruss&, double&)>;
bool bReadChordSlope(const CRTruss& truss, double& dSlope);

// The working record of the design-batch order: two slots, each a mark with
// the kind and chord slope of its first truss.
class CRMarkOrderPair {
 public:
  CRMarkOrderPair(const CObArray& trusses, SlopeReader slope) : m_trusses(trusses), m_slope(std::move(slope)) {}
  // Fills the slot from the mark's first truss; false (slot unchanged) when
  // no truss carries the mark or its slope cannot be read.
  bool bTakeMark(int nSlot, const CString& sMark);
  // Slot 1 comes first: steeper by more than 0.1, then the smaller main
  // type, sub-type, and then unless its mark is greater (with case).
  bool bSecondFirst() const;
  void vTakeSecondSlot() { m_slot[0] = m_slot[1]; }
  const CString& sGetSlotMark(int nSlot) const { return m_slot[nSlot & 1].sMark; }

 private:
  struct Slot {
    short nMain = 0;
    short nSub = 0;
    double dSlope = 0;
    CString sMark;
  };
  const CObArray& m_trusses;
  SlopeReader m_slope;
  Slot m_slot[2];
};

// The marks of a batch for the design program, steepest first; marks without
// a truss or a readable slope are dropped. The trusses are the project's.
void vSortMarksForDesign(const CObArray& trusses, CStringArray& marks, const SlopeReader& slope = bReadChordSlope);
