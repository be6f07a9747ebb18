/*
 * Reads and writes the project's records and settings through the shared m_pData, so a change made
 * here is seen at once by other code working on the same data. Array, map and record getters hand
 * out pointers into that data, which the caller edits in place and must not delete. Only the macro
 * values and the project folder also go through Doc() to other parts of the document.
 */
#include "document/doc_records.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/numbered_settings.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "model/units.h"
#include "platform/paths.h"

bool CDocRecords::bGetDeleteAll() const { return m_pData->m_bDeleteAll != 0; }

void CDocRecords::vSetDeleteAll(bool b) { m_pData->m_bDeleteAll = b ? 1 : 0; }

int CDocRecords::nGetDeleteAnswer() const { return m_pData->m_nDeleteAnswer; }

void CDocRecords::vSetDeleteAnswer(int n) { m_pData->m_nDeleteAnswer = n; }

CMapStringToPtr* CDocRecords::pGetNameMap() { return &m_pData->m_NameMap; }

CRLayers* CDocRecords::pGetLayers() { return m_pData->m_Layers.pAs<CRLayers>(); }

CRUndoStack* CDocRecords::pGetUndo() { return &m_pData->m_Undo; }

CRUnit* CDocRecords::pGetUnit() { return m_pData->m_Unit.pAs<CRUnit>(); }

CRLayoutGrid* CDocRecords::pGetLayoutGrid() { return &m_pData->m_LayoutGrid; }

CRRoofSectionTypedAr* CDocRecords::pGetRoofSectionAr() { return &m_pData->m_RoofSections; }

// Goes through the whole document because the numbered lists are kept by CDocQueries, a sibling
// part; the call may create lists, hence no const.
CRDoubleAr* CDocRecords::pGetMacroValues(int n) { return Doc().pGetDblList1(n); }

CRLoadAreaTypedAr* CDocRecords::pGetLoadAreaAr() { return &m_pData->m_LoadAreas; }

CRCommon* CDocRecords::pGetCommon() { return &m_pData->m_Common; }

CRBraceTypedAr* CDocRecords::pGetBraceAr() { return &m_pData->m_Braces; }

CROpeningTypedAr* CDocRecords::pGetOpeningAr() { return &m_pData->m_Openings; }

CRHelpCircleTypedAr* CDocRecords::pGetHelpCircleAr() { return &m_pData->m_HelpCircles; }

CMapStringToString* CDocRecords::pGetTrussNameMap() { return &m_pData->m_TrussNameMap; }

CString CDocRecords::sGetTemplateName() const { return m_pData->m_sTemplateName; }

void CDocRecords::vSetTemplateName(const CString& sName) { m_pData->m_sTemplateName = sName; }

// Returns the stored number and then advances it: at 7 the caller gets 7 and 8 is kept. Each call
// uses up a number, so call it once per truss and keep the result.
int CDocRecords::nNextTrussNo() { return m_pData->m_nNextTrussNo++; }

short CDocRecords::nGetLineSetting() const { return m_pData->m_nLineSetting; }

void CDocRecords::vSetLineSetting(short n) { m_pData->m_nLineSetting = n; }

short CDocRecords::nGetLineSetting2() const { return m_pData->m_nLineSetting2; }

void CDocRecords::vSetLineSetting2(short n) { m_pData->m_nLineSetting2 = n; }

bool CDocRecords::bIsSerializing() const { return m_pData->m_bSerializing != 0; }

CRModuleLineTypedAr* CDocRecords::pGetModuleLineAr() { return &m_pData->m_ModuleLines; }

CR3DDrawingObjectTypedAr* CDocRecords::pGet3DDrawingObjectAr() { return &m_pData->m_3DObjects; }

bool CDocRecords::bUseLayers() const { return m_pData->m_bUseLayers != 0; }

short CDocRecords::nGetCommonShort(int n) const { return m_pData->m_Common.nGetShort(n); }

double CDocRecords::dGetCommonDouble(int n) const { return m_pData->m_Common.dGetDouble(n); }

CString CDocRecords::sGetCommonString(int n) const { return m_pData->m_Common.sGetString(n); }

// The byte is passed on as stored, not reduced to 0 or 1 as bGetDeleteAll does.
BYTE CDocRecords::bGetCommonBool(int n) const { return m_pData->m_Common.bGetBool(n); }

// Takes an int although nGetCommonShort returns a short, so a value beyond the range of short
// cannot be read back unchanged.
void CDocRecords::vSetCommonShort(int n, int nValue) { m_pData->m_Common.vSetShort(n, nValue); }

void CDocRecords::vSetCommonDouble(int n, double dValue) { m_pData->m_Common.vSetDouble(n, dValue); }

void CDocRecords::vSetCommonString(int n, const CString& sValue) { m_pData->m_Common.vSetString(n, sValue); }

void CDocRecords::vSetCommonBool(int n, BYTE bValue) { m_pData->m_Common.vSetBool(n, bValue); }

// A stored folder wins over the document's path; the path is examined only while none is stored.
CString CDocRecords::sGetProjectDir() const {
  if (!m_pData->m_sProjectDir.IsEmpty()) return m_pData->m_sProjectDir;
  CString upper = Doc().GetPathName();
  upper.MakeUpper();
  // Upper-casing a copy makes the test ignore case while the result keeps the path's own spelling.
  // A path with none of the three marks gives an empty string.
  if (upper.Find(".VGP") < 0 && upper.Find(".VGV") < 0 && upper.Find(".$$$") < 0) return CString();
  // Stored paths separate with backslashes, native ones with slashes.
  const CString& path = Doc().GetPathName();
  // ReverseFind gives -1 for a missing separator, so the larger index is the last separator of
  // either kind.
  const int n = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  // The separator itself is dropped: in "C:\Jobs\House.vgp" it stands at index 7, giving
  // "C:\Jobs". A bare file name gives an empty string.
  return n < 0 ? CString() : path.Left(n);
}
