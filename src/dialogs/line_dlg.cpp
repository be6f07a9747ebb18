/*
 * Shows the line attributes that a set of drawing objects has in common and writes the determined
 * ones back on OK. The constructors only build controls; OnInitDialog creates a CRDrawAttrEdit
 * from m_objects and fills the controls from it, and OnOK passes that same edit through
 * vTakeControls and applies it. Derived dialogs add grid rows and extend OnInitDialog and
 * vTakeControls, calling the base version first because it creates or resets what they then use.
 */
#include "dialogs/line_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_strings.h"
#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "platform/qt/ddx.h"
#include "widgets/colour_btn.h"
#include "widgets/controls.h"
#include "widgets/line_pickers.h"
#include "widgets/menus.h"

using dlgutil::Text;
using dlgutil::ToQ;

CRLineDlg::CRLineDlg(const CObArray& objects, QWidget* pParent) : CRLineDlg(kTemplate, objects, pParent) {}

CRLineDlg::CRLineDlg(UINT nIDTemplate, const CObArray& objects, QWidget* pParent)
    : CRPrintColorDlg(nIDTemplate, pParent), m_pThickness(new CRLineThick(this)), m_pGrid(new QGridLayout) {
  m_objects.Append(objects);
  vBuild();
}

// Runs from the constructor body, once m_pThickness and m_pGrid exist. It takes grid rows 0 to 2,
// so the rows of a derived dialog start at 3.
void CRLineDlg::vBuild() {
  auto* pLineType = new CRLineType(this);
  pLineType->setMinimumWidth(160);
  vSetDlgCtrlId(pLineType, kIdLineType);
  vSetDlgCtrlId(m_pThickness, kIdThickness);
  auto* pEdit = dlgutil::pEditorButton(this, kIdEditLineTypes);
  pEdit->setToolTip(Text(dlgstr::kEditLineTypes, "Edit line types"));

  m_pGrid->addWidget(new QLabel(Text(dlgstr::kLineType, "Line type:"), this), 0, 0);
  m_pGrid->addWidget(pLineType, 0, 1);
  m_pGrid->addWidget(pEdit, 0, 2);
  m_pGrid->addWidget(new QLabel(Text(dlgstr::kThickness, "Thickness:"), this), 1, 0);
  m_pGrid->addWidget(m_pThickness, 1, 1);
  m_pGrid->addWidget(m_pOwnColour, 2, 0);
  m_pGrid->addWidget(m_pColourButton, 2, 1);

  auto* pButtons = pOkCancelRow();
  m_pMain = new QVBoxLayout(this);
  m_pMain->addLayout(m_pGrid);
  m_pMain->addStretch();
  m_pMain->addLayout(pButtons);
}

QString CRLineDlg::Caption() const { return Text(dlgstr::kLineCaption, "Line"); }

BOOL CRLineDlg::OnInitDialog() {
  vCollectDrawAttrs(m_objects, m_aPrintColors);
  CRPrintColorDlg::OnInitDialog();
  // Set here and not in the constructor, where a virtual call would not reach the Caption of a
  // derived dialog.
  setWindowTitle(Caption());
  m_pEdit = std::make_unique<CRDrawAttrEdit>(m_objects);
  m_lineType.vAttach(this, pDocOfFirst(m_objects), kIdLineType, kIdEditLineTypes);
  // An empty optional means the objects differ; it shows as -1, which vTakeControls turns back
  // into an empty optional.
  m_lineType.vSetCurSel(m_pEdit->m_nLineType.value_or(-1));
  vShowThickness(m_pThickness, m_pEdit->m_nThickness.value_or(-1));
  return TRUE;
}

