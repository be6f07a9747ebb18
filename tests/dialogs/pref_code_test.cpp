// The design-code page and the truss preference sheet on hand-made code
// files: zone snow loads worked by hand, the code switch's side effects, the
// plate tolerance's minimum, agreement of trusses in truss mode, Cancel
// restoring the code, and the wind calculator's value taken back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "dialogs/prefs/change_code_dlg.h"
#include "dialogs/prefs/pref_code.h"
#include "dialogs/prefs/pref_sheet.h"
#include "dialogs/prefs/truss_pref.h"
#include "dialogs/wind_calc_dlg2.h"
#include "dialogs_support.h"
#include "document/project_data.h"
#include "document/undo.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "shell/current_doc.h"
#include "support/temp_folder.h"
#include "truss/code_data.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/host.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

constexpr const char* kDnFile =
    "[KBW]\nCodeNr=4\n[Code]\nName=DN\n[CodeLoads]\nSnow=0.75\nWind=0.5\n"
    "[SnowZone]\nDesc=Zone\nTextNr=4\nText_1=Zone 1,0.91\nText_2=Zone "
    "1a,1.0\nText_3=Broken\nText_4=Own,-1\nDefault=2\n";

class PrefCodeTest : public DialogTest {
 protected:
  PrefCodeTest() {
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    names.m_sSetupIni = CString((m_folder / "setup.ini").c_str());
    vSetAppIniNames(names);
    const CString sFolder = sStoredPath(CString(m_folder.Path().string())) + "\\";
    bWriteIniString("Directories", "SettingsDir", sFolder, names.m_sSetupIni);
    m_doc.pGetData()->m_sProjectDir = sFolder;
    m_folder.Write("code_DN.int", kDnFile);
    m_folder.Write("code_D4.int", "[KBW]\nCodeNr=13\n[Code]\nName=D4\n");
    m_folder.Write("code_UK.int", "[KBW]\nCodeNr=3\n[Code]\nName=UK\n");
    m_folder.Write("code_NS.int", "[KBW]\nCodeNr=2\n[Code]\nName=NS\n[CodeLoads]\nWind=0.4\n");
    m_folder.Write("code_ECGB.int",
                   "[KBW]\nCodeNr=102\n[Code]\nName=ECGB\nPlateStaticModel=1\n"
                   "[SnowZone]\nTextNr=2\nText_1=Zone 1,1\nText_2=Own,-1\nDefault=1\n");
    m_doc.m_nDesignCode = 4;
  }
  ~PrefCodeTest() override { vSetAppIniNames(m_saved); }

  std::unique_ptr<CRPrefCode> Open(bool bPreference = true) {
    auto p = std::make_unique<CRPrefCode>(m_doc);
    p->vSetPreferenceMode(bPreference);
    p->bInitialize();
    return p;
  }
  static void vPick(CRPrefCode& page, int nCode) {
    page.m_pCode->setCurrentIndex(page.m_pCode->findData(QVariant(static_cast<qlonglong>(nCode))));
    page.vApplyCodeLayout(true);
  }
  CRTruss* AddTruss(double dSnow) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(0, 0));
    p->pGetLoadSettings()->dSnowLoad = dSnow;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }

  CTempFolder m_folder;
  CRAppIniNames m_saved;
};

TEST_F(PrefCodeTest, ZoneSnowLoadsWorkedByHand) {
  auto page = Open();
  ASSERT_TRUE(page->bHasSnowZones());
  // The broken item is skipped: three zones.
  ASSERT_EQ(page->m_pSnowZone->count(), 3);
  // Code DN, zone 2 ("1a": c 0.65, e0 0.19, f 1.25), value 1.0, altitude 0:
  // 1.25 x max(0.65, 0.19 + 1.0 x (140/760)^2) x 1000 = 812.5.
  page->m_pAltitude->setText("0");
  EXPECT_NEAR(page->dGetZoneSnowLoad(2), 812.5, 1e-9);
  // At 1000 m: r = 1140/760 = 1.5, 1.25 x (0.19 + 2.25) x 1000 = 3050.
  page->m_pAltitude->setText("1000");
  EXPECT_NEAR(page->dGetZoneSnowLoad(2), 3050, 1e-9);
  EXPECT_EQ(page->dGetZoneSnowLoad(3), -1);
  // Code ECGB, value 1 at 250 m: max(1, 0.14 - 0.1 + 250/501) x 1000 = 1000.
  vPick(*page, 102);
  page->m_pAltitude->setText("250");
  EXPECT_NEAR(page->dGetZoneSnowLoad(1), 1000, 1e-9);
  page->m_pAltitude->setText("600");
  EXPECT_NEAR(page->dGetZoneSnowLoad(1), (0.04 + 600.0 / 501) * 1000, 1e-9);
}

