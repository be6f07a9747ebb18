/*
 * Builds the dimension line dialog in code, fills it from a CRMLineEdit made from the selected
 * lines, and on OK gathers the controls back into a shape and optional values for
 * CRMLineEdit::vApply. Clicks on the shape buttons reach vOnShape through OnCommand, which decides
 * what else is enabled. That enabling carries meaning, because bIsSet counts a disabled button as
 * not set. The remembered texts are read before the controls are filled and written back when the
 * text was changed. An empty optional stands for a value that is not shown or not chosen.
 */
#include "dialogs/mline_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "annotation/mline.h"
#include "annotation/mline_edit.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/dlg_util.h"
#include "document/common.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/qt/ddx.h"
#include "util/host.h"
#include "util/inilist.h"
#include "widgets/control_utils.h"
#include "widgets/parsed_edit.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

CRIniList::CRIniList(const CString& sSection, const CString& sItem)
    : m_sSection(sSection), m_sItem(sItem), m_sIniPath(GetAppIniNames().m_sIniPath) {}

// Passes the list itself as the target, since CRIniList is a CStringArray. The INI path is the one
// fixed in the constructor.
void CRIniList::vRead() { vReadStringList(m_sSection, m_sItem, m_sIniPath, *this); }

void CRIniList::vWrite() const { vWriteStringList(m_sSection, m_sItem, *this, m_sIniPath); }

