#include "widgets/doc_exchange.h"

#include <QWidget>
#include <climits>

#include "document/common.h"
#include "document/vogdoc.h"
#include "platform/messages.h"
#include "platform/string_ids.h"

namespace {

constexpr UINT kIdsNumberRange = IDS_NUMBER_RANGE;

// One control against one of the project's common settings: save takes the
// control's value into the settings, load shows the setting in the control.
// Nothing happens without the control or the settings.
template <class Save, class Load>
void vExchangeDocSetting(CDataExchange* pDX, CVogDoc& doc, int nIDC, Save&& save, Load&& load) {
  QWidget* w = pDX->PrepareCtrl(nIDC);
  CRCommon* pCommon = doc.pGetCommon();
  if (!w || !pCommon) return;
  if (pDX->m_bSaveAndValidate)
    save(*w, *pCommon);
  else
    load(*w, *pCommon);
}

}  // namespace

void DDX_DocShort(CDataExchange* pDX, CVogDoc& doc, int nIDC, int nSetting) {
  vExchangeDocSetting(
      pDX, doc, nIDC,
      [&](QWidget& w, CRCommon& common) {
        const long value = lTextToLong(sGetDlgItemText(&w));
        if (value < SHRT_MIN || value > SHRT_MAX) {
          // Storing the low 16 bits would turn 70000 into 4464 without a word.
          CString text;
          text.Format(kIdsNumberRange, SHRT_MIN, SHRT_MAX);
          nMessageBoxText(text, MB_OK | MB_ICONWARNING);
          w.setFocus();
          pDX->Fail();
        }
        common.vSetShort(nSetting, static_cast<int>(value));
      },
      [&](QWidget& w, const CRCommon& common) {
        vSetDlgItemText(&w, CString::Formatted("%d", static_cast<int>(common.nGetShort(nSetting))));
      });
}

void DDX_DocCheck(CDataExchange* pDX, CVogDoc& doc, int nIDC, int nSetting) {
  vExchangeDocSetting(
      pDX, doc, nIDC, [&](QWidget& w, CRCommon& common) { common.vSetShort(nSetting, nGetCheck(&w)); },
      [&](QWidget& w, const CRCommon& common) { vSetCheck(&w, common.nGetShort(nSetting)); });
}

void DDX_DocBool(CDataExchange* pDX, CVogDoc& doc, int nIDC, int nSetting) {
  vExchangeDocSetting(
      pDX, doc, nIDC, [&](QWidget& w, CRCommon& common) { common.vSetBool(nSetting, nGetCheck(&w) == 1 ? 1 : 0); },
      [&](QWidget& w, const CRCommon& common) { vSetCheck(&w, common.bGetBool(nSetting) ? 1 : 0); });
}

void DDX_DocComboSel(CDataExchange* pDX, CVogDoc& doc, int nIDC, int nSetting) {
  vExchangeDocSetting(
      pDX, doc, nIDC, [&](QWidget& w, CRCommon& common) { common.vSetShort(nSetting, nGetCurSel(&w)); },
      [&](QWidget& w, const CRCommon& common) { vSetCurSel(&w, common.nGetShort(nSetting)); });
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
