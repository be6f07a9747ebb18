/*
 * Builds the command bar: a row of command buttons followed by a strip that holds a title, a
 * prompt and, on demand, a combo box or an edit field. Buttons pass their IDs to the command host,
 * while a combo choice goes straight to the running command. The strip is placed by hand, so the
 * methods that show or hide a field, fit the title or react to a resize all adjust the same prompt
 * rectangle. Controls exist only after bCreateControls, and the methods working on them check for
 * null. The free functions at the end find the bar through the host and move the keyboard focus
 * between fields and plan.
 */
#include "commands/tool_entry.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>

#include "commands/command.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/plan_link.h"
#include "model/command_ids.h"
#include "platform/keys.h"
#include "platform/qt/pictures.h"
#include "platform/service.h"
#include "util/format.h"

namespace {

// The buttons of the bar in their order; 0 is a separator.
constexpr UINT kButtons[] = {ID_COORD_ABSOLUTE, ID_COORD_RELATIVE, ID_COORD_POLAR, 0, ID_CMD_ESCAPE, ID_CMD_RETURN,
                             ID_CMD_TOGGLE,     ID_CMD_STEP_BACK,  ID_CMD_FUNCTION};
// Short labels of the buttons, shown where their pictures are missing.
const char* const kLabels[] = {"A", "R", "P", "", "Esc", "\xe2\x86\xb5", "On", "\xe2\x86\xa9", "F"};
// Sizes of the bar.
constexpr int kButtonWidth = 19;
constexpr int kButtonHeight = 18;
// The button pictures: one strip, a square of this size per button in the order of the bar.
constexpr int kPictureSize = 12;
// Width for the first layout only; resizeEvent later fits the contents to the real width.
constexpr int kPlaceholderWidth = 1000;
constexpr int kPlaceholderMinWidth = 300;
// Room left of the prompt for the title: one pixel of frame and ten of title.
constexpr int kPromptIndent = 11;
constexpr int kTitleGap = 10;
constexpr int kTipLength = 80;
// The message is cut to this length before its line break is looked for, so a break further on
// yields no tip.
constexpr int kTipSourceLength = 256;

// Text crosses between CString and Qt as UTF-8 in both directions.
QString ToolEntryToQ(const CString& s) { return QString::fromUtf8(s.c_str()); }
CString FromQ(const QString& s) { return CString(s.toUtf8().constData()); }

// Tab, Enter and Esc pressed on the bar itself take the fields' way to the
// command; true when the key was one of them.
bool bFieldKey(QKeyEvent* pEvent) {
  if (pEvent->key() == Qt::Key_Backtab) return false;  // the bar's own focus chain
  const int nChar = nEntryKeyChar(pEvent->key());
  // A zero means the key is not one of the field keys; it then stays with the toolbar.
  return nChar && bHandleEntryKey(nChar);
}

}  // namespace

CRToolEntry::CRToolEntry(QWidget* pParent) : QToolBar(pParent) {
  setObjectName("CommandBar");
  setWindowTitle("Command");
}

void CRToolEntry::vSetButtonPictures() {
  QImage strip;
  // Without the strip the buttons simply keep their text labels.
  if (!bLoadResourcePicture(IDR_ENTRY_BAR_BUTTONS, strip)) return;
  int x = 0;
  for (QAction* pAction : actions()) {
    // Separators use up no square: Esc, the fourth real button, takes the one at x = 36 although
    // it is fifth in kButtons.
    if (pAction->isSeparator() || pAction->data().toUInt() == 0) continue;
    // A strip too short for this button leaves it and the rest with their labels.
    if (x + kPictureSize > strip.width() || strip.height() < kPictureSize) break;
    pAction->setIcon(QIcon(QPixmap::fromImage(strip.copy(x, 0, kPictureSize, kPictureSize))));
    x += kPictureSize;
  }
}

CRToolEntry::~CRToolEntry() {
  // Only this bar's own registration is withdrawn; another bar set in the meantime stays.
  if (GetCommandHost().pGetCommandBar() == this) GetCommandHost().vSetCommandBar(nullptr);
}

