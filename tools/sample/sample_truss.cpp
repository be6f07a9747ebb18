#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "model/display_items.h"
#include "model/show_mode.h"
#include "sample.h"
#include "truss/truss.h"

namespace {

// The sample is saved without a window. The display settings it stores for
// its first window are the defaults with trusses and braces switched on.
class CRSampleWindow : public CRNoDocFrames {
 public:
  void vGetFrameSettings(CVogDoc&, CObject** ppShowMode, int** ppLayer) override {
    static CRShowMode s_showMode;
    s_showMode.vSetValue(SHOW_TRUSSES, 1);
    s_showMode.vSetValue(SHOW_BRACING, 1);
    *ppShowMode = &s_showMode;
    *ppLayer = nullptr;
  }
};

}  // namespace

namespace {

constexpr double kCentres = 600.0;

// The hip design of a truss at x along the house: 1 for the trusses nearest
// the end walls, counting inwards; 0 for the trusses under the full ridge.
int nHipDesign(double x) {
  const double d = std::min(x, kHouseLength - x);
  return d < kHouseWidth / 2 - 1.0 ? static_cast<int>(std::lround(d / kCentres)) : 0;
}

}  // namespace

void vSampleTruss(CVogDoc& doc) {
  // Common trusses across the house from wall face to wall face at 600 centres,
  // standing on the wall tops; the one over the inner wall is a two-ply girder.
  constexpr double kPlyThickness = 45.0;
  for (double x = kCentres; x < kHouseLength - 1.0; x += kCentres) {
    const bool bGirder = x > kInnerWallX - kCentres / 2 && x <= kInnerWallX + kCentres / 2;
    auto* pTruss = new CRTruss(&doc, CRTrussKind(0, 0));
    // Under the hip ends the roof comes down towards the end walls: those
    // trusses have flat tops at the hip's height, a design for each distance.
    const int nHip = nHipDesign(x);
    pTruss->iSetMark(nHip > 0 ? CString::Formatted("H%d", nHip) : CString(bGirder ? "G1" : "T1"));
    pTruss->vSetEnd(0, CGPoint(x, 0.0));
    pTruss->vSetEnd(1, CGPoint(x, kHouseWidth));
    pTruss->m_dHeight[0] = pTruss->m_dHeight[1] = kWallHeight;
    pTruss->vSetPlyThickness(kPlyThickness, false);
    pTruss->vSetPlies(bGirder ? 2 : 1, false);
    pTruss->vSetGirder(bGirder);
    pTruss->m_nQuantity = 1;
    // Mark labels 2.5 mm high on paper.
    pTruss->m_dMarkTextHeight = 2.5;
    pTruss->vAdd(&doc);
  }
  static CRSampleWindow s_window;
  TRService<CRDocFrameLink>::Set(&s_window);
}

namespace {

// One member line: thickness, the outline's points (x, z), offset, type number, section code.
std::string sMember(const std::vector<std::pair<double, double>>& pnts, int nType) {
  std::string s = "45," + std::to_string(pnts.size());
  for (const auto& [x, z] : pnts) s += "," + std::to_string(x) + "," + std::to_string(z);
  return s + ",0," + std::to_string(nType) + ",0";
}

// A web of 70 across between two points of the truss plane.
std::vector<std::pair<double, double>> Web(double x0, double z0, double x1, double z1) {
  const double l = std::hypot(x1 - x0, z1 - z0);
  const double nx = -(z1 - z0) / l * 35.0;
  const double nz = (x1 - x0) / l * 35.0;
  return {{x0 + nx, z0 + nz}, {x1 + nx, z1 + nz}, {x1 - nx, z1 - nz}, {x0 - nx, z0 - nz}};
}

// The design program's bracing of a design: its webs in the truss plane with
// the lateral restraints each needs (section "Bracing").
struct CSampleWeb {
  int nJoint1, nJoint2, nKind, nRestraints;
  double x1, z1, x2, z2;
};

bool bWriteDesign(const char* pszFolder, const std::string& sName, const std::vector<std::string>& members,
                  const std::vector<std::string>& plates, const std::vector<CSampleWeb>& webs, CStringArray& files) {
  const std::string sFile = sName + ".kbi";
  std::FILE* f = std::fopen((std::string(pszFolder) + "/" + sFile).c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "[Result]\nStatus=1\n[Geo_Kbw]\nOrigin=0\nSpan=%.0f\nPitch=35\n", kHouseWidth);
  std::fprintf(f, "Member_no=%zu\n", members.size());
  for (size_t i = 0; i < members.size(); ++i) std::fprintf(f, "Member_%zu=%s\n", i + 1, members[i].c_str());
  std::fprintf(f, "Plate_no=%zu\n", plates.size());
  for (size_t i = 0; i < plates.size(); ++i) std::fprintf(f, "Plate_%zu=%s\n", i + 1, plates[i].c_str());
  std::fprintf(f, "[Load_Trans]\nSup_No=2\nSup_1=2,75,0,150,2\nSup_2=2,%.0f,0,150,2\n", kHouseWidth - 75);
  // Metal work: a hanger at the middle and a bracket under the first bearing.
  std::fprintf(f, "Mtlw_No=1\nMtlw_1=1001,1,HN1,%.0f,0\nSupMR_1=3001,1,BR5\n", kHouseWidth / 2);
  if (!webs.empty()) {
    std::fprintf(f, "[Bracing]\nNoWebs=%zu\n", webs.size());
    for (size_t i = 0; i < webs.size(); ++i) {
      const CSampleWeb& w = webs[i];
      std::fprintf(f, "Web_%zu=%d,%d,%d,%d,%.0f,%.0f,%.0f,%.0f,0\n", i + 1, w.nJoint1, w.nJoint2, w.nKind,
                   w.nRestraints, w.x1, w.z1, w.x2, w.z2);
    }
  }
  if (std::fclose(f) != 0) return false;
  files.Add(CString(sFile.c_str()));
  return true;
}

std::string sPlate(double x, double z, double dAngle, double w, double h) {
  return std::to_string(x) + "," + std::to_string(z) + ",0,45," + std::to_string(dAngle) + "," + std::to_string(w) +
         "," + std::to_string(h) + ",0,1,0,M20";
}

}  // namespace

