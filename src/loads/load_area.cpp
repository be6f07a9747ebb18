/*
 * Holds polygons that carry load cases with one value per vertex, and the arithmetic on the load
 * records such areas give. A new area takes its look from the project's template, its cases from
 * the code file, and then the template's values. Vertices, vertex flags and the values of each
 * case are parallel arrays, so a change to one must reach the others. Excluded trusses are held as
 * pointers, but newer files give them as indices that wait until the truss array has been read.
 * Line-load records can be joined where they continue each other, or turned into point loads and
 * summed by place.
 */
#include "loads/load_area.h"

#include <cmath>
#include <cstdlib>

#include "document/recalc.h"
#include "document/vogdoc.h"
#include "loads/load_dialog_services.h"
#include "loads/load_gates.h"
#include "model/command_ids.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/record_errors.h"
#include "truss/truss.h"
#include "util/settingsexchange.h"

IMPLEMENT_SERIAL(CRLoadArea, CRPolygon, 1)

IMPLEMENT_DOC_RECORD(CRLoadArea, pGetLoadAreaSettings, m_pData->m_LoadAreaSettings)

namespace {

// A case: an empty name, the number and two reals.
constexpr ULONGLONG kMinCaseBytes = 21;

}  // namespace

// ---------------------------------------------------------------- load case

CRLoadInfo::CRLoadInfo(const CString& sName, int nCase, int nValues) : m_sName(sName), m_nCase(nCase) {
  m_adValues.SetSize(nValues);
  for (double& d : m_adValues) d = 0;
}

// The sign does not matter: -0.5 counts as a value, 0.05 does not.
bool CRLoadInfo::bHasValues() const {
  for (const double d : m_adValues)
    if (std::fabs(d) >= 0.1) return true;
  return false;
}

void CRLoadInfo::Serialize(CArchive& ar) {
  vStoreOrLoad(ar, m_sName);
  vStoreOrLoad(ar, m_nCase);
  vStoreOrLoad(ar, m_dOld1);
  vStoreOrLoad(ar, m_dOld2);
  // Older files end a case here; the area's own Serialize then spreads the two old values over the
  // vertices.
  if (ar.nGetVersion() < kVerLoadAreaVertexValues) return;
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<ULONGLONG>(m_adValues.GetSize()));
    for (double d : m_adValues) ar << d;
  } else {
    const ULONGLONG n = ar.ReadCount();
    // The count is checked at the size of a double per value before the array is sized by it.
    ar.CheckCount(n, sizeof(double));
    m_adValues.SetSize(static_cast<int>(n));
    for (double& d : m_adValues) ar >> d;
  }
}

// ---------------------------------------------------------------- load record

bool CRLoadAreaData::bDiffers(const CRLoadAreaData& o) const {
  // The negated form makes a difference of exactly 5 count as different, and a NaN too. nArea is
  // not compared.
  return !(std::fabs(dPos1 - o.dPos1) < 5.0 && std::fabs(dPos2 - o.dPos2) < 5.0 &&
           std::fabs(dValue1 - o.dValue1) < 5.0 && std::fabs(dValue2 - o.dValue2) < 5.0 && nLevel == o.nLevel &&
           nCase == o.nCase);
}

// Orders by values first, then positions, level and case. The comparisons are exact, so two
// records that bDiffers takes as the same can still have an order.
bool CRLoadAreaData::bLess(const CRLoadAreaData& o) const {
  if (o.dValue1 > dValue1) return true;
  if (o.dValue1 < dValue1) return false;
  if (o.dValue2 > dValue2) return true;
  if (o.dValue2 < dValue2) return false;
  if (o.dPos1 > dPos1) return true;
  if (o.dPos1 < dPos1) return false;
  if (o.dPos2 > dPos2) return true;
  if (o.dPos2 < dPos2) return false;
  if (nLevel != o.nLevel) return nLevel < o.nLevel;
  return nCase < o.nCase;
}

// Also extends the straight line beyond the stretch, which bMergeWith relies on: 2 to 4 over 0 to
// 1000 gives 5 at 1500. A stretch shorter than 0.01 gives the mean instead of dividing by nearly
// zero.
double CRLoadAreaData::dValueAt(double x) const {
  if (std::fabs(dPos2 - dPos1) < 0.01) return (dValue1 + dValue2) / 2;
  return dValue1 + (dValue2 - dValue1) * (x - dPos1) / (dPos2 - dPos1);
}

