/*
 * Turns a section line and its project into DXF lines and hands the file to an external program.
 * nExport leads through vShowDxf, which looks up the program and picks the file, to bWriteDxf,
 * which sets up the DXF context and runs the drawing passes on a CRSectionView. The passes bring
 * walls, surfaces and trusses into section coordinates; the lines are cut to the height limits and
 * remembered, so that a later list can leave out what is already there. The current layer name is
 * state shared by the project and the writer, so bWriteDxf puts the project's own name back at the
 * end.
 */
#include "annotation/section_view.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/dxf_context.h"
#include "model/dxf_settings.h"
#include "model/show_mode.h"
#include "platform/dc.h"
#include "platform/dc_record.h"
#include "platform/dxf_writer.h"
#include "platform/ini.h"
#include "platform/locale_override.h"
#include "platform/process.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "util/format.h"
#include "util/host.h"
#include "util/ini_switches.h"
#include "util/log.h"
#include "walls/wall.h"

namespace {

// Two section points closer than this are one.
constexpr double kSame = 1e-6;
// Colour numbers of the section's layers.
constexpr int kColourWalls = 7;
constexpr int kColourSurfaces = 5;
constexpr int kColourTrussCuts = 8;
constexpr int kColourTrusses = 7;
constexpr int kColourTitle = 7;
// The title's height in millimetres on paper.
constexpr double kTitleHeightMm = 3.0;
// Trusses of this main type never show in a section.
constexpr short kMainTypeNotInSection = kMainTypeWindBrace;
// The DXF program's name is at most this long.
constexpr int kMaxProgramName = 128;

// Compares x and y separately and ignores z, which has no part in the flat drawing.
bool bSamePoint(const CGPoint& a, const CGPoint& b) {
  return std::fabs(a.x - b.x) < kSame && std::fabs(a.y - b.y) < kSame;
}

// Direction does not matter: two outlines may run through a shared edge in opposite directions,
// and (0,0)-(4,0) has to equal (4,0)-(0,0) for that edge to be recognised.
bool bSameLine(const CGLine& a, const CGLine& b) {
  return (bSamePoint(a.m_pntStart, b.m_pntStart) && bSamePoint(a.m_pntEnd, b.m_pntEnd)) ||
         (bSamePoint(a.m_pntStart, b.m_pntEnd) && bSamePoint(a.m_pntEnd, b.m_pntStart));
}

// The point of the line a-b at the given y (x and z interpolated).
CGPoint AtY(const CGPoint& a, const CGPoint& b, double y) {
  // The ends must differ in y, or this divides by zero; vClip keeps to that by asking only when
  // one end is beyond the limit and the other is not. Example: from (0,2) to (4,6) at y 3, t is
  // 0.25 and the point is (1,3).
  const double t = (y - a.y) / (b.y - a.y);
  return CGPoint(a.x + t * (b.x - a.x), y, 0.0);
}

CGPoint AtX(const CGPoint& a, const CGPoint& b, double x, double z) {
  // The same rule for x: the callers have already dropped lines with both ends beyond the same
  // side, so the two x differ.
  const double t = (x - a.x) / (b.x - a.x);
  return CGPoint(x, a.y + t * (b.y - a.y), z);
}

}  // namespace

// ------------------------------------------------------------ limits and clipping

bool CRSectionLimits::bOutside(const CGLine& line) const {
  // The comparisons are strict, so a line lying exactly on a limit is kept. A line reaching from
  // above the upper limit to below the lower one is not outside either, since part of it crosses
  // the permitted band.
  const double y1 = line.m_pntStart.y;
  const double y2 = line.m_pntEnd.y;
  if (bUpper && y1 > dUpper && y2 > dUpper) return true;
  return bLower && y1 < dLower && y2 < dLower;
}

void CRSectionLimits::vClip(CGLine& line) const {
  // Lines for which bOutside is true must be removed before this call: the else branches rely on
  // at most one end being beyond each limit. With limits 2 and 8, a line from y 1 to y 9 gets its
  // end at t = 7/8 and its start at t = 1/8, both measured on the copies a and b.
  const CGPoint a = line.m_pntStart;
  const CGPoint b = line.m_pntEnd;
  if (bUpper) {
    if (a.y > dUpper)
      line.m_pntStart = AtY(a, b, dUpper);
    else if (b.y > dUpper)
      line.m_pntEnd = AtY(a, b, dUpper);
  }
  if (bLower) {
    if (a.y < dLower)
      line.m_pntStart = AtY(a, b, dLower);
    else if (b.y < dLower)
      line.m_pntEnd = AtY(a, b, dLower);
  }
}

