/*
 * Edits the drawing text lines, the production date and the drawing flag, either for the selected
 * trusses or, in preference mode, for the project together with the design program's settings.
 * OnInitDialog picks the source and keeps the texts in m_start, which OnOK sets against the
 * fields. In preference mode a design code announced by a sibling page refills the configurations
 * and, after them, the languages, while the chosen configuration is announced to the siblings in
 * turn. In the text arrays the entry at kDrawTextLines is the date, and those before it are the
 * lines.
 */
#include "dialogs/truss_sheet/truss_draw.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "commands/insert_menus.h"
#include "dialogs/codes/code_files.h"
#include "dialogs/codes/design_codes.h"
#include "dialogs/dlg_util.h"
#include "dialogs/prefs/pref_code.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/qt/ddx.h"
#include "platform/reports.h"
#include "platform/string_ids.h"
#include "truss/truss.h"
#include "util/fileexists.h"
#include "util/kbwenv.h"
#include "util/pathutil.h"

namespace {

// Loops up to this number index the fields and m_start.texts, so it must not exceed
// kDrawTextLines, or a project text would land in the date.
constexpr int kDrawProjectTexts = 7;
// More configurations or languages than this are no list a person keeps: the value is damaged.
constexpr int kDrawMaxListEntries = 999;

// A stored count outside 0 .. the most a list holds reads as the default, told once.
int nDrawStoredCount(const CString& sFile, const CString& sSection, const char* pszKey, int nDefault) {
  const int n = nGetIniInt(sSection.c_str(), pszKey, nDefault, sFile);
  // The callers read one ini entry for each number up to this count, so a damaged value would mean
  // a very long loop. With a default of 99, a stored 5000 or -1 gives 99, while 0 and 999 are
  // taken as they are.
  if (n >= 0 && n <= kDrawMaxListEntries) return n;
  const CString sWhere = sFile + " [" + sSection + "] " + pszKey;
  CString sLine;
  sLine.Format(IDS_STORED_SETTING_DAMAGED, sWhere.c_str(), CString::Formatted("%d", n).c_str(),
               CString::Formatted("%d", nDefault).c_str());
  vPlatformReportOnce("stored value " + sWhere + "=" + CString::Formatted("%d", n), sLine);
  return nDefault;
}

// Which project texts go into the lines: 0 none, 1 an empty line, 2 a line that differs.
int nDrawFillNeed(const CString& sLine, const CString& sProject) {
  // An empty project text never clears a line, and a line containing "%" is never replaced, since
  // it holds a variable.
  if (sProject.IsEmpty() || sLine.Find('%') >= 0) return 0;
  if (sLine.IsEmpty()) return 1;
  return sLine == sProject ? 0 : 2;
}

}  // namespace

