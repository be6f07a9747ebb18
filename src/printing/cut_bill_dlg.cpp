/*
 * Lets the user choose what a cut bill contains and which further projects go into it, and turns
 * the choice into flags, a configuration number and a list of project files. The cut-bill dialog
 * loads its boxes from the numbered settings, recomputes which controls are enabled after each
 * relevant change, and on OK derives the flags and stores the choices again. Its collecting dialog
 * lists the sub-folders of one folder that hold a project file, and hands back the paths of the
 * ticked ones through m_asResult. That array carries data both ways: it is filled before the
 * dialog opens, so that earlier choices appear ticked, and rebuilt on OK.
 */
#include "printing/cut_bill_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/archive_dlg.h"
#include "dialogs/dlg_util.h"
#include "dialogs/preview_dlg.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "marks/truss_searches.h"
#include "model/command_ids.h"
#include "platform/findfile.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/qt/ddx.h"
#include "platform/qt/printers.h"
#include "platform/qt/qpainter_dc.h"
#include "printing/frame/cut_bill.h"
#include "printing/frame/prod_order.h"
#include "printing/records/pdf_output.h"
#include "printing/truss_choice_controls.h"
#include "truss/truss.h"
#include "util/format.h"
#include "util/kbwenv.h"
#include "widgets/file_dialog.h"
#include "widgets/menus.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// Catalogue texts of the dialogs.
constexpr UINT kIdsCutNoConfig = 69370;
constexpr UINT kIdsCutProjectsCollected = 69371;
constexpr UINT kIdsCollColumnProject = kIdsArchiveColumnName;
constexpr UINT kIdsCollColumnDate = kIdsArchiveColumnDate;
// Numbered settings of type 6 the dialog reads and writes.
constexpr short kCutSettingType = 6;
constexpr short kCutSettingConfig = 82;
// The key of [Printer] that keeps the paper size chosen.
constexpr const char* kCutPaperKey = "PrintCutbillPaperSize";
// Check boxes by id, with the text they show.
struct CRCutBoxText {
  int nId;
  const char* pszText;
};
// The order here is the order on screen: the constructor fills two columns row by row, so 1258 and
// 1201 share the first row and the sixteen boxes take eight rows.
constexpr CRCutBoxText kCutBoxTexts[] = {
    {1258, "&Cut list per truss"}, {1201, "&Timber list"},      {1200, "&Saw list"},
    {1259, "&Plate list"},         {1301, "Sorted by &length"}, {1333, "With &grades"},
    {1455, "&Narrow paper"},       {1510, "Stock le&ngths"},    {1553, "With &weights"},
    {1554, "With &volumes"},       {1565, "With truss &marks"}, {1641, "Print la&bels"},
    {1714, "&Optimised cutting"},  {1806, "&Whole lengths"},    {1824, "One cut bill per truss &group"},
    {1918, "&Joist list"},
};
// The boxes whose change runs the enabling rules.
constexpr int kCutRuleBoxes[] = {1200, 1201, 1258, 1259, 1918, 1714, 1510, 1806, kIdStepSaveOnly};

// Strips both kinds of separator, and repeated ones: "c:\p\\" gives "c:\p". A string of separators
// alone becomes empty.
CString sWithoutTrailingBackslash(CString s) {
  while (!s.IsEmpty() && (s.Right(1) == "\\" || s.Right(1) == "/")) s = s.Left(s.GetLength() - 1);
  return s;
}

// Keeps the folder's own style of separator: "/" only when the folder holds a slash and no
// backslash, otherwise a backslash. "p/q" and "a" give "p/q/a", while "p" and "a" give "p\a". With
// an empty folder the name comes back unchanged, so no leading separator turns it into an absolute
// path.
CString sCutJoin(const CString& sFolder, const CString& sName) {
  if (sFolder.IsEmpty()) return sName;
  const CString sSep = sFolder.Find("/") >= 0 && sFolder.Find("\\") < 0 ? "/" : "\\";
  return sWithoutTrailingBackslash(sFolder) + sSep + sName;
}

// The last component of a path, either separator.
CString sCutLastPart(const CString& sPath) {
  const CString s = sWithoutTrailingBackslash(sPath);
  // ReverseFind answers -1 when the separator is absent, so a bare name gives n = -1 and Mid(0)
  // returns the whole of it.
  const int n = std::max(s.ReverseFind('\\'), s.ReverseFind('/'));
  return s.Mid(n + 1);
}

