// CRPntBuffer: what the last drawing pass of a plan view drew, as typed
// primitives with their owners. Snapping, picking, rectangle selection and the
// drawing's extents search it instead of the model.
//
// Each primitive is recorded with the drawing context's colour index as its
// kind; a few kinds play fixed roles in searches:
//   structural (the only kinds taken with search flag 0x10): 1 2 5 10 12 14 18 21 25 26 31
//   6: no end points or midpoints, no height in intersections, no extent, loses picking ties
//   7: rejected with flag 8;  20, 28: rejected with flag 8
//   9 15 19 29: taken only when picking (flag 4)
//   12, 13: in a picking tie a 13 replaces a 12
//   17: height 0, no height in intersections, no extent
//   19, 28: picked only when named in the kind list; never in rectangle selections
//   27: no extent, never picked, loses picking ties
//   33 (the background pass): never picked
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/rect.h"
#include "platform/collections.h"
#include "platform/types.h"

class CDocument;
class CRObject;

// The kind the layout grid records its lines with (kind 27 above).
inline constexpr short kPntKindGrid = 27;

// One recorded primitive.
struct CRPntBufItem {
  enum : short { kCleared = 0, kSegment = 1, kArc = 2, kCircle = 3, kMark = 4 };

  short nShape = kCleared;      // a mark is a two-point segment without midpoint
  short nKind = 0;              // the colour index it was drawn with
  int nUsed = 0;                // 1 when filled by a recording
  CRObject* pObject = nullptr;  // owner; null for highlighted drawings and the background pass
  CGPoint P1, P2;  // segment and mark: the ends (a segment with P1.x <= P2.x); arc: start and end; circle: the centre
  CGPoint centre;  // arc and circle
  double radius = 0.0;
};

// Search flags of CRPntBuffer::bFindNearest.
enum : int {
  PNTBUF_SNAP = 0x01,        // offer end points, midpoints and intersections as the snap mode allows
  PNTBUF_WINDOW = 0x02,      // only primitives in or crossing the pick box, which shrinks to every better candidate
  PNTBUF_PICK = 0x04,        // picking: pick-only kinds, no kinds 27 and 33, picking ties
  PNTBUF_NO_7_20_28 = 0x08,  // reject kinds 7, 20 and 28
  PNTBUF_STRUCTURAL = 0x10,  // structural kinds only; keeps the snap detail
  PNTBUF_KIND_LIST = 0x20,   // kinds of the kind list only
};

// How a snapped point was found (the snap detail).
enum : short { SNAPHOW_NONE = 0, SNAPHOW_NEAREST = 1, SNAPHOW_MID = 2, SNAPHOW_END = 3, SNAPHOW_INTERSECTION = 4 };

class CRPntBuffer {
 public:
  using Filter = bool (*)(const CRPntBufItem& item, int nUser);

  CRPntBuffer();
  // Copies the entries, the filter and the document; the kind list starts empty.
  CRPntBuffer(const CRPntBuffer& other);
  CRPntBuffer& operator=(const CRPntBuffer&) = delete;

  // The project of the view the buffer records for: its snap and pick modes
  // and its layout grid steer the searches. Without one the searches use a
  // new project's snap mode, no pick box and no grid.
  void vSetDoc(CDocument* pDoc) { m_pDoc = pDoc; }
  CDocument* pGetDoc() const { return m_pDoc; }

  // Recording.
  void vAddSeg(short nKind, CRObject* pObject, const CGPoint& a, const CGPoint& b);
  // The polygon's sides, each as vAddSeg adds it, the last closing it.
  void vAddPolygon(short nKind, CRObject* pObject, const CGPoint* pPoints, int nCount);
  void vAddKind4(short nKind, CRObject* pObject, const CGPoint& a, const CGPoint& b);
  void vAddArc(short nKind, CRObject* pObject, const CGPoint& start, const CGPoint& end, const CGPoint& centre,
               double radius);
  void vAddCircle(short nKind, CRObject* pObject, const CGPoint& centre, double radius);
  void vClear();
  // Entries recorded before (by an earlier pass of the same drawing), added
  // as they were.
  void vAppend(const CRPntBufItem* pItems, int nCount);
  // Copies of the entries from nFirst on, for a later vAppend.
  std::vector<CRPntBufItem> ItemsFrom(int nFirst) const;
  // Entries kept by whoever recorded them, unchanged since: nStamp names
  // those contents (from NewKeptStamp, so no other contents had it), nFirst
  // is where these begin in them. When the filling before this one, since
  // the last clear, put the same entries at this place and nothing has
  // written there since, they are taken as they lie: a replayed paint hands
  // the buffer tens of thousands of entries it already holds, and copying
  // them was a fifth of that paint. Otherwise added as vAppend adds them.
  void vAppendKept(const CRPntBufItem* pItems, int nCount, std::uint64_t nStamp, int nFirst);
  static std::uint64_t NewKeptStamp();
  // The entries from nFirst to the count are now kept elsewhere under
  // nStamp, from their first on: a vAppendKept of them at this place in the
  // next filling finds them where they lie.
  void vNameKept(int nFirst, std::uint64_t nStamp);
  bool bRemoveLast();
  void vAddKind(WORD nKind);
  void vClearKinds();
  void vSetFilter(Filter pfnFilter, int nUser);

