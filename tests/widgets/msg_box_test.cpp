/*
 * Checks the message box, the flag box and the input dialog along two routes. With
 * CRScriptedMessages as the service, answers come from a queue and each question is recorded. With
 * COnScreen the dialogs run themselves, and a CRScriptedDialogs script reads their controls and
 * presses a button. The message service is one shared pointer, so whoever replaces it has to put
 * the old one back.
 */
#include "widgets/msg_box.h"

#include <QLabel>

#include "widgets_fixture.h"

namespace {

constexpr UINT kYesToAllTemplate = 7001;
constexpr int kIdYesToAll = 1268;

class MsgBoxTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    // Names the buttons that boxes with this template offer, in this order; the records list their
    // answers in the same order.
    vRegisterMsgBoxTemplate(kYesToAllTemplate, {IDYES, kIdYesToAll, IDNO, IDCANCEL});
  }
};

TEST_F(MsgBoxTest, ScriptAnswersAndEveryQuestionIsRecorded) {
  CRScriptedMessages messages;
  messages.vQueueAnswer(kIdYesToAll);
  CRMsgBox box("Design truss T1?", "Design", MB_ICONQUESTION, kYesToAllTemplate);
  box.vAddButtonText(kIdYesToAll, "Yes to all");
  box.vSetDisableId(IDNO);
  // The template's own button answers with its id, not with OK or Cancel.
  EXPECT_EQ(box.DoModal(), kIdYesToAll);
  // Nothing queued: the box's Cancel answers.
  EXPECT_EQ(box.DoModal(), IDCANCEL);
  // ASSERT rather than EXPECT, because the next line indexes the records.
  ASSERT_EQ(messages.Records().size(), 2u);
  const CRMessageRecord& r = messages.Records()[0];
  EXPECT_EQ(r.sText, "Design truss T1?");
  EXPECT_EQ(r.sCaption, "Design");
  EXPECT_EQ(r.nAnswer, kIdYesToAll);
  // The disabled button is not among the answers offered.
  EXPECT_EQ(r.buttons, (std::vector<int>{IDYES, kIdYesToAll, IDCANCEL}));
}

TEST_F(MsgBoxTest, FlagBoxCheckStateGoesInAndComesBack) {
  CRScriptedMessages messages;
  // The second argument is the check state that comes back with the answer. The next answer is
  // queued without one.
  messages.vQueueAnswer(IDYES, 1);
  messages.vQueueAnswer(IDNO);
  CRFlagMsgBox box("Replace?", "Files", "Same answer for all files", MB_ICONWARNING);
  EXPECT_EQ(box.DoModal(), IDYES);
  EXPECT_EQ(box.m_nCheck, 1);
  // Shown again with the previous answer handed back, an answer without a check keeps it.
  EXPECT_EQ(box.DoModal(), IDNO);
  EXPECT_EQ(box.m_nCheck, 1);
  // The record shows that the 1 from the first answer was handed in again.
  EXPECT_EQ(messages.Records()[1].nCheck, 1);
}

TEST_F(MsgBoxTest, InputDialogTakesTheValueOnlyOnOk) {
  CRScriptedMessages messages;
  // A queued input counts as OK with that text; the IDCANCEL queued after it leaves "Garage" in
  // place.
  messages.vQueueInput("Garage");
  messages.vQueueAnswer(IDCANCEL);
  CRInputDlg dlg("Name", "Name of the layer:", "House");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_sValue, "Garage");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_sValue, "Garage");
  EXPECT_EQ(messages.Records()[0].sText, "Name of the layer:");
  EXPECT_EQ(messages.Records()[0].sValue, "Garage");
}

TEST_F(MsgBoxTest, WithoutAnyServiceTheDefaultAnswers) {
  // Set returns the service it replaces, which is put back by hand at the end. The checks in
  // between are EXPECTs, since a failed ASSERT would return early and leave later tests without a
  // service.
  CRMessageService* pOld = TRService<CRMessageService>::Set(nullptr);
  CRInputDlg dlg("Name", "Name:", "House");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_sValue, "House");
  TRService<CRMessageService>::Set(pOld);
}

// The service that lets the dialogs show themselves, as the program's does.
class COnScreen : public CRMessageService {
 public:
  // Installs itself and keeps the previous service for the destructor. Objects like this must end
  // in reverse order of their creation, or an old pointer is put back.
  COnScreen() : m_pOld(TRService<CRMessageService>::Set(this)) {}
  ~COnScreen() override { TRService<CRMessageService>::Set(m_pOld); }
  // The boxes in the tests below end with the button their script presses, not with this default.
  int nAsk(UINT, const CString&, UINT nType, const CString&) override { return nDefaultAnswer(nType); }

 private:
  CRMessageService* m_pOld;
};

TEST_F(MsgBoxTest, OnScreenTheBoxShowsIconTextsAndEndsWithTheButtonsId) {
  COnScreen service;
  // Of the three styles only MB_ICONERROR shows an icon; 0 and 99 leave it hidden.
  for (UINT nStyle : {0u, static_cast<UINT>(MB_ICONERROR), 99u}) {
    CRScriptedDialogs script;
    // Capturing the loop's nStyle by reference works because the script runs inside DoModal,
    // within the same pass.
    script.vQueue([&](CDialog& dlg) {
      EXPECT_EQ(dlg.GetDlgItemText(CRMsgBox::kIdMessage), "Text");
      EXPECT_EQ(dlg.GetDlgItem(CRMsgBox::kIdIcon)->isHidden(), nStyle != MB_ICONERROR) << nStyle;
      EXPECT_EQ(dlg.GetDlgItemText(kIdYesToAll), "Yes to all");
      EXPECT_FALSE(dlg.GetDlgItem(IDNO)->isEnabled());
      dlg.OnCommand(kIdYesToAll);
    });
    CRMsgBox box("Text", "Caption", nStyle, kYesToAllTemplate);
    box.vAddButtonText(kIdYesToAll, "Yes to all");
    box.vSetDisableId(IDNO);
    EXPECT_EQ(box.DoModal(), kIdYesToAll);
  }
}

TEST_F(MsgBoxTest, OnScreenTheFlagBoxReadsItsCheckBox) {
  COnScreen service;
  CRScriptedDialogs script;
  // The box opens checked from m_nCheck. The state is read back even though No closes it, so
  // m_nCheck ends as 0.
  script.vQueue([](CDialog& dlg) {
    EXPECT_EQ(nGetCheck(dlg.GetDlgItem(CRFlagMsgBox::kIdCheck)), 1);
    vSetCheck(dlg.GetDlgItem(CRFlagMsgBox::kIdCheck), 0);
    dlg.OnCommand(IDNO);
  });
  // Scripts are used up in the order queued: this one serves the input dialog, whose typed text is
  // dropped on Cancel.
  script.vQueue([](CDialog& dlg) {
    dlg.SetDlgItemText(CRInputDlg::kIdValue, "typed");
    dlg.OnCommand(IDCANCEL);
  });
  CRFlagMsgBox box("Replace?", "Files", "Same answer for all files", MB_ICONWARNING);
  box.m_nCheck = 1;
  EXPECT_EQ(box.DoModal(), IDNO);
  EXPECT_EQ(box.m_nCheck, 0);
  CRInputDlg input("Name", "Name:", "House");
  EXPECT_EQ(input.DoModal(), IDCANCEL);
  EXPECT_EQ(input.m_sValue, "House");
}

}  // namespace