// Unlike sCutLastPart this does not strip a trailing separator first: "c:\p\a.vgp" gives "c:\p",
// but "c:\p\" also gives "c:\p". Meant for file paths; a bare name gives an empty string.
CString sCutFolderOf(const CString& sPath) {
  const int n = std::max(sPath.ReverseFind('\\'), sPath.ReverseFind('/'));
  return n < 0 ? CString() : sPath.Left(n);
}

// Both sides are stripped and brought to the native form before comparing, so the two notations of
// one folder match. Case is ignored.
bool bSameFolder(const CString& a, const CString& b) {
  return sNativePath(sWithoutTrailingBackslash(a)).CompareNoCase(sNativePath(sWithoutTrailingBackslash(b))) == 0;
}

// The first project file of the folder; its own-named one first.
CString sCutProjectFileIn(const CString& sFolder, const CString& sName) {
  // For the folder "c:\p\House" and the name "House" this tries "c:\p\House\House.vgp". Only when
  // that is absent does the first match of the search count, in whatever order the search
  // delivers.
  const CString sOwn = sCutJoin(sFolder, sName + ".vgp");
  if (QFileInfo::exists(QString::fromUtf8(sNativePath(sOwn).c_str()))) return sOwn;
  CGFindFile find;
  if (!find.bOpen(sCutJoin(sFolder, "*.vgp"))) return CString();
  CString sFile, sFull;
  return find.bFindNext(sFile, &sFull) ? sFull : CString();
}

// Where the project preview is drawn.
class CRCollPreviewArea : public QWidget {
 public:
  // Holds only a reference: the dialog owns the preview, changes it in vSelect and then calls
  // update() to have it painted again.
  CRCollPreviewArea(CROpenPreview& preview, QWidget* pParent) : QWidget(pParent), m_preview(preview) {
    setMinimumSize(160, 120);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    CQPainterDC dc(painter);
    // Inset by 3 pixels on every side.
    m_preview.vDraw(dc, 3, 3, std::max(0, width() - 6), std::max(0, height() - 6), 0);
  }

 private:
  CROpenPreview& m_preview;
};

}  // namespace

// ================================================================ collecting projects

CRCollCutbillDlg::CRCollCutbillDlg(const CString& sFolder, const CString& sCurrentProjectDir, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_sFolder(sWithoutTrailingBackslash(sFolder)),
      m_sCurrentDir(sCurrentProjectDir),
      m_pPreview(std::make_unique<CROpenPreview>()) {
  auto* pEdit = new QLineEdit(this);
  vSetDlgCtrlId(pEdit, kIdFolder);
  auto* pBrowse = pAddButton(kIdBrowse, "...", this);
  auto* pAll = pAddButton(kIdCheckAll, sLoadString(0, "&All or none"), this);
  m_pList = new QTreeWidget(this);
  vSetDlgCtrlId(m_pList, kIdList);
  m_pList->setRootIsDecorated(false);
  m_pList->setColumnCount(2);
  m_pPreviewArea = new CRCollPreviewArea(*m_pPreview, this);
  vSetDlgCtrlId(m_pPreviewArea, kIdPreview);
  auto* pTop = new QHBoxLayout;
  pTop->addWidget(pEdit, 1);
  pTop->addWidget(pBrowse);
  auto* pMiddle = new QHBoxLayout;
  pMiddle->addWidget(m_pList, 2);
  pMiddle->addWidget(m_pPreviewArea, 1);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pTop);
  pMain->addLayout(pMiddle, 1);
  pMain->addLayout(pOkCancelRow({pAll}));
  // editingFinished also comes when the field merely loses focus, so vFolderEdited has to
  // recognise unchanged text.
  connect(pEdit, &QLineEdit::editingFinished, this, [this, pEdit] { vFolderEdited(FromQ(pEdit->text())); });
  connect(m_pList->header(), &QHeaderView::sectionClicked, this, [this](int n) { vSortBy(n); });
  // No current item is passed on as -1, which makes vSelect clear the preview.
  connect(m_pList, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* p) { vSelect(p ? m_pList->indexOfTopLevelItem(p) : -1); });
}