CRTrussDraw::CRTrussDraw() : CRTrussPage(kTemplate) {
  vSetCaption("Drawing");
  auto* pMain = new QVBoxLayout(this);
  auto* pForm = new QFormLayout;
  pMain->addLayout(pForm);
  m_pDrawTexts = dlgutil::pCheckBox(this, kIdDrawTexts, 0, "Drawing texts");
  pForm->addRow(m_pDrawTexts);
  for (size_t i = 0; i < m_pTexts.size(); ++i) {
    m_pTexts[i] = new QLineEdit(this);
    const bool bDate = i == kDrawTextLines;
    vSetDlgCtrlId(m_pTexts[i], bDate ? kIdProdDate : kIdLine[i]);
    pForm->addRow(bDate ? QString("Production date") : QString("Line %1").arg(i + 1), m_pTexts[i]);
  }
  m_pFillFromProject = new QPushButton(QStringLiteral("From the project"), this);
  vSetDlgCtrlId(m_pFillFromProject, kIdFillFromProject);
  // Variables of the drawing texts begin with "%".
  m_pInsert = new CRInsButton(this);
  vSetDlgCtrlId(m_pInsert, kIdInsertVariable);
  // The "%" label stands in when the bitmap cannot be set.
  if (!m_pInsert->bSetMappedBitmap(406, 16, 15, qRgb(192, 192, 192))) m_pInsert->setText(QStringLiteral("%"));
  m_pInsert->vSetText("%");
  // The range ends before the date field, so variables go into the lines alone.
  m_pInsert->vSetTargets(std::vector<QLineEdit*>(m_pTexts.begin(), m_pTexts.begin() + kDrawTextLines));
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(m_pFillFromProject, 1);
  pButtons->addWidget(m_pInsert);
  pForm->addRow(pButtons);

  m_pConfigGroup = new QGroupBox(QStringLiteral("Design program"), this);
  auto* pConfig = new QFormLayout(m_pConfigGroup);
  m_pConfigOn = dlgutil::pCheckBox(m_pConfigGroup, kIdConfigOn, 0, "Client configuration");
  m_pClientConfig = new QComboBox(m_pConfigGroup);
  vSetDlgCtrlId(m_pClientConfig, kIdClientConfig);
  pConfig->addRow(m_pConfigOn, m_pClientConfig);
  m_pConfig2 = dlgutil::pCheckBox(m_pConfigGroup, kIdConfig2, 0, "Use the configuration's settings");
  pConfig->addRow(m_pConfig2);
  m_pLanguage = new QComboBox(m_pConfigGroup);
  vSetDlgCtrlId(m_pLanguage, kIdLanguage);
  pConfig->addRow(QStringLiteral("Output language"), m_pLanguage);
  auto* pSources = new QHBoxLayout;
  const char* const sourceNames[3] = {"Truss", "Project", "Both"};
  for (size_t i = 0; i < m_pTextSource.size(); ++i) {
    m_pTextSource[i] = new QRadioButton(QString::fromUtf8(sourceNames[i]), m_pConfigGroup);
    vSetDlgCtrlId(m_pTextSource[i], kIdTextSource0 + static_cast<int>(i));
    pSources->addWidget(m_pTextSource[i]);
    // m_pTextSourceBox is created further down. The handler reads the pointer when a button
    // toggles, so no button may be checked before the box exists. Choosing "Project" (index 1)
    // disables the box.
    connect(m_pTextSource[i], &QRadioButton::toggled, this,
            [this](bool) { m_pTextSourceBox->setEnabled(!m_pTextSource[1]->isChecked()); });
  }
  pConfig->addRow(QStringLiteral("Texts from"), pSources);
  m_pTextSourceBox = dlgutil::pCheckBox(m_pConfigGroup, kIdTextSourceBox, 0, "Keep the truss's own texts");
  pConfig->addRow(m_pTextSourceBox);
  m_pDeleteFiles = new QPushButton(QStringLiteral("Delete the local data files"), m_pConfigGroup);
  vSetDlgCtrlId(m_pDeleteFiles, kIdDeleteFiles);
  pConfig->addRow(m_pDeleteFiles);
  pMain->addWidget(m_pConfigGroup);
  pMain->addStretch();

  connect(m_pDrawTexts, &QCheckBox::stateChanged, this, [this](int) { vUpdateLines(); });
  connect(m_pConfigOn, &QCheckBox::stateChanged, this,
          [this](int) { m_pClientConfig->setEnabled(m_pConfigOn->isChecked()); });
  // activated is sent for the user's choice and not for changes made by code, so a refill does not
  // pass through here; vFillClientConfigs makes its own announcement.
  connect(m_pClientConfig, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    m_nClientConfig = static_cast<short>(m_pClientConfig->currentData().toInt());
    vAnnounceConfig();
  });
  connect(m_pDeleteFiles, &QPushButton::clicked, this, [this] { vOnDeleteDataFiles(); });
  connect(m_pFillFromProject, &QPushButton::clicked, this, [this] { vOnFillFromProject(); });
}

BOOL CRTrussDraw::OnInitDialog() {
  CRTrussPage::OnInitDialog();
  m_bPrefMode = m_bPrefMode || bDefaults();
  if (m_bPrefMode && pData()) {
    CVogDoc& doc = Doc();
    for (int i = 0; i < kDrawProjectTexts; ++i)
      m_start.texts[static_cast<size_t>(i)] = doc.sGetProjectText(kFirstProjectText + i);
    m_start.texts[kDrawTextLines] = doc.sGetCommonString(kCommonTextProdDate);
    m_start.bDrawTexts = doc.nGetCommonShort(kCommonShortDrawTexts) != 0;
    // Has to be read before vFillClientConfigs runs, which takes its first selection from here.
    m_nClientConfig = doc.nGetCommonShort(kCommonShortClientConfig);
    m_nTextSource = doc.nGetCommonShort(kShortTextSource);
  } else {
    m_start = DrawTextsOf(Trusses());
  }
  for (size_t i = 0; i < m_pTexts.size(); ++i) m_pTexts[i]->setText(dlgutil::ToQ(m_start.texts[i]));
  dlgutil::vShowShared(m_pDrawTexts, m_start.bDrawTexts);
  vUpdateLines();
  m_pFillFromProject->setVisible(m_bPrefMode);
  m_pConfigGroup->setVisible(m_bPrefMode);
  if (m_bPrefMode && pData()) {
    CVogDoc& doc = Doc();
    // The text source is the project's own business; a viewer package has none.
    const bool bSource = !doc.pGetData()->m_bViewerPackage;
    for (QRadioButton* p : m_pTextSource) p->setVisible(bSource);
    m_pTextSourceBox->setVisible(bSource);
    // A stored value outside 0 to 2 would index past the buttons, so it shows as 0. OnOK takes the
    // source from the checked button: a stored 5 shows "Truss", and OK then writes 0.
    const int nSource = m_nTextSource >= 0 && m_nTextSource <= 2 ? m_nTextSource : 0;
    m_pTextSource[static_cast<size_t>(nSource)]->setChecked(true);
    m_pTextSourceBox->setChecked(doc.bGetCommonBool(kBoolTextSource) != 0);
    m_pTextSourceBox->setEnabled(!m_pTextSource[1]->isChecked());
    vFillClientConfigs(doc.m_nDesignCode);
    m_pConfigOn->setChecked(doc.nGetCommonShort(kCommonShortConfigOn) != 0);
    m_pConfig2->setChecked(doc.nGetCommonShort(kCommonShortNoLocalFiles) != 0);
    // When the stored flag is off, the box is already unchecked and sends no stateChanged, so the
    // handler would not disable the combo. The state is therefore set directly.
    m_pClientConfig->setEnabled(m_pConfigOn->isChecked());
    m_pDeleteFiles->setEnabled(bHasLocalDataFiles());
  }
  return TRUE;
}