// Joins two records of one case and level when they touch, agree in value there and lie on one
// straight line. With o at 0 to 1000 (2 to 3) and this at 1000 to 2000 (3 to 4), o extended to
// 2000 gives 4, so this becomes 0 to 2000 (2 to 4). On true the caller has to drop o.
bool CRLoadAreaData::bMergeWith(const CRLoadAreaData& o) {
  if (nCase != o.nCase || nLevel != o.nLevel) return false;
  const auto near = [](double a, double b) { return std::fabs(a - b) <= 0.1; };
  if (near(o.dPos2, dPos1) && near(o.dValue2, dValue1) && near(dValue2, o.dValueAt(dPos2))) {
    dPos1 = o.dPos1;
    dValue1 = o.dValue1;
    return true;
  }
  // The mirrored case, where o follows this record.
  if (near(dPos2, o.dPos1) && near(dValue2, o.dValue1) && near(dValue1, o.dValueAt(dPos1))) {
    dPos2 = o.dPos2;
    dValue2 = o.dValue2;
    return true;
  }
  return false;
}

// Mean intensity times length in thousands: 3 to 5 over 2000 gives 8. The force must be worked out
// before the positions are overwritten. Both values take it, which is why vAddPointLoad sums both.
void CRLoadAreaData::vToPointLoad(double x) {
  const double dForce = std::fabs(dPos2 - dPos1) / 1000 * (dValue1 + dValue2) / 2;
  dValue1 = dValue2 = dForce;
  dPos1 = dPos2 = x;
}

void CRLoadAreaData::vAddText(const CString& sAreaName, CStringArray& texts) const {
  texts.Add(CString::Formatted("%.1f,%.1f,%d,%.1f,%.1f,%d,%d,%s", dPos1, dPos2, nCase, dValue1, dValue2, nLevel, nArea,
                               sAreaName.c_str()));
}

// Only dPos1 decides whether two loads share a place; the record already in the list keeps its own
// case and level for the sum.
void vAddPointLoad(const CRLoadAreaData& record, std::vector<CRLoadAreaData>& records) {
  for (CRLoadAreaData& r : records)
    if (std::fabs(r.dPos1 - record.dPos1) <= 0.1) {
      r.dValue1 += record.dValue1;
      r.dValue2 += record.dValue2;
      return;
    }
  records.push_back(record);
}

// Compares neighbours only, so the list must be in an order where adjoining stretches are next to
// each other. Going from the back keeps the lower indices valid after an erase and lets a merged
// record merge again: of three in a row, the third joins the second, and that the first.
void vMergeLineLoads(std::vector<CRLoadAreaData>& records) {
  for (size_t a = records.size(); a-- > 1;)
    if (records[a - 1].bMergeWith(records[a])) records.erase(records.begin() + static_cast<std::ptrdiff_t>(a));
}

// ---------------------------------------------------------------- load area

CRLoadArea::CRLoadArea() { vSetNewAreaAttributes(); }

void CRLoadArea::vSetNewAreaAttributes() {
  m_nLineType = 1;
  m_nThickness = 2;
  m_fillColor = RGB(204, 0, 0);
  m_PrintColor.vSetColor(RGB(204, 0, 0));
  m_PrintColor.vSetOwnColor(true);
  m_dSpacing = 300.0;
  m_nPattern = 9;
}

CRLoadArea::CRLoadArea(CVogDoc* pDoc, const CGPointArray& points) {
  // The area belongs to the project from the start: a command works it out before adding it.
  vSetDoc(pDoc);
  // The defaults come first so that an area without a project or template still has a complete
  // look.
  vSetNewAreaAttributes();
  if (const CRLoadArea* pTemplate = pDoc ? pDoc->pGetLoadAreaSettings() : nullptr) vCopyAttrs(*pTemplate);
  m_aVertices.RemoveAll();
  for (const CGPoint& p : points) m_aVertices.Add(p);
  // Must follow the filling of the vertices, since their number sizes the values of each case.
  vReadLoadCases(m_aVertices.GetSize(), pDoc ? pDoc->sGetCodeFilePath() : CString());
  for (int i = 0; i < m_aVertices.GetSize(); ++i) m_abVertexSet.Add(i == 0 ? 1 : 0);
  if (const CRLoadArea* pTemplate = pDoc ? pDoc->pGetLoadAreaSettings() : nullptr) vTakeValues(*pTemplate);
}

// The excluded trusses are not taken over.
CRLoadArea::CRLoadArea(const CRLoadArea& other) : CRPolygon(other) {
  m_abVertexSet.RemoveAll();
  m_aCases.clear();
  vTakeValues(other);
}

