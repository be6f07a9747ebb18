// Macro keywords for 2-D drawings: lines and polylines, circles, arcs,
// rotated rectangles and texts, with line types, colours, fills, fonts,
// layers and groups.
#include <cmath>

#include "annotation/arc.h"
#include "annotation/group.h"
#include "annotation/line.h"
#include "annotation/line_type.h"
#include "annotation/rectangle.h"
#include "annotation/text.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/layers.h"
#include "services/macro/macro_reader.h"
#include "services/macro/macro_run_state.h"
#include "services/macro/macro_syntax.h"
#include "util/format.h"

namespace {

// The whole keyword is compared, so "line" matches LINE while LINETYPE does not. The order of the
// branches in bDrawKeyword therefore does not matter.
bool bIs(const CString& sKeyword, const char* psz) { return sKeyword.CompareNoCase(psz) == 0; }

// The catalogue text naming the layer objects imported as background go to.
constexpr UINT IDS_IMPORT_LAYER = 62194;

// Text alignment flags of the text object.
constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 2;
constexpr int kAlignCentre = 6;
constexpr int kAlignTop = 0;
constexpr int kAlignBottom = 8;
constexpr int kAlignBase = 24;

// The thickness a thickness code of the language stands for.
int nThicknessOfCode(int nCode) {
  // Only codes 2, 3 and 4 have a thickness of their own; every other code, 0 and negative ones
  // included, gives 1. The result is never negative, so after a LINETYPE the sign of the line type
  // alone decides whether the finishing methods apply the pair.
  switch (nCode) {
    case 2:
      return 4;
    case 3:
      return 2;
    case 4:
      return 5;
    default:
      return 1;
  }
}

// Wraps any integer into 0 to 255. The remainder keeps the sign of n, hence the added 256: -1
// gives 255, 256 gives 0 and 300 gives 44.
int nColourComponent(int n) { return ((n % 256) + 256) % 256; }

}  // namespace

// The signed radius of the arc that runs counter-clockwise from the second
// point to the first through the included angle (0 < angle < 360): positive
// up to 180 degrees, negative beyond.
double dArcRadiusOfAngle(double dChord, double dAngle) {
  // Half the included angle in radians; the chord equals twice the radius times its sine. A chord
  // of 10 gives 7.071 for 90 degrees and -7.071 for 270, because both half angles have the same
  // sine and only the sign tells the two arcs apart. Angles of 0 or 360 would make the divisor
  // vanish, so the caller must rule them out.
  const double dHalf = dAngle * M_PI / 360.0;
  const double dRadius = dChord / (2.0 * std::sin(dHalf));
  return dAngle <= 180.0 ? dRadius : -dRadius;
}

// False means only that the keyword is none of the drawing keywords. Bad arguments of a known
// keyword raise CRMacroLineError instead, so the two cases stay distinct for the caller.
bool CRMacroReader::bDrawKeyword(const CString& sKeyword, const CString& sArgs) {
  CRRunState& run = *m_pRun;
  if (bIs(sKeyword, "LINETYPE")) {
    vSetLineType(sArgs);
  } else if (bIs(sKeyword, "LINE")) {
    const CRMacroArgs args(sArgs);
    args.vExpectCount(4, 4);
    auto* pLine =
        new CRLine(m_pDoc, CGPoint(args.dReal(0), args.dReal(1), 0.0), CGPoint(args.dReal(2), args.dReal(3), 0.0));
    vFinishLine(pLine);
  } else if (bIs(sKeyword, "STARTPOLYLINE") || bIs(sKeyword, "POLYLINE") || bIs(sKeyword, "ENDPOLYLINE")) {
    vPolyline(sKeyword, sArgs);
  } else if (bIs(sKeyword, "CIRCLE")) {
    const CRMacroArgs args(sArgs);
    args.vExpectCount(3, 3);
    const double dRadius = args.dReal(2);
    // Tested before the circle is created, so the exception leaves no object behind.
    if (dRadius <= 0.0) throw CRMacroLineError("the radius must be above 0");
    vFinishCircle(pMadeFor(m_pDoc, new CRCircle(CGPoint(args.dReal(0), args.dReal(1), 0.0), dRadius)));
  } else if (bIs(sKeyword, "ARC")) {
    vAddArc(sArgs);
  } else if (bIs(sKeyword, "RECT")) {
    const CRMacroArgs args(sArgs);
    args.vExpectCount(5, -1);
    vFinishRectangle(pMadeFor(m_pDoc, new CRRectangle(CGPoint(args.dReal(0), args.dReal(1), 0.0), args.dReal(2),
                                                      args.dReal(3), args.dReal(4))));
  } else if (bIs(sKeyword, "TEXT")) {
    vAddText(sArgs, false);
  } else if (bIs(sKeyword, "TEXTEX")) {
    vAddText(sArgs, true);
  } else if (bIs(sKeyword, "FONT")) {
    vSetFont(sArgs);
  } else if (bIs(sKeyword, "BEGIN_GROUP")) {
    vBeginGroup(sArgs);
  } else if (bIs(sKeyword, "LAYER")) {
    vSetLayerByName(sArgs);
  } else if (bIs(sKeyword, "COLOR")) {
    vSetColor(sArgs, false);
  } else if (bIs(sKeyword, "FILLCOLOR")) {
    vSetColor(sArgs, true);
  } else {
    return false;
  }
  (void)run;
  return true;
}

