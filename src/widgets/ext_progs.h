// The user's list of external programs, started on the current project.
//
// Each program has a name and a command line: the program (quoted when its
// path holds blanks) and its parameters, in which "%p"/"%P" stand for the
// project's folder and "%f"/"%F" for its file name without extension. The
// line is split into arguments first (double quotes group blanks) and the
// placeholders are then expanded inside each argument, so a project path with
// blanks or quotes stays one argument; no shell ever sees the line.
//
// Stored in section "ExtProgs" of the program INI: "Prog_No" the count, then
// "Prog_1" .. "Prog_n" as "<name>|<command line>".
#pragma once

#include <vector>

#include "platform/collections.h"
#include "platform/string_ids.h"
#include "platform/tstring.h"
#include "widgets/dlg_help.h"

class CDocument;
class QListWidget;
class QLineEdit;

// Catalogue texts.
inline constexpr UINT kIdsExtProgFilter = IDS_POSTPROC_FILTER;
inline constexpr UINT kIdsExtProgStartFailed = 64922;  // "%s", "%d"
inline constexpr UINT kCmdExtProgSettings = 33296;

class CRExecProg {
 public:
  CRExecProg() = default;
  CRExecProg(const CString& name, const CString& commandLine) : m_sName(name), m_sCommandLine(commandLine) {}

  // The name, or the command line when the name is empty.
  CString sGetName() const;
  // "<name>|<command line>".
  CString sGetIniValue() const;
  // The command line for the project at docPath, expanded and split into the
  // program and the parameters as one text (to show).
  void vGetCommand(const CString& docPath, CString& program, CString& parameters) const;
  // The same as the program and its argument list (to start). False when the
  // command line names no program.
  bool bGetArguments(const CString& docPath, CString& program, CStringArray& arguments) const;

  CString m_sName;
  CString m_sCommandLine;
};
using CRExecProgAr = std::vector<CRExecProg>;

// The folder (no trailing separator) and the name without its extension of a
// project path, as "%p" and "%f" give them.
CString sExtProgFolder(const CString& docPath);
CString sExtProgFileName(const CString& docPath);
// Splits a command line at blanks outside double quotes; the quotes go.
void vSplitCommandLine(const CString& line, CStringArray& pieces);

void vReadExtProgs(CRExecProgAr& programs);
void vWriteExtProgs(const CRExecProgAr& programs);
// Starts the program on the project; on failure tells the user (the program,
// its parameters and the system's error number) and answers false.
bool bStartExtProg(const CRExecProg& program, const CString& docPath);

// Edits the names and command lines of the listed programs (it neither adds
// nor removes entries).
class CRExecPropDlg : public CRDialog {
  Q_OBJECT
 public:
  static constexpr UINT kTemplate = 611;
  static constexpr int kIdList = 1073;
  static constexpr int kIdName = 1180;
  static constexpr int kIdCommandLine = 1238;
  static constexpr int kIdBrowse = 1050;

  CRExecPropDlg(CRExecProgAr& programs, QWidget* pParent = nullptr);
  const CRExecProgAr& Programs() const { return m_programs; }
  int nGetEdited() const { return m_nEdited; }
  // Stores the edited program, then shows program n.
  void vShowProgram(int n);
  // The project the programs are set up from: its folder is the browse
  // dialog's project place.
  void vSetProject(const CDocument* pProject) { m_pProject = pProject; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(int nId) override;

 private:
  void vStoreEdited();

  CRExecProgAr m_programs;
  CRExecProgAr& m_target;
  int m_nEdited = -1;
  QListWidget* m_pList = nullptr;
  QLineEdit* m_pName = nullptr;
  QLineEdit* m_pCommandLine = nullptr;
  const CDocument* m_pProject = nullptr;
};
