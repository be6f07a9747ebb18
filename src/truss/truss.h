// CRTruss: the placed roof truss of the plan.
//
// A measurable object (its ends can be referenced persistently) that the
// project document owns in its truss array. It carries its plan geometry (two
// end points with heights and links), its kind, mark and design name, plies,
// the design data that all trusses of one mark share, the data of special
// kinds (wall panels, joists, dormers, ladders, attic rooms) and a load
// container (CRTrussLoads) that it owns.
//
// The project file holds three kinds of truss record: the placed truss
// (Serialize), the definition shared by the trusses of one mark and the
// quantity per mark and group (both written by CRTrussAr). Nothing the design
// program returns is stored: the design status is read again from the
// truss's exchange file (".kbi") when a project is read.
#pragma once

#include <memory>
#include <vector>

#include "document/record_slot.h"
#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "geometry/rect.h"
#include "model/meas_obj.h"
#include "model/obarray.h"
#include "platform/collections.h"
#include "platform/tstring.h"
#include "truss/avf_info.h"
#include "truss/support_result.h"
#include "truss/truss_kind.h"
#include "truss/truss_services.h"

class CArchive;
class CVogDoc;
class CRTrussAr;
class CRTrussLoads;
class CRTrussPair;
class CRSteelBeamPlate;
class CRCodeData;
class CDC;
class CRDrawContext;
class CRShowMode;
struct CRMarkLabelCache;
class CGMoveObject;
class CRChord;
class CRPlate;
class CRRoofSurface;
class CRSectionDrawer;

// Helper arrays of the truss stored in the framework's typed array layout.
using CRBoolAr = CArray<BYTE, BYTE>;  // 0 or 1
using CRIntAr = CArray<int, int>;

class CRTruss : public CRMeasObj {
  DECLARE_SERIAL(CRTruss)

 public:
  // Trusses stand at a level and make runs.
  bool bKindOffers(UINT nCmd) const override;
  // The document-less defaults, in no project (a truss being read takes its
  // project's defaults when the archive gives it its document).
  CRTruss();
  // A truss of the project (not added to it) with the project's defaults; the
  // document-less defaults without one.
  explicit CRTruss(CVogDoc* pDoc);
  // A new truss of the kind with this flat type index in the project's mark
  // formats, of the project (not added to it), with every default taken from
  // the document and a new id.
  CRTruss(CVogDoc* pDoc, int nTypeIndex);
  // The same for a kind given directly.
  CRTruss(CVogDoc* pDoc, const CRTrussKind& kind);
  ~CRTruss() override;
  CRTruss(const CRTruss&) = delete;
  // Trusses are kept side by side in large blocks of their own (see
  // truss_store.cpp): a plan's paint walks them all, and it waits less on
  // memory when they lie together than between the smaller objects made
  // with them. A class derived with members of its own is made as ever.
  static void* operator new(size_t nBytes);
  static void operator delete(void* p) noexcept;
  CRTruss& operator=(const CRTruss&) = delete;

  // ------------------------------------------------------------ life cycle
  void vResetDesignData();
  // Copies this truss's values into another (made for the same kind); the
  // destination keeps its own id.
  void vCopyTo(CRTruss* pDst) const;
  void vTakeDocDefaults(CVogDoc* pDoc);

  // ------------------------------------------------------------ object interface
  void vOnRemove(CDocument* pDoc) override;
  void vOnAdd(CDocument* pDoc) override;
  // A truss being read belongs to the archive's project and takes its
  // defaults for what the file does not hold.
  void vTakeArchiveDocument(CDocument* pDoc) override;
  void vMove(double dx, double dy) override;
  void vMoveDir(double dAngle, double dDist) override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  void vMirror(const CGPoint& pnt, double dAngle) override;
  // Lengthens or cuts the truss to the line through the point at the angle:
  // the end nearer the line moves when both lie on one side of it, else the
  // end away from the kept side; the moved end lets go of its link and links
  // again where it lands.
  void vExtendTo(const CGPoint& pnt, double dAngle, int nSide) override;
  // Moving and rotating (truss_editing.cpp): roof-line links along a line's
  // course let go for a move; free ends link again at the end.
  void vBeginMove() override;
  void vEndMove() override;
  void vBeginRotate() override;
  void vEndRotate() override;
  // One end moves; the trusses resting on this one update.
  void vMovePnt(int nPnt, double dx, double dy) override;
  void vRotatePnt(int nPnt, const CGPoint& centre, double dAngle) override;
  // The ends of the trusses resting on this one move by (dx, dy) with it.
  void vFollowLinkedBy(double dx, double dy);
  // Ends neither linked nor fixed link to what they touch.
  void vLinkFreeEnds();
  // An end point toggles in the point selection when the rectangle holds it,
  // or the point where the end reaches its link.
  void vSelectPntsInRect(const CGRect& rect) override;
  void vSelectNearestPnt(const CGPoint& pnt) override;
  // Roof surfaces and trusses.
  bool bCanAttachTo(short nClassCode) const override;
  // Where the segment crosses the truss line, when the truss may be split there.
  bool bSplitPntWith(const CGLine& line, CGPoint& pnt) const override;
  // The point's foot on the outer line lies within half the plan width and 1
  // of it, and 0.5 or more from both ends of that line.
  bool bCanSplitAt(const CGPoint& pnt) const override;
  void vSetRefPnt(const CGPoint& pnt) override;
  // The truss property sheet for the selected trusses, or for this one; true
  // when it was closed with OK.
  int nProperties(CObArray* pSel) override;
  // Before a command: the infill sections adjust the selection, and the
  // second truss of a pair gives its place to the first (not for Properties).
  void vFilterSel(UINT nCmd, CRSelAr* pSel) override;
  void vGetExtent(CGExtent& extent) const override;
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  // After a copy of objects: the load container's trusses become their copies.
  void vReplaceRefs(CObArray* pOld, CObArray* pNew) override;
  int nDelete(CDocument* pDoc) override;
  bool bCanDelete() const override;
  void vMoveHeight(double dz, CObArray* pSel, BOOL bAll) override;
  void vGetPnt(int nPnt, CGPoint& pnt) const override;
  bool bAcceptsType(int nMode, short nClassCode) const override;
  void vGetMidPnt(CGPoint& pnt) const override;
  double dGetAngle() const override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  // The drag object of the label nearest to the point: a metal-work label
  // when one is strictly nearer than the mark label, else the mark label.
  CGMoveObject* pCreateSymbMover(const CGPoint& pnt) override;
  // New crossing trusses where this truss, as the model, meets the objects.
  void vCreateTruss(CRTruss* pModel, CObArray& out) override;
  // Every object of the array makes its trusses with this truss as the model.
  using CRObject::vCreateTrusses;
  void vCreateTrusses(const CObArray& objs, CObArray& out);
  // An infill post (main type 5, sub-type 10) from a to b with 2 plies of
  // this truss's ply thickness, for this truss's project, appended to out.
  void vAppendPost(const CGPoint& a, const CGPoint& b, CObArray& out) const;
  // A new reference bound to the truss for the truss point at the picked
  // point (0.5 in plan); null when none is there.
  CRID* pGetID(const CGPoint& pnt) override;
  // The outline edge (or ply centre line) through the point, within 0.05.
  bool bGetSegment(const CGPoint& pnt, CGLine& line) const override;
  // Which commands a selected truss allows (every one but those that do not
  // apply to a truss or to its state).
  bool bAllowCommand(UINT nCmd) const override;
  CRPrintColor* pGetPrintColor() override;
  CRPrintColor* pPrintColor() override;
  bool bIsBuildingPart() const override { return true; }
  void Serialize(CArchive& ar) override;

  // ------------------------------------------------------------ virtual truss interface
  virtual void vAfterRead(CVogDoc* pDoc, CObArray* pDefinitions);
  virtual void vTakeQuantity(CObArray* pGroups);
  virtual int nCountSameMark(bool bAllLayers, bool bAnyText, int nGroup) const;
  virtual int nGetCount() const { return m_nPlies; }
  virtual bool bHasCountOverride() const { return false; }
  virtual int nGetCountOverride() const { return -1; }
  virtual void vSetCountOverride(int) {}
  virtual void vSetChamfer(bool bChamfer);
  virtual bool bHasChamfer() const { return m_bChamfer; }
  virtual bool bQuantityLocked() const { return m_nQuantityLock != 0; }
  virtual void vLockQuantity(bool bLock) { m_nQuantityLock = bLock ? 1 : 0; }
  virtual bool bInPlan() const { return true; }
  // Whether the truss counts in the plan: the design exchange decides for a
  // placed truss (every placed truss counts until it is there).
  virtual bool bCountInPlan() const;
  virtual int nGetPieces(bool bWithPlies) const { return bWithPlies ? m_nPlies : 1; }
  virtual bool bIsBasic() const { return false; }
  virtual double dGetFacingDistance() const;
  virtual double dGetSpacing() const;
  virtual CString sGetTypeCode() const;