bool bWriteSampleDesigns(const char* pszFolder, CStringArray& files) {
  // A Fink truss over the house's width at the roof's pitch: top chords 145
  // deep, a bottom chord 120 deep, four webs, a plate at each joint and a
  // bearing on each wall, in the design program's frame (x along the truss
  // from end 0, z up from the wall top).
  constexpr double kSpan = kHouseWidth;
  const double t = std::tan(35.0 * 3.14159265358979 / 180.0);
  const double h = kSpan / 2 * t;
  const double drop = 145.0 / std::cos(35.0 * 3.14159265358979 / 180.0);
  const double heel = drop / t;
  const double q = kSpan / 4;
  const double third = kSpan / 3;
  const std::vector<std::string> members = {
      sMember({{0, 0}, {kSpan / 2, h}, {kSpan / 2, h - drop}, {heel, 0}}, 1),
      sMember({{kSpan / 2, h}, {kSpan, 0}, {kSpan - heel, 0}, {kSpan / 2, h - drop}}, 2),
      sMember({{0, 0}, {kSpan, 0}, {kSpan, 120}, {0, 120}}, 3),
      sMember(Web(third, 120, q, q * t - drop), 6),
      sMember(Web(third, 120, kSpan / 2, h - drop), 6),
      sMember(Web(kSpan - third, 120, kSpan / 2, h - drop), 6),
      sMember(Web(kSpan - third, 120, kSpan - q, q * t - drop), 6),
  };
  const std::vector<std::string> plates = {
      "250,90,0,45,0,300,150,0,1,0,M20",
      "7750,90,0,45,0,300,150,0,1,0,M20",
      "4000,2620,0,45,0,200,240,0,1,0,M20",
      std::to_string(third) + ",80,0,45,0,160,120,0,1,0,M20",
      std::to_string(kSpan - third) + ",80,0,45,0,160,120,0,1,0,M20",
      std::to_string(q) + ",1250,0,45,-35,140,100,0,1,0,M20",
      std::to_string(kSpan - q) + ",1250,0,45,35,140,100,0,1,0,M20",
  };
  // The long webs from the bottom chord's thirds to the ridge need one
  // lateral restraint each at their middle; the short ones none. Automatic
  // bracing ties the restraints of the trusses under the full ridge together.
  const std::vector<CSampleWeb> webs = {
      {4, 6, 2, 0, third, 120, q, q * t - drop},
      {4, 3, 1, 1, third, 120, kSpan / 2, h - drop},
      {5, 3, 1, 1, kSpan - third, 120, kSpan / 2, h - drop},
      {5, 7, 2, 0, kSpan - third, 120, kSpan - q, q * t - drop},
  };
  for (const char* pszName : {"T1", "G1"})
    if (!bWriteDesign(pszFolder, pszName, members, plates, webs, files)) return false;
  // The hip trusses: the top chords rise at the pitch to the hip's height d
  // tan 35 at d from the end wall, a flat top chord between, a post under
  // each bend.
  for (int n = 1; n * kCentres < kSpan / 2 - 1.0; ++n) {
    const double d = n * kCentres;
    const double z = d * t;
    const std::vector<std::string> hip = {
        sMember({{0, 0}, {d, z}, {d, z - drop}, {heel, 0}}, 1),
        sMember({{d, z}, {kSpan - d, z}, {kSpan - d, z - 145}, {d, z - 145}}, 1),
        sMember({{kSpan - d, z}, {kSpan, 0}, {kSpan - heel, 0}, {kSpan - d, z - drop}}, 2),
        sMember({{0, 0}, {kSpan, 0}, {kSpan, 120}, {0, 120}}, 3),
        sMember(Web(d, 120, d, z - 145), 6),
        sMember(Web(kSpan - d, 120, kSpan - d, z - 145), 6),
    };
    const std::vector<std::string> hipPlates = {
        "250,90,0,45,0,300,150,0,1,0,M20",       "7750,90,0,45,0,300,150,0,1,0,M20", sPlate(d, z - 120, 0, 200, 200),
        sPlate(kSpan - d, z - 120, 0, 200, 200), sPlate(d, 80, 0, 160, 120),         sPlate(kSpan - d, 80, 0, 160, 120),
    };
    // The posts under the bends need no restraint.
    const std::vector<CSampleWeb> hipWebs = {
        {5, 3, 2, 0, d, 120, d, z - 145},
        {6, 4, 2, 0, kSpan - d, 120, kSpan - d, z - 145},
    };
    if (!bWriteDesign(pszFolder, "H" + std::to_string(n), hip, hipPlates, hipWebs, files)) return false;
  }
  return true;
}
