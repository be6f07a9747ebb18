// The user's external programs: numbered items of the submenu that holds
// the list's edit command, buttons of their own tool bar with the programs'
// icons, and the edit command. Entry i is command 33286 + i; the list is read
// from the program INI at start and written back after each edit.
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMenu>
#include <QToolBar>

#include "app/mainfrm.h"
#include "document/vogdoc.h"
#include "platform/paths.h"
#include "util/format.h"
#include "widgets/ext_progs.h"

namespace {

constexpr UINT kIdsExtProgNumber = 64920;   // "%d": the item's number after its name
constexpr UINT kIdsExtProgUnnamed = 64921;  // "%d": an entry without a name

// The icon of a file of the program's list, or of what the desktop opens it with.
QIcon FileIcon(const CString& sPath) {
  if (sPath.IsEmpty()) return QIcon();
  const QFileInfo info(QString::fromUtf8((sPath.Find('\\') >= 0 ? sNativePath(sPath) : sPath).c_str()));
  if (!info.exists()) return QIcon();
  return QFileIconProvider().icon(info);
}

}  // namespace

int CMainFrame::nExtProgIndex(UINT nID) { return static_cast<int>(nID) - static_cast<int>(ID_EXT_PROG_BASE); }

CString CMainFrame::sExtProgTitle(int nIndex) const {
  const bool bValid = nIndex >= 0 && nIndex < static_cast<int>(m_extProgs.size());
  const CString sName = bValid ? m_extProgs[static_cast<size_t>(nIndex)].sGetName() : CString();
  return sName.IsEmpty() ? sLoadFormat(kIdsExtProgUnnamed, nIndex + 1) : sName;
}

void CMainFrame::vAddExtProgCommands() {
  vReadExtProgs(m_extProgs);
  m_commands.vAddRange(
      ID_EXT_PROG_FIRST, ID_EXT_PROG_LAST,
      [this](const CRInputEvent& ev) {
        const int nIndex = nExtProgIndex(ev.nID);
        if (nIndex < 0 || nIndex >= static_cast<int>(m_extProgs.size())) return;
        CVogDoc* pDoc = pGetActiveDocument();
        bStartExtProg(m_extProgs[static_cast<size_t>(nIndex)], pDoc ? pDoc->GetPathName() : CString());
      },
      [this](UINT nID) {
        const int nIndex = nExtProgIndex(nID);
        return nIndex >= 0 && nIndex < static_cast<int>(m_extProgs.size()) &&
               !m_extProgs[static_cast<size_t>(nIndex)].m_sCommandLine.IsEmpty();
      });
  m_commands.vAdd(kCmdExtProgSettings, [this](const CRInputEvent&) {
    CRExecProgAr edited = m_extProgs;
    CRExecPropDlg dialog(edited, this);
    dialog.vSetProject(pGetActiveDocument());
    if (dialog.DoModal() != IDOK) return;
    m_extProgs = edited;
    vWriteExtProgs(m_extProgs);
    vRebuildExecMenu();
  });
}

void CMainFrame::vSetExtProgs(CRExecProgAr programs) {
  m_extProgs = std::move(programs);
  vRebuildExecMenu();
}

void CMainFrame::vRebuildExecMenu() {
  // Every item of an earlier list goes, however long that list was.
  for (UINT nID = ID_EXT_PROG_FIRST; nID <= ID_EXT_PROG_LAST; ++nID) {
    const auto it = m_actions.find(nID);
    if (it == m_actions.end()) continue;
    if (m_pExecMenu) m_pExecMenu->removeAction(it->second);
  }
  if (m_pExecMenu) {
    QAction* pBefore = m_pExecMenu->actions().isEmpty() ? nullptr : m_pExecMenu->actions().first();
    for (size_t i = 0; i < m_extProgs.size() && i <= static_cast<size_t>(ID_EXT_PROG_LAST - ID_EXT_PROG_BASE); ++i) {
      const int n = static_cast<int>(i);
      QAction* pAction = pCommandAction(ID_EXT_PROG_BASE + static_cast<UINT>(n));
      pAction->setText(QString::fromUtf8((sExtProgTitle(n) + sLoadFormat(kIdsExtProgNumber, n + 1)).c_str()));
      m_pExecMenu->insertAction(pBefore, pAction);
    }
  }
  vUpdateExecBar();
}

void CMainFrame::vUpdateExecBar() {
  if (!m_pExecBar) {
    m_pExecBar = new QToolBar(tr("Programs"), this);
    m_pExecBar->setObjectName("ExecBar");
    addToolBar(Qt::TopToolBarArea, m_pExecBar);
  }
  m_pExecBar->clear();
  CVogDoc* pDoc = pGetActiveDocument();
  const CString sDocPath = pDoc ? pDoc->GetPathName() : CString();
  for (size_t i = 0; i < m_extProgs.size() && i <= static_cast<size_t>(ID_EXT_PROG_LAST - ID_EXT_PROG_BASE); ++i) {
    const int n = static_cast<int>(i);
    QAction* pAction = pCommandAction(ID_EXT_PROG_BASE + static_cast<UINT>(n));
    CString sProgram;
    CStringArray arguments;
    m_extProgs[i].bGetArguments(sDocPath, sProgram, arguments);
    // The program's own icon; failing that, that of what its first parameter
    // is opened with; else the desktop's picture of a program.
    QIcon icon = FileIcon(sProgram);
    if (icon.isNull() && !arguments.IsEmpty()) icon = FileIcon(arguments[0]);
    if (icon.isNull()) icon = QFileIconProvider().icon(QFileIconProvider::File);
    pAction->setIcon(icon);
    pAction->setToolTip(QString::fromUtf8(sExtProgTitle(n).c_str()));
    m_pExecBar->addAction(pAction);
  }
  m_pExecBar->setVisible(!m_extProgs.empty());
  vUpdateCommandStates();
}