void CRLineDlg::vTakeControls(CRDrawAttrEdit& edit) {
  const int nLineType = m_lineType.nGetCurSel();
  // Index 0 is a real line type and is kept as 0; only a negative answer becomes an empty
  // optional.
  edit.m_nLineType = nLineType >= 0 ? std::optional<short>(static_cast<short>(nLineType)) : std::nullopt;
  const int nThickness = m_pThickness->nGetThickness();
  edit.m_nThickness = nThickness >= 0 ? std::optional<short>(static_cast<short>(nThickness)) : std::nullopt;
  // The fill and the polygon values are the derived dialogs'; nothing else is written.
  edit.m_bFilled.reset();
  edit.m_fillColor.reset();
  edit.m_nPattern.reset();
  edit.m_nHatchLineType.reset();
  edit.m_nHatchThickness.reset();
  edit.m_bSnapToHatch.reset();
  edit.m_dSpacing.reset();
}

// The virtual vTakeControls lets a derived dialog add its values before vApply runs, and the base
// OnOK comes last.
void CRLineDlg::OnOK() {
  vTakeControls(*m_pEdit);
  m_pEdit->vApply();
  CRPrintColorDlg::OnOK();
}

QString CRArcDlg::Caption() const {
  const CString s = sGetMenuText(dlgstr::kArcCommand, 0, dlgstr::kArcMenu);
  return s.IsEmpty() ? Text(dlgstr::kArcCaption, "Arc") : ToQ(s);
}

CRCircleDlg::CRCircleDlg(const CObArray& objects, QWidget* pParent) : CRCircleDlg(kTemplate, objects, pParent) {}

CRCircleDlg::CRCircleDlg(UINT nIDTemplate, const CObArray& objects, QWidget* pParent)
    : CRLineDlg(nIDTemplate, objects, pParent),
      m_pFilled(new QCheckBox(Text(dlgstr::kFilled, "Filled"), this)),
      m_pFillColour(new CColorBtn(this)) {
  vWatchColourChoice(m_pFillColour, &m_bFillChosen);
  vBuildFill();
}

void CRCircleDlg::vBuildFill() {
  vSetDlgCtrlId(m_pFilled, kIdFilled);
  vSetDlgCtrlId(m_pFillColour, kIdFillColour);
  m_pGrid->addWidget(m_pFilled, 3, 0);
  m_pGrid->addWidget(m_pFillColour, 3, 1);
  // The switch rules its colour button: enabled when checked, disabled when
  // unchecked, left as it is while indeterminate.
  connect(m_pFilled, &QCheckBox::stateChanged, this, [this](int nState) {
    if (nState != Qt::PartiallyChecked) m_pFillColour->setEnabled(nState == Qt::Checked);
  });
}

QString CRCircleDlg::Caption() const { return Text(dlgstr::kCircleCaption, "Circle"); }

BOOL CRCircleDlg::OnInitDialog() {
  CRLineDlg::OnInitDialog();
  std::optional<bool> filled;
  // The condition asks whether the objects agree, not whether they are filled: a shared FALSE
  // gives false, differing values leave the optional empty.
  if (m_pEdit->m_bFilled) filled = *m_pEdit->m_bFilled != 0;
  dlgutil::vShowShared(m_pFilled, filled);
  if (m_pEdit->m_fillColor) m_pFillColour->m_color = *m_pEdit->m_fillColor;
  // Set directly because a new box is already unchecked: showing false changes no state, so the
  // stateChanged handler would not disable the button.
  if (filled) m_pFillColour->setEnabled(*filled);
  return TRUE;
}

void CRCircleDlg::vTakeControls(CRDrawAttrEdit& edit) {
  CRLineDlg::vTakeControls(edit);
  if (const std::optional<bool> filled = dlgutil::Determined(m_pFilled)) edit.m_bFilled = *filled ? TRUE : FALSE;
  // The base call has emptied m_fillColor, so without a choice the objects keep their own fill
  // colours.
  if (m_bFillChosen) edit.m_fillColor = m_pFillColour->m_color;
}

CRRectangleDlg::CRRectangleDlg(const CObArray& objects, QWidget* pParent) : CRCircleDlg(kTemplate, objects, pParent) {}

QString CRRectangleDlg::Caption() const { return Text(dlgstr::kRectangleCaption, "Rectangle"); }
