/*
 * Exercises the file dialog and what is built on it: the sidebar places, the folder browser, the
 * import pickers and the browse button. A driver function answers each dialog in the user's place:
 * it inspects the dialog, sets a result and returns the button pressed. Places and last-used
 * folders travel through the ini, so tests write keys there before a run or read them after it.
 * Dialog paths are compared in their stored form with backslashes, sidebar folders as native
 * paths.
 */
#include "widgets/file_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <filesystem>

#include "document/numbered_settings.h"
#include "platform/document.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "source_catalogue.h"
#include "util/host.h"
#include "util/pathutil.h"
#include "widgets/browse_btn.h"
#include "widgets/control_utils.h"
#include "widgets/import_pickers.h"
#include "widgets_fixture.h"

namespace {

// Installs a file-dialog driver for one test.
class CRDriverScope {
 public:
  // Setting a driver hands back the one it replaces, kept here for the destructor. The tests'
  // drivers capture locals by reference, so declare those locals before the scope; they then
  // outlive the driver.
  explicit CRDriverScope(FileDialogDriver driver) : m_old(SetFileDialogDriver(std::move(driver))) {}
  // Runs on an early return from a failed ASSERT too, so a driver never stays behind for the next
  // test.
  ~CRDriverScope() { SetFileDialogDriver(std::move(m_old)); }

 private:
  FileDialogDriver m_old;
};

CStringArray Paths(std::initializer_list<CString> paths) {
  CStringArray a;
  for (const CString& p : paths) a.Add(p);
  return a;
}

class FileDialogTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    vLoadSourceCatalogue();
  }
  // The stored form of a native path inside the test's folder.
  CString sStored(const std::string& name) const { return sStoredPath(CString(m_dir / name)); }
  CString sFolder() const { return sStoredPath(CString(m_dir.Path().string())); }
};

TEST_F(FileDialogTest, EmptyIniGivesTheDefaultPlacesOfEveryKind) {
  // One default per slot, as type and value joined by a bar. The loop below runs to kPlaceCount,
  // so this table needs at least that many entries.
  const char* const kExpected[] = {"2|-1", "0|6", "0|8", "0|5", "0|18"};
  for (int nKind : {0, 3, 17})
    for (int i = 0; i < kPlaceCount; ++i) EXPECT_EQ(sReadPlace(nKind, i), kExpected[i]) << nKind << " " << i;
  // Kind 0 uses the bare section name and the other two add a suffix, which keeps their places
  // apart in the ini.
  EXPECT_EQ(sPlacesSection(0), "Places");
  EXPECT_EQ(sPlacesSection(5), "PlacesKbwJob");
  EXPECT_EQ(sPlacesSection(17), "PlacesOther");
}

TEST_F(FileDialogTest, StoredPlacesAreParsedByType) {
  struct Case {
    const char* pszValue;
    CRPlace::Kind eKind;
    int nNumber;
    const char* pszPath;
  };
  // A value needs exactly two pieces. The first picks the type; the second goes to nNumber for
  // types 0 and 2 and to sPath for type 1. The field not used stays 0 or empty, and an unknown
  // type drops its text as well.
  const Case cases[] = {
      {"0|5", CRPlace::kSpecialFolder, 5, ""},
      {"1|C:\\Jobs", CRPlace::kFolder, 0, "C:\\Jobs"},
      {"2|-1", CRPlace::kProgramFolder, -1, ""},
      {"", CRPlace::kNone, 0, ""},                 // an empty value: no button
      {"7", CRPlace::kNone, 0, ""},                // one piece: no button
      {"1|a|b", CRPlace::kNone, 0, ""},            // three pieces: no button
      {"3|anything", CRPlace::kUnchanged, 0, ""},  // unknown type: left as it was
  };
  for (const Case& c : cases) {
    const CRPlace place = ParsePlace(c.pszValue);
    EXPECT_EQ(place.eKind, c.eKind) << c.pszValue;
    EXPECT_EQ(place.nNumber, c.nNumber) << c.pszValue;
    EXPECT_EQ(place.sPath, c.pszPath) << c.pszValue;
  }
}

