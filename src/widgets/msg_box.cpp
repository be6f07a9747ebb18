/*
 * Builds and runs small modal dialogs that first offer their question to the message service and
 * open a window when it answers kAskOnScreen. For CRMsgBox the buttons come from a registry of
 * templates, and the same list feeds both the question and the controls. Its controls are made on
 * opening, in OnInitDialog, while CRInputDlg makes them in its constructor. Derived boxes join in
 * through virtual hooks for the question, the answer and extra controls. Button texts, the
 * disabled id and the default answer have to be set before DoModal to take effect.
 */
#include "widgets/msg_box.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "platform/qt/qt_messages.h"
#include "util/format.h"

namespace {

std::map<UINT, std::vector<int>>& Templates() {
  // Starts with the Yes and No buttons of the flag box, which therefore needs no registration.
  static std::map<UINT, std::vector<int>> templates{{CRFlagMsgBox::kTemplate, {IDYES, IDNO}}};
  return templates;
}

// The standard caption of a button id.
CString sStandardButtonText(int nId) {
  switch (nId) {
    case IDOK:
      return sButtonText(kIdsButtonOk);
    case IDCANCEL:
      return sButtonText(kIdsButtonCancel);
    case IDYES:
      return sButtonText(kIdsButtonYes);
    case IDNO:
      return sButtonText(kIdsButtonNo);
    default:
      // Other ids start without a caption; vAddButtonText can supply one, which OnInitDialog sets.
      return CString();
  }
}

}  // namespace

// Replaces an earlier list for the same template. Boxes look the list up when they are asked or
// built, so registering after construction but before DoModal still works.
void vRegisterMsgBoxTemplate(UINT nIDTemplate, const std::vector<int>& buttons) { Templates()[nIDTemplate] = buttons; }

std::vector<int> MsgBoxTemplateButtons(UINT nIDTemplate) {
  // Uses find, as operator[] would add an empty entry for each unknown template.
  const auto it = Templates().find(nIDTemplate);
  return it == Templates().end() ? std::vector<int>() : it->second;
}

// --- CRMsgBox -------------------------------------------------------------------

CRMsgBox::CRMsgBox(const CString& message, const CString& caption, UINT nIconStyle, UINT nIDTemplate, QWidget* pParent)
    : CRDialog(nIDTemplate, pParent), m_sCaption(caption), m_sMessage(message), m_nIconStyle(nIconStyle) {}

// The pairs keep the order of the calls, which becomes the button order when the template has no
// list.
void CRMsgBox::vAddButtonText(int nControlId, const CString& text) { m_buttonTexts.emplace_back(nControlId, text); }

// A registered list wins, and the added texts then merely relabel. With no list, texts for IDYES
// and IDNO give those two buttons; with neither, the box gets a single OK.
std::vector<int> CRMsgBox::ButtonIds() const {
  std::vector<int> ids = MsgBoxTemplateButtons(nGetTemplateId());
  // A template nobody described has the buttons the caller named.
  if (ids.empty()) {
    for (const auto& [nId, text] : m_buttonTexts) ids.push_back(nId);
  }
  if (ids.empty()) ids.push_back(IDOK);
  return ids;
}

CRQuestion CRMsgBox::Question() const {
  CRQuestion question;
  question.sCaption = m_sCaption;
  question.sText = m_sMessage;
  question.nIcon = m_nIconStyle;
  for (int nId : ButtonIds()) {
    // A disabled button cannot be pressed on screen, so it is not offered as an answer either.
    if (nId != m_nDisableId) question.buttons.push_back(nId);
  }
  if (m_nDefaultAnswer != 0) {
    question.nDefault = m_nDefaultAnswer;
  } else {
    // Nobody there to ask: Cancel where the box has it, else its last button.
    const auto& b = question.buttons;
    // Yes, No and Cancel give IDCANCEL; Yes and No give IDNO, or IDYES when No is disabled. If the
    // one button there is disabled the list is empty, and IDOK stands in.
    question.nDefault = std::find(b.begin(), b.end(), IDCANCEL) != b.end() ? IDCANCEL : (b.empty() ? IDOK : b.back());
  }
  return question;
}

int CRMsgBox::DoModal() {
  // Question is virtual, so a derived box's parts are already in it here.
  CRQuestion question = Question();
  const int nAnswer = nAskQuestion(question);
  if (nAnswer != kAskOnScreen) {
    // The service may have filled in the question, so a derived box takes its data from it before
    // the caller sees the result.
    vTakeAnswer(question);
    return nAnswer;
  }
  return CRDialog::DoModal();
}

// Runs on opening and not in the constructor, because a virtual call from there would not reach a
// derived vAddExtraControls, and the ids from vAddButtonText would not be known yet.
void CRMsgBox::vBuild() {
  // Keeps a repeated OnInitDialog from adding a second set of controls.
  if (m_bBuilt) return;
  m_bBuilt = true;
  auto* pIcon = new QLabel(this);
  vSetDlgCtrlId(pIcon, kIdIcon);
  auto* pMessage = new QLabel(this);
  vSetDlgCtrlId(pMessage, kIdMessage);
  // By default a label guesses the format, and a message that looks like markup would be shown as
  // rich text.
  pMessage->setTextFormat(Qt::PlainText);
  pMessage->setWordWrap(true);
  pMessage->setMinimumWidth(260);

  auto* pLayout = new QVBoxLayout(this);
  auto* pTop = new QHBoxLayout;
  pTop->addWidget(pIcon, 0, Qt::AlignTop);
  pTop->addWidget(pMessage, 1);
  pLayout->addLayout(pTop);
  vAddExtraControls(pLayout);
  auto* pButtons = new QHBoxLayout;
  // The stretch in front pushes the buttons to the right edge.
  pButtons->addStretch(1);
  // Uses the unfiltered list: the disabled button is shown greyed, although Question leaves it
  // out.
  for (int nId : ButtonIds()) pButtons->addWidget(pAddButton(nId, sStandardButtonText(nId)));
  pLayout->addLayout(pButtons);
}

