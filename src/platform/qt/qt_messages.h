// Message boxes on the screen: the message service of the running program.
#pragma once

#include <memory>

#include "platform/messages.h"

#include <QMessageBox>
class QWidget;

// The caption of a box when the caller gives none.
inline constexpr const char* kProgramCaption = "Tegvald Viewer";

// Shows questions as modal Qt message boxes. Installs itself while it lives and
// puts the previous service back when it ends. Where nobody can answer (no
// application object, or an off-screen platform), the text goes to standard
// error and the box's default button answers.
class CRQtMessages : public CRMessageService {
 public:
  CRQtMessages();
  ~CRQtMessages() override;
  CRQtMessages(const CRQtMessages&) = delete;
  CRQtMessages& operator=(const CRQtMessages&) = delete;
  int nAsk(UINT nStringId, const CString& text, UINT nType, const CString& caption) override;
  // The dialog shows itself where somebody can answer; elsewhere the question
  // goes to standard error and the default answers.
  int nAskQuestion(CRQuestion& question) override;

 private:
  CRMessageService* m_pPrevious;
};

// The box for a question: buttons, icon and default button of nType; the text is
// shown as plain text; the caption is the program's unless one is given.
std::unique_ptr<QMessageBox> pCreateMessageBox(const CString& text, UINT nType, const CString& caption,
                                               QWidget* pParent = nullptr);

// Whether a person can answer on a screen: an application object on a real
// display (not the off-screen or minimal platform).
bool bCanAskSomebody();

// The icon of a box's type (MB_ICONERROR ...); NoIcon for none.
QMessageBox::Icon eIconOfType(UINT nType);

// The answer (IDOK, IDYES ...) that a button of such a box stands for; 0 for none.
int nAnswerOfButton(int nStandardButton);
