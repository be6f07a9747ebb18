/*
 * Asks for one scale denominator in a line edit and hands it back in m_dScale, which the caller
 * reads after the dialog ends with OK.
 */
#include "dialogs/detail_dlgs.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"
#include "platform/qt/ddx.h"
#include "util/format.h"

using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// "Scale 1 :"
constexpr UINT kIdsDetailScaleLabel = 69473;

}  // namespace

CRScaleDlg::CRScaleDlg(const CString& sCaption, double dScale, QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_dScale(dScale), m_pScale(new QLineEdit(this)) {
  vSetDlgCtrlId(m_pScale, kIdScale);
  setWindowTitle(ToQ(sCaption));
  auto* pForm = new QFormLayout;
  pForm->addRow(Text(kIdsDetailScaleLabel, "Scale 1 :"), m_pScale);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pForm);
  pMain->addLayout(pOkCancelRow());
}

void CRScaleDlg::DoDataExchange(CDataExchange* pDX) {
  // Shown without trailing zeros.
  if (!pDX->m_bSaveAndValidate) {
    m_pScale->setText(ToQ(sFormatNumber(m_dScale, 4)));
    return;
  }
  DDX_Text(pDX, kIdScale, m_dScale);
  // The check follows the read because it tests the number just stored in m_dScale: 0.5 is
  // refused, while 1 and 10000 themselves pass.
  DDV_MinMaxDouble(pDX, m_dScale, kMinScale, kMaxScale);
}