  // ------------------------------------------------------------ persistence of the shared records
  void vSerializeDefinition(CArchive& ar);
  void vSerializeMarkGroup(CArchive& ar);
  void vSerializePair(CArchive& ar, CVogDoc* pDoc);
  void vCopyDefinition(const CRTruss* pDef);

  // ------------------------------------------------------------ accessors
  CGPoint pntGetEnd(short n) const { return m_pntEnd[n & 1]; }
  void vSetEnd(short n, const CGPoint& pnt);
  CGLine lnGetLine() const { return CGLine(m_pntEnd[0], m_pntEnd[1]); }
  // Made here from the two numbers: a paint asks every truss several times.
  CRTrussKind GetKind() const { return CRTrussKind(m_nMainType, m_nSubType); }
  bool bIsGirder() const { return m_bGirder; }
  void vSetGirder(bool b) { m_bGirder = b; }
  bool bHasLadder() const { return m_bLadder; }
  void vSetLadder(bool b) { m_bLadder = b; }
  int nGetLadderCount() const { return m_nLadderCount; }
  void vSetLadderCount(int n) { m_nLadderCount = n; }
  double dGetLadderWidth() const { return m_nMainType == kMainTypeLadder ? m_dDepth : m_dLadderWidth; }
  void vSetLadderWidth(double d) { m_dLadderWidth = d; }
  bool bGetLadderInput() const { return m_bLadderInput; }
  void vSetLadderInput(bool b) { m_bLadderInput = b; }
  bool bExtendsEnds() const;
  bool bGetActLTSource() const;
  void vSetActLTSource(bool b);
  int nGetUpliftMode() const { return m_nUpliftMode; }
  void vSetUpliftMode(int n);
  // One of the two dead-load uplift values (index 0 or 1) the design program
  // is given; a change of more than 0.1 asks for a new design.
  void vSetDeadUplift(int nIndex, double dValue);
  double dGetTilt() const { return m_dTilt; }
  void vSetTilt(double d) { m_dTilt = d; }
  bool bHasFamily() const { return m_nFamily >= 0; }
  CString sGetDesignName() const { return m_sDesignName; }
  void vSetDesignName(const CString& s) { m_sDesignName = s; }
  void vDesignNameFromMark() { m_sDesignName = m_sMark; }
  double dGetCC() const { return m_dCC; }
  double dGetEndSupportValue(int n) const;
  int nGetTypeIndex(CVogDoc* pDoc) const;
  void vSetTypeIndex(int nIndex);
  CRTrussPair* pGetPair() const { return m_pPair; }
  void vSetPair(CRTrussPair* pPair);
  // The second truss of a pair lets go of it: the pair is deleted and the
  // first truss's link cleared. The first truss (the owner) keeps its pair.
  void vDropPair(CVogDoc* pDoc);
  // The text also becomes the design name; a change beyond case clears the
  // change marker; the design status is read again (and returned).
  int iSetMark(const CString& sMark);
  int nGetJoistHeightMm() const;
  bool bIsMainType1or2() const { return m_nMainType == kMainTypeRafter || m_nMainType == kMainTypeBeam; }
  bool bIsSpecialLinkKind() const;
  bool bIsAtticTruss() const;
  bool bIsMain0Variant() const;
  bool bIsPairFirst() const;
  // The second truss of a pair: its pair places it, and it does not move by itself.
  bool bPlacedByPair() const;
  void vDeletePair(CVogDoc* pDoc);
  void vUpdatePairPlacement();
  // ------------------------------------------------------------ end links (truss_end_links.cpp)
  int nGetLinkUsed(int n) const { return m_nLinkUsed[n & 1]; }
  CRObject* pGetLink(int n) const { return m_pLink[n & 1]; }
  short nGetLinkType(int n) const { return m_nLinkType[n & 1]; }
  // Linked, and the truss is no rafter (main type 1).
  bool bLinkUsed(int n) const;
  // A fixed end (state 2) keeps no link: these change nothing on it.
  void vSetLink(int n, CRObject* pLink);
  void vSetLinkType(int n, short nType);
  // Fixing an end lets go of what it is linked to.
  void vSetLinkUsed(int n, int nState);
  void vReleaseLink(int n);
  void vClearLink(int n);
  // Links the end with the type; a linked truss lists this one, a roof line too.
  int iLink(int n, CRObject* pLink, short nType);
  void vLinkEnd(int n, CRObject* pLink, short nType);
  // What the end is linked to forgets this truss (the end itself is kept).
  void vUnlinkEnd(int n);
  // The trusses linked to this one stay in the order of the document's truss array.
  void vAddLinkedBy(CRTruss* pTruss);
  void vRemoveLinkedBy(CRTruss* pTruss);
  int nReplaceLinkRefs(CRTruss* pOld, CRTruss* pNew);
  void vMoveBackLink(int n, CRTruss* pNew);
  // After this truss was divided into itself and the other.
  void vHandOverLinks(CRTruss* pOther);
  bool bTakesLinks() const;
  bool bCanLinkKinds(const CRTruss& linking) const;
  bool bMayAutoLink() const;
  bool bLinksToRoofLines() const;
  // The link type (0, 3 or 10) an end at the point, of a truss in the
  // direction, gets on this truss; the point may move onto this truss's axis.
  int nGetLinkTypeAt(CGPoint& pnt, double dDirection) const;
  void vAutoLinkEnd(int n);
  // Links the free ends of the trusses to this one; the number linked.
  int nAttachEnds(const CObArray& trusses);
  void vJoinParallelEnd(int n, const CObArray& trusses);
  void vFitToLinks(CVogDoc* pDoc);
  bool bFitEndToLine(int n, const CGPoint& a, const CGPoint& b, double dDirection);
  void vUpdate() override;
  bool bAnyChordOffset() const;
  // Only for wall panels (main type 9): a new type takes its tolerance and
  // corner defaults; with bFollow the panel linked end to end (type 10) at
  // that end takes the mirrored type at its end there.
  void vSetPanelLinkType(int n, int nType, bool bFollow = false);
  double dGetPanelTolerance(int n) const;
  // End 0 and end 1 change places with everything that belongs to an end.
  void vReverse();
  // Makes the truss stop at A and resume at B (A nearer end 0): an end that
  // cannot stay moves instead; otherwise the piece beyond B is a new truss,
  // added to the document and returned.
  CRTruss* pSplitAt(CVogDoc* pDoc, const CGPoint& a, const CGPoint& b);
  // The part of the axis inside the polygon; false when there is none.
  bool bGetOpeningSpan(const CGPointArray& polygon, CGPoint& a, CGPoint& b) const;
  // The bracing value of the end nearer to the point (400 when it has none).
  double dGetEndBraceValue(const CGPoint& pnt) const;
  // Frees every end linked to the object (a roof-surface line going away).
  void vClearLinkTo(const CObject* pLinked);
  // The roof-surface lines at the ends forget this truss.
  void vUnlinkRoofLines();
  // End n is linked to a roof-surface line whose surface is not among the moved objects.
  bool bEndOnRoofLineMovedApart(int n, const CObArray* pMoved) const;
  CRTrussLoads* pGetLoads() const { return m_pLoads.get(); }
  // The group mark holding the truss: a different one first drops the truss.
  void vSetGroupmark(CObject* pGroupmark);
  // Forgets the group mark without telling it.
  void vForgetGroupmark() { m_pGroupmark = nullptr; }
  CObject* pGetGroupmark() const { return m_pGroupmark; }
  // The group name the quotation and the cut bills group trusses by: the
  // free text stored with the truss (m_sSortKey); empty when the truss
  // belongs to no group.
  CString sGetGroup() const;
  void vSetGroup(const CString& sGroup);
  int nGetJoistEnd(int n) const { return m_nJoistEnd[n & 1]; }
  void vSetJoistEnd(int n, int nType) { m_nJoistEnd[n & 1] = nType; }
  bool bUseTimeCases() const { return m_bTimeCases; }
  void vSetUseTimeCases(bool b) { m_bTimeCases = b; }
  int nGetTypeCode() const { return m_nTypeCode; }
  bool bTypeCodeAtLeast100() const { return m_nTypeCode >= 100; }
  bool bTypeCodeOf149To155() const;
  bool bTypeCodeIs160() const { return m_nTypeCode == 160; }
  bool bTypeCodeIs163() const { return m_nTypeCode == 163; }
  int nGetChangeMark() const { return m_nChangeMark; }
  void vSetOpeningSide(int n) { m_nOpeningSide = n; }
  int nGetOpeningSide() const { return m_nOpeningSide; }
  // With an opening side filter (1 side B, 2 side A): the first opening of the
  // document on that side whose outline crosses the truss's outline in more
  // than two points gives half the plan distance between its outline points
  // 1 and 2; false without a filter or such an opening.
  bool bGetOpeningHalfWidth(CVogDoc* pDoc, double& dHalf) const;
  // The spacing an opening governs for the truss: the half width above.
  bool bGetOpeningSpacing(CVogDoc* pDoc, double& dSpacing) const { return bGetOpeningHalfWidth(pDoc, dSpacing); }
  CRSteelBeamPlate* pGetSteelBeamPlate() const;
  CRCodeData* pGetLoadSettings() const;
  // The sarking flag of the load container (exchange key "Sark").
  bool bGetSark() const;
  void vSetSark(bool b);
  // Neither receives a load from another truss nor hands one to any other
  // truss of the list (automatic and manual transfers alike).
  bool bIsTransferFree(const CObArray& trusses) const;
  // Appends the truss's price entries whose category applies to its kind;
  // the number appended.
  int nGetPriceItems(std::vector<CRTrussPriceItem>& out) const;
  // Whether a pricing category (0 to 8) applies to a truss of this main and sub type.
  bool bPricingApplies(int nCategory) const;

