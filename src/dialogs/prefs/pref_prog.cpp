/*
 * Edits undo, backup, autosave and save-in version settings through one value set, m_values, and a
 * list index, m_nVersion. vLoadValues must run before the dialog opens, because OnInitDialog
 * copies these members into the controls; the data exchange brings them back, and vApplyValues
 * then stores them. Both ends go through the CRProgSettingsLink service when one is registered,
 * and otherwise use the document's undo object and the numbered settings directly. The save-in
 * version takes its own path: it is written to the program INI, and the open documents are then
 * told to update.
 */
#include "dialogs/prefs/pref_prog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <charconv>
#include <string>

#include "dialogs/open_archive_dlg.h"
#include "document/numbered_settings.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/qt/ddx.h"
#include "platform/reports.h"
#include "platform/string_ids.h"
#include "util/format.h"
#include "util/stringlist.h"
#include "widgets/parsed_edit.h"

namespace {

constexpr const char* kSaveInVersionKey = "SaveInVersion";

// Tells once that a stored value was not taken and what stands for it.
void vReportStoredDefault(const CString& sWhere, const CString& sStored, int nDefault) {
  CString sLine;
  sLine.Format(IDS_PREF_SETTING_DAMAGED, sWhere.c_str(), sStored.c_str(), CString::Formatted("%d", nDefault).c_str());
  // The first argument is the key for telling once: it holds the place and the stored value, so a
  // different damaged value in the same place is reported again.
  vPlatformReportOnce("stored value " + sWhere + "=" + sStored, sLine);
}

// A value of the page's range, else the default (told once).
int nInRange(const char* pszWhat, int nValue, int nMin, int nMax, int nDefault) {
  // Both limits belong to the range: with a minimum of 0, a stored 0 is kept and a stored -1 is
  // reported and replaced.
  if (nValue >= nMin && nValue <= nMax) return nValue;
  CString sSection;
  sSection.LoadString(IDS_INI_SAVE_VERSION_SECTION);
  vReportStoredDefault("[" + sSection + "] " + pszWhat, CString::Formatted("%d", nValue), nDefault);
  return nDefault;
}

// A whole number of the range typed into the field, else the framework's
// range message naming the range, the field keeping the focus.
void vExchangeRangedInt(CDataExchange* pDX, int nIdc, int& nValue, int nMin, int nMax) {
  QWidget* pField = pDX->PrepareCtrl(nIdc);
  // Without the control the value stays as it was, in both directions.
  if (!pField) return;
  if (!pDX->m_bSaveAndValidate) {
    vSetDlgItemText(pField, CString::Formatted("%d", nValue));
    return;
  }
  // Read into a wider type than the target, so that a number such as 3000000000 is compared with
  // the limits before it is narrowed to int.
  long long n = 0;
  if (!bReadWholeNumber(sGetDlgItemText(pField), n) || n < nMin || n > nMax) {
    CString sText;
    sText.Format(kIdsIntRange, nMin, nMax);
    nMessageBoxText(sText, MB_OK | MB_ICONWARNING);
    // Fail ends the exchange by an exception, as in MFC; the assignment below relies on it not
    // returning, so nValue keeps its old number.
    pDX->Fail();
  }
  nValue = static_cast<int>(n);
}

}  // namespace

int nGetSaveInVersion() { return nGetDefaultSaveKey(); }

void vSetSaveInVersion(int nKey, CVogDoc* pDoc) {
  CString sSection;
  sSection.LoadString(IDS_INI_SAVE_VERSION_SECTION);
  // Written before the documents are told, because vUpdateSaveInVersion is given no key.
  bWriteIniString(sSection, kSaveInVersionKey, CString::Formatted("%i", nKey), sGetProgramIni());
  std::vector<CVogDoc*> docs;
  if (auto* pLink = TRService<CRProgSettingsLink>::Get()) pLink->vGetDocuments(docs);
  // The link may not list pDoc, so it is added when absent; the search keeps it from being updated
  // twice. Without the link, pDoc is the only document told.
  if (pDoc && std::find(docs.begin(), docs.end(), pDoc) == docs.end()) docs.push_back(pDoc);
  for (CVogDoc* p : docs) p->vUpdateSaveInVersion();
}

void vShowSaveInVersion() {
  const int nKey = nGetSaveInVersion();
  // Key 0 shows no message.
  if (nKey == 0) return;
  CString sText;
  sText.Format(IDS_PREF_PROG_SAVE_VERSION, sGetVersionName(nKey).c_str());
  nMessageBoxText(sText, MB_OK);
}