void CRMacroReader::vSetLineType(const CString& sArgs) {
  CRRunState& run = *m_pRun;
  const CRMacroArgs args(sArgs);
  args.vExpectCount(2, -1);
  int nType = args.nInt(0);
  const int nThickness = nThicknessOfCode(args.nInt(1));
  // Five arguments describe a line type by its values: the table returns the entry that matches or
  // adds one, and that result replaces the first argument. With any other count the first argument
  // is the line type itself.
  if (args.nCount() == 5) {
    CRLineTypeAr* pTypes = m_pDoc->pGetLineTypeAr();
    if (!pTypes) throw CRMacroLineError("the project has no table of line types");
    nType = pTypes->nFindOrAdd(nType, args.nInt(2), args.nInt(3), args.nInt(4));
  }
  // Both values are stored last, after everything that can throw. A failing LINETYPE line leaves
  // the previous type and thickness in force.
  run.nLineType = nType;
  run.nThickness = nThickness;
}

// The three keywords share the point list in the run state: STARTPOLYLINE empties it, POLYLINE
// appends a point and ENDPOLYLINE draws it. Nothing is drawn before ENDPOLYLINE, so line type,
// colour, layer and group are those in force at that moment.
void CRMacroReader::vPolyline(const CString& sKeyword, const CString& sArgs) {
  CRRunState& run = *m_pRun;
  const CRMacroArgs args(sArgs);
  if (bIs(sKeyword, "STARTPOLYLINE")) {
    if (args.nCount() != 0 && args.nCount() != 2) throw CRMacroLineError("expects no argument or a point x,y");
    run.polyline.RemoveAll();
    if (args.nCount() == 2) run.polyline.Add(CGPoint(args.dReal(0), args.dReal(1), 0.0));
    return;
  }
  if (bIs(sKeyword, "POLYLINE")) {
    args.vExpectCount(2, 2);
    run.polyline.Add(CGPoint(args.dReal(0), args.dReal(1), 0.0));
    return;
  }
  args.vExpectCount(1, 1);
  const int nClosed = args.nInt(0);
  const int n = run.polyline.GetSize();
  if (n < 2) {
    vWarn("a polyline of fewer than 2 points draws nothing");
    return;
  }
  for (int i = 0; i + 1 < n; ++i) vFinishLine(new CRLine(m_pDoc, run.polyline[i], run.polyline[i + 1]));
  if (nClosed == 1) vFinishLine(new CRLine(m_pDoc, run.polyline[n - 1], run.polyline[0]));
}