BOOL CRTrussDraw::OnSetActive() {
  const BOOL bResult = CRTrussPage::OnSetActive();
  if (m_bPrefMode || bDefaults()) vEnableApplyToAll(true);
  return bResult;
}

LRESULT CRTrussDraw::OnQuerySiblings(UINT nCode, LPARAM lParam) {
  // lParam carries the new design code. A page that was not opened has no list to refill.
  if (nCode == kTrussQueryCodeChanged && m_bPrefMode && bWasOpened()) vFillClientConfigs(static_cast<int>(lParam));
  return 0;
}

void CRTrussDraw::vAnnounceConfig() {
  if (pData()) QuerySiblings(kTrussQueryDesignConfig, m_nClientConfig);
}

void CRTrussDraw::vFillClientConfigs(int nCode) {
  if (!pData()) return;
  // The configuration's number, not its name, is carried over a refill, even when the list is
  // rebuilt for another code. The combo is empty on the first fill, so the project's number is
  // used then.
  const int nKept = m_pClientConfig->count() > 0 ? m_pClientConfig->currentData().toInt() : m_nClientConfig;
  m_pClientConfig->clear();
  m_pClientConfig->addItem(dlgutil::Text(IDS_PRINT_STANDARD, "Standard"), 0);
  const CString sName = sGetCodeName(nCode);
  const CString sSection = "DESIGN_" + sName;
  CString sFile = sGetKbwIniFile(FALSE);
  // A ClientINI of 1 moves the list to another file: the stored path if there is one, otherwise
  // CLIENT.INI in the code's data folder. If neither can be had, the general ini file stays in
  // use. The count and the names below are read from the same file.
  if (nGetIniInt(sSection.c_str(), "ClientINI", 0, sFile) == 1) {
    const CString sPath = sGetIniString(sSection, "ClientIniPath", "", sFile).Left(255);
    CString sFolder;
    if (!sPath.IsEmpty())
      sFile = sPath;
    else if (bGetCodeDataPath(&Doc(), sFolder) && !sFolder.IsEmpty())
      sFile = sCombinePath(sFolder, "CLIENT.INI");
  }
  const int nMax = nDrawStoredCount(sFile, sSection, "MaxRegCfg", 99);
  for (int i = 1; i <= nMax; ++i) {
    const CString sConfig = sGetIniString(CString::Formatted("FILES_%s_%i", sName.c_str(), i), "Name", "", sFile);
    // Numbers without a name are left out, so index and number can drift apart: with names under 1
    // and 3, index 2 carries the number 3. For that reason the item data is what gets selected,
    // announced and stored, never the index.
    if (!sConfig.IsEmpty()) m_pClientConfig->addItem(dlgutil::ToQ(sConfig), i);
  }
  // If the kept number is not in the new list, "Standard" is selected: a kept 4 with entries 1 to
  // 3 finds nothing and m_nClientConfig becomes 0.
  const int nAt = m_pClientConfig->findData(nKept);
  m_pClientConfig->setCurrentIndex(nAt >= 0 ? nAt : 0);
  m_nClientConfig = static_cast<short>(m_pClientConfig->currentData().toInt());
  // setCurrentIndex does not send activated, so the siblings have to be told here.
  vAnnounceConfig();
  vFillLanguages();
}