TEST_F(PrefCodeTest, ZoneWithoutValueLeavesTheSnowLoadOpen) {
  auto page = Open();
  page->m_pCodeLoads->setChecked(true);
  page->m_pSnowZone->setCurrentIndex(0);
  page->vUpdateSnowLoad();
  EXPECT_FALSE(page->m_pSnow->isEnabled());
  page->m_pSnow->vSetText("2.5", 3);
  page->m_pSnowZone->setCurrentIndex(2);
  page->vUpdateSnowLoad();
  EXPECT_TRUE(page->m_pSnow->isEnabled());
  EXPECT_EQ(page->m_pSnow->sGetText(), "2.5");
}

TEST_F(PrefCodeTest, CodeD4OverDnClearsTheLastSystemSwitch) {
  auto page = Open();
  page->m_pLastSystem->setCheckState(Qt::Checked);
  vPick(*page, 13);
  EXPECT_EQ(m_doc.m_nDesignCode, 13);
  EXPECT_EQ(page->m_pLastSystem->checkState(), Qt::Unchecked);
  page->m_pLastSystem->setCheckState(Qt::Checked);
  vPick(*page, 13);
  EXPECT_EQ(page->m_pLastSystem->checkState(), Qt::Checked);
}

TEST_F(PrefCodeTest, CancelSetsTheFirstCodeBack) {
  m_doc.vSetCommonBool(7, 1);
  auto page = Open();
  vPick(*page, 2);
  EXPECT_EQ(m_doc.m_nDesignCode, 2);
  // The code's own wind load came with it (0.4 kN/m2 shown in kilonewtons).
  EXPECT_NEAR(page->m_pWind->dGetValue(), 0.4, 1e-9);
  page->OnCancel();
  EXPECT_EQ(m_doc.m_nDesignCode, 4);
  EXPECT_EQ(m_doc.bGetCommonBool(7), 1);
}

TEST_F(PrefCodeTest, PlateToleranceIsRaisedToTheCodesMinimum) {
  m_doc.m_nDesignCode = 3;
  m_doc.vSetCommonDouble(139, -1);
  CRTruss* pTruss = AddTruss(1000);
  // Each step from the value the step before left; a change from one
  // tolerance to another resets the designs, to or from none does not.
  struct Case {
    const char* pszTyped;
    double dStored;
    bool bReset;
  };
  const Case cases[] = {{"3", 5, false}, {"", -1, false}, {"7", 7, false}, {"5", 5, true}, {"5.005", 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszTyped);
    pTruss->m_nDesignStatus = 2;
    auto page = Open();
    page->m_pPlateTolerance->vSetText(c.pszTyped, 3);
    page->OnOK();
    EXPECT_DOUBLE_EQ(m_doc.dGetCommonDouble(139), c.dStored);
    EXPECT_EQ(pTruss->m_nDesignStatus, c.bReset ? 1 : 2);
  }
}

TEST_F(PrefCodeTest, BritishEurocodeFixesThePlateModel) {
  m_doc.m_nDesignCode = 102;
  auto page = Open();
  EXPECT_FALSE(page->m_pPlateModel->isHidden());
  EXPECT_EQ(page->m_pPlateModel->currentIndex(), 1);
  EXPECT_FALSE(page->m_pPlateModel->isEnabled());
}

TEST_F(PrefCodeTest, TrussModeShowsOnlyAgreedValues) {
  struct Case {
    double dThird;
    bool bShown;
  };
  for (const Case& c : {Case{1000.08, true}, Case{1000.2, false}}) {
    SCOPED_TRACE(c.dThird);
    std::vector<CRTruss*> trusses = {AddTruss(1000), AddTruss(1000.05), AddTruss(c.dThird)};
    CRPrefCode page(m_doc);
    page.vSetTrussLists(trusses, {});
    page.bInitialize();
    EXPECT_FALSE(page.m_pCode->isEnabled());
    EXPECT_EQ(page.m_pSnow->sGetText().IsEmpty(), !c.bShown);
    if (c.bShown) {
      EXPECT_NEAR(page.m_pSnow->dGetValue(), 1.0, 1e-9);
    }
    page.OnOK();
    // An empty field changes nothing; a shown one writes the first value within its tolerance.
    EXPECT_DOUBLE_EQ(trusses[2]->pGetLoadSettings()->dSnowLoad, c.bShown ? 1000 : 1000.2);
    EXPECT_DOUBLE_EQ(trusses[1]->pGetLoadSettings()->dSnowLoad, c.bShown ? 1000 : 1000.05);
    m_doc.pGetTrussAr()->RemoveAll();
    for (CRTruss* t : trusses) delete t;
  }
}

