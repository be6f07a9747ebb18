#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "sample.h"
#include "truss/truss.h"
#include "walls/opening.h"

namespace {

// The marks of the trusses across the house before the openings trimmed
// them, by the x of their axis: a piece cut from a truss takes its design
// from the design of the truss it was cut from.
std::map<long, std::string>& MarksBeforeTrimming() {
  static std::map<long, std::string> s_marks;
  return s_marks;
}

long nAxisKey(double x) { return std::lround(x); }

}  // namespace

void vSampleOpenings(CVogDoc& doc) {
  const CRCurrentDocScope scope(&doc);
  // A roof window on the front face: the truss through it is cut at its
  // edges and trimmers across it rest on the trusses either side.
  auto* pWindow = new CROpening(&doc, CGPoint(2000.0, 1200.0), 0.0);
  pWindow->m_nSide = 2;
  pWindow->m_nMethod = 0;
  pWindow->m_bTrimmers = true;
  pWindow->m_dWidth = 780.0;
  pWindow->m_dLength = 1400.0;
  pWindow->vBuildOutline();
  pWindow->vAdd(&doc);
  // The loft door: a hatch through the ceiling, with trimmers across the
  // bottom chords between the two trusses beside it.
  auto* pHatch = new CROpening(&doc, CGPoint(7000.0, 5000.0), 0.0);
  pHatch->m_nSide = 1;
  pHatch->m_nMethod = 0;
  pHatch->m_bTrimmers = true;
  pHatch->m_dWidth = 700.0;
  pHatch->m_dLength = 1000.0;
  pHatch->vBuildOutline();
  pHatch->vAdd(&doc);
  // A stairwell in the floor beside the inner wall, its loads on the side trusses.
  auto* pStairs = new CRFloorOpening(&doc, CGPoint(kInnerWallX + 500.0, 800.0), 0.0);
  pStairs->m_dWidth = 1000.0;
  pStairs->m_dLength = 2600.0;
  pStairs->vBuildOutline();
  // Its loads worked out from the area loads, as the opening command does.
  pStairs->vSetLoadCorner(1);
  pStairs->vAdd(&doc);
  MarksBeforeTrimming().clear();
  for (int i = 0; i < doc.pGetTrussAr()->GetSize(); ++i) {
    const CRTruss& t = *doc.pGetTrussAr()->pGetTruss(i);
    MarksBeforeTrimming()[nAxisKey(t.m_pntEnd[0].x)] = t.m_sMark.c_str();
  }
  // The trusses are trimmed as the program trims them whenever it recalculates.
  for (int i = 0; i < doc.pGetOpeningAr()->GetSize(); ++i) doc.pGetOpeningAr()->GetAt(i)->vTrimTrusses(&doc);
  // ... and then refits, which gives the trimmers made here their marks'
  // quantities (a truss saved without one shows no count in the list).
  CRTruss::vRecalcTrusses(doc, *doc.pGetTrussAr(), 0);
}

namespace {

// A member of a design: its outline in the design frame (x along the truss
// from its start, z up from its seat) and the rest of its line as written.
struct CMember {
  std::string sThickness;
  std::vector<std::pair<double, double>> pnts;
  std::string sRest;  // offset, type, section
  int nType = 0;
};

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(item);
  return out;
}

// The members of a design file written before.
bool bReadMembers(const std::string& sFile, std::vector<CMember>& out) {
  std::ifstream in(sFile);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("Member_", 0) != 0 || line.rfind("Member_no", 0) == 0) continue;
    const std::vector<std::string> f = Split(line.substr(line.find('=') + 1));
    if (f.size() < 5) continue;
    CMember m;
    m.sThickness = f[0];
    const size_t n = static_cast<size_t>(std::stoi(f[1]));
    if (f.size() < 2 + 2 * n + 3) continue;
    for (size_t k = 0; k < n; ++k) m.pnts.emplace_back(std::stod(f[2 + 2 * k]), std::stod(f[3 + 2 * k]));
    m.nType = std::stoi(f[2 + 2 * n + 1]);
    m.sRest = f[2 + 2 * n] + "," + f[2 + 2 * n + 1] + "," + f[2 + 2 * n + 2];
    out.push_back(std::move(m));
  }
  return !out.empty();
}

