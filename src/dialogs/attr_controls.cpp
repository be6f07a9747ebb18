/*
 * Fills, shows and reads back the attribute controls that property dialogs share. CRLineTypePicker
 * binds a dialog's list and, where there is one, its button; a click then runs vEditLineTypes,
 * which calls the installed editor service and refills the list. vAttach has to run before a
 * selection is set or read, because both use the list pointer unchecked.
 */
#include "dialogs/attr_controls.h"

#include <memory>

#include "dialogs/dialog_services.h"
#include "document/vogdoc.h"
#include "platform/exceptions.h"
#include "platform/qt/ddx.h"
#include "widgets/colour_btn.h"
#include "widgets/controls.h"
#include "widgets/line_pickers.h"

namespace {

// The editor button's picture and its transparent colour (light grey).
constexpr UINT kIdEditorPicture = 542;
constexpr QRgb kPictureTransparent = qRgb(192, 192, 192);

}  // namespace

void vShowThickness(CRLineThick* pList, int nCode) {
  pList->clear();
  pList->vFill();
  // The selection is dropped first, so a code without an entry leaves the list showing nothing.
  pList->setCurrentIndex(-1);
  pList->vSetThickness(nCode);
}

bool bHasLineTypeEditor() { return TRService<CRLineTypeEditorServices>::bInstalled(); }

void vEditLineTypes(CRLineType* pList) {
  CRLineTypeEditorServices* pEditor = TRService<CRLineTypeEditorServices>::Get();
  if (!pEditor) throw CNotSupportedException("the line-type editor is not installed");
  auto* pDoc = dynamic_cast<CVogDoc*>(pList->pGetDocument());
  if (!pDoc) return;
  // Starts as the current index, so the selection holds if the editor leaves it unwritten.
  int nChosen = pList->currentIndex();
  if (!pEditor->bEditLineTypes(*pDoc, pList->currentIndex(), nChosen)) return;
  pList->nRefill();
  // The refilled list may be shorter: index 5 in a list of 5 entries becomes -1, no selection.
  pList->setCurrentIndex(nChosen < pList->count() ? nChosen : -1);
}

void CRLineTypePicker::vAttach(QWidget* pDialog, CVogDoc* pDoc, int nListId, int nButtonId) {
  m_pList = qobject_cast<CRLineType*>(pGetDlgItem(pDialog, nListId));
  m_pButton = qobject_cast<CSXButton*>(pGetDlgItem(pDialog, nButtonId));
  // The list is required, while a missing button just ends the set-up below.
  if (!m_pList) throw CNotSupportedException("the dialog has no line-type list of that id");
  m_pList->vSetDocument(pDoc);
  m_pList->nRefill();
  m_pList->setCurrentIndex(-1);
  if (!m_pButton) return;
  if (!m_pButton->bSetMappedBitmap(kIdEditorPicture, 16, 15, kPictureTransparent) && m_pButton->text().isEmpty())
    m_pButton->setText(QStringLiteral("\u2026"));
  m_pButton->setEnabled(bHasLineTypeEditor());
  // The handler captures the list, not the picker, and the list as context ends the connection
  // when it is destroyed.
  CRLineType* pList = m_pList;
  QObject::connect(m_pButton, &QPushButton::clicked, m_pList, [pList] { vEditLineTypes(pList); });
}

void CRLineTypePicker::vSetCurSel(int nIndex) { m_pList->setCurrentIndex(nIndex < m_pList->count() ? nIndex : -1); }

int CRLineTypePicker::nGetCurSel() const { return m_pList->nGetCurSel(); }

// The flag is only ever set to true here, so the caller initialises it and keeps it alive as long
// as the button.
void vWatchColourChoice(CColorBtn* pButton, bool* pbChosen) {
  // The button asks on its click, before this watcher hears of it.
  auto before = std::make_shared<COLORREF>(pButton->m_color);
  QObject::connect(pButton, &QPushButton::pressed, pButton, [pButton, before] { *before = pButton->m_color; });
  QObject::connect(pButton, &QPushButton::clicked, pButton, [pButton, before, pbChosen] {
    if (pButton->m_color != *before) *pbChosen = true;
  });
}
