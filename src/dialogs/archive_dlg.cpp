#include "dialogs/archive_dlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"
#include "dialogs/preview_dlg.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "widgets/file_dialog.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

CString sWithoutSeparator(CString s) {
  while (s.GetLength() > 1 && (s.Right(1) == "\\" || s.Right(1) == "/")) s = s.Left(s.GetLength() - 1);
  return s;
}

// The creation date of a folder or file as "%Y-%m-%d", or "N/A".
QString DateOf(const CString& sPath) {
  const QFileInfo info(ToQ(sNativePath(sPath)));
  QDateTime when = info.birthTime();
  if (!when.isValid()) when = info.lastModified();
  return when.isValid() ? when.toString("yyyy-MM-dd") : QString("N/A");
}

}  // namespace

CRArchiveProjectsDlg::CRArchiveProjectsDlg(bool bArchiveMode, const CString& sProjects, const CString& sArchive,
                                           std::function<bool(const CString&)> bIsOpen, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_bArchiveMode(bArchiveMode),
      m_sFromFolder(sWithoutSeparator(bArchiveMode ? sProjects : sArchive)),
      m_sToFolder(sWithoutSeparator(bArchiveMode ? sArchive : sProjects)),
      m_bIsOpen(std::move(bIsOpen)),
      m_pFrom(new QLineEdit(this)),
      m_pTo(new QLineEdit(this)),
      m_pWithTmp(new QCheckBox(Text(kIdsArchiveWithTmp, "With the \"tmp\" folders"), this)),
      m_pDeleteOriginals(new QCheckBox(Text(kIdsArchiveDeleteOriginals, "Delete the originals"), this)),
      m_pList(new QTreeWidget(this)),
      m_pPreviewArea(new CRPreviewFrames(m_preview, 1, false, this)) {
  vSetDlgCtrlId(m_pPreviewArea, kIdPreview);
  setWindowTitle(bArchiveMode ? Text(kIdsArchiveProjectsTitle, "Archive projects")
                              : Text(kIdsRestoreProjectsTitle, "Restore projects"));
  vSetName(bArchiveMode ? "ArchiveProjects" : "RestoreProjects");
  vSetDlgCtrlId(m_pFrom, kIdFrom);
  vSetDlgCtrlId(m_pTo, kIdTo);
  vSetDlgCtrlId(m_pList, kIdList);
  vSetDlgCtrlId(m_pWithTmp, kIdWithTmp);
  vSetDlgCtrlId(m_pDeleteOriginals, kIdDeleteOriginals);
  auto* pFields = new QGridLayout;
  pFields->addWidget(new QLabel(Text(kIdsArchiveFrom, "From:"), this), 0, 0);
  pFields->addWidget(m_pFrom, 0, 1);
  pFields->addWidget(pAddButton(kIdBrowseFrom, "..."), 0, 2);
  pFields->addWidget(new QLabel(Text(kIdsArchiveTo, "To:"), this), 1, 0);
  pFields->addWidget(m_pTo, 1, 1);
  pFields->addWidget(pAddButton(kIdBrowseTo, "..."), 1, 2);
  pFields->setColumnStretch(1, 1);
  m_pList->setColumnCount(2);
  m_pList->setRootIsDecorated(false);
  m_pList->setHeaderLabels({Text(kIdsArchiveColumnName, "Project"), Text(kIdsArchiveColumnDate, "Date")});
  m_pList->setMinimumSize(420, 260);
  m_pList->setSortingEnabled(true);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pFields);
  auto* pListRow = new QHBoxLayout;
  pListRow->addWidget(m_pList, 1);
  pListRow->addWidget(m_pPreviewArea, 0, Qt::AlignTop);
  // Archives are not previewed.
  m_pPreviewArea->setVisible(bArchiveMode);
  pMain->addLayout(pListRow, 1);
  pMain->addWidget(m_pWithTmp);
  pMain->addWidget(m_pDeleteOriginals);
  pMain->addLayout(pOkCancelRow({pAddButton(kIdCheckAll, FromQ(Text(kIdsArchiveCheckAll, "Check &all")))}));
  connect(m_pList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* p) { vOnItemChanged(p); });
  connect(m_pList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* p) {
    if (p) vPreviewItem(FromQ(p->text(0)));
  });
  connect(m_pFrom, &QLineEdit::editingFinished, this, [this] {
    if (FromQ(m_pFrom->text()) != m_sFromFolder) {
      m_sFromFolder = sWithoutSeparator(FromQ(m_pFrom->text()));
      vFillList();
    }
  });
}

