// Plane macros: parametric roof shapes that build roof planes over an outline
// of two to four points from a list of values (overhangs, distances, heights,
// slopes). The document keeps one value set per macro number
// (CVogDoc::pGetPlaneMacroValues); the project file stores the sets through
// the plane-macro record (CRPlaneMacroValues, under the record name
// "CRPlaneMacroDlg"). This header holds the macros' data: the fixed data of
// each variant, the value sets and their two layouts, the switch table and the
// stored form. Building the roof comes with the plane-macro command.
//
// Families: 1 rectangle roofs (1A gable, 1B hipped, 1C half-hipped), 2
// L-shaped roofs, 3 roofs with a wing, 5 roofs against an existing roof, 6
// dormer roofs (6A shed, 6B shed with cheeks, 6C gabled).
#pragma once

#include <initializer_list>
#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "model/obarray.h"
#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"

class CRRoofSurface;
class CRTrussMacroBas;
class CRWallMacroBas;
class CVogDoc;

// Files up to this version hold four value sets and three unused ones,
// whatever their count says.
inline constexpr int kVerPlaneMacroOldSets = 121;
// Versions up to this one (the file version of save key 3) store neither the
// set of 5C nor that of 6A.
inline constexpr int kVerPlaneMacroNo5C6A = 289;
// The set of 6B is stored from this version on.
inline constexpr int kVerPlaneMacro6B = 374;
// 6B's set gained its two cheek widths (positions 4 and 5) with this version.
inline constexpr int kVerPlaneMacro6BWidths = 318;
// 6B's front slope moved from position 5 to position 3 with this version.
inline constexpr int kVerPlaneMacro6BSlopeFirst = 324;

class CRPlaneMacroBas : public CObject {
  DECLARE_SERIAL(CRPlaneMacroBas)

 public:
  // An empty macro of no number and of no project.
  CRPlaneMacroBas() : CRPlaneMacroBas(nullptr, -1) {}
  ~CRPlaneMacroBas() override = default;
  CRPlaneMacroBas(const CRPlaneMacroBas&) = delete;
  CRPlaneMacroBas& operator=(const CRPlaneMacroBas&) = delete;

  // Whether the macro can roof the wall macro (by its class code).
  virtual bool bFitsWallMacro(CRWallMacroBas* pWallMacro) const;
  // Empties the array and appends the current values.
  virtual void vGetValues(CRDoubleAr& out) const;
  // A non-empty array replaces the current values.
  virtual void vSetValues(const CRDoubleAr& values);
  // The document's value set becomes the current values; the C variants and
  // 6B and 6C also store their switch states (and variant) in the project's
  // common settings.
  virtual void vSaveValues();
  // The count is the long layout's and every slope lies within -90 to 90
  // and is not 0.
  virtual bool bValidValues(const CRDoubleAr& values) const;
  // The document's value set for the macro's number: 500 before the slopes,
  // 27 for each slope, 2000 after them.
  virtual void vSetDefaults(CVogDoc* pDoc);
  virtual int nGetStepCount() const { return m_nStepCount; }
  // Families 5 and 6 take their height from their own surfaces.
  virtual bool bSkipHeightMatch() const { return m_bSkipHeightMatch; }
  // The roof needs no height step after it is built: the commands end (or
  // go on) at once. None of the families asks for that; the flag is the
  // macro's own (m_bNoHeight).
  bool bNoHeight() const { return m_bNoHeight != 0; }
  virtual bool bHasSwitches() const { return !m_aSwitchRowsLong.IsEmpty(); }
  virtual bool bIsSwitchRow(int nRow, bool bLong) const;
  virtual void vSetSwitch(int nRow, bool bLong, int nState);
  virtual int nGetSwitch(int nRow, bool bLong) const;
  // The states of the switch rows of the layout shown, in row order: the
  // switch clicked on, its partner off.
  virtual void vOnSwitch(int nRow, bool bLong, CArray<UINT, UINT>& states) const;
  virtual bool bHasVariantChoice() const { return false; }
  // Whether point n of the command is given as an angle.
  virtual bool bAngleInput(int) const { return false; }
  // Whether the row (1-based) of the layout holds a slope.
  virtual bool bIsAngleParam(int nRow, bool bLong) const;