TEST_F(FileDialogTest, SidebarFollowsTheIniOfItsKind) {
  const std::string a = m_dir / "jobs";
  const std::string b = m_dir / "archive";
  std::filesystem::create_directories(a);
  std::filesystem::create_directories(b);
  bWriteIniString("PlacesArchive", "Place0", ("1|" + sStoredPath(a.c_str())).c_str(), sIni().c_str());
  // An empty value differs from a missing key: a missing key gives the slot's default, an empty
  // one gives no button.
  bWriteIniString("PlacesArchive", "place1", "", sIni().c_str());  // keys compare without case
  bWriteIniString("PlacesArchive", "Place2", "7", sIni().c_str());
  // The backslash added here must be gone from the result, where folders[1] equals the plain path
  // of b.
  bWriteIniString("PlacesArchive", "Place3", ("1|" + sStoredPath(b.c_str()) + "\\").c_str(), sIni().c_str());
  bWriteIniString("PlacesArchive", "Place4", "0|17", sIni().c_str());
  // Five slots give three folders: slot 1 is empty and slot 2 has one piece, so both drop out
  // without leaving a gap. Slots 0, 3 and 4 follow in order as a, b and "/".
  const std::vector<CString> folders = PlaceFolders(kPlacesArchive, nullptr);
  ASSERT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders[0], a.c_str());
  EXPECT_EQ(folders[1], b.c_str());
  EXPECT_EQ(folders[2], "/");
  // Another kind still has its defaults.
  EXPECT_EQ(sReadPlace(kPlacesProject, 0), "2|-1");

  // The running dialog shows them in its sidebar.
  QList<QUrl> shown;
  // The sidebar is copied out and its size asserted after DoModal, because ASSERT macros work only
  // in functions that return void and a driver returns a button.
  CRDriverScope scope([&](CFileDialogEx& dlg) {
    shown = dlg.pGetDialog()->sidebarUrls();
    EXPECT_TRUE(dlg.bPlacesBarShown());
    return IDCANCEL;
  });
  CFileDialogEx dialog(kPlacesArchive, TRUE);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0].toLocalFile().toStdString(), a);
}

// The "project folder" place leads to the folder of the project the dialog
// is opened for; a dialog for no project or for one never saved leads to the
// projects folder. Resource dialogs show it first by default.
TEST_F(FileDialogTest, TheProjectPlaceIsTheFolderOfTheDialogsProject) {
  const std::string jobs = m_dir / "jobs";
  std::filesystem::create_directories(jobs);
  CDocument saved;
  // Only the folder jobs exists on disk. The place is taken from the document's path, so the
  // project file itself is not needed.
  saved.SetPathName(sStored("jobs/house.vgp"), false);
  CDocument unsaved;
  CString projects;
  // Setting 2 of the folders group is the projects folder, the fallback for the last two cases.
  vGetSettingString(SETTING_FOLDERS, 2, projects);
  const struct {
    const char* pszName;
    const CDocument* pProject;
    CString sFolder;
  } cases[] = {
      {"saved", &saved, sStored("jobs") + "\\"},
      {"never saved", &unsaved, projects},
      {"none", nullptr, projects},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    // Place number -1 means the project folder. The result ends with a backslash, which the stored
    // path of jobs lacks.
    EXPECT_EQ(sGetPlaceProgramFolder(-1, kPlacesResource, c.pProject), c.sFolder);
  }

  QList<QUrl> shown;
  CRDriverScope scope([&](CFileDialogEx& dlg) {
    shown = dlg.pGetDialog()->sidebarUrls();
    return IDCANCEL;
  });
  CFileDialogEx dialog(kPlacesResource, TRUE);
  // The project has to be set before DoModal, since the sidebar is already filled when the driver
  // sees the dialog. No places are stored for this kind, so its first slot is the default 2|-1,
  // the project folder.
  dialog.vSetProject(&saved);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].toLocalFile().toStdString(), jobs);
}

