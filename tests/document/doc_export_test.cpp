// The document's export commands: the DXF file name and its dialog, and the
// viewer-package export with its options dialog, which never leaves the
// window's display settings changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/doc_export.h"
#include "document/vogdoc.h"
#include "model/circle.h"
#include "model/draw_view.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "shell/current_doc.h"
#include "support/doc_service_doubles.h"
#include "support/temp_folder.h"

namespace doc_export_test {

namespace fs = std::filesystem;

// The title is cleaned before the extension goes on: stars and the project extension are taken out
// and the rest is put in lower case.
TEST(DxfExportName, TheTitleBecomesALowerCaseDxfNameWithoutStarsOrProjectExtension) {
  struct Case {
    const char* pszTitle;
    const char* pszExtension;
    const char* pszExpected;
  };
  // Each row holds title, extension text and expected name. "HOUSE.VGP" shows that the project
  // extension is found in either case, "a.vgp.b" that it is cut out wherever it stands, and the
  // empty title that nothing but the extension may be left.
  const Case cases[] = {
      {"House", ".dxf", "house.dxf"},
      {"House.vgp", ".dxf", "house.dxf"},
      {"HOUSE.VGP", ".dxf", "house.dxf"},
      {"Ho*use*", ".dxf", "house.dxf"},
      {"a.vgp.b", ".dxf", "a.b.dxf"},
      {"Job 12", "*.dxf", "job 12.dxf"},  // the last four characters of the extension text
      {"", ".dxf", ".dxf"},
  };
  for (const Case& c : cases) EXPECT_EQ(sBuildDxfExportName(c.pszTitle, c.pszExtension), c.pszExpected) << c.pszTitle;
}

// What the export dialogs were given and answer.
struct Exchange {
  const CVogDoc* pFor = nullptr;  // the project the file dialog is opened for
  CString sDefExt, sName, sFilter, sFolder;
  CString sAnswer;  // empty: cancelled
  // Viewer-package options.
  bool bOptionsOk = true;
  CRViewerPackageOptions options;
  int nOptionRuns = 0;
  CRShowMode* pShowMode = nullptr;  // the window's display settings
};
// One exchange is shared by the test bodies, the scripted dialogs and the window. SetUp replaces
// it, so no answer or recorded argument carries over into the next test.
Exchange& X() {
  static Exchange x;
  return x;
}

// The export dialogs answer as the exchange says.
class CScriptedDialogs : public CRNoDocDialogs {
 public:
  bool bChooseExportFile(const CVogDoc& doc, const CString& sDefExt, const CString& sName, const CString& sFilter,
                         const CString& sFolder, CString& sChosen) override {
    X().pFor = &doc;
    X().sDefExt = sDefExt;
    X().sName = sName;
    X().sFilter = sFilter;
    X().sFolder = sFolder;
    // The answer is handed over even when it is empty; the return value is what tells the document
    // that the user cancelled.
    sChosen = X().sAnswer;
    return !sChosen.IsEmpty();
  }
  bool bViewerPackageOptions(CVogDoc&, CRViewerPackageOptions& options) override {
    // The run is counted before anything else, so a cancelled dialog counts as well.
    ++X().nOptionRuns;
    // The dialog's display-settings button changes the window's settings.
    X().pShowMode->vSetValue(5, 0);
    // Both items are changed whatever the answer will be, so a cancelled dialog also leaves
    // altered settings behind. Item 5 goes from the 1 given in SetUp to 0, which makes a missing
    // restore visible.
    X().pShowMode->vSetValue(37, 3);
    options = X().options;
    return X().bOptionsOk;
  }
};

// One plan window, active, with the exchange's display settings.
class CWindow : public CRNoDocFrames {
 public:
  void vGetFrameSettings(CVogDoc&, CObject** ppShowMode, int** ppLayer) override {
    // The caller keeps a pointer to this value beyond the call, so it must not be an ordinary
    // local variable.
    static int s_nLayer = 0;
    *ppShowMode = X().pShowMode;
    *ppLayer = &s_nLayer;
  }
  bool bGetActiveDrawView(CRDrawView& view) override {
    view.m_pTransform = &m_transform;
    view.m_pShowMode = X().pShowMode;
    return true;
  }

