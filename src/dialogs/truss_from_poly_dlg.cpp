/*
 * Edits the static settings of CRPolyFiller for the trusses of a polygon and previews the result.
 * The constructor saves the settings, OnInitDialog shows them in the controls, and from then on
 * each user change is written straight back to the statics. The preview button reads no control:
 * it paints what CRPolyFiller makes of the statics, so a handler must store before it asks for a
 * repaint. OK reads the number fields once more, and Cancel restores the saved settings.
 */
#include "dialogs/truss_from_poly_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "dialogs/dlg_util.h"
#include "document/doc_queries.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "marks/truss_searches.h"
#include "model/truss_main_types.h"
#include "widgets/control_utils.h"
#include "widgets/fit_transform.h"
#include "widgets/parsed_edit.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// The type group whose active entries are all offered, whatever their floor-ness.
constexpr short kGroupAll = kMainTypeFloorTruss;
// The type groups the combo offers, in order.
constexpr short kLastGroup = 11;
// The preview repaints for a spacing above this only: a small one would draw a crowd.
constexpr double kPreviewSpacing = 10;

}  // namespace

// The item data is the flat type index, not the combo position, because entries can be left out
// and several groups can share one combo. The combo is not cleared here, so the dialog can call
// this once for each group and let the entries add up.
void vFillTypeCombo(const CRFormats& formats, QComboBox* pCombo, short nGroup, const CRTrussAr* pTrusses, bool bFloor) {
  if (!pCombo) return;
  const auto add = [&](short e) {
    pCombo->addItem(ToQ(formats.sGetName(nGroup, e)), formats.nGetTypeIndex(nGroup, e));
  };
  for (short e = 0; e < formats.nGetGroupSize(nGroup); ++e) {
    if (!formats.bIsTypeOffered(nGroup, e, pTrusses, bFloor)) continue;
    // With a truss array the choice is left to bIsTypeOffered alone; the floor test applies only
    // without one, and not to kGroupAll.
    if (!pTrusses && nGroup != kGroupAll && bIsFloorType(nGroup, e) != bFloor) continue;
    add(e);
  }
  if (nGroup == kMainTypeBeam && !pTrusses && bFloor && formats.nGetGroupSize(kMainTypeBeam) > 1) add(1);
}

// ---------------------------------------------------------------- the preview

CRFillerResultButton::CRFillerResultButton(const CGPointArray& pnts, CVogDoc* pDoc, QWidget* pParent)
    : QPushButton(pParent), m_pnts(pnts), m_pDoc(pDoc) {
  // The button holds a reference to the caller's points, not a copy, so the array must outlive it.
  setMinimumSize(240, 180);
}

void CRFillerResultButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect rc = rect();
  painter.fillRect(rc, palette().color(QPalette::Button));
  // A single point has no edge to draw, and an empty array has no first point for the box below.
  if (m_pnts.GetSize() < 2) return;
  // The box starts on the first point, so the origin is not drawn into it when the polygon lies
  // far away.
  CGRect box(m_pnts[0], m_pnts[0]);
  for (const CGPoint& p : m_pnts) box.vInclude(p);
  // A fifth of the polygon's size around it.
  box.vInflate((box.right - box.left) * 0.2, (box.top - box.bottom) * 0.2);
  CGFitTransform fit;
  // QRect's right() and bottom() are the last pixels inside, while CRect wants the edge beyond
  // them: a width of 240 from 0 gives right() 239, hence the added 1. If no fit is possible, only
  // the background stays.
  if (!fit.bFit(box, CRect(rc.left(), rc.top(), rc.right() + 1, rc.bottom() + 1))) return;
  const auto pixel = [&](const CGPoint& p) {
    const CPoint q = fit.ptToPixel(p.x, p.y);
    return QPoint(q.x, q.y);
  };
  const int n = m_pnts.GetSize();
  // The modulo closes the outline: with four points, the last line runs from point 3 to point 0.
  for (int i = 0; i < n; ++i) painter.drawLine(pixel(m_pnts[i]), pixel(m_pnts[(i + 1) % n]));
  std::vector<CGLine> lines;
  CRPolyFiller(m_pnts).vGetTrussLines(m_pDoc, lines);
  for (const CGLine& l : lines) painter.drawLine(pixel(l.m_pntStart), pixel(l.m_pntEnd));
}

// ---------------------------------------------------------------- the dialog

