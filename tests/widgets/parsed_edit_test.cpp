#include "widgets/parsed_edit.h"

#include "model/units.h"
#include "platform/messages.h"
#include "widgets_fixture.h"

namespace {

// Counts the refusals of a field and the id they named.
struct CRefusals {
  explicit CRefusals(CParsedEdit& edit) {
    QObject::connect(&edit, &CParsedEdit::badInput, [this](int nId) {
      ++nCount;
      nLastId = nId;
    });
  }
  int count() const { return nCount; }
  int nCount = 0;
  int nLastId = 0;
};

struct CharCase {
  WORD nStyle;
  const char* pszText;  // already in the field
  char32_t ch;
  bool bAccepted;
};

class CharFilter : public ::testing::TestWithParam<CharCase> {};

TEST_P(CharFilter, AcceptsByClass) {
  const CharCase& c = GetParam();
  EXPECT_EQ(bAcceptChar(c.nStyle, c.pszText, c.ch), c.bAccepted)
      << "style " << std::hex << c.nStyle << " char " << static_cast<unsigned>(c.ch);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, CharFilter,
    ::testing::Values(
        // Signed real: digits, point and minus only; control characters always pass.
        CharCase{PS_REAL, "", U'7', true}, CharCase{PS_REAL, "", U'.', true}, CharCase{PS_REAL, "", U'-', true},
        CharCase{PS_REAL, "", U'a', false}, CharCase{PS_REAL, "", U',', false}, CharCase{PS_REAL, "", U'+', false},
        CharCase{PS_REAL, "", 8, true}, CharCase{PS_REAL, "", 3, true}, CharCase{PS_REAL, "", 22, true},
        // A field without a style accepts nothing.
        CharCase{0, "", U'1', false}, CharCase{0, "", 8, false},
        // File names: the point is an exception unless the style holds PS_POINT.
        CharCase{PS_FILENAME, "a", U'.', false}, CharCase{PS_FILENAME | PS_POINT, "a", U'.', true},
        CharCase{PS_FILENAME, "", U'x', true}, CharCase{PS_FILENAME, "", U'\\', false},
        CharCase{PS_FILENAME, "", U'?', false},
        // Paths take the backslash but not the colon or the star.
        CharCase{PS_PATH, "", U'\\', true}, CharCase{PS_PATH, "", U':', false}, CharCase{PS_PATH, "", U'*', false},
        // National letters are a class of their own.
        CharCase{PS_NATIONAL, "", U'\u00E4', true}, CharCase{PS_LETTERS, "", U'\u00E4', false},
        CharCase{PS_OTHER, "", U'\u00E9', true},
        // One slope sign at most.
        CharCase{PS_REAL_OR_SLOPE, "30", U'%', true}, CharCase{PS_REAL_OR_SLOPE, "30%", U'%', false},
        CharCase{PS_REAL_OR_SLOPE, "30%", U'/', false}, CharCase{PS_REAL_OR_SLOPE, "1/", U'%', false},
        CharCase{PS_REAL, "30", U'%', false}));

class ParsedEditTest : public WidgetsTest {
 protected:
  CParsedEdit m_edit;
};

TEST_F(ParsedEditTest, RefusedCharacterBeepsAndChangesNothing) {
  m_edit.vSetStyle(PS_REAL);
  vSetDlgCtrlId(&m_edit, 1694);
  m_edit.vSetText("2.4999", 1);
  CRefusals refused(m_edit);
  m_edit.vTypeChar(U'x');
  ASSERT_EQ(refused.count(), 1);
  EXPECT_EQ(refused.nLastId, 1694);
  EXPECT_EQ(m_edit.sGetText(), "2.5");
  // The untouched rounded text still stands for the raw one.
  EXPECT_DOUBLE_EQ(m_edit.dGetValue(), 2.4999);
}

TEST_F(ParsedEditTest, ShowsRoundedAndReadsRaw) {
  m_edit.vSetStyle(PS_REAL);
  m_edit.vSetText("2.4999", 1);
  EXPECT_EQ(m_edit.sGetText(), "2.5");
  EXPECT_DOUBLE_EQ(m_edit.dGetValue(), 2.4999);
  EXPECT_EQ(m_edit.sGetText(), "2.5");
  // Once the user types, the text as typed is what is read.
  m_edit.vTypeChar(U'1');
  EXPECT_DOUBLE_EQ(m_edit.dGetValue(), 2.51);
}

TEST_F(ParsedEditTest, SetValueDropsTrailingZeros) {
  m_edit.vSetStyle(PS_REAL);
  m_edit.vSetValue(2.5, 2);
  EXPECT_EQ(m_edit.sGetText(), "2.5");
  m_edit.vSetValue(2.0, 2);
  EXPECT_EQ(m_edit.sGetText(), "2");
  m_edit.vSetValue(-0.04, 1);
  EXPECT_DOUBLE_EQ(m_edit.dGetValue(), -0.04);
}

TEST_F(ParsedEditTest, EmptiedFieldReadsEmptyNotTheOldValue) {
  m_edit.vSetStyle(PS_REAL);
  m_edit.vSetText("2.4999", 1);
  m_edit.selectAll();
  m_edit.vTypeChar(8);
  double d = 7;
  EXPECT_FALSE(m_edit.bGetValue(d));
  EXPECT_EQ(d, 7);
  EXPECT_EQ(m_edit.dGetValue(), 0);
}

TEST_F(ParsedEditTest, DecimalCommaReadsAsPoint) {
  m_edit.vSetStyle(PS_REAL);
  // Pasting passes the filter; the comma is read as a point.
  m_edit.setText("12,5");
  EXPECT_DOUBLE_EQ(m_edit.dGetValue(), 12.5);
  EXPECT_EQ(m_edit.sGetText(), "12,5");
  m_edit.vUnformatText(1);
  EXPECT_EQ(m_edit.sGetText(), "12.5");
}

TEST_F(ParsedEditTest, SlopesBecomeDegreesWhenLeft) {
  struct Case {
    const char* pszTyped;
    const char* pszShown;
    bool bRefused;
  };
  for (const Case& c : {Case{"30%", "16.7", false}, Case{"1/2", "26.6", false}, Case{"/2", "26.6", false},
                        Case{"1/0", "1/0", true}, Case{"12.25", "12.25", false}}) {
    CParsedEdit edit;
    edit.vSetStyle(PS_REAL_OR_SLOPE);
    edit.vFormatText(0, 1, 0);
    edit.setText(c.pszTyped);
    CRefusals refused(edit);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(&edit, &out);
    EXPECT_EQ(edit.sGetText(), c.pszShown) << c.pszTyped;
    EXPECT_EQ(refused.count(), c.bRefused ? 1 : 0) << c.pszTyped;
  }
}

TEST_F(ParsedEditTest, SpinStepsWithinRange) {
  struct Case {
    const char* pszText;
    int nRequest;
    const char* pszAfter;
    bool bRefused;
  };
  for (const Case& c :
       {Case{"5", 0, "6", false}, Case{"5", 1, "4", false}, Case{"32767", 0, "32767", true}, Case{"0", 1, "0", true},
        Case{"2.5", 0, "2.5", true}, Case{"-3", 0, "-3", true}, Case{"5", 7, "5", false}}) {
    CParsedEdit edit;
    edit.vSetStyle(PS_UINT);
    edit.setText(c.pszText);
    CRefusals refused(edit);
    edit.OnVScroll(c.nRequest);
    EXPECT_EQ(edit.sGetText(), c.pszAfter) << c.pszText << " request " << c.nRequest;
    EXPECT_EQ(refused.count(), c.bRefused ? 1 : 0) << c.pszText << " request " << c.nRequest;
  }
}

TEST_F(ParsedEditTest, ConvertsThroughTheUnitSettings) {
  CRUnit unit;
  // The dead-load converter in its first unit shows a thousandth of the internal value.
  unit.vSetUnit(0, 0);
  const double dShown = unit.dConvert(0, 2500, TRUE);
  ASSERT_DOUBLE_EQ(dShown, 2.5);
  m_edit.vSetStyle(PS_REAL);
  m_edit.vSetUnit(&unit, 0);
  m_edit.vSetValue(2500, 3);
  EXPECT_DOUBLE_EQ(dTextToDouble(m_edit.sGetText().c_str()), dShown);
  EXPECT_NEAR(m_edit.dGetValue(), 2500, 1e-9);
}

// A dialog with one real field checked for a range.
class CRangeDlg : public CRDialog {
 public:
  CRangeDlg() : m_pField(new CParsedEdit(this)) { vSetDlgCtrlId(m_pField, 1000); }
  double m_dValue = 10;
  double m_dSetting = 10;  // what OK writes
  CParsedEdit* m_pField;