  // Building. The base prepares the outline (from the wall macro when no
  // points were given) and empties the surface list; the families then build
  // their planes.
  virtual void vBuildRoof();
  // Places the half-hip ends and dormer cheeks after the height is known.
  virtual void vAdjustPlanes() {}
  // Puts the built planes on the current layer of the document's window.
  void vSetCurrentLayer();
  // Takes the built planes out of the document and deletes them; the outline
  // is cleared so the next build starts afresh.
  virtual void vRemovePlanes();
  // Surface n of the surface list; null past its end or at a side without one.
  virtual CRRoofSurface* pGetSurface(int n) const;
  // Moves the built roof so that its highest ridge lies at the height.
  virtual void vSetHeight(double dHeight);

  // The outline from the points the user gave (the first m_nPointCount).
  void vSetOutline(const CGPointArray& points);
  // One plane from a polygon of the local frame: side aEdges[k] gets the slope
  // value aValues[k] (no surface at 90 or below 0, a null entry instead).
  void vBuildPlane(CGPointArray& polygon, std::initializer_list<int> aEdges, std::initializer_list<int> aValues);
  // Raises or lowers every built surface so the roof passes through the
  // point's z at its plan position.
  void vMatchHeight(const CGPoint& pnt);
  // Every built plane works out its surfaces again (outlines and heights),
  // so that they follow the heights the match and the adjustment gave them.
  void vRefreshSurfaces();
  // The built roof's height at a plan point (0 without surfaces).
  double dGetHeightAt(const CGPoint& pnt) const;
  CRRoofSurface* pGetFirstSurface() const;
  CRRoofSurface* pGetSurfaceAt(const CGPoint& pnt) const;
  bool bOwnsSurface(const CRRoofSurface* p) const;
  // The trusses already standing on the built roof tie their free ends to
  // the lines of its surfaces.
  void vAttachTrusses();
  // The plan-macro command's whole build with its checks: the values must be
  // valid and every plane must close around a roof of some area. Answers 0
  // when the roof stands, else the catalogue id of the refusal; a refused
  // build leaves the document as it was.
  UINT nBuildChecked();

  // The value set of the document: a 16-bit count and the doubles. Reading
  // keeps at most the long layout's count.
  void Serialize(CArchive& ar) override;

  void vGetValueCounts(short& nShort, short& nLong) const {
    nShort = m_nShortCount;
    nLong = m_nLongCount;
  }
  // The short names when nCount is the short count, else the long names.
  CString sGetNames(int nCount) const { return nCount == m_nShortCount ? m_sShortNames : m_sLongNames; }
  // Converts between the short and the long layout (nFromCount names the
  // layout the values are in); an empty array gets the long count of zeros.
  void vConvertValues(CRDoubleAr& values, int nFromCount) const;
  // Value n is a slope that carries a roof surface: not within 0.1 of 90,
  // not negative.
  bool bIsSlope(int n) const;
  // Every slope of the document's value set takes the angle.
  void vSetAllSlopes(double dAngle);
  void vAddSwitch(UINT nLongRow, UINT nShortRow);
  void vPairSwitches(UINT nRowA, UINT nRowB, int nCommon);
  int nGetIndex() const { return m_nIndex; }
  // Guide mode: the codes of the truss-macro steps that follow the roof,
  // in order, given the truss macros chosen so far.
  void vGetGuideSteps(const std::vector<const CRTrussMacroBas*>& chosen, std::vector<short>& out) const;
  // The dormer wizards' step codes.
  void vGetDormerSteps(std::vector<short>& out) const;
  // The catalogue text naming a guide step in its row; 0 none.
  int nGetRowTextID(int nCode) const;
  // The roof-area type a step fills; -1 when the step hands nothing on.
  int nGetGuideAreaType(int nCode) const;
  // Hands the step's area type on to the truss-macro manager.
  void vNotifyMacroManager(int nCode, double dValue) const;
  // A hipped end (5B, 5C) or the wing's hipped end (3B, 3C) would need more
  // run than the roof has; false without the wall macro's dimensions.
  bool bHipTooLong() const;
  bool bWingHipTooLong() const;
  int nGetVariant() const { return m_nVariant; }
  void vSetVariant(int n) { m_nVariant = n; }
  CVogDoc* pGetDoc() const { return m_pDoc; }
  // The number of values in the document's set of the macro's number.
  int nGetDocSetSize() const {
    const CRDoubleAr* p = pGetDocValues();
    return p ? p->GetSize() : 0;
  }