TEST_F(FileDialogTest, PlacesButtonReopensInTheFolderShownAndTheSecondRunAnswers) {
  const std::string second = m_dir / "second";
  std::filesystem::create_directories(second);
  int nRuns = 0;
  std::vector<CString> initialDirs;
  // A single DoModal calls this driver twice, and nRuns tells the runs apart.
  CRDriverScope scope([&](CFileDialogEx& dlg) {
    ++nRuns;
    initialDirs.push_back(dlg.m_sInitialDir);
    if (nRuns == 1) {
      dlg.vRestartInFolder(sStoredPath(second.c_str()));
      // After vRestartInFolder this cancel is not the dialog's answer. It only ends the first run,
      // and the dialog opens again with the new folder as m_sInitialDir.
      return IDCANCEL;
    }
    dlg.vSetResult(Paths({sStored("second/a.vgp")}), sStoredPath(second.c_str()));
    return IDOK;
  });
  CFileDialogEx dialog(kPlacesProject, TRUE, "*.vgp");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(nRuns, 2);
  EXPECT_EQ(initialDirs[1], sStoredPath(second.c_str()));
  EXPECT_EQ(dialog.GetPathName(), sStored("second/a.vgp"));
}

TEST_F(FileDialogTest, PlacesDialogWritesEachRowByItsType) {
  bWriteIniString("Places", "Place2", "", sIni().c_str());
  bWriteIniString("Places", "Place3", "1|C:\\Old", sIni().c_str());
  CRScriptedDialogs dialogs;
  dialogs.vQueue([](CDialog& d) {
    // Row 2 had an empty value: "no button"; row 3 its folder; row 0 the default.
    EXPECT_EQ(nGetComboSelData(static_cast<QComboBox*>(d.GetDlgItem(CRCustomizePlacesDlg::kIdType + 2))), -1);
    EXPECT_EQ(nGetComboSelData(static_cast<QComboBox*>(d.GetDlgItem(CRCustomizePlacesDlg::kIdType + 0))), -2);
    EXPECT_EQ(d.GetDlgItemText(CRCustomizePlacesDlg::kIdPath + 3), "C:\\Old");
    // isVisibleTo asks whether the control would show if its dialog did, so the answer does not
    // depend on the dialog being on screen. A row of type 1 shows the path field and hides the
    // folder list.
    EXPECT_TRUE(d.GetDlgItem(CRCustomizePlacesDlg::kIdPath + 3)->isVisibleTo(&d));
    EXPECT_FALSE(d.GetDlgItem(CRCustomizePlacesDlg::kIdFolder + 3)->isVisibleTo(&d));
    // Row 2 back to its default, row 1 a program folder, row 3 a new folder.
    auto* pType2 = static_cast<QComboBox*>(d.GetDlgItem(CRCustomizePlacesDlg::kIdType + 2));
    pType2->setCurrentIndex(pType2->findData(-2));
    auto* pType1 = static_cast<QComboBox*>(d.GetDlgItem(CRCustomizePlacesDlg::kIdType + 1));
    pType1->setCurrentIndex(pType1->findData(2));
    // The type was changed from code, so the row is updated by hand before OK reads it. No program
    // folder is picked afterwards, and the row is saved as 2|-1.
    static_cast<CRCustomizePlacesDlg&>(d).vUpdateRow(1);
    d.SetDlgItemText(CRCustomizePlacesDlg::kIdPath + 3, "D:\\Jobs");
    d.OnCommand(IDOK);
  });
  CRCustomizePlacesDlg places(kPlacesProject);
  ASSERT_EQ(places.DoModal(), IDOK);
  EXPECT_EQ(sIniValue("Places", "Place0"), "");  // default rows are deleted
  // Row 2's empty value must be removed and not just left, as it would still mean no button.
  // Reading 0|8 shows that the slot's default applies again.
  EXPECT_EQ(sReadPlace(kPlacesProject, 2), "0|8");
  EXPECT_EQ(sIniValue("Places", "Place1"), "2|-1");
  EXPECT_EQ(sIniValue("Places", "Place3"), "1|D:\\Jobs");
}

