/*
 * Draws the pattern samples and moves the polygons' attributes between the dialog's controls and a
 * CRDrawAttrEdit. The open list's delegate and the closed list's paintEvent both rely on BrushOf
 * and ColourOf, and an entry's index is itself the stored pattern number, so the order of the
 * entries must not change. The dialog adds its rows to the line dialog's layout in the
 * constructor, fills them from m_pEdit in OnInitDialog and gives them back in vTakeControls. An
 * empty optional in the edit stands for a value that is not determined.
 */
#include "dialogs/polygon_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "dialogs/dialog_strings.h"
#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "platform/qt/ddx.h"
#include "widgets/colour_btn.h"
#include "widgets/controls.h"
#include "widgets/line_pickers.h"
#include "widgets/parsed_edit.h"

using dlgutil::Text;

namespace {

// Draws the sample entries of the pattern list.
class CRHatchDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Row 0 has a text and is left to the standard delegate; the other entries have none and are
  // drawn here in full.
  void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int nItem = index.row();
    if (nItem == 0) {
      QStyledItemDelegate::paint(pPainter, option, index);
      return;
    }
    const bool bSelected = option.state & QStyle::State_Selected;
    const QRect rc = option.rect.adjusted(2, 2, -2, -2);
    // The view paints its rows with the same painter, so the pen and brush set here must not reach
    // the next row.
    pPainter->save();
    pPainter->fillRect(rc, Qt::white);
    // The frame marks the selection: black when selected, otherwise white on white and so
    // invisible.
    pPainter->setPen(QPen(bSelected ? Qt::black : Qt::white, 2));
    pPainter->drawRect(rc);
    const QColor c = CRHatchCombo::ColourOf(nItem);
    pPainter->setPen(QPen(c, 1));
    pPainter->setBrush(QBrush(c, CRHatchCombo::BrushOf(nItem)));
    pPainter->drawRect(rc.adjusted(3, 3, -3, -3));
    pPainter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize s = QStyledItemDelegate::sizeHint(option, index);
    return index.row() == 0 ? s : QSize(s.width(), s.height() * 3);
  }
};

}  // namespace

CRHatchCombo::CRHatchCombo(QWidget* pParent) : QComboBox(pParent) {
  // A combo box does not take ownership of a delegate set on it; the parent given here deletes it.
  setItemDelegate(new CRHatchDelegate(this));
  setMinimumWidth(160);
}

void CRHatchCombo::vFill() {
  // Read before clear(), which resets the current index to -1.
  const int nSel = currentIndex();
  clear();
  addItem(Text(dlgstr::kNoPattern, "(none)"));
  // The entries carry no text because their row number alone decides the sample.
  for (int i = 1; i <= 13; ++i) addItem(QString());
  // Qt selects the first entry added to an empty list, so an earlier state of no selection has to
  // be put back with -1; otherwise the list would show the no-pattern entry.
  setCurrentIndex(nSel < count() ? nSel : -1);
}

Qt::BrushStyle CRHatchCombo::BrushOf(int nItem) {
  if (nItem <= 0 || nItem > 13) return Qt::NoBrush;
  if (nItem == 1) return Qt::SolidPattern;
  static constexpr Qt::BrushStyle kHatches[] = {Qt::CrossPattern, Qt::DiagCrossPattern, Qt::BDiagPattern,
                                                Qt::FDiagPattern, Qt::HorPattern,       Qt::VerPattern};
  // Items 2 to 7 and 8 to 13 run through the same six brushes: item 3 gives index 1 and item 9
  // gives 7 % 6 = 1, both the diagonal cross. ColourOf tells the two groups apart.
  return kHatches[(nItem - 2) % 6];
}

QColor CRHatchCombo::ColourOf(int nItem) { return nItem >= 8 ? QColor(Qt::red) : QColor(Qt::black); }