  // Members, in the order of the macros' contract.
  // One half-hip end of a C variant: the end surface's entry, the long-layout
  // positions of its end slope (e) and side slopes (a, b), the switch entry
  // that says the distance counts, the overhang, distance and width values,
  // and (1C only) the switch entry that says the slope is given and the end
  // height used otherwise; -1 where a variant has none.
  struct HalfHipEnd {
    int nEntry;
    int e;
    int a;
    int b;
    int nDistanceSwitch;
    int nOverhang;
    int nDistance;
    int nWidth;
    int nSlopeSwitch;
    int nEndHeight;
  };
  CRWallMacroBas* m_pWallMacro = nullptr;  // not owned
  short m_nShortCount = 0;
  short m_nLongCount = 0;
  short m_nPointCount = 0;
  CGPoint m_pntHeightRef;
  int m_nPictureID = 0;
  int m_nGuidePictureID = 0;
  int m_bOutlineSet = 0;
  double m_dDirection = 0;  // degrees, [0, 360)
  CGPointArray m_aOutline;  // in the macro's local frame
  CRObAr m_aPlanes;         // roof planes built; the document owns them
  CString m_sShortNames;    // "|"-separated
  CString m_sLongNames;
  int m_bShowOption = 0;
  int m_bOption = 0;
  int m_nIndex = -1;  // the value set's number; -1 none
  short m_nFirstAngle = 0;
  short m_nAngleCount = 0;
  CRObAr m_aSurfaces;  // roof surfaces built, null for a side without; not owned
  CVogDoc* m_pDoc = nullptr;
  int m_nVariant = 0;
  CRDoubleAr m_aValues;  // long layout
  CArray<UINT, UINT> m_aSwitchRowsLong;
  CArray<UINT, UINT> m_aSwitchPartners;
  CArray<UINT, UINT> m_aSwitchRowsShort;
  CArray<UINT, UINT> m_aSwitchStates;
  int m_bNoHeight = 0;

 protected:
  // The document (the current one when null), the number; the document's set
  // for the number becomes the current values.
  CRPlaneMacroBas(CVogDoc* pDoc, int nIndex);

