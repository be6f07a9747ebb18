/*
 * Turns the comma-separated entries of one ini section into point pairs: both readers go through
 * vReadList, which hands the first four numbers of an entry to the reader's lambda.
 */
#include "exchange/outline_readers.h"

#include <cstdlib>

#include "platform/ini.h"
#include "util/stringlist.h"

namespace {

constexpr const char* kSection = "Geo_Vog";

// Calls take(numbers) for every entry of the list with at least four numbers;
// shorter entries are skipped.
template <class Take>
void vReadList(const CString& sPath, const char* pszCountKey, const char* pszEntryKey, Take take) {
  vForEachIniListValue(kSection, pszCountKey, pszEntryKey, sPath.c_str(), [&take](const CString& sValue) {
    CStringArray pieces;
    vTokenize(sValue, ',', pieces, TRUE);
    if (pieces.GetSize() < 4) return;
    double d[4];
    // std::atof gives 0 for text that is no number, so such a piece becomes a 0 and the entry is
    // still taken.
    for (int i = 0; i < 4; ++i) d[i] = std::atof(pieces[i].c_str());
    take(d);
  });
}

}  // namespace

void vReadSurfaceOutline(const CString& sPath, CGPointArray& out) {
  vReadList(sPath, "Surf_No", "Surf_%d", [&out](const double* d) {
    out.Add(CGPoint(d[0], 0, d[1]));
    out.Add(CGPoint(d[2], 0, d[3]));
  });
}

void vReadSupportOutline(const CString& sPath, CGPointArray& out) {
  // "1,2500,4000,240" gives (4000, 0, 2500) and (4240, 0, 2500); d[0] is not used.
  vReadList(sPath, "Sup_No", "Sup_%d", [&out](const double* d) {
    out.Add(CGPoint(d[2], 0, d[1]));
    out.Add(CGPoint(d[2] + d[3], 0, d[1]));
  });
}