 private:
  CGViewTransform m_transform;
};

// The scopes are declared last and therefore end first, while the dialogs and the window they
// point to still exist. The show mode likewise outlives both scopes.
class ExportTest : public documenttest::DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    // The reset has to come before the pointer is set, because a new Exchange holds a null
    // pShowMode, which the scripted options dialog would dereference.
    X() = Exchange();
    X().pShowMode = &m_showMode;
    m_showMode.vSetDefaults();
    m_showMode.vSetValue(5, 1);
  }
  // A project with one drawing object and one background object.
  static void vFill(CVogDoc& doc) {
    doc.vSetProjectText(4, "house");
    doc.m_DrawObjs.AddTail(new CGCircle(CGPoint(10, 20, 0), 5));
    doc.m_BackgroundObjs.AddTail(new CGCircle(CGPoint(1, 2, 0), 3));
  }
  static int nCount(CRDrawingObList& list) {
    int n = 0;
    // GetNext moves pos on and makes it null after the last object, which ends the loop; an empty
    // list starts with null and counts 0.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      list.GetNext(pos);
      ++n;
    }
    return n;
  }

  CTempFolder m_folder;
  CRShowMode m_showMode;
  CScriptedDialogs m_dialogs;
  CWindow m_window;
  const TRServiceScope<CRDocDialogServices> m_dialogScope{&m_dialogs};
  const TRServiceScope<CRDocFrameLink> m_windowScope{&m_window};
};

TEST_F(ExportTest, TheDxfDialogProposesTheProjectsNameAndFolderAndExportsToTheChoice) {
  CVogDoc doc;
  doc.SetPathName((m_folder / "Barn.vgp").c_str(), false);
  doc.SetTitle("Barn.vgp");
  // A non-empty answer makes the scripted file dialog confirm.
  X().sAnswer = (m_folder / "out.dxf").c_str();
  {
    // The dialog is opened for the exported project, whichever is current.
    CVogDoc other;
    const CRCurrentDocScope current(&other);
    EXPECT_TRUE(doc.OnExportDxf());
  }
  EXPECT_EQ(X().pFor, &doc);
  EXPECT_EQ(X().sDefExt, "dxf");
  EXPECT_EQ(X().sName, "barn.dxf");
  EXPECT_EQ(X().sFilter, "DXF files (*.dxf)|*.dxf||");
  // The dialog receives the folder in its stored form, so it is turned into a native path before
  // the two are compared as paths.
  EXPECT_EQ(fs::path(sNativePath(X().sFolder).str()), m_folder.Path());
  EXPECT_TRUE(fs::is_regular_file(m_folder.Path() / "out.dxf"));

  // The first export's file is removed so that the last check can only see a file made by the
  // cancelled export.
  fs::remove(m_folder.Path() / "out.dxf");
  X().sAnswer.Empty();
  EXPECT_FALSE(doc.OnExportDxf());
  EXPECT_FALSE(fs::exists(m_folder.Path() / "out.dxf")) << "cancel exports nothing";
}

TEST_F(ExportTest, ThePackageFollowsTheOptionsAndTheDisplaySettingsComeBack) {
  for (const bool bBackground : {false, true}) {
    SCOPED_TRACE(bBackground);
    // Reading a package below shows its settings in the window: each round starts from what it finds.
    const CRShowMode before = m_showMode;
    CVogDoc source;
    vFill(source);
    X().options.bBackground = bBackground;
    X().options.bLayers = true;
    const std::string package = m_folder / (bBackground ? "with.vgv" : "without.vgv");
    CVogDoc::CRPackageResult result;
    // The options dialog runs inside this call and changes items 5 and 37, so equality with the
    // copy taken above proves a restore and not merely an untouched object.
    ASSERT_TRUE(source.vExportViewerPackage(package.c_str(), &result));
    EXPECT_TRUE(result.bWritten);
    EXPECT_TRUE(m_showMode.bEquals(before)) << "the window's display settings are put back";
    CVogDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(package.c_str()));
    // The background circle travels only when its option is on, while the drawing circle is there
    // in both rounds. The second count shows that the option does not drop other objects.
    EXPECT_EQ(nCount(opened.m_BackgroundObjs), bBackground ? 1 : 0);
    EXPECT_EQ(nCount(opened.m_DrawObjs), 1);
  }
}