// Cases lists numbers, and each number n is looked up as Case_n: "1,3" reads Case_1 and Case_3.
// Names shorter than two characters give no case.
void CRLoadArea::vReadLoadCases(int nVertices, const CString& sCodeFile) {
  if (sCodeFile.IsEmpty()) return;
  const CString sCases = sGetIniString("LoadCase", "Cases", "", sCodeFile);
  const std::string& s = sCases.str();
  size_t nStart = 0;
  while (nStart <= s.size()) {
    const size_t nComma = s.find(',', nStart);
    const std::string item = s.substr(nStart, nComma == std::string::npos ? std::string::npos : nComma - nStart);
    // An empty last item is passed over, while an empty one before a comma counts as number 0.
    if (!item.empty() || nComma != std::string::npos) {
      const int n = std::atoi(item.c_str());
      const CString sName = sGetIniString("LoadCase", CString::Formatted("Case_%d", n), "", sCodeFile);
      if (sName.GetLength() >= 2) m_aCases.emplace_back(sName, n, nVertices);
    }
    if (nComma == std::string::npos) break;
    nStart = nComma + 1;
  }
}

// The values entered so far are lost: the cases read anew start at zero, and without a code file
// none are left.
void CRLoadArea::vResetLoadCases(CVogDoc* pDoc) {
  m_aCases.clear();
  vReadLoadCases(m_aVertices.GetSize(), pDoc ? pDoc->sGetCodeFilePath() : CString());
}

// Plain members are overwritten, but vertex flags and cases are appended, so a true copy needs
// both lists empty beforehand.
void CRLoadArea::vTakeValues(const CRLoadArea& o) {
  m_sName = o.m_sName;
  m_nLevel = o.m_nLevel;
  m_dStep = o.m_dStep;
  m_bHideVertices = o.m_bHideVertices;
  m_dHeight = o.m_dHeight;
  m_bReserved = o.m_bReserved;
  m_bHideEmptyCases = o.m_bHideEmptyCases;
  m_abVertexSet.Append(o.m_abVertexSet);
  m_aCases.insert(m_aCases.end(), o.m_aCases.begin(), o.m_aCases.end());
}

void CRLoadArea::vExclude(CRTruss* pTruss) { m_aExcluded.Add(pTruss); }

void CRLoadArea::vClearExcluded() {
  m_aExcluded.RemoveAll();
  m_anExcludedIdx.clear();
}

// Without an array the indices are kept for a later call. Once used they are cleared, so that a
// second call adds no truss twice; an index past the end is dropped.
void CRLoadArea::vResolveExcluded(const CObArray* pTrusses) {
  if (!pTrusses) return;
  for (const UINT n : m_anExcludedIdx)
    if (n < static_cast<UINT>(pTrusses->GetSize())) m_aExcluded.Add(pTrusses->GetAt(static_cast<int>(n)));
  m_anExcludedIdx.clear();
}

CRObject* CRLoadArea::pCopy(CObArray*, CObArray*, CObArray*) const { return new CRLoadArea(*this); }

// The flag and a zero value in each case go in at the same index, so later vertices keep their own
// values.
void CRLoadArea::vInsertPnt(int nIndex, const CGPoint& pnt) {
  CRPolygon::vInsertPnt(nIndex, pnt);
  m_abVertexSet.InsertAt(nIndex, 0);
  for (CRLoadInfo& c : m_aCases) c.m_adValues.InsertAt(nIndex, 0.0);
}

