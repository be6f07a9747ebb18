/*
 * Routes message boxes and questions to the installed message service and supplies the default
 * answer when there is none. The box functions differ only in how they build the text; they all
 * end in nAskService. CRScriptedMessages installs itself as the service for its lifetime, answers
 * from its queue and records what was asked.
 */
#include "platform/messages.h"

#include "platform/resources.h"

namespace {

// The buttons of a button set, in the order they are shown.
std::vector<int> ButtonsOf(UINT nType) {
  // Only the low four bits choose the set, so icon and default-button bits may be present. Unknown
  // sets get a single OK, which means the list is never empty.
  switch (nType & 0x000F) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

int nAskService(UINT nStringId, const CString& text, UINT nType, const CString& caption) {
  CRMessageService* pService = TRService<CRMessageService>::Get();
  if (pService == nullptr) return nDefaultAnswer(nType);
  return pService->nAsk(nStringId, text, nType, caption);
}
}  // namespace

int nDefaultAnswer(UINT nType) {
  const std::vector<int> buttons = ButtonsOf(nType);
  // MB_YESNO | MB_DEFBUTTON2 is 0x0104: the index is 1 and the answer IDNO.
  const size_t nDefault = (nType & 0x0F00) >> 8;
  // A default button the set does not have falls back to the first one.
  return nDefault < buttons.size() ? buttons[nDefault] : buttons.front();
}

int nMessageBox(UINT nStringId, UINT nType) {
  const char* pszText = pszGetCatalogueText(nStringId);
  // A missing text still shows which message was meant.
  const CString text = pszText ? CString(pszText) : CString::Formatted("Message %u", nStringId);
  return nAskService(nStringId, text, nType, CString());
}

int nMessageBoxDetail(UINT nStringId, const CString& sDetail, UINT nType) {
  const char* pszText = pszGetCatalogueText(nStringId);
  CString text = pszText ? CString(pszText) : CString::Formatted("Message %u", nStringId);
  if (!sDetail.IsEmpty()) text += "\n\n" + sDetail;
  return nAskService(nStringId, text, nType, CString());
}

int nMessageBoxText(const CString& text, UINT nType, const CString& caption) {
  // Id 0 marks a text without a catalogue entry.
  return nAskService(0, text, nType, caption);
}

CRScriptedMessages::CRScriptedMessages() : m_pPrevious(TRService<CRMessageService>::Set(this)) {}

// Puts back the service found at construction, so nested objects must go in reverse order of their
// making.
CRScriptedMessages::~CRScriptedMessages() { TRService<CRMessageService>::Set(m_pPrevious); }

int CRScriptedMessages::nAsk(UINT nStringId, const CString& text, UINT nType, const CString& caption) {
  int nAnswer = nDefaultAnswer(nType);
  if (!m_answers.empty()) {
    // A queued answer is used as it stands, without a check that the box has such a button.
    nAnswer = m_answers.front().nAnswer;
    m_answers.pop_front();
  }
  CRMessageRecord record;
  record.nStringId = nStringId;
  record.sText = text;
  record.nType = nType;
  record.nAnswer = nAnswer;
  record.sCaption = caption;
  m_records.push_back(record);
  return nAnswer;
}

int CRScriptedMessages::nAskQuestion(CRQuestion& question) {
  int nAnswer = question.nDefault;
  if (!m_answers.empty()) {
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    nAnswer = answer.nAnswer;
    // A negative queued state leaves the check box as the caller set it.
    if (question.bHasCheck && answer.nCheck >= 0) question.nCheck = answer.nCheck;
    // The typed value is handed over only with IDOK; after any other answer the caller's value
    // stays.
    if (question.bHasValue && answer.bHasValue && nAnswer == IDOK) question.sValue = answer.sValue;
  }
  // Filled after the question was changed, so the record holds the check state and value as
  // answered.
  CRMessageRecord record;
  record.sText = question.sText;
  record.nType = question.nIcon;
  record.nAnswer = nAnswer;
  record.sCaption = question.sCaption;
  record.buttons = question.buttons;
  record.nCheck = question.nCheck;
  record.sValue = question.sValue;
  m_records.push_back(record);
  return nAnswer;
}

int nAskQuestion(CRQuestion& question) {
  CRMessageService* pService = TRService<CRMessageService>::Get();
  // The check state and value stay as the caller set them. With a service installed, the answer
  // may also be kAskOnScreen, which the caller has to handle.
  if (pService == nullptr) return question.nDefault;
  return pService->nAskQuestion(question);
}