void CRHatchCombo::paintEvent(QPaintEvent* pEvent) {
  const int nItem = currentIndex();
  // Covers the no-pattern entry, which has a text, and -1, where nothing is selected.
  if (nItem <= 0) {
    QComboBox::paintEvent(pEvent);
    return;
  }
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect rc =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).adjusted(2, 3, -2, -3);
  // The sample is painted by hand, so the disabled look has to be made here too.
  const QColor c = isEnabled() ? ColourOf(nItem) : QColor(Qt::lightGray);
  painter.fillRect(rc, Qt::white);
  painter.setPen(QPen(c, 1));
  painter.setBrush(QBrush(c, BrushOf(nItem)));
  painter.drawRect(rc);
}

CRPolygonDlg::CRPolygonDlg(const CObArray& objects, QWidget* pParent)
    : CRLineDlg(kTemplate, objects, pParent),
      m_pFillColour(new CColorBtn(this)),
      m_pPattern(new CRHatchCombo(this)),
      m_pHatchThickness(new CRLineThick(this)),
      m_pSnap(new QCheckBox(Text(dlgstr::kSnapToHatch, "Snap to the hatch lines"), this)),
      m_pSpacing(new CParsedEdit(this)) {
  // The flag's address is handed over, and vTakeControls reads the flag to decide whether the
  // button's colour counts.
  vWatchColourChoice(m_pFillColour, &m_bFillChosen);
  vSetDlgCtrlId(m_pFillColour, kIdFillColour);
  vSetDlgCtrlId(m_pPattern, kIdPattern);
  vSetDlgCtrlId(m_pSnap, kIdSnap);
  vSetDlgCtrlId(m_pHatchThickness, kIdHatchThickness);
  vSetDlgCtrlId(m_pSpacing, kIdSpacing);
  // No member keeps this control; OnInitDialog attaches the picker to it by its id, as
  // vUpdateHatchControls also finds it.
  auto* pHatchLineType = new CRLineType(this);
  vSetDlgCtrlId(pHatchLineType, kIdHatchLineType);
  auto* pEditHatch = dlgutil::pEditorButton(this, kIdEditHatchLineTypes);
  pEditHatch->setToolTip(Text(dlgstr::kEditLineTypes, "Edit line types"));

  // Rows 0 to 2 of the grid are the line dialog's outline rows; their title goes above the grid.
  m_pMain->insertWidget(0, new CSeparator(Text(dlgstr::kOutline, "Outline"), this));
  // r moves on with the last widget of each row, so a widget added to a row belongs before the one
  // that holds the r++.
  int r = 3;
  m_pGrid->addWidget(new CSeparator(Text(dlgstr::kFill, "Fill"), this), r++, 0, 1, 3);
  m_pGrid->addWidget(new QLabel(Text(dlgstr::kPattern, "Pattern:"), this), r, 0);
  m_pGrid->addWidget(m_pPattern, r, 1);
  m_pGrid->addWidget(m_pFillColour, r++, 2);
  m_pGrid->addWidget(new CSeparator(Text(dlgstr::kHatchLines, "Hatch lines"), this), r++, 0, 1, 3);
  m_pGrid->addWidget(new QLabel(Text(dlgstr::kLineType, "Line type:"), this), r, 0);
  m_pGrid->addWidget(pHatchLineType, r, 1);
  m_pGrid->addWidget(pEditHatch, r++, 2);
  m_pGrid->addWidget(new QLabel(Text(dlgstr::kThickness, "Thickness:"), this), r, 0);
  m_pGrid->addWidget(m_pHatchThickness, r++, 1);
  m_pGrid->addWidget(new QLabel(Text(dlgstr::kSpacing, "Spacing:"), this), r, 0);
  m_pGrid->addWidget(m_pSpacing, r++, 1);
  m_pGrid->addWidget(m_pSnap, r++, 0, 1, 3);
  connect(m_pPattern, &QComboBox::currentIndexChanged, this, [this](int) { vUpdateHatchControls(); });
}