void vPolygonToLines(const CGPointArray& pnts, std::vector<CGLine>& lines) {
  const int n = pnts.GetSize();
  if (n < 2) return;
  // The modulo closes the outline: with four points the last edge runs from point 3 to point 0.
  for (int i = 0; i < n; ++i) lines.emplace_back(pnts[i], pnts[(i + 1) % n]);
}

void vClipLinesToLength(std::vector<CGLine>& lines, double dLength) {
  // Runs from the back, so erasing an entry does not shift those still to be visited.
  for (size_t k = lines.size(); k-- > 0;) {
    CGLine& l = lines[k];
    const CGPoint a = l.m_pntStart;
    const CGPoint b = l.m_pntEnd;
    // With this case gone, a line with an end outside the band also has a different x at its other
    // end, which AtX needs. Vertical lines are therefore either dropped or left whole.
    if ((a.x < 0 && b.x < 0) || (a.x > dLength && b.x > dLength)) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    // All four cuts use the original ends a and b, so a line leaving the band on both sides keeps
    // its slope. With a length of 10, (-5,0)-(15,20) becomes (0,5)-(10,15).
    if (a.x < 0) l.m_pntStart = AtX(a, b, 0.0, a.z);
    if (b.x < 0) l.m_pntEnd = AtX(a, b, 0.0, b.z);
    if (a.x > dLength) l.m_pntStart = AtX(a, b, dLength, a.z);
    if (b.x > dLength) l.m_pntEnd = AtX(a, b, dLength, b.z);
  }
}

void vClipLimitLines(std::vector<CGLine>& lines, const CRSectionLimits& limits) {
  for (size_t k = lines.size(); k-- > 0;) {
    // The outside test has to come first, because vClip handles only lines that reach into the
    // permitted heights.
    if (limits.bOutside(lines[k])) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    limits.vClip(lines[k]);
  }
}

void vLineStretches(const CGLine& section, const CGPoint* pOutline, int nCount, CGPointArray& out) {
  const CGPoint s = section.m_pntStart;
  const double dLen = section.dLength2D();
  // Fewer than three points enclose nothing, and a section without length has no direction to
  // divide out below.
  if (nCount < 3 || !(dLen > 0)) return;
  const double dx = (section.m_pntEnd.x - s.x) / dLen;
  const double dy = (section.m_pntEnd.y - s.y) / dLen;
  // Signed distances across the line; an edge whose ends lie on both sides
  // (or one on it) is crossed.
  std::vector<std::pair<double, CGPoint>> hits;
  for (int i = 0; i < nCount; ++i) {
    const CGPoint& p = pOutline[i];
    const CGPoint& q = pOutline[(i + 1) % nCount];
    // sp and sq are the distances of the edge's ends from the line, positive to its left. For a
    // section from (0,0) towards (10,0) they are simply the y values, and the sort key below is x.
    const double sp = (p.x - s.x) * -dy + (p.y - s.y) * dx;
    const double sq = (q.x - s.x) * -dy + (q.y - s.y) * dx;
    // The equality test skips an edge lying along the line and keeps the division below from being
    // by zero. The corners of such an edge are found through its neighbours.
    if ((sp > 0 && sq > 0) || (sp < 0 && sq < 0) || sp == sq) continue;
    const double t = sp / (sp - sq);
    const CGPoint x(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), 0.0);
    hits.emplace_back((x.x - s.x) * dx + (x.y - s.y) * dy, x);
  }
  // Sorting comes before the removal of doubles, which compares only with the last hit kept, and
  // before the pairing, which takes hits alternately as entry and exit.
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // A corner on the line is met by both of its edges: once is enough.
  std::vector<std::pair<double, CGPoint>> unique;
  for (const auto& h : hits)
    if (unique.empty() || std::fabs(unique.back().first - h.first) > kSame) unique.push_back(h);
  // A rectangle from x 2 to 6 lying across a section on the x axis gives the hits 2 and 6, so one
  // stretch. An outline touched at a single corner leaves one hit without a partner and adds
  // nothing.
  for (size_t i = 0; i + 1 < unique.size(); i += 2) {
    out.Add(unique[i].second);
    out.Add(unique[i + 1].second);
  }
}