bool CRToolEntry::bCreateControls() {
  setIconSize(QSize(12, 12));
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    // kLabels runs parallel to kButtons, with an empty text at the separator, so a change to one
    // needs the same change in the other.
    const UINT nID = kButtons[i];
    if (nID == 0) {
      addSeparator();
      continue;
    }
    QAction* pAction = addAction(QString::fromUtf8(kLabels[i]));
    // The ID kept in the action's data is how the other methods find a button again; separators
    // and the strip's own action read as 0.
    pAction->setData(nID);
    // The tip is fetched at each hover because its text depends on the command running at that
    // moment.
    connect(pAction, &QAction::hovered, this, [this, pAction, nID]() {
      // A greyed button keeps the reason it carries.
      if (!pAction->isEnabled() && !pAction->statusTip().isEmpty()) return;
      pAction->setToolTip(ToolEntryToQ(sGetToolTip(nID)));
    });
    connect(pAction, &QAction::triggered, this, [nID]() { GetCommandHost().vPostCommand(nID); });
    if (QWidget* pButton = widgetForAction(pAction)) pButton->setFixedSize(kButtonWidth, kButtonHeight);
  }
  vSetButtonPictures();
  // The function button shows only while an input asks for it.
  for (QAction* pAction : actions())
    if (pAction->data().toUInt() == ID_CMD_FUNCTION) pAction->setVisible(false);

  m_pPlaceholder = new QWidget(this);
  // The fields' strip takes what the bar has left; it is laid out for its full width.
  m_pPlaceholder->setMinimumSize(kPlaceholderMinWidth, kButtonHeight + 4);
  m_pPlaceholder->resize(kPlaceholderWidth, kButtonHeight + 4);
  m_pPlaceholder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  addWidget(m_pPlaceholder);
  const QRect r(0, 0, kPlaceholderWidth, kButtonHeight + 4);
  m_pFrame = new QFrame(m_pPlaceholder);
  m_pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_pFrame->setGeometry(r);
  m_pPrompt = new QLabel(m_pPlaceholder);
  // Leaves the one-pixel frame visible: left 11, top 1, width 1000 - 11 - 1 = 988, height 22 - 2 =
  // 20.
  m_pPrompt->setGeometry(r.left() + kPromptIndent, r.top() + 1, r.width() - kPromptIndent - 1, r.height() - 2);
  m_pPrompt->setAutoFillBackground(true);
  m_pPrompt->setStyleSheet("QLabel { background: white; color: black; }");
  m_pTitle = new QLabel(" ", m_pPlaceholder);
  m_pTitle->setGeometry(r.left() + 1, m_pPrompt->y(), kPromptIndent - 1, m_pPrompt->height());
  m_pTitle->setStyleSheet("QLabel { background: white; color: rgb(0, 0, 255); }");
  QFont font = m_pPrompt->font();
  font.setWeight(QFont::Normal);
  m_pPrompt->setFont(font);
  m_pTitle->setFont(font);
  m_pTitle->raise();
  // Registered last, so that the host gets a bar whose controls are all in place.
  GetCommandHost().vSetCommandBar(this);
  return true;
}

void CRToolEntry::vSetPrompt(const CString& sText) {
  if (!m_pTitle) return;
  // Only the part before a tab is shown; a text without one is shown whole.
  const int nTab = sText.Find('\t');
  m_pTitle->setText(ToolEntryToQ(" " + (nTab < 0 ? sText : sText.Left(nTab))));
  // With the kept title blank, a following vRestorePrompt clears the title.
  m_sKeptTitle = " ";
  vFitTitle();
}

void CRToolEntry::vRestorePrompt() {
  if (!m_pTitle) return;
  m_pTitle->setText(ToolEntryToQ(m_sKeptTitle));
  m_sKeptTitle = " ";
  vFitTitle();
}

int CRToolEntry::nTextWidth(const QString& sText) const {
  return m_pPrompt ? QFontMetrics(m_pPrompt->font()).horizontalAdvance(sText) : 0;
}

// Widens the title to its text and lets the prompt begin right after it, keeping the prompt's
// right edge. From the first layout, a text 40 pixels wide gives nRight = 1 + 40 + 10 = 51, and
// the prompt goes from left 11, width 988 to left 51, width 948.
void CRToolEntry::vFitTitle() {
  if (!m_pTitle || !m_pPrompt) return;
  const int nRight = m_pTitle->x() + nTextWidth(m_pTitle->text()) + kTitleGap;
  m_pTitle->setGeometry(m_pTitle->x(), m_pTitle->y(), nRight - m_pTitle->x(), m_pTitle->height());
  // QRect::right() is left + width - 1, hence the added one.
  const int nPromptRight = m_pPrompt->geometry().right() + 1;
  m_pPrompt->setGeometry(nRight, m_pPrompt->y(), std::max(0, nPromptRight - nRight), m_pPrompt->height());
  m_pTitle->update();
}

