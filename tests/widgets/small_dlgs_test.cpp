/*
 * Runs the small dialogs without a user: a test queues a script or a button command in m_dialogs,
 * and DoModal hands the open dialog to it. The script reads and sets controls and sends commands;
 * afterwards the test reads the results from the dialog's members, the ini file or the project.
 * Scripts must be queued before DoModal. The deletion progress box is not modal, so its test sends
 * the command to it directly.
 */
#include "widgets/small_dlgs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "document/common.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "source_catalogue.h"
#include "widgets_fixture.h"

namespace {

class SmallDlgsTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    vLoadSourceCatalogue();
  }
  // The warning switch and the camera service are static and outlive a test, so both are reset
  // here; a test that left the warning off would silence it for the next one.
  void TearDown() override {
    CRChamferWarningDlg::vEnable(true);
    TRService<CRCameraScaleServices>::Set(nullptr);
    WidgetsTest::TearDown();
  }
  CRScriptedDialogs m_dialogs;
};

TEST_F(SmallDlgsTest, WarningIsSilencedByTheSwitchAndFormatsItsArgument) {
  CRChamferWarningDlg::vEnable(false);
  CRChamferWarningDlg off(48);
  // Switched off, the dialog answers IDOK without opening, so no script is queued for it and no
  // caption is recorded.
  EXPECT_EQ(off.DoModal(), IDOK);
  EXPECT_EQ(off.m_nSilence, 0);
  EXPECT_TRUE(m_dialogs.Captions().empty());

  CRChamferWarningDlg::vEnable(true);
  // The script runs only inside DoModal, so the members set further down are already in place when
  // it reads the message: T7 has replaced %s.
  m_dialogs.vQueue([](CDialog& d) {
    EXPECT_EQ(d.GetDlgItemText(CRChamferWarningDlg::kIdMessage), "Truss T7 is chamfered");
    EXPECT_FALSE(d.GetDlgItem(CRChamferWarningDlg::kIdIcon)->isVisibleTo(&d));  // kind 0: no icon
    vSetCheck(d.GetDlgItem(CRChamferWarningDlg::kIdSilence), 1);
    d.OnCommand(IDOK);
  });
  CRChamferWarningDlg on(0);
  on.m_sMessage = "Truss %s is chamfered";
  on.m_sArgument = "T7";
  EXPECT_EQ(on.DoModal(), IDOK);
  EXPECT_EQ(on.m_nSilence, 1);
  // A message that is no one-text format is shown as it stands.
  CRChamferWarningDlg odd(48);
  odd.m_sMessage = "100%d done";
  EXPECT_EQ(odd.sGetShownText(), "100%d done");
}

TEST_F(SmallDlgsTest, ConfirmationPerFileTellsYesNoAndYesToAll) {
  struct Case {
    int nButton;
    int nResult;
    int nAnswer;
    int nAll;
  };
  // No closes with IDOK just as Yes does, so a caller needs m_nAnswer to tell them apart; only
  // Cancel shows in the return value. Yes to All gives answer 1 and sets m_nAll too.
  const Case cases[] = {{IDOK, IDOK, 1, 0},
                        {CRConfDelDlg::kIdNo, IDOK, 0, 0},
                        {CRConfDelDlg::kIdYesToAll, IDOK, 1, 1},
                        {IDCANCEL, IDCANCEL, 0, 0}};
  for (const Case& c : cases) {
    m_dialogs.vQueueCommand(c.nButton);
    CRConfDelDlg dlg;
    dlg.m_nSingleFile = 0;
    EXPECT_EQ(dlg.DoModal(), c.nResult) << c.nButton;
    EXPECT_EQ(dlg.m_nAnswer, c.nAnswer) << c.nButton;
    EXPECT_EQ(dlg.m_nAll, c.nAll) << c.nButton;
  }
  // m_nSingleFile keeps its default here, and with it Yes to All cannot be chosen.
  m_dialogs.vQueue([](CDialog& d) {
    EXPECT_FALSE(d.GetDlgItem(CRConfDelDlg::kIdYesToAll)->isEnabled());
    d.OnCommand(IDOK);
  });
  CRConfDelDlg single;
  EXPECT_EQ(single.DoModal(), IDOK);
}