// The part of a member outline on one side of x = c (bKeepBelow: x <= c).
std::vector<std::pair<double, double>> ClipAt(const std::vector<std::pair<double, double>>& poly, double c,
                                              bool bKeepBelow) {
  std::vector<std::pair<double, double>> out;
  auto inside = [&](const std::pair<double, double>& p) { return bKeepBelow ? p.first <= c : p.first >= c; };
  for (size_t i = 0; i < poly.size(); ++i) {
    const auto& a = poly[i];
    const auto& b = poly[(i + 1) % poly.size()];
    if (inside(a)) out.push_back(a);
    if (inside(a) != inside(b)) {
      const double u = (c - a.first) / (b.first - a.first);
      out.emplace_back(c, a.second + u * (b.second - a.second));
    }
  }
  return out;
}

std::string sMemberLine(const CMember& m) {
  std::string s = m.sThickness + "," + std::to_string(m.pnts.size());
  for (const auto& [x, z] : m.pnts) s += "," + std::to_string(x) + "," + std::to_string(z);
  return s + "," + m.sRest;
}

bool bWriteMembers(const char* pszFolder, const std::string& sName, double dSpan, const std::vector<CMember>& members,
                   CStringArray& files) {
  const std::string sFile = sName + ".kbi";
  std::FILE* f = std::fopen((std::string(pszFolder) + "/" + sFile).c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "[Result]\nStatus=1\n[Geo_Kbw]\nOrigin=0\nSpan=%.0f\nPitch=35\n", dSpan);
  std::fprintf(f, "Member_no=%zu\n", members.size());
  for (size_t i = 0; i < members.size(); ++i)
    std::fprintf(f, "Member_%zu=%s\n", i + 1, sMemberLine(members[i]).c_str());
  std::fprintf(f, "Plate_no=0\n[Load_Trans]\nSup_No=2\nSup_1=2,50,0,100,2\nSup_2=2,%.0f,0,100,2\n", dSpan - 50);
  if (std::fclose(f) != 0) return false;
  files.Add(CString(sFile.c_str()));
  return true;
}

bool bHasDesign(const CStringArray& files, const std::string& sMark) {
  for (int i = 0; i < files.GetSize(); ++i)
    if (std::string(files[i].c_str()) == sMark + ".kbi") return true;
  return false;
}

// The piece from a to b of the parent's members (a truss cut through both
// chords), shifted to start at 0.
std::vector<CMember> Piece(const std::vector<CMember>& parent, double a, double b) {
  std::vector<CMember> out;
  for (const CMember& m : parent) {
    CMember piece = m;
    piece.pnts = ClipAt(ClipAt(m.pnts, a, false), b, true);
    if (piece.pnts.size() < 3) continue;
    for (auto& p : piece.pnts) p.first -= a;
    out.push_back(std::move(piece));
  }
  return out;
}

// The parent with its bottom chord (type 3) cut out from a to b; a web whose
// foot stood in the gap stands at the nearer edge of it.
std::vector<CMember> BottomCut(const std::vector<CMember>& parent, double a, double b) {
  std::vector<CMember> out;
  for (const CMember& m : parent) {
    if (m.nType == 3) {
      for (const bool bBelow : {true, false}) {
        CMember part = m;
        part.pnts = ClipAt(m.pnts, bBelow ? a : b, bBelow);
        if (part.pnts.size() >= 3) out.push_back(std::move(part));
      }
      continue;
    }
    CMember web = m;
    double lo = web.pnts.front().second;
    for (const auto& p : web.pnts) lo = std::min(lo, p.second);
    double dx = 0.0;
    for (const auto& p : web.pnts)
      if (p.second < lo + 1.0 && p.first > a && p.first < b) dx = (p.first - a < b - p.first ? a : b) - p.first;
    if (m.nType == 6 && dx != 0.0)
      for (auto& p : web.pnts)
        if (p.second < lo + 200.0) p.first += dx;
    out.push_back(std::move(web));
  }
  return out;
}