TEST_F(FileDialogTest, FilterBecomesQtNameFilters) {
  // The text holds pairs of description and patterns, with a bar at the end that adds no third
  // filter. Qt reads patterns from the brackets, parted by blanks, so *.*;* becomes (*.* *). The
  // first description already ends with its pattern in brackets and is not given a second one.
  const QStringList filters = FilterToNameFilters("Import files (*.vgi)|*.vgi|All files|*.*;*|");
  ASSERT_EQ(filters.size(), 2);
  EXPECT_EQ(filters[0].toStdString(), "Import files (*.vgi)");
  EXPECT_EQ(filters[1].toStdString(), "All files (*.* *)");
  EXPECT_TRUE(FilterToNameFilters("").isEmpty());
}

TEST_F(FileDialogTest, FolderBrowserPicksTheFolderOfAFileOfTheWantedKind) {
  m_dir.Write("job1.vgz", "x");
  std::filesystem::create_directories(m_dir / "sub");
  const CString shown = sFolder();
  struct Case {
    const char* pszText;
    const char* pszExt;
    bool bOk;
    CString sChosen;
  };
  // With a wanted extension, a typed name may stand for a file in the folder shown, with or
  // without .vgz. No file sub.vgz exists, so "sub" is taken as the subfolder in that case too.
  const Case cases[] = {
      {"job1", "vgz", true, shown},      // the file job1.vgz exists: its folder, not a folder job1
      {"job1.vgz", "vgz", true, shown},  // named with its extension
      {"", "vgz", true, shown},          // nothing typed: the folder shown
      {"sub", "vgz", true, shown + "\\sub"},
      {"sub", "", true, shown + "\\sub"},
      {"missing", "", false, ""},  // the warning, the dialog stays
      {"job1", "", false, ""},     // no wanted kind: job1 is no folder
  };
  for (const Case& c : cases) {
    CString chosen;
    EXPECT_EQ(CGDirectoryBrowserDlg::bDecideFolder(shown, c.pszText, c.pszExt, chosen), c.bOk) << c.pszText;
    // The folder is compared only on success, so callers should go by the return value before
    // using it.
    if (c.bOk) {
      EXPECT_EQ(chosen, c.sChosen) << c.pszText;
    }
  }
}

TEST_F(FileDialogTest, FolderBrowserNeverChangesTheCurrentFolder) {
  std::filesystem::create_directories(m_dir / "sub");
  // The current folder belongs to the whole process; a change left behind would redirect relative
  // paths used elsewhere.
  const std::filesystem::path before = std::filesystem::current_path();
  CRDriverScope scope([&](CFileDialogEx& dlg) {
    // No file is chosen here. The third argument is the typed text, which is resolved against the
    // folder shown and gives its subfolder sub.
    dlg.vSetResult(CStringArray(), sFolder(), "sub");
    return IDOK;
  });
  // The wanted extension comes from the file name passed in, without its dot.
  CGDirectoryBrowserDlg browser(sFolder(), 0, "job.vgz");
  EXPECT_EQ(browser.sGetWantedExtension(), "vgz");
  EXPECT_EQ(browser.sGetFolder(), sFolder());
  ASSERT_EQ(browser.DoModal(), IDOK);
  EXPECT_EQ(browser.sGetFolder(), sFolder() + "\\sub");
  EXPECT_EQ(std::filesystem::current_path(), before);
}

// ---------------------------------------------------------------- import pickers

