/*
 * Shows the attributes a set of polygons shares and writes the edited ones back. Two stores work
 * side by side: m_pEdit holds line, pattern and hatch values, while m_aPrintColors holds the print
 * colour objects behind the own-colour switch and its button. OnInitDialog builds both from
 * m_polygons and fills the controls; OnOK reads the controls into m_pEdit, applies it and then
 * applies the print colours. Between the two calls the polygons and their print colours must stay
 * alive, as the page keeps plain pointers to them.
 */
#include "dialogs/polygon_style_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "annotation/attr_edit.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/dlg_util.h"
#include "dialogs/polygon_dlg.h"
#include "dialogs/print_color_dlg.h"
#include "document/vogdoc.h"
#include "model/print_color.h"
#include "platform/qt/ddx.h"
#include "widgets/colour_btn.h"
#include "widgets/controls.h"
#include "widgets/line_pickers.h"
#include "widgets/parsed_edit.h"

using dlgutil::Text;

namespace {

// The first line hatch; below it the patterns are brush fills.
constexpr int kFirstLineHatch = 8;

CSXButton* pLineTypesEditorButton(QWidget* pParent, int nId) {
  CSXButton* p = dlgutil::pEditorButton(pParent, nId);
  p->setToolTip(Text(dlgstr::kEditLineTypes, "Edit line types"));
  return p;
}

// Index 0 is a valid entry; a negative number, meaning nothing selected, becomes an empty
// optional.
std::optional<short> Selected(int n) { return n >= 0 ? std::optional<short>(static_cast<short>(n)) : std::nullopt; }

}  // namespace

CRPolygonStylePage::CRPolygonStylePage(const CObArray& polygons, UINT nCaption)
    : CRPolygonStylePage(polygons, kTemplate, nCaption) {}

CRPolygonStylePage::CRPolygonStylePage(const CObArray& polygons, UINT nTemplate, UINT nCaption)
    : CRPropPage(nTemplate, nCaption),
      m_pThickness(new CRLineThick(this)),
      m_pOwnColour(new QCheckBox(Text(dlgstr::kOwnColour, "Own colour"), this)),
      m_pColour(new CColorBtn(this)),
      m_pPattern(new CRHatchCombo(this)),
      m_pHatchThickness(new CRLineThick(this)),
      m_pHatchColour(new CColorBtn(this)),
      m_pFilled(new QCheckBox(Text(dlgstr::kSnapToHatch, "Snap to the hatch lines"), this)),
      m_pSpacing(new CParsedEdit(this)) {
  // The page keeps its own list, because OnInitDialog reads it later, when the caller's array may
  // be gone.
  m_polygons.Append(polygons);
  // Neither line type list is kept in a member; the pickers attach to them by id in OnInitDialog,
  // so the ids set below must match those passed there.
  auto* pLineType = new CRLineType(this);
  pLineType->setMinimumWidth(160);
  vSetDlgCtrlId(pLineType, kIdLineType);
  auto* pHatchLineType = new CRLineType(this);
  vSetDlgCtrlId(pHatchLineType, kIdHatchLineType);
  vSetDlgCtrlId(m_pThickness, kIdThickness);
  vSetDlgCtrlId(m_pOwnColour, kIdOwnColour);
  vSetDlgCtrlId(m_pColour, kIdColour);
  vSetDlgCtrlId(m_pPattern, kIdPattern);
  vSetDlgCtrlId(m_pHatchThickness, kIdHatchThickness);
  vSetDlgCtrlId(m_pHatchColour, kIdHatchColour);
  // Despite its name, m_pFilled is the snap switch: it shows and sets m_bSnapToHatch, not the
  // edit's m_bFilled.
  vSetDlgCtrlId(m_pFilled, kIdFilled);
  vSetDlgCtrlId(m_pSpacing, kIdSpacing);
  // Each button gets its own flag. OnOK uses a button's colour only when its flag is set, so a
  // colour that is merely displayed is not taken for a choice.
  vWatchColourChoice(m_pColour, &m_bColourChosen);
  vWatchColourChoice(m_pHatchColour, &m_bHatchColourChosen);

  auto* pGrid = new QGridLayout;
  int r = 0;
  pGrid->addWidget(new CSeparator(Text(dlgstr::kOutline, "Outline"), this), r++, 0, 1, 3);
  pGrid->addWidget(new QLabel(Text(dlgstr::kLineType, "Line type:"), this), r, 0);
  pGrid->addWidget(pLineType, r, 1);
  pGrid->addWidget(pLineTypesEditorButton(this, kIdEditLineTypes), r++, 2);
  pGrid->addWidget(new QLabel(Text(dlgstr::kThickness, "Thickness:"), this), r, 0);
  pGrid->addWidget(m_pThickness, r++, 1);
  pGrid->addWidget(m_pOwnColour, r, 0);
  pGrid->addWidget(m_pColour, r++, 1);
  pGrid->addWidget(new CSeparator(Text(dlgstr::kFill, "Fill"), this), r++, 0, 1, 3);
  pGrid->addWidget(new QLabel(Text(dlgstr::kPattern, "Pattern:"), this), r, 0);
  pGrid->addWidget(m_pPattern, r, 1);
  pGrid->addWidget(m_pHatchColour, r++, 2);
  pGrid->addWidget(new CSeparator(Text(dlgstr::kHatchLines, "Hatch lines"), this), r++, 0, 1, 3);
  pGrid->addWidget(new QLabel(Text(dlgstr::kLineType, "Line type:"), this), r, 0);
  pGrid->addWidget(pHatchLineType, r, 1);
  pGrid->addWidget(pLineTypesEditorButton(this, kIdEditHatchLineTypes), r++, 2);
  pGrid->addWidget(new QLabel(Text(dlgstr::kThickness, "Thickness:"), this), r, 0);
  pGrid->addWidget(m_pHatchThickness, r++, 1);
  pGrid->addWidget(new QLabel(Text(dlgstr::kSpacing, "Spacing:"), this), r, 0);
  pGrid->addWidget(m_pSpacing, r++, 1);
  pGrid->addWidget(m_pFilled, r++, 0, 1, 3);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
  // Filling the list in OnInitDialog triggers this as well, so vUpdateHatchControls must cope with
  // a page that is only partly filled.
  connect(m_pPattern, &QComboBox::currentIndexChanged, this, [this](int) { vUpdateHatchControls(); });
  // The own-colour switch rules its colour button; indeterminate leaves it.
  connect(m_pOwnColour, &QCheckBox::stateChanged, this, [this](int nState) {
    if (nState != Qt::PartiallyChecked) m_pColour->setEnabled(nState == Qt::Checked);
  });
}