BOOL CRArchiveProjectsDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  m_pFrom->setText(ToQ(m_sFromFolder));
  m_pTo->setText(ToQ(m_sToFolder));
  m_pWithTmp->setChecked(m_bWithTmp);
  m_pDeleteOriginals->setChecked(m_bDeleteOriginals);
  vFillList();
  return TRUE;
}

void CRArchiveProjectsDlg::vFillList() {
  m_bFilling = true;
  m_pList->clear();
  for (const CString& sName : ArchiveCandidates(m_sFromFolder, m_bArchiveMode)) {
    auto* pItem = new QTreeWidgetItem(m_pList);
    pItem->setText(0, ToQ(sName));
    pItem->setText(1, DateOf(m_sFromFolder + "/" + sName + (m_bArchiveMode ? "" : ".zip")));
    pItem->setFlags(pItem->flags() | Qt::ItemIsUserCheckable);
    pItem->setCheckState(0, Qt::Unchecked);
  }
  m_pList->sortItems(0, Qt::AscendingOrder);
  m_bFilling = false;
  vUpdateOk();
}

void CRArchiveProjectsDlg::vPreviewItem(const CString& sName) {
  if (!m_bArchiveMode) return;
  m_preview.vClearPreview();
  m_preview.vPreviewFolder(m_sFromFolder + "/" + sName);
  m_pPreviewArea->update();
}

void CRArchiveProjectsDlg::vOnItemChanged(void* p) {
  if (m_bFilling) return;
  auto* pItem = static_cast<QTreeWidgetItem*>(p);
  if (pItem->checkState(0) == Qt::Checked && m_bIsOpen) {
    const CString sName = FromQ(pItem->text(0));
    const CString sFolder = (m_bArchiveMode ? m_sFromFolder : m_sToFolder) + "/" + sName;
    if (m_bIsOpen(sFolder)) {
      nMessageBox(kIdsProjectIsOpen, MB_OK | MB_ICONINFORMATION);
      m_bFilling = true;
      pItem->setCheckState(0, Qt::Unchecked);
      m_bFilling = false;
    }
  }
  vUpdateOk();
}

bool CRArchiveProjectsDlg::bCheck(const CString& sName, bool bChecked) {
  for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* pItem = m_pList->topLevelItem(i);
    if (FromQ(pItem->text(0)) != sName) continue;
    pItem->setCheckState(0, bChecked ? Qt::Checked : Qt::Unchecked);
    return (pItem->checkState(0) == Qt::Checked) == bChecked;
  }
  return false;
}

void CRArchiveProjectsDlg::vUpdateOk() {
  bool bAny = false;
  for (int i = 0; i < m_pList->topLevelItemCount(); ++i) bAny |= m_pList->topLevelItem(i)->checkState(0) == Qt::Checked;
  if (QWidget* pOk = GetDlgItem(IDOK)) pOk->setEnabled(bAny);
}