// The distance from the eaves over which the top chords of a design rise:
// the hip's distance of "Hn", half the span for the full trusses.
double dRiseOf(const std::string& sMark) {
  if (sMark.size() > 1 && sMark[0] == 'H') return std::stoi(sMark.substr(1)) * 600.0;
  return kHouseWidth / 2;
}

}  // namespace

bool bWriteOpeningDesigns(CVogDoc& doc, const char* pszFolder, CStringArray& files) {
  const std::string sFolder = pszFolder;
  const double t = std::tan(35.0 * 3.14159265358979 / 180.0);
  const double drop = 145.0 / std::cos(35.0 * 3.14159265358979 / 180.0);
  for (int i = 0; i < doc.pGetTrussAr()->GetSize(); ++i) {
    const CRTruss& truss = *doc.pGetTrussAr()->pGetTruss(i);
    const std::string sMark = truss.m_sMark.c_str();
    if (sMark.empty() || bHasDesign(files, sMark)) continue;
    const double dLength =
        std::hypot(truss.m_pntEnd[1].x - truss.m_pntEnd[0].x, truss.m_pntEnd[1].y - truss.m_pntEnd[0].y);
    if (truss.m_nMainType == 5) {
      // A trimmer: one timber across the opening between the trusses beside
      // it, at the bottom chords (sub-type 7) or under the top chords.
      double dBottom = 0.0;
      double dDepth = 120.0;
      if (truss.m_nSubType != 7) {
        const double s = std::min(truss.m_pntEnd[0].y, kHouseWidth - truss.m_pntEnd[0].y);
        double dRise = kHouseWidth / 2;
        for (int e = 0; e < 2; ++e) {
          const auto it = MarksBeforeTrimming().find(nAxisKey(truss.m_pntEnd[e].x));
          if (it != MarksBeforeTrimming().end()) dRise = std::min(dRise, dRiseOf(it->second));
        }
        dDepth = 145.0;
        dBottom = std::min(s, dRise) * t - drop - dDepth;
      }
      dBottom += kWallHeight - truss.m_dHeight[0];
      CMember m;
      m.sThickness = "45";
      m.pnts = {{0, dBottom}, {dLength, dBottom}, {dLength, dBottom + dDepth}, {0, dBottom + dDepth}};
      m.sRest = "0,4,0";
      if (!bWriteMembers(pszFolder, sMark, dLength, {m}, files)) return false;
      continue;
    }
    const auto it = MarksBeforeTrimming().find(nAxisKey(truss.m_pntEnd[0].x));
    if (it == MarksBeforeTrimming().end()) continue;
    std::vector<CMember> parent;
    if (!bReadMembers(sFolder + "/" + it->second + ".kbi", parent)) continue;
    // Both ends from the parent's start (its end 0 on the front wall).
    const double a = std::min(truss.m_pntEnd[0].y, truss.m_pntEnd[1].y);
    const double b = std::max(truss.m_pntEnd[0].y, truss.m_pntEnd[1].y);
    std::vector<CMember> members;
    if (b - a < kHouseWidth - 1.0) {
      members = Piece(parent, a, b);
    } else {
      // A whole truss under a hatch: its bottom chord stops at the hatch.
      for (int k = 0; k < doc.pGetOpeningAr()->GetSize(); ++k) {
        double dNear = 0.0;
        double dFar = 0.0;
        const CROpening& o = *doc.pGetOpeningAr()->GetAt(k);
        if (o.bUsesSideB() && !o.bIsFloorOpening() &&
            o.bGetCutRange(CGLine(CGPoint(truss.m_pntEnd[0].x, 0.0), CGPoint(truss.m_pntEnd[0].x, kHouseWidth)), dNear,
                           dFar))
          members = BottomCut(members.empty() ? parent : members, dNear, dFar);
      }
    }
    if (members.empty()) continue;
    if (!bWriteMembers(pszFolder, sMark, b - a, members, files)) return false;
  }
  return true;
}