// ------------------------------------------------------------ the view

CRSectionView::CRSectionView(const CGLine& section, CRDrawContext& ctx, CDC& dc, const CRSectionLimits& limits,
                             CDxfWriter* pWriter)
    : m_section(section), m_ctx(ctx), m_dc(dc), m_pWriter(pWriter), m_limits(limits) {
  m_section.m_pntStart.z = 0;
  m_section.m_pntEnd.z = 0;
}

CGPoint CRSectionView::pntToSection(const CGPoint& plan) const {
  // The height becomes the drawing's y; z carries it as well until the segment is drawn, where z
  // is set to 0.
  return CGPoint(m_section.dPosOf(plan), plan.z, plan.z);
}

bool CRSectionView::bDrawnBefore(const CGLine& line) const {
  return std::any_of(m_drawn.begin(), m_drawn.end(), [&](const CGLine& l) { return bSameLine(l, line); });
}

// Draws without looking for an earlier equal line, but records what it drew. The record holds the
// clipped line, so later comparisons have to be made with clipped lines too.
void CRSectionView::vDrawSegment(const CGPoint& a, const CGPoint& b) {
  CGLine line(a, b);
  if (m_limits.bOutside(line)) return;
  m_limits.vClip(line);
  m_drawn.push_back(line);
  m_ctx.bDrawLine(CGPoint(line.m_pntStart.x, line.m_pntStart.y, 0), CGPoint(line.m_pntEnd.x, line.m_pntEnd.y, 0));
}

void CRSectionView::vDrawLines(std::vector<CGLine>& lines) {
  // The whole list is compared with what earlier calls drew before any line of it is drawn.
  lines.erase(std::remove_if(lines.begin(), lines.end(), [this](const CGLine& l) { return bDrawnBefore(l); }),
              lines.end());
  for (const CGLine& l : lines) vDrawSegment(l.m_pntStart, l.m_pntEnd);
}

void CRSectionView::vDrawPolygon(const CGPointArray& pnts) {
  std::vector<CGLine> lines;
  vPolygonToLines(pnts, lines);
  // Cutting comes before vDrawLines because the record of drawn lines holds cut ones. An outline
  // crossing an end of the section stays open there: from x -1 to 0.3, the edge at -1 goes and the
  // two long edges start at 0, with no new edge joining them.
  vClipLinesToLength(lines, dLength());
  vClipLimitLines(lines, m_limits);
  vDrawLines(lines);
}

void CRSectionView::vDrawText(const CGPoint& at, double dHeightMm, unsigned nAlign, const CString& sText) {
  const UINT nOld = nSetTextAlign(nAlign);
  m_ctx.vDrawText(CGPoint(at.x, at.y, 0), dMillimetresToModel(dHeightMm, m_ctx.GetTransform()), 0.0, sText);
  nSetTextAlign(nOld);
}

UINT CRSectionView::nSetTextAlign(UINT nAlign) { return m_dc.SetTextAlign(nAlign); }

void CRSectionView::vSetLayer(UINT nStringId, int nColour) {
  // The name goes to two places, as the project's layer text and as the writer's current layer
  // with its colour. Without a project behind the view, or without a writer, that half is skipped.
  const CString sName = sLoadString(nStringId);
  // The layer is named through the drawn project's DXF layer text.
  if (auto* pDoc = dynamic_cast<CVogDoc*>(m_ctx.GetView().m_pDoc)) pDoc->m_sDxfLayer = sName;
  if (m_pWriter) m_pWriter->nSetLayer(sName, nColour);
}

bool CRSectionView::bShowsTruss(const CRTruss& truss) const {
  if (truss.m_nMainType == kMainTypeNotInSection) return false;
  // Decides only about drawing a truss whole; vDrawTrusses asks the project's trusses for their
  // cuts without this test.
  const double dTruss = truss.dGetAngle();
  const double dSection = m_section.dGetDirection();
  return bParallel(dTruss, dSection, 0.005) || bParallel(dTruss, dSection + 90.0, 0.005);
}