TEST_F(ExportTest, CancellingTheOptionsMakesNoPackageAndPutsTheSettingsBack) {
  const CRShowMode before = m_showMode;
  X().bOptionsOk = false;
  CVogDoc source;
  vFill(source);
  const std::string package = m_folder / "never.vgv";
  CVogDoc::CRPackageResult result;
  EXPECT_FALSE(source.vExportViewerPackage(package.c_str(), &result));
  // One run proves that the dialog was reached, so the refusal comes from the cancel and not from
  // an earlier exit.
  EXPECT_EQ(X().nOptionRuns, 1);
  EXPECT_FALSE(fs::exists(package));
  EXPECT_FALSE(result.bWritten);
  EXPECT_TRUE(m_showMode.bEquals(before));
  EXPECT_FALSE(source.IsModified()) << "nothing was saved, not even a copy";
}

TEST_F(ExportTest, TheSettingsComeBackWhenThePackageCreationThrows) {
  const CRShowMode before = m_showMode;
  // The exception leaves the export through a project service, so no code placed after a normal
  // return can put the settings back; the restore must also work while the stack unwinds.
  struct CProject : docdoubles::CProjectServices {
    void vCheckSignatures(CVogDoc&) override { throw CException("signatures unreadable"); }
  } project;
  {
    const TRServiceScope<CRDocProjectServices> scope(&project);
    CVogDoc source;
    EXPECT_THROW(source.vExportViewerPackage((m_folder / "x.vgv").c_str()), CException);
  }
  EXPECT_TRUE(m_showMode.bEquals(before));
}

TEST_F(ExportTest, OnlyTheAttachSwitchHandsThePdfFolderOn) {
  // The two lists run in parallel: design D1 belongs to mark T1, and D2 to T2.
  struct CDesign : docdoubles::CTrussDesign {
    void vCollectPdfNames(CVogDoc&, CStringArray& designs, CStringArray& marks) override {
      designs.Add("D1");
      marks.Add("T1");
      designs.Add("D2");
      marks.Add("T2");
    }
  } design;
  const TRServiceScope<CRDocTrussDesignServices> scope(&design);
  fs::create_directories(m_folder.Path() / "pdf");
  // T1 is found by its mark. There is no T2.pdf, so the second truss is found through its design
  // name D2, which gives 2 of 2.
  m_folder.Write("pdf/T1.pdf", "%PDF");
  m_folder.Write("pdf/D2.pdf", "%PDF");
  CVogDoc source;
  int nFound = 0;
  int nExpected = 0;
  source.vCountTrussPdfs((m_folder / "pdf").c_str(), nFound, nExpected);
  EXPECT_EQ(nFound, 2) << "by mark, else by design name";
  EXPECT_EQ(nExpected, 2);

  // The folder stays set in both rounds, so the difference between 0 and 2 expected files comes
  // from the switch alone.
  X().options.sPdfFolder = (m_folder / "pdf").c_str();
  for (const bool bAttach : {false, true}) {
    X().options.bAttachPdf = bAttach;
    CVogDoc::CRPackageResult result;
    ASSERT_TRUE(source.vExportViewerPackage((m_folder / "p.vgv").c_str(), &result));
    EXPECT_EQ(result.nPdfExpected, bAttach ? 2 : 0) << bAttach;
  }
}

}  // namespace doc_export_test