CRCollCutbillDlg::~CRCollCutbillDlg() = default;

int CRCollCutbillDlg::nGetCount() const { return m_pList->topLevelItemCount(); }
// The row accessors need i from 0 to nGetCount() - 1: topLevelItem answers null outside that range
// and the result is used at once. An index is good only until the next sort or refill.
CString CRCollCutbillDlg::sGetName(int i) const { return FromQ(m_pList->topLevelItem(i)->text(0)); }
CString CRCollCutbillDlg::sGetDate(int i) const { return FromQ(m_pList->topLevelItem(i)->text(1)); }
bool CRCollCutbillDlg::bIsTicked(int i) const { return m_pList->topLevelItem(i)->checkState(0) == Qt::Checked; }
void CRCollCutbillDlg::vSetTicked(int i, bool bOn) {
  m_pList->topLevelItem(i)->setCheckState(0, bOn ? Qt::Checked : Qt::Unchecked);
}

BOOL CRCollCutbillDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  SetDlgItemText(kIdFolder, m_sFolder);
  // m_sLastFolder keeps the text as last seen in the field, m_sFolder the same without trailing
  // separators. vFolderEdited compares with both.
  m_sLastFolder = m_sFolder;
  m_pList->setHeaderLabels({Text(kIdsCollColumnProject, "Project"), Text(kIdsCollColumnDate, "Date")});
  // The list may not have its final width yet, so at least 300 is assumed: columns of 150 and 120,
  // with 30 left over.
  const int nWidth = std::max(m_pList->width(), 300);
  m_pList->setColumnWidth(0, nWidth / 2);
  m_pList->setColumnWidth(1, nWidth * 2 / 5);
  vFillList();
  // Ticks the rows of projects collected earlier; it must follow vFillList, which creates every
  // row unticked. Only the project's folder name is compared: "c:\p\House\a.vgp" ticks the row
  // "House".
  for (int i = 0; i < nGetCount(); ++i)
    for (const CString& sPath : m_asResult)
      if (sCutLastPart(sCutFolderOf(sPath)).CompareNoCase(sGetName(i)) == 0) vSetTicked(i, true);
  return TRUE;
}

// Rebuilds the rows from m_sFolder, so existing ticks are lost; callers refill only when the
// folder was changed or chosen anew. An empty or unreadable folder leaves an empty list.
void CRCollCutbillDlg::vFillList() {
  m_pList->clear();
  CGFindDir find;
  if (!m_sFolder.IsEmpty() && find.bOpen(sCutJoin(m_sFolder, "*"))) {
    CString sName;
    while (find.bFindNext(sName)) {
      if (sName == "." || sName == "..") continue;
      const CString sSub = sCutJoin(m_sFolder, sName);
      // The open project is left out, since this list offers projects to add to it.
      if (!m_sCurrentDir.IsEmpty() && bSameFolder(sSub, m_sCurrentDir)) continue;
      CGFindFile projects;
      // Serves only as a test: a sub-folder without a project file gets no row.
      if (!projects.bOpen(sCutJoin(sSub, "*.vgp"))) continue;
      const QFileInfo info(QString::fromUtf8(sNativePath(sSub).c_str()));
      QDateTime when = info.birthTime();
      // Not every file system records a creation time; the time of the last change stands in then.
      if (!when.isValid()) when = info.lastModified();
      auto* pItem = new QTreeWidgetItem(m_pList);
      pItem->setText(0, ToQ(sName));
      // Year first, so that vSort, which compares plain text, puts dates in time order. "N/A"
      // sorts after the digits and so comes last when ascending.
      pItem->setText(1, info.exists() && when.isValid() ? when.toString("yyyy-MM-dd") : QString("N/A"));
      pItem->setCheckState(0, Qt::Unchecked);
    }
  }
  vSort();
}

