// The BS 6399 wind calculator: the altitude and its factor kept in step, Sb
// from the table unless typed, a calculation without a number refused in the
// result field with OK disabled, a negative result confirmed before the
// settings take the values.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <cstdlib>

#include "dialogs/wind_calc_dlg.h"
#include "dialogs_support.h"
#include "loads/wind_settings.h"
#include "platform/resources.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

class WindCalcDlgTest : public DialogTest {
 protected:
  // The dialog writes to m_settings on OK, so m_settings is declared first and outlives it. The
  // project height of 10000 shows as 10 in the height field.
  WindCalcDlgTest() : m_dlg(m_settings, nullptr, 10000) { m_dlg.bInitialize(); }
  static void vType(CParsedEdit* p, const char* psz) {
    // setText from code does not emit editingFinished in Qt, so the helper emits it to make the
    // dialog take the text over.
    p->setText(QString(psz));
    emit p->editingFinished();
  }
  static double dShown(CParsedEdit* p) { return std::atof(p->sGetText().c_str()); }

  CRWindSettings m_settings;
  CWindCalcDlg m_dlg;
};

TEST_F(WindCalcDlgTest, OpensWithTheSettingsAndTheTableFactor) {
  EXPECT_NEAR(dShown(m_dlg.m_pHeight), 10, 1e-9) << "no height set: the project's";
  EXPECT_EQ(m_dlg.m_pBuildingType->count(), 5);
  EXPECT_EQ(m_dlg.m_pBuildingType->currentIndex(), 0) << "Kb 0.5";
  EXPECT_NEAR(dShown(m_dlg.m_pSb), 1.78, 1e-9) << "country at the sea, 10 m";
  EXPECT_FALSE(m_dlg.m_pSb->isEnabled());
  EXPECT_TRUE(m_dlg.m_pOk->isEnabled());
  EXPECT_EQ(m_dlg.m_pOk->text().toStdString(), "OK") << "the buttons say what they do";
  EXPECT_GT(m_dlg.m_fResult, 0);
}

TEST_F(WindCalcDlgTest, AltitudeAndSaKeepInStepUnlessUnlinked) {
  // The factor is 1 + 0.001 × altitude: 120 gives 1.12, and typing 1.05 leads back to 50.
  vType(m_dlg.m_pAltitude, "120");
  EXPECT_NEAR(dShown(m_dlg.m_pSa), 1.12, 1e-9);
  vType(m_dlg.m_pSa, "1.05");
  EXPECT_NEAR(dShown(m_dlg.m_pAltitude), 50, 1e-9);
  m_dlg.m_pSaFree->setChecked(true);
  // Linked, 300 would give 1.3; the factor keeping 1.05 shows that the link is cut.
  vType(m_dlg.m_pAltitude, "300");
  EXPECT_NEAR(dShown(m_dlg.m_pSa), 1.05, 1e-9);
}

TEST_F(WindCalcDlgTest, SbTypedDirectlyOrFromTheTable) {
  m_dlg.m_pSbDirect->setChecked(true);
  // setChecked from code emits toggled but not clicked, so the handler is called directly.
  m_dlg.vOnSbDirect();
  EXPECT_TRUE(m_dlg.m_pSb->isEnabled());
  vType(m_dlg.m_pSb, "2.5");
  EXPECT_NEAR(dShown(m_dlg.m_pSb), 2.5, 1e-9);
  m_dlg.m_pSbDirect->setChecked(false);
  m_dlg.vOnSbDirect();
  EXPECT_NEAR(dShown(m_dlg.m_pSb), 1.78, 1e-9);
  // Country, 5 km from the sea, 7.5 m high.
  vType(m_dlg.m_pSeaDist, "5");
  vType(m_dlg.m_pHeight, "7.5");
  // Both edits work the table again: more distance and less height bring Sb from 1.78 down to
  // 1.681.
  EXPECT_NEAR(dShown(m_dlg.m_pSb), 1.681, 1e-9);
}

TEST_F(WindCalcDlgTest, AResultWithoutANumberIsRefusedInPlace) {
  vType(m_dlg.m_pHeight, "0");
  EXPECT_EQ(m_dlg.m_pResult->sGetText(), CString(pszGetCatalogueText(CWindCalcDlg::kIdsNoResult)));
  EXPECT_FALSE(m_dlg.m_pOk->isEnabled());
  // The call goes round the disabled button, so the command itself must refuse as well.
  m_dlg.OnCommand(IDOK);
  EXPECT_TRUE(m_dlg.bIsOpen()) << "OK does nothing";
  EXPECT_FLOAT_EQ(m_settings.fHeight, -1) << "nothing applied";
  vType(m_dlg.m_pHeight, "8");
  EXPECT_TRUE(m_dlg.m_pOk->isEnabled());
}

TEST_F(WindCalcDlgTest, ANegativeResultIsConfirmedFirst) {
  vType(m_dlg.m_pHeight, "300");
  EXPECT_FLOAT_EQ(m_dlg.m_fResult, -1) << "the method does not apply";
  // The answer must be queued before OnCommand, which asks the question while it runs. IDNO leaves
  // the dialog open and the settings at -1.
  m_messages.vQueueAnswer(IDNO);
  m_dlg.OnCommand(IDOK);
  ASSERT_EQ(m_messages.Records().size(), 1u);
  EXPECT_EQ(m_messages.Records()[0].sText, CString("Windload result is negative. Do you wish to contine?"));
  EXPECT_TRUE(m_dlg.bIsOpen());
  EXPECT_FLOAT_EQ(m_settings.fHeight, -1);
  m_messages.vQueueAnswer(IDYES);
  m_dlg.OnCommand(IDOK);
  EXPECT_FALSE(m_dlg.bIsOpen());
  // The height is stored as typed, 300, and not scaled like the project's 10000.
  EXPECT_FLOAT_EQ(m_settings.fHeight, 300);
  EXPECT_FLOAT_EQ(m_settings.fSb, 2.12f);
}

}  // namespace
