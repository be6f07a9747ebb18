#include "widgets/entry_keys.h"

#include <QKeyEvent>
#include <cstdio>

int nEntryKeyChar(int nQtKey) {
  switch (nQtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    default:
      return 0;
  }
}

namespace {

// Key presses and the shortcut test that comes before them (so that Enter and
// Escape never reach a dialog's default buttons).
bool bFilterKey(QEvent* pEvent) {
  if (pEvent->type() != QEvent::KeyPress && pEvent->type() != QEvent::ShortcutOverride) return false;
  auto* pKey = static_cast<QKeyEvent*>(pEvent);
  const int nChar = nEntryKeyChar(pKey->key());
  if (!nChar) return false;
  if (pEvent->type() == QEvent::ShortcutOverride) {
    pEvent->accept();
    return true;
  }
  bHandleEntryKey(nChar, pKey->isAutoRepeat() ? 2 : 1, static_cast<UINT>(pKey->nativeScanCode()));
  pEvent->accept();
  return true;
}

}  // namespace

bool bHandleEntryKey(int nChar, int nRepCnt, UINT nFlags) {
  if (nChar != VK_TAB && nChar != VK_RETURN && nChar != VK_ESCAPE) return false;
  CREntryKeyTarget* pTarget = TRService<CREntryKeyTarget>::Get();
  if (!pTarget) {
    std::fprintf(stderr, "command entry: key %d has no main window to go to\n", nChar);
    return true;
  }
  if (nChar == VK_TAB)
    pTarget->vOnTab(VK_TAB, static_cast<UINT>(nRepCnt), nFlags);
  else
    pTarget->vPostCommand(nChar == VK_RETURN ? kCmdEntryReturn : kCmdEntryEscape);
  return true;
}

CREditInp::CREditInp(QWidget* pParent) : QLineEdit(pParent) {}

bool CREditInp::event(QEvent* pEvent) {
  if (bFilterKey(pEvent)) return true;
  return QLineEdit::event(pEvent);
}

CRComboInp::CRComboInp(QWidget* pParent) : QComboBox(pParent) {
  setEditable(true);
  if (lineEdit()) lineEdit()->installEventFilter(this);
}

bool CRComboInp::event(QEvent* pEvent) {
  if (bFilterKey(pEvent)) return true;
  return QComboBox::event(pEvent);
}

bool CRComboInp::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == lineEdit() && bFilterKey(pEvent)) return true;
  return QComboBox::eventFilter(pWatched, pEvent);
}