TEST_F(PrefCodeTest, WindCalculatorValueComesBackIntoTheField) {
  m_doc.m_nDesignCode = 2;
  auto page = Open();
  ASSERT_FALSE(page->m_pWindCalc->isHidden());
  float fResult = -1;
  vThen([&fResult](CDialog& d) {
    auto& dlg = static_cast<CWindCalcDlg2&>(d);
    dlg.m_pVb->setText("26");
    dlg.m_pHeight->setText("8");
    dlg.vCompute();
    fResult = dlg.m_fResult;
  });
  page->m_pWindCalc->click();
  ASSERT_GT(fResult, 0);
  EXPECT_NEAR(page->m_pWind->dGetValue(), fResult, 1e-3);
  page->OnOK();
  EXPECT_NEAR(m_doc.dGetCommonDouble(14), fResult * 1000, 1);
}

TEST_F(PrefCodeTest, SheetRunsThePageAndCancelDropsEverything) {
  vThen(
      [](CDialog& d) {
        auto& sheet = static_cast<CRTrussPref&>(d);
        // The drawing page, the design-code page, the pricing page, the
        // truss-mark page, the load and timber pages, outside floor mode the
        // main, hip, web-series, hip-rafter and valley pages, the infill page
        // and, outside floor mode, the stub page; then the top-hat, metal-web
        // joist and wall-panel pages (no floor-truss kind is active here).
        ASSERT_EQ(sheet.GetPageCount(), 16);
        ASSERT_EQ(sheet.GetPage(0), sheet.m_pPageDraw.get());
        ASSERT_EQ(sheet.GetPage(1), &sheet.m_pageCode);
        ASSERT_EQ(sheet.GetPage(2), sheet.m_pPagePricing.get());
        ASSERT_EQ(sheet.GetPage(3), sheet.m_pPageLittra.get());
        ASSERT_EQ(sheet.GetPage(4), sheet.m_pPageLoad.get());
        ASSERT_EQ(sheet.GetPage(5), sheet.m_pPageTimber.get());
        ASSERT_EQ(sheet.GetPage(6), sheet.m_pPageMain.get());
        ASSERT_EQ(sheet.GetPage(7), sheet.m_pPageHip.get());
        ASSERT_EQ(sheet.GetPage(8), sheet.m_pPageHip2.get());
        ASSERT_EQ(sheet.GetPage(9), sheet.m_pPageHipRaft.get());
        ASSERT_EQ(sheet.GetPage(10), sheet.m_pPageOnTop.get());
        ASSERT_EQ(sheet.GetPage(11), sheet.m_pPageInfill.get());
        ASSERT_EQ(sheet.GetPage(12), sheet.m_pPageStub.get());
        vPick(sheet.m_pageCode, 13);
      },
      IDCANCEL);
  CRTrussPref sheet(m_doc, CString("Truss preferences"));
  EXPECT_EQ(sheet.nDoModal(-1), IDCANCEL);
  EXPECT_EQ(sheet.m_nExitCode, CRPropPrefSheet::kExitCancel);
  EXPECT_EQ(m_doc.m_nDesignCode, 4);
}

TEST_F(PrefCodeTest, GuideModeButtonsCloseAsOkOrCancel) {
  struct Case {
    int nButton;
    int nExit;
    short nCode;
  };
  const Case cases[] = {{CRPropPrefSheet::kIdExtraOk, CRPropPrefSheet::kExitExtraOk, 13},
                        {CRPropPrefSheet::kIdExtraCancel, CRPropPrefSheet::kExitExtraCancel, 4},
                        {IDOK, CRPropPrefSheet::kExitOk, 13},
                        {CRTrussPref::kIdInputTool, CRTrussPref::kExitInputTool, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nButton);
    m_doc.m_nDesignCode = 4;
    vThen(
        [](CDialog& d) {
          auto& sheet = static_cast<CRTrussPref&>(d);
          ASSERT_NE(sheet.GetDlgItem(CRPropPrefSheet::kIdExtraOk), nullptr);
          ASSERT_NE(sheet.GetDlgItem(CRTrussPref::kIdInputTool), nullptr);
          // The guide starts on the first page, the drawing page.
          sheet.SetActivePage(sheet.GetPageIndex(&sheet.m_pageCode));
          vPick(sheet.m_pageCode, 13);
        },
        c.nButton);
    CRTrussPref sheet(m_doc, CString("Truss preferences"));
    sheet.m_bGuide = true;
    sheet.nDoModal(-1);
    EXPECT_EQ(sheet.m_nExitCode, c.nExit);
    EXPECT_EQ(m_doc.m_nDesignCode, c.nCode);
  }
}