// The order of the fields is the file format, and the version checks apply to storing and loading
// alike.
void CRLoadArea::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRLoadArea", [&] {
    CRPolygon::Serialize(ar);
    const int v = ar.nGetVersion();
    const bool bLoad = ar.IsLoading();
    auto* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument);
    const CObArray* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
    vStoreOrLoad(ar, m_sName);
    vStoreOrLoad(ar, m_nLevel);
    if (v < kVerLoadAreaExclusions) {
      // Keeps the place of two numbers in older files: stored as zeros, ignored on loading.
      int nDropped[2] = {0, 0};
      vStoreOrLoad(ar, nDropped[0]);
      vStoreOrLoad(ar, nDropped[1]);
    }
    int nCases = static_cast<int>(m_aCases.size());
    vStoreOrLoad(ar, nCases);
    if (bLoad) {
      if (nCases < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("load area with %d load cases", nCases));
      ar.CheckCount(static_cast<ULONGLONG>(nCases), kMinCaseBytes);
      // Blank cases are made first so that the loop below serves both directions.
      m_aCases.assign(static_cast<size_t>(nCases), CRLoadInfo());
    }
    for (CRLoadInfo& c : m_aCases) c.Serialize(ar);
    const int nVertices = m_aVertices.GetSize();
    if (v >= kVerLoadAreaVertexValues) {
      vSerializeBool(ar, m_bHideVertices);
      if (bLoad) {
        const ULONGLONG n = ar.ReadCount();
        ar.CheckCount(n, 1);
        m_abVertexSet.SetSize(static_cast<int>(n));
        for (BYTE& b : m_abVertexSet) ar >> b;
      } else {
        ar.WriteCount(static_cast<ULONGLONG>(m_abVertexSet.GetSize()));
        for (BYTE b : m_abVertexSet) ar << b;
      }
    } else if (bLoad) {
      // Older files held two values per case: the first two vertices take them.
      m_abVertexSet.RemoveAll();
      for (int i = 0; i < nVertices; ++i) m_abVertexSet.Add(i == 0 ? 1 : 0);
      for (CRLoadInfo& c : m_aCases) {
        c.m_adValues.SetSize(nVertices);
        // Old values 5 and 7 on four vertices become 5, 7, 0, 0.
        for (int i = 0; i < nVertices; ++i) c.m_adValues[i] = i == 0 ? c.m_dOld1 : i == 1 ? c.m_dOld2 : 0.0;
      }
    }
    if (v >= kVerLoadAreaExclusions) {
      vStoreOrLoad(ar, m_dStep);
      if (bLoad) {
        int m = 0;
        ar >> m;
        if (m < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("load area with %d excluded trusses", m));
        ar.CheckCount(static_cast<ULONGLONG>(m), 4);
        m_aExcluded.RemoveAll();
        m_anExcludedIdx.clear();
        for (int i = 0; i < m; ++i) {
          int n = 0;
          ar >> n;
          // Storing writes -1 for a truss it cannot find in the array; such entries are skipped
          // here.
          if (n < 0) continue;
          if (v >= kVerLoadAreaHeight)
            m_anExcludedIdx.push_back(static_cast<UINT>(n));
          else if (pTrusses && n < pTrusses->GetSize())
            m_aExcluded.Add(pTrusses->GetAt(n));
        }
      } else {
        // Indices not yet resolved are counted and written too, so storing before vResolveExcluded
        // has run loses no exclusion.
        ar << static_cast<int>(m_aExcluded.GetSize() + static_cast<int>(m_anExcludedIdx.size()));
        for (CObject* p : m_aExcluded) ar << (pTrusses ? pTrusses->Find(p) : -1);
        for (const UINT n : m_anExcludedIdx) ar << static_cast<int>(n);
      }
    }
    if (v >= kVerLoadAreaExclusions && v < kVerLoadAreaHeight) {
      // The covered trusses of these versions: their coverage comes with the
      // next update, so they are read and dropped here.
      int k = 0;
      vStoreOrLoad(ar, k);
      if (bLoad) {
        if (k < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("load area covering %d trusses", k));
        ar.CheckCount(static_cast<ULONGLONG>(k), 4);
        for (int i = 0; i < k; ++i) {
          int n = 0;
          ar >> n;
        }
      }
    }
    // Files without a height get one from the level, which has been read by this point.
    if (v >= kVerLoadAreaHeight)
      vStoreOrLoad(ar, m_dHeight);
    else if (bLoad)
      m_dHeight = dCalcHeight(m_nLevel);
    if (v >= kVerLoadAreaFlags) {
      vSerializeBool(ar, m_bReserved);
      vSerializeBool(ar, m_bHideEmptyCases);
    }
  });
}

// Edits the load areas in the selection, or this area alone when there are none. False means the
// sheet was left without OK, and then nothing is recalculated.
bool CRLoadArea::bEdit(CObArray* pSel, bool bRecalc) {
  CRLoadDialogServices* pDialogs = TRService<CRLoadDialogServices>::Get();
  if (!pDialogs) throw CNotSupportedException("the load-area sheet is not installed");
  CObArray areas;
  if (pSel)
    for (CObject* p : *pSel)
      if (dynamic_cast<CRLoadArea*>(p)) areas.Add(p);
  if (areas.IsEmpty()) areas.Add(this);
  if (pDialogs->nRunLoadAreaSheet(areas) != IDOK) return false;
  if (bRecalc)
    if (CVogDoc* pDoc = pDocOf(*this)) pDoc->vRecalc(kRecalcLoads);
  return true;
}

bool CRLoadArea::bKindOffers(UINT nCmd) const {
  switch (nCmd) {
    case ID_LOAD_AREA_EXCLUDE:
    case ID_LOAD_AREA_CLEAR_EXCLUDED:
      return true;
    case ID_MOVE_TO_BACKGROUND:
      return false;
    default:
      return CRPolygon::bKindOffers(nCmd);
  }
}
