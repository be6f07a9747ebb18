// The truss-macro dialog run by a script on macros that fulfil the contract:
// the list by mode, the value rows, browsing, empty values keeping OK
// disabled, refused values, the options written into the project and the
// chosen macro, Cancel, the guide steps' buttons, and the project record.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <memory>

#include "dialogs/truss_macro_dlg.h"
#include "dialogs_support.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "support/stored_fields.h"
#include "support/test_truss_macro.h"
#include "walls/macro_manager.h"
#include "widgets/spread.h"

namespace truss_macro_dlg_test {

using dlgtest::DialogTest;
using testmacro::CMacroLog;
using testmacro::CTestMacroRegistry;
using testmacro::CTestTrussMacro;

constexpr int kValue = CRTrussMacroDlg::kColValue;

class TrussMacroDlgTest : public DialogTest {
 protected:
  TrussMacroDlgTest() { CRTrussMacroDlg::m_nLastChosen = 0; }
  ~TrussMacroDlgTest() override {
    CRTrussMacroDlg::m_nLastChosen = 0;
    vForgetDocument(&m_doc);
  }
  static CRTrussMacroDlg& Dlg(CDialog& d) { return static_cast<CRTrussMacroDlg&>(d); }
  static std::vector<CString> Values(CRTrussMacroDlg& dlg) {
    std::vector<CString> out;
    for (int r = 1; r <= dlg.nGetRows(); ++r) out.push_back(dlg.Grid().sGetCellText(kValue, r));
    return out;
  }
  // Runs the dialog in the mode; answers its end code and takes the chosen macro.
  int nRun(int nMode, std::unique_ptr<CRTrussMacroBas>& pChosen, short nStep = 0, short nSteps = 0) {
    CRTrussMacroDlg dlg(&m_doc);
    dlg.vSetMode(nMode);
    dlg.vSetStep(nStep, nSteps);
    dlg.DoModal();
    pChosen.reset(dlg.pGetChosen());
    return dlg.nGetEndCode();
  }

