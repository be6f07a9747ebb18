/*
 * Searches a folder for project files and lets the user pick one with a preview. The search posts
 * its findings through CDialogSink, which queues them to the dialog's thread, where the candidates
 * are matched against the words and become rows. Each run has a generation number, and posts of a
 * stopped or earlier run are dropped. m_items owns the results, while each row carries the index
 * of its item, which stays valid when the rows are sorted. Leaving by OK or Cancel stops the
 * search, empties the list and saves the settings.
 */
#include "dialogs/search_dlg.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"
#include "dialogs/preview_dlg.h"
#include "platform/ini.h"
#include "widgets/file_dialog.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// The worker's posts, handed to the dialog's thread; a dialog that is gone
// takes nothing.
class CDialogSink : public CRSearchProjectSink {
 public:
  CDialogSink(QPointer<QObject> pDialog, std::function<void(CString)> status, std::function<void(CString)> candidate,
              std::function<void()> end)
      : m_pDialog(std::move(pDialog)),
        m_status(std::move(status)),
        m_candidate(std::move(candidate)),
        m_end(std::move(end)) {}
  // The lambda copies the callback and the text, so the queued call needs neither the sink nor the
  // caller's string when it finally runs.
  void vPostStatus(const CString& s) override {
    vPost([f = m_status, s] { f(s); });
  }
  void vPostCandidate(const CString& s) override {
    vPost([f = m_candidate, s] { f(s); });
  }
  void vPostEnd() override { vPost(m_end); }

 private:
  void vPost(std::function<void()> call) {
    // A queued call runs later in the event loop of the dialog's thread, so the callbacks may
    // touch widgets. Qt discards calls still queued for an object that is destroyed.
    if (QObject* p = m_pDialog.data()) QMetaObject::invokeMethod(p, std::move(call), Qt::QueuedConnection);
  }
  QPointer<QObject> m_pDialog;
  std::function<void(CString)> m_status;
  std::function<void(CString)> m_candidate;
  std::function<void()> m_end;
};

// Seconds, minutes and milliseconds as the status line shows the time taken.
CString sElapsed(qint64 nMs) {
  // 75250 ms gives 01:15:250. Minutes are not wrapped into hours, so longer times just count on.
  return CString::Formatted("%02lld:%02lld:%03lld", nMs / 60'000, nMs / 1000 % 60, nMs % 1000);
}

}  // namespace

CRSearchProjectDlg::CRSearchProjectDlg(const CString& sIni, const CString& sDefaultFolder, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_sIni(sIni),
      m_sDefaultFolder(sDefaultFolder),
      m_pFolder(new QLineEdit(this)),
      m_pPattern(new QLineEdit(this)),
      m_pFileType(new QComboBox(this)),
      m_pWords(new QLineEdit(this)),
      m_pSearch(nullptr),
      m_pList(new QTreeWidget(this)),
      m_pStatus(new QLabel(this)),
      m_pPreviewFrames(new CRPreviewFrames(m_preview, 2, true, this)) {
  setWindowTitle(Text(kIdsSearchCaption, "Search projects"));
  vSetName("SearchProjectDialog");
  vSetResizable(true);
  vSetDlgCtrlId(m_pFolder, kIdFolder);
  vSetDlgCtrlId(m_pPattern, kIdPattern);
  vSetDlgCtrlId(m_pFileType, kIdFileType);
  vSetDlgCtrlId(m_pWords, kIdWords);
  vSetDlgCtrlId(m_pList, kIdList);
  vSetDlgCtrlId(m_pStatus, kIdStatus);
  // Created here and not in the initializer list, since pAddButton makes it. As default button it
  // also receives Enter, which OnCommand takes into account.
  m_pSearch = static_cast<QPushButton*>(pAddButton(kIdSearch, FromQ(Text(kIdsSearchStart, "&Search"))));
  m_pSearch->setDefault(true);
  auto* pFields = new QGridLayout;
  pFields->addWidget(new QLabel(Text(kIdsSearchFolderLabel, "Folder:"), this), 0, 0);
  pFields->addWidget(m_pFolder, 0, 1);
  pFields->addWidget(pAddButton(kIdBrowse, "..."), 0, 2);
  pFields->addWidget(new QLabel(Text(kIdsSearchNameLabel, "File name:"), this), 1, 0);
  pFields->addWidget(m_pPattern, 1, 1);
  pFields->addWidget(m_pFileType, 1, 2);
  pFields->addWidget(new QLabel(Text(kIdsSearchWordsLabel, "Words:"), this), 2, 0);
  pFields->addWidget(m_pWords, 2, 1);
  pFields->addWidget(m_pSearch, 2, 2);
  pFields->setColumnStretch(1, 1);
  m_pList->setColumnCount(6);
  m_pList->setRootIsDecorated(false);
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  // The string ids of the four text columns run backwards: the first one uses offset 3, the last
  // one offset 0.
  m_pList->setHeaderLabels({Text(kIdsSearchColumnName, "File"), Text(kIdsSearchColumnFolder, "Folder"),
                            Text(kIdsSearchColumnTexts + 3, "Text 1"), Text(kIdsSearchColumnTexts + 2, "Text 2"),
                            Text(kIdsSearchColumnTexts + 1, "Text 3"), Text(kIdsSearchColumnTexts, "Text 4")});
  m_pList->header()->setSectionsClickable(true);
  m_pList->setMinimumSize(760, 280);
  m_pStatus->setFrameShape(QFrame::StyledPanel);
  m_pStatus->setMinimumWidth(200);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pFields);
  auto* pListRow = new QHBoxLayout;
  pListRow->addWidget(m_pList, 1);
  pListRow->addWidget(m_pPreviewFrames, 0, Qt::AlignTop);
  pMain->addLayout(pListRow, 1);
  pMain->addLayout(pOkCancelRow({m_pStatus}));
  connect(m_pList->header(), &QHeaderView::sectionClicked, this, [this](int n) { OnHeaderClick(n); });
  connect(m_pList, &QTreeWidget::itemSelectionChanged, this, [this] { vUpdatePreview(); });
  connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (!m_pList->selectedItems().isEmpty()) OnOK();
  });
}

