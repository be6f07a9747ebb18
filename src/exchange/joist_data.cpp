/*
 * Reads joist dimensions and truss outlines out of an exchange file's INI sections, splitting
 * comma-separated entries into tokens. The dimension texts are passed on unparsed, while the
 * outline reader turns tokens into numbers and drops an item that fails a check. Outlines are
 * built in two passes, because a cambered item refers by number to a polygon that the first pass
 * has stored.
 */
#include "exchange/joist_data.h"

#include "exchange/kbi_names.h"
#include "platform/collections.h"
#include "platform/ini.h"
#include "truss/kbi_file.h"
#include "util/inilist.h"
#include "util/stringlist.h"

namespace {

// The fields of a dimension entry: "Dim_1" = ..., height, quality, ..., profile.
constexpr int kHeightField = 2;
constexpr int kQualityField = 3;
constexpr int kProfileField = 6;

}  // namespace

bool bReadJoistData(const CString& sKbiPath, std::map<std::string, CString>& data) {
  data.clear();
  const CString sSection = sKbiName(IDS_KBI_DIMENSION_SECTION);
  const int nCount = nGetIniInt(sSection, sKbiName(IDS_KBI_DIMENSION_COUNT_KEY), 0, sKbiPath);
  const CString sFirst = sGetIniString(sSection, "Dim_1", "", sKbiPath);
  if (nCount <= 0 || sFirst.IsEmpty()) return false;
  CStringArray fields;
  vSplitString(sFirst, ",", fields);
  // An entry that is too short gives empty texts for its missing fields, and the read still
  // succeeds.
  const auto field = [&](int n) { return fields.GetSize() > n ? fields[n] : CString(); };
  data["height"] = field(kHeightField);
  data["quality"] = field(kQualityField);
  data["profile"] = field(kProfileField);
  return true;
}

namespace {

// The item's tokens as reals; false when one of the first nNeeded is not a number.
bool bReadReals(const CStringArray& tokens, int nFirst, int nCount, std::vector<double>& out) {
  // Does no bounds check of its own, so bPointCount must have accepted the item first.
  out.clear();
  for (int i = nFirst; i < nFirst + nCount; ++i) {
    double d = 0;
    if (!bParseKbiReal(tokens[i], d)) return false;
    out.push_back(d);
  }
  return true;
}

// A point count the item can hold: at least 1, and the item long enough.
bool bPointCount(const CStringArray& tokens, int nExtra, int& n) {
  if (tokens.GetSize() < 2 || !bParseKbiInt(tokens[1], n) || n < 1) return false;
  // The 2LL keeps a huge count from overflowing int. With n = 3 and nExtra = 4 an outline needs 10
  // tokens: coordinates at 2 to 7, the kind at 9.
  return static_cast<long long>(tokens.GetSize()) >= 2LL * n + nExtra;
}

}  // namespace

void vReadTrussPolygons(const CString& sKbiPath, std::vector<CRTrussPolygon>& out) {
  const size_t nFirst = out.size();
  CStringArray items;
  vReadStringList("Geo_KBW", "Poly", sKbiPath, items);
  std::vector<double> xy;
  for (const CString& item : items) {
    CStringArray t;
    vSplitString(item, ",", t);
    int n = 0, nKind = 0;
    if (!bPointCount(t, 4, n) || !bReadReals(t, 2, 2 * n, xy) || !bParseKbiInt(t[2 * n + 3], nKind)) continue;
    CRTrussPolygon poly;
    poly.m_nKind = nKind;
    for (int i = 0; i < n; ++i) poly.Add(CGPoint(xy[2 * i], xy[2 * i + 1], 0));
    out.push_back(std::move(poly));
  }
  items.RemoveAll();
  vReadStringList("Geo_KBW", "Camb", sKbiPath, items);
  for (const CString& item : items) {
    CStringArray t;
    vSplitString(item, ",", t);
    int n = 0, nPoly = 0;
    if (!bPointCount(t, 2, n) || !bParseKbiInt(t[0], nPoly) || !bReadReals(t, 2, 2 * n, xy)) continue;
    // Numbers count from nFirst, so polygons the caller already had in out are never replaced.
    if (nPoly < 1 || static_cast<size_t>(nPoly) > out.size() - nFirst) continue;
    CRTrussPolygon& poly = out[nFirst + static_cast<size_t>(nPoly) - 1];
    // Only the points are exchanged; m_nKind stays as the first pass set it.
    poly.RemoveAll();
    for (int i = 0; i < n; ++i) poly.Add(CGPoint(xy[2 * i], xy[2 * i + 1], 0));
  }
}