  // Whether placement edges apply to a truss of the kind, by the project's
  // options (truss_commands.cpp).
  bool bHasPlacementEdges(const CVogDoc* pDoc, short nMain, short nSub) const;

  // ------------------------------------------------------------ load-line runs (truss_spacing.cpp)
  // Unless it is a single pair, drops the pairs of a load line that start
  // and end off x = 0 and share no point (0.5 in x and z) with another pair.
  static void vCleanLoadLine(CGPointArray& line);
  // The horizontal runs of the longest rising and falling pairs (heights
  // differing by 0.1 at least), measured from the line's lowest x and to its
  // largest x unless the pair itself reaches there; 0 without such a pair.
  static void vSlopeRunsOf(const CGPointArray& line, double& dRising, double& dFalling);
  // The same for the truss's load line of side 0 (nothing while no design
  // exchange gives load lines).
  void vGetSlopeRuns(double& dRising, double& dFalling) const;

  // The row of a common truss of a hip end counted from the ridge it runs
  // under: 2 plus the parallel hip-end trusses on the ridge's side no farther
  // from the axis than the ridge; 1 for type index 0, 0 for other kinds, -1
  // under no ridge.
  short nGetRowIndex() const;

  // ------------------------------------------------------------ facing trusses (truss_facing.cpp)
  // The truss's span line in plan (the centre line between the ends as they
  // reach their links), and the distance from its start to the foot of a
  // point on it lengthened by itself beyond its end; 0 without a foot.
  void vGetSpanLine(CGPoint& a, CGPoint& b) const;
  double dGetSpanDistance(const CGPoint& p) const;
  // Where the line through a towards b meets this truss's faces (through its
  // corners 0 and 1 along the truss): the crossing nearer the reference point.
  CGPoint pntGetFaceCrossing(const CGPoint& a, const CGPoint& b, const CGPoint& ref) const;
  // Along this truss from its end 0, how far its two long sides run until
  // they meet the other truss's faces (crossings nearer the end's corners):
  // the smaller or the larger.
  double dGetFlankDistance(const CRTruss& other, bool bMin, int nEnd) const;
  // Project setting 31, read as 2 when it is 3 and the truss is a hip.
  short nGetHipEndMode(CVogDoc* pDoc) const;
  // Both carry type code 161 and rest at end 1 on the same object.
  static bool bSameHipTarget(const CRTruss& a, const CRTruss& b);
  // The segment crosses the truss's outer line or one of its faces.
  static bool bCrossesTruss(const CGLine& segment, const CRTruss& t, CGPoint& out);
  // The truss a hip runs to: the nearest crossed truss at least 100 from end 0.
  const CRTruss* pGetHipTarget() const;
  // The truss a hip or jack faces; none for other kinds.
  const CRTruss* pGetFacedTruss(CVogDoc* pDoc) const;
  // A common truss of a hip end that a crossing jack or hip faces.
  bool bIsFacedTruss(CVogDoc* pDoc) const;
  // The plan points of the load line's nearest and farthest points; false
  // with two points or fewer.
  bool bGetLoadLineSpan(CGPoint& a, CGPoint& b) const;

 private:
  bool bDifferentTypeCodes(const CRTruss& other) const;
  bool bEndOnHip() const;
  static bool bSlopeAtDistance(const CGPointArray& line, double dDist);
  const CRTruss* pPickFacingHip(const std::vector<const CRTruss*>& hips, const CGPointArray& line) const;
  double dGetHipExtent(CVogDoc* pDoc) const;
  const CRTruss* pGetNearestCrossing(CVogDoc* pDoc, int nTypeIndex) const;
  double dGetSpacingTo(CVogDoc* pDoc, const CRTruss& neighbour) const;
  const CRTruss* pGetSideNeighbour(CVogDoc* pDoc, const CRTruss& target) const;
  const CRTruss* pGetOverlapNeighbour(const CRTruss& crossing) const;
  void vGetCrossingOfKind(CVogDoc* pDoc, short nMain, short nSub, std::vector<const CRTruss*>& out) const;

 public:
  // ------------------------------------------------------------ referenced points (truss_references.cpp)
  // The plan point of an address: the centre-line end of the ply (a ply
  // beyond the plies reads as ply 0) in the per-ply reading or for corner -1,
  // else the outline corner of the end.
  CGPoint& pntGetRefPoint(CGPoint& out, int nPly, int nEnd, int nCorner) const;
  // The same with the end's height as z.
  void vGetRefPoint(int nPly, int nEnd, int nCorner, CGPoint& out) const;
  // The active plan view shows the plies and the truss is no rafter.
  bool bPerPlyReading() const;

  // ------------------------------------------------------------ small accessors (truss_access.cpp)
  // The truss's PDF drawing in the project folder: the design name's, else
  // the mark's; empty when neither exists.
  CString sGetPdfPath(const CVogDoc* pDoc = nullptr) const;
  bool bHasPdf(const CVogDoc* pDoc = nullptr) const;
  // The infill numbers read from the file and the stored opening cut ranges emptied.
  void vClearInfillData();
  // Appends the plates whose type is listed (every plate without a list),
  // reading them first when the truss holds none; true when any was appended.
  bool bGetPlates(const std::vector<int>* pTypes, std::vector<const CRPlate*>& out, bool bClear) const;

  // ------------------------------------------------------------ design values and status
  void vSetPlies(int nPlies, bool bReset);
  void vSetPlyThickness(double d, bool bReset);
  void vSetDesignReal(int n, double d);
  // The dimension record's value of a kind (0 while the record class is not built).
  int nGetDimensionValue(int nKind) const;
  void vSetDimensionValue(int nKind, int nValue);
  double dGetDesignReal(int n) const { return m_dInsideWind[n & 1]; }
  // Setters of the design records by record kind: every record of the kind
  // takes the value; the design status is reset when the first record's old
  // value differs by more than the setter's tolerance. No record of the kind:
  // nothing changes.
  void vSetDeadLoad(int nKind, double d);
  void vSetDeadLoadFactor(int nKind, double d);
  void vSetLiveLoad(int nKindCode, double d);
  void vSetLiveLoadFactor(int nKindCode, double d);
  void vSetBracingValue(int nKind, int n);
  void vSetBracingReal(int nKind, double d);
  void vSetDimension(int nKind, int n);
  void vSetDimensionInt1(int nKind, int n);
  void vSetDimensionInt2(int nKind, int n);
  // Whether the truss holds design data: a dead-load record of kind 0.
  bool bHasDesignData() const;
  // Empties the four design records.
  void vClearDesignData();
  // Brings the design data up to date from the exchange file (see the .cpp).
  void vReadKbi(CVogDoc* pDoc, bool bOnlyWithFile, int nParts);
  // Trusses without design data take the project defaults.
  static void vRefreshFromDoc(const CObArray& trusses, CVogDoc* pDoc);
  // Stores the suffix number; true when the change has to be reported.
  bool bSetSuffixNo(int n);
  bool bHasKbiFile(const CVogDoc* pDoc = nullptr) const;
  bool bHasDesignStatus() const { return m_nDesignStatus > 0; }
  void vSetupDesignValues(bool bFromLoadSettings);
  void vTakeDesignReals();
  void vResetDesignStatus();
  void vInvalidateDesign(CVogDoc* pDoc, CObArray* pVisited);

  // ------------------------------------------------------------ design-file values
  // The exchange file of the truss (project folder, design name, ".kbi");
  // empty without a project folder or a design name. Without a document given
  // the paths are those of the truss's own project.
  CString sGetKbiPath(const CVogDoc* pDoc = nullptr) const;
  // The same for the mark: members of a truss whose design name has no file
  // of its own are read from its mark's.
  CString sGetKbiPathOfMark(const CVogDoc* pDoc = nullptr) const;
  CString sGetTmpDatPath(const CVogDoc* pDoc = nullptr) const;
  // Reads the design status from the exchange file and sets the record lists'
  // default-form flags (set without a file, cleared with one); 0 when the
  // file exists, 1 when it does not.
  int iReadDesignStatus(const CVogDoc* pDoc = nullptr);
  void vSetRecordsDefaultForm(bool bDefault);
  bool bDimNotAlt(const CVogDoc* pDoc) const;
  void vCheckDesignFile(const CVogDoc* pDoc);
  bool bHasCheckValue() const;
  // The exchange file holds a positive plate count of the designed geometry:
  // the design program can copy this truss's plates.
  bool bHasExchangeFlag(const CVogDoc* pDoc = nullptr) const;
  void vReadOrigin(const CVogDoc* pDoc);
  CString sGetSpan() const;
  CString sGetSpanSup() const;
  CString sGetFamily() const;
  CString sGetPitch() const;
  void vGetFailFlags(const CVogDoc* pDoc, int* pFail0, int* pFail1, int* pFail2) const;
  double dGetWeight() const;