// Takes the items out and puts the same ones back, so their ticks survive. Row indexes held from
// before no longer fit.
void CRCollCutbillDlg::vSort() {
  std::vector<QTreeWidgetItem*> items;
  while (m_pList->topLevelItemCount() > 0) items.push_back(m_pList->takeTopLevelItem(0));
  const int nCol = m_nSortColumn;
  // Compares UTF-8 bytes, so capitals come before small letters: "Zeta" precedes "alpha".
  // Descending swaps the operands rather than negating the result, which keeps the ordering strict
  // for equal texts, as the sort requires.
  std::stable_sort(items.begin(), items.end(), [this, nCol](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    const QByteArray ta = a->text(nCol).toUtf8(), tb = b->text(nCol).toUtf8();
    return m_nSortDirection > 0 ? ta < tb : tb < ta;
  });
  for (QTreeWidgetItem* p : items) m_pList->addTopLevelItem(p);
}

void CRCollCutbillDlg::vSortBy(int nColumn) {
  if (nColumn == m_nSortColumn) {
    m_nSortDirection = -m_nSortDirection;
  } else {
    m_nSortColumn = nColumn;
    m_nSortDirection = 1;
  }
  vSort();
}

void CRCollCutbillDlg::vFolderEdited(const CString& sText) {
  // Two tests protect the ticks from a needless refill. The first catches unchanged text; the
  // second catches a difference in trailing separators only, such as "c:\p" becoming "c:\p\".
  if (sText == m_sLastFolder) return;
  m_sLastFolder = sText;
  const CString sFolder = sWithoutTrailingBackslash(sText);
  if (sFolder == m_sFolder) return;
  m_sFolder = sFolder;
  vFillList();
}

void CRCollCutbillDlg::OnCheckAll() {
  // Ticks everything unless everything is ticked already: with two of three rows ticked, all three
  // become ticked, and the next press clears them.
  bool bAll = nGetCount() > 0;
  for (int i = 0; i < nGetCount() && bAll; ++i) bAll = bIsTicked(i);
  for (int i = 0; i < nGetCount(); ++i) vSetTicked(i, !bAll);
}

void CRCollCutbillDlg::vSelect(int i) {
  if (i < 0 || i >= nGetCount()) {
    m_pPreview->vClear();
  } else {
    m_pPreview->vSetFolder(sNativePath(sCutJoin(m_sFolder, sGetName(i))));
  }
  m_pPreviewArea->update();
}