  // Value k of the long layout; past the end raises the invalid-argument
  // exception, which ends the build.
  double V(int k) const;
  // The outline point k of the local frame, same rule.
  const CGPoint& P(int k) const;
  // Marks the surface entries from nFirst on as joined to the roof they meet.
  void vJoinEntriesAtTop(int nFirst);
  // Where the ray from the middle of f0 and f1 (local frame), at right
  // angles to the front, first crosses the outline of a roof surface not
  // built by this macro (world frame); 10000 along the ray when it crosses none.
  CGPoint pntFindContact(const CGPoint& f0, const CGPoint& f1) const;
  // The highest surface of the roof not built by this macro over a plan
  // point (world frame), and its height there; false when none lies there.
  bool bHighestOtherSurfaceAt(const CGPoint& p, double& dHeight) const;
  // The height above the eaves at which a half-hip end surface's base line
  // lies: the ridge's rise over the end's span (its base-line length) at the
  // side slopes a and b, less the rise over x (at the end slope e when the
  // distance counts, else as the ridge over a span of x). Value positions of
  // the long layout.
  double dGetEndHeight(const CRRoofSurface& end, bool bDistance, double x, int e, int a, int b) const;
  // Sets the base heights of each end surface (the entry count must be
  // nEntries): dEaves + the end height when the slope counts, else the end
  // height value, with the end slope that reaches the ridge from there.
  void vPlaceHalfHipEnds(std::initializer_list<HalfHipEnd> ends, int nEntries, double dEaves);
  // The gable wall under a half-hip end surface is brought up to the roof
  // (variant 1: to the lower side surface at the hip; variant 2: to the
  // project's wall height) and cut to the piece under the end.
  void vAdjustWallHeights(CRRoofSurface* pEnd, int i, int j);
  // Whether switch entry n is on.
  bool bSwitchOn(int n) const;
  // The tangent of an angle in degrees.
  static double dTanDeg(double dDeg);
  // How far vSetHeight moves the surfaces when their ridge is to move by d.
  virtual double dCorrectHeightMove(double d) const { return d; }
  // The planes a whole build makes.
  virtual int nPlaneCount() const { return 1; }
  // The outline has the macro's points, none twice, in the shape the family
  // roofs (widths and depths above 0).
  virtual bool bOutlineHoldsRoof() const;

  // The fixed data of a variant.
  struct Fixed {
    short nShort;
    short nLong;
    short nPoints;
    short nFirstAngle;
    short nAngleCount;
    UINT nShortNamesId;  // 0: the literal names below
    UINT nLongNamesId;
    const char* pszShortNames;
    const char* pszLongNames;
    int nPicture;
    int nGuidePicture;
    int nSteps;
    bool bSkipHeightMatch;
    std::vector<short> fitCodes;  // class codes of the wall macros it fits
  };
  void vSetFixed(const Fixed& f);
  // The document's value set of the macro's number; null without one.
  CRDoubleAr* pGetDocValues() const;
  // Reads or writes a value set in the stored form; reading cuts it to nKeep values.
  static void vSerializeSet(CArchive& ar, CRDoubleAr& set, int nKeep);
  int nCommonShort(int n) const;
  void vSetCommonShort(int n, int nValue) const;

  int m_nStepCount = 0;
  bool m_bSkipHeightMatch = false;
  std::vector<short> m_aFitCodes;
};

// Stands in where no macro fits: no values, no points. Reads and drops one
// stored value set and writes an empty one.
class CRPlaneMDummy : public CRPlaneMacroBas {
  DECLARE_SERIAL(CRPlaneMDummy)

 public:
  explicit CRPlaneMDummy(CVogDoc* pDoc = nullptr);
  void Serialize(CArchive& ar) override;
};

// The family classes, offered to no one: the base's empty data.
class CRPlaneMacro1 : public CRPlaneMacroBas {
  DECLARE_SERIAL(CRPlaneMacro1)

 public:
  CRPlaneMacro1() = default;
  // One plane over the rectangle: front and back sloped, the ends too when
  // the layout has end slopes.
  void vBuildRoof() override;

 protected:
  bool bOutlineHoldsRoof() const override;
  CRPlaneMacro1(CVogDoc* pDoc, int nIndex) : CRPlaneMacroBas(pDoc, nIndex) {}
};

class CRPlaneMacro1A : public CRPlaneMacro1 {
  DECLARE_SERIAL(CRPlaneMacro1A)

 public:
  explicit CRPlaneMacro1A(CVogDoc* pDoc = nullptr);
};

class CRPlaneMacro1B : public CRPlaneMacro1 {
  DECLARE_SERIAL(CRPlaneMacro1B)

 public:
  explicit CRPlaneMacro1B(CVogDoc* pDoc = nullptr);