  // ------------------------------------------------------------ agreement of a selection (truss_identity.cpp)
  // Every truss of the selection has the same value of the property sheet's
  // property code (reals within the property's tolerance); true for codes
  // that name no property.
  bool bIdentical(int nCode, const CObArray& selection) const;

  // ------------------------------------------------------------ quantities
  int nGetQuantity(bool bSum = false, int nGroup = 0) const;
  void vCollectSameMark(CObArray& out) const;
  // The same-mark trusses of every listed truss, less one occurrence of each listed truss.
  static void vCollectOthersOfMarks(const CObArray& trusses, CObArray& out);
  // The apex of the truss's load line above its nearest wall, less the ceiling height.
  bool bGetHeightAboveWall(double& dHeight) const;
  int nCompareByPlies(const CRTruss& other) const;
  void vMakePair(CVogDoc* pDoc, const CString& sMark);

  // ------------------------------------------------------------ plan geometry
  double dGetPlanWidth() const;
  double dGetOutlineWidth() const;
  bool bIsUpright() const;
  double dGetSideWidth(int nSide) const;
  double dGetPlyOffset(int nPly, int nSide) const;
  CGPoint pntGetSideEnd(int nPly, int nEnd, int nSide) const;
  CGPoint pntGetSideEndLinked(int nPly, int nEnd, int nSide) const;
  CGPoint pntGetCentreEnd(int nEnd) const;
  CGPoint pntGetCentreMid() const;
  void vGetBasicOutline(CGPoint pnts[4]) const;
  // The cut outline (at most six points), cached until the truss changes.
  int nGetOutlinePoints(CGPoint pnts[6]) const;

  // ------------------------------------------------------------ cutting and clipping (truss_cutting.cpp)
  void vGetOutlinePoints(CGPoint pnts[6], int& nCount);
  // Called on the truss that T rests on: cuts T's outline there.
  void vGetCutPos(CRTruss* pT, CGPointArray& outline);
  void vCutFit(const CRTruss& t, CGPointArray& outline) const;
  void vCutAtTruss(short nEnd, const CRTruss& t, bool bExtend, CGPointArray& outline) const;
  bool bCutSymmetric(const CRTruss& t, const CRTruss* pU, CGPointArray& outline) const;
  // The mitre line of two trusses (type 0, 1 or 2).
  static void SymLine(const CRTruss& t1, const CRTruss& t2, int nType, CGPoint& a, CGPoint& b);
  void vCutLine(int nEnd, const CGPoint& a, const CGPoint& b, CGPointArray& outline) const;
  void vCutAtRoofLines(int nEnd, CGPointArray& outline);
  // The other roof-surface line the end stands on, besides the one it is
  // linked to; null when there is none or more than one to choose from.
  CRObject* pFindRoofLine(int nEnd) const;
  // A truss between a surface of kind 3 and a steeper one of kind 4 or above,
  // linked at an end to the start or end of a roof line, is offset across so
  // that it sits under the ridge the two surfaces form; false when nothing was
  // fitted or the offset went to the negative side.
  bool bFitSideOffsetToRoof();
  void vShapeEnds(CVogDoc* pDoc, CGPointArray& outline) const;
  void vShapeStart(CVogDoc* pDoc, CGPointArray& outline, int& k) const;
  void vSquareStart(CGPointArray& outline) const;
  // Squares end 1 at corners k+1 and k+2 (bOf3: k+1 and k+3, dropping k+2).
  void vSquareEndAt(CGPointArray& outline, int k, bool bOf3) const;
  void vHalfSquareEnd(CGPointArray& outline, int k) const;
  // The end's placement edges come from the outline (a user cut or a truss link there).
  bool bGetEdgesOutline(int nEnd) const;
  // User cuts: a plan point and a direction; cuts of an end; clearing them all.
  void vAddCut(const CGPoint& pnt, double dAngle);
  bool bHasCutAt(int nEnd) const;
  void vApplyCuts(int nEnd, CGPointArray& outline) const;
  void vClearCuts();
  // The closed outline cut by the line a-b, keeping the part the direction points to.
  static void vClip(CGPointArray& outline, const CGPoint& a, const CGPoint& b, double dKeep);
  // The corners of an end moved along the outline's direction onto the line through p.
  static void vCutEndAtLine(int nEnd, const CGPoint& p, double dAngle, CGPointArray& outline);
  // What an end is cut against: the girder of a cut-off end (type 2), else its link.
  short nGetLinkTypeSeen(int nEnd) const;
  CRObject* pGetLinkSeen(int nEnd) const;
  void vGetEnclosingRect(CGPoint pnts[4]) const;
  CGPoint pntGetOutlineSideEnd(int nEnd, int nSide) const;
  void vGetPlyLine(int nPly, CGPoint& a, CGPoint& b) const;
  static int nGetFirstLongSide(const CGPoint* pPnts, int nCount, double dDirection);
  double dGetLength2D() const { return m_pntEnd[0].dDist2D(m_pntEnd[1]); }
  // The plan distance between the points the ends reach (an end cut off at
  // its link reaches the cut-off point).
  double dGetLinkedLength() const;
  CGPoint pntGetLinkedEnd(int nEnd) const;
  double dGetOverallLength() const;
  double dGetFootDistance(const CGPoint& pnt) const;
  // The overall length, or the design program's "Length" of the exchange file.
  double dGetDesignLength(const CVogDoc* pDoc = nullptr) const;
  double dGetLengthWithExtra() const { return dGetOverallLength() + m_dExtraLength; }
  double dGetPointPairLength() const { return m_pntLoadLine[0].dDist2D(m_pntLoadLine[1]); }
  CGPoint pntGetCentreEndLinked(int nEnd) const;
  // A corner of the enclosing rectangle (end 0: point 0, end 1: point 3)
  // moved across to a ply's side line; another end: the zero point.
  CGPoint pntGetRectSidePnt(int nPly, int nEnd, int nSide) const;
  double dGetThickness() const { return m_dPlyThickness; }

  // ------------------------------------------------------------ metal-work labels
  // The user's label offsets follow the items of the metal-work record: one
  // point per item, and two per item in the second list.
  void vSyncMetalMarks();
  // Index -1: the item's point of the first list; k: element k + 2i of the
  // second. An item outside the record or a missing element: the zero point,
  // and setting does nothing.
  CGPoint pntGetMetalMarkOffset(const CObject* pItem, int nIndex) const;
  void vSetMetalMarkOffset(const CObject* pItem, int nIndex, const CGPoint& offset);
  // How far the cut outline reaches along the truss in the design program's
  // frame: the least before the first long side (bMax false) or the most
  // after it, with the support joint at that end; 500 when nothing is taken.
  double dGetAxialLimit(bool bMax) const;
  // The line between the two outer end points; false without them.
  bool bGetOuterLine(CGLine& line) const;
  // Roving load lines from the member rectangles of side 1, for a truss with
  // time cases whose kind takes roving loads; appended to pOut.
  void vCreateRovingLoadLines(CVogDoc* pDoc, CObArray* pOut);
  // The stretch of the line (the outer line) under the roof polygon, pulled
  // back to the first plates of the outer walls that carry the truss; the
  // whole line when the polygon does not cross it at two places.
  void lnGetRovingLine(CGLine& out, CVogDoc* pDoc, const CGPointArray& polygon, const CGLine& line) const;
  // The end is in use with a link to a truss (not to a roof line).
  bool bEndLinkedToTruss(int n) const;
  // The shown metal-work item whose label is nearest to the point (null:
  // none), with its distance and label index.
  CObject* pFindMetalMark(const CGPoint& pnt, double& dDist, int& nIndex) const;
  // The side of the axis that takes the load, by the reference line.
  bool bOnLoadSide(const CGPoint& pnt) const;