BOOL CRCollCutbillDlg::OnCommand(int nId) {
  if (nId == kIdCheckAll) {
    OnCheckAll();
    return TRUE;
  }
  if (nId == kIdBrowse) {
    CGDirectoryBrowserDlg browser(m_sFolder, 0, CString(), this);
    if (browser.DoModal() == IDOK) {
      m_sFolder = sWithoutTrailingBackslash(browser.sGetFolder());
      // Both folder strings change together with the field, so a later editingFinished with the
      // same text leaves the new list alone.
      m_sLastFolder = m_sFolder;
      SetDlgItemText(kIdFolder, m_sFolder);
      vFillList();
    }
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

void CRCollCutbillDlg::OnOK() {
  // A folder typed and confirmed at once counts as edited.
  vFolderEdited(GetDlgItemText(kIdFolder));
  // The result is built afresh from the rows shown, so paths handed in from another folder do not
  // stay in it.
  m_asResult.RemoveAll();
  for (int i = 0; i < nGetCount(); ++i) {
    if (!bIsTicked(i)) continue;
    const CString sFile = sCutProjectFileIn(sCutJoin(m_sFolder, sGetName(i)), sGetName(i));
    // The file is looked up again here; if it has disappeared since the list was filled, the row
    // is passed over without a message.
    if (!sFile.IsEmpty()) m_asResult.Add(sFile);
  }
  CRDialog::OnOK();
}

// ================================================================ the cut-bill dialog

CRCutDlg::CRCutDlg(CVogDoc& doc, QWidget* pParent) : CRPrintStepDialog(kTemplate, "PrintCutbill", pParent), m_doc(doc) {
  auto* pBoxes = new QGridLayout;
  int nRow = 0, nCol = 0;
  for (const CRCutBoxText& box : kCutBoxTexts) {
    pBoxes->addWidget(dlgutil::pCheckBox(this, box.nId, 0, box.pszText), nRow, nCol);
    if (++nCol == 2) nCol = 0, ++nRow;
  }
  auto* pConfigRow = new QHBoxLayout;
  pConfigRow->addWidget(dlgutil::pCheckBox(this, kIdUseConfig, 0, "&Use the configuration"));
  auto* pConfig = new QComboBox(this);
  vSetDlgCtrlId(pConfig, kIdConfig);
  pConfigRow->addWidget(pConfig, 1);
  auto* pScope = new QGridLayout;
  vAddScopeRadios(*this, *pScope, kScopeIds, nullptr);
  pScope->addWidget(dlgutil::pCheckBox(this, kIdPieces, 0, "With the separate &pieces"), 4, 0);
  auto* pOutput = new QGridLayout;
  vAddStepOutputRows(*pOutput, 0, "Print the cut list on pape&r", "Print the cut list to P&DF");
  auto* pCollect = pAddButton(kIdCollect, sLoadString(0, "More pro&jects..."), this);
  auto* pSave = pAddButton(kIdStepSaveOnly, sLoadString(kIdsStepSaveOnly, "&Save only"), this);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pBoxes);
  pMain->addLayout(pConfigRow);
  auto* pBelow = new QHBoxLayout;
  pBelow->addLayout(pScope);
  pBelow->addLayout(pOutput);
  pMain->addLayout(pBelow);
  pMain->addLayout(pOkCancelRow({pCollect, pSave}));
  // The controls are looked up by id, so all of them must have been created above. The cast passes
  // over ids that are not check boxes; the list also holds kIdStepSaveOnly, added as a button.
  for (int nId : kCutRuleBoxes)
    if (auto* p = qobject_cast<QCheckBox*>(GetDlgItem(nId)))
      connect(p, &QCheckBox::toggled, this, [this, nId](bool bOn) { vOnBoxToggled(nId, bOn); });
  connect(qobject_cast<QCheckBox*>(GetDlgItem(kIdUseConfig)), &QCheckBox::toggled, this,
          [this](bool) { vUpdateControls(); });
  connect(qobject_cast<QCheckBox*>(GetDlgItem(kIdPaper)), &QCheckBox::toggled, this, [this](bool) {
    vUpdateCopies();
    vUpdateControls();
  });
  connect(qobject_cast<QCheckBox*>(GetDlgItem(kIdPdf)), &QCheckBox::toggled, this, [this](bool) { vUpdateShowPdf(); });
  // A change of scope toggles two radio buttons and so runs the rules twice, which does no harm
  // because vUpdateControls derives everything anew from the current ticks.
  for (int nId : {kIdAll, kIdShown, kIdSelected, kIdFloor})
    connect(qobject_cast<QRadioButton*>(GetDlgItem(nId)), &QRadioButton::toggled, this,
            [this](bool) { vUpdateControls(); });
  // Running the collecting dialog goes through this replaceable function; true means that the
  // choice was confirmed and m_asResult holds it.
  m_collect = [](CRCollCutbillDlg& dlg) { return dlg.DoModal() == IDOK; };
}

CRCutDlg::~CRCutDlg() = default;

// Call this before the dialog opens: OnInitDialog reads the paper preset and the wizard and
// automatic marks, and OnOK passes the wizard values on to nCutBillFlags.
void CRCutDlg::vSetWizardInputs(bool bPdf, bool bSecond, int nAfterBar, int nPaperPreset, bool bAuto) {
  m_bSetByWizard = true;
  m_bWizardPdf = bPdf;
  m_bWizardSecond = bSecond;
  m_nAfterBar = nAfterBar;
  m_nPaperPreset = nPaperPreset;
  m_bAuto = bAuto;
}

bool CRCutDlg::bProjectHasGroups() const {
  if (CRTrussAr* pAll = m_doc.pGetAllTrusses())
    for (CObject* p : *pAll)
      if (auto* t = dynamic_cast<CRTruss*>(p); t && !t->sGetGroup().IsEmpty()) return true;
  return false;
}

BOOL CRCutDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  vUpdateCaption();
  // The design program's configurations.
  auto* pConfig = qobject_cast<QComboBox*>(GetDlgItem(kIdConfig));
  // Each entry carries its configuration number as item data, with 0 for none. Gaps in the
  // numbering are skipped: with only Config_1 and Config_3 named, the third entry has index 2 but
  // number 3, so use the data and not the index.
  pConfig->addItem(Text(kIdsCutNoConfig, "(no configuration)"), 0);
  const CString sKbwIni = sGetKbwIniFile(FALSE);
  const int nMax = std::clamp(nGetIniInt("Cutbill_Configs", "MaxCount", 0, sKbwIni.c_str()), 0, 999);
  for (int i = 1; i <= nMax; ++i) {
    const CString sName =
        sGetIniString("Cutbill_Configs", CString::Formatted("Config_%i", i).c_str(), "", sKbwIni.c_str());
    if (!sName.IsEmpty()) pConfig->addItem(ToQ(sName), i);
  }
  // A stored configuration that no longer exists is not found (-1) and falls back to the first
  // entry, "no configuration".
  const int nAt = pConfig->findData(nGetSetting(kCutSettingType, kCutSettingConfig));
  pConfig->setCurrentIndex(nAt >= 0 ? nAt : 0);
  vSetChecked(kIdUseConfig, nGetIniInt("KbwPrint", "CutUseConfig", 0, sGetProgramIni().c_str()) != 0);
  // The paper sizes.
  vFillStepPaperSizes(kCutPaperKey, m_nPaperPreset);
  // The boxes from their settings; 1641 always starts off.
  for (const CRCutFlagBox& box : CutFlagBoxes()) {
    if (box.nSetting == 0) continue;
    // Without the block, loading one box would run vOnBoxToggled, which could change 1510 and 1806
    // while the stored values are still being set.
    const QSignalBlocker block(GetDlgItem(box.nId));
    vSetChecked(box.nId, nGetSetting(kCutSettingType, box.nSetting) != 0);
  }
  vSetChecked(1641, false);
  if (!bProjectHasGroups()) vSetChecked(1824, false);
  // The scope.
  vFillScopeFloors(*this, m_doc, kIdFloorCombo);
  vPresetScope(*this, m_doc, kScopeIds);
  vAttachStepOutput();
  if (m_bSetByWizard) vSetStepButtons(*this);
  // Comes after the boxes and the scope are set, because the enabled states are derived from them
  // and the signals of the loaded boxes were blocked.
  vUpdateControls();
  if (m_bAuto) {
    vSetChecked(kIdAll, true);
    // Posted, so that OK is handled after initialisation has finished. It passes through
    // OnCommand, so with no list ticked OK is disabled and the dialog stays open.
    vPostToWindow(this, [this] { OnCommand(IDOK); });
  }
  return TRUE;
}

