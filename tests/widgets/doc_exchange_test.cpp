/*
 * Checks the functions that carry values between dialog controls and the settings of a project. A
 * CDataExchange built with false loads settings into the controls, and one built with true saves
 * the controls into the settings. Both directions find the control by its id and the setting by
 * its index. The tests put a value on one side, run one direction and read the other side. Refused
 * input shows up as an exception and a recorded message.
 */
#include "widgets/doc_exchange.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "document/common.h"
#include "document/vogdoc.h"
#include "platform/messages.h"
#include "support/qt_app.h"

namespace {

// Ids of the controls that exist. The tests use 4711 for a control that does not.
enum { kEdit = 1001, kCheck = 1002, kCombo = 1003 };

// A dialog with an edit field, a three-state check box and a combo box whose
// items carry the data 10, 20 and 30; and the project they exchange with.
class DocExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The layout hands the three controls to m_dialog as children, which deletes them. The raw
    // pointers below therefore own nothing.
    auto* layout = new QVBoxLayout(&m_dialog);
    m_pEdit = new QLineEdit;
    m_pCheck = new QCheckBox;
    m_pCheck->setTristate(true);
    m_pCombo = new QComboBox;
    for (int i = 1; i <= 3; ++i) m_pCombo->addItem(QString::number(i), 10 * i);
    layout->addWidget(m_pEdit);
    layout->addWidget(m_pCheck);
    layout->addWidget(m_pCombo);
    vSetDlgCtrlId(m_pEdit, kEdit);
    vSetDlgCtrlId(m_pCheck, kCheck);
    vSetDlgCtrlId(m_pCombo, kCombo);
  }
  CRCommon& Common() { return *m_doc.pGetCommon(); }

  QApplication& m_app = TestQtApp();  // before any widget
  QWidget m_dialog;
  QLineEdit* m_pEdit = nullptr;
  QCheckBox* m_pCheck = nullptr;
  QComboBox* m_pCombo = nullptr;
  CVogDoc m_doc;
  // Records message boxes instead of showing them, so the refusal test can count them and read
  // their text.
  CRScriptedMessages m_messages;
};

TEST_F(DocExchangeTest, ShortShowsTheSignedValueAndStoresTheTypedOne) {
  // A setting holds 16 bits and is read as signed, so 65535 comes back as -1.
  Common().vSetShort(100, 65535);
  CDataExchange load(&m_dialog, false);
  DDX_DocShort(&load, m_doc, kEdit, 100);
  EXPECT_EQ(m_pEdit->text(), "-1");

  m_pEdit->setText("1234");
  CDataExchange save(&m_dialog, true);
  DDX_DocShort(&save, m_doc, kEdit, 100);
  EXPECT_EQ(Common().nGetShort(100), 1234);
}

// Accepted are -32768 to 32767. 70000 and -32769 each lie outside, one on either side. Each
// refusal shows one message and throws before the setting is touched, and the final -32768 proves
// that the limit itself is allowed.
TEST_F(DocExchangeTest, ShortRefusesANumberThatDoesNotFit) {
  Common().vSetShort(100, 5);
  CDataExchange save(&m_dialog, true);
  for (const char* text : {"70000", "-32769"}) {
    m_pEdit->setText(text);
    EXPECT_THROW(DDX_DocShort(&save, m_doc, kEdit, 100), CUserException) << text;
    EXPECT_EQ(Common().nGetShort(100), 5) << text << ": the setting keeps its value";
  }
  ASSERT_EQ(m_messages.Records().size(), 2u);
  EXPECT_NE(m_messages.Records()[0].sText.Find("32767"), -1);
  m_pEdit->setText("-32768");
  DDX_DocShort(&save, m_doc, kEdit, 100);
  EXPECT_EQ(Common().nGetShort(100), -32768);
}

TEST_F(DocExchangeTest, CheckStatesIncludingIndeterminateRoundTrip) {
  for (int state : {0, 1, 2}) {
    Common().vSetShort(50, state);
    CDataExchange load(&m_dialog, false);
    DDX_DocCheck(&load, m_doc, kCheck, 50);
    // 9 is none of the three states. If the save did nothing, the 9 would remain and the
    // comparison would fail.
    Common().vSetShort(50, 9);
    CDataExchange save(&m_dialog, true);
    DDX_DocCheck(&save, m_doc, kCheck, 50);
    EXPECT_EQ(Common().nGetShort(50), state);
  }
}

TEST_F(DocExchangeTest, OnOffSettingFollowsTheCheckBox) {
  Common().vSetBool(3, 1);
  CDataExchange load(&m_dialog, false);
  DDX_DocBool(&load, m_doc, kCheck, 3);
  EXPECT_EQ(m_pCheck->checkState(), Qt::Checked);
  m_pCheck->setCheckState(Qt::Unchecked);
  CDataExchange save(&m_dialog, true);
  DDX_DocBool(&save, m_doc, kCheck, 3);
  EXPECT_EQ(Common().bGetBool(3), 0);
}

TEST_F(DocExchangeTest, ComboSelectionAndItemData) {
  Common().vSetShort(60, 2);
  CDataExchange load(&m_dialog, false);
  DDX_DocComboSel(&load, m_doc, kCombo, 60);
  EXPECT_EQ(m_pCombo->currentIndex(), 2);
  // No selection is stored as -1 and not skipped, so the old index 2 does not survive.
  m_pCombo->setCurrentIndex(-1);
  CDataExchange save(&m_dialog, true);
  DDX_DocComboSel(&save, m_doc, kCombo, 60);
  EXPECT_EQ(Common().nGetShort(60), -1);

  int data = 20;
  // The value is matched with the item's data and not with its position: 20 belongs to the second
  // item, index 1.
  DDX_ComboData(&load, kCombo, data);
  EXPECT_EQ(m_pCombo->currentIndex(), 1);
  data = 99;
  DDX_ComboData(&load, kCombo, data);
  EXPECT_EQ(m_pCombo->currentIndex(), -1) << "no item carries 99";
  // Nothing is selected at this point. Saving then overwrites the 99 with -1, so callers must
  // expect -1 as "none".
  DDX_ComboData(&save, kCombo, data);
  EXPECT_EQ(data, -1);
}

TEST_F(DocExchangeTest, MissingControlChangesNothing) {
  Common().vSetShort(100, 7);
  m_pEdit->setText("8");
  CDataExchange save(&m_dialog, true);
  // The edit field holds "8", but the id asked for does not exist. The call returns without an
  // exception and leaves the setting at 7. The combo variant below likewise leaves its variable at
  // 5.
  DDX_DocShort(&save, m_doc, 4711, 100);
  EXPECT_EQ(Common().nGetShort(100), 7);
  int data = 5;
  DDX_ComboData(&save, 4711, data);
  EXPECT_EQ(data, 5);
}

}  // namespace
