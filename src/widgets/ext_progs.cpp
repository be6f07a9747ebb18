#include "widgets/ext_progs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "util/format.h"
#include "util/host.h"
#include "widgets/file_dialog.h"
#include "widgets/menus.h"
#include "widgets/qt_text.h"

namespace {

CString sExtProgsIniPath() { return GetAppIniNames().m_sIniPath; }

// The last separator of a path in either form.
int nLastSeparator(const CString& path) { return std::max(path.ReverseFind('\\'), path.ReverseFind('/')); }

// Placeholders, folder first, then file name (case-sensitive, every occurrence).
CString sExpand(CString text, const CString& folder, const CString& name) {
  text.Replace("%p", folder.c_str());
  text.Replace("%P", folder.c_str());
  text.Replace("%f", name.c_str());
  text.Replace("%F", name.c_str());
  return text;
}

}  // namespace

CString sExtProgFolder(const CString& docPath) {
  const int n = nLastSeparator(docPath);
  return n < 0 ? CString() : docPath.Left(n);
}

CString sExtProgFileName(const CString& docPath) {
  CString name = docPath.Mid(nLastSeparator(docPath) + 1);
  // Only an extension of up to three letters after a point goes; a name
  // without one (or a project never saved, with no path) stays as it is.
  const int nDot = name.ReverseFind('.');
  if (nDot > 0 && name.GetLength() - nDot <= 4) name.Truncate(nDot);
  return name;
}

void vSplitCommandLine(const CString& line, CStringArray& pieces) {
  pieces.RemoveAll();
  CString current;
  bool bInQuotes = false;
  bool bHavePiece = false;
  const std::u32string text = line.ToUtf32();
  for (char32_t ch : text) {
    if (ch == U'"') {
      bInQuotes = !bInQuotes;
      bHavePiece = true;  // "" is an empty argument
    } else if (!bInQuotes && (ch == U' ' || ch == U'\t')) {
      if (bHavePiece) pieces.Add(current);
      current.Empty();
      bHavePiece = false;
    } else {
      current += CString::FromUtf32(std::u32string(1, ch));
      bHavePiece = true;
    }
  }
  if (bHavePiece) pieces.Add(current);
}

CString CRExecProg::sGetName() const { return m_sName.IsEmpty() ? m_sCommandLine : m_sName; }

CString CRExecProg::sGetIniValue() const {
  return CString::Formatted("%s|%s", m_sName.c_str(), m_sCommandLine.c_str());
}

void CRExecProg::vGetCommand(const CString& docPath, CString& program, CString& parameters) const {
  CString line = m_sCommandLine;
  line.Trim();
  const CString result = sExpand(line, sExtProgFolder(docPath), sExtProgFileName(docPath));
  program.Empty();
  parameters.Empty();
  const int nClose = result.Left(1) == "\"" ? result.Find('"', 1) : -1;
  if (nClose > 0) {
    program = result.Mid(1, nClose - 1);
    parameters = result.Mid(nClose + 1);
  } else if (result.Find(' ') >= 0) {
    program = result.Left(result.Find(' '));
    parameters = result.Mid(result.Find(' ') + 1);
  } else {
    program = result;
  }
}

bool CRExecProg::bGetArguments(const CString& docPath, CString& program, CStringArray& arguments) const {
  CStringArray pieces;
  vSplitCommandLine(m_sCommandLine, pieces);
  program.Empty();
  arguments.RemoveAll();
  if (pieces.IsEmpty()) return false;
  const CString folder = sExtProgFolder(docPath);
  const CString name = sExtProgFileName(docPath);
  program = sExpand(pieces[0], folder, name);
  for (int i = 1; i < pieces.GetSize(); ++i) arguments.Add(sExpand(pieces[i], folder, name));
  return !program.IsEmpty();
}

void vReadExtProgs(CRExecProgAr& programs) {
  programs.clear();
  const int n = nGetIniInt("ExtProgs", "Prog_No", 0, sExtProgsIniPath().c_str());
  for (int i = 1; i <= n; ++i) {
    const CString value =
        sGetIniString("ExtProgs", CString::Formatted("Prog_%d", i).c_str(), "", sExtProgsIniPath().c_str());
    const int nBar = value.Find('|');
    if (nBar < 0)
      programs.emplace_back(CString(), value);
    else
      programs.emplace_back(value.Left(nBar), value.Mid(nBar + 1));
  }
}