  CMacroLog m_log;
};

using Strings = std::vector<CString>;

TEST_F(TrussMacroDlgTest, ShowsTheRowsBrowsesRoundTheListAndHandsOverTheChosenMacro) {
  CTestMacroRegistry registry(m_log, {{61001, 1, false}, {61002, 2, false}, {61003, 3, false}});
  m_doc.vSetCommonShort(3, 5);
  m_doc.vSetCommonShort(43, 2);  // indeterminate, left alone
  vThen([](CDialog& d) {
    CRTrussMacroDlg& dlg = Dlg(d);
    EXPECT_EQ(dlg.Macros().GetSize(), 3);
    EXPECT_EQ(dlg.nGetRows(), 3);
    EXPECT_EQ(dlg.Grid().Model().sGetText(CRTrussMacroDlg::kColLabel, 1), "Spacing");
    // -1 leaves the cell empty; a switched-off row locks its value and needs none.
    EXPECT_EQ(Values(dlg), (Strings{"600", "4000", ""}));
    EXPECT_TRUE(dlg.Grid().Model().bIsLocked(kValue, 3));
    EXPECT_TRUE(dlg.bButtonsEnabled());
    EXPECT_FALSE(Item<QCheckBox>(d, CRTrussMacroDlg::kIdValueMode)->isEnabled()) << "both layouts have 3 rows";
    EXPECT_EQ(Item<QCheckBox>(d, CRTrussMacroDlg::kIdKeep)->checkState(), Qt::PartiallyChecked);
    // A click never makes a three-state box indeterminate.
    QCheckBox* pKeep67 = Item<QCheckBox>(d, CRTrussMacroDlg::kIdKeep67);
    for (Qt::CheckState e : {Qt::Checked, Qt::Unchecked, Qt::Checked}) {
      pKeep67->click();
      EXPECT_EQ(pKeep67->checkState(), e);
    }
    // Browsing wraps from the first to the last and keeps what was typed.
    dlg.Grid().Model().vSetText(kValue, 1, "625");
    dlg.vScrollMacro(false);
    EXPECT_EQ(dlg.nGetChosenIndex(), 2);
    dlg.vScrollMacro(true);
    EXPECT_EQ(dlg.nGetChosenIndex(), 0);
    EXPECT_EQ(Values(dlg), (Strings{"625", "4000", ""}));
    dlg.vScrollMacro(true);
    // An emptied value disables OK until it is filled again.
    dlg.Grid().Model().vSetText(kValue, 2, "");
    EXPECT_FALSE(dlg.bButtonsEnabled());
    dlg.Grid().Model().vSetText(kValue, 2, "3000");
    EXPECT_TRUE(dlg.bButtonsEnabled());
    // Switching the extra row on unlocks its value, which must then be filled.
    dlg.vOnStateClick(3);
    EXPECT_FALSE(dlg.Grid().Model().bIsLocked(kValue, 3));
    EXPECT_FALSE(dlg.bButtonsEnabled());
    dlg.Grid().Model().vSetText(kValue, 3, "12.5");
    EXPECT_TRUE(dlg.bButtonsEnabled());
  });
  std::unique_ptr<CRTrussMacroBas> pChosen;
  EXPECT_EQ(nRun(0, pChosen), IDOK);
  ASSERT_NE(pChosen, nullptr);
  EXPECT_EQ(pChosen->nGetNameId(), 61002);
  std::vector<double> values;
  pChosen->vGetValues(values);
  EXPECT_EQ(values, (std::vector<double>{600, 3000, 12.5}));
  EXPECT_EQ(pChosen->m_nOption3, 5) << "copied from the settings";
  EXPECT_EQ(static_cast<CTestTrussMacro&>(*pChosen).nGetSwitch(3, 0), 1);
  EXPECT_EQ(CRTrussMacroDlg::m_nLastChosen, 1);
  EXPECT_EQ(nGetRememberedChoice(&m_doc, 1), 61002);
  EXPECT_EQ(m_log.nChosen, 1);
  EXPECT_EQ(m_log.nDeleted, 2) << "the other macros are deleted";
  EXPECT_EQ(m_doc.nGetCommonShort(43), 2) << "an untouched indeterminate box keeps its setting";
  EXPECT_EQ(m_doc.nGetCommonShort(67), 1);
}

TEST_F(TrussMacroDlgTest, RefusedValuesKeepTheDialogOpenAndCancelDeletesEveryMacro) {
  CTestMacroRegistry registry(m_log, {{61001, 1, false}, {61002, 2, false}});
  m_messages.vQueueAnswer(IDOK);
  vThen(
      [this](CDialog& d) {
        CRTrussMacroDlg& dlg = Dlg(d);
        dlg.Grid().Model().vSetText(kValue, 1, "0");
        d.OnCommand(IDOK);
        EXPECT_TRUE(d.bIsOpen()) << "a spacing of 0 is refused";
        EXPECT_FALSE(dlg.bButtonsEnabled());
        EXPECT_EQ(m_log.nChosen, 0);
      },
      IDCANCEL);
  std::unique_ptr<CRTrussMacroBas> pChosen;
  EXPECT_EQ(nRun(0, pChosen), IDCANCEL);
  EXPECT_EQ(pChosen, nullptr);
  EXPECT_EQ(m_log.nCancelled, 2);
  EXPECT_EQ(m_log.nDeleted, 2);
}

// The list and the buttons by mode: the standalone list leaves out the
// excluded macros, a guide step keeps them; the last guide step's Next
// reads Finish and Finish is hidden; without any macro nothing can be chosen.
TEST_F(TrussMacroDlgTest, TheModeDecidesTheListAndTheButtons) {
  struct Case {
    const char* pszWhat;
    int nMode;
    short nStep;
    short nSteps;
    bool bRegistry;
    int nMacros;
    bool bFinishShown;
  };
  const Case cases[] = {
      {"standalone", 0, 0, 0, true, 1, false},
      {"floor guide, step 2 of 3", 4, 2, 3, true, 2, true},
      {"floor guide, last step", 4, 3, 3, true, 2, false},
      {"no registry", 0, 0, 0, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    std::unique_ptr<CTestMacroRegistry> pRegistry;
    if (c.bRegistry)
      pRegistry = std::make_unique<CTestMacroRegistry>(
          m_log, std::vector<CTestMacroRegistry::CEntry>{{61001, 1, true}, {61002, 2, false}});
    vThen(
        [&c](CDialog& d) {
          CRTrussMacroDlg& dlg = Dlg(d);
          EXPECT_EQ(dlg.Macros().GetSize(), c.nMacros);
          if (c.nMode == 4) {
            EXPECT_EQ(Item<QAbstractButton>(d, kIdGuideFinish)->isVisibleTo(&d), c.bFinishShown);
            EXPECT_EQ(Item<QAbstractButton>(d, kIdGuideNext)->text(),
                      Item<QAbstractButton>(d, c.bFinishShown ? kIdGuideNext : kIdGuideFinish)->text());
          }
          if (c.nMacros == 0) {
            EXPECT_FALSE(dlg.bButtonsEnabled());
          }
        },
        c.nMode == 4 ? static_cast<int>(kIdGuideNext) : static_cast<int>(IDOK));
    std::unique_ptr<CRTrussMacroBas> pChosen;
    const int nEnd = nRun(c.nMode, pChosen, c.nStep, c.nSteps);
    EXPECT_EQ(pChosen != nullptr, c.nMacros > 0);
    if (c.nMacros > 0) {
      EXPECT_EQ(nEnd, c.nMode == 4 ? static_cast<int>(kIdGuideNext) : static_cast<int>(IDOK));
    }
  }
}

// The project record through the dialog: a count, then each stored macro's
// own record (here the three values of its kind); read into the kinds'
// stored values and written back the same. Macros after the last record
// take the project's defaults.
TEST_F(TrussMacroDlgTest, TheProjectRecordHoldsEachMacrosOwnRecord) {
  CTestMacroRegistry registry(m_log, {{61001, 1, false}, {61002, 2, false}, {61003, 3, false}});
  m_doc.m_nVerToLoad = 466;
  const auto Record = [](std::vector<double> k1, std::vector<double> k2, std::vector<double> k3, int nCount) {
    CRStoredBytes b(466);
    b.U16(static_cast<WORD>(nCount));
    for (const auto* p : {&k1, &k2, &k3})
      if (nCount-- > 0)
        for (double d : *p) b.F64(d);
    return b.Bytes();
  };
  {
    CMemFile in(Record({625, 3600, -1}, {500, 2000, 1}, {}, 2));
    CArchive load(&in, CArchive::load);
    load.m_pDocument = &m_doc;
    CRTrussMacroDlg::vSerializeMacros(load);
  }
  EXPECT_EQ(m_log.stored[1], (std::vector<double>{625, 3600, -1}));
  EXPECT_EQ(m_log.stored[2], (std::vector<double>{500, 2000, 1}));
  EXPECT_EQ(m_log.stored[3], (std::vector<double>{600, 4000, -1})) << "no record: the defaults";
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &m_doc;
    CRTrussMacroDlg::vSerializeMacros(ar);
    ar.Close();
  }
  EXPECT_EQ(file.Detach(), Record({625, 3600, -1}, {500, 2000, 1}, {600, 4000, -1}, 3));
}

}  // namespace truss_macro_dlg_test