TEST_F(FileDialogTest, ImportPickerJoinsThePathsAndRemembersTheFolder) {
  const CString folder = sFolder();
  int nRun = 0;
  // One driver serves three calls of the picker: several files, one file, then cancel.
  CRDriverScope scope([&](CFileDialogEx& dlg) {
    ++nRun;
    EXPECT_EQ(dlg.nGetKind(), 1);
    EXPECT_EQ(dlg.sGetDefExt(), "*.vgi");
    EXPECT_TRUE(dlg.m_dwFlags & OFN_ALLOWMULTISELECT);
    if (nRun == 1) {
      dlg.vSetResult(Paths({folder + "\\a.vgi", folder + "\\b.vgi", folder + "\\c.vgi"}), folder);
      return IDOK;
    }
    if (nRun == 2) {
      // The folder stored by the first run is where the second starts.
      EXPECT_EQ(dlg.m_sInitialDir, folder);
      dlg.vSetResult(Paths({"C:\\Other\\one.vgi"}), "C:\\Other");
      return IDOK;
    }
    return IDCANCEL;
  });
  std::unique_ptr<CString> pFiles = pPickImportFiles(nullptr);
  ASSERT_TRUE(pFiles);
  // Every path is given in full and a bar parts them, with none at the end.
  EXPECT_EQ(*pFiles, folder + "\\a.vgi|" + folder + "\\b.vgi|" + folder + "\\c.vgi");
  // With several files the folder is stored without a closing backslash; with the single file of
  // the next run it has one.
  EXPECT_EQ(sIniValue("Directories", "Import"), folder);
  pFiles = pPickImportFiles(nullptr);
  ASSERT_TRUE(pFiles);
  EXPECT_EQ(*pFiles, "C:\\Other\\one.vgi");
  EXPECT_EQ(sIniValue("Directories", "Import"), "C:\\Other\\");
  // Cancel: null, and the folder stays.
  EXPECT_FALSE(pPickImportFiles(nullptr));
  EXPECT_EQ(sIniValue("Directories", "Import"), "C:\\Other\\");
}

TEST_F(FileDialogTest, KbpPickerFillsTheArrayOnlyOnOk) {
  // The driver sees this flag by reference, so clearing it later turns the same driver from OK to
  // cancel.
  bool bAnswer = true;
  CRDriverScope scope([&](CFileDialogEx& dlg) {
    EXPECT_EQ(dlg.nGetKind(), 5);
    if (!bAnswer) return IDCANCEL;
    dlg.vSetResult(Paths({"C:\\Kbw\\roof.kbp"}), "C:\\Kbw");
    return IDOK;
  });
  CStringArray paths;
  // An old entry shows that the picker replaces the array's content and does not append to it.
  paths.Add("stale");
  ASSERT_TRUE(bPickKbpFiles(nullptr, paths));
  ASSERT_EQ(paths.GetSize(), 1);
  EXPECT_EQ(paths[0], "C:\\Kbw\\roof.kbp");
  EXPECT_EQ(sIniValue("Directories", "ImportKBP"), "C:\\Kbw\\");
  bAnswer = false;
  EXPECT_FALSE(bPickKbpFiles(nullptr, paths));
  // Cancel empties the array as well, so a caller that wants to keep an earlier choice must copy
  // it first.
  EXPECT_EQ(paths.GetSize(), 0);
}

TEST_F(FileDialogTest, TrailingDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {"Job123", "123"}, {"12a", ""}, {"", ""}, {"007", "007"}, {"T1-20", "20"}};
  // The result is text, so "007" keeps its zeros. Reading back from the end stops at the first
  // other character: "T1-20" gives 20 and "12a" gives nothing.
  for (const auto& [text, digits] : cases) EXPECT_EQ(sGetTrailingDigits(text), digits) << text;
}

class XbVariantTest : public FileDialogTest {
 protected:
  // vLoad replaces the catalogue that other tests rely on, so the usual one is loaded again before
  // the base class cleans up.
  void TearDown() override {
    vLoadSourceCatalogue();
    FileDialogTest::TearDown();
  }
  void vLoad(const std::string& text) { ASSERT_TRUE(bLoadCatalogue(CString(m_dir.Write("x.lang", text)))); }
};