void CRSectionView::vDrawWalls(CVogDoc& doc) {
  vSetLayer(IDS_SECTION_LAYER_WALLS, kColourWalls);
  CRWallAr* pWalls = doc.pGetWallAr();
  if (!pWalls) return;
  for (int i = 0; i < pWalls->GetSize(); ++i) {
    auto* pWall = dynamic_cast<CRWall*>(pWalls->GetAt(i));
    if (!pWall) continue;
    CGPoint corners[4];
    pWall->vGetCorners(CRWall::kWholeWall, corners, -1);
    CGPointArray stretches;
    // The section is treated as endless here, so a stretch may lie partly or wholly beyond its
    // ends; vDrawPolygon cuts it afterwards.
    vLineStretches(m_section, corners, 4, stretches);
    for (int k = 0; k + 1 < stretches.GetSize(); k += 2) {
      const CGPoint& a = stretches[k];
      const CGPoint& b = stretches[k + 1];
      double ha[2];
      double hb[2];
      pWall->vGetHeightsAt(a, ha);
      pWall->vGetHeightsAt(b, hb);
      const double xa = m_section.dPosOf(a);
      const double xb = m_section.dPosOf(b);
      CGPointArray outline;
      // The corners go round the figure, so the second side is taken in reverse order; with hb[0]
      // before hb[1] the edges would cross. Heights are asked for at both ends, which lets the
      // wall's edges slope.
      outline.Add(CGPoint(xa, ha[0]));
      outline.Add(CGPoint(xa, ha[1]));
      outline.Add(CGPoint(xb, hb[1]));
      outline.Add(CGPoint(xb, hb[0]));
      vDrawPolygon(outline);
    }
  }
}

void CRSectionView::vDrawSurfaces(CVogDoc& doc) {
  vSetLayer(IDS_SECTION_LAYER_SURFACES, kColourSurfaces);
  const CObArray* pPlanes = doc.m_RoofPlanes.pGetObArray();
  if (!pPlanes) return;
  for (CObject* o : *pPlanes) {
    const auto* pPlane = dynamic_cast<const CRRoofPlane*>(o);
    if (!pPlane) continue;
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i) {
      // The surface is given this view and adds itself to it.
      if (const CRRoofSurface* pSurface = pPlane->pGetSurface(i)) pSurface->vAddToSection(*this);
    }
  }
}

void CRSectionView::vDrawTrusses(CVogDoc& doc, const CObArray& trusses) {
  // Cuts come from all trusses of the project, the whole trusses only from the array passed in, so
  // an empty array still leaves the cuts.
  if (CRTrussAr* pAll = doc.pGetTrussAr()) {
    vSetLayer(IDS_SECTION_LAYER_TRUSS_CUTS, kColourTrussCuts);
    for (int i = 0; i < pAll->GetSize(); ++i)
      if (const CRTruss* p = pAll->pGetTruss(i)) p->vDrawSectionCut(&doc, *this);
  }
  for (CObject* o : trusses) {
    const auto* p = dynamic_cast<const CRTruss*>(o);
    if (!p || !bShowsTruss(*p)) continue;
    vSetLayer(IDS_SECTION_LAYER_TRUSSES, kColourTrusses);
    p->vDrawInSection(*this);
  }
}

void CRSectionView::vDrawTitle(const CString& sName, const CGPoint& at) {
  if (sName.IsEmpty()) return;
  vSetLayer(IDS_SECTION_LAYER_TITLE, kColourTitle);
  // A section named A is titled "A - A".
  vDrawText(at, kTitleHeightMm, TA_LEFT, sName + " - " + sName);
}

// ------------------------------------------------------------ export

CGPoint CRRoofSection::pntTitle(CVogDoc& doc) const {
  // The title does not go through the height limits as lines do, so it is raised here to stay out
  // of the part cut away. With a stored height of 1, a lower limit of 2 and a section 10 long it
  // goes to (5,2).
  double y = doc.dGetCommonDouble(kCommonRealSectionTitleHeight);
  if (m_Limits.bLower && y < m_Limits.dLower) y = m_Limits.dLower;
  return CGPoint(CGLine(m_pntStart, m_pntEnd).dLength2D() / 2, y, 0);
}

