// The mail dialog: its enabling rules, the viewer switch that trades one set
// of controls for the other, the keys of section "Mail" it is filled from and
// written back to, "AdvancedMethod" written only on OK, and the PDF count.
#include "dialogs/send_mail_dlg.h"

#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>
#include <string>

#include "dialogs_support.h"
#include "document/version_table.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "support/temp_folder.h"

namespace {

using Dlg = CRSendMailDlg;

// The tests share no settings: the ini file lies in the fixture's own temporary folder, so a key
// that a test has not written is really absent and the dialog's defaults show.
class SendMailTest : public dlgtest::DialogTest {
 protected:
  SendMailTest() {
    // The check for "2 of 5" needs the catalogue's PDF count text, so the catalogue is loaded here
    // unless that text is already there.
    if (!pszGetCatalogueText(kIdsMailPdfCount)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
  }
  CString Ini() const { return CString((m_folder / "program.ini").c_str()); }
  // The default -1 stands for an absent key, which keeps "not written" apart from a stored 0.
  int nKey(const char* pszKey) const { return nGetIniInt("Mail", pszKey, -1, Ini()); }

  static bool bEnabled(CDialog& dlg, int nId) { return dlg.GetDlgItem(nId)->isEnabled(); }
  // isHidden reports the control's own hidden state, while isVisible would also depend on whether
  // the parent window is shown.
  static bool bHidden(CDialog& dlg, int nId) { return dlg.GetDlgItem(nId)->isHidden(); }
  // Imitates a user's click in two steps, the new state and then the command that runs the
  // enabling rules. A radio button is set on even when it is on already, a check box flips, and
  // setChecked has no effect on a plain push button.
  static void vClick(CDialog& dlg, int nId) {
    auto* p = Item<QAbstractButton>(dlg, nId);
    p->setChecked(!p->isCheckable() || p->inherits("QRadioButton") || !p->isChecked());
    dlg.OnCommand(nId);
  }

  CTempFolder m_folder;
};

TEST(MailTitle, MenuTextWithoutMarksDotsAndAccelerator) {
  // The accelerator goes with its tab, then the three dots and the ampersand; a text without any
  // of them comes back unchanged.
  EXPECT_EQ(CString("Mail project"), sMailDialogTitle("&Mail project...\tCtrl+M"));
  EXPECT_EQ(CString("Mail"), sMailDialogTitle("Mail"));
}

TEST_F(SendMailTest, EachSwitchEnablesWhatDependsOnIt) {
  vThen(
      [](CDialog& dlg) {
        // Opening: the current version, the project file alone, no troubleshooting, no PDF.
        EXPECT_FALSE(bEnabled(dlg, Dlg::kIdVersionName));
        for (int nId : {Dlg::kIdLocalFiles, Dlg::kIdLockTimber, Dlg::kIdVgz, Dlg::kIdDesignFolders, Dlg::kIdPdfFolder,
                        Dlg::kIdBrowse, Dlg::kIdDisplaySettings, Dlg::kIdPrintFirst})
          EXPECT_FALSE(bEnabled(dlg, nId)) << nId;
        vClick(dlg, Dlg::kIdOlderVersion);
        EXPECT_TRUE(bEnabled(dlg, Dlg::kIdVersionName));
        vClick(dlg, Dlg::kIdCurrentVersion);
        EXPECT_FALSE(bEnabled(dlg, Dlg::kIdVersionName));
        // A package: its switches, but the local files stay barred by the project.
        vClick(dlg, Dlg::kIdWithTmp);
        EXPECT_TRUE(bEnabled(dlg, Dlg::kIdLockTimber));
        EXPECT_TRUE(bEnabled(dlg, Dlg::kIdVgz));
        // Choosing a package would free this box too, but m_bLocalFilesBarred, set below before
        // DoModal, overrides it.
        EXPECT_FALSE(bEnabled(dlg, Dlg::kIdLocalFiles));
        vClick(dlg, Dlg::kIdTroubleshooting);
        EXPECT_TRUE(bEnabled(dlg, Dlg::kIdDesignFolders));
        vClick(dlg, Dlg::kIdAttachPdf);
        EXPECT_TRUE(bEnabled(dlg, Dlg::kIdPdfFolder));
        EXPECT_TRUE(bEnabled(dlg, Dlg::kIdBrowse));
        // The viewer package trades the package's controls for its own.
        const int aPackage[] = {Dlg::kIdAttachmentsLabel, Dlg::kIdFileOnly,        Dlg::kIdWithFiles,
                                Dlg::kIdWithTmp,          Dlg::kIdTroubleshooting, Dlg::kIdDesignFolders,
                                Dlg::kIdLocalFiles,       Dlg::kIdLockTimber,      Dlg::kIdVgz};
        const int aViewer[] = {Dlg::kIdBackground, Dlg::kIdLayers,     Dlg::kIdViewerLink, Dlg::kIdAttachPdf,
                               Dlg::kIdBrowse,     Dlg::kIdPrintFirst, Dlg::kIdPdfFolder,  Dlg::kIdPdfLabel};
        // The viewer's controls start hidden, although kIdAttachPdf has just been clicked;
        // OnCommand reaches a control whether it is shown or not.
        for (int nId : aViewer) EXPECT_TRUE(bHidden(dlg, nId)) << nId;
        vClick(dlg, Dlg::kIdViewer);
        for (int nId : aPackage) EXPECT_TRUE(bHidden(dlg, nId)) << nId;
        for (int nId : aViewer) EXPECT_FALSE(bHidden(dlg, nId)) << nId;
        // The second click must bring back the package's controls with their state:
        // troubleshooting is still on, so the design folders stay enabled.
        vClick(dlg, Dlg::kIdViewer);
        for (int nId : aPackage) EXPECT_FALSE(bHidden(dlg, nId)) << nId;
        EXPECT_TRUE(bEnabled(dlg, Dlg::kIdDesignFolders));
      },
      IDCANCEL);
  Dlg dlg(Ini());
  dlg.m_bLocalFilesBarred = true;
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(-1, nKey("AdvancedMethod"));  // Cancel writes nothing
}

TEST_F(SendMailTest, KeysFillTheDialogAndOkTakesItsControls) {
  // Absent keys: the defaults, a ".vgz" archive and the newest older version.
  Dlg fresh(Ini());
  fresh.vReadMailKeys(Ini(), "%p\\Viewer");
  EXPECT_EQ(1, fresh.m_bVgz);
  EXPECT_EQ(0, fresh.m_nAttachment);
  // Entry 1 of the version table is the default when no name is stored. The stored name further
  // down is entry 3, so the two cases cannot be confused.
  EXPECT_EQ(CString(pGetVersionTable()[1].m_szName), fresh.m_sVersionName);
  EXPECT_EQ(CString("%p\\Viewer"), fresh.m_sPdfFolder);

  // Each value differs from its default where the test has just shown one: attachment 1 against 0,
  // archive 0 against 1, version entry 3 against 1. A key that is not read would therefore be
  // noticed.
  for (const auto& [pszKey, pszValue] : {std::pair{"Attachment", "1"},
                                         {"VGZ", "0"},
                                         {"LocalFiles", "1"},
                                         {"AdvancedMethod", "0"},
                                         {"VersionName", pGetVersionTable()[3].m_szName}})
    bWriteIniString("Mail", pszKey, pszValue, Ini());
  // The PDF folder is kept in section "PDF", not in "Mail", and replaces the default folder passed
  // to vReadMailKeys.
  bWriteIniString("PDF", "ViewerOutputPath", "/pdf/Case", Ini());
  CString sCounted;
  vThen([](CDialog& dlg) {
    EXPECT_TRUE(Item<QRadioButton>(dlg, Dlg::kIdWithFiles)->isChecked());
    EXPECT_FALSE(Item<QCheckBox>(dlg, Dlg::kIdVgz)->isChecked());
    EXPECT_TRUE(Item<QCheckBox>(dlg, Dlg::kIdLocalFiles)->isChecked());
    // Here the project does not bar the local files and attachment 1 is chosen, so the box is
    // enabled as well as ticked.
    EXPECT_TRUE(bEnabled(dlg, Dlg::kIdLocalFiles));
    EXPECT_FALSE(Item<QCheckBox>(dlg, Dlg::kIdAutomation)->isChecked());
    EXPECT_TRUE(Item<QCheckBox>(dlg, Dlg::kIdProjectFlag)->isChecked());
    // The folder keeps its letter case; the count comes from the document's callback.
    EXPECT_EQ(QString("/pdf/Case"), Item<QLineEdit>(dlg, Dlg::kIdPdfFolder)->text());
    EXPECT_NE(-1, Item<QCheckBox>(dlg, Dlg::kIdAttachPdf)->text().indexOf("2 of 5"));
    EXPECT_EQ(QString(pGetVersionTable()[3].m_szName), Item<QComboBox>(dlg, Dlg::kIdVersionName)->currentText());
    // These clicks turn every loaded value round, so that the checks after OK cannot pass on old
    // values: attachment 1 to 2, archive 0 to 1, automation 0 to 1 and project flag 1 to 0.
    vClick(dlg, Dlg::kIdOlderVersion);
    vClick(dlg, Dlg::kIdWithTmp);
    vClick(dlg, Dlg::kIdVgz);
    vClick(dlg, Dlg::kIdAutomation);
    vClick(dlg, Dlg::kIdProjectFlag);
  });
  Dlg dlg(Ini());
  dlg.vReadMailKeys(Ini(), "%p\\Viewer");
  dlg.m_nVersion = 0;
  dlg.m_bProjectFlag = 1;
  // The dialog hands over the folder and takes the two numbers back through the references; 2
  // found and 5 expected become "2 of 5" in the check box text. It must be set before DoModal, as
  // the text is checked while the dialog is open.
  dlg.m_fnCountPdfs = [&sCounted](const CString& sFolder, int& nFound, int& nExpected) {
    sCounted = sFolder;
    nFound = 2;
    nExpected = 5;
  };
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(CString("/pdf/Case"), sCounted);
  EXPECT_EQ(1, dlg.m_nVersion);
  EXPECT_EQ(2, dlg.m_nAttachment);
  EXPECT_EQ(1, dlg.m_bVgz);
  EXPECT_EQ(0, dlg.m_bProjectFlag);
  EXPECT_FALSE(dlg.m_bPrintFirst);
  // The dialog writes only "AdvancedMethod"; the rest is the command's to store.
  EXPECT_EQ(1, nKey("AdvancedMethod"));
  // The member already holds 2 while the file still holds 1; vWriteMailKeys below is what brings
  // the file up to date.
  EXPECT_EQ(1, nKey("Attachment"));
  dlg.vWriteMailKeys(Ini());
  EXPECT_EQ(2, nKey("Attachment"));
  EXPECT_EQ(1, nKey("VGZ"));
  EXPECT_EQ(CString("/pdf/Case"), sGetIniString("PDF", "ViewerOutputPath", "", Ini()));
}

TEST_F(SendMailTest, ThePrintFirstLinkEndsLikeOkOnlyWhenAPrintoutCanRun) {
  for (const bool bCan : {false, true}) {
    SCOPED_TRACE(bCan);
    vThen(
        [bCan](CDialog& dlg) {
          EXPECT_EQ(bCan, bEnabled(dlg, Dlg::kIdPrintFirst));
          // The command is sent even when the control is disabled, so the handler itself has to
          // refuse it. With bCan false the dialog stays open and the queued IDCANCEL ends it; with
          // bCan true it closes at once with IDOK.
          dlg.OnCommand(Dlg::kIdPrintFirst);
          EXPECT_EQ(bCan, !dlg.bIsOpen());
        },
        IDCANCEL);
    Dlg dlg(Ini());
    dlg.m_bCanPrintFirst = bCan;
    EXPECT_EQ(bCan ? IDOK : IDCANCEL, dlg.DoModal());
    EXPECT_EQ(bCan, dlg.m_bPrintFirst);
  }
}

}  // namespace