  int nGetCount() const { return m_nUsed; }
  int nGetAllocated() const { return static_cast<int>(m_entries.size()); }
  // Entry i of the recorded ones (0 .. count - 1); raises CInvalidArgException outside.
  const CRPntBufItem& GetItem(int i) const;

  // Searches. Distances are measured in x and y only.
  bool bFindNearest(const CGPoint& q, CGPoint& p1, CGPoint& p2, CGPoint& pnt, CRObject*& pObject, int nFlags);
  // Snapping of entered points (flags 0x0B), then the layout grid and the pick box.
  bool bSnapPnt(const CGPoint& q, CGPoint& snapped);
  // Snapping to structural kinds (flags 0x1B); pnt becomes the snapped point, nHow how it was found.
  bool bSnapStructural(CGPoint& pnt, short& nHow);
  // Snapping restricted to the kind list (flags 0x2F).
  bool bSnapToKinds(const CGPoint& q, CGPoint& snapped);
  // The two points of the primitive nearest to q (flags 0x08).
  bool bNearestSegment(const CGPoint& q, CGPoint& p1, CGPoint& p2);
  // Picking of the listed kinds (flags 0x27); true only for an object with a class code.
  bool bFindObjAt(const CGPoint& q, CRObject*& pObject, short& nClassCode);
  // Picking of every pickable kind (flags 0x07), with or without the pick box.
  bool bPickObjAt(const CGPoint& q, bool bAnywhere, CRObject*& pObject, short& nClassCode);
  // The detail of the last structural snap; the partner's values only for an intersection.
  void vGetSnapDetail(double& dDist, CGPoint& pnt, CGPoint& p1, CGPoint& p2, CRObject*& pObject, CGPoint& partnerP1,
                      CGPoint& partnerP2, CRObject*& pPartner) const;
  short nGetSnapHow() const { return m_nSnapHow; }
  // R = Q, or with the perpendicular snap bit the foot from F onto the entry found last.
  void vPerpSnap(const CGPoint& from, const CGPoint& q, CGPoint& r) const;
  // Objects owning a segment with an end at the point (within 0.001 in x and y).
  bool bObjectsAtEnd(const CGPoint& pnt, bool bUseKindList, CObArray& objects) const;
  // Objects owning a segment that crosses the line.
  void vCollectCrossing(const CGLine& line, CObArray& objects) const;
  // nMode 1 crossing, 0 window. Objects taken that are selected already leave
  // the selection (into removed); the others join it (into added).
  bool bSelectInRect(int nMode, const CGRect& rect, CObArray& selection, CObArray& removed, CObArray& added,
                     bool bUseKindList) const;
  bool bObjectsInRect(int nMode, const CGRect& rect, CObArray& selection) const;
  bool bGetExtent(CGRect& extent) const;
  void vRotateAll(const CGPoint& centre, double dAngle);

 private:
  // A fresh entry of that shape, kind and owner, its points at p1 and p2.
  CRPntBufItem& NewEntry(short nShape, short nKind, CRObject* pObject, const CGPoint& p1, const CGPoint& p2);
  bool bPassesKindList(short nKind) const;
  bool bInKindList(short nKind) const;
  bool bAccepts(const CRPntBufItem& e, int nFlags) const;
  void vResetSnapDetail();

  std::vector<CRPntBufItem> m_entries;  // allocated in advance, reused between passes
  int m_nUsed = 0;
  // Where kept entries were appended: those of this filling, in their order,
  // and those of the filling before. Entries are written only at the count,
  // so entries [0, m_nWritten) and [0, m_nUsed) are the ones written since
  // the last clear; a run of the filling before that lies beyond both is as
  // that filling left it.
  struct CKeptRun {
    int nAt = 0;
    int nCount = 0;
    std::uint64_t nStamp = 0;
    int nFirst = 0;
  };
  std::vector<CKeptRun> m_keptRuns;
  std::vector<CKeptRun> m_lastKeptRuns;
  size_t m_nNextLastRun = 0;
  int m_nWritten = 0;
  CArray<WORD> m_kinds;
  Filter m_pfnFilter = nullptr;
  int m_nFilterUser = 0;
  int m_nLastFound = -1;
  // Snap detail of the last successful search with flag 0x10.
  short m_nSnapHow = SNAPHOW_NONE;
  int m_nSnapEntry = -1;
  int m_nSnapPartner = -1;
  CGPoint m_pntSnap;
  double m_dSnapDist = 0.0;
  CDocument* m_pDoc = nullptr;
};

// R = Q; with the orthogonal snap bit of the document (a new document's
// snap word without one), R keeps the x of A for directions strictly between
// 45 and 135 or 225 and 315 degrees, else its y.
void vOrthoSnap(CDocument* pDoc, const CGPoint& a, const CGPoint& q, CGPoint& r);