 protected:
  void OnOK() override {
    if (!UpdateData(TRUE)) return;
    m_dSetting = m_dValue;
    EndDialog(IDOK);
  }
  void DoDataExchange(CDataExchange* pDX) override {
    m_pField->bSubclassEdit(1000, this, PS_REAL);
    m_pField->vUnformatText(pDX->m_bSaveAndValidate);
    DDX_Text(pDX, 1000, m_dValue);
    DDV_MinMaxDouble(pDX, m_dValue, 0, 90);
    m_pField->vFormatText(pDX->m_bSaveAndValidate, 1, 0);
  }
};

TEST_F(ParsedEditTest, ValueOutOfRangeIsRefusedAndNothingWritten) {
  struct Case {
    const char* pszTyped;
    bool bAccepted;
    double dStored;
  };
  for (const Case& c : {Case{"45,25", true, 45.25}, Case{"90.5", false, 10}, Case{"-1", false, 10},
                        Case{"abc", false, 10}, Case{"90", true, 90}}) {
    CRScriptedMessages messages;
    CRScriptedDialogs script;
    script.vQueue([&](CDialog&) {});
    CRangeDlg dlg;
    dlg.bInitialize();
    EXPECT_EQ(dlg.m_pField->sGetText(), "10");
    dlg.m_pField->setText(c.pszTyped);
    dlg.OnCommand(IDOK);
    EXPECT_EQ(dlg.bIsOpen(), !c.bAccepted) << c.pszTyped;
    EXPECT_EQ(dlg.m_dSetting, c.dStored) << c.pszTyped;
    EXPECT_EQ(messages.Records().size(), c.bAccepted ? 0u : 1u) << c.pszTyped;
    // A refused value sends the user back to its field.
    if (!c.bAccepted) EXPECT_EQ(dlg.focusWidget(), dlg.m_pField) << c.pszTyped;
  }
}

TEST_F(ParsedEditTest, OverhangDialogReadsRawTexts) {
  CRScriptedDialogs script;
  script.vQueue([](CDialog& dlg) {
    // The shown text is rounded; the addition is typed with a comma.
    EXPECT_EQ(dlg.GetDlgItemText(CROverhangDlg::kIdOverhang), "512.3");
    dlg.SetDlgItemText(CROverhangDlg::kIdAddition, "20,5");
    dlg.OnCommand(IDOK);
  });
  CROverhangDlg dlg;
  dlg.m_sOverhang = "512.345000";
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_sOverhang, "512.345000");
  EXPECT_EQ(dlg.m_sAddition, "20.5");
  EXPECT_EQ(script.Captions().front(), "Overhang");
}

}  // namespace