void CRMacroReader::vAddArc(const CString& sArgs) {
  const CRMacroArgs args(sArgs);
  args.vExpectCount(5, -1);
  // The points are taken in reverse: the macro's second point becomes "first". As
  // dArcRadiusOfAngle describes an arc running counter-clockwise from second to first, a positive
  // angle runs from the macro's first point to its second.
  CGPoint first(args.dReal(2), args.dReal(3), 0.0);
  CGPoint second(args.dReal(0), args.dReal(1), 0.0);
  double dAngle = args.dReal(4);
  // A non-zero sixth argument reverses the direction: 90 becomes -90, and -90 becomes 90.
  if (args.nCount() >= 6 && args.nInt(5) != 0) dAngle = -dAngle;
  // Keeps the sine in dArcRadiusOfAngle away from zero. The check comes before the swap below, so
  // it has to cover negative angles too.
  if (dAngle == 0.0 || std::fabs(dAngle) >= 360.0)
    throw CRMacroLineError("the included angle must lie between -360 and 360 degrees and not be 0");
  const double dChord = first.dDist2D(second);
  if (dChord < 0.0001) throw CRMacroLineError("the arc's two points coincide");
  // A negative angle turns the other way round: the arc then runs
  // counter-clockwise from the first point to the second.
  if (dAngle < 0.0) {
    // Swapping the ends lets the radius be computed from a positive angle: -90 is drawn as 90 with
    // the points exchanged. The chord measured above stays valid, since the distance is the same
    // both ways.
    std::swap(first, second);
    dAngle = -dAngle;
  }
  vFinishArc(pMadeFor(m_pDoc, new CRArc(first, second, dArcRadiusOfAngle(dChord, dAngle))));
}

void CRMacroReader::vAddText(const CString& sArgs, bool bExtended) {
  // The line is split at the first quote before the numbers are parsed, so commas within the text
  // are not taken for argument separators.
  const int nQuote = sArgs.Find('"');
  if (nQuote < 0) throw CRMacroLineError("the text in double quotes is missing");
  CString sText = sArgs.Mid(nQuote);
  sText.Trim('"');
  // The macro writes a line break as a backslash followed by the letter n; the text object gets a
  // carriage return and line feed in its place.
  sText.Replace("\\n", "\r\n");
  CString sNumbers = sArgs.Left(nQuote);
  // Blanks go first, then the comma in front of the text. From 1,2,0,0,0,5, "A" this leaves
  // 1,2,0,0,0,5, which are the six values TEXT expects.
  sNumbers.TrimRight(' ');
  sNumbers.TrimRight(',');
  const CRMacroArgs args(sNumbers);
  auto* pText = pMadeFor(m_pDoc, new CRText);
  // Until vFinishText places it, the text object belongs to this method alone. A wrong count or an
  // unreadable number must therefore delete it before the error is passed on.
  try {
    if (!bExtended) {
      args.vExpectCount(6, 6);
      pText->m_pntPos = CGPoint(args.dReal(0), args.dReal(1), 0.0);
      const int nH = args.nInt(2);
      const int nV = args.nInt(3);
      pText->m_nHAlign = nH == 0 ? kAlignCentre : nH == 2 ? kAlignRight : kAlignLeft;
      pText->m_nVAlign = nV == 0 ? kAlignTop : nV == 2 ? kAlignBase : kAlignBottom;
      pText->m_dAngle = args.dReal(4);
      pText->m_dHeight = args.dReal(5);
      pText->m_bHeightOnPaper = 0;
    } else {
      args.vExpectCount(10, 10);
      pText->m_pntPos = CGPoint(args.dReal(0), args.dReal(1), 0.0);
      pText->m_nWeight = args.nInt(2);
      pText->m_bItalic = args.nInt(3);
      pText->m_bUnderline = args.nInt(4);
      const int nH = args.nInt(5);
      const int nV = args.nInt(6);
      // The codes 0, 1 and 2 mean the same here as for TEXT, but other values fall back
      // differently: 3 gives left and bottom for TEXT, right and base for TEXTEX.
      pText->m_nHAlign = nH == 0 ? kAlignCentre : nH == 1 ? kAlignLeft : kAlignRight;
      pText->m_nVAlign = nV == 0 ? kAlignTop : nV == 1 ? kAlignBottom : kAlignBase;
      pText->m_dAngle = args.dReal(7);
      pText->m_bHeightOnPaper = args.nInt(8);
      pText->m_dHeight = args.dReal(9);
    }
  } catch (...) {
    delete pText;
    throw;
  }
  pText->m_sText = sText;
  vFinishText(pText);
}

