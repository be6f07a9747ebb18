#include "widgets/doc_exchange.h"

#include <QWidget>
#include <climits>

#include "document/common.h"
#include "document/vogdoc.h"
#include "platform/messages.h"
#include "platform/string_ids.h"

namespace {

constexpr UINT kIdsNumberRange = IDS_NUMBER_RANGE;

}  // namespace

void DDX_DocShort(CDataExchange* pDX, CVogDoc& doc, int nIDC, int nSetting) {
  QWidget* w = pDX->PrepareCtrl(nIDC);
  CRCommon* pCommon = doc.pGetCommon();
  if (!w || !pCommon) return;
  if (!pDX->m_bSaveAndValidate) {
    vSetDlgItemText(w, CString::Formatted("%d", static_cast<int>(pCommon->nGetShort(nSetting))));
    return;
  }
  const long value = lTextToLong(sGetDlgItemText(w));
  if (value < SHRT_MIN || value > SHRT_MAX) {
    // Storing the low 16 bits would turn 70000 into 4464 without a word.
    CString text;
    text.Format(kIdsNumberRange, SHRT_MIN, SHRT_MAX);
    nMessageBoxText(text, MB_OK | MB_ICONWARNING);
    w->setFocus();
    pDX->Fail();
  }
  pCommon->vSetShort(nSetting, static_cast<int>(value));
}

void DDX_DocCheck(CDataExchange* pDX, CVogDoc& doc, int nIDC, int nSetting) {
  QWidget* w = pDX->PrepareCtrl(nIDC);
  CRCommon* pCommon = doc.pGetCommon();
  if (!w || !pCommon) return;
  if (pDX->m_bSaveAndValidate) {
    pCommon->vSetShort(nSetting, nGetCheck(w));
  } else {
    vSetCheck(w, pCommon->nGetShort(nSetting));
  }
}

void DDX_DocBool(CDataExchange* pDX, CVogDoc& doc, int nIDC, int nSetting) {
  QWidget* w = pDX->PrepareCtrl(nIDC);
  CRCommon* pCommon = doc.pGetCommon();
  if (!w || !pCommon) return;
  if (pDX->m_bSaveAndValidate) {
    pCommon->vSetBool(nSetting, nGetCheck(w) == 1 ? 1 : 0);
  } else {
    vSetCheck(w, pCommon->bGetBool(nSetting) ? 1 : 0);
  }
}

void DDX_DocComboSel(CDataExchange* pDX, CVogDoc& doc, int nIDC, int nSetting) {
  QWidget* w = pDX->PrepareCtrl(nIDC);
  CRCommon* pCommon = doc.pGetCommon();
  if (!w || !pCommon) return;
  if (pDX->m_bSaveAndValidate) {
    pCommon->vSetShort(nSetting, nGetCurSel(w));
  } else {
    vSetCurSel(w, pCommon->nGetShort(nSetting));
  }
}

void DDX_ComboData(CDataExchange* pDX, int nIDC, int& value) {
  QWidget* w = pDX->PrepareCtrl(nIDC);
  if (!w) return;
  if (pDX->m_bSaveAndValidate) {
    const int sel = nGetCurSel(w);
    value = sel < 0 ? -1 : static_cast<int>(nGetItemData(w, sel));
  } else {
    nSelectComboData(w, value);
  }
}
