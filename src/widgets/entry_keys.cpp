#include "widgets/entry_keys.h"

#include <QKeyEvent>
#include <cstdio>

namespace {

CREntryKeyTarget* g_pTarget = nullptr;

// The character code of the three keys, 0 for any other key.
int nEntryChar(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    default:
      return 0;
  }
}

// Key presses and the shortcut test that comes before them (so that Enter and
// Escape never reach a dialog's default buttons).
bool bFilterKey(QEvent* pEvent) {
  if (pEvent->type() != QEvent::KeyPress && pEvent->type() != QEvent::ShortcutOverride) return false;
  auto* pKey = static_cast<QKeyEvent*>(pEvent);
  const int nChar = nEntryChar(*pKey);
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

CREntryKeyTarget* pSetEntryKeyTarget(CREntryKeyTarget* pTarget) {
  CREntryKeyTarget* pOld = g_pTarget;
  g_pTarget = pTarget;
  return pOld;
}

CREntryKeyTarget* pGetEntryKeyTarget() { return g_pTarget; }

bool bHandleEntryKey(int nChar, int nRepCnt, UINT nFlags) {
  if (nChar != 9 && nChar != 13 && nChar != 27) return false;
  if (!g_pTarget) {
    std::fprintf(stderr, "command entry: key %d has no main window to go to\n", nChar);
    return true;
  }
  if (nChar == 9)
    g_pTarget->vOnTab(9, static_cast<UINT>(nRepCnt), nFlags);
  else
    g_pTarget->vPostCommand(nChar == 13 ? kCmdEntryReturn : kCmdEntryEscape);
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
