/*
 * Counts metal work and wall straps per catalogue number and turns the counts, or the catalogue
 * loads, into aligned text lines. The counts go into a map keyed by the number as text, so work
 * found under several design names adds up in one entry. The list functions for names and trusses
 * first collect the distinct works from the document's table, then hand them to sListMetalWork
 * with the trusses to count. vCountMetalWork and vGetStrapCounts already apply the quantity
 * multiplier, so callers must not apply it again.
 */
#include "loads/metal_work_lists.h"

#include <algorithm>
#include <memory>

#include "document/vogdoc.h"
#include "marks/mark_lookup.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "truss/truss.h"
#include "util/format.h"
#include "util/stringlist.h"
#include "walls/wall.h"

namespace {

CString sKey(int nId) { return CString::Formatted("%i", nId); }

CString sSettingsFile(CVogDoc& doc) {
  CString sDir = doc.sGetProjectDir();
  if (!sDir.IsEmpty() && sDir.Right(1) != "/" && sDir.Right(1) != "\\") sDir += "/";
  return sDir + "general.kbi";
}

// A prefix is written into a format: its own percent signs must stay text.
CString sFormatSafe(const CString& s) { return sReplaceText(s, "%", "%%"); }

// A strap from its entry and count; null unless the entry is exactly two fields.
std::unique_ptr<CRWallStrap> pStrapOf(const CString& sText, int nCount) {
  CStringArray f;
  vTokenize(sText, ',', f, TRUE);
  if (f.GetSize() != 2) return nullptr;
  auto p = std::make_unique<CRWallStrap>();
  p->nId = std::atoi(f[0].c_str());
  p->sName = f[1];
  p->nCount = nCount;
  return p;
}

}  // namespace

// Adds to counts without clearing it, so a caller can gather several sources in one map. A work
// that is in place on none of the trusses found for its design name still gets an entry, with 0
// added. With pNames, the name stored for a number is the one met last.
void vCountMetalWork(CVogDoc& doc, const CRMetalWorkData& table, const CObArray& trusses, CRMetalWorkCounts& counts,
                     CRMetalWorkNames* pNames) {
  const int q = doc.nGetCommonShort(kCommonShortQuantityMultiplier);
  for (const auto& [name, list] : table.GetAll()) {
    if (list.empty()) continue;
    CObArray same;
    vGetTrussesByVariant(trusses, CString(name.c_str()), same);
    if (same.IsEmpty()) continue;
    for (const auto& m : list) {
      const std::string key = sKey(m->nId).str();
      if (pNames) (*pNames)[key] = m->sName;
      int n = 0;
      for (CObject* p : same) {
        const auto* t = dynamic_cast<const CRTruss*>(p);
        if (t && m->bCheckPosition(*t, list)) n += t->bIsBasic() ? t->nGetQuantity() : 1;
      }
      // Two basic trusses of quantity 3 and one truss that is not basic give n = 7; with a
      // multiplier of 2 and 4 pieces per truss the entry grows by 7 * 2 * 4 = 56.
      counts[key] += n * q * m->nCount;
    }
  }
}

void vGetStrapCounts(CVogDoc& doc, int& nGable, int& nWallplate) {
  nGable = 0;
  nWallplate = 0;
  if (const CObArray* pWalls = doc.pGetWallAr())
    for (CObject* p : *pWalls)
      if (const auto* pWall = dynamic_cast<const CRWall*>(p)) {
        int g = 0;
        int w = 0;
        pWall->vGetStrapCounts(doc, g, w);
        nGable += g;
        nWallplate += w;
      }
  const int q = doc.nGetCommonShort(kCommonShortQuantityMultiplier);
  nGable *= q;
  nWallplate *= q;
}

void vGetStrapTexts(CVogDoc& doc, CString& sGable, CString& sWallplate) {
  const CString sFile = sSettingsFile(doc);
  sGable = sGetIniString("Straps", "GableStrap", "", sFile).Left(128);
  sWallplate = sGetIniString("Straps", "WallplateStrap", "", sFile).Left(128);
}

void vCountStraps(CVogDoc& doc, CRMetalWorkCounts& counts, CRMetalWorkNames* pNames) {
  int nGable = 0;
  int nWallplate = 0;
  vGetStrapCounts(doc, nGable, nWallplate);
  // Without straps the settings file is not read and no names are entered. When only one total is
  // 0, both entries are still processed, so that strap enters the maps with a count of 0.
  if (nGable == 0 && nWallplate == 0) return;
  CString sGable;
  CString sWallplate;
  vGetStrapTexts(doc, sGable, sWallplate);
  const std::pair<int, CString> straps[2] = {{nGable, sGable}, {nWallplate, sWallplate}};
  for (const auto& [nTotal, sText] : straps) {
    CStringArray f;
    vTokenize(sText, ',', f, TRUE);
    if (f.GetSize() != 2) continue;
    const std::string key = f[0].str();
    counts[key] += nTotal;
    if (pNames) (*pNames)[key] = f[1];
  }
}

void vCountAllMetalWork(CVogDoc& doc, const CObArray& trusses, CRMetalWorkCounts& counts, CRMetalWorkNames* pNames) {
  if (const CRMetalWorkData* pTable = doc.pGetMetalWorkData()) vCountMetalWork(doc, *pTable, trusses, counts, pNames);
  vCountStraps(doc, counts, pNames);
}

