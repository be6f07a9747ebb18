/*
 * Turns the numbered lines of a design file's "Load_Trans" section into metal-work objects and
 * keeps them in one owning list per design name. Reload empties a list and has vReadMetalWork
 * append to it; each line goes through the parser of its kind, and the two support parsers finish
 * in bParsePosition. The catalogue functions stand apart and read the settings file afresh on each
 * call.
 */
#include "loads/metal_work.h"

#include <cmath>
#include <cstdlib>

#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "util/stringlist.h"

// The document's typed accessor of the project's metal work.
CRMetalWorkData* CVogDoc::pGetMetalWorkData() { return m_pData->m_MetalWork.pAs<CRMetalWorkData>(); }

namespace {

// The view flag text: above 3 gives 0.
unsigned nShowInOf(const CString& s) {
  const int n = std::atoi(s.c_str());
  // Text without a leading number also gives 0, a flag that bShownIn accepts only when the setting
  // is neither 1 nor 2.
  return n > 3 || n < 0 ? 0u : static_cast<unsigned>(n);
}

}  // namespace

// "2,1200,300,90,0" gives position 1200, level 300 and width 90; the first field is ignored, and
// the fifth must exist though it is not read.
bool CRMetalWork::bParsePosition(const CString& sSupport) {
  CStringArray f;
  vTokenize(sSupport, ',', f, TRUE);
  if (f.GetSize() < 5) return false;
  dPos = std::atof(f[1].c_str());
  dLevel = std::atof(f[2].c_str());
  // Masonry derives from CRMetalSupport, so it receives its width here too.
  if (auto* pSupport = dynamic_cast<CRMetalSupport*>(this)) pSupport->dWidth = std::atof(f[3].c_str());
  return true;
}

bool CRMetalWork::bParseLoad(const CString& sText) {
  CStringArray f;
  vTokenize(sText, ',', f, TRUE);
  if (f.GetSize() < 5) return false;
  nId = std::atoi(f[0].c_str());
  nCount = std::atoi(f[1].c_str());
  sName = f[2];
  dPos = std::atof(f[3].c_str());
  dLevel = std::atof(f[4].c_str());
  // Without this field the default 3 stays, which shows the work in both views.
  if (f.GetSize() > 5) nShowIn = nShowInOf(f[5]);
  return true;
}

bool CRMetalWork::bParseSupport(const CString& sText, const CString& sSupport) {
  CStringArray f;
  vTokenize(sText, ',', f, TRUE);
  if (f.GetSize() < 3) return false;
  nId = std::atoi(f[0].c_str());
  nCount = std::atoi(f[1].c_str());
  sName = f[2];
  if (f.GetSize() > 3) nShowIn = nShowInOf(f[3]);
  // On failure the fields above are already set, so the object must be discarded, as
  // vReadMetalWork does.
  return bParsePosition(sSupport);
}

bool CRMetalWork::bParseMasonry(const CString& sText, const CString& sSupport) {
  CStringArray f;
  vTokenize(sText, ',', f, TRUE);
  if (f.GetSize() < 2) return false;
  nId = std::atoi(f[0].c_str());
  sName = f[1];
  nCount = 1;
  if (f.GetSize() > 2) nShowIn = nShowInOf(f[2]);
  return bParsePosition(sSupport);
}

// The numbers cross over: flag 1 shows under setting 2, flag 2 under setting 1.
bool CRMetalWork::bShownIn(int nSetting37) const {
  if (nSetting37 == 2) return nShowIn == 1 || nShowIn == 3;
  if (nSetting37 == 1) return nShowIn == 2 || nShowIn == 3;
  return true;
}

void vReadMetalWork(const CString& sPath, CRMetalWorkList& list) {
  const char* kSection = "Load_Trans";
  const int nLoads = nGetIniInt(kSection, "Mtlw_No", 0, sPath);
  for (int i = 1; i <= nLoads; ++i) {
    const CString s = sGetIniString(kSection, CString::Formatted("Mtlw_%d", i), "", sPath).Left(255);
    // A gap in the numbering skips that entry only; the count decides where reading ends.
    if (s.IsEmpty()) continue;
    auto p = std::make_unique<CRMetalLoad>();
    if (p->bParseLoad(s)) list.push_back(std::move(p));
  }
  const int nSupports = nGetIniInt(kSection, "Sup_No", 0, sPath);
  for (int d = 1; d <= nSupports; ++d) {
    const CString s = sGetIniString(kSection, CString::Formatted("SupMR_%d", d), "", sPath).Left(255);
    const CString sup = sGetIniString(kSection, CString::Formatted("Sup_%d", d), "", sPath).Left(255);
    if (s.IsEmpty() || sup.IsEmpty()) continue;
    auto p = std::make_unique<CRMetalSupport>();
    if (p->bParseSupport(s, sup)) list.push_back(std::move(p));
  }
  // The "Sup" lines are read a second time, so one number can yield both a support and a masonry
  // support. CRMetalSupport::bCheckPosition then rejects the covered support.
  for (int f = 1; f <= nSupports; ++f) {
    const CString s = sGetIniString(kSection, CString::Formatted("SupMM_%d", f), "", sPath).Left(255);
    const CString sup = sGetIniString(kSection, CString::Formatted("Sup_%d", f), "", sPath).Left(255);
    if (s.IsEmpty() || sup.IsEmpty()) continue;
    auto p = std::make_unique<CRMetalMasonry>();
    if (p->bParseMasonry(s, sup)) list.push_back(std::move(p));
  }
}

CString sGetCatalogueText(const CString& sSettingsFile, int nId) {
  CStringArray f;
  vTokenize(sGetIniString("MetalWork", CString::Formatted("%d", nId), "", sSettingsFile).Left(256), ',', f, TRUE);
  if (f.GetSize() < 3) return CString();
  // Commas separate the fields, so a comma within the name is stored as "<;>" and can be restored
  // only after the split.
  return sReplaceText(f[2], "<;>", ",");
}

double dGetCatalogueLoad(const CString& sSettingsFile, int nId) {
  CStringArray f;
  vTokenize(sGetIniString("MetalWork", CString::Formatted("%d", nId), "", sSettingsFile).Left(256), ',', f, TRUE);
  return f.GetSize() < 4 ? 0.0 : std::atof(f[3].c_str());
}

CRMetalWorkList* CRMetalWorkData::pFind(const CString& sDesignName) {
  const auto it = m_byName.find(sDesignName.str());
  return it == m_byName.end() ? nullptr : &it->second;
}

CRMetalWorkList& CRMetalWorkData::GetOrAdd(const CString& sDesignName) { return m_byName[sDesignName.str()]; }

void CRMetalWorkData::vRemove(const CString& sDesignName) { m_byName.erase(sDesignName.str()); }

CRMetalWorkList& CRMetalWorkData::Reload(const CString& sDesignName, const CString& sKbiPath) {
  CRMetalWorkList& list = m_byName[sDesignName.str()];
  // Destroys the old objects, so pointers to them end here, while the list itself keeps its
  // address.
  list.clear();
  vReadMetalWork(sKbiPath, list);
  return list;
}