void vWriteExtProgs(const CRExecProgAr& programs) {
  bWriteIniInt("ExtProgs", "Prog_No", static_cast<int>(programs.size()), sExtProgsIniPath().c_str());
  for (size_t i = 0; i < programs.size(); ++i)
    bWriteIniString("ExtProgs", CString::Formatted("Prog_%d", static_cast<int>(i + 1)).c_str(),
                    programs[i].sGetIniValue().c_str(), sExtProgsIniPath().c_str());
}

bool bStartExtProg(const CRExecProg& program, const CString& docPath) {
  CString sProgram;
  CStringArray arguments;
  CRProcessStatus status;
  if (program.bGetArguments(docPath, sProgram, arguments)) {
    // A program kept in the stored form (backslashes) is found in its native place.
    const CString native = sProgram.Find('\\') >= 0 ? sNativePath(sProgram) : sProgram;
    if (bStartProcess(native, arguments, CString(), &status)) return true;
  }
  CString shown, parameters;
  program.vGetCommand(docPath, shown, parameters);
  if (!parameters.IsEmpty()) shown += " " + parameters;
  nMessageBoxText(sLoadFormat(kIdsExtProgStartFailed, shown.c_str(), status.nError), MB_OK | MB_ICONERROR);
  return false;
}

// ---------------------------------------------------------------- dialog

CRExecPropDlg::CRExecPropDlg(CRExecProgAr& programs, QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_programs(programs), m_target(programs) {
  auto* pLayout = new QVBoxLayout(this);
  m_pList = new QListWidget(this);
  m_pName = new QLineEdit(this);
  m_pCommandLine = new QLineEdit(this);
  vSetDlgCtrlId(m_pList, kIdList);
  vSetDlgCtrlId(m_pName, kIdName);
  vSetDlgCtrlId(m_pCommandLine, kIdCommandLine);
  pLayout->addWidget(m_pList);
  pLayout->addWidget(m_pName);
  auto* pLine = new QHBoxLayout;
  pLine->addWidget(m_pCommandLine, 1);
  pLine->addWidget(pAddButton(kIdBrowse, "...", this));
  pLayout->addLayout(pLine);
  auto* pButtons = new QHBoxLayout;
  pButtons->addStretch();
  pButtons->addWidget(pAddButton(IDOK, sButtonText(kIdsButtonOk), this));
  pButtons->addWidget(pAddButton(IDCANCEL, sButtonText(kIdsButtonCancel), this));
  pLayout->addLayout(pButtons);
  QObject::connect(m_pList, &QListWidget::currentRowChanged, this, [this](int nRow) {
    if (nRow >= 0 && nRow != m_nEdited) vShowProgram(nRow);
  });
}

BOOL CRExecPropDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  SetWindowText(sGetMenuText(kCmdExtProgSettings, 0));
  for (size_t i = 0; i < m_programs.size(); ++i) m_pList->addItem(QString("Program %1").arg(i + 1));
  if (!m_programs.empty()) vShowProgram(0);
  return TRUE;
}

void CRExecPropDlg::vStoreEdited() {
  if (m_nEdited < 0 || m_nEdited >= static_cast<int>(m_programs.size())) return;
  m_programs[m_nEdited].m_sName = CText(m_pName->text());
  m_programs[m_nEdited].m_sCommandLine = CText(m_pCommandLine->text());
}

void CRExecPropDlg::vShowProgram(int n) {
  vStoreEdited();
  if (n < 0 || n >= static_cast<int>(m_programs.size())) return;
  m_nEdited = n;
  if (m_pList->currentRow() != n) m_pList->setCurrentRow(n);
  m_pName->setText(QText(m_programs[n].m_sName));
  m_pCommandLine->setText(QText(m_programs[n].m_sCommandLine));
}

void CRExecPropDlg::OnOK() {
  vStoreEdited();
  for (size_t i = 0; i < m_programs.size() && i < m_target.size(); ++i) m_target[i] = m_programs[i];
  CRDialog::OnOK();
}

BOOL CRExecPropDlg::OnCommand(int nId) {
  if (nId != kIdBrowse) return CRDialog::OnCommand(nId);
  CString name = CText(m_pCommandLine->text());
  if (name.Left(1) == "\"") name = name.Mid(1);
  if (name.Find('"') >= 0) name.Truncate(name.Find('"'));
  CFileDialogEx dialog(kPlacesResource, TRUE, CString(), name, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                       sLoadString(kIdsExtProgFilter), this);
  dialog.vSetProject(m_pProject);
  if (dialog.DoModal() == IDOK) m_pCommandLine->setText(QText("\"" + dialog.GetPathName() + "\""));
  return TRUE;
}