CRPrefProg::CRPrefProg()
    : CRPropPage(kTemplate, 0),
      m_pUndo(new QCheckBox(this)),
      m_pUndoSteps(new CParsedEdit(this)),
      m_pBackups(new QCheckBox(this)),
      m_pBackupCount(new CParsedEdit(this)),
      m_pAutosave(new QCheckBox(this)),
      m_pAutosaveMinutes(new CParsedEdit(this)),
      m_pVersion(new QComboBox(this)),
      m_pArchiveLink(new QLabel(this)) {
  vSetCaption(sLoadString(IDS_PREF_PROG_CAPTION));
  CDWordArray keys;
  vFillVersionKeys(keys);
  // The position in this list is also the position in the version combo, and m_nVersion indexes
  // both, so the order must stay the same in both.
  for (int i = 0; i < keys.GetSize(); ++i) m_arVersions.push_back(static_cast<int>(keys[i]));
  vSetDlgCtrlId(m_pUndo, kIdUndo);
  vSetDlgCtrlId(m_pUndoSteps, kIdUndoSteps);
  vSetDlgCtrlId(m_pBackups, kIdBackups);
  vSetDlgCtrlId(m_pBackupCount, kIdBackupCount);
  vSetDlgCtrlId(m_pAutosave, kIdAutosave);
  vSetDlgCtrlId(m_pAutosaveMinutes, kIdAutosaveMinutes);
  vSetDlgCtrlId(m_pVersion, kIdVersion);
  vSetDlgCtrlId(m_pArchiveLink, kIdArchiveLink);
  for (CParsedEdit* p : {m_pUndoSteps, m_pBackupCount, m_pAutosaveMinutes}) p->vSetStyle(PS_UINT);

  // Texts: undo, steps, backups, how many, autosave, minutes, save in, archive link.
  CStringArray texts;
  // A text with fewer than eight parts is filled up with empty ones below, since the labels are
  // read by fixed index up to 7; a missing label then shows blank.
  vSplitString(sLoadString(IDS_PREF_PROG_LABELS), "|", texts);
  while (texts.GetSize() < 8) texts.Add(CString());
  auto q = [&texts](int i) { return QString::fromUtf8(texts[i].c_str()); };
  m_pUndo->setText(q(0));
  m_pBackups->setText(q(2));
  m_pAutosave->setText(q(4));
  // The label sends linkActivated only for an anchor, hence the dummy target. The text is escaped
  // so that a "<" or "&" in it is not read as markup.
  m_pArchiveLink->setText("<a href=\"#\">" + q(7).toHtmlEscaped() + "</a>");
  auto* pLayout = new QFormLayout(this);
  pLayout->addRow(m_pUndo);
  pLayout->addRow(q(1), m_pUndoSteps);
  pLayout->addRow(m_pBackups);
  pLayout->addRow(q(3), m_pBackupCount);
  pLayout->addRow(m_pAutosave);
  pLayout->addRow(q(5), m_pAutosaveMinutes);
  pLayout->addRow(q(6), m_pVersion);
  pLayout->addRow(m_pArchiveLink);

  // stateChanged also fires when the code sets a box, but only if its state really changes. A box
  // loaded as unticked sends nothing, so OnInitDialog calls vUpdateEnabling as well.
  for (QCheckBox* p : {m_pUndo, m_pBackups, m_pAutosave})
    connect(p, &QCheckBox::stateChanged, this, [this](int) { vUpdateEnabling(); });
  connect(m_pArchiveLink, &QLabel::linkActivated, this, [this](const QString&) {
    CROpenArchiveDlg dlg(true, sGetProgramIni(), sGetFolderSetting(FOLDER_PROJECTS), sGetFolderSetting(FOLDER_ARCHIVES),
                         this);
    dlg.DoModal();
  });
}

