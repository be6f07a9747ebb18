// Message boxes and questions.
//
// One entry point, by catalogue id or by text, with the button set. What
// answers is the installed message service: the Qt one in the program, a
// scripted one (answers queued in advance, every question recorded) in tests
// and batch runs. Without any service installed, questions get their default
// answer and nothing is shown.
#pragma once

#include <deque>
#include <vector>
#include "platform/service.h"

#include "platform/tstring.h"

// Button sets, icons and default buttons (combine with |).
enum : UINT {
  MB_OK = 0x0000,
  MB_OKCANCEL = 0x0001,
  MB_ABORTRETRYIGNORE = 0x0002,
  MB_YESNOCANCEL = 0x0003,
  MB_YESNO = 0x0004,
  MB_RETRYCANCEL = 0x0005,
  MB_ICONERROR = 0x0010,
  MB_ICONQUESTION = 0x0020,
  MB_ICONWARNING = 0x0030,
  MB_ICONINFORMATION = 0x0040,
  MB_DEFBUTTON1 = 0x0000,
  MB_DEFBUTTON2 = 0x0100,
  MB_DEFBUTTON3 = 0x0200,
};

// Answers.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };
// The "yes to all" button of the questions that go mark by mark.
inline constexpr int kIdYesToAll = 1268;

// Shows catalogue text nStringId (its text is the message) and answers the button chosen.
int nMessageBox(UINT nStringId, UINT nType = MB_OK);
// The same with a detail after the catalogue text (a blank line between them):
// what went wrong, where the catalogue text says only that it did.
int nMessageBoxDetail(UINT nStringId, const CString& sDetail, UINT nType = MB_OK);
// Shows a text that the caller formatted.
int nMessageBoxText(const CString& text, UINT nType = MB_OK, const CString& caption = CString());

// The answer a box gives when nobody can be asked: its default button.
int nDefaultAnswer(UINT nType);

// A question of one of the program's own message dialogs: buttons of its own
// (answered by their control ids), a check box, or a typed value.
struct CRQuestion {
  CString sCaption;
  CString sText;
  UINT nIcon = 0;            // MB_ICONERROR ... MB_ICONINFORMATION, 0 for none
  std::vector<int> buttons;  // the ids of the buttons that end it
  int nDefault = IDCANCEL;   // the answer when nobody can be asked
  bool bHasCheck = false;    // a check box, whose state goes in and comes back
  CString sCheckText;
  int nCheck = 0;
  bool bHasValue = false;  // a typed value, which goes in and comes back on IDOK
  CString sValue;
};

// What a service answers when the dialog itself is to ask the user on the screen.
inline constexpr int kAskOnScreen = -1;

struct CRMessageRecord {
  UINT nStringId = 0;  // 0 when the text was given directly
  CString sText;
  UINT nType = MB_OK;
  int nAnswer = 0;
  CString sCaption;
  std::vector<int> buttons;  // of a program dialog's question
  int nCheck = 0;            // the check box state answered
  CString sValue;            // the value answered
};

// Who answers the questions: the shell's message boxes (the composition root
// installs them), a test's scripted answers; without one the default answers.
class CRMessageService {
 public:
  static constexpr const char* kServiceName = "messages <- message boxes";
  virtual ~CRMessageService() = default;
  virtual int nAsk(UINT nStringId, const CString& text, UINT nType, const CString& caption) = 0;
  // Answers a program dialog's question (filling its check state or value),
  // or kAskOnScreen when the dialog is to be shown.
  virtual int nAskQuestion(CRQuestion&) { return kAskOnScreen; }
};

// Asks through the installed service; without one, the default answer.
int nAskQuestion(CRQuestion& question);

// Answers from a queue filled in advance and records every question. When the
// queue is empty the default button answers. An answer may carry the state of
// a question's check box and, for an input dialog, the value typed.
class CRScriptedMessages : public CRMessageService {
 public:
  CRScriptedMessages();
  ~CRScriptedMessages() override;
  CRScriptedMessages(const CRScriptedMessages&) = delete;
  CRScriptedMessages& operator=(const CRScriptedMessages&) = delete;
  void vQueueAnswer(int nAnswer) { m_answers.push_back({nAnswer, -1, false, CString()}); }
  void vQueueAnswer(int nAnswer, int nCheck) { m_answers.push_back({nAnswer, nCheck, false, CString()}); }
  // An input dialog's OK with this value.
  void vQueueInput(const CString& value) { m_answers.push_back({IDOK, -1, true, value}); }
  int nAsk(UINT nStringId, const CString& text, UINT nType, const CString& caption) override;
  int nAskQuestion(CRQuestion& question) override;
  const std::vector<CRMessageRecord>& Records() const { return m_records; }
  void vClear() {
    m_records.clear();
    m_answers.clear();
  }

 private:
  struct Answer {
    int nAnswer;
    int nCheck;  // -1: the check box keeps its state
    bool bHasValue;
    CString sValue;
  };
  std::deque<Answer> m_answers;
  std::vector<CRMessageRecord> m_records;
  CRMessageService* m_pPrevious;
};
