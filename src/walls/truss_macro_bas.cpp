/*
 * Carries the steps that truss macros share, around the nCreate each concrete macro supplies. A
 * placement finds the surface, reads the options, lets the macro accept or refuse, creates, and
 * then collects and finishes the trusses. m_aCreated links these steps: it is what collecting
 * reads and what removal empties. Values and switches are reached by name through the position in
 * m_sValueNames, which has to run parallel to m_adValues.
 */
#include "walls/truss_macro_bas.h"

#include <cmath>

#include "document/common.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/object.h"
#include "platform/service.h"
#include "util/stringlist.h"

void CRTrussMacroBas::vGetCreatedTrusses(CObArray& out) const {
  out.RemoveAll();
  for (CObject* p : m_aCreated)
    if (p) out.Add(p);
}

void CRTrussMacroBas::vReadOptions(const CRCommon& common) {
  m_nOption6 = common.nGetShort(kCommonShortTrussMacroOption6);
  m_nOption3 = common.nGetShort(kCommonShortTrussMacroOption3);
  m_nOption5 = common.nGetShort(kCommonShortTrussMacroOption5);
  m_nOption35 = common.nGetShort(kCommonShortTrussMacroOption35);
  m_nOption91 = common.nGetShort(kCommonShortTrussMacroOption91);
  m_nOption4 = common.nGetShort(kCommonShortTrussMacroOption4);
  m_nOption23 = common.nGetShort(kCommonShortTrussMacroFlag);
  m_nOption33 = common.nGetShort(kCommonShortTrussMacroOption33);
  m_nOption38 = common.nGetShort(kCommonShortTrussMacroOption38);
  // These three come from the macro's own document and not from the settings passed in; without a
  // document they keep their values.
  vReadKeepOptions();
}

void CRTrussMacroBas::vReadKeepOptions() {
  if (!m_pDoc) return;
  m_nOption43 = m_pDoc->nGetCommonShort(kCommonShortTrussMacroOption43);
  m_nOption68 = m_pDoc->nGetCommonShort(kCommonShortTrussMacroOption68);
  m_nOption67 = m_pDoc->nGetCommonShort(kCommonShortTrussMacroOption67);
}

int CRTrussMacroBas::nFindValue(const CString& sName) const {
  CStringArray names;
  vTokenize(m_sValueNames, '|', names, TRUE);
  for (int i = 0; i < names.GetSize(); ++i)
    if (names[i].CompareNoCase(sName.c_str()) == 0) return i;
  return -1;
}

int CRTrussMacroBas::nSetValueByName(const CString& sName, double dValue) {
  const int i = nFindValue(sName);
  // The name list can be longer than the values, so a name that is found may still have no value
  // to set.
  if (i < 0 || i >= static_cast<int>(m_adValues.size())) return -1;
  m_adValues[static_cast<size_t>(i)] = dValue;
  return i;
}

// Rows count from 1: the third name has index 2 and row 3. The map starts with the paired
// switches, vOnSwitch may change or add rows, and only then is everything written, so an entry for
// the named row itself overrides nState.
void CRTrussMacroBas::vSetSwitchByName(const CString& sName, int nState) {
  const int nIndex = nFindValue(sName);
  if (nIndex < 0) return;
  const int nRow = nIndex + 1;
  vSetSwitch(nRow, 0, nState);
  CRRowStateMap rows;
  for (size_t i = 0; i < m_anSwitchKeys.size() && i < m_anSwitchStates.size(); ++i)
    rows[m_anSwitchKeys[i]] = m_anSwitchStates[i];
  vOnSwitch(nRow, nState, rows);
  for (const auto& [nOther, nOtherState] : rows) vSetSwitch(nOther, 0, nOtherState);
}

// Values are compared with the first one, and a difference of exactly 1 still agrees. dValue may
// already be set when the answer is false.
bool CRTrussMacroBas::bValuesAgree(double& dValue) const {
  bool bFirst = true;
  for (int i : m_anValueIndexes) {
    if (i < 0 || i >= static_cast<int>(m_adValues.size())) continue;
    const double d = m_adValues[static_cast<size_t>(i)];
    if (bFirst) {
      dValue = d;
      bFirst = false;
    } else if (std::fabs(d - dValue) > 1.0) {
      return false;
    }
  }
  return !m_anValueIndexes.empty();
}

// The link is set before nCreate so that the macro can use its predecessor while creating. It
// stays set even when 0 is returned.
int CRTrussMacroBas::vSetPrev(CRTrussMacroBas* pPrev) {
  m_pPrev = pPrev;
  if (nCreate(nullptr) <= 0) return 0;
  vAfterCreate();
  return 1;
}

void CRTrussMacroBas::vRemoveTrusses() {
  for (CObject* p : m_aCreated)
    if (auto* pObj = dynamic_cast<CRObject*>(p)) pObj->nDelete(m_pDoc);
  // Emptied after the deletion, so a second call finds nothing to delete again.
  m_aCreated.RemoveAll();
}

// The order matters: options are read before the macro judges the surface, and the surface is
// stored only once accepted. The trusses are collected before vFinishCreate, so the fitting works
// on the set as it stood then.
int CRTrussMacroBas::nPlace(const CGPoint& pnt, CObject* pContext, bool bFit) {
  auto* pPlace = TRService<CRTrussMacroPlaceServices>::Get();
  if (!m_pDoc || !pPlace) return 0;
  CRRoofSurface* pSurface = pPlace->pHighestSurfaceAt(*m_pDoc, pnt);
  if (!pSurface) return 0;
  if (const CRCommon* pCommon = m_pDoc->pGetCommon()) vReadOptions(*pCommon);
  if (!bAcceptsSurface(*pSurface)) return 0;
  vSetSurface(pSurface);
  const int nCount = nCreate(pContext);
  if (nCount == 0) return 0;
  vAfterCreate();
  CObArray trusses;
  vGetCreatedTrusses(trusses);
  vFinishCreate();
  if (bFit && m_bFitToLinks) pPlace->vFitAndMatch(*m_pDoc, trusses);
  return nCount;
}

int CRTrussMacroBas::nPlaceAt(const CGPoint& pnt, CObject* pContext) { return nPlace(pnt, pContext, true); }

int CRTrussMacroBas::nPlaceAtNoFit(const CGPoint& pnt, CObject* pContext) { return nPlace(pnt, pContext, false); }