CRTrussFromPolyDlg::CRTrussFromPolyDlg(const CString& sCaption, const CGPointArray& pnts, CVogDoc* pDoc,
                                       QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_sCaption(sCaption),
      m_pDoc(pDoc),
      m_kept{CRPolyFiller::s_nTypeIndex, CRPolyFiller::s_nStart,       CRPolyFiller::s_nDirection,
             CRPolyFiller::s_bAtStart,   CRPolyFiller::s_bAtEnd,       CRPolyFiller::s_dSpacing,
             CRPolyFiller::s_dMidOffset, CRPolyFiller::s_dStartOffset, CRPolyFiller::s_dEndOffset},
      m_pType(new QComboBox(this)),
      m_pStart(new QComboBox(this)),
      m_pDirection(new QComboBox(this)),
      m_pAtStart(new QCheckBox(Text(kIdsPolyAtStart, "A truss on the start &line"), this)),
      m_pAtEnd(new QCheckBox(Text(kIdsPolyAtEnd, "A truss on the end li&ne"), this)),
      m_pSpacing(new CParsedEdit(this)),
      m_pMidOffset(new CParsedEdit(this)),
      m_pStartOffset(new CParsedEdit(this)),
      m_pEndOffset(new CParsedEdit(this)),
      m_pPreview(new CRFillerResultButton(pnts, pDoc, this)) {
  // The four number fields are not numbered here; they get their ids in OnInitDialog through
  // bSubclassEdit.
  vSetDlgCtrlId(m_pType, kIdType);
  vSetDlgCtrlId(m_pStart, kIdStart);
  vSetDlgCtrlId(m_pDirection, kIdDirection);
  vSetDlgCtrlId(m_pAtStart, kIdAtStart);
  vSetDlgCtrlId(m_pAtEnd, kIdAtEnd);
  vSetDlgCtrlId(m_pPreview, kIdPreview);
  auto* pForm = new QFormLayout;
  pForm->addRow(Text(kIdsPolyType, "&Truss type:"), m_pType);
  pForm->addRow(Text(kIdsPolySpacing, "&Spacing:"), m_pSpacing);
  pForm->addRow(Text(kIdsPolyStart, "&Row starts:"), m_pStart);
  pForm->addRow(Text(kIdsPolyMidOffset, "&Middle offset:"), m_pMidOffset);
  pForm->addRow(Text(kIdsPolyDirection, "&Direction:"), m_pDirection);
  pForm->addRow(m_pAtStart);
  pForm->addRow(Text(kIdsPolyStartOffset, "Start o&ffset:"), m_pStartOffset);
  pForm->addRow(Text(kIdsPolyEndOffset, "&End offset:"), m_pEndOffset);
  pForm->addRow(m_pAtEnd);
  auto* pTop = new QHBoxLayout;
  pTop->addLayout(pForm);
  pTop->addWidget(m_pPreview, 1);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pTop);
  pMain->addLayout(pOkCancelRow());
  // The signals activated, clicked and textEdited come from the user only. Filling the controls in
  // OnInitDialog therefore does not call the handlers, which would write half-filled controls over
  // the settings.
  connect(m_pStart, qOverload<int>(&QComboBox::activated), this, [this](int) { OnStartChange(); });
  connect(m_pDirection, qOverload<int>(&QComboBox::activated), this, [this](int) { OnControlChange(); });
  connect(m_pType, qOverload<int>(&QComboBox::activated), this, [this](int) { OnControlChange(); });
  connect(m_pAtStart, &QCheckBox::clicked, this, [this]() { OnControlChange(); });
  connect(m_pAtEnd, &QCheckBox::clicked, this, [this]() { OnControlChange(); });
  for (CParsedEdit* p : {m_pSpacing, m_pMidOffset, m_pStartOffset, m_pEndOffset})
    connect(p, &QLineEdit::textEdited, this, [this]() { OnNumberChange(); });
}

BOOL CRTrussFromPolyDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  setWindowTitle(ToQ(m_sCaption));
  m_pSpacing->bSubclassEdit(kIdSpacing, this, PS_UREAL);
  m_pMidOffset->bSubclassEdit(kIdMidOffset, this, PS_REAL);
  m_pStartOffset->bSubclassEdit(kIdStartOffset, this, PS_REAL);
  m_pEndOffset->bSubclassEdit(kIdEndOffset, this, PS_REAL);
  m_pSpacing->vSetValue(CRPolyFiller::s_dSpacing, 1);
  m_pMidOffset->vSetValue(CRPolyFiller::s_dMidOffset, 1);
  m_pStartOffset->vSetValue(CRPolyFiller::s_dStartOffset, 1);
  m_pEndOffset->vSetValue(CRPolyFiller::s_dEndOffset, 1);
  m_pType->clear();
  if (const CRFormats* f = m_pDoc ? m_pDoc->pGetFormats() : nullptr) {
    const bool bFloor = m_pDoc->bIsFloorMode();
    // The second limit keeps the group number inside the format table should that hold fewer
    // groups than kLastGroup asks for.
    for (short g = 0; g <= kLastGroup && g < CRFormats::kGroups; ++g) vFillTypeCombo(*f, m_pType, g, nullptr, bFloor);
  }
  vFillComboFromStrings(kIdsPolyStartChoices, m_pStart, true, false, false);
  vFillComboFromStrings(kIdsPolyDirectionChoices, m_pDirection, true, false, false);
  // findData gives -1 when the set type is not offered. The first entry is then selected, and
  // OnStartChange below writes it into the settings, so the settings match what is shown.
  m_pType->setCurrentIndex(m_pType->findData(CRPolyFiller::s_nTypeIndex));
  if (m_pType->currentIndex() < 0 && m_pType->count() > 0) m_pType->setCurrentIndex(0);
  m_pStart->setCurrentIndex(CRPolyFiller::s_nStart);
  m_pDirection->setCurrentIndex(CRPolyFiller::s_nDirection);
  m_pAtStart->setChecked(CRPolyFiller::s_bAtStart != 0);
  m_pAtEnd->setChecked(CRPolyFiller::s_bAtEnd != 0);
  // This must stay last: it stores the type, start, direction and both check boxes, and would
  // overwrite the settings with blank controls if it ran before they were filled. It also sets the
  // enabling of the middle offset.
  OnStartChange();
  return TRUE;
}

