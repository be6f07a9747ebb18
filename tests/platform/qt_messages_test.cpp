/*
 * Checks how Windows-style message box flags turn into a QMessageBox and how its buttons turn back
 * into answer ids. Most tests build a box and read its properties without showing it, so nothing
 * waits for a click. The last one goes through nMessageBoxText and checks which of two nested
 * message services answers.
 */
#include "platform/qt/qt_messages.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <QMessageBox>
#include <QPushButton>
#include "support/qt_app.h"

namespace qt_messages_test {

// Every test here needs the application object.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { TestQtApp(); }
};
const auto* const g_pQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

TEST(QtMessageBox, HasTheButtonsIconAndDefaultOfItsType) {
  struct Case {
    UINT nType;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
  };
  // The MB_DEFBUTTON flags count buttons in the order of the type's name: the third of
  // MB_YESNOCANCEL is Cancel, the second of MB_YESNO is No. Without such a flag the first button
  // is the default, as Abort in MB_ABORTRETRYIGNORE.
  const Case cases[] = {
      {MB_OK, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok},
      {MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2, QMessageBox::Ok | QMessageBox::Cancel,
       QMessageBox::Information, QMessageBox::Cancel},
      {MB_ABORTRETRYIGNORE | MB_ICONERROR, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
       QMessageBox::Critical, QMessageBox::Abort},
      {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
       QMessageBox::Question, QMessageBox::Cancel},
      {MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning,
       QMessageBox::No},
      {MB_RETRYCANCEL, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::NoIcon, QMessageBox::Retry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nType);
    std::unique_ptr<QMessageBox> pBox = pCreateMessageBox("Text", c.nType, CString());
    EXPECT_EQ(pBox->standardButtons(), c.buttons);
    EXPECT_EQ(pBox->icon(), c.icon);
    ASSERT_NE(pBox->defaultButton(), nullptr);
    EXPECT_EQ(pBox->standardButton(pBox->defaultButton()), c.defaultButton);
    // Every button answers what the caller expects of it.
    for (QAbstractButton* pButton : pBox->buttons()) {
      // 0 is what a button without an id answers, as Help does in the next test, so a caller could
      // not tell what was chosen.
      EXPECT_NE(nAnswerOfButton(pBox->standardButton(pButton)), 0);
    }
  }
}

TEST(QtMessageBox, ButtonsAnswerTheirIds) {
  EXPECT_EQ(nAnswerOfButton(QMessageBox::Ok), IDOK);
  EXPECT_EQ(nAnswerOfButton(QMessageBox::Cancel), IDCANCEL);
  EXPECT_EQ(nAnswerOfButton(QMessageBox::Abort), IDABORT);
  EXPECT_EQ(nAnswerOfButton(QMessageBox::Retry), IDRETRY);
  EXPECT_EQ(nAnswerOfButton(QMessageBox::Ignore), IDIGNORE);
  EXPECT_EQ(nAnswerOfButton(QMessageBox::Yes), IDYES);
  EXPECT_EQ(nAnswerOfButton(QMessageBox::No), IDNO);
  EXPECT_EQ(nAnswerOfButton(QMessageBox::Help), 0);
}

TEST(QtMessageBox, CaptionIsTheProgramsUnlessGivenAndTextIsPlain) {
  // Text with tags would be taken for rich text under Qt's automatic detection; the plain format
  // keeps the tags and the ampersand visible as typed. The empty caption selects the program's
  // title.
  std::unique_ptr<QMessageBox> pBox = pCreateMessageBox("Width <b>0</b> & more", MB_OK, CString());
  EXPECT_EQ(pBox->windowTitle(), QString("Tegvald Viewer"));
  EXPECT_EQ(pBox->textFormat(), Qt::PlainText);
  EXPECT_EQ(pBox->text(), QString("Width <b>0</b> & more"));
  EXPECT_EQ(pCreateMessageBox("Größe", MB_OK, "Prüfung")->windowTitle(), QString::fromUtf8("Prüfung"));
  EXPECT_EQ(pCreateMessageBox("Größe", MB_OK, CString())->text(), QString::fromUtf8("Größe"));
}

TEST(QtMessages, OffScreenAnswersTheDefaultWithoutBlockingAndRestoresThePreviousService) {
  // The expected default answer and the line on stderr apply to this platform only, so the test
  // stops at once on another one.
  ASSERT_EQ(QGuiApplication::platformName(), QString("offscreen"));
  // Created before CRQtMessages, this is the predecessor that must be back in service once the
  // inner block ends.
  CRScriptedMessages scripted;
  {
    CRQtMessages messages;
    testing::internal::CaptureStderr();
    // The second button of Yes/No is the default, hence IDNO.
    EXPECT_EQ(nMessageBoxText("Overwrite?", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Tegvald Viewer: Overwrite?\n");
    EXPECT_TRUE(scripted.Records().empty());
  }
  // The queued Yes differs from the default No, so IDYES proves that the scripted service
  // answered. Its single record is this second question.
  scripted.vQueueAnswer(IDYES);
  EXPECT_EQ(nMessageBoxText("Again?", MB_YESNO | MB_DEFBUTTON2), IDYES);
  EXPECT_EQ(scripted.Records().size(), 1u);
}

}  // namespace qt_messages_test