CString CRToolEntry::sGetPromptText() const { return m_pPrompt ? FromQ(m_pPrompt->text()) : CString(); }

void CRToolEntry::vSetPromptText(const CString& sText) {
  if (m_pPrompt) m_pPrompt->setText(ToolEntryToQ(sText));
}

CString CRToolEntry::sGetTitleText() const { return m_pTitle ? FromQ(m_pTitle->text()) : CString(); }

void CRToolEntry::vShowCombo(int nMode, int nWidth, int nHeight) {
  // A combo box already shown is kept as it is; vHideCombo must come first to get one with another
  // mode or size.
  if (!m_pPlaceholder || m_pCombo) return;
  QRect rc;
  const QRect prompt = m_pPrompt->geometry();
  // Mode 1 puts the box where the prompt began and moves the prompt right: with width 100, a
  // prompt at 11 and 988 wide goes to 111 and 888 wide. Mode 2 leaves the prompt alone and sets
  // the box right behind its text.
  if (nMode == 1) {
    m_pPrompt->setGeometry(prompt.left() + nWidth, prompt.top(), std::max(0, prompt.width() - nWidth), prompt.height());
    rc = QRect(prompt.left(), prompt.top() - 2, nWidth, nHeight);
  } else if (nMode == 2) {
    rc = QRect(prompt.left() + nTextWidth(m_pPrompt->text()), prompt.top() - 2, nWidth, nHeight);
  }
  m_pCombo = new CRComboInp(m_pPlaceholder);
  // The bar's combo offers a choice only: typed letters select, they add nothing.
  m_pCombo->setEditable(false);
  m_pCombo->setObjectName("CommandCombo");
  // The list drops down by itself; the box keeps the height of the bar.
  rc.setHeight(std::min(rc.height(), m_pPlaceholder->height()));
  m_pCombo->setGeometry(rc);
  QFont font = m_pCombo->font();
  font.setWeight(QFont::Normal);
  m_pCombo->setFont(font);
  // A new choice goes to the command, and the keys back to the combo box.
  connect(m_pCombo, &QComboBox::activated, this, [this]() {
    // The command is asked for at the moment of the choice, so the choice reaches the one running
    // then, not the one that had the box shown.
    GetCommandHost().pGetCommand()->vOnComboSelect();
    vFocusCombo();
  });
  m_pCombo->show();
}

void CRToolEntry::vHideCombo() {
  if (!m_pCombo) return;
  const QRect combo = m_pCombo->geometry();
  const QRect prompt = m_pPrompt->geometry();
  // Only a mode 1 box lies left of the prompt, so its position tells whether the prompt must get
  // its space back: 111 - 100 = 11, and 888 + 100 = 988 wide. A mode 2 box starts at the prompt's
  // left edge or further right.
  if (combo.left() < prompt.left())
    m_pPrompt->setGeometry(prompt.left() - combo.width(), prompt.top(), prompt.width() + combo.width(),
                           prompt.height());
  delete m_pCombo;
  m_pCombo = nullptr;
  // The keyboard goes back to the plan, since the deleted box may have held the focus.
  if (CVogView* pView = pActivePlanView()) pPlanLink()->vSetFocus(pView);
}

void CRToolEntry::vShowEdit(int nMode, int nWidth) {
  // As with the combo box, an edit field already shown is left untouched, text included.
  if (!m_pPlaceholder || m_pEdit) return;
  QRect rc;
  const QRect prompt = m_pPrompt->geometry();
  if (nMode == 1) {
    m_pPrompt->setGeometry(prompt.left() + nWidth + 1, prompt.top(), std::max(0, prompt.width() - nWidth - 1),
                           prompt.height());
    rc = QRect(prompt.left() + 1, prompt.top() + 1, std::max(0, nWidth - 1), std::max(0, prompt.height() - 1));
  } else if (nMode == 2) {
    // Starts where the prompt's text ends; the prompt keeps its geometry and the field covers its
    // blank part.
    rc = QRect(prompt.left() + nTextWidth(m_pPrompt->text()), prompt.top(), nWidth, prompt.height());
  }
  m_pEdit = new CREditInp(m_pPlaceholder);
  m_pEdit->setObjectName("CommandEdit");
  m_pEdit->setFrame(false);
  m_pEdit->setGeometry(rc);
  QFont font = m_pEdit->font();
  font.setWeight(QFont::Normal);
  m_pEdit->setFont(font);
  m_pEdit->show();
}