// A combo without a selection leaves its setting alone, for example the type combo when there is
// no document to fill it. The number fields are not read here, as OnNumberChange and OnOK each
// read them in their own way.
void CRTrussFromPolyDlg::vTakeControls() {
  if (m_pType->currentIndex() >= 0) CRPolyFiller::s_nTypeIndex = m_pType->currentData().toInt();
  if (m_pStart->currentIndex() >= 0) CRPolyFiller::s_nStart = m_pStart->currentIndex();
  if (m_pDirection->currentIndex() >= 0) CRPolyFiller::s_nDirection = m_pDirection->currentIndex();
  CRPolyFiller::s_bAtStart = m_pAtStart->isChecked() ? 1 : 0;
  CRPolyFiller::s_bAtEnd = m_pAtEnd->isChecked() ? 1 : 0;
}

// update() only queues a repaint, so the counter tells how many were requested, not how many were
// painted.
void CRTrussFromPolyDlg::vUpdatePreview() {
  ++m_nPreviewUpdates;
  m_pPreview->update();
}

void CRTrussFromPolyDlg::OnStartChange() {
  // The middle offset counts only for a row that starts in the middle.
  m_pMidOffset->setEnabled(m_pStart->currentIndex() == 1);
  // Runs after the enabling and does the storing and repainting that a new start needs like the
  // other choices.
  OnControlChange();
}

void CRTrussFromPolyDlg::OnControlChange() {
  vTakeControls();
  vUpdatePreview();
}

// Runs on each keystroke, so it reads with atof, which accepts unfinished text: an empty field
// counts as 0 and "12a" as 12.
void CRTrussFromPolyDlg::OnNumberChange() {
  const auto value = [](CParsedEdit* p) { return std::atof(FromQ(p->text()).c_str()); };
  CRPolyFiller::s_dSpacing = value(m_pSpacing);
  CRPolyFiller::s_dMidOffset = value(m_pMidOffset);
  CRPolyFiller::s_dStartOffset = value(m_pStartOffset);
  CRPolyFiller::s_dEndOffset = value(m_pEndOffset);
  // Typing 600 passes through 6, which is stored but not painted, then 60 and 600, which are. The
  // test also holds back repaints for an offset typed while the spacing is small.
  if (std::fabs(CRPolyFiller::s_dSpacing) > kPreviewSpacing) vUpdatePreview();
}

// bGetValue reads the fields by the edit's own rules and replaces the rough value of the last
// keystroke. A field it refuses keeps the setting as it stands.
void CRTrussFromPolyDlg::OnOK() {
  double d = 0;
  if (m_pSpacing->bGetValue(d)) CRPolyFiller::s_dSpacing = d;
  if (m_pMidOffset->bGetValue(d)) CRPolyFiller::s_dMidOffset = d;
  if (m_pStartOffset->bGetValue(d)) CRPolyFiller::s_dStartOffset = d;
  if (m_pEndOffset->bGetValue(d)) CRPolyFiller::s_dEndOffset = d;
  vTakeControls();
  EndDialog(IDOK);
}

void CRTrussFromPolyDlg::OnCancel() {
  // The settings followed the controls live: they go back to what they were.
  CRPolyFiller::s_nTypeIndex = m_kept.nTypeIndex;
  // The nine settings are static and outlive the dialog, so a setting added to the handlers must
  // be added to Kept and put back here as well.
  CRPolyFiller::s_nStart = m_kept.nStart;
  CRPolyFiller::s_nDirection = m_kept.nDirection;
  CRPolyFiller::s_bAtStart = m_kept.bAtStart;
  CRPolyFiller::s_bAtEnd = m_kept.bAtEnd;
  CRPolyFiller::s_dSpacing = m_kept.dSpacing;
  CRPolyFiller::s_dMidOffset = m_kept.dMidOffset;
  CRPolyFiller::s_dStartOffset = m_kept.dStartOffset;
  CRPolyFiller::s_dEndOffset = m_kept.dEndOffset;
  EndDialog(IDCANCEL);
}

// The dialog lives only for this call, so the reference it takes to the points stays valid.
bool bAskTrussFromPoly(const CString& sCaption, const CGPointArray& pnts, CVogDoc* pDoc) {
  CRTrussFromPolyDlg dlg(sCaption, pnts, pDoc);
  return dlg.DoModal() == IDOK;
}