  // ------------------------------------------------------------ mark text and drawing (truss_draw.cpp)
  // The design name, with the girder prefix (project text 9) and "%dx" for plies.
  CString sGetMarkText() const;
  // The computed label place, the user offset in plan, and the final place.
  CGPoint pntGetMarkAnchor() const;
  CGPoint pntGetMarkOffset() const;
  // Stores the plan offset in the truss's own frame; below 50 the label snaps back.
  void vSetMarkOffset(const CGPoint& offset);
  CGPoint pntGetMarkPos() const;
  void vGetDrawColors(const CRDrawContext& ctx, short nMode, int nPass, COLORREF& pen, COLORREF& brush) const;
  void vSelectDrawColors(CRDrawContext& ctx, short nMode, int nPass) const;
  bool bIsShownIn(const CRShowMode& show) const;
  // Band depths of main type 4: the long sides, then the ends at end 0 and end 1.
  void vGetType4Depths(double g[4]) const;
  void vDrawOutline(CRDrawContext& ctx, short nMode, int nPass) const;
  void vDrawMemberOutlines(CRDrawContext& ctx, short nMode, bool bFill, int nSide) const;
  void vDrawMemberRects(CRDrawContext& ctx, short nMode, bool bFill, int nSide) const;
  void vDrawMemberAxes(CRDrawContext& ctx, short nMode, int nSide) const;
  void vDrawEndPiece(CRDrawContext& ctx, short nMode, bool bFill, const CGPoint p[4]) const;
  void vDrawSupports(CDC* pDC, CRDrawContext& ctx) const;
  void vDrawPass7(CDC* pDC, CRDrawContext& ctx) const;
  void vDrawMarkers(CDC* pDC, CRDrawContext& ctx) const;
  void vDrawJoints(CDC* pDC, CRDrawContext& ctx, short nMode) const;
  void vDrawType9(CRDrawContext& ctx, short nMode) const;
  void vDrawOutlinePolygon(CRDrawContext& ctx, short nMode, bool bFill, const CGPoint* p, int n) const;
  void vDrawPlyLines(CRDrawContext& ctx) const;
  void vDrawCentreLines(CRDrawContext& ctx, short nMode, int nPass) const;
  void vDrawFilledOutline(CRDrawContext& ctx, short nMode) const;
  void vDrawBeam(CDC* pDC, CRDrawContext& ctx, short nMode) const;
  void vDrawType4(CRDrawContext& ctx, short nMode) const;
  void vDrawType4Hatch(CRDrawContext& ctx, double g3, double g4, double g5, double g6) const;
  void vDrawCrossMarks(CRDrawContext& ctx, short nMode) const;
  void vRecordType9(CRDrawContext& ctx) const;
  void vDrawMarkLabel(CDC* pDC, CRDrawContext& ctx, short nMode) const;
  void vDrawMarkLeader(CRDrawContext& ctx, const CGPoint& u, double W, double H, double e) const;
  void vDrawDirection(CRDrawContext& ctx) const;
  void vDrawCCBand(CRDrawContext& ctx, short nMode) const;
  // True: the ladder goes to the side at direction + 90 (away from the nearest parallel neighbour).
  bool bLadderSide() const;
  void vDrawLadder(CRDrawContext& ctx, short nMode, int nView) const;
  void vDrawType6(CRDrawContext& ctx, short nMode, int nView) const;
  // Draw mode 4 (describing, as the DXF export draws): the document's
  // description text (the DXF layer name) for the pass and the truss's kind.
  UINT nGetDrawDescriptionId(int nPass) const;
  void vSetDrawDescription(CVogDoc* pDoc, int nPass) const;

  // ------------------------------------------------------------ trace and load context (trussmodel)
  // The truss described for debugging at a level; the text is dropped. Levels
  // -1 and 34 make the outline corner cache anew, 37 and 41 read the members
  // back when the truss holds none.
  void vTrace(int nLevel) const override;
  // The outline corners (m_pntCorners, m_nOutlinePnts) made anew from the outline.
  void vRefreshOutlineCorners();
  // Whether the other truss stands in the same load context and may share
  // this truss's design; the single tests answer whether their aspect differs.
  bool bSameContext(CVogDoc* pDoc, const CRTruss& other) const;
  bool bTransferDiffers(CVogDoc* pDoc, const CRTruss& other) const;
  bool bFloorOpeningDiffers(CVogDoc* pDoc, const CRTruss& other) const;
  bool bSupportsDiffer(CVogDoc* pDoc, const CRTruss& other) const;
  bool bEndSupportsDiffer(CVogDoc* pDoc, const CRTruss& other) const;
  bool bBeamPositionsDiffer(CVogDoc* pDoc, const CRTruss& other) const;
  bool bOpeningCutsDiffer(const CRTruss& other, const CObArray& openings) const;
  bool bInfillDiffers(const CRTruss& other) const;
  bool bHoistLoadsDiffer(CVogDoc* pDoc, const CRTruss& other) const;
  bool bLoadAreasDiffer(CVogDoc* pDoc, const CRTruss& other) const;
  // Some two trusses of the project with this truss's mark differ in hoist loads.
  bool bHoistLoadsVaryInMark(CVogDoc* pDoc) const;
  // Distances from the centre line's start to the feet of the parallel beams
  // (main type 5, sub-type 10) lying on the truss within both plan widths.
  void vGetBeamPositions(CVogDoc* pDoc, std::vector<double>& out) const;
  // Where the infilled openings (method 2) cut the truss's line: start and end per opening.
  void vGetOpeningCuts(const CObArray& openings, CRDoubleAr& out) const;
  // Bearings of more than 4 kept when they stand at the ceiling's height
  // (within 100) above the reference bearing; 4 or fewer are dropped.
  void vFilterSupportsByHeight(CGPointArray& points) const;

  // Placement edges: up to four places (records and found flags), each from
  // the method its kind names; the records of trusses of one mark compared.
  void vGetPlacementEdges(CVogDoc* pDoc, bool found[4], CRAvfInfo rec[4]) const;
  // One compared run of two sets (places found in the first); nState keeps
  // 0 same, 1 partly mirrored, 2 different and is never lowered from 2. The
  // second set's records are left as the comparison turned them.
  static bool bPlacementDiffers(const bool f1[4], const bool f2[4], const CRAvfInfo e1[4], CRAvfInfo e2[4],
                                int& nState);
  static bool bDiffersInPlacement(CVogDoc* pDoc, const CRTruss& t1, const CRTruss& t2);
  // The trusses of this truss's mark by placement (this truss included).
  void vCountPlacements(CVogDoc* pDoc, int& nSame, int& nMirrored, int& nDifferent) const;
  // The plies of the trusses of the list of this kind and mark placed like this
  // one (its own included); a chamfered truss warns when they are not.
  int nCheckPlacement(CVogDoc* pDoc, const CObArray& trusses, int* pState = nullptr) const;
  bool bGetEdgesOutline(int nEnd, CRAvfInfo* pRec) const;
  bool bGetEdgesPoints(CVogDoc* pDoc, int nEnd, CRAvfInfo& rec) const;
  bool bGetEdgesNeighbour(CVogDoc* pDoc, CRAvfInfo& rec) const;
  bool bGetEdgesEnd(CVogDoc* pDoc, CRAvfInfo& rec) const;
  bool bGetEdgesData(const CVogDoc* pDoc, CRAvfInfo& rec) const;
  bool bGetEdgesChamfer(int nEnd, CRAvfInfo& rec) const;
  bool bGetEdgesDefault(CVogDoc*, CRAvfInfo&) const { return false; }
  bool bGetEdgesSub2(CRAvfInfo& rec) const;
  // Sub-type 2 only: the bevel against the first main-type-4, sub-type-0
  // truss that stands square on this one and whose upright meets it; false
  // when that truss's slope is this truss's tilt (within 0.1) or none stands so.
  bool bGetEdgesLinks(CVogDoc* pDoc, CRAvfInfo& rec) const;
  // The upright of this truss at the midpoint of its line: from the midpoint
  // at the end-0 height, leaning by the tilt across the truss, as high as its
  // depth.
  CGLine lnGetUpright() const;
  // Where the other truss's upright, raised by its plan width, meets the
  // plane that holds this truss's line and is level across it; false when
  // that point lies on the wrong side for this truss's reference line or
  // farther than this truss's depth plus 5 from its line.
  bool bGetUprightMeet(const CRTruss& other, CGPoint& out) const;
  // The surface methods (setting 29 at 0 with 64 set; setting 29 at 1 with
  // 28 at -1 or -2) against a roof surface; -2 marks the offset valid.
  bool bGetSurfaceEdges(const CVogDoc* pDoc, const CRRoofSurface* pSurface, CRAvfInfo& rec) const;
  bool bGetSurfaceEdgesAlt(const CVogDoc* pDoc, const CRRoofSurface* pSurface, CRAvfInfo& rec) const;
  // The plane angle as a bevel of the side facing the surface; false unless
  // the surface's base line runs parallel to the truss.
  bool bSurfaceBevel(const CRRoofSurface& surface, CRAvfInfo& rec) const;
  // The trusses of the same kind and mark placed against their parallel
  // surfaces as this one (this one counts when it finds its bevel).
  int nCountSamePlacement(CVogDoc* pDoc) const;
  bool bGetEdgesLink(CVogDoc* pDoc, int nEnd, CRAvfInfo& rec) const;
  bool bGetEdgesAngle(CVogDoc* pDoc, CRAvfInfo& rec) const;
  // The nearest neighbour along the truss's line (document order, this
  // truss's predecessors first), and the first later truss its long sides cross.
  CRTruss* pGetNearestNeighbour(CVogDoc* pDoc) const;
  CRTruss* pGetCrossingTruss(CVogDoc* pDoc) const;
  // The outline points of an end (end 0: up to the first long side; end 1: after it).
  int nGetEndOutline(int nEnd, CGPoint pnts[6]) const;
  // The outer line, or the line of the end points while there is none.
  CGLine lnGetOuterLineOrAxis() const;
  // New bound measure points (for the dimension-line commands) of the truss
  // points inside the rectangle: with mode 1 the ply centre-line ends, else
  // the ends at the side position of the mode; none on a layer the active
  // plan view hides.
  void vGetMeasurePoints(const CGRect& rect, int nMode, CObArray& out);
  // On a girder: the designed trusses it carries on its loaded side (its
  // back-links other than main type 5, trusses whose end data end on it, and
  // jacks of the list crossing it within their spacing plus 200 of end 0).
  void vGetCarriedTrusses(const CObArray& trusses, CObArray& out) const;