CString sListMetalWork(CVogDoc& doc, const std::vector<const CRMetalWork*>& works, const CObArray& trusses,
                       bool bWithLoads, bool bNoStraps, const CString& sPrefix) {
  CRMetalWorkCounts counts;
  if (const CRMetalWorkData* pTable = doc.pGetMetalWorkData()) vCountMetalWork(doc, *pTable, trusses, counts, nullptr);
  std::vector<const CRMetalWork*> listed = works;
  std::vector<std::unique_ptr<CRWallStrap>> straps;  // made here, gone with the list
  if (!bNoStraps) {
    CString sGable;
    CString sWallplate;
    vGetStrapTexts(doc, sGable, sWallplate);
    int nGable = 0;
    int nWallplate = 0;
    vGetStrapCounts(doc, nGable, nWallplate);
    std::unique_ptr<CRWallStrap> made[2] = {pStrapOf(sGable, nGable), pStrapOf(sWallplate, nWallplate)};
    for (auto& p : made) {
      if (!p || p->nCount <= 0) continue;
      const int nId = p->nId;
      const bool bListed =
          std::any_of(listed.begin(), listed.end(), [&](const CRMetalWork* m) { return m->nId == nId; });
      // A number already listed, by a given work or by the gable strap before it, keeps its line
      // and count, so a strap never causes a second line for the same number.
      if (bListed) continue;
      counts[sKey(nId).str()] = p->nCount;
      // The raw pointer is taken before the move empties p. It stays valid because moving a
      // unique_ptr does not move the strap itself, and the vector it moves into lives until the
      // text is finished.
      listed.push_back(p.get());
      straps.push_back(std::move(p));
    }
  }

  const CString sFile = sSettingsFile(doc);
  int Wc = 0;
  int Wn = 0;
  int Wd = 1;
  std::vector<CString> catalogue;
  for (const CRMetalWork* m : listed) {
    catalogue.push_back(sGetCatalogueText(sFile, m->nId));
    Wc = std::max(Wc, catalogue.back().GetLength());
    Wn = std::max(Wn, m->sName.GetLength());
  }
  for (const auto& [key, n] : counts) Wd = std::max(Wd, sKey(n).GetLength());
  const CString sPre = sFormatSafe(sPrefix);
  // Formats are built in two passes: this one fills in the prefix and the widths and leaves single
  // percent signs for the pass that prints each line. With Wn = 12, Wc = 8 and no prefix the
  // result is %-12s %-10s %s and a line break; the 2 extra columns hold the parentheses around the
  // catalogue text.
  const CString sDetail = CString::Formatted("%s%%-%is %%-%is %%s\r\n", sPre.c_str(), Wn, Wc + 2);
  const CString sCount = CString::Formatted("%s%%%id x %%-%is (%%s)\r\n", sPre.c_str(), Wd, Wn);

  CString sOut;
  for (size_t i = 0; i < listed.size(); ++i) {
    const CRMetalWork& m = *listed[i];
    if (bWithLoads) {
      const float L = static_cast<float>(dGetCatalogueLoad(sFile, m.nId));
      CString sLoad;
      // A load of 0 or less leaves the last column empty. A load of 2500 is divided to 2.5 for the
      // kN text.
      if (L > 0) {
        CString sNumber;
        vFormatNumber(L / 1000.0f, sNumber, 3, 0);
        sLoad = "[" + sNumber + " kN]";
      }
      const CString sBracketed = "(" + catalogue[i] + ")";
      sOut += CString::Formatted(sDetail.c_str(), m.sName.c_str(), sBracketed.c_str(), sLoad.c_str());
    } else {
      const auto it = counts.find(sKey(m.nId).str());
      const int n = it == counts.end() ? 0 : it->second;
      if (n < 1) continue;
      sOut += CString::Formatted(sCount.c_str(), n, m.sName.c_str(), catalogue[i].c_str());
    }
  }
  // Only the detail list loses its final line break; the count lines each keep theirs.
  if (bWithLoads && sOut.GetLength() > 1) sOut = sOut.Left(sOut.GetLength() - 2);
  return sOut;
}

namespace {

// The works of the design names, each catalogue number once, in order of first appearance.
void vCollectWorks(CVogDoc& doc, const CStringArray& names, std::vector<const CRMetalWork*>& out) {
  // The collected pointers still belong to the document's table, so out must not outlive it. When
  // several lists hold the same number, the work found first supplies the printed name.
  CRMetalWorkData* pTable = doc.pGetMetalWorkData();
  if (!pTable) return;
  for (const CString& sName : names)
    if (const CRMetalWorkList* pList = pTable->pFind(sName))
      for (const auto& m : *pList)
        if (std::none_of(out.begin(), out.end(), [&](const CRMetalWork* o) { return o->nId == m->nId; }))
          out.push_back(m.get());
}

}  // namespace

// Without trusses in the document each table work counts 0 and drops out of the count list, while
// the detail list still shows it.
CString sListMetalWorkForNames(CVogDoc& doc, const CStringArray& names, bool bWithLoads) {
  std::vector<const CRMetalWork*> works;
  vCollectWorks(doc, names, works);
  CObArray trusses;
  if (const CObArray* pAll = doc.pGetAllTrusses())
    for (const CString& sName : names) vGetTrussesByVariant(*pAll, sName, trusses);
  return sListMetalWork(doc, works, trusses, bWithLoads, false, CString());
}

CString sListMetalWorkForTrusses(CVogDoc& doc, const CObArray& trusses, bool bWithLoads, const CString& sPrefix) {
  CStringArray names;
  for (CObject* p : trusses)
    if (const auto* t = dynamic_cast<const CRTruss*>(p)) {
      const CString s = t->sGetDesignName();
      bool bSeen = false;
      for (const CString& o : names) bSeen = bSeen || o == s;
      if (!bSeen) names.Add(s);
    }
  std::vector<const CRMetalWork*> works;
  vCollectWorks(doc, names, works);
  return sListMetalWork(doc, works, trusses, bWithLoads, true, sPrefix);
}