BOOL CRArchiveProjectsDlg::OnCommand(int nId) {
  if (nId == kIdCheckAll) {
    bool bAllChecked = true;
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
      bAllChecked &= m_pList->topLevelItem(i)->checkState(0) == Qt::Checked;
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
      m_pList->topLevelItem(i)->setCheckState(0, bAllChecked ? Qt::Unchecked : Qt::Checked);
    return TRUE;
  }
  if (nId == kIdBrowseFrom || nId == kIdBrowseTo) {
    QLineEdit* pField = nId == kIdBrowseFrom ? m_pFrom : m_pTo;
    const bool bProjectsSide = (nId == kIdBrowseFrom) == m_bArchiveMode;
    CGDirectoryBrowserDlg browser(FromQ(pField->text()), bProjectsSide ? 0 : 4, CString(), this);
    if (browser.DoModal() == IDOK) {
      pField->setText(ToQ(browser.sGetFolder()));
      if (nId == kIdBrowseFrom) {
        m_sFromFolder = sWithoutSeparator(browser.sGetFolder());
        vFillList();
      }
    }
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

void CRArchiveProjectsDlg::OnOK() {
  m_sFromFolder = sWithoutSeparator(FromQ(m_pFrom->text()));
  m_sToFolder = sWithoutSeparator(FromQ(m_pTo->text()));
  m_bWithTmp = m_pWithTmp->isChecked();
  m_bDeleteOriginals = m_pDeleteOriginals->isChecked();
  m_lsChosen.clear();
  for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
    if (m_pList->topLevelItem(i)->checkState(0) == Qt::Checked)
      m_lsChosen.push_back(FromQ(m_pList->topLevelItem(i)->text(0)));
  if (m_lsChosen.empty()) return;
  CRDialog::OnOK();
}

CRArchiveConflict::CRArchiveConflict(const CString& sName, QWidget* pParent)
    : CDialog(kTemplate, pParent),
      m_sName(sName),
      m_pChoices{new QRadioButton(Text(kIdsConflictOverwrite, "&Overwrite"), this),
                 new QRadioButton(Text(kIdsConflictSkip, "&Skip"), this),
                 new QRadioButton(Text(kIdsConflictRename, "Use &another name:"), this)},
      m_pNewName(new QLineEdit(this)),
      m_pForAll(new QCheckBox(Text(kIdsConflictForAll, "Do this for &all"), this)),
      m_pText(new QLabel(this)) {
  setWindowTitle(Text(kIdsArchiveConflict, "Name exists"));
  vSetDlgCtrlId(m_pChoices[0], kIdOverwrite);
  vSetDlgCtrlId(m_pChoices[1], kIdSkip);
  vSetDlgCtrlId(m_pChoices[2], kIdRename);
  vSetDlgCtrlId(m_pNewName, kIdNewName);
  vSetDlgCtrlId(m_pForAll, kIdForAll);
  vSetDlgCtrlId(m_pText, kIdText);
  auto* pMain = new QVBoxLayout(this);
  pMain->addWidget(m_pText);
  for (QRadioButton* p : m_pChoices) {
    pMain->addWidget(p);
    connect(p, &QRadioButton::clicked, this, [this] { vTakeChoice(); });
  }
  pMain->addWidget(m_pNewName);
  pMain->addWidget(m_pForAll);
  pMain->addLayout(pOkCancelRow());
}

BOOL CRArchiveConflict::OnInitDialog() {
  if (!CDialog::OnInitDialog()) return FALSE;
  CString sText;
  sText.Format(kIdsArchiveConflict, m_sName);
  m_pText->setText(ToQ(sText));
  m_pNewName->setText(ToQ(m_sName));
  m_pChoices[0]->setChecked(true);
  vTakeChoice();
  return TRUE;
}

void CRArchiveConflict::vTakeChoice() {
  for (int i = 0; i < 3; ++i)
    if (m_pChoices[i]->isChecked()) m_nChoice = i;
  m_pNewName->setEnabled(m_nChoice == 2);
  m_pForAll->setEnabled(m_nChoice != 2);
  if (m_nChoice == 2) m_pForAll->setChecked(false);
  m_bForAll = m_pForAll->isChecked();
}

void CRArchiveConflict::OnOK() {
  vTakeChoice();
  m_bForAll = m_pForAll->isChecked();
  m_sNewName = FromQ(m_pNewName->text());
  CDialog::OnOK();
}

CRConflictAnswer CRArchiveConflict::Answer() const {
  CRConflictAnswer answer;
  answer.bCancel = nGetResult() != IDOK;
  answer.nChoice = m_nChoice;
  answer.bForAll = m_bForAll;
  answer.sNewName = m_sNewName;
  return answer;
}

int nRunArchiveProjects(bool bArchiveMode, const CString& sSource, const CString& sTarget,
                        const std::vector<CString>& arNames, bool bDeleteOriginals, bool bWithTmp, QWidget* pParent) {
  QProgressDialog progress(pParent);
  progress.setWindowTitle(bArchiveMode ? Text(kIdsArchiveProjectsTitle, "Archive projects")
                                       : Text(kIdsRestoreProjectsTitle, "Restore projects"));
  progress.setRange(0, static_cast<int>(arNames.size()));
  progress.setMinimumDuration(0);
  CRArchiveProjectsRun run(bArchiveMode);
  const auto ask = [pParent](const CString& sName) {
    CRArchiveConflict conflict(sName, pParent);
    conflict.DoModal();
    return conflict.Answer();
  };
  const auto step = [&](int i, const CString& sName) {
    if (progress.wasCanceled()) return false;
    CString sText;
    sText.Format(bArchiveMode ? kIdsArchivingProject : kIdsRestoringProject, sName);
    progress.setLabelText(ToQ(sText));
    progress.setValue(i - 1);
    QCoreApplication::processEvents();
    return !progress.wasCanceled();
  };
  const int nDone = run.nRun(sSource, sTarget, arNames, bDeleteOriginals, bWithTmp, ask, step);
  progress.setValue(static_cast<int>(arNames.size()));
  return nDone;
}