BOOL CRMsgBox::OnInitDialog() {
  // Must come first, since the lines below find the controls by id.
  vBuild();
  CRDialog::OnInitDialog();
  SetWindowText(m_sCaption);
  SetDlgItemText(kIdMessage, m_sMessage);
  if (auto* pIcon = qobject_cast<QLabel*>(GetDlgItem(kIdIcon))) {
    // Only the four icon styles show an icon.
    const QMessageBox::Icon icon = (m_nIconStyle & ~0xF0u) == 0 ? eIconOfType(m_nIconStyle) : QMessageBox::NoIcon;
    // Any bit outside 0xF0 means no icon: style 48 passes the mask, 49 does not.
    if (icon != QMessageBox::NoIcon) {
      // The system's standard icon, as a message box of that kind shows it.
      QMessageBox sample;
      // The sample is never shown; it lends its pixmap and is gone at the end of the block.
      sample.setIcon(icon);
      pIcon->setPixmap(sample.iconPixmap());
    }
    pIcon->setVisible(icon != QMessageBox::NoIcon);
  }
  // Comes after the standard captions and the message were set, so the caller's texts replace
  // them.
  for (const auto& [nId, text] : m_buttonTexts) SetDlgItemText(nId, text);
  if (m_nDisableId != 0) {
    if (QWidget* pControl = GetDlgItem(m_nDisableId)) pControl->setEnabled(false);
  }
  // Last, so that the size fits the final texts and icon.
  adjustSize();
  return TRUE;
}

BOOL CRMsgBox::OnCommand(int nId) {
  // When the exchange fails the box stays open and the command still counts as handled. It runs
  // before EndDialog so that members such as m_nCheck are up to date when DoModal returns,
  // whichever button was pressed.
  if (!UpdateData(TRUE)) return TRUE;
  EndDialog(nId);
  return TRUE;
}

// --- CRFlagMsgBox -----------------------------------------------------------------

CRFlagMsgBox::CRFlagMsgBox(const CString& message, const CString& caption, const CString& checkText, UINT nIconStyle,
                           QWidget* pParent)
    : CRMsgBox(message, caption, nIconStyle, kTemplate, pParent), m_sCheckText(checkText) {}

// Called from vBuild. The check box has no text yet; OnInitDialog sets it through the id given
// here.
void CRFlagMsgBox::vAddExtraControls(QVBoxLayout* pLayout) {
  auto* pCheck = new QCheckBox(this);
  vSetDlgCtrlId(pCheck, kIdCheck);
  pLayout->addWidget(pCheck);
}

BOOL CRFlagMsgBox::OnInitDialog() {
  // The base call creates the check box, so it has to precede the text.
  CRMsgBox::OnInitDialog();
  SetDlgItemText(kIdCheck, m_sCheckText);
  return TRUE;
}

// Carries m_nCheck between member and check box in both directions; OnCommand triggers the way
// back.
void CRFlagMsgBox::DoDataExchange(CDataExchange* pDX) { DDX_Check(pDX, kIdCheck, m_nCheck); }

CRQuestion CRFlagMsgBox::Question() const {
  CRQuestion question = CRMsgBox::Question();
  question.bHasCheck = true;
  question.sCheckText = m_sCheckText;
  // Sends the caller's preset along; vTakeAnswer reads the same field back after a scripted
  // answer.
  question.nCheck = m_nCheck;
  return question;
}

// --- CRInputDlg -------------------------------------------------------------------

CRInputDlg::CRInputDlg(const CString& caption, const CString& prompt, const CString& value, QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_sCaption(caption), m_sPrompt(prompt), m_sValue(value) {
  // Nothing here depends on virtual hooks or later settings, so the controls can be made at once.
  auto* pPrompt = new QLabel(this);
  vSetDlgCtrlId(pPrompt, kIdPrompt);
  pPrompt->setTextFormat(Qt::PlainText);
  auto* pValue = new QLineEdit(this);
  vSetDlgCtrlId(pValue, kIdValue);
  pValue->setMinimumWidth(260);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pPrompt);
  pLayout->addWidget(pValue);
  auto* pButtons = new QHBoxLayout;
  pButtons->addStretch(1);
  pButtons->addWidget(pAddButton(IDOK, sStandardButtonText(IDOK)));
  pButtons->addWidget(pAddButton(IDCANCEL, sStandardButtonText(IDCANCEL)));
  pLayout->addLayout(pButtons);
}

int CRInputDlg::DoModal() {
  CRQuestion question;
  question.sCaption = m_sCaption;
  question.sText = m_sPrompt;
  question.buttons = {IDOK, IDCANCEL};
  // Where nobody can answer, the result is Cancel and m_sValue keeps what the caller passed in.
  question.nDefault = IDCANCEL;
  question.bHasValue = true;
  question.sValue = m_sValue;
  const int nAnswer = nAskQuestion(question);
  if (nAnswer == kAskOnScreen) return CRDialog::DoModal();
  // Any answer other than OK leaves the value as it was.
  if (nAnswer == IDOK) m_sValue = question.sValue;
  return nAnswer;
}

BOOL CRInputDlg::OnInitDialog() {
  SetWindowText(m_sCaption);
  // Caption and prompt are set here; the value reaches its field through DoDataExchange.
  SetDlgItemText(kIdPrompt, m_sPrompt);
  CRDialog::OnInitDialog();
  return TRUE;
}

void CRInputDlg::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, kIdValue, m_sValue); }