// Defined here and not in the header, because the unique_ptr needs the full type of CRDrawAttrEdit
// to delete it, and the header only declares that class.
CRPolygonStylePage::~CRPolygonStylePage() = default;

// With no common pattern the index is -1 and both groups are disabled. Pattern 1 or 7 enables the
// hatch colour alone; from 8 on the line controls join it.
void CRPolygonStylePage::vUpdateHatchControls() {
  const int nPattern = m_pPattern->currentIndex();
  m_pHatchColour->setEnabled(nPattern > 0);
  const bool bLines = nPattern >= kFirstLineHatch;
  for (int nId : {kIdFilled, kIdHatchLineType, kIdEditHatchLineTypes, kIdHatchThickness, kIdSpacing})
    if (QWidget* w = GetDlgItem(nId)) w->setEnabled(bLines && (nId != kIdEditHatchLineTypes || bHasLineTypeEditor()));
}

BOOL CRPolygonStylePage::OnInitDialog() {
  CRPropPage::OnInitDialog();
  // Made anew at each initialisation, so the controls show the polygons' present values.
  m_pEdit = std::make_unique<CRDrawAttrEdit>(m_polygons);
  // Must come before both vAttach calls, which get the project. One named through vSetProject
  // takes precedence over the first polygon's document.
  if (!m_pProject) m_pProject = pDocOfFirst(m_polygons);
  m_lineType.vAttach(this, m_pProject, kIdLineType, kIdEditLineTypes);
  m_lineType.vSetCurSel(m_pEdit->m_nLineType.value_or(-1));
  vShowThickness(m_pThickness, m_pEdit->m_nThickness.value_or(-1));
  // Emptied first, so that a repeated initialisation does not keep pointers from the one before.
  m_aPrintColors.clear();
  vCollectDrawAttrs(m_polygons, m_aPrintColors);
  const int nState = nSharedOwnColourState(m_aPrintColors);
  // State 2 means the polygons disagree and leaves the switch undetermined; 1 is on and the rest
  // off. OnOK maps the switch back to the same numbers.
  dlgutil::vShowShared(m_pOwnColour, nState == 2 ? std::nullopt : std::optional<bool>(nState == 1));
  m_pColour->m_color = nSharedPrintColour(m_aPrintColors, m_pColour->m_color);
  // Set directly, because the switch sends no signal when its state does not change, and its
  // handler ignores the undetermined state. With mixed polygons the button therefore starts
  // disabled until the user ticks the switch.
  m_pColour->setEnabled(m_pOwnColour->checkState() == Qt::Checked);
  m_pPattern->vFill();
  m_pPattern->setCurrentIndex(m_pEdit->m_nPattern.value_or(-1));
  m_hatchLineType.vAttach(this, m_pProject, kIdHatchLineType, kIdEditHatchLineTypes);
  m_hatchLineType.vSetCurSel(m_pEdit->m_nHatchLineType.value_or(-1));
  vShowThickness(m_pHatchThickness, m_pEdit->m_nHatchThickness.value_or(-1));
  // Colours the polygons disagree on show black until one is chosen.
  m_pHatchColour->m_color = m_pEdit->m_fillColor.value_or(0);
  std::optional<bool> on;
  if (m_pEdit->m_bSnapToHatch) on = *m_pEdit->m_bSnapToHatch != 0;
  dlgutil::vShowShared(m_pFilled, on);
  m_pSpacing->bSubclassEdit(kIdSpacing, this, PS_DIGITS | PS_POINT | PS_PLUS);
  if (m_pEdit->m_dSpacing) m_pSpacing->vSetValue(*m_pEdit->m_dSpacing, 1);
  // By now the list has its final index, whatever indices it passed through while being filled.
  vUpdateHatchControls();
  return TRUE;
}

