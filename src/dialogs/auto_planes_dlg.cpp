/*
 * Asks for a pitch and an overhang and keeps them in the public members for the caller to read
 * after OK. The constructor builds the fields and takes the pitch from the document, OnInitDialog
 * gives them their number styles, and DoDataExchange ties them to the members.
 */
#include "dialogs/auto_planes_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/qt/ddx.h"
#include "widgets/parsed_edit.h"

using dlgutil::Text;

CRAutoPlanesDlg::CRAutoPlanesDlg(CVogDoc* pDoc, QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_pDoc(pDoc), m_pPitch(new CParsedEdit(this)), m_pOverhang(new CParsedEdit(this)) {
  vSetDlgCtrlId(m_pPitch, kIdPitch);
  vSetDlgCtrlId(m_pOverhang, kIdOverhang);
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(new QLabel(Text(IDS_AUTO_PLANES_PITCH, "Pitch:"), this), 0, 0);
  pGrid->addWidget(m_pPitch, 0, 1);
  pGrid->addWidget(new QLabel(Text(IDS_AUTO_PLANES_OVERHANG, "Eaves overhang:"), this), 1, 0);
  pGrid->addWidget(m_pOverhang, 1, 1);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
  pMain->addLayout(pOkCancelRow());
  // Without a document the pitch stays 0; the overhang keeps its default of 500 either way.
  if (m_pDoc) m_dPitch = m_pDoc->dGetCommonDouble(kCommonRealRoofPitch);
}

BOOL CRAutoPlanesDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  // The pitch field also accepts a slope, the overhang a plain real number.
  m_pPitch->bSubclassEdit(kIdPitch, this, PS_REAL_OR_SLOPE);
  m_pOverhang->bSubclassEdit(kIdOverhang, this, PS_REAL);
  m_pPitch->vFormatText(0, 1, 0);
  m_pOverhang->vFormatText(0, 1, 0);
  return TRUE;
}

void CRAutoPlanesDlg::DoDataExchange(CDataExchange* pDX) {
  CRDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kIdPitch, m_dPitch);
  DDX_Text(pDX, kIdOverhang, m_dEngineValue);
}

void CRAutoPlanesDlg::OnOK() {
  // The values are kept only for a document that has common settings.
  if (!m_pDoc || !m_pDoc->pGetCommon()) {
    // Ends as a cancel, so the caller does not take the values as confirmed.
    CRDialog::OnCancel();
    return;
  }
  // Both fields are unformatted before the base class accepts the dialog.
  m_pPitch->vUnformatText(1);
  m_pOverhang->vUnformatText(1);
  CRDialog::OnOK();
}