void CRMacroReader::vSetFont(const CString& sArgs) {
  const CRMacroArgs args(sArgs);
  if (args.nCount() > 1) throw CRMacroLineError("expects at most one font name");
  CString sFont = args.nCount() == 1 ? args.sAt(0) : CString();
  // A missing name and an empty one both select the project's text font. The choice is kept in the
  // run state and given to each text as it is finished, so texts already placed keep their font.
  if (sFont.IsEmpty()) sFont = m_pDoc->sGetCommonString(kCommonTextTextFont);
  m_pRun->sFont = sFont;
}

void CRMacroReader::vBeginGroup(const CString& sArgs) {
  CRRunState& run = *m_pRun;
  const int n = nWholeInt(sArgs);
  // In this mode no group is current until the next LAYER line chooses one. Objects drawn before
  // that go to the run's plain lists.
  if (n >= 1) {
    run.pGroup = nullptr;
    run.bGroupPerLayer = true;
    return;
  }
  auto* pGroup = pMadeFor(m_pDoc, new CRGroupObject);
  run.groups.push_back(pGroup);
  vAssignLayer(pGroup);
  pGroup->vSetGroupLayer(-1, TRUE);
  run.pGroup = pGroup;
  run.bGroupPerLayer = false;
}

void CRMacroReader::vSetLayerByName(const CString& sArgs) {
  CRRunState& run = *m_pRun;
  CRLayers* pLayers = m_pDoc->pGetLayers();
  if (!pLayers) throw CRMacroLineError("the project has no layer table");
  // LAYER without a name goes back to the layer the run started with.
  if (sArgs.IsEmpty()) {
    m_nLayer = run.nStartLayer;
  } else {
    int nLayer = pLayers->nFind(sArgs, -1);
    if (nLayer < 0) {
      nLayer = pLayers->nAdd(sArgs, m_nImportMode == 0);
      m_bLayersAdded = true;
    }
    m_nLayer = nLayer;
  }
  // In per-layer mode a change of layer also changes the group. The groups are kept by layer
  // number, so switching from A to B and back to A continues the first group instead of opening a
  // third.
  if (!run.bGroupPerLayer) return;
  const auto it = run.layerGroups.find(m_nLayer);
  if (it != run.layerGroups.end()) {
    run.pGroup = it->second;
    return;
  }
  auto* pGroup = pMadeFor(m_pDoc, new CRGroupObject);
  pGroup->vSetGroupLayer(-1, TRUE);
  run.groups.push_back(pGroup);
  run.layerGroups[m_nLayer] = pGroup;
  run.pGroup = pGroup;
}

void CRMacroReader::vSetColor(const CString& sArgs, bool bFill) {
  CRRunState& run = *m_pRun;
  const CRMacroArgs args(sArgs);
  if (args.nCount() == 1) {
    // A single argument can only be -1, which switches the fill or the own colour off for the
    // objects that follow.
    if (args.nInt(0) != -1) throw CRMacroLineError("expects -1 or three colour components");
    if (bFill)
      run.bFill = false;
    else
      m_bOwnColor = false;
    return;
  }
  if (args.nCount() != 3) throw CRMacroLineError("expects -1 or three colour components");
  // Red lies in the lowest byte, then green, then blue: 255,128,0 gives 255 + 256 * 128 = 33023.
  // As each component is wrapped first, none can spill into the next byte.
  const COLORREF cr = static_cast<COLORREF>(nColourComponent(args.nInt(0)) + 256 * nColourComponent(args.nInt(1)) +
                                            65536 * nColourComponent(args.nInt(2)));
  if (bFill) {
    run.bFill = true;
    run.crFill = cr;
  } else {
    m_bOwnColor = true;
    m_crColor = cr;
  }
}