CRMLineDlg::CRMLineDlg(const CObArray& lines, bool bFromCommand, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_bFromCommand(bFromCommand),
      m_texts(kTextSection, kTextItem),
      m_pTextHeight(new CParsedEdit(this)),
      m_pLegLength(new CParsedEdit(this)),
      m_pScale(new QLineEdit(this)),
      m_pText(new QComboBox(this)),
      m_pTextPos(new QComboBox(this)) {
  // Objects that are not dimension lines, and null entries, drop out here, so m_lines can be
  // shorter than the selection or empty. OnInitDialog and OnOK both test for the empty case. The
  // pointers are borrowed and the dialog does not delete them.
  for (CObject* p : lines)
    if (auto* pLine = dynamic_cast<CRMLine*>(p)) m_lines.push_back(pLine);

  // The control id set here is what pButton and vEnable use later to find the button, so a radio
  // button without it could be neither read nor disabled.
  const auto radio = [this](int nId, UINT nText, const char* pszFallback) {
    auto* p = new QRadioButton(Text(nText, pszFallback), this);
    vSetDlgCtrlId(p, nId);
    vConnectCommand(p, nId);
    return p;
  };
  auto* pShape = new QGroupBox(Text(dlgstr::kMLineShape, "Kind"), this);
  auto* pShapeLayout = new QGridLayout(pShape);
  auto* pShapes = new QButtonGroup(this);
  int nRow = 0;
  for (auto [nId, nText, pszText] :
       {std::tuple{kIdChain, dlgstr::kMLineChain, "Chain with ticks"},
        std::tuple{kIdRunning, dlgstr::kMLineRunning, "Running dimension"},
        std::tuple{kIdArrows, dlgstr::kMLineArrows, "Chain with arrows"},
        std::tuple{kIdAngle, dlgstr::kMLineAngle, "Angle"}, std::tuple{kIdLevel, dlgstr::kMLineLevel, "Level mark"}}) {
    QRadioButton* p = radio(nId, nText, pszText);
    pShapes->addButton(p);
    pShapeLayout->addWidget(p, nRow++, 0);
  }
  // Forward and Backward share a group box with the shape buttons. Without a button group of their
  // own, Qt would treat all radio buttons of that parent as one exclusive set, and choosing a way
  // would clear the shape.
  auto* pWays = new QButtonGroup(this);
  QRadioButton* pForward = radio(kIdForward, dlgstr::kMLineForward, "Forward");
  QRadioButton* pBackward = radio(kIdBackward, dlgstr::kMLineBackward, "Backward");
  pWays->addButton(pForward);
  pWays->addButton(pBackward);
  pShapeLayout->addWidget(pForward, 1, 1);
  pShapeLayout->addWidget(pBackward, 2, 1);
  auto* pJoin = new QCheckBox(Text(dlgstr::kMLineJoin, "Join equal spacings"), this);
  vSetDlgCtrlId(pJoin, kIdJoin);
  pShapeLayout->addWidget(pJoin, 0, 1);

  auto* pDirection = new QGroupBox(Text(dlgstr::kMLineDirection, "Direction"), this);
  auto* pDirectionLayout = new QVBoxLayout(pDirection);
  auto* pDirections = new QButtonGroup(this);
  for (auto [nId, nText, pszText] : {std::tuple{kIdAligned, dlgstr::kMLineAligned, "Aligned"},
                                     std::tuple{kIdVertical, dlgstr::kMLineVertical, "Vertical"},
                                     std::tuple{kIdHorizontal, dlgstr::kMLineHorizontal, "Horizontal"}}) {
    QRadioButton* p = radio(nId, nText, pszText);
    pDirections->addButton(p);
    pDirectionLayout->addWidget(p);
  }
  auto* pAskAlign = new QCheckBox(Text(dlgstr::kMLineAskAlign, "Ask for align points"), this);
  vSetDlgCtrlId(pAskAlign, kIdAskAlign);
  pDirectionLayout->addWidget(pAskAlign);

  vSetDlgCtrlId(m_pTextHeight, kIdTextHeight);
  vSetDlgCtrlId(m_pLegLength, kIdLegLength);
  vSetDlgCtrlId(m_pScale, kIdScale);
  vSetDlgCtrlId(m_pText, kIdText);
  vSetDlgCtrlId(m_pTextPos, kIdTextPos);
  m_pText->setEditable(true);
  // Text typed into the combo box stays in its edit field and is not added to the list when Enter
  // is pressed. The remembered texts change through vApply and m_texts instead.
  m_pText->setInsertPolicy(QComboBox::NoInsert);
  m_pText->setMinimumWidth(200);
  auto* pValues = new QGridLayout;
  int r = 0;
  for (auto [pWidget, nText, pszText] :
       {std::tuple<QWidget*, UINT, const char*>{m_pTextHeight, dlgstr::kTextHeight, "Text height:"},
        std::tuple<QWidget*, UINT, const char*>{m_pLegLength, dlgstr::kLegLength, "Leg length:"},
        std::tuple<QWidget*, UINT, const char*>{m_pScale, dlgstr::kScale, "Scale:"},
        std::tuple<QWidget*, UINT, const char*>{m_pText, dlgstr::kUserText, "Text:"},
        std::tuple<QWidget*, UINT, const char*>{m_pTextPos, dlgstr::kTextPosition, "Text position:"}}) {
    pValues->addWidget(new QLabel(Text(nText, pszText), this), r, 0);
    pValues->addWidget(pWidget, r++, 1);
  }

  auto* pTop = new QHBoxLayout;
  pTop->addWidget(pShape);
  pTop->addWidget(pDirection);
  auto* pButtons = pOkCancelRow();
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pTop);
  pMain->addLayout(pValues);
  pMain->addLayout(pButtons);
}

// Gives null both for an id without a control and for a control that is not a button, and the
// callers bIsSet and vCheck rely on that.
QAbstractButton* CRMLineDlg::pButton(int nId) const { return qobject_cast<QAbstractButton*>(GetDlgItem(nId)); }

// A button can stay checked while it is disabled. With Aligned checked and the shape switched to
// Angle, vOnShape disables Aligned, this returns false, and OnOK passes on no direction.
bool CRMLineDlg::bIsSet(int nId) const {
  const QAbstractButton* p = pButton(nId);
  return p && p->isChecked() && p->isEnabled();
}

void CRMLineDlg::vCheck(int nId, bool bCheck) {
  if (QAbstractButton* p = pButton(nId)) p->setChecked(bCheck);
}

void CRMLineDlg::vEnable(std::initializer_list<int> ids, bool bEnable) {
  for (int nId : ids)
    if (QWidget* p = GetDlgItem(nId)) p->setEnabled(bEnable);
}