void CRCutDlg::vUpdateCaption() {
  CString sTitle = sGetMenuText(ID_PRINT_CUT_BILL, 0);
  if (m_asProjects.GetSize() > 0) sTitle += " (" + sLoadString(kIdsCutProjectsCollected, "more projects") + ")";
  SetWindowText(sTitle);
}

// 1510 and 1806 exclude each other, and ticking 1714 selects 1806. Only ticking has such effects;
// unticking a box leaves the others as they are. The blockers keep these changes from calling this
// method again, and one vUpdateControls at the end covers them all.
void CRCutDlg::vOnBoxToggled(int nId, bool bOn) {
  if (bOn) {
    const QSignalBlocker b1(GetDlgItem(1510)), b2(GetDlgItem(1806));
    if (nId == 1714) {
      vSetChecked(1510, false);
      vSetChecked(1806, true);
    } else if (nId == 1510) {
      vSetChecked(1806, false);
    } else if (nId == 1806) {
      vSetChecked(1510, false);
    }
  }
  vUpdateControls();
}

// Changes only enabled states, never ticks, so a disabled box can still be ticked; that is why
// OnOK hands both states to nCutBillFlags.
void CRCutDlg::vUpdateControls() {
  const bool b1201 = bChecked(1201), b1258 = bChecked(1258), b1714 = bChecked(1714);
  const auto enable = [this](int nId, bool bOn) {
    if (QWidget* p = GetDlgItem(nId)) p->setEnabled(bOn);
  };
  // OK needs at least one of the five lists ticked.
  enable(IDOK, b1201 || b1258 || bChecked(1200) || bChecked(1259) || bChecked(1918));
  for (int nId : {1301, 1333, 1553, 1554}) enable(nId, b1201);
  enable(1714, b1201 && b1258);
  // With 1201 alone, 1510 is enabled and 1714 and 1806 are not. Adding 1258 enables all three;
  // ticking 1714 then disables 1510 and 1806, leaving 1806 ticked.
  enable(1510, b1201 && !(b1258 && b1714));
  enable(1806, b1201 && b1258 && !b1714);
  enable(1641, b1258);
  // Grouping is offered only for the open project by itself: collecting further projects disables
  // it, so OnCollect must run these rules again.
  enable(1824, bProjectHasGroups() && m_asProjects.GetSize() == 0);
  enable(1455, bChecked(kIdPaper));
  enable(kIdConfig, bChecked(kIdUseConfig));
  enable(kIdFloorCombo, bChecked(kIdFloor));
}