// Calls the search object directly, because the dialog's own bStopSearch would also relabel the
// button.
CRSearchProjectDlg::~CRSearchProjectDlg() { m_search.bStopSearch(); }

BOOL CRSearchProjectDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  const CString sDefault = m_sDefaultFolder;
  m_pFolder->setText(ToQ(sGetIniString("SearchProject", "Folder", sDefault, m_sIni)));
  m_pPattern->setText(ToQ(sGetIniString("SearchProject", "Filename", "*", m_sIni)));
  // The position in this list is what gets saved and what the search receives as file type: 0, 1,
  // or 2 for both. The order must therefore stay as it is.
  m_pFileType->addItems({".vgp", ".bak", ".vgp, .bak"});
  const int nType = nGetIniInt("SearchProject", "FileType", 0, m_sIni);
  // The settings file may hold any number; one outside 0 to 2 falls back to the first entry.
  m_pFileType->setCurrentIndex(nType >= 0 && nType <= 2 ? nType : 0);
  vUpdateOk();
  return TRUE;
}

BOOL CRSearchProjectDlg::OnCommand(int nId) {
  if (nId == kIdSearch) {
    // Enter on a chosen row opens it.
    if (m_pList->hasFocus() && !m_pList->selectedItems().isEmpty())
      OnOK();
    else
      OnSearch();
    return TRUE;
  }
  if (nId == kIdBrowse) {
    // Cancelling the browser leaves the typed folder as it is.
    CGDirectoryBrowserDlg browser(FromQ(m_pFolder->text()), 0, CString(), this);
    if (browser.DoModal() == IDOK) m_pFolder->setText(ToQ(browser.sGetFolder()));
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

void CRSearchProjectDlg::vUpdateOk() {
  if (QWidget* pOk = GetDlgItem(IDOK)) pOk->setEnabled(!m_pList->selectedItems().isEmpty());
}

// Runs on every change of selection. With nothing selected only OK is updated and the last preview
// stays.
void CRSearchProjectDlg::vUpdatePreview() {
  vUpdateOk();
  const auto selected = m_pList->selectedItems();
  if (selected.isEmpty()) return;
  // The item is found by the index stored in the row, not by the row's position, which changes
  // with sorting.
  const int nItem = static_cast<int>(selected.front()->data(0, Qt::UserRole).toULongLong());
  // Skips loading a file again that is already shown, and an index with no item behind it.
  if (nItem == m_nPreviewedItem || nItem >= nGetRowCount()) return;
  m_preview.vPreviewFile(GetItem(nItem).m_sPath);
  m_nPreviewedItem = nItem;
  m_pPreviewFrames->update();
}

// The rows go first, so that no row is left whose index points to a freed item.
void CRSearchProjectDlg::vClearList() {
  m_pList->clear();
  m_items.clear();
  vUpdateOk();
}

void CRSearchProjectDlg::OnSearch() {
  // The same button starts and stops: during a search a click only ends it.
  if (m_search.bIsSearching()) {
    bStopSearch();
    return;
  }
  vClearList();
  // File type and job are kept as members because candidates arriving later are judged by them,
  // even if the user has changed the fields meanwhile.
  m_nFileType = m_pFileType->currentIndex();
  m_job.m_sFolder = FromQ(m_pFolder->text());
  m_job.m_sMask = sSearchMask(FromQ(m_pPattern->text()), m_nFileType);
  m_job.m_arWords = SearchWords(FromQ(m_pWords->text()));
  // The callbacks below capture this number by value, so each post can be told apart from those of
  // a later run.
  const unsigned nGeneration = ++m_nGeneration;
  QPointer<QObject> pSelf(this);
  auto pSink = std::make_shared<CDialogSink>(
      pSelf, [this, nGeneration](const CString& s) { vOnStatus(nGeneration, s); },
      [this, nGeneration](const CString& s) { vOnCandidate(nGeneration, s); },
      [this, nGeneration] { vOnEnd(nGeneration); });
  // If the search does not start, the old list is already gone, but the button keeps its label and
  // the preview its content.
  if (!m_search.bStart(m_job, pSink)) return;
  // Posts are queued, so none can be handled before this function returns, and vOnEnd finds the
  // start time set.
  m_nStarted = QDateTime::currentMSecsSinceEpoch();
  // Item numbers start again at 0 for the new list; without the reset its item could be taken for
  // the one already previewed.
  m_nPreviewedItem = -1;
  m_preview.vClearPreview();
  m_pPreviewFrames->update();
  m_pSearch->setText(Text(kIdsSearchStop, "&Stop"));
}

bool CRSearchProjectDlg::bStopSearch() {
  const bool bLetGo = m_search.bStopSearch();
  m_pSearch->setText(Text(kIdsSearchStart, "&Search"));
  return bLetGo;
}

void CRSearchProjectDlg::vOnStatus(unsigned nGeneration, const CString& sText) {
  // Both tests are needed: after a plain stop the generation still matches but no search is
  // running, and after a restart a search is running but the old post has another generation.
  if (nGeneration == m_nGeneration && m_search.bIsSearching()) m_pStatus->setText(ToQ(sText));
}

void CRSearchProjectDlg::vOnCandidate(unsigned nGeneration, const CString& sPath) {
  if (nGeneration != m_nGeneration || !m_search.bIsSearching()) return;
  auto pItem = std::make_unique<CRSearchProjectItem>();
  pItem->m_sPath = sPath;
  // The match is done here in the dialog's thread and fills the four texts for columns 2 to 5. A
  // file that does not match leaves no trace, as its item is released on return.
  if (!bProjectMatches(sPath, m_job.m_arWords, pItem->m_asTexts)) return;
  const CString sExt = sPath.Mid(sPath.ReverseFind('.'));
  auto* pRow = new QTreeWidgetItem(m_pList);
  // The flag is true only for a .bak file found while both types are searched.
  pRow->setText(0, ToQ(pItem->sGetName(m_nFileType == 2 && sExt.CompareNoCase(".bak") == 0)));
  pRow->setText(1, ToQ(pItem->sGetFolder()));
  for (int i = 0; i < 4; ++i) pRow->setText(2 + i, ToQ(pItem->m_asTexts[i]));
  // The size before the push is the index the item is about to get: the third match stores 2. Row
  // and item must therefore be added together.
  pRow->setData(0, Qt::UserRole, static_cast<qulonglong>(m_items.size()));
  m_items.push_back(std::move(pItem));
}

// An end that comes after the user has stopped the search is ignored, so it shows no count and no
// time.
void CRSearchProjectDlg::vOnEnd(unsigned nGeneration) {
  if (nGeneration != m_nGeneration || !m_search.bIsSearching()) return;
  m_search.vSearchEnded();
  m_pSearch->setText(Text(kIdsSearchStart, "&Search"));
  CString sDone;
  sDone.Format(kIdsSearchDone, static_cast<int>(m_items.size()),
               sElapsed(QDateTime::currentMSecsSinceEpoch() - m_nStarted));
  m_pStatus->setText(ToQ(sDone));
}

// Counts rows as displayed, so after sorting nRow is not the item's index. A row that does not
// exist gives an empty text.
CString CRSearchProjectDlg::sGetCell(int nRow, int nColumn) const {
  const QTreeWidgetItem* pRow = m_pList->topLevelItem(nRow);
  return pRow ? FromQ(pRow->text(nColumn)) : CString();
}

// A second click on the same column turns the direction round; a click on another column keeps the
// current one. After sorting column 0 descending, column 1 is sorted descending too.
void CRSearchProjectDlg::OnHeaderClick(int nColumn) {
  if (nColumn == m_nSortColumn)
    m_bDescending = !m_bDescending;
  else
    m_nSortColumn = nColumn;
  m_pList->sortItems(nColumn, m_bDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Called on OK and on Cancel alike. The words are not saved, so that field is filled anew each
// time.
void CRSearchProjectDlg::vSaveSettings() {
  bWriteIniString("SearchProject", "Folder", FromQ(m_pFolder->text()), m_sIni);
  bWriteIniString("SearchProject", "Filename", FromQ(m_pPattern->text()), m_sIni);
  bWriteIniInt("SearchProject", "FileType", m_pFileType->currentIndex(), m_sIni);
}

void CRSearchProjectDlg::OnOK() {
  const auto selected = m_pList->selectedItems();
  if (selected.isEmpty()) return;
  const size_t nItem = selected.front()->data(0, Qt::UserRole).toULongLong();
  // The path must be copied before vClearList below, which frees the items and deletes the
  // selected row.
  m_sChosen = nItem < m_items.size() ? m_items[nItem]->m_sPath : CString();
  bStopSearch();
  vClearList();
  vSaveSettings();
  CRDialog::OnOK();
}

void CRSearchProjectDlg::OnCancel() {
  // Once stopped, candidates still in the queue are refused by vOnCandidate, so the list stays
  // empty after it is cleared.
  bStopSearch();
  vClearList();
  vSaveSettings();
  CRDialog::OnCancel();
}