bool CRRoofSection::bWriteDxf(CVogDoc& doc, const CString& sFile, const CObArray& trusses) {
  // Numbers go into the file with a decimal point, whatever the user's locale
  // says; the user's separator comes back when the export ends.
  CGLocale locale(kLocaleUserDefault);
  locale.vSetInfo(kLocaleDecimalSeparator, ".");
  // The active view supplies the settings when there is one. Its document is replaced afterwards,
  // because vSetLayer finds the project to name the layer in through this view.
  CRDrawView view;
  if (auto* pFrames = pDocService<CRDocFrameLink>()) pFrames->bGetActiveDrawView(view);
  view.m_pDoc = &doc;
  // The layer the document names stays the export's own for the time of it.
  const CString sOldLayer = doc.m_sDxfLayer;
  CDxfWriter writer;
  {
    // The inner block ends the DXF context before the project's layer name returns and the writer
    // saves.
    CRDxfDrawContext dxf(view, writer);
    CDC& dc = dxf.DC();
    CRDrawContext& ctx = dxf.Context();
    ctx.vSetClipping(false);
    ctx.vSelectPen(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
    CRSectionView section(CGLine(m_pntStart, m_pntEnd), ctx, dc, m_Limits, &writer);
    section.vDrawWalls(doc);
    section.vDrawSurfaces(doc);
    section.vDrawTrusses(doc, trusses);
    section.vDrawTitle(m_sName, pntTitle(doc));
  }
  doc.m_sDxfLayer = sOldLayer;
  CString sError;
  if (writer.bSave(sFile, sError)) return true;
  vWriteLog(kLogLevelHigh, "Roof section: " + sError);
  return false;
}

void vDxfProgramArgs(const CString& sFile, CStringArray& args) {
  args.Add(sFile);
  args.Add("/LANG=" + sLoadString(IDS_SECTION_DXF_LANGUAGE));
  args.Add("/NOBACKGROUND");
  const CRAppIniNames names = GetAppIniNames();
  const CRIniSwitches switches = GetIniSwitches();
  // Passed as arguments of their own, so no quoting is needed and no name can
  // break the command into other arguments.
  if (switches.bProgramIni) args.Add("/VOGINI=" + names.m_sIniPath);
  if (switches.bSetupIni) args.Add("/VOGSETUPINI=" + names.m_sSetupIni);
}

namespace {

// A new empty file "Section….dxf" in the system's temporary folder, made so
// that no other file can be taken over; empty when none could be made.
CString sNewTempDxf() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec) return CString();
  std::string name = (folder / "SectionXXXXXX.dxf").string();
  // The 4 is the length of ".dxf", which has to follow the six X directly; mkstemps replaces the X
  // in the string itself.
  const int fd = mkstemps(name.data(), 4);
  if (fd < 0) return CString();
  close(fd);
  return CString(name.c_str());
}

}  // namespace

void CRRoofSection::vShowDxf(CVogDoc& doc, const CString& sFile, const CObArray& trusses) {
  CString sFolder;
  vGetSettingString(SETTING_FOLDERS, 7, sFolder);
  CString sProgram = sGetIniString("DXF", "Prog", "", sResolveIniPath(sFolder + "vog_conv.ini"));
  if (sProgram.GetLength() > kMaxProgramName) sProgram = sProgram.Left(kMaxProgramName);
  // A drawing of the user's own file is kept; a temporary one is made only
  // for a program that takes it, and removed again when none does.
  const bool bTemporary = sFile.IsEmpty();
  if (bTemporary && sProgram.IsEmpty()) return;
  const CString sPath = bTemporary ? sNewTempDxf() : sFile;
  if (sPath.IsEmpty()) return;
  const bool bWritten = bWriteDxf(doc, sPath, trusses);
  bool bHandedOver = false;
  // A file of the user's own is written even when no program is configured; only the start is left
  // out.
  if (bWritten && !sProgram.IsEmpty()) {
    CStringArray args;
    vDxfProgramArgs(sPath, args);
    bHandedOver = bStartProcess(sProgram, args);
  }
  // Covers both a failed write and a program that did not start. After a hand-over the file stays,
  // since the program may still have to read it; a failed removal is ignored.
  if (bTemporary && !bHandedOver) {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(sPath.str()), ec);
  }
}

int CRRoofSection::nExport(const CObArray& trusses) {
  // The result is 0 on every path and tells the caller nothing about success.
  CVogDoc* pDoc = pDocOf(*this);
  if (!pDoc) return 0;
  // Only the hand-over to the DXF program is in use; asking for a file of
  // one's own belongs to modes no caller chooses.
  if (nGetExportMode() == 1) vShowDxf(*pDoc, CString(), trusses);
  return 0;
}