void CRCutDlg::OnCollect() {
  CString sFolder;
  vGetSettingString(SETTING_FOLDERS, FOLDER_PROJECTS, sFolder);
  // The folder used last in this dialog takes precedence over the projects folder from the
  // settings.
  if (!m_sFolder.IsEmpty()) sFolder = m_sFolder;
  CRCollCutbillDlg dlg(sWithoutTrailingBackslash(sFolder), m_doc.sGetProjectDir(), this);
  dlg.m_asResult.Copy(m_asProjects);
  // On cancel nothing is taken over. Confirming with no row ticked does count, and empties the
  // collection.
  if (!m_collect || !m_collect(dlg)) return;
  m_asProjects.Copy(dlg.m_asResult);
  m_sFolder = dlg.sGetFolder();
  vUpdateCaption();
  vUpdateControls();
}

BOOL CRCutDlg::OnCommand(int nId) {
  if (nId == kIdCollect) {
    OnCollect();
    return TRUE;
  }
  if (nId == kIdStepSaveOnly) {
    m_bPrint = false;
    // Goes straight to the base class and so past the test below: choices can be saved even with
    // no list ticked.
    return CRDialog::OnCommand(IDOK);
  }
  // The command can arrive without a click on the button, as from the automatic run, so the
  // disabled state is checked here too.
  if (nId == IDOK && !bEnabled(IDOK)) return TRUE;
  return CRDialog::OnCommand(nId);
}

void CRCutDlg::OnOK() {
  m_bSelected = bChecked(kIdSelected);
  m_bVisible = bChecked(kIdShown);
  m_bPieces = bChecked(kIdPieces);
  m_nFloor = nKeepScopeFloor(*this, m_doc, kScopeIds);
  const int nPaper = nStepPaperSize();
  CRCutFlagInputs in;
  // Passed as functions, so nCutBillFlags can ask for any box by id without knowing the dialog.
  in.bChecked = [this](int nId) { return bChecked(nId); };
  in.bEnabled = [this](int nId) { return bEnabled(nId); };
  in.nPaperCode = nPaper;
  in.bFloorScope = bChecked(kIdFloor);
  in.bWizard = m_bSetByWizard;
  in.bWizardPdf = m_bWizardPdf;
  in.bWizardSecond = m_bWizardSecond;
  in.bAuto = m_bAuto;
  m_nFlags = nCutBillFlags(in);
  const auto* pConfig = qobject_cast<const QComboBox*>(GetDlgItem(kIdConfig));
  m_nConfig = pConfig && pConfig->currentIndex() >= 0 ? pConfig->currentData().toInt() : 0;
  // Boxes with setting number 0 have no stored value and are skipped, just as when loading.
  for (const CRCutFlagBox& box : CutFlagBoxes())
    if (box.nSetting != 0) vSetSetting(kCutSettingType, box.nSetting, bChecked(box.nId) ? 1 : 0);
  // Stored even when the configuration is switched off, so the selection is there again once it is
  // switched on.
  vSetSetting(kCutSettingType, kCutSettingConfig, m_nConfig);
  bWriteIniString("KbwPrint", "CutUseConfig", bChecked(kIdUseConfig) ? "1" : "0", sGetProgramIni().c_str());
  vKeepStepPaperSize(kCutPaperKey, nPaper);
  vSaveStep();
  CRDialog::OnOK();
}

// Tells two cases apart: -1 when the flags do not ask for a configuration, 0 when they do but "no
// configuration" is selected. With entry 3 selected and the flag clear the answer is -1.
int nCutbillConfigValue(const CRCutDlg& dlg) { return (dlg.m_nFlags & kCutFlagConfig) != 0 ? dlg.m_nConfig : -1; }