TEST_F(SmallDlgsTest, DeletionRefusesFoldersThatAreNotCompleteBeforeDeletingAnything) {
  // A folder must start at a root and name something below it. A lone root, a relative path
  // (C:jobs is relative to the drive's current folder) and one with a . or .. part are refused:
  // C:\a\..\b is out even though it leads to C:\b. Either slash will do, and a closing one is
  // accepted.
  const std::pair<const char*, bool> folders[] = {
      {"", false},        {"   ", false},        {"\\", false},           {"C:\\", false},
      {"C:", false},      {"C:jobs", false},     {"jobs\\old", false},    {"/", false},
      {"\\..\\", false},  {"C:\\.\\", false},    {"C:\\a\\..\\b", false}, {"C:\\Jobs\\Old", true},
      {"\\tmp\\x", true}, {"/home/u/tmp", true}, {"c:/jobs/", true},
  };
  for (const auto& [folder, bOk] : folders) EXPECT_EQ(CRDelDlg::bIsDeletableFolder(folder), bOk) << folder;

  CRScriptedMessages messages;
  m_dialogs.vQueue([](CDialog& d) {
    vSetCheck(d.GetDlgItem(CRDelDlg::kIdTemp), 0);
    vSetCheck(d.GetDlgItem(CRDelDlg::kIdFolder), 1);
    d.SetDlgItemText(CRDelDlg::kIdPath, "C:\\");
    d.OnCommand(IDOK);  // refused: the dialog stays open
    EXPECT_TRUE(d.bIsOpen());
    d.SetDlgItemText(CRDelDlg::kIdPath, "C:\\Jobs\\Old");
    d.OnCommand(IDOK);
  });
  CRDelDlg dlg;
  dlg.m_nMode = 0;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nChoice, 0);
  EXPECT_EQ(dlg.m_sPath, "C:\\Jobs\\Old");
  EXPECT_EQ(messages.Records().size(), 1u);

  // The project's temporary folder needs no folder typed. Each choice says
  // what it deletes.
  m_dialogs.vQueue([](CDialog& d) {
    EXPECT_FALSE(d.GetDlgItem(CRDelDlg::kIdPath)->isEnabled());
    EXPECT_FALSE(d.windowTitle().isEmpty());
    for (int nId : {CRDelDlg::kIdTemp, CRDelDlg::kIdFolder, CRDelDlg::kIdConfirm})
      EXPECT_FALSE(static_cast<QAbstractButton*>(d.GetDlgItem(nId))->text().isEmpty()) << nId;
    d.OnCommand(IDOK);
  });
  CRDelDlg temp;
  EXPECT_EQ(temp.DoModal(), IDOK);
  EXPECT_EQ(temp.m_nChoice, 1);
}

TEST_F(SmallDlgsTest, DeletionProgressCancelOnlyAsks) {
  CRDelProc box;
  ASSERT_TRUE(box.Create());
  box.vSetText("C:\\Jobs\\a.vgp");
  EXPECT_EQ(box.GetDlgItemText(CRDelProc::kIdText), "C:\\Jobs\\a.vgp");
  // Cancel only raises a flag and the box stays on screen; whoever shows it has to look at
  // m_bCancelRequested and close the box.
  box.OnCommand(IDCANCEL);
  EXPECT_TRUE(box.m_bCancelRequested);
  EXPECT_TRUE(box.isVisible());
  box.close();
}