void CRToolEntry::vHideEdit() {
  if (!m_pEdit) return;
  const QRect edit = m_pEdit->geometry();
  const QRect prompt = m_pPrompt->geometry();
  if (edit.left() < prompt.left()) {
    const int d = edit.width() + 1;
    m_pPrompt->setGeometry(prompt.left() - d, prompt.top(), prompt.width() + d, prompt.height());
  }
  delete m_pEdit;
  m_pEdit = nullptr;
  if (CVogView* pView = pActivePlanView()) pPlanLink()->vSetFocus(pView);
}

void CRToolEntry::vSetEditText(const CString& sText) {
  if (m_pEdit) m_pEdit->setText(ToolEntryToQ(sText));
}

// An absent field reads as empty text, the same as an empty field.
CString CRToolEntry::vGetEditText() const { return m_pEdit ? FromQ(m_pEdit->text()) : CString(); }

void CRToolEntry::vFocusEdit() {
  if (m_pEdit) m_pEdit->setFocus();
}

bool CRToolEntry::bEditHasFocus() const { return m_pEdit && m_pEdit->hasFocus(); }

void CRToolEntry::vAddComboString(const CString& sText) {
  if (m_pCombo) m_pCombo->addItem(ToolEntryToQ(sText));
}

void CRToolEntry::vSetComboSel(int nIndex) {
  if (m_pCombo) m_pCombo->setCurrentIndex(nIndex);
}

// Gives -1 both without a combo box and with nothing selected.
int CRToolEntry::nGetComboSel() const { return m_pCombo ? m_pCombo->currentIndex() : -1; }

void CRToolEntry::vSetComboItemData(int nIndex, int nData) {
  if (m_pCombo) m_pCombo->setItemData(nIndex, nData);
}

int CRToolEntry::nGetComboSelData() const {
  if (!m_pCombo || m_pCombo->currentIndex() < 0) return -1;
  // An entry that was never given data reads as 0, because toInt() on an empty QVariant returns 0.
  return m_pCombo->currentData().toInt();
}

int CRToolEntry::nSelectComboData(int nData) {
  if (!m_pCombo) return -1;
  const int n = m_pCombo->findData(nData);
  // When no entry carries the value, the selection stays as it was and the caller gets -1.
  if (n >= 0) m_pCombo->setCurrentIndex(n);
  return n;
}

void CRToolEntry::vFocusCombo() {
  if (m_pCombo) m_pCombo->setFocus();
}

bool CRToolEntry::bComboHasFocus() const { return m_pCombo && m_pCombo->hasFocus(); }

int CRToolEntry::nButtonWidth() const { return kButtonWidth; }

void CRToolEntry::vShowButton(UINT nID, bool bHide) {
  if (!m_pPlaceholder) return;
  // The function button is counted, since several inputs may want it at once. Two requests bring
  // the count to 2 and the button appears at the first; the first release leaves 1 and keeps it,
  // the second reaches 0 and hides it. Each show therefore needs its matching hide. Other buttons
  // follow the latest call.
  if (nID == ID_CMD_FUNCTION) {
    if (!bHide) {
      if (++m_nFunctionUsers != 1) return;
    } else if (m_nFunctionUsers > 0) {
      if (--m_nFunctionUsers != 0) return;
    }
  }
  for (QAction* pAction : actions()) {
    if (pAction->data().toUInt() != nID) continue;
    if (bHide && !pAction->isVisible()) return;
    pAction->setVisible(!bHide);
  }
}

bool CRToolEntry::bIsButtonHidden(UINT nID) const {
  for (QAction* pAction : actions())
    if (pAction->data().toUInt() == nID) return !pAction->isVisible();
  // An ID that has no button on the bar counts as hidden.
  return true;
}

CString CRToolEntry::sGetToolTip(UINT nID) const {
  const UINT nMessage = GetCommandHost().pGetCommand()->nGetMessageID(nID);
  // The command has no message for this button, so there is no tip.
  if (nMessage == 0) return CString();
  CString sText = sLoadString(nMessage).Left(kTipSourceLength);
  const int nBreak = sText.Find('\n');
  // The tip is the part after the first line break: "Draw a wall\nWall" gives "Wall". A message
  // without a break gives none.
  return (nBreak < 0 ? CString() : sText.Mid(nBreak + 1)).Left(kTipLength);
}