  // ------------------------------------------------------------ fields
  // Geometry, identity and kind.
  CGPoint m_pntEnd[2];
  // dGetAngle's answer with the end coordinates it was worked out from: a
  // paint asks for the angle in several passes of every truss, and its
  // arctangent was a tenth of a large plan's passes. Checked bit for bit
  // against the ends at each call, so no editing path has to drop it.
  struct CRAngleMemo {
    double ends[4] = {};
    double dAngle = 0;
    bool bSet = false;
  };
  mutable CRAngleMemo m_AngleMemo;
  double m_dHeight[2] = {0, 0};
  int m_bHeightSet[2] = {1, 1};
  short m_nRefLine = 1;
  double m_dRefOffset = 0;
  double m_dTilt = 0;
  double m_dTiltAxisHeight = 0;
  short m_nMainType = 0;
  short m_nSubType = 0;
  int m_nTypeCode = 0;
  CString m_sMark;
  CString m_sDesignName;
  int m_nId = 0;
  short m_nGroup = 1;
  short m_nPlies = 1;
  double m_dPlyThickness = 0;
  double m_dDepth = 0;
  double m_dMarkTextHeight = 0;
  double m_dExtraLength = 0;
  bool m_bGirder = false;
  CObject* m_pGroupmark = nullptr;  // a CRGroupmark, not owned
  CRTrussPair* m_pPair = nullptr;
  int m_nContext = 0;
  bool m_bSameContext = true;
  int m_nChangeMark = 0;
  CString m_sSortKey;
  bool m_bSpareFlag = true;
  int m_nListRef = 0;
  int m_bPageFlag = 0;
  int m_nPanelOption = 0;
  int m_nExtraOption = 1;

  // Ends and links.
  int m_nLinkUsed[2] = {0, 0};
  CRObject* m_pLink[2] = {nullptr, nullptr};
  short m_nLinkType[2] = {0, 0};
  short m_nLinkIndex[2] = {0, 0};
  // The roof-line index record of a roof-line link: plane, surface and line.
  short m_RoofLineIndex[2][3] = {{-1, -1, -1}, {-1, -1, -1}};
  CRObAr m_aLinkedBy;

  // Definition data shared by the trusses of one mark.
  CString m_sProdText[7];
  CString m_sProdDate;
  int m_nLoadCase = 0;
  double m_dCC = 0;
  CRRecordSlot m_DeadLoad{"CRDeadLoad"};
  CRRecordSlot m_LiveLoad{"CRLiveLoad"};
  CRRecordSlot m_Bracing{"CRBracing"};
  CRRecordSlot m_Dimensions{"CRDimensions"};
  int m_nQuantityLock = 1;
  int m_nQuantity = -1;
  bool m_bChamfer = true;
  int m_nChamfer = 0;
  bool m_bStub[2] = {false, false};
  int m_nFamily = -1;
  int m_nFamilyOption = -1;
  double m_dSpan = 0;
  double m_dReturnSpan = 0;
  double m_dPitch[2] = {0, 0};
  double m_dOverhang[2] = {0, 0};
  double m_dHeelHeight[2] = {0, 0};
  double m_dSupWidth[2] = {0, 0};
  double m_dCant[2] = {0, 0};
  double m_dStub[2] = {0, 0};
  double m_dHorn[2] = {0, 0};
  int m_bFrenchHeel[2] = {0, 0};
  int m_bOverhangSup[2] = {0, 0};
  int m_bExtBC[2] = {0, 0};
  double m_dLadderWidth = 600;
  bool m_bLadderInput = true;
  int m_nJoistHeight = 0;
  int m_nJoistEnd[2] = {0, 0};
  bool m_bJoistFlag[2] = {false, false};
  int m_nRafterEnd[2] = {1, 1};
  int m_nDormerType[2] = {0, 0};

  // Per-truss settings.
  short m_nMarkAnchor = 0;
  short m_nMarkSide = 0;
  CGPoint m_pntMarkOffset;
  bool m_bLadder = false;
  int m_nLadderCount = 0;
  bool m_bOvhCutoff = true;
  bool m_bOvhActive = true;
  int m_nOvh[2] = {0, 0};
  double m_dOvhCut[2] = {100, 100};
  int m_nStubSup[2] = {0, 0};
  double m_dCeilHeight = 0;
  bool m_bCeilRelative = false;
  double m_dCeilPitch = 0;
  int m_nEndSupport[2] = {0, 0};
  double m_dEndSupportA[2] = {0, 0};
  double m_dEndSupportB[2] = {0, 0};
  int m_nSupportOption = 0;
  short m_nSplice = -1;
  short m_nSplicePin = -1;
  short m_nWedgeGrade = -1;
  short m_nTreat = -1;
  int m_nRedPress = 0;
  double m_dRedPress = 0;
  double m_dIntJoist = 0;
  short m_nBuildingType = -1;
  int m_nGableWind = 0;
  double m_dTankLoad = 0;
  int m_bSmallBuilding = 1;
  int m_bPlasterBoard = 0;
  // A value of the property sheet that nothing in the truss sets; compared as code 29.
  int m_nSheetValue = 0;
  double m_dPlasterBoardLoad = 0;
  int m_nUpliftMode = 0;
  int m_bActLTReceiver = 1;
  bool m_bActLTSource = true;
  bool m_bTimeCases = false;
  bool m_bHoistLoads = true;
  int m_nOpeningSide = 0;
  bool m_bCutAtRoofLines = false;
  bool m_bOffsetChordSide = true;
  int m_nAttic = -1;
  bool m_bRoom = false;
  double m_dRoomSize[2] = {0, 0};
  double m_dRoomSize3 = 0;
  bool m_bRoomOption = false;
  double m_dDormerNotch = 0;
  double m_dDormerNotchTol = 0;
  double m_dDormerDim[2] = {0, 0};
  short m_nDormerCheek[2] = {0, 0};
  double m_dPitchBC[2] = {0, 0};
  CString m_sSystemTruss;
  int m_nHorWeb = 0;
  int m_bApproved = 0;
  CString m_sApprovedBy;
  CString m_sDesignedBy;
  double m_dInsideWind[2] = {0, 0};
  CRBoolAr m_abFlags;
  CRDoubleAr m_adInsideWind;
  CRIntAr m_anValues;

  // Wall-panel data (main type 9).
  double m_dPanelHeight = 1000;
  short m_nAutoWeb = 0;
  short m_nNumTC = 1;
  short m_nNumBC = 1;
  bool m_bRotTC = false;
  bool m_bRedTC = false;
  bool m_bOvlTC = false;
  bool m_bTreatBC = false;
  double m_dStudsOverlap = 0;
  double m_dStudsOverlapSlopingTC = 0;
  int m_nRotTopLayer = 0;
  int m_nLintelLayer = 0;
  bool m_bHorSpacing = false;
  double m_dHorSpacing[2] = {800, 800};
  double m_dPanelSpacing = 600;
  double m_dPanelTolerance[2] = {0, 0};
  int m_nPanelLinkType[2] = {1, 1};
  short m_nPanelCorner[2] = {0, 0};
  double m_dPanelCorner[2] = {0, 0};
  double m_dPanelValue[5] = {0, 0, 0, 0, 0};

  // The members, connector plates and designed outline read back from the
  // design program (owned; never stored with the project, read on first use).
  mutable std::vector<std::unique_ptr<CRChord>> m_aChords;
  mutable std::vector<std::unique_ptr<CRPlate>> m_aPlates;
  mutable std::vector<std::unique_ptr<CGPointArray>> m_aPolygons;
  // The supports the design program designed the truss for (read with the members).
  mutable std::vector<CRSupportResult> m_aSupports;
  mutable bool m_bSupportsRead = false;
  // Frees the members, plates and designed outline (before the exchange file is read again).
  void vFreeMembers() const { vDeleteMembers(); }
  void vDeleteMembers() const;