QString CRPolygonDlg::Caption() const { return Text(dlgstr::kPolygonCaption, "Polygon"); }

// An index of -1, when the polygons have different patterns, disables everything here. Pattern 5
// enables just the fill colour; pattern 9 enables the colour and the hatch line controls.
void CRPolygonDlg::vUpdateHatchControls() {
  const int nPattern = m_pPattern->currentIndex();
  m_pFillColour->setEnabled(nPattern > 0);
  const bool bLines = nPattern > 7;
  // The button for editing line types needs a line hatch and also an editor to open.
  for (int nId : {kIdSnap, kIdHatchLineType, kIdEditHatchLineTypes, kIdHatchThickness, kIdSpacing})
    if (QWidget* w = GetDlgItem(nId)) w->setEnabled(bLines && (nId != kIdEditHatchLineTypes || bHasLineTypeEditor()));
}

BOOL CRPolygonDlg::OnInitDialog() {
  // The base class goes first: m_pEdit is read from here on and is not created in this class.
  CRLineDlg::OnInitDialog();
  m_hatchLineType.vAttach(this, pDocOfFirst(m_objects), kIdHatchLineType, kIdEditHatchLineTypes);
  // -1 selects nothing, and vTakeControls turns a negative selection back into an empty optional,
  // so an undetermined line type stays undetermined.
  m_hatchLineType.vSetCurSel(m_pEdit->m_nHatchLineType.value_or(-1));
  vShowThickness(m_pHatchThickness, m_pEdit->m_nHatchThickness.value_or(-1));
  // Without a shared colour the button keeps the one it was built with, which says nothing about
  // the polygons.
  if (m_pEdit->m_fillColor) m_pFillColour->m_color = *m_pEdit->m_fillColor;
  m_pPattern->vFill();
  m_pPattern->setCurrentIndex(m_pEdit->m_nPattern.value_or(-1));
  // Three states are needed: on, off, and empty when the polygons disagree.
  std::optional<bool> snap;
  if (m_pEdit->m_bSnapToHatch) snap = *m_pEdit->m_bSnapToHatch != 0;
  dlgutil::vShowShared(m_pSnap, snap);
  m_pSpacing->bSubclassEdit(kIdSpacing, this, PS_UREAL);
  if (m_pEdit->m_dSpacing) m_pSpacing->vSetValue(*m_pEdit->m_dSpacing, 1);
  // Run once more after the pattern is settled, since vFill passes through other indices on the
  // way.
  vUpdateHatchControls();
  return TRUE;
}

void CRPolygonDlg::vTakeControls(CRDrawAttrEdit& edit) {
  // The outline values are taken by the line dialog; what follows adds the fill and hatch values
  // to the same edit.
  CRLineDlg::vTakeControls(edit);
  // Index 0 is a valid choice, so just negative numbers mean nothing selected. Line type and
  // thickness are overwritten in either case, while the values further down leave the edit as it
  // is when their control gives none.
  const auto selected = [](int n) { return n >= 0 ? std::optional<short>(static_cast<short>(n)) : std::nullopt; };
  edit.m_nHatchLineType = selected(m_hatchLineType.nGetCurSel());
  edit.m_nHatchThickness = selected(m_pHatchThickness->nGetThickness());
  if (m_pPattern->currentIndex() >= 0) edit.m_nPattern = m_pPattern->currentIndex();
  // An untouched button may show a colour that no polygon has, so it must not be written.
  if (m_bFillChosen) edit.m_fillColor = m_pFillColour->m_color;
  if (const std::optional<bool> snap = dlgutil::Determined(m_pSnap)) edit.m_bSnapToHatch = *snap ? TRUE : FALSE;
  double dSpacing = 0.0;
  if (m_pSpacing->bGetValue(dSpacing)) edit.m_dSpacing = dSpacing;
}