void CRToolEntry::vUpdateButtonStates(const CRCommandTable& table) {
  for (QAction* pAction : actions()) {
    const UINT nID = pAction->data().toUInt();
    // Buttons the table doesn't handle keep their present state.
    if (pAction->isSeparator() || nID == 0 || !table.bHandles(nID)) continue;
    const bool bEnabled = table.bIsEnabled(nID);
    pAction->setEnabled(bEnabled);
    // The reason is kept in the status tip, where the hover handler looks to see whether a greyed
    // button has one to show.
    const QString sReason = bEnabled ? QString() : ToolEntryToQ(table.sGetDisabledReason(nID));
    // Leaving an unchanged reason alone keeps the tip that a hover has set; otherwise each update
    // of an enabled button would wipe it.
    if (sReason == pAction->statusTip()) continue;
    pAction->setStatusTip(sReason);
    // An empty tool tip falls back to the button's text until the next hover asks the command.
    pAction->setToolTip(sReason);
  }
}

QRect CRToolEntry::rcPrompt() const {
  // The prompt's own position is relative to the strip, so mapTo turns it into the bar's
  // coordinates. An absent control gives an empty rectangle here and in the three methods below.
  return m_pPrompt ? QRect(m_pPrompt->mapTo(this, QPoint(0, 0)), m_pPrompt->size()) : QRect();
}
QRect CRToolEntry::rcTitle() const {
  return m_pTitle ? QRect(m_pTitle->mapTo(this, QPoint(0, 0)), m_pTitle->size()) : QRect();
}
QRect CRToolEntry::rcCombo() const {
  return m_pCombo ? QRect(m_pCombo->mapTo(this, QPoint(0, 0)), m_pCombo->size()) : QRect();
}
QRect CRToolEntry::rcEdit() const {
  return m_pEdit ? QRect(m_pEdit->mapTo(this, QPoint(0, 0)), m_pEdit->size()) : QRect();
}

void CRToolEntry::resizeEvent(QResizeEvent* pEvent) {
  QToolBar::resizeEvent(pEvent);
  // Qt may resize the bar before bCreateControls has run.
  if (!m_pPlaceholder || !m_pPrompt) return;
  const int nWidth = m_pPlaceholder->width();
  // The left edge stays, since the title or a mode 1 field may have moved it; only the width
  // follows the strip, and never drops below 0.
  m_pPrompt->setGeometry(m_pPrompt->x(), m_pPrompt->y(), std::max(0, nWidth - m_pPrompt->x()), m_pPrompt->height());
  m_pFrame->setGeometry(0, 0, nWidth, m_pFrame->height());
}

bool CRToolEntry::event(QEvent* pEvent) {
  // This comes before the base class because QWidget::event would use Tab to move the focus along.
  if (pEvent->type() == QEvent::KeyPress && bFieldKey(static_cast<QKeyEvent*>(pEvent))) return true;
  return QToolBar::event(pEvent);
}

// Null when no bar is registered or when the registered one is of another type; the functions
// below then do nothing.
CRToolEntry* pGetToolEntry() { return dynamic_cast<CRToolEntry*>(GetCommandHost().pGetCommandBar()); }

void vHideToolEntryFields() {
  if (CRToolEntry* p = pGetToolEntry()) {
    p->vHideCombo();
    p->vHideEdit();
  }
}

void vTabComboAndPlan() {
  CRToolEntry* pBar = pGetToolEntry();
  if (!pBar) return;
  // There are two stops only: from the combo box the focus goes to the plan, from anywhere else to
  // the combo box.
  if (!pBar->bComboHasFocus()) {
    pBar->vFocusCombo();
    return;
  }
  CRPlanLink* pLink = pPlanLink();
  if (CVogView* pView = pActivePlanView(); pView && pLink) pLink->vSetFocus(pView);
}

void vTabComboEditAndPlan() {
  CRToolEntry* pBar = pGetToolEntry();
  CVogView* pView = pActivePlanView();
  CRPlanLink* pLink = pPlanLink();
  if (!pBar || !pView || !pLink) return;
  // Tab goes round plan, combo box, edit field and back to the plan; with Shift the round runs the
  // other way.
  const bool bBack = GetCommandHost().bIsKeyDown(VK_SHIFT);
  if (pBar->bComboHasFocus()) {
    if (bBack)
      pLink->vSetFocus(pView);
    else
      pBar->vFocusEdit();
  } else if (pBar->bEditHasFocus()) {
    if (bBack)
      pBar->vFocusCombo();
    else
      pLink->vSetFocus(pView);
  } else if (bBack) {
    pBar->vFocusEdit();
  } else {
    pBar->vFocusCombo();
  }
}