  // ------------------------------------------------------------ plan shapes kept between paints (truss_plan_cache.cpp)
  // The merged member rectangles and the support positions of a side (0, 1,
  // 2), as vGetChordRects and vGetSupportPositions give them, kept until
  // anything they are made from changes: the key holds every input (ends,
  // heights, plies, offsets, kind, origin, cut outline, the members' points,
  // the supports read and the document), so no editing path has to remember
  // to drop them.
  const std::vector<CGPointArray>& PlanRects(CVogDoc* pDoc, int nSide) const;
  const std::vector<CRSupportPos>& PlanSupports(CVogDoc* pDoc, int nSide) const;
  // The outlines of the offset members of a side, as vGetChordOutlines gives them.
  const std::vector<CGPointArray>& PlanOutlines(CVogDoc* pDoc, int nSide) const;
  void vPrefetchDraw(const CRDrawContext& ctx, int nPass) const override;
  // Asks the memory for the members, the supports and the cut outline, which
  // the plan key's check and the plan fingerprint read, once the lines
  // pointing to them are in.
  void vPrefetchPlanParts() const;
  // What a look at a truss reads at every paint comes first, in two lines
  // of the cache; what is kept of one side of the plan lies together after
  // it (a paint draws one side): a paint of thousands of trusses waits on
  // each line it reads.
  struct alignas(64) CRPlanCache {
    // The paint (drawing context) in which the key was last found current,
    // with the values a drag changes within one context and the answer of
    // that check: the rest of the paint's passes do not make the key again.
    unsigned long long nPaint = 0;
    double quick[10] = {};
    bool bKept = false;
    // Whether the supports stand where the neighbouring trusses put them
    // (then worked out at every asking): made from the main type and the
    // support kinds, both in the key, when the key is written.
    bool bNeighbourSupports = false;
    // The chord outlines' revision when the members' outline points were
    // last compared.
    unsigned long long nOutlineRevision = 0;
    // Every input but the members' outline points.
    std::vector<double> key;
    struct CSide {
      bool bRects = false;
      bool bSupports = false;
      bool bOutlines = false;
      std::vector<CGPointArray> rects;
      std::vector<CRSupportPos> supports;
      std::vector<CGPointArray> memberOutlines;
    };
    CSide sides[3];
    // The side kept for a view level (0 to 2; any other level is side 0).
    CSide& Side(int nSide) { return sides[nSide >= 0 && nSide <= 2 ? nSide : 0]; }
    const CSide& Side(int nSide) const { return sides[nSide >= 0 && nSide <= 2 ? nSide : 0]; }
    // The members' outline points, compared again only when some chord
    // outline changed since nOutlineRevision.
    std::vector<double> outlines;
  };
  mutable CRPlanCache m_PlanCache;
  // The drawing context's serial while the truss draws itself (0 otherwise).
  mutable unsigned long long m_nPaintSerial = 0;
  // The mark label's text and place kept between paints (truss_label_cache.h),
  // made on the label's first drawing.
  mutable std::unique_ptr<CRMarkLabelCache> m_pMarkLabel;
  void vPlanQuickKey(double* q) const;
  // Reads what the plan key is made from (the members, the supports, the cut
  // outline) and gives the key's size; false when the truss has no members
  // of its own.
  bool bPlanKeyInputs(CVogDoc* pDoc, CGPoint* pOutline, int& nOutline, size_t& nSize) const;
  // Hands each input of the plan shapes but the members' outline points to
  // w, in the key's order (w writes the key, or compares it with the kept one).
  template <class W>
  void vPlanKeyValues(CVogDoc* pDoc, const CGPoint* pOutline, int nOutline, W& w) const;
  void vPlanOutlineKey(std::vector<double>& key) const;
  // Drops the kept shapes whose inputs changed; false when nothing is kept.
  bool bCheckPlanCache(CVogDoc* pDoc) const;
  bool bCheckPlanKey(CVogDoc* pDoc) const;

  // ------------------------------------------------------------ members read back (truss_members.cpp)
  // Appends the member lines of this truss's members that the section line
  // of another truss cuts (members read first when needed).
  void vWriteMemberLines(CVogDoc* pDoc, const CGLine& section, CStringArray& out) const;
  // Replaces the members by those of the exchange file; the number read.
  int iReadMembers(CVogDoc* pDoc, const CString& sPath) const;
  // The segments (pairs, x along the truss and z up) that members are
  // clipped at after reading; empty for most trusses.
  void vGetMemberClipOutline(CVogDoc* pDoc, CGPointArray& out) const;
  // Replaces the plates by those of the exchange file; the number read.
  int iReadPlates(const CString& sPath) const;
  // Members (plates) read when the truss has none: from the design name's
  // exchange file, else from the mark's; whether the truss has them then.
  bool bLoadMembers(CVogDoc* pDoc) const;
  bool bEnsurePlates(CVogDoc* pDoc) const;
  // Every member and then every plate parses its stored line again.
  void vReparseMembers(bool bCambered) const;
  bool bHasChordOfKind(int nType) const;
  // The feet of two points on the centre line of the first member that lies
  // across their middle, in plan with their heights, and that member's width.
  bool bGetChordFeet(const CGPoint& A, const CGPoint& B, CGPoint& outA, CGPoint& outB, double& dValue) const;
  int nGetChordAxisAngle(double& dAngle) const;
  int nGetChordThicknesses(CRDoubleAr& out, bool bClear) const;
  // The lowest height of the chords and bottom chords in the design frame; 0 without.
  double dGetLowestChordZ() const;
  // The members in plan: outlines of the offset members of a side and the
  // merged member rectangles of a side (0 every member, 1 and 2 one side).
  void vGetChordOutlines(CVogDoc* pDoc, int nSide, std::vector<CGPointArray>& out) const;
  void vGetChordRects(CVogDoc* pDoc, int nSide, std::vector<CGPointArray>& out) const;
  // Both faces of every member in plan.
  void vGetMemberPlanLines(CVogDoc* pDoc, std::vector<CGPointArray>& out) const;
  // An upright truss (tilt 0 within 0.1) whose member faces in plan meet any
  // of the polygons.
  bool bMembersTouch(const std::vector<CGPointArray>& polygons) const;
  // Whether any member lies off the reference face (members read first when needed).
  bool bHasRaisedChord(CVogDoc* pDoc) const;
  // The point moved half the plan length along the truss, at the truss's top
  // height from the design data; false when the design data give none.
  bool bGetTopCentre(CVogDoc* pDoc, CGPoint& pnt) const;
  // The largest value of a group of the truss's dimension records; 0 without.
  int nGetMaxDimensionOfGroup(int nGroup) const;

  // ------------------------------------------------------------ roof sections (truss_section.cpp)
  // The truss in a roof section: its members in elevation when it runs along
  // the section line and overlaps it, else a height rectangle per ply when
  // its end 0 projects onto the line; the design name beside them.
  void vDrawInSection(CRSectionDrawer& drawer) const;
  // The members the section line cuts, from the design data's section-cut
  // records, when the line crosses the truss's outer line.
  void vDrawSectionCut(CVogDoc* pDoc, CRSectionDrawer& drawer) const;
  // The profile (elevation) of a cassette truss for the DXF export, drawn
  // with its top at the origin; the origin then moves down by the profile's
  // height, for the next one.
  void vDrawProfile(CDC* pDC, CRDrawContext& ctx, CGPoint& origin) const;

  // ------------------------------------------------------------ recalculation (truss_recalc.cpp)
  // The derived data of the document's trusses brought up to date; kind 0
  // also equalizes chamfer flags, kind 10 neither fits nor computes outer
  // supports.
  static void vRecalcTrusses(CVogDoc& doc, CObArray& trusses, int nKind);
  // One stage (-1 to 3) of the load transfer for this truss.
  void vLoadTransferStage(int nStage, CVogDoc* pDoc);
  void vClearTransfer();
  static void vEqualizeChamferFlags(CRTrussAr& trusses, CVogDoc* pDoc);
  // Trusses of one mark: the last "Equal_No_Kbw" of them chamfer on side 1.
  static void vEqualizeChamfers(const std::vector<CRTruss*>& trusses, CVogDoc* pDoc);
  // A change of side (also from none to side 1) mirrors every member's bevels.
  void vSetChamferSide(int nSide);
  // The same, marking a change of side as the user's on a truss without the chamfer flag.
  void vChangeChamferSide(int nSide);
  // The user changed the chamfer: the first flag of m_abFlags (an empty
  // array raises CInvalidArgException).
  bool bChamferChanged() const;
  void vSetChamferChanged(bool bChanged);
  // Trusses of one mark: with ladder input, each counts the ladders of all.
  static void vSetLadderCounts(const std::vector<CRTruss*>& trusses);
  // End linked with type 2 or 3 to a girder, for the kinds designed from their girder.
  bool bEndOnGirder(int nEnd) const;
  // The truss's line, ending for main 0 with sub-type 3 or 8 at the nearest
  // girder crossing at least 100 from its start.
  static CGLine lnGetCutLine(const CRTruss& t, const CObArray& trusses);
  // The longest cut line of t's mark less t's own; 0 without trusses of the mark.
  static double dGetLengthToLongest(const CRTruss& t, const CObArray& trusses);
  // The design origin's axial shift: the length to the longest of the mark
  // when end 0 rests on a girder and is not cut, else 0.
  void vSetExtraLength(const CObArray& trusses);

  // ------------------------------------------------------------ the design program's frame
  // The origin in the design frame (along the truss, height).
  void vGetKbwOrigin(double& x, double& z) const;
  // The plan point of the origin for a face position (0, 1, 2) and a ply (-1: the whole truss).
  CGPoint pntGetKbwOrigin(int nPosition, int nPly) const;
  CGPoint pntGetKbwOriginMid() const;
  double dGetHeightAngle() const;
  // The distance along a truss of main type 0 from its design origin to the
  // neighbouring truss on a side (0 or 1), as the design exchange measures
  // it; false when there is none (or no exchange in the program).
  bool bGetSideDistance(CVogDoc* pDoc, int nSide, double& dDistance) const;

