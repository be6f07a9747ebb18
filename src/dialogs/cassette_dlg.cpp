/*
 * Edits one or several cassettes through a single CRCassetteEdit, whose empty optionals stand for
 * values without agreement. SharedCassetteValues collects the common values when the dialog opens,
 * and the controls show them or stay blank. OK collects them again, overlays the contents of the
 * controls and passes the result to vApplyCassetteEdit. The print colour is left to the base
 * dialog, which needs the cassettes' colours before it initialises.
 */
#include "dialogs/cassette_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "bracing/cassette.h"
#include "bracing/cassette_edit.h"
#include "dialogs/bracing_strings.h"
#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "widgets/colour_btn.h"
#include "widgets/controls.h"
#include "widgets/line_pickers.h"
#include "widgets/parsed_edit.h"

using dlgutil::Text;

namespace {
// The parse style of the offset fields.
constexpr WORD kOffsetStyle = 161;
}  // namespace

CRCassetteDlg::CRCassetteDlg(const std::vector<CRCassette*>& cassettes, QWidget* pParent)
    : CRPrintColorDlg(kTemplate, pParent),
      m_cassettes(cassettes),
      m_pThickness(new CRLineThick(this)),
      m_pName(new QLineEdit(this)) {
  setWindowTitle(Text(bracestr::kCassetteCaption, "Cassette"));
  auto* pLineType = new CRLineType(this);
  pLineType->setMinimumWidth(160);
  vSetDlgCtrlId(pLineType, kIdLineType);
  auto* pEdit = dlgutil::pEditorButton(this, kIdEditLineTypes);
  vSetDlgCtrlId(m_pThickness, kIdThickness);
  vSetDlgCtrlId(m_pName, kIdName);
  auto* pGrid = new QGridLayout;
  dlgutil::CRFormRows row(pGrid, this);
  row(bracestr::kName, "Name:", m_pName);
  row(bracestr::kLineType, "Line type:", pLineType, pEdit);
  row(bracestr::kThickness, "Thickness:", m_pThickness);
  for (int i = 0; i < 4; ++i) {
    m_pOffsets[i] = dlgutil::pNumberField(this, kIdOffset0 + i, kOffsetStyle);
    // The label carries a number, so these rows are placed by hand and must advance row.nRow
    // themselves. Labels count from 1: the field for offset 0 reads "Edge offset 1:".
    const QString sLabel = Text(bracestr::kCassetteOffset, "Edge offset %1:").arg(i + 1);
    pGrid->addWidget(new QLabel(sLabel, this), row.nRow, 0);
    pGrid->addWidget(m_pOffsets[i], row.nRow++, 1);
  }
  // Both colour controls come from the base class and are only given their place here.
  pGrid->addWidget(m_pOwnColour, row.nRow, 0);
  pGrid->addWidget(m_pColourButton, row.nRow++, 1);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
  pMain->addLayout(pOkCancelRow());
}

// Fields that cannot be edited are blanked as well as disabled, even if the cassettes share an
// offset.
void CRCassetteDlg::vInitOffsets() {
  const CRCassetteEdit e = SharedCassetteValues(m_cassettes);
  for (int i = 0; i < 4; ++i) {
    m_pOffsets[i]->setEnabled(e.bOffsetsEditable);
    if (e.bOffsetsEditable && e.adOffset[i])
      m_pOffsets[i]->vSetValue(*e.adOffset[i], 1);
    else
      m_pOffsets[i]->setText(QString());
  }
}

BOOL CRCassetteDlg::OnInitDialog() {
  CObArray objects;
  for (CRCassette* c : m_cassettes) objects.Add(c);
  // Has to run before the base OnInitDialog, which works from the collected colours.
  vCollectDrawAttrs(objects, m_aPrintColors);
  CRPrintColorDlg::OnInitDialog();
  const CRCassetteEdit e = SharedCassetteValues(m_cassettes);
  m_pName->setText(e.sName ? dlgutil::ToQ(*e.sName) : QString());
  m_lineType.vAttach(this, pDocOfFirst(objects), kIdLineType, kIdEditLineTypes);
  // -1 stands for no selection, both here and for the thickness; OnOK turns a negative index back
  // into an empty optional.
  m_lineType.vSetCurSel(e.nLineType ? *e.nLineType : -1);
  vShowThickness(m_pThickness, e.nThickness ? *e.nThickness : -1);
  vInitOffsets();
  return TRUE;
}

void CRCassetteDlg::OnOK() {
  // Starting from the shared values keeps the parts of the edit that have no control here, such as
  // bOffsetsEditable.
  CRCassetteEdit e = SharedCassetteValues(m_cassettes);
  // Unlike the line type and thickness, the name is always set, so a blank field arrives as an
  // empty string and not as an empty optional.
  e.sName = dlgutil::FromQ(m_pName->text());
  const int nLineType = m_lineType.nGetCurSel();
  e.nLineType = nLineType >= 0 ? std::optional<short>(static_cast<short>(nLineType)) : std::nullopt;
  const int nThickness = m_pThickness->nGetThickness();
  e.nThickness = nThickness >= 0 ? std::optional<short>(static_cast<short>(nThickness)) : std::nullopt;
  for (int i = 0; i < 4; ++i) e.adOffset[i] = dlgutil::FieldValue(m_pOffsets[i]);
  vApplyCassetteEdit(e, m_cassettes);
  CRPrintColorDlg::OnOK();
}