 protected:
  CRPlaneMacro1B(CVogDoc* pDoc, int nIndex) : CRPlaneMacro1(pDoc, nIndex) {}
};

// 1B with half-hip ends. A document set of 12 values (an older layout) gets
// 1200 twice at position 8.
class CRPlaneMacro1C : public CRPlaneMacro1B {
  DECLARE_SERIAL(CRPlaneMacro1C)

 public:
  explicit CRPlaneMacro1C(CVogDoc* pDoc = nullptr);
  void vSaveValues() override;
  bool bHasVariantChoice() const override { return true; }
  void vOnSwitch(int nRow, bool bLong, CArray<UINT, UINT>& states) const override;
  // Both ends start above the eaves.
  void vBuildRoof() override;
  // The ends again over the matched eaves height, then the gable walls.
  void vAdjustPlanes() override;
};

class CRPlaneMacro2 : public CRPlaneMacroBas {
  DECLARE_SERIAL(CRPlaneMacro2)

 public:
  CRPlaneMacro2() = default;
  // A null wall macro does not fit family 2.
  bool bFitsWallMacro(CRWallMacroBas* pWallMacro) const override;
  // One plane over the L: the four long sides sloped, the two ends too when
  // the layout has end slopes.
  void vBuildRoof() override;

 protected:
  bool bOutlineHoldsRoof() const override;
  CRPlaneMacro2(CVogDoc* pDoc, int nIndex) : CRPlaneMacroBas(pDoc, nIndex) {}
};

class CRPlaneMacro2A : public CRPlaneMacro2 {
  DECLARE_SERIAL(CRPlaneMacro2A)

 public:
  explicit CRPlaneMacro2A(CVogDoc* pDoc = nullptr);
  // Step codes 10 and above name the front surface.
  CRRoofSurface* pGetSurface(int n) const override;
};

class CRPlaneMacro2B : public CRPlaneMacro2 {
  DECLARE_SERIAL(CRPlaneMacro2B)

 public:
  explicit CRPlaneMacro2B(CVogDoc* pDoc = nullptr);
  // Step codes 10 and 12 name the front surface, 11 the far side.
  CRRoofSurface* pGetSurface(int n) const override;

 protected:
  CRPlaneMacro2B(CVogDoc* pDoc, int nIndex) : CRPlaneMacro2(pDoc, nIndex) {}
};

class CRPlaneMacro2C : public CRPlaneMacro2B {
  DECLARE_SERIAL(CRPlaneMacro2C)

 public:
  explicit CRPlaneMacro2C(CVogDoc* pDoc = nullptr);
  void vSaveValues() override;
  bool bHasVariantChoice() const override { return true; }
  // The ends start above the eaves.
  void vBuildRoof() override;
  // The ends again over the matched eaves height, then the gable walls.
  void vAdjustPlanes() override;
};

// Family 3 shows the option check box; the option starts from common short 30.
class CRPlaneMacro3 : public CRPlaneMacroBas {
  DECLARE_SERIAL(CRPlaneMacro3)

 public:
  CRPlaneMacro3() = default;
  // The main roof over the rectangle, then the wing from the main ridge to
  // the projection's end, its faces joined to the main roof.
  void vBuildRoof() override;

 protected:
  // Where the front face rising at value 7 meets the back face rising at value 8.
  double dRidgeY(double dFrontY, double dBackY) const;
  CRPlaneMacro3(CVogDoc* pDoc, int nIndex);
  int nPlaneCount() const override { return 2; }
  bool bOutlineHoldsRoof() const override;
};

class CRPlaneMacro3A : public CRPlaneMacro3 {
  DECLARE_SERIAL(CRPlaneMacro3A)

 public:
  explicit CRPlaneMacro3A(CVogDoc* pDoc = nullptr);
};

class CRPlaneMacro3B : public CRPlaneMacro3 {
  DECLARE_SERIAL(CRPlaneMacro3B)

