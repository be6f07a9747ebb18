// The viewer-package options dialog: its three remembered switches (written on
// OK, untouched on Cancel), the layer switch that needs more than one layer,
// the PDF folder from its pattern and the drawings counted in it.

#include <QLineEdit>
#include <filesystem>
#include <string>

#include "dialogs/viewer_settings_dlg.h"
#include "dialogs_support.h"
#include "model/circle.h"
#include "model/layers.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "support/doc_service_doubles.h"
#include "support/temp_folder.h"
#include "util/host.h"

namespace {

namespace fs = std::filesystem;

// Runs the options dialog against a settings file in a temporary folder, so that the remembered
// switches can be set beforehand and read back afterwards. The fixture points the process-wide ini
// names at that file and restores them when it ends. A test writes the switches, queues a handler
// that works the boxes while DoModal runs, and then compares the dialog's members and the file.
// The project's path lies in the same folder, because the PDF folder is worked out from it.
class ViewerSettingsTest : public dlgtest::DialogTest {
 protected:
  ViewerSettingsTest() {
    // The text catalogue is shared by the whole process, so it is loaded just when no earlier test
    // has done so. The label with the drawing counts needs its texts.
    if (!pszGetCatalogueText(61919)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
    // The old names must be saved before they are replaced. The copy then changes the ini path
    // alone.
    m_savedNames = GetAppIniNames();
    CRAppIniNames names = m_savedNames;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    vSetAppIniNames(names);
    m_doc.SetPathName((m_folder / "job/Job.vgp").c_str(), false);
  }
  ~ViewerSettingsTest() override { vSetAppIniNames(m_savedNames); }
  std::string Ini() const { return m_folder / "program.ini"; }
  void vWriteMail(int nBackground, int nLayer, int nAttach) {
    bWriteIniString("Mail", "Background", std::to_string(nBackground).c_str(), Ini().c_str());
    bWriteIniString("Mail", "Layer", std::to_string(nLayer).c_str(), Ini().c_str());
    bWriteIniString("Mail", "AttachPDF", std::to_string(nAttach).c_str(), Ini().c_str());
  }
  // The default of -1 tells a missing key from a stored 0.
  int nMail(const char* pszKey) const { return nGetIniInt("Mail", pszKey, -1, Ini().c_str()); }

  CTempFolder m_folder;
  CRAppIniNames m_savedNames;
};

TEST_F(ViewerSettingsTest, OkWritesTheSwitchesBackAndCancelLeavesThem) {
  // A background object is needed for the background box to be usable at all.
  m_doc.m_BackgroundObjs.AddTail(new CGCircle(CGPoint(1, 2, 0), 3));
  vWriteMail(1, 0, 1);
  vThen(
      [](CDialog& dlg) {
        EXPECT_TRUE(Item<QCheckBox>(dlg, CRViewerSettingsDlg::kIdBackground)->isChecked());
        EXPECT_FALSE(Item<QCheckBox>(dlg, CRViewerSettingsDlg::kIdLayers)->isChecked());
        EXPECT_TRUE(Item<QCheckBox>(dlg, CRViewerSettingsDlg::kIdAttachPdf)->isChecked());
        Item<QCheckBox>(dlg, CRViewerSettingsDlg::kIdBackground)->setChecked(false);
        Item<QCheckBox>(dlg, CRViewerSettingsDlg::kIdAttachPdf)->setChecked(false);
      },
      IDCANCEL);
  {
    CRViewerSettingsDlg dlg(m_doc);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  // Both boxes were cleared before Cancel, yet the file still holds the 1s written at the start.
  EXPECT_EQ(nMail("Background"), 1);
  EXPECT_EQ(nMail("AttachPDF"), 1);

  vThen([](CDialog& dlg) {
    Item<QCheckBox>(dlg, CRViewerSettingsDlg::kIdBackground)->setChecked(false);
    Item<QCheckBox>(dlg, CRViewerSettingsDlg::kIdAttachPdf)->setChecked(false);
  });
  CRViewerSettingsDlg dlg(m_doc);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_bBackground, 0);
  EXPECT_EQ(nMail("Background"), 0);
  EXPECT_EQ(nMail("Layer"), 0);
  EXPECT_EQ(nMail("AttachPDF"), 0);

  // OK writes the values even when nothing changed.
  bWriteIniString("Mail", "Layer", "", Ini().c_str());
  // The empty handler touches no control, so OK alone has to write the value.
  vThen([](CDialog&) {});
  CRViewerSettingsDlg again(m_doc);
  EXPECT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(nMail("Layer"), 0);
}

TEST_F(ViewerSettingsTest, TheLayerSwitchNeedsMoreThanOneLayerInThePackage) {
  CRLayers* pLayers = m_doc.pGetLayers();
  ASSERT_NE(pLayers, nullptr);
  struct Case {
    int nExtraNormal;
    int nBackgroundLayers;
    bool bHasBackground;
    bool bTickBackground;
    bool bLayersEnabled;
  };
  // The package's layers are the normal ones, plus the background ones if ticked. In the third
  // case 1 + 1 = 2 enables the switch, and in the fourth the two normal layers do so by
  // themselves.
  const Case cases[] = {
      {0, 0, false, false, false},  // one normal layer, no background: both switches off
      {0, 1, true, false, false},   // the background layer counts only when it goes along
      {0, 1, true, true, true},
      {1, 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nExtraNormal << c.nBackgroundLayers << c.bTickBackground);
    // A fresh document for each case keeps the added layers from adding up over the rounds.
    CVogDoc doc;
    CRLayers* p = doc.pGetLayers();
    for (int i = 0; i < c.nExtraNormal; ++i) p->nAdd(CString::Formatted("n%d", i), false);
    for (int i = 0; i < c.nBackgroundLayers; ++i) p->nAdd(CString::Formatted("b%d", i), true);
    if (c.bHasBackground) doc.m_BackgroundObjs.AddTail(new CGCircle(CGPoint(1, 2, 0), 3));
    vWriteMail(0, 0, 0);
    const Case k = c;
    vThen(
        [k](CDialog& dlg) {
          auto* pBackground = Item<QCheckBox>(dlg, CRViewerSettingsDlg::kIdBackground);
          EXPECT_EQ(pBackground->isEnabled(), k.bHasBackground);
          if (k.bTickBackground) {
            pBackground->setChecked(true);
            // setChecked does not emit Qt's clicked signal, so the command a user's click would
            // cause is sent by hand.
            dlg.OnCommand(CRViewerSettingsDlg::kIdBackground);
          }
          EXPECT_EQ(Item<QCheckBox>(dlg, CRViewerSettingsDlg::kIdLayers)->isEnabled(), k.bLayersEnabled);
        },
        IDCANCEL);
    CRViewerSettingsDlg dlg(doc);
    dlg.DoModal();
  }
}

TEST_F(ViewerSettingsTest, TheFolderComesFromItsPatternAndTheDrawingsInItAreCounted) {
  // Stands in for the truss design and reports three trusses. The two lists run in parallel: D1
  // belongs with T1, and so on.
  struct CDesign : docdoubles::CTrussDesign {
    void vCollectPdfNames(CVogDoc&, CStringArray& designs, CStringArray& marks) override {
      for (const char* p : {"1", "2", "3"}) {
        designs.Add(CString("D") + p);
        marks.Add(CString("T") + p);
      }
    }
  } design;
  // Declared after the design, so the scope ends first and the service is withdrawn before the
  // object is destroyed.
  const TRServiceScope<CRDocTrussDesignServices> scope(&design);
  // A drawing may be named after the mark or the design. T1.pdf finds the first truss and D3.pdf
  // the third, while the second has none, which gives 2 of 3.
  m_folder.Write("job/pdf/Job/T1.pdf", "%PDF");
  m_folder.Write("job/pdf/Job/D3.pdf", "%PDF");
  // For the project job/Job.vgp, %p becomes the job folder and %f the name Job, so the result is
  // job/pdf/Job.
  bWriteIniString("PDF", "ViewerOutputPath", "%p\\pdf\\%f", Ini().c_str());
  vWriteMail(0, 0, 0);
  vThen([](CDialog& dlg) {
    auto* pAttach = Item<QCheckBox>(dlg, CRViewerSettingsDlg::kIdAttachPdf);
    EXPECT_EQ(pAttach->text(), "Attach the trusses' PDF drawings (2 of 3 found)");
    // The folder field follows the attach box, which starts clear because the switch was written
    // as 0.
    EXPECT_FALSE(Item<QLineEdit>(dlg, CRViewerSettingsDlg::kIdFolder)->isEnabled());
    pAttach->setChecked(true);
    dlg.OnCommand(CRViewerSettingsDlg::kIdAttachPdf);
    EXPECT_TRUE(Item<QLineEdit>(dlg, CRViewerSettingsDlg::kIdFolder)->isEnabled());
  });
  CRViewerSettingsDlg dlg(m_doc);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The empty last part adds a trailing separator. Path comparison takes it into account, so the
  // dialog's folder must end in one as well.
  EXPECT_EQ(fs::path(sNativePath(dlg.m_sOutputFolder).str()), m_folder.Path() / "job" / "pdf" / "Job" / "");
  EXPECT_EQ(dlg.m_nPdfFound, 2);
  EXPECT_EQ(dlg.m_nPdfExpected, 3);
  EXPECT_EQ(dlg.m_bAttachPdf, 1);
  // The file keeps the pattern, so the folder is worked out anew for another project.
  EXPECT_EQ(sGetIniString("PDF", "ViewerOutputPath", "", Ini().c_str()), "%p\\pdf\\%f") << "the folder is not written";
}

}  // namespace