void CRPrefProg::vLoadValues(CVogDoc* pDoc) {
  CRProgValues v;
  if (auto* pLink = TRService<CRProgSettingsLink>::Get()) {
    pLink->vLoad(v, pDoc);
  } else {
    // The undo values come from the document here; with no document they keep the defaults of
    // CRProgValues.
    if (pDoc) {
      v.bUndo = pDoc->pGetUndo()->bIsEnabled();
      v.nUndoSteps = pDoc->pGetUndo()->nGetMaximum();
    }
    v.bBackups = nGetSetting(SETTING_SAVE, 50);
    v.bAutosave = nGetSetting(SETTING_SAVE, 51);
    v.nAutosaveMinutes = nGetSetting(SETTING_SAVE, 52);
    v.nBackups = nGetSetting(SETTING_SAVE, 56);
  }
  // What the page would refuse from the user it does not take from the file either.
  const CRProgValues defaults;
  // These limits are the ones DoDataExchange applies. An unchecked value would fill a field that
  // the page then refuses on OK, though the user never touched it.
  v.nUndoSteps = nInRange("undo steps", v.nUndoSteps, 0, kMaxUndoSteps, defaults.nUndoSteps);
  v.nAutosaveMinutes =
      nInRange("autosave minutes", v.nAutosaveMinutes, 0, kMaxAutosaveMinutes, defaults.nAutosaveMinutes);
  v.nBackups = nInRange("backups kept", v.nBackups, 0, kMaxBackups, defaults.nBackups);
  m_values = v;
  const int nKey = nGetSaveInVersion();
  // A key missing from the list selects the first entry: with keys 0, 40 and 50, a stored 50 gives
  // index 2 and a stored 45 gives 0.
  m_nVersion = 0;
  for (int i = 0; i < static_cast<int>(m_arVersions.size()); ++i)
    if (m_arVersions[i] == nKey) m_nVersion = i;
}

void CRPrefProg::vApplyValues(CVogDoc* pDoc) {
  if (auto* pLink = TRService<CRProgSettingsLink>::Get()) {
    pLink->vStore(m_values, pDoc);
  } else {
    if (pDoc) {
      pDoc->pGetUndo()->vSetEnabled(m_values.bUndo);
      // The narrowing to short relies on the step count having passed the range check on loading
      // or in the exchange.
      pDoc->pGetUndo()->vSetMaximum(static_cast<short>(m_values.nUndoSteps));
    }
    vSetSetting(SETTING_SAVE, 54, m_values.bUndo);
    vSetSetting(SETTING_SAVE, 53, m_values.nUndoSteps);
    vSetSetting(SETTING_SAVE, 51, m_values.bAutosave);
    vSetSetting(SETTING_SAVE, 52, m_values.nAutosaveMinutes);
    vSetSetting(SETTING_SAVE, 50, m_values.bBackups);
    vSetSetting(SETTING_SAVE, 56, m_values.nBackups);
  }
  // The values above are already stored when this throws. An empty version list throws too, since
  // index 0 is then outside it.
  if (m_nVersion < 0 || m_nVersion >= static_cast<int>(m_arVersions.size()))
    throw CInvalidArgException(CString::Formatted("save-in version %d outside the version list", m_nVersion));
  vSetSaveInVersion(m_arVersions[m_nVersion], pDoc);
  // Called after the store, because it asks for the current key itself.
  vShowSaveInVersion();
}

BOOL CRPrefProg::OnInitDialog() {
  // The combo must be filled before the base call, which selects entry m_nVersion in it. Clearing
  // first keeps a second opening from doubling the entries, and the loop starts at 1 because entry
  // 0 has its own text.
  m_pVersion->clear();
  m_pVersion->addItem(QString::fromUtf8(sLoadString(IDS_PREF_PROG_CURRENT_VERSION).c_str()));
  for (int i = 1; i < static_cast<int>(m_arVersions.size()); ++i)
    m_pVersion->addItem(QString::fromUtf8(sGetVersionName(m_arVersions[i]).c_str()));
  CRPropPage::OnInitDialog();  // loads the controls from the values
  vUpdateEnabling();
  return TRUE;
}

void CRPrefProg::DoDataExchange(CDataExchange* pDX) {
  CRPropPage::DoDataExchange(pDX);
  // Serves both directions. On saving, a refused number stops the pass: fields exchanged before it
  // are already in m_values, later ones are not. The numbers are checked even when their box is
  // unticked and the field is disabled.
  DDX_Check(pDX, kIdUndo, m_values.bUndo);
  vExchangeRangedInt(pDX, kIdUndoSteps, m_values.nUndoSteps, 0, kMaxUndoSteps);
  DDX_Check(pDX, kIdBackups, m_values.bBackups);
  DDX_Check(pDX, kIdAutosave, m_values.bAutosave);
  vExchangeRangedInt(pDX, kIdAutosaveMinutes, m_values.nAutosaveMinutes, 0, kMaxAutosaveMinutes);
  DDX_CBIndex(pDX, kIdVersion, m_nVersion);
  vExchangeRangedInt(pDX, kIdBackupCount, m_values.nBackups, 0, kMaxBackups);
}

void CRPrefProg::vUpdateEnabling() {
  // Disabling a field does not clear it, so its number is still stored and shows again when the
  // box is ticked.
  m_pUndoSteps->setEnabled(m_pUndo->isChecked());
  m_pAutosaveMinutes->setEnabled(m_pAutosave->isChecked());
  m_pBackupCount->setEnabled(m_pBackups->isChecked());
}