 public:
  explicit CRPlaneMacro3B(CVogDoc* pDoc = nullptr);

 protected:
  CRPlaneMacro3B(CVogDoc* pDoc, int nIndex) : CRPlaneMacro3(pDoc, nIndex) {}
};

class CRPlaneMacro3C : public CRPlaneMacro3B {
  DECLARE_SERIAL(CRPlaneMacro3C)

 public:
  explicit CRPlaneMacro3C(CVogDoc* pDoc = nullptr);
  void vSaveValues() override;
  bool bHasVariantChoice() const override { return true; }
  // The ends start above the eaves.
  void vBuildRoof() override;
  // The ends again over the matched eaves height, then the gable walls.
  void vAdjustPlanes() override;
};

// Family 5 reaches back from a front line of two points, at right angles to
// it, until it meets the roof behind; its heights come from that roof.
class CRPlaneMacro5 : public CRPlaneMacroBas {
  DECLARE_SERIAL(CRPlaneMacro5)

 public:
  CRPlaneMacro5() = default;
  // One plane from the front to the contact line: the two sides sloped, the
  // front too when the layout has a front slope; the eaves meet the roof
  // behind (its eaves height where a base line crosses, else its top at the
  // contact point).
  void vBuildRoof() override;
  // Surface n; past the end surface 0 (null when none was built).
  CRRoofSurface* pGetSurface(int n) const override;

 protected:
  CRPlaneMacro5(CVogDoc* pDoc, int nIndex) : CRPlaneMacroBas(pDoc, nIndex) {}
  bool bOutlineHoldsRoof() const override;
};

class CRPlaneMacro5A : public CRPlaneMacro5 {
  DECLARE_SERIAL(CRPlaneMacro5A)

 public:
  explicit CRPlaneMacro5A(CVogDoc* pDoc = nullptr);
};

class CRPlaneMacro5B : public CRPlaneMacro5 {
  DECLARE_SERIAL(CRPlaneMacro5B)

 public:
  explicit CRPlaneMacro5B(CVogDoc* pDoc = nullptr);

 protected:
  CRPlaneMacro5B(CVogDoc* pDoc, int nIndex) : CRPlaneMacro5(pDoc, nIndex) {}
};

class CRPlaneMacro5C : public CRPlaneMacro5B {
  DECLARE_SERIAL(CRPlaneMacro5C)

 public:
  explicit CRPlaneMacro5C(CVogDoc* pDoc = nullptr);
  void vSaveValues() override;
  bool bHasVariantChoice() const override { return true; }
  // The front surface starts above the eaves: raised by the end height.
  void vBuildRoof() override;
  // The gable wall under the front end.
  void vAdjustPlanes() override;
};

// The dormer shed roof; base of 6B and 6C. Dormers reach back from the
// front line to the roof they stand on and start 800 above it.
class CRPlaneMacro6A : public CRPlaneMacroBas {
  DECLARE_SERIAL(CRPlaneMacro6A)

 public:
  explicit CRPlaneMacro6A(CVogDoc* pDoc = nullptr);
  // One plane from the front to the contact line, its front sloped.
  void vBuildRoof() override;

 protected:
  // The dormer's ridge ends on the roof below: moving that end up by d moves
  // the whole roof by d (tan c - tan b) / tan c, c the slope of the roof
  // below and b the dormer's own (entry 0's).
  double dCorrectHeightMove(double d) const override;
  // The slope b above.
  virtual double dOwnSlope(const CRRoofSurface& entry0) const;
  // Two entries turned to fall away from their base lines, the end of one
  // and the start of the other raised by r (the rise of the roof between them).
  void vFallAwayFrom(int nEndRaised, int nStartRaised, double r);
  // Every entry raised so that entry 0 starts 800 above the roof below its base start.
  void vStandAboveRoof();
  // Entry k's slope falls from the dormer's eaves to the lowest roof of
  // type 0 below over the given width, from plan point p.
  void vFallToRoofBelow(int k, const CGPoint& p, const CRRoofSurface& below, double dWidth);
  // The front corners D0, D1 and the back ones D2, D3 (local frame).
  void vShedPolygon(CGPointArray& poly) const;
  bool bOutlineHoldsRoof() const override;
  CRPlaneMacro6A(CVogDoc* pDoc, int nIndex) : CRPlaneMacroBas(pDoc, nIndex) {}
};