TEST_F(SmallDlgsTest, CameraStartsLandscapeForWideAreasAndHonoursTheStoredOutput) {
  // Answers 50 for landscape and 20 for portrait, so the scale shown tells which orientation was
  // asked for, and notes the requests in order.
  class CAskedScales : public CRCameraScaleServices {
   public:
    int nProposeScale(const CGRect&, int nOrientation) override {
      asked.push_back(nOrientation);
      return nOrientation == 1 ? 50 : 20;
    }
    std::vector<int> asked;
  } views;
  std::vector<int>& asked = views.asked;
  const TRServiceScope<CRCameraScaleServices> scope(&views);
  bWriteIniInt("Printer", "CameraOutput", 1, sIni().c_str());
  // The area is 2000 wide and 1000 high, so the dialog opens in landscape with scale 50. The
  // stored output 1 is the file, for which the scale field is disabled.
  m_dialogs.vQueue([](CDialog& d) {
    EXPECT_EQ(nGetCheck(d.GetDlgItem(CRCameraDlg::kIdLandscape)), 1);
    EXPECT_EQ(d.GetDlgItemText(CRCameraDlg::kIdScale), "50");
    EXPECT_FALSE(d.GetDlgItem(CRCameraDlg::kIdScale)->isEnabled());
    vSetCheck(d.GetDlgItem(CRCameraDlg::kIdOutputFile), 0);
    vSetCheck(d.GetDlgItem(CRCameraDlg::kIdOutputPrinter), 1);
    // The checks are set first and the command a click would send comes after, so the dialog finds
    // the new state when it reacts.
    d.OnCommand(CRCameraDlg::kIdOutputPrinter);
    EXPECT_TRUE(d.GetDlgItem(CRCameraDlg::kIdScale)->isEnabled());
    vSetCheck(d.GetDlgItem(CRCameraDlg::kIdLandscape), 0);
    vSetCheck(d.GetDlgItem(CRCameraDlg::kIdPortrait), 1);
    d.OnCommand(CRCameraDlg::kIdPortrait);
    EXPECT_EQ(d.GetDlgItemText(CRCameraDlg::kIdScale), "20");
    d.OnCommand(IDOK);
  });
  CRCameraDlg dlg;
  dlg.m_area = CGRect(0, 1000, 2000, 0);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nOrientation, 0);
  EXPECT_EQ(dlg.m_nScale, 20);
  // One request at opening and one for the change to portrait; the change of output asks for no
  // new scale.
  EXPECT_EQ(asked, (std::vector<int>{1, 0}));
  EXPECT_EQ(sIniValue("Printer", "CameraOutput"), "0");
}

// A stored output that is neither printer nor file chooses the printer; the
// two outputs exclude each other, so OK always stores one of them.
TEST_F(SmallDlgsTest, CameraAlwaysHasExactlyOneOutput) {
  bWriteIniInt("Printer", "CameraOutput", 7, sIni().c_str());
  m_dialogs.vQueue([](CDialog& d) {
    QWidget* pPrinter = d.GetDlgItem(CRCameraDlg::kIdOutputPrinter);
    QWidget* pFile = d.GetDlgItem(CRCameraDlg::kIdOutputFile);
    EXPECT_EQ(nGetCheck(pPrinter), 1);
    EXPECT_EQ(nGetCheck(pFile), 0);
    EXPECT_TRUE(d.GetDlgItem(CRCameraDlg::kIdScale)->isEnabled());
    // Only the file is checked here; clearing the printer is left to the dialog's handling of the
    // command.
    vSetCheck(pFile, 1);
    d.OnCommand(CRCameraDlg::kIdOutputFile);
    EXPECT_EQ(nGetCheck(pPrinter), 0) << "choosing the file gives up the printer";
    EXPECT_FALSE(d.GetDlgItem(CRCameraDlg::kIdScale)->isEnabled());
    d.OnCommand(IDOK);
  });
  CRCameraDlg dlg;
  dlg.m_area = CGRect(0, 1000, 2000, 0);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nOutput, 1);
  EXPECT_EQ(sIniValue("Printer", "CameraOutput"), "1");
}

TEST_F(SmallDlgsTest, CountsOutsideTheirRangeAreRefused) {
  CRScriptedMessages messages;
  // A refused OK leaves the dialog open, so the same script can correct 40000 to 12 and press OK
  // again.
  m_dialogs.vQueue([](CDialog& d) {
    d.SetDlgItemText(CRRedrawDlg::kIdCount, "40000");
    d.OnCommand(IDOK);
    EXPECT_TRUE(d.bIsOpen());
    d.SetDlgItemText(CRRedrawDlg::kIdCount, "12");
    d.OnCommand(IDOK);
  });
  CRRedrawDlg redraw;
  EXPECT_EQ(redraw.DoModal(), IDOK);
  EXPECT_EQ(redraw.m_nCount, 12);
  m_dialogs.vQueue([](CDialog& d) {
    d.SetDlgItemText(CRUpdateDlg::kIdKind, "-1");
    d.OnCommand(IDOK);
  });
  CRUpdateDlg update;
  EXPECT_EQ(update.DoModal(), IDCANCEL);  // still refused when the script ends
}

