#include "dialogs/attr_controls.h"

#include <QColorDialog>
#include <QGuiApplication>

#include "dialogs/dialog_strings.h"
#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "model/draw_link.h"
#include "platform/exceptions.h"
#include "platform/qt/ddx.h"

using dlgutil::ToQ;

namespace {

PFN_EDIT_LINE_TYPES g_pfnEditLineTypes = nullptr;

bool bChooseWithQt(COLORREF initial, COLORREF& chosen) {
  // Offscreen (tests, batch runs) nobody can answer.
  if (QGuiApplication::platformName() == "offscreen") return false;
  const QColor c = QColorDialog::getColor(QColor(GetRValue(initial), GetGValue(initial), GetBValue(initial)));
  if (!c.isValid()) return false;
  chosen = RGB(c.red(), c.green(), c.blue());
  return true;
}

PFN_CHOOSE_COLOUR g_pfnChooseColour = &bChooseWithQt;

// The pattern of a line-type kind as text: continuous, dashed, dash-dot,
// dash-dot-dot, dot, small dot.
QString PatternText(int nKind) {
  switch (nKind) {
    case 0:
      return QString::fromUtf8("\u2500\u2500\u2500\u2500\u2500\u2500");
    case 1:
      return QString::fromUtf8("\u2500\u2500 \u2500\u2500 \u2500\u2500");
    case 2:
      return QString::fromUtf8("\u2500\u2500 \u00b7 \u2500\u2500 \u00b7");
    case 3:
      return QString::fromUtf8("\u2500\u2500 \u00b7 \u00b7 \u2500\u2500");
    case 4:
      return QString::fromUtf8("\u00b7  \u00b7  \u00b7  \u00b7  \u00b7");
    case 5:
      return QString::fromUtf8("\u00b7\u00b7\u00b7\u00b7\u00b7\u00b7\u00b7\u00b7");
    default:
      return QStringLiteral("?");
  }
}

}  // namespace

void vFillThicknessList(QComboBox* pList) {
  pList->clear();
  static constexpr int kCodes[] = {3, 1, 4, 2, 5};
  for (int i = 0; i < 5; ++i) {
    const QString text = kCodes[i] == 3 ? dlgutil::Text(dlgstr::kThicknessCode3, "1") : QString::number(i + 1);
    pList->addItem(text, kCodes[i]);
  }
  pList->setCurrentIndex(-1);
}

int nGetThicknessCode(const QComboBox* pList) {
  const int n = pList->currentIndex();
  return n < 0 ? -1 : pList->itemData(n).toInt();
}

void vSetThicknessCode(QComboBox* pList, int nCode) { pList->setCurrentIndex(pList->findData(nCode)); }

int nRefillLineTypes(QComboBox* pList) {
  const int nSel = pList->currentIndex();
  pList->clear();
  CDocument* pDoc = pGetCurrentDoc();
  CRLineTypeValues values;
  for (int i = 0; pDoc && bGetDocLineType(pDoc, i, values); ++i)
    pList->addItem(QStringLiteral("%1   %2").arg(i + 1).arg(PatternText(values.nType)));
  pList->setCurrentIndex(nSel < pList->count() ? nSel : -1);
  return pList->count();
}

PFN_EDIT_LINE_TYPES pfnSetLineTypeEditor(PFN_EDIT_LINE_TYPES pfn) {
  const PFN_EDIT_LINE_TYPES old = g_pfnEditLineTypes;
  g_pfnEditLineTypes = pfn;
  return old;
}

bool bHasLineTypeEditor() { return g_pfnEditLineTypes != nullptr; }

void vEditLineTypes(QComboBox* pList) {
  if (!g_pfnEditLineTypes) throw CNotSupportedException("the line-type editor is not installed");
  int nChosen = pList->currentIndex();
  if (!g_pfnEditLineTypes(pList->currentIndex(), nChosen)) return;
  nRefillLineTypes(pList);
  pList->setCurrentIndex(nChosen < pList->count() ? nChosen : -1);
}

void CRLineTypePicker::vAttach(QWidget* pDialog, int nListId, int nButtonId) {
  m_pList = qobject_cast<QComboBox*>(pGetDlgItem(pDialog, nListId));
  m_pButton = qobject_cast<QPushButton*>(pGetDlgItem(pDialog, nButtonId));
  if (!m_pList) throw CNotSupportedException("the dialog has no line-type list of that id");
  nRefillLineTypes(m_pList);
  if (!m_pButton) return;
  m_pButton->setEnabled(bHasLineTypeEditor());
  QComboBox* pList = m_pList;
  QObject::connect(m_pButton, &QPushButton::clicked, m_pList, [pList] { vEditLineTypes(pList); });
}

void CRLineTypePicker::vSetCurSel(int nIndex) { m_pList->setCurrentIndex(nIndex < m_pList->count() ? nIndex : -1); }

int CRLineTypePicker::nGetCurSel() const { return m_pList->currentIndex(); }

PFN_CHOOSE_COLOUR pfnSetColourChooser(PFN_CHOOSE_COLOUR pfn) {
  const PFN_CHOOSE_COLOUR old = g_pfnChooseColour;
  g_pfnChooseColour = pfn ? pfn : &bChooseWithQt;
  return old;
}

CRColourButton::CRColourButton(QWidget* pParent) : QPushButton(pParent) {
  setMinimumSize(48, 22);
  vPaintColour();
  connect(this, &QPushButton::clicked, this, &CRColourButton::vChoose);
}

void CRColourButton::vSetColour(COLORREF color) {
  m_color = color & 0x00FFFFFFu;
  vPaintColour();
}

void CRColourButton::vChoose() {
  COLORREF chosen = m_color;
  if (!g_pfnChooseColour(m_color, chosen)) return;
  m_bChosen = true;
  vSetColour(chosen);
}

void CRColourButton::vPaintColour() {
  const QColor c(GetRValue(m_color), GetGValue(m_color), GetBValue(m_color));
  setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040; }"
                               "QPushButton:disabled { background-color: #d0d0d0; border: 1px solid #a0a0a0; }")
                    .arg(c.name()));
}