// ---------------------------------------------------------------- finishing

void CRMacroReader::vAssignLayer(CRObject* pObj) {
  CRLayers* pLayers = m_pDoc->pGetLayers();
  // In import mode 0 an object may not stay on a layer that is no background layer; the import
  // layer is looked up, or added, in its place. The current layer itself changes, so later objects
  // start from there until another LAYER line.
  if (m_nImportMode == 0 && pLayers && !pLayers->bIsBackground(m_nLayer)) {
    const CString sName = sLoadString(IDS_IMPORT_LAYER);
    int nLayer = pLayers->nFind(sName, -1);
    if (nLayer < 0) {
      nLayer = pLayers->nAdd(sName, true);
      m_bLayersAdded = true;
    }
    m_nLayer = nLayer;
  }
  pObj->vSetLayer(m_nLayer);
}

void CRMacroReader::vApplyColor(CRObject* pObj) {
  if (!m_bOwnColor) return;
  if (CRPrintColor* pColor = pObj->pGetPrintColor()) {
    pColor->vSetOwnColor(true);
    pColor->vSetColor(m_crColor);
  }
}

// An object goes either into the current group or into the run's list of its type, never into
// both.
void CRMacroReader::vPlace(CRObject* pObj, std::vector<CRObject*>& list) {
  CRRunState& run = *m_pRun;
  if (run.pGroup) {
    run.pGroup->vAddMember(pObj, FALSE);
    return;
  }
  list.push_back(pObj);
}

void CRMacroReader::vFinishLine(CRLine* pLine) {
  CRRunState& run = *m_pRun;
  vAssignLayer(pLine);
  // Type and thickness are applied only as a pair. If either is negative, the line keeps the
  // values it was constructed with.
  if (run.nLineType >= 0 && run.nThickness >= 0) {
    pLine->m_nLineType = static_cast<short>(run.nLineType);
    pLine->m_nThickness = static_cast<short>(run.nThickness);
  }
  vApplyColor(pLine);
  vPlace(pLine, run.lines);
}

void CRMacroReader::vFinishCircle(CRCircle* pCircle) {
  CRRunState& run = *m_pRun;
  vAssignLayer(pCircle);
  if (run.nLineType >= 0 && run.nThickness >= 0) {
    pCircle->m_nLineType = static_cast<short>(run.nLineType);
    pCircle->m_nThickness = static_cast<short>(run.nThickness);
  }
  vApplyColor(pCircle);
  // An unfilled circle gets white rather than the last fill colour, so a colour set before
  // FILLCOLOR -1 does not stay in it.
  pCircle->m_bFilled = run.bFill ? TRUE : FALSE;
  pCircle->m_fillColor = run.bFill ? run.crFill : RGB(255, 255, 255);
  vPlace(pCircle, run.circles);
}

void CRMacroReader::vFinishArc(CRArc* pArc) {
  CRRunState& run = *m_pRun;
  vAssignLayer(pArc);
  if (run.nLineType >= 0 && run.nThickness >= 0) {
    pArc->m_nLineType = static_cast<short>(run.nLineType);
    pArc->m_nThickness = static_cast<short>(run.nThickness);
  }
  vApplyColor(pArc);
  vPlace(pArc, run.arcs);
}

// Rectangles take colour and fill from the run but, unlike lines, circles and arcs, not the line
// type and thickness.
void CRMacroReader::vFinishRectangle(CRRectangle* pRect) {
  CRRunState& run = *m_pRun;
  vAssignLayer(pRect);
  vApplyColor(pRect);
  pRect->m_bFilled = run.bFill ? TRUE : FALSE;
  pRect->m_fillColor = run.bFill ? run.crFill : RGB(255, 255, 255);
  vPlace(pRect, run.rectangles);
}

void CRMacroReader::vFinishText(CRText* pText) {
  CRRunState& run = *m_pRun;
  vAssignLayer(pText);
  vApplyColor(pText);
  pText->m_sFont = run.sFont;
  vPlace(pText, run.texts);
}