TEST_F(SmallDlgsTest, SmallSpanStoresTheRealsEvenFromDisabledFields) {
  CRCommon common;
  common.vSetDouble(96, 1200.0);
  common.vSetDouble(97, 350.25);
  common.vSetShort(263, 1);
  m_dialogs.vQueue([](CDialog& d) {
    EXPECT_EQ(d.GetDlgItemText(CRSmallSpanDlg::kIdFirst), "1200");
    // The field shows one decimal, 350.25 as 350.3. The script leaves it alone, and the full
    // 350.25 must survive OK; reading the text back would store 350.3.
    EXPECT_EQ(d.GetDlgItemText(CRSmallSpanDlg::kIdSecond), "350.3");
    EXPECT_TRUE(d.GetDlgItem(CRSmallSpanDlg::kIdFirst)->isEnabled());
    static_cast<QAbstractButton*>(d.GetDlgItem(CRSmallSpanDlg::kIdCheck))->click();
    EXPECT_FALSE(d.GetDlgItem(CRSmallSpanDlg::kIdFirst)->isEnabled());
    // The field is disabled by now, yet its text still counts: 900 must reach setting 96.
    d.SetDlgItemText(CRSmallSpanDlg::kIdFirst, "900");
    d.OnCommand(IDOK);
  });
  CRSmallSpanDlg dlg(&common);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(common.nGetShort(263), 0);
  EXPECT_DOUBLE_EQ(common.dGetDouble(96), 900.0);
  EXPECT_DOUBLE_EQ(common.dGetDouble(97), 350.25);
}

TEST_F(SmallDlgsTest, EqualCantReadsTheUnroundedValues) {
  m_dialogs.vQueue([](CDialog& d) {
    EXPECT_EQ(d.GetDlgItemText(CREqualCantDlg::kIdSecond), "2.5");
    d.OnCommand(IDOK);
  });
  CREqualCantDlg dlg;
  dlg.m_sFirst = "12.34";
  // Shown as 2.5, but an untouched field must give back 2.456 at OK, not the rounded text.
  dlg.m_dSecond = 2.456;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_sFirst, "12.34");
  EXPECT_NEAR(dlg.m_dSecond, 2.456, 1e-9);
}

}  // namespace

namespace {

// The import choices are the importing project's common settings 273 to 275:
// OK writes them there and nowhere else.
TEST_F(SmallDlgsTest, ImportChoicesAreKeptInTheImportingProject) {
  CVogDoc importing;
  CVogDoc other;
  // Read before the dialog runs, so that a write into the wrong project shows as a difference.
  const int nOtherBefore[] = {other.nGetCommonShort(273), other.nGetCommonShort(274), other.nGetCommonShort(275)};
  CRKbpImpSettings settings;
  settings.m_pDoc = &importing;
  importing.vSetCommonShort(273, 0);
  importing.vSetCommonShort(274, 1);
  importing.vSetCommonShort(275, 0);
  settings.vLoad();
  EXPECT_EQ(settings.m_nB, 1);
  m_dialogs.vQueue([](CDialog& d) {
    // Each check is turned to the opposite of what was loaded (0, 1, 0 becomes 1, 0, 1), so a
    // setting that OK fails to write keeps its old value and is caught.
    vSetCheck(d.GetDlgItem(1978), 1);
    vSetCheck(d.GetDlgItem(1979), 0);
    vSetCheck(d.GetDlgItem(1454), 1);
    d.OnCommand(IDOK);
  });
  CRKbpImpSettingsDlg dlg(&settings, "job.kbp");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(importing.nGetCommonShort(273), 1);
  EXPECT_EQ(importing.nGetCommonShort(274), 0);
  EXPECT_EQ(importing.nGetCommonShort(275), 1);
  for (int n : {273, 274, 275}) EXPECT_EQ(other.nGetCommonShort(n), nOtherBefore[n - 273]) << n;
}

}  // namespace
