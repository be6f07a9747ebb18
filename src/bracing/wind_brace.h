// Wind bracing: in each run of parallel trusses, one or more bays (gaps
// between neighbouring trusses) get strut members, new trusses of the
// project, and steel wind braces (type 6) run diagonally between struts that
// line up. The values of the command's dialog are remembered while the
// program runs.
#pragma once

#include <vector>

#include "exchange/joist_data.h"
#include "geometry/line.h"
#include "geometry/point.h"
#include "model/obarray.h"

class CRBrace;
class CRTruss;
class CVogDoc;

// The dialog's values, kept from one run to the next.
struct CRWindBraceValues {
  int nCount = 1;                 // braced bays per run
  int nKind = 0;                  // 0 spacers and split face struts, 1 one face strut over the face, 2 both
  double dRidgeGap = 100;         // kept free along the slope on each side of the ridge (kind 0)
  double dWallMargin = 50;        // struts reach this far beyond the outermost wall crossings
  double dStrutOffset = 0;        // sideways shift of the bay spacers (kind 0)
  bool bSingleBayBraces = false;  // count 1, kind 0: braces from the run's ends to the middle bay
};

// The values the command starts from (defaults at program start).
CRWindBraceValues& WindBraceValues();

class CRWindBraceJob {
 public:
  CRWindBraceJob(CVogDoc& doc, const CObArray& trusses, const CRWindBraceValues& values);

  bool bHasTrusses() const { return !m_trusses.IsEmpty(); }
  // Builds the chosen bays of every run, their braces, gives the new trusses
  // marks and recalculates the project. Answers the new trusses.
  std::vector<CRTruss*> vGenerate();
  // One plane kind (0 split face struts with spacers, 1 one face strut).
  void vGenerateKind(int nPlaneKind, std::vector<CRTruss*>& out);
  // The bays of a sorted run that get bracing, as indexes of their first truss.
  std::vector<int> vChooseBays(const CObArray& run) const;
  // Steel braces between the lined-up face struts of a run.
  void vCrossStruts(const std::vector<CRTruss*>& newTrusses);
  // Braces from the run's first and last truss to the struts of the one
  // braced bay, and end spacers in the run's outer bays.
  void vSingleBayBraces(const std::vector<CRTruss*>& newTrusses, const CObArray& run, std::vector<CRTruss*>& out);
  // Spacers at the ends of A's face towards B between the walls.
  void vAddEndSpacers(CRTruss& A, CRTruss& B, std::vector<CRTruss*>& out);

 private:
  CVogDoc& m_doc;
  CObArray m_trusses;
  CRWindBraceValues m_values;
};

// Of the candidate bays, count are chosen: one gives the middle; more give
// the first, the last and the rest spread between them.
std::vector<int> vPickBays(const std::vector<int>& candidates, int nCount);

// The members of one bay between truss A and its neighbour B (B after A in
// the sorted run): face struts along A's face towards B, with plane kind 0
// also spacers across the bay at the wall-bounded ends.
// With plane kind 0 and a list for them, web struts across the bay at the
// webs A's design marks for restraint (not crossed by braces).
void vBuildBay(CVogDoc& doc, int nStrutType, int nPlaneKind, double dRidgeGap, double dWallMargin, double dStrutOffset,
               CRTruss& A, CRTruss& B, std::vector<CRTruss*>& out, std::vector<CRTruss*>* pWebStruts = nullptr);
// The inner segment (from the first to the last wall crossing; the whole
// segment without walls) and the same lengthened by the margin at both ends.
void vFaceBetweenWalls(CVogDoc& doc, const CGPoint& start, const CGPoint& end, double dMargin, CGLine& inner,
                       CGLine& extended);
// The stretch of a face between its wall crossings (distances from its
// start): the whole face without crossings; crossings of one wall (within
// 300) reach to the far end of the face less the margin.
void vRangeFromCrossings(const std::vector<double>& crossings, double dLength, double dMargin, double& dMin,
                         double& dMax);
// Crossings of one wall (min and max within 300): the range is widened to
// the far end of the face less the margin, on the side away from the wall.
void vAdjustSingleWall(double dLength, double dMargin, double& dMin, double& dMax);
// The two lines of the single-bay braces of a strut: from the foot a on the
// run's first truss to the strut's face-2 end, from the foot b on its last
// truss to its face-0 end (the faces swapped when the first truss's start
// lies left of the strut).
void vAddSingleBayLines(const CRTruss& strut, const CRTruss& F, const CRTruss& Z, std::vector<CGLine>& lines);
// The plan share of a length along the slope of the highest roof surface at
// the middle of the two points; the length itself without a surface.
double dRidgeGapInPlan(const CVogDoc& doc, const CGPoint& a, const CGPoint& b, double dLength);
// A point's z set onto the highest roof surface over it, when there is one.
void vSetOnHighestRoof(const CVogDoc& doc, CGPoint& pnt);
// A type 6 brace between the points on the truss's layer, added to the document.
CRBrace* pMakeWindBrace(CVogDoc& doc, const CGPoint& a, const CGPoint& b, const CRTruss& layerOf);
// New trusses get marks: trusses of one kind within 0.9 in plan length (main
// type 4 also within 5 in their depth) share one new mark.
void vMarkNewTrusses(CVogDoc& doc, std::vector<CRTruss*> trusses);

// ---- web struts: lines in a truss's own plane (x along it, y the height).
// The line clipped at the far faces of the members it meets first on each
// side of its middle; an end that meets none stays.
CGLine lnClipToOutline(const CGLine& line, const std::vector<CRTrussPolygon>& polys);
// Of the outline edges along the web (within 5 degrees, not beyond it on its
// positive side, their middles over the web), the one nearest the web line;
// the web line itself when there is none.
CGLine lnWebEdge(const CGLine& web, const std::vector<CRTrussPolygon>& polys);
// The line a web strut is fixed along: the web's edge, clipped to the
// outline, its ends kept clear of the member it reaches by the strut width w
// (dGap: the depth of the strut's member beside the edge).
CGLine lnWebStrutLine(const CGPoint& p1, const CGPoint& p2, const std::vector<CRTrussPolygon>& polys, double w,
                      double dGap);
// Whether a new web strut turns round: the higher end of the face strut
// beside its middle must lie on its left.
bool bReverseWebStrut(const CRTruss& strut, const std::vector<CRTruss*>& faceStruts);
// Web struts across the bay from A to B at A's restrained webs, made only
// when A's design file gives webs and member outlines.
void vAddWebStruts(CVogDoc& doc, CRTruss& A, CRTruss& B, const std::vector<CRTruss*>& faceStruts,
                   std::vector<CRTruss*>& out);
