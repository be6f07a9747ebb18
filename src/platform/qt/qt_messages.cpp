/*
 * Turns Windows-style message box types into Qt message boxes and Qt's buttons back into answers.
 * A question first passes a check whether anybody can answer; if so, nAsk builds a box, runs it
 * modally and maps the pressed button back through the same table that chose the default button.
 * Otherwise the text goes to standard error and the default answer is returned at once, so the
 * caller never blocks.
 */
#include "platform/qt/qt_messages.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace {

// One row pairs a Qt button with its answer. The table is searched in both directions, so each
// button and each answer may stand in it once only.
struct ButtonAnswer {
  QMessageBox::StandardButton button;
  int nAnswer;
};
constexpr ButtonAnswer kButtons[] = {
    {QMessageBox::Ok, IDOK},       {QMessageBox::Cancel, IDCANCEL}, {QMessageBox::Abort, IDABORT},
    {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}, {QMessageBox::Yes, IDYES},
    {QMessageBox::No, IDNO},
};

QMessageBox::StandardButton ButtonOfAnswer(int nAnswer) {
  for (const ButtonAnswer& b : kButtons) {
    if (b.nAnswer == nAnswer) return b.button;
  }
  return QMessageBox::NoButton;
}

// Only the low four bits choose the buttons; the icon bits and the default-button bits above them
// are masked off first. An unlisted value falls back to a lone OK button.
QMessageBox::StandardButtons ButtonsOf(UINT nType) {
  switch (nType & 0x000F) {
    case MB_OKCANCEL:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_ABORTRETRYIGNORE:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MB_YESNOCANCEL:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
      return QMessageBox::Yes | QMessageBox::No;
    case MB_RETRYCANCEL:
      return QMessageBox::Retry | QMessageBox::Cancel;
    default:
      return QMessageBox::Ok;
  }
}

}  // namespace

QMessageBox::Icon eIconOfType(UINT nType) {
  switch (nType & 0x00F0) {
    case MB_ICONERROR:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONWARNING:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

namespace {}  // namespace

bool bCanAskSomebody() {
  // The cast gives null both without an application object and for one that is not a QApplication,
  // which message boxes need as they are widgets.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

std::unique_ptr<QMessageBox> pCreateMessageBox(const CString& text, UINT nType, const CString& caption,
                                               QWidget* pParent) {
  auto pBox = std::make_unique<QMessageBox>(pParent);
  pBox->setWindowTitle(QString::fromUtf8(caption.IsEmpty() ? kProgramCaption : caption.c_str()));
  // Messages may hold "<" or "&" (file names, comparisons): never read them as markup.
  pBox->setTextFormat(Qt::PlainText);
  pBox->setText(QString::fromUtf8(text.c_str()));
  pBox->setIcon(eIconOfType(nType));
  pBox->setStandardButtons(ButtonsOf(nType));
  // The default button is looked up among the buttons the box already has, so this must follow
  // setStandardButtons.
  pBox->setDefaultButton(ButtonOfAnswer(nDefaultAnswer(nType)));
  return pBox;
}

int nAnswerOfButton(int nStandardButton) {
  for (const ButtonAnswer& b : kButtons) {
    if (b.button == nStandardButton) return b.nAnswer;
  }
  return 0;
}

// Set hands back the service it replaces, which the destructor reinstalls; nested instances must
// therefore end in reverse order of their creation.
CRQtMessages::CRQtMessages() : m_pPrevious(TRService<CRMessageService>::Set(this)) {}

CRQtMessages::~CRQtMessages() { TRService<CRMessageService>::Set(m_pPrevious); }

int CRQtMessages::nAsk(UINT, const CString& text, UINT nType, const CString& caption) {
  if (!bCanAskSomebody()) {
    std::fprintf(stderr, "%s: %s\n", caption.IsEmpty() ? kProgramCaption : caption.c_str(), text.c_str());
    return nDefaultAnswer(nType);
  }
  std::unique_ptr<QMessageBox> pBox = pCreateMessageBox(text, nType, caption, QApplication::activeWindow());
  const int nAnswer = nAnswerOfButton(pBox->exec());
  // A box ended some other way (its parent closed, the application quitting) answers the default.
  return nAnswer != 0 ? nAnswer : nDefaultAnswer(nType);
}

int CRQtMessages::nAskQuestion(CRQuestion& question) {
  // No box is opened here: this value tells the caller to show its own dialog.
  if (bCanAskSomebody()) return kAskOnScreen;
  std::fprintf(stderr, "%s: %s\n", question.sCaption.IsEmpty() ? kProgramCaption : question.sCaption.c_str(),
               question.sText.c_str());
  return question.nDefault;
}
