// The program's file dialog: every open, save and folder choice runs through
// CFileDialogEx. It is Qt's file dialog (Qt's own widgets, so it looks and
// behaves the same everywhere) with a sidebar of five places that depend on
// the kind of file chosen, and a button under the sidebar that edits them.
//
// Places are kept per kind in the program INI, section by kind ("Places",
// "PlacesTemplate", "PlacesSys", "PlacesResource", "PlacesArchive",
// "PlacesKbwJob", "PlacesOther"), keys "Place0" .. "Place4", each value
// "<type>|<argument>":
//   0|<n>   a special folder of the desktop (numbered as the Windows CSIDL values)
//   1|<path> that folder
//   2|<k>   a folder of the program (folder kind k; -1: the dialog's own kind)
// A missing key gives the default of its place ("2|-1", "0|6", "0|8", "0|5",
// "0|18"); an empty value or any other form shows no button for that place.
//
// Paths at this interface are in the stored form (backslashes), as the rest
// of the program keeps them; the dialog converts at its edge. The process's
// current folder is never changed by any of these dialogs.
//
// Tests and batch runs install a file-dialog driver (pSetFileDialogDriver):
// the dialog is then prepared as for a run and handed to the driver, which
// picks the answer. Without a driver and without a screen, the dialog is
// cancelled.
#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/collections.h"
#include "platform/tstring.h"
#include "platform/types.h"
#include "widgets/dlg_help.h"

class CDocument;
class QComboBox;
class QLineEdit;
class QPushButton;
class QLabel;

// Flags of the file dialogs (the framework's values).
enum : DWORD {
  OFN_READONLY = 0x1,
  OFN_OVERWRITEPROMPT = 0x2,
  OFN_HIDEREADONLY = 0x4,
  OFN_ENABLETEMPLATE = 0x40,
  OFN_ALLOWMULTISELECT = 0x200,
  OFN_PATHMUSTEXIST = 0x800,
  OFN_FILEMUSTEXIST = 0x1000,
  OFN_EXPLORER = 0x80000,
  OFN_ENABLESIZING = 0x800000,
};

// Catalogue texts of the file dialogs.
inline constexpr UINT kIdsPlacesButton = 65412;
inline constexpr UINT kIdsPlaceTypes = 65290;      // block: count, then "text|type"
inline constexpr UINT kIdsSpecialFolders = 65301;  // block: count, then "text|number"
inline constexpr UINT kIdsProgramFolders = 65400;  // block: count, then "text|kind"
inline constexpr UINT kIdsBrowseFolderCaption = 65134;
inline constexpr UINT kIdsBrowseFolderLabel = 65135;
inline constexpr UINT kIdsBrowseFolderMissing = 65136;
inline constexpr UINT kIdsBrowseFolderOk = 64681;

// Place kinds (places-bar owner ids) the program uses by name.
enum : int {
  kPlacesProject = 0,
  kPlacesTemplate = 1,
  kPlacesSystem = 2,
  kPlacesResource = 3,
  kPlacesArchive = 4,
  kPlacesKbwJob = 5,
};
inline constexpr int kPlaceCount = 5;

// The INI section of a kind's places.
CString sPlacesSection(int nKind);
// The stored value of place i of a kind, or its default when the key is missing.
CString sReadPlace(int nKind, int nPlace);
// The default value of place i.
CString sDefaultPlace(int nPlace);

// What a stored place asks for.
struct CRPlace {
  enum Kind { kNone, kSpecialFolder, kFolder, kProgramFolder, kUnchanged };
  Kind eKind = kNone;  // kNone: no button; kUnchanged: a type this program does not know
  int nNumber = 0;     // special folder number or program folder kind
  CString sPath;       // kFolder: the folder
};
CRPlace ParsePlace(const CString& value);
// The folder (native form, no trailing separator) a place leads to for a
// dialog of that kind opened for a project (null: none); empty when it leads
// nowhere on this machine.
CString sResolvePlace(const CRPlace& place, int nDialogKind, const CDocument* pProject);
// The folder of a program folder kind (stored form, as the settings give it);
// the project folder is that of the project the dialog is opened for, the
// projects folder without one or for a project never saved.
CString sGetPlaceProgramFolder(int nFolderKind, int nDialogKind, const CDocument* pProject);
// The native folder of a special folder number; empty when this desktop has none.
CString sGetSpecialFolder(int nNumber);
// The places of a kind as the sidebar shows them for a dialog opened for a
// project (null: none; native folders; places without a button are left out).
std::vector<CString> PlaceFolders(int nKind, const CDocument* pProject);

// A filter in the framework's form ("Text (*.txt)|*.txt|All|*.*||") as the
// name filters of Qt's dialog ("Text (*.txt)", "All (*.*)").
QStringList FilterToNameFilters(const CString& filter);

class CFileDialogEx {
 public:
  CFileDialogEx(int nKind, BOOL bOpenFileDialog, const CString& defExt = CString(), const CString& fileName = CString(),
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const CString& filter = CString(),
                QWidget* pParent = nullptr);
  virtual ~CFileDialogEx();
  CFileDialogEx(const CFileDialogEx&) = delete;
  CFileDialogEx& operator=(const CFileDialogEx&) = delete;