// With another project current, the sheet shows and writes the project it was
// opened for: its code, its trusses (the apply-to-all button), its undo step.
TEST_F(PrefCodeTest, TheSheetWorksOnItsOwnProjectWhileAnotherIsCurrent) {
  const CRCurrentDocScope current(&m_doc);  // the other project is the active one
  CVogDoc own;
  own.pGetData()->m_sProjectDir = m_doc.pGetData()->m_sProjectDir;
  own.m_nDesignCode = 2;
  own.pGetTrussAr()->Add(new CRTruss(&own, CRTrussKind(0, 0)));
  const int nUndo = m_doc.m_pData->m_Undo.nGetCount();
  vThen([](CDialog& d) {
    auto& sheet = static_cast<CRTrussPref&>(d);
    EXPECT_NE(sheet.GetDlgItem(kIdApplyToAll), nullptr) << "the own project has a truss to apply to";
    sheet.SetActivePage(sheet.GetPageIndex(&sheet.m_pageCode));
    EXPECT_EQ(sheet.m_pageCode.m_pCode->currentData().toInt(), 2) << "the own project's code";
    vPick(sheet.m_pageCode, 13);
  });
  CRTrussPref sheet(own, CString("Truss preferences"));
  EXPECT_EQ(sheet.nDoModal(-1), IDOK);
  EXPECT_EQ(own.m_nDesignCode, 13);
  EXPECT_EQ(m_doc.m_nDesignCode, 4) << "the current project keeps its code";
  EXPECT_EQ(m_doc.m_pData->m_Undo.nGetCount(), nUndo) << "no undo step on the current project";
}

// The code change offers the codes for the project it was opened for.
TEST_F(PrefCodeTest, ChangeCodeAsksAboutItsOwnProjectWhileAnotherIsCurrent) {
  const CRCurrentDocScope current(&m_doc);  // the other project is the active one
  CVogDoc own;
  own.pGetData()->m_sProjectDir = m_doc.pGetData()->m_sProjectDir;
  own.m_nDesignCode = 13;
  CRChangeCodeDlg dlg(own);
  dlg.bInitialize();
  std::vector<int> offered;
  for (int i = 0; i < dlg.m_pCode->count(); ++i) offered.push_back(dlg.m_pCode->itemData(i).toInt());
  EXPECT_EQ(offered, (std::vector<int>{4, 102, 2, 3})) << "all but the own project's code 13";
  EXPECT_TRUE(dlg.m_pLabel->text().contains("D4"));
}

TEST_F(PrefCodeTest, ChangeCodeOffersTheOtherCodes) {
  m_folder.Write("code_FB.int", "[KBW]\nCodeNr=6\n[Code]\nName=FB\n");
  m_doc.m_nDesignCode = 2;
  CRChangeCodeDlg dlg(m_doc);
  dlg.bInitialize();
  std::vector<int> offered;
  for (int i = 0; i < dlg.m_pCode->count(); ++i) offered.push_back(dlg.m_pCode->itemData(i).toInt());
  // The project's own code and code 6 are never offered; the files come in name order.
  EXPECT_EQ(offered, (std::vector<int>{13, 4, 102, 3}));
  EXPECT_EQ(dlg.m_pCode->currentIndex(), 0);
  EXPECT_TRUE(dlg.m_pLabel->text().contains("NS"));
  EXPECT_FALSE(dlg.GetWindowText().Find("...") >= 0);
  dlg.OnCommand(IDOK);
  EXPECT_EQ(dlg.m_nCode, 13);
}

TEST_F(PrefCodeTest, ChangeCodeWithNothingToOfferGivesNone) {
  for (const char* psz : {"code_DN.int", "code_D4.int", "code_UK.int", "code_ECGB.int"})
    std::filesystem::remove(m_folder / psz);
  m_doc.m_nDesignCode = 2;
  CRChangeCodeDlg dlg(m_doc);
  dlg.bInitialize();
  EXPECT_EQ(dlg.m_pCode->count(), 0);
  dlg.OnCommand(IDOK);
  EXPECT_EQ(dlg.m_nCode, -1);
}

}  // namespace