TEST_F(XbVariantTest, OnlyTheExactFirmCodeCounts) {
  // Text 65140 decides the answer. Small letters or one blank at the end make it false, which also
  // means that loading must not trim the blank.
  vLoad("65140\tXB\n");
  EXPECT_TRUE(bIsXbVariant());
  vLoad("65140\txb\n");
  EXPECT_FALSE(bIsXbVariant());
  vLoad("65140\tXB \n");
  EXPECT_FALSE(bIsXbVariant());
}

// ---------------------------------------------------------------- browse button

TEST_F(FileDialogTest, BrowseStartsFromTheQuotedFilesThatExist) {
  m_dir.Write("x.dat", "1");
  m_dir.Write("y.dat", "2");
  const CString x = sStored("x.dat");
  const CString y = sStored("y.dat");
  const CString text = "\"" + x + "\", \"" + y + "\"";
  const CRBrowseBtn::CRStart start = CRBrowseBtn::StartFromText(text);
  EXPECT_EQ(start.sFolder, sFolder());
  // Only the first file carries the folder; later ones are bare names. Of several files each is
  // followed by "; ", the last included, while a single file has no separator.
  EXPECT_EQ(start.sFileText, sFolder() + "\\x.dat; y.dat; ");
  // Confirmed unchanged, the same two quoted paths come back.
  EXPECT_EQ(CRBrowseBtn::sResultText(start.sFileText, start.sFolder, CStringArray()), text);

  // A quoted file that no longer exists is dropped; an unmatched quote ends the list.
  const CRBrowseBtn::CRStart one = CRBrowseBtn::StartFromText("\"" + x + "\", \"" + sStored("gone.dat") + "\", \"z");
  EXPECT_EQ(one.sFileText, sFolder() + "\\x.dat");
  // A plain path: its folder and name.
  const CRBrowseBtn::CRStart plain = CRBrowseBtn::StartFromText("C:\\a\\b.exe");
  EXPECT_EQ(plain.sFolder, "C:\\a");
  EXPECT_EQ(plain.sFileText, "C:\\a\\b.exe");
  // One chosen file: no quotes; several: quoted and joined.
  EXPECT_EQ(CRBrowseBtn::sResultText("", "", Paths({"C:\\a\\b.exe"})), "C:\\a\\b.exe");
  EXPECT_EQ(CRBrowseBtn::sResultText("", "", Paths({"C:\\a b\\1", "C:\\2"})), "\"C:\\a b\\1\", \"C:\\2\"");
}

TEST_F(FileDialogTest, BrowseButtonWritesTheChoiceBackAndIgnoresClicksWithoutAField) {
  m_dir.Write("x.dat", "1");
  m_dir.Write("y.dat", "2");
  const CString x = sStored("x.dat");
  const CString y = sStored("y.dat");
  int nRuns = 0;
  CRDriverScope scope([&](CFileDialogEx& dlg) {
    ++nRuns;
    EXPECT_EQ(dlg.nGetKind(), kPlacesSystem);
    EXPECT_EQ(dlg.m_sFileName, sFolder() + "\\x.dat; y.dat; ");
    EXPECT_EQ(dlg.m_sTitle, "Pick");
    dlg.vSetResult(Paths({x}), sFolder());
    return IDOK;
  });
  CRBrowseBtn button;
  button.click();  // no field: nothing opens
  EXPECT_EQ(nRuns, 0);
  QLineEdit edit;
  edit.setText(QString::fromUtf8(("\"" + x + "\", \"" + y + "\"").c_str()));
  button.vSetEdit(&edit);
  button.m_bMultiSelect = TRUE;
  button.m_sTitle = "Pick";
  // click() runs the whole dialog before it returns, so the count and the field can be checked at
  // once. One file was chosen, so its path replaces both quoted ones without quotes.
  button.click();
  EXPECT_EQ(nRuns, 1);
  EXPECT_EQ(edit.text().toStdString(), x.str());
}

}  // namespace
