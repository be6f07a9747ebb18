/*
 * Answers yes or no about a set of trusses, stopping at the first one that settles the question.
 * One query reads the trusses in memory, the other their exchange files on disk, so its cost grows
 * with the number of files and plates.
 */
#include "marks/model_queries.h"

#include "document/vogdoc.h"
#include "platform/ini.h"
#include "truss/kbi_file.h"
#include "truss/plate.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// A plate count above this in an exchange file is damaged or hostile: the
// list reads as empty rather than being looped over.
constexpr int kModelQueriesMostPlates = 5000;

// Plates are numbered from 1 up to the stored count. A count of 5000 is still read, 5001 is not.
bool bExchangeFileHasPlateOfType2to4(const CString& sPath) {
  if (sPath.IsEmpty()) return false;
  const CString sSection = sKbiTrussSection();
  const int n = nGetIniInt(sSection.c_str(), sKbiCheckKey().c_str(), 0, sPath.c_str());
  if (n <= 0 || n > kModelQueriesMostPlates) return false;
  for (int i = 1; i <= n; ++i) {
    const CString sLine = sGetIniString(sSection.c_str(), sKbiPlateKey(i).c_str(), "", sPath.c_str());
    // A gap in the numbering does not end the search.
    if (sLine.IsEmpty()) continue;
    CRPlate plate;
    if (plate.bSetLine(sLine, CString(), false) && plate.m_nType >= 2 && plate.m_nType <= 4) return true;
  }
  return false;
}

}  // namespace

bool bAnyNonType5(const CVogDoc& doc, const CObArray& trusses) {
  if (trusses.IsEmpty()) return false;
  if (!bIsUkCode(doc.m_nDesignCode)) return true;
  // Entries that are null or not trusses are skipped, so an array of nothing else gives false
  // here.
  for (int i = 0; i < trusses.GetSize(); ++i)
    if (const auto* t = dynamic_cast<const CRTruss*>(trusses.GetAt(i)); t && t->m_nMainType != kMainTypeInfill)
      return true;
  return false;
}

bool bHasPlateOfType2to4(const CVogDoc& doc, const CObArray& trusses) {
  for (int i = 0; i < trusses.GetSize(); ++i)
    if (const auto* t = dynamic_cast<const CRTruss*>(trusses.GetAt(i));
        t && bExchangeFileHasPlateOfType2to4(t->sGetKbiPath(&doc)))
      return true;
  return false;
}
