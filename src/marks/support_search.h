// Which trusses of a project may give a truss a support or a record: the
// candidates of vGetCandidateTrusses whose plan shapes can meet the truss.
//
// Without an index every truss is tested against every other, which grows
// with the square of the project. While an operation over many trusses (a
// bracing run) holds a CRSupportSearchScope for the project, the trusses'
// plan boxes are kept in a grid of square cells, made when first asked, and
// a search looks only at the cells its box meets. The scope belongs to that
// operation: nothing is kept once it ends. Trusses appended meanwhile are
// tested one by one (the grid is made again once there are many); when the
// list changed otherwise the grid is made again. A truss whose ends move
// onto its links while the scope lasts (its outline made again) is told to
// the search through vNoteTrussShapeChanged: from then on every search tests
// it by its new box. Nothing else may move, turn or widen a truss while the
// scope lasts.
#pragma once

#include <initializer_list>
#include <memory>

#include "geometry/point.h"
#include "model/obarray.h"

class CRTruss;
class CVogDoc;

// An axis-parallel box in plan; empty until a point is added.
struct CRPlanBox {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool bEmpty = true;
  void vAdd(const CGPoint& p);
  void vGrow(double d);
  bool bMeets(const CRPlanBox& o) const { return !(o.x0 > x1 || o.x1 < x0 || o.y0 > y1 || o.y1 < y0); }
  // The same corners (bit for bit) and emptiness.
  bool bSameAs(const CRPlanBox& o) const;
  // Every coordinate a number within the range the grid keeps precise.
  bool bUsable() const;
};

// The box around every point of the truss's plan shape that a support or
// record test reads: its ends, outer ends, outline and side corners (linked
// or not) and enclosing rectangle, widened by its ply thickness.
CRPlanBox boxGetPlanShape(const CRTruss& truss);

class CRSupportSearchScope {
 public:
  explicit CRSupportSearchScope(CVogDoc& doc);
  ~CRSupportSearchScope();
  CRSupportSearchScope(const CRSupportSearchScope&) = delete;
  CRSupportSearchScope& operator=(const CRSupportSearchScope&) = delete;

  class CIndex;

 private:
  CVogDoc& m_doc;
  std::unique_ptr<CIndex> m_pIndex;
  friend CIndex* pSupportIndexOf(CVogDoc& doc);
};

// The candidates of vGetCandidateTrusses (its rule and its order) that may
// matter to the truss: those whose plan shape box meets `box`, and those of
// `related` (links, recorded carriers) that are candidates. Without a scope
// over the project: every candidate, as vGetCandidateTrusses gives them.
void vGetCandidateTrussesNear(CVogDoc& doc, const CRTruss& truss, const CRPlanBox& box,
                              std::initializer_list<const CObject*> related, CObArray& out);
// The candidates of vGetCandidateTrusses among `related` only, in the
// project's order (each once).
void vGetRelatedCandidates(CVogDoc& doc, const CRTruss& truss, std::initializer_list<const CObject*> related,
                           CObArray& out);
// True while a scope is open on the project.
bool bSupportSearchOpen(CVogDoc& doc);
// The truss's plan shape may have changed (its ends moved onto its links):
// while a scope is open on the project the search takes its new box. Nothing
// without a scope.
void vNoteTrussShapeChanged(CVogDoc& doc, const CRTruss& truss);
// The first place of the object in the project's truss list, -1 when it is
// not there.
int nGetTrussPlace(CVogDoc& doc, const CObject* o);