  // ------------------------------------------------------------ overhangs cut at girders
  // The end's overhang is cut off: ends extend, the cut-off byte is set and
  // the end does not rest on a girder through a truss link.
  bool bEndAtLink(int nEnd) const;
  void vSetEndCutoff(int nEnd, bool b) { m_bEndCutoff[nEnd & 1] = b; }
  bool bGetEndCutoff(int nEnd) const { return m_bEndCutoff[nEnd & 1]; }
  // Cuts the end at the girder when the girder crosses the truss within 300 of the cut-off point.
  bool bCutEndAtGirder(CVogDoc* pDoc, int nEnd, CRTruss* pGirder, const CGPoint& cutoff);
  CGPoint pntGetEndCut(int nEnd) const;
  // Appends the cut-off points of the cut ends, end 0 first.
  void vAddCutEnds(CGPointArray& pnts) const;
  // The girder that carries the end: the cut's girder when the end is cut,
  // else the truss its end is linked to in use with a truss link; none
  // unless that truss is a girder.
  CRTruss* pGetGirderAt(int nEnd) const;
  CRTruss* pGetCrossingGirder(CVogDoc* pDoc, int nEnd) const;
  bool m_bEndCutoff[2] = {false, false};
  CRTruss* m_pCutGirder[2] = {nullptr, nullptr};
  CGPoint m_pntCutoff[2];

  // ------------------------------------------------------------ supports
  // Appends the truss's bearings (pairs of points in its own frame), ordered
  // along the truss: wall crossings, end bearings, then the supports along the
  // given line (the load line of side 0 without one) that no bearing covers.
  void vGetSupportPoints(CVogDoc* pDoc, const CGPointArray* pLine, CGPointArray& out) const;
  // No truss receiving load from this one crosses its load line within 200 of the point.
  bool bNoTransferNear(const CGPoint& pnt) const;
  const std::vector<CRSupportResult>& GetSupportResults(const CVogDoc* pDoc) const;
  double dGetSupportPosition(CVogDoc* pDoc, const CRSupportResult& sup) const;
  void vGetSupportPositions(CVogDoc* pDoc, int nSide, std::vector<CRSupportPos>& out) const;
  // For each end that reaches its link on a supporting truss, a pair of equal
  // points (x from end 0 along the truss, 0, the supporting truss's height
  // over end 0 or 0) appended, unless a point of the list lies within 500 of x.
  void vGetBearingPoints(CVogDoc* pDoc, CGPointArray& out) const;
  // The infill sections the truss belongs to (CRInfillSection, not owned by
  // the list but deleted with the truss): a section added once, removed.
  void vAddInfill(CObject* pSection);
  int nRemoveInfill(CObject* pSection);
  // Deletes every infill section of the truss (each detaches itself first).
  void vDeleteInfills();

  // Infill sections of the truss (numbers read from the file) and the stored
  // opening cut ranges.
  CObArray m_aInfill;
  CRIntAr m_anInfillIndex;
  CRDoubleAr m_adOpeningCuts;
  CGPointArray m_aOutlinePnts;
  CGPointArray m_aMetalMarkPnts;
  CGPointArray m_aMetalMarkPnts2;
  // The load line: the two outer end points, kept by the recalculation.
  CGPoint m_pntLoadLine[2];
  // Outline corners computed on demand, a running minimum and maximum that
  // every new truss starts afresh, and texts of the truss.
  CGPoint m_pntCorners[6];
  CGMinValue<int, int> m_MinValue;
  CGMaxValue<int, int> m_MaxValue;
  CStringArray m_asTexts;
  CGMinValue<int, int>& GetMinValue() { return m_MinValue; }

  // Not stored.
  short m_nDesignStatus = 0;
  // The exchange file's failure flags of the design status read last (-1 none).
  static constexpr int kFailUnread = -2;
  mutable int m_nFailFlags = kFailUnread;
  int m_nSuffixNo = 0;
  int m_nOrigin = -1;
  double m_dOrigin = 0;
  CGPoint m_pntOrigin;
  int m_bProdFlag = 1;
  bool m_bChamferKbi = false;
  int m_nLoadValue = 0;
  int m_bOutlineValid = 0;
  int m_nOutlinePnts = 0;
  int m_bMoving = 0;

 protected:
  bool bEndAvailable(int n) const;
  // Steps shared by the constructors.
  void vInitRimJoist();
  void vInitFromDoc(CVogDoc* pDoc, short nMain, short nSub);
  // The building type and tank load of the project (nothing without one).
  void vTakeProjectBasics(const CVogDoc* pDoc);
  void vSetPanelDefaults(CVogDoc* pDoc);
  // Used by vAfterRead of subclasses.
  void vResolveLinks(CVogDoc* pDoc);
  // The common step of the record setters; a negative tolerance: any change.
  // Clears an end's link before a split moves the end.
  void vClearEndForSplit(int n);
  void vSetRecordField(CRRecordSlot& records, ERTrussRecordField field, int nKind, double d, double dTolerance);

  std::unique_ptr<CRTrussLoads> m_pLoads;
};

// The truss array of the document: placed trusses (or basic trusses), not
// owning. Serialize stores the shared definition and mark:group records ahead
// of the trusses and finishes every truss after reading.
class CRTrussAr : public CRObAr {
  DECLARE_SERIAL(CRTrussAr)

 public:
  CRTrussAr() = default;
  CRTruss* pGetTruss(int i) const { return static_cast<CRTruss*>(GetAt(i)); }
  void Serialize(CArchive& ar) override;
  // Every truss of the document refits itself to its links and neighbours (kind 0 or 10).
  void vRefit(CVogDoc& doc, int nKind);
  // Every truss without an exchange file reads its design status again and
  // takes the project's design defaults when it holds no design data; the
  // document is marked changed when any truss did.
  void vCheckKbiFiles(CVogDoc* pDoc);
  // The trusses update mark by mark (marks compared without regard to case),
  // each group together in array order.
  void vUpdateByMark();
  // A mark whose trusses are to chamfer alike (once, compared without regard to case).
  void vAddChamferMark(const CString& sMark);
  // Marks whose chamfers the next recalculation makes equal.
  CStringArray m_asChamferMarks;
};

// Drawing switches of the plan: trusses shown at all, centre lines for the
// truss's kind, the ladder's pass, outlines filled.
bool bTrussesShown(const CRDrawContext& ctx);
bool bTrussesShown3D(const CRShowMode& show);
// Pixels of the output for one model unit in the context's view (0 without a device).
double dPixelsPerModelUnit(const CDC* pDC, const CRDrawContext& ctx);
// A wall panel's member of side code c shows under side value v.
bool bChordSideShown(int v, int c);
bool bShowCentreLines(const CRDrawContext& ctx, const CRTruss& truss);
bool bLadderInPass(int nPass, int nView);
bool bFillOutlines(const CRDrawContext& ctx, short nMode);
// The girder crossing of the line nearest its start, at least 100 from it.
bool bNearestGirderCrossing(const CObArray& trusses, const CGLine& line, CGPoint& out);
// The position of an object in the document's truss array; -1 when absent.
int nIndexInTrussArray(const CObArray* pTrusses, const CObject* p);
// The first truss of the array with this id, or null.
CRTruss* pFindTrussById(const CObArray* pTrusses, int nId);
// A split point the truss cannot stop at: more than 1 off the segment, on
// its start (0.5), or for a joist (main type 8) within 300 of the start.
bool bEndOffLine(const CGLine& line, const CGPoint& pnt, int nMainType);
// A project option counts as set by the rule of its number: 31, 39, 145 and
// 153 at 2 or 3; 32, 40 and 154 at 2; 36 at 3 or 4; 37 at -1; 97 at 0 or 3;
// any other when not 0.
bool bProjectOptionSet(const CVogDoc* pDoc, int n);
// Joist tables.
int nJoistEndFromCode(int nCode);
int nJoistCodeFromEnd(int nType);
bool bIsJoistCode2or4(int nCode);
double dGetDefaultTilt(int nMainType);
bool bDefaultStub(const CRTruss& truss, const CVogDoc* pDoc);
// Bearing lists of the same length whose x values agree within 10 place by place.
bool bSamePointsX(const CGPointArray& a, const CGPointArray& b);
// The end bearings of a list: the first alone for a jack or hip (main type 0,
// sub-type 2, 3 or 8), else the first and the last of 4 or more (none of fewer).
void vKeepEndSupports(CGPointArray& points, const CRTruss& t);
// A copy of the points turned about the origin by the angle (heights kept)
// and then moved by the offset; the caller owns it.
std::unique_ptr<CGPointArray> pRotatedCopy(const CGPointArray& pnts, double dAngle, const CGPoint& offset);
// Whether the polygon of the points meets (crosses, touches or holds) any
// polygon of the list in plan.
bool bPolygonMeetsAny(const CGPointArray& pnts, const std::vector<CGPointArray>& polygons);