void CRPolygonStylePage::OnOK() {
  // Without OnInitDialog there is no edit and the controls hold nothing read from the polygons, so
  // the page leaves them unchanged.
  if (!m_pEdit) return;
  CRDrawAttrEdit& edit = *m_pEdit;
  edit.m_nLineType = Selected(m_lineType.nGetCurSel());
  edit.m_nThickness = Selected(m_pThickness->nGetThickness());
  // No control on this page shows this value, so it is emptied and not written back along with the
  // others.
  edit.m_bFilled.reset();
  // The edit still holds what OnInitDialog read, so a value that is no longer determined has to be
  // reset; otherwise the old shared value would be applied again. The snap switch and the spacing
  // below follow the same rule.
  if (m_pPattern->currentIndex() >= 0)
    edit.m_nPattern = m_pPattern->currentIndex();
  else
    edit.m_nPattern.reset();
  edit.m_nHatchLineType = Selected(m_hatchLineType.nGetCurSel());
  edit.m_nHatchThickness = Selected(m_pHatchThickness->nGetThickness());
  // The hatch colour is written only when the polygons shared it or one was chosen.
  if (m_bHatchColourChosen) edit.m_fillColor = m_pHatchColour->m_color;
  if (const std::optional<bool> on = dlgutil::Determined(m_pFilled))
    edit.m_bSnapToHatch = *on ? TRUE : FALSE;
  else
    edit.m_bSnapToHatch.reset();
  double dSpacing = 0.0;
  // If the polygons shared a spacing of 50 and the field now yields no value, the reset keeps that
  // 50 from being written again.
  if (m_pSpacing->bGetValue(dSpacing))
    edit.m_dSpacing = dSpacing;
  else
    edit.m_dSpacing.reset();
  // Everything the edit should write must be in it by now; the print colours are not part of it
  // and follow separately.
  edit.vApply();
  const std::optional<bool> own = dlgutil::Determined(m_pOwnColour);
  // The switch and the colour are independent: 2 stands for an undetermined switch, and an empty
  // colour says that none was chosen. Polygons with different colours can so be switched to own
  // colour together without being given the one the button happens to show.
  vApplyPrintColors(own ? (*own ? 1 : 0) : 2,
                    m_bColourChosen ? std::optional<COLORREF>(m_pColour->m_color) : std::nullopt, m_aPrintColors);
  CRPropPage::OnOK();
}