// 6B and 6C have three slope positions of their own (6B: 3, 6, 7; 6C: 1, 4,
// 5): the first may be 0, the other two may not.
class CRPlaneMacro6B : public CRPlaneMacro6A {
  DECLARE_SERIAL(CRPlaneMacro6B)

 public:
  explicit CRPlaneMacro6B(CVogDoc* pDoc = nullptr);
  // The shed roof and a cheek roof on each side, falling away from it.
  void vBuildRoof() override;
  int nPlaneCount() const override { return 3; }
  void vSaveValues() override;
  bool bValidValues(const CRDoubleAr& values) const override;
  void vSetDefaults(CVogDoc* pDoc) override;
  bool bIsAngleParam(int nRow, bool bLong) const override;
  // Files below 318 hold six values (no cheek widths), files below 324 the
  // front slope at position 5.
  void Serialize(CArchive& ar) override;
  // A cheek whose width is given falls to the roof below over that width.
  void vAdjustPlanes() override;
};

class CRPlaneMacro6C : public CRPlaneMacro6A {
  DECLARE_SERIAL(CRPlaneMacro6C)

 public:
  explicit CRPlaneMacro6C(CVogDoc* pDoc = nullptr);
  void vSaveValues() override;
  bool bValidValues(const CRDoubleAr& values) const override;
  void vSetDefaults(CVogDoc* pDoc) override;
  bool bIsAngleParam(int nRow, bool bLong) const override;
  bool bAngleInput(int n) const override { return n == 1; }
  // A gabled dormer: a ridge rising from the front point back into the roof
  // at the typed angle, two faces falling away from it to the sides.
  void vBuildRoof() override;
  int nPlaneCount() const override { return 2; }
  // A face whose width is given falls to the roof below over that width.
  void vAdjustPlanes() override;

 protected:
  double dOwnSlope(const CRRoofSurface& entry0) const override;
};

// The macro lists. Both are owned by the caller (delete the macros).
// The fifteen offered macros: 1A, 1B, 1C; 2A, 2B, 2C, 3A, 3B, 3C; 5A, 5B, 5C,
// 6A, 6B, 6C; in guide order the three groups come last to first.
void vCreatePlaneMacroList(CVogDoc* pDoc, CObArray& out, bool bGuideOrder);

// The plane-macro record of the project's settings section (stored under the
// record name "CRPlaneMacroDlg"): a 16-bit count, then the value sets of the
// stored list 1A, 1B, 2A, 2B, 3A, 3B, 5A, 5B, 1C, 2C, 3C, 5C, 6A, 6B (6C's is
// never stored). Versions up to 289 store 11 sets, up to 373 13, then 14.
class CRPlaneMacroValues : public CObject {
 public:
  void Serialize(CArchive& ar) override;

  // The stored list for the document, in its order.
  static void vCreateMacros(CVogDoc* pDoc, CObArray& out);
  // Every offered macro writes its defaults into the document's value sets
  // (when the document clears its contents).
  static void vResetMacroDefaults(CVogDoc* pDoc);
  // A new roof pitch of the project: every offered macro's slopes in the
  // document's value sets take it (their widths and heights stay).
  static void vSetPitchOfAll(CVogDoc* pDoc, double dPitch);
  // The number of sets a file version stores.
  static int nStoredSets(int nVersion);

 private:
  void vSerializeSets(CArchive& ar);
};