void CRTrussDraw::vFillLanguages() {
  if (!pData()) return;
  // A language already selected on the page outranks the one stored in the project, so a refill
  // does not undo the user's choice. The stored one counts on the first fill, when the combo has
  // no selection.
  CString sCurrent = m_pLanguage->currentIndex() >= 0 ? dlgutil::FromQ(m_pLanguage->currentText()) : CString();
  if (sCurrent.IsEmpty()) sCurrent = Doc().sGetCommonString(kCommonTextLanguage);
  CString sFolder;
  bGetCodeDataPath(&Doc(), sFolder);
  const CString sFile = sCombinePath(sFolder, "LANG.INI");
  const int nCount = nDrawStoredCount(sFile, "Languages", "Count", 0);
  m_pLanguage->clear();
  m_pLanguage->addItem(dlgutil::Text(IDS_PRINT_STANDARD, "Standard"), 0);
  m_pLanguage->setEnabled(nCount > 0);
  if (nCount <= 0) {
    m_pLanguage->setCurrentIndex(0);
    return;
  }
  for (int i = 1; i <= nCount; ++i) {
    const CString s = sGetIniString("Languages", CString::Formatted("%i", i), "", sFile);
    if (!s.IsEmpty()) m_pLanguage->addItem(dlgutil::ToQ(s), i);
  }
  int nAt = 0;
  // Matches by beginning, ignoring case, and the first hit wins: "eng" selects "English". The
  // search starts behind "Standard", which stays selected when nothing matches.
  if (!sCurrent.IsEmpty())
    for (int i = 1; i < m_pLanguage->count() && nAt == 0; ++i)
      if (m_pLanguage->itemText(i).startsWith(dlgutil::ToQ(sCurrent), Qt::CaseInsensitive)) nAt = i;
  m_pLanguage->setCurrentIndex(nAt);
}

bool CRTrussDraw::bHasLocalDataFiles() const {
  if (!pData()) return false;
  const CString sFolder = Doc().sGetProjectDir();
  if (sFolder.IsEmpty()) return false;
  for (const char* pszFile : kDataFiles)
    if (bFileExists(sCombinePath(sFolder, pszFile))) return true;
  return false;
}