  // The project the dialog is opened for: its folder is the "project folder"
  // place. Set by the caller that works on a project; none by default.
  void vSetProject(const CDocument* pProject) { m_pProject = pProject; }
  const CDocument* pGetProject() const { return m_pProject; }

  // Runs the dialog; when its places button changed the places it runs again
  // in the folder it showed. IDOK or IDCANCEL of the last run.
  virtual int DoModal();

  // What the caller sets before the run (the framework's OPENFILENAME fields).
  CString m_sInitialDir;  // stored form; empty: the folder of the file name, else the current folder
  CString m_sTitle;       // empty: the dialog's own caption
  CString m_sFileName;    // initial file name text; several names as "folder\a; b; "
  DWORD m_dwFlags;

  int nGetKind() const { return m_nKind; }
  BOOL bIsOpenDialog() const { return m_bOpen; }
  const CString& sGetDefExt() const { return m_sDefExt; }
  const CString& sGetFilter() const { return m_sFilter; }
  bool bPlacesBarShown() const { return m_bPlacesBarShown; }

  // Results of a confirmed run, stored form: every chosen path in the
  // dialog's order, the first one, the folder the dialog showed, and the
  // text that stood in the file-name field.
  const CStringArray& GetPathNames() const { return m_asPaths; }
  CString GetPathName() const;
  CString GetFolderPath() const { return m_sFolder; }
  CString GetFileText() const { return m_sFileText; }
  // The driver's and the run's way to give the answer.
  void vSetResult(const CStringArray& paths, const CString& folder, const CString& fileText = CString());

  // The places button's work after the places dialog ended with OK: the run
  // ends and the dialog opens again in the folder it showed.
  void vRestartInFolder(const CString& folder);
  bool bRestartPending() const { return m_bRestart; }

  // The Qt dialog during a run (nullptr otherwise).
  QFileDialog* pGetDialog() const { return m_pDialog; }

 protected:
  // After the Qt dialog is set up, before it is shown: adds the places button.
  virtual void OnInitDone();
  // Reads the answer out of the Qt dialog after it was accepted.
  virtual void OnAccepted();
  // One run of the dialog: IDOK or IDCANCEL.
  virtual int nRunOnce();
  // The Qt dialog's file mode, options and filters for this run.
  virtual void vPrepare(QFileDialog& dialog);
  QWidget* m_pParent;

 private:
  int m_nKind;
  BOOL m_bOpen;
  CString m_sDefExt;
  CString m_sFilter;
  bool m_bPlacesBarShown = false;
  bool m_bRestart = false;
  CString m_sRememberedFolder;
  CStringArray m_asPaths;
  CString m_sFolder;
  CString m_sFileText;
  QPointer<QFileDialog> m_pDialog;
  const CDocument* m_pProject = nullptr;
};

// What answers file dialogs where nobody can be asked: set the result with
// vSetResult (and maybe run the places button's restart), answer IDOK or IDCANCEL.
using FileDialogDriver = std::function<int(CFileDialogEx&)>;
// Installs the driver (an empty one removes it); answers the previous one.
FileDialogDriver SetFileDialogDriver(FileDialogDriver driver);

// Edits the five places of one kind.
class CRCustomizePlacesDlg : public CRDialog {
  Q_OBJECT
 public:
  static constexpr UINT kTemplate = 969;
  static constexpr int kIdType = 1876;    // + row
  static constexpr int kIdPath = 1882;    // + row
  static constexpr int kIdFolder = 1888;  // + row
  static constexpr int kIdBrowse = 1894;  // + row
  static constexpr int kIdLabel = 1900;   // + row
  // Item data of the type combo beside the place types 0, 1 and 2.
  static constexpr int kTypeDefault = -2;
  static constexpr int kTypeNoButton = -1;

  CRCustomizePlacesDlg(int nKind, QWidget* pParent = nullptr);

  // Row update: shows the controls of the type selected in row i.
  void vUpdateRow(int nRow);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(int nId) override;

 private:
  int m_nKind;
  QComboBox* m_pType[kPlaceCount] = {};
  QLineEdit* m_pPath[kPlaceCount] = {};
  QComboBox* m_pFolder[kPlaceCount] = {};
  QPushButton* m_pBrowse[kPlaceCount] = {};
  QLabel* m_pLabel[kPlaceCount] = {};
};

// The file dialog as a folder picker. With a wanted extension the files of
// that kind are listed too, and choosing one (or typing its name with or
// without the extension) picks the folder that holds it.
class CGDirectoryBrowserDlg : public CFileDialogEx {
 public:
  CGDirectoryBrowserDlg(const CString& startFolder, int nKind, const CString& fileName = CString(),
                        QWidget* pParent = nullptr);
  int DoModal() override;
  // Stored form; the start folder until a choice was made.
  CString sGetFolder() const { return m_sChosen; }
  CString sGetWantedExtension() const { return m_sWantedExt; }

  // What the OK of the browser decides for the text in the name field, typed
  // in the folder shown (stored forms): TRUE and the chosen folder, or FALSE
  // when the text names no folder that can be entered (the warning).
  static BOOL bDecideFolder(const CString& shownFolder, const CString& text, const CString& wantedExt, CString& chosen);

 protected:
  void vPrepare(QFileDialog& dialog) override;
  void OnInitDone() override;
  void OnAccepted() override;

 private:
  CString m_sChosen;
  CString m_sWantedExt;
};