// Sets the enabling for one shape and leaves the check marks alone. Chain turns Forward and
// Backward off, Running turns Join off, and Arrows leaves both available. Angle turns off the
// ways, the directions, the align switch and the text position, but does not touch Join. Other ids
// change nothing.
void CRMLineDlg::vOnShape(int nId) {
  switch (nId) {
    case kIdChain:
    case kIdRunning:
    case kIdArrows:
      vEnable({kIdForward, kIdBackward}, nId != kIdChain);
      vEnable({kIdAligned, kIdVertical, kIdHorizontal}, true);
      vEnable({kIdAskAlign}, m_bFromCommand);
      vEnable({kIdJoin}, nId != kIdRunning);
      vEnable({kIdTextPos}, true);
      break;
    case kIdAngle:
      vEnable({kIdForward, kIdBackward, kIdAligned, kIdVertical, kIdHorizontal, kIdAskAlign, kIdTextPos}, false);
      break;
    default:
      break;
  }
}

// The level button is not among these ids, so clicking it goes to the base class and leaves the
// enabling as it was.
BOOL CRMLineDlg::OnCommand(int nId) {
  if (nId == kIdChain || nId == kIdRunning || nId == kIdArrows || nId == kIdAngle) {
    vOnShape(nId);
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

BOOL CRMLineDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  setWindowTitle(Text(dlgstr::kMLineCaption, "Dimension line"));
  m_pTextHeight->bSubclassEdit(kIdTextHeight, this, PS_REAL);
  m_pLegLength->bSubclassEdit(kIdLegLength, this, PS_REAL);
  if (m_lines.empty()) return TRUE;

  // The texts must be read before the CRMLineEdit is made, because it takes them as input for the
  // choices it offers.
  m_texts.vRead();
  CVogDoc* pDoc = pDocOf(*m_lines.front());
  const CObArray* pDocLines = pDoc ? pDoc->pGetMLineAr() : nullptr;
  const CRMLineEdit edit(m_lines, pDocLines, m_texts, m_bFromCommand);

  vEnable({kIdAngle}, edit.m_bAngleAllowed);
  vEnable({kIdLevel}, edit.m_bLevelAllowed);
  // With no common shape, no shape button is checked and the enabling stays as built. Otherwise
  // vOnShape is called directly after vCheck, so the enabling does not depend on a click.
  if (edit.m_shape) {
    const CRMLineShape& s = *edit.m_shape;
    switch (s.m_eShape) {
      case CRMLineShape::chain:
        vCheck(kIdChain);
        vOnShape(kIdChain);
        break;
      case CRMLineShape::running:
        vCheck(kIdRunning);
        vOnShape(kIdRunning);
        break;
      case CRMLineShape::arrows:
        vCheck(kIdArrows);
        vOnShape(kIdArrows);
        break;
      case CRMLineShape::angle:
        vCheck(kIdAngle);
        vOnShape(kIdAngle);
        break;
      // Level locks the other shapes along with the controls that go with them, so bIsSet returns
      // false for those in OnOK.
      case CRMLineShape::level:
        vCheck(kIdLevel);
        vEnable({kIdAngle, kIdJoin, kIdChain, kIdRunning, kIdArrows, kIdForward, kIdBackward, kIdAligned, kIdVertical,
                 kIdHorizontal, kIdAskAlign, kIdTextPos, kIdLegLength},
                false);
        break;
      default:
        break;
    }
    if (s.m_bForward) vCheck(kIdForward);
    if (s.m_bBackward) vCheck(kIdBackward);
    vCheck(kIdJoin, s.m_bJoin);
  }
  if (edit.m_nDirection) {
    // Direction codes are 1 for vertical and 2 for horizontal, and any other value counts as
    // aligned. OnOK uses the same codes on the way back, with 0 for aligned.
    const int nId = *edit.m_nDirection == 1 ? kIdVertical : *edit.m_nDirection == 2 ? kIdHorizontal : kIdAligned;
    vCheck(nId);
  }
  vCheck(kIdAskAlign, edit.m_bAskAlignPoints);
  if (!m_bFromCommand) vEnable({kIdAskAlign}, false);
  // These restrictions must follow the shape switch above, because vOnShape enables all three
  // directions for Chain, Running and Arrows and would undo them.
  if (!edit.m_bVerticalAllowed) vEnable({kIdVertical}, false);
  if (!edit.m_bHorizontalAllowed) vEnable({kIdHorizontal}, false);

  if (edit.m_dTextHeight) m_pTextHeight->setText(ToQ(CString::Formatted("%f", *edit.m_dTextHeight)));
  if (edit.m_dLegLength) m_pLegLength->setText(ToQ(CString::Formatted("%f", *edit.m_dLegLength)));
  if (edit.m_scale) m_pScale->setText(ToQ(edit.m_scale->sFormat()));

  for (const CString& s : edit.m_textChoices) m_pText->addItem(ToQ(s));
  m_sInitialText = edit.m_sInitialText;
  // Qt selects the first item when an empty combo box gets its items, so the selection is cleared
  // first. The edit text comes last, since a change of index replaces it.
  m_pText->setCurrentIndex(-1);
  m_pText->setEditText(ToQ(m_sInitialText));

  vFillComboFromStrings(dlgstr::kTextPositions, m_pTextPos, true, false, false);
  // A missing position, or one beyond the list, shows as no selection. With three entries, a
  // stored 3 gives -1, and OnOK then leaves nTextPos empty.
  m_pTextPos->setCurrentIndex(edit.m_nTextPos && *edit.m_nTextPos < m_pTextPos->count() ? *edit.m_nTextPos : -1);

  m_pTextHeight->vFormatText(0, 1, 1);
  m_pLegLength->vFormatText(0, 1, 1);
  return TRUE;
}

void CRMLineDlg::OnOK() {
  // The number fields were formatted for display at the end of OnInitDialog, so the formatting is
  // taken back before their text is read for vApply.
  m_pTextHeight->vUnformatText(1);
  m_pLegLength->vUnformatText(1);
  if (!m_lines.empty()) {
    CRMLineShape shape;
    if (bIsSet(kIdChain))
      shape.m_eShape = CRMLineShape::chain;
    else if (bIsSet(kIdRunning))
      shape.m_eShape = CRMLineShape::running;
    else if (bIsSet(kIdArrows))
      shape.m_eShape = CRMLineShape::arrows;
    else if (bIsSet(kIdAngle))
      shape.m_eShape = CRMLineShape::angle;
    // Unlike the shape and direction, the two ways are read by their check mark alone. A checked
    // Forward therefore still counts when Chain has disabled it.
    shape.m_bForward = pButton(kIdForward)->isChecked();
    shape.m_bBackward = pButton(kIdBackward)->isChecked();
    shape.m_bJoin = bIsSet(kIdJoin);
    // Stays empty when no enabled direction button is checked, which is different from 0, the code
    // for aligned.
    std::optional<short> nDirection;
    if (bIsSet(kIdHorizontal))
      nDirection = 2;
    else if (bIsSet(kIdVertical))
      nDirection = 1;
    else if (bIsSet(kIdAligned))
      nDirection = 0;
    std::optional<int> nTextPos;
    if (m_pTextPos->currentIndex() >= 0) nTextPos = m_pTextPos->currentIndex();
    const CString sText = FromQ(m_pText->currentText());

    CVogDoc* pDoc = m_lines.empty() ? nullptr : pDocOf(*m_lines.front());
    const CRMLineEdit edit(m_lines, pDoc ? pDoc->pGetMLineAr() : nullptr, m_texts, m_bFromCommand);
    const std::optional<double> legLength =
        edit.vApply(shape, nDirection, m_pTextHeight->sGetText(), m_pLegLength->sGetText(), FromQ(m_pScale->text()),
                    sText, nTextPos, pButton(kIdAskAlign)->isChecked(), m_texts);
    // The INI is written when the text differs from the one shown at the start. Opening the dialog
    // and pressing OK without touching the text leaves the stored list alone.
    if (sText != m_sInitialText) m_texts.vWrite();
    // The leg length also becomes a setting of the document, provided vApply returned one and the
    // first line belongs to a document.
    if (legLength && pDoc) pDoc->pGetCommon()->vSetDouble(kCommonRealDimLegLength, *legLength);
  }
  m_lines.clear();
  EndDialog(IDOK);
}

void CRMLineDlg::OnCancel() {
  m_lines.clear();
  EndDialog(IDCANCEL);
}