void CRTrussDraw::vOnDeleteDataFiles() {
  if (!pData()) return;
  if (nMessageBoxText(dlgutil::FromQ(dlgutil::Text(IDS_DELETE_DESIGN_DATA, "Delete the design program's data files?")),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const CString sFolder = Doc().sGetProjectDir();
  // Relies on the button being enabled only after bHasLocalDataFiles() found a file, which needs a
  // project folder.
  for (const char* pszFile : kDataFiles) {
    const CString sPath = sCombinePath(sFolder, pszFile);
    if (bFileExists(sPath)) CFile::Remove(sPath);
  }
  // The folder is looked at again instead of just disabling the button, so it stays usable as long
  // as one of the files is still there.
  m_pDeleteFiles->setEnabled(bHasLocalDataFiles());
}

void CRTrussDraw::vOnFillFromProject() {
  if (!pData()) return;
  CVogDoc& doc = Doc();
  std::array<int, kDrawProjectTexts> need{};
  int nWorst = 0;
  // The first pass rates the lines without changing them, so that a single question can cover all
  // conflicts.
  for (int i = 0; i < kDrawProjectTexts; ++i) {
    need[static_cast<size_t>(i)] =
        nDrawFillNeed(dlgutil::FromQ(m_pTexts[static_cast<size_t>(i)]->text()), doc.sGetProjectText(i));
    // The ratings rise with what is at stake, so the maximum decides: ratings of 0, 1 and 2 give 2
    // and ask, while 0 and 1 give 1 and fill the empty lines without a question.
    nWorst = std::max(nWorst, need[static_cast<size_t>(i)]);
  }
  if (nWorst == 2 && nMessageBoxText(dlgutil::FromQ(dlgutil::Text(IDS_DRAW_FILL_CONFLICT,
                                                                  "Replace the lines that differ from the project?")),
                                     MB_YESNO | MB_ICONQUESTION) != IDYES) {
    m_pTexts[4]->setText(dlgutil::ToQ(doc.sGetProjectText(11)));
    return;
  }
  for (int i = 0; i < kDrawProjectTexts; ++i) {
    // Lines rated 0 keep their text even after a yes, among them those that hold a variable.
    if (need[static_cast<size_t>(i)] == 0) continue;
    // The two bytes replaced below are the UTF-8 form of the sign. The replacement is made in this
    // local text, not in the project's.
    CString sText = doc.sGetProjectText(i);
    // The seventh text marks its variables with the currency sign.
    if (i == kDrawProjectTexts - 1) sText.Replace("\xC2\xA4", "%");
    m_pTexts[static_cast<size_t>(i)]->setText(dlgutil::ToQ(sText));
  }
}

void CRTrussDraw::vUpdateLines() {
  const Qt::CheckState s = m_pDrawTexts->checkState();
  // A partly checked box means that the trusses differ in the flag. The lines then keep the state
  // they have, so the texts can be edited without deciding the flag.
  if (s == Qt::PartiallyChecked) return;
  for (size_t i = 0; i < kDrawTextLines; ++i) m_pTexts[i]->setEnabled(s == Qt::Checked);
  m_pFillFromProject->setEnabled(s == Qt::Checked);
}

CRDrawTexts CRTrussDraw::EditedTexts() const {
  CRDrawTexts v;
  for (size_t i = 0; i < m_pTexts.size(); ++i) v.texts[i] = dlgutil::FromQ(m_pTexts[i]->text());
  // Empty while the box is partly checked; the writers in this class then leave the stored flag
  // alone.
  v.bDrawTexts = dlgutil::Determined(m_pDrawTexts);
  return v;
}

void CRTrussDraw::vApplyToAllTrusses() {
  if (!pData() || !bWasOpened()) return;
  if (nMessageBoxText(dlgutil::FromQ(dlgutil::Text(IDS_CODE_APPLY_ALL_QUESTION, "Give these texts to all trusses?")),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Works on the trusses at once, without waiting for OK, and hands over all texts, including
  // those not edited. The project's own defaults are not touched here; OnOK writes those.
  const CRDrawTexts now = EditedTexts();
  if (CRTrussAr* pAll = Doc().pGetAllTrusses())
    for (CObject* o : *pAll)
      if (auto* t = dynamic_cast<CRTruss*>(o)) {
        for (int i = 0; i < kDrawTextLines; ++i) t->m_sProdText[i] = now.texts[static_cast<size_t>(i)];
        t->m_sProdDate = now.texts[kDrawTextLines];
        if (now.bDrawTexts) t->m_bProdFlag = *now.bDrawTexts ? 1 : 0;
      }
}

void CRTrussDraw::OnOK() {
  if (!bWasOpened()) return;
  if (!m_bPrefMode) {
    // Gets the texts from the opening as well as the present ones, so that a change can be told
    // from a text that was merely shown.
    vApplyDrawTexts(m_start, EditedTexts(), Trusses(), SameMark());
    CRTrussPage::OnOK();
    return;
  }
  if (!pData()) return;
  CVogDoc& doc = Doc();
  const CRDrawTexts now = EditedTexts();
  // Texts are written when they differ from the state at the opening, whereas the settings further
  // down are written on each OK.
  for (int i = 0; i < kDrawProjectTexts; ++i)
    if (now.texts[static_cast<size_t>(i)] != m_start.texts[static_cast<size_t>(i)])
      doc.vSetProjectText(kFirstProjectText + i, now.texts[static_cast<size_t>(i)]);
  if (now.texts[kDrawTextLines] != m_start.texts[kDrawTextLines])
    doc.vSetCommonString(kCommonTextProdDate, now.texts[kDrawTextLines]);
  if (now.bDrawTexts) doc.vSetCommonShort(kCommonShortDrawTexts, *now.bDrawTexts ? 1 : 0);
  doc.vSetCommonShort(kCommonShortConfigOn, m_pConfigOn->isChecked() ? 1 : 0);
  doc.vSetCommonShort(kCommonShortNoLocalFiles, m_pConfig2->isChecked() ? 1 : 0);
  // Stored even when the configuration is switched off, so the choice is there again when it is
  // switched on.
  doc.vSetCommonShort(kCommonShortClientConfig, m_pClientConfig->currentData().toInt());
  for (size_t i = 0; i < m_pTextSource.size(); ++i)
    if (m_pTextSource[i]->isChecked()) m_nTextSource = static_cast<short>(i);
  doc.vSetCommonShort(kShortTextSource, m_nTextSource);
  doc.vSetCommonBool(kBoolTextSource, m_pTextSourceBox->isChecked() ? 1 : 0);
  // The language is stored by its name, since its number depends on the order in LANG.INI.
  // "Standard" is stored as an empty text, which vFillLanguages turns back into index 0.
  doc.vSetCommonString(kCommonTextLanguage, m_pLanguage->currentData().toInt() == 0
                                                ? CString()
                                                : dlgutil::FromQ(m_pLanguage->currentText()));
  CRTrussPage::OnOK();
}
