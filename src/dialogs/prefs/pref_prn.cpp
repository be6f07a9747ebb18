/*
 * Fills the printing page from the document's CRPrint, the numbered settings and options, and the
 * program INI, and takes the edited values back on OK. OnInitDialog loads the controls and sets
 * m_bInitialised as its last step; until then OnOK and OnCancel do nothing and the validity check
 * accepts. The print language is the exception to waiting for OK: a choice goes straight into
 * CRPrint, and OnCancel restores the key remembered at opening. The two scale fields depend on the
 * automatic scale box, which decides which of them can be edited and whether the drawing scale is
 * checked and stored.
 */
#include "dialogs/prefs/pref_prn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinterInfo>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dialogs/prefs/page_helpers.h"
#include "dialogs/prefs/pref_ini.h"
#include "dialogs/prefs/pref_pdf.h"
#include "document/auto_scale.h"
#include "document/doc_frames.h"
#include "document/numbered_settings.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/service.h"
#include "printing/records/print_records.h"

using namespace prefpage;

namespace {

constexpr const char* kPrinterSection = "Printer";
constexpr int kQualityDefault = 25;
constexpr int kFatLinesDefault = 1;
// The printing settings the page reads and writes.
enum : short {
  kSettingPicture = 10,
  kSettingSwitch0 = 11,
  kSettingText12 = 12,
  kSettingText13 = 13,
  kSettingSwitch1 = 14,
  kSettingPicture16 = 16,
  kSettingSwitch3 = 17,
  kFolderLanguages = 1,
};
enum : int {
  kOptionColour = 3,
  kOptionZedArevar = 11,
};
// The frame files of the printout kinds 0 to 3, and what their lists show.
constexpr const char* kFramePatterns[4] = {"*.SEQ", "*.SEC", "*.SEQ", "*.SEQ"};
// The kinds of the three switches and their settings.
constexpr int kSwitchKinds[3] = {0, 1, 3};
// Runs parallel to kSwitchKinds and m_apSwitch: index 2 is printout kind 3 and setting 17. Kind 2
// has a frame file but no switch, so an index must not be used as a kind.
constexpr short kSwitchSettings[3] = {kSettingSwitch0, kSettingSwitch1, kSettingSwitch3};
constexpr const char* kPicturePatterns =
    "*.dxf|*.bmp|*.cut|*.dcx|*.dds|*.ico|*.jpg|*.lbm|*.lif|*.mdl|*.pcd|*.pcx|*.pic|*.png|*.pnm|*.psd|*.psp|*.raw|"
    "*.sgi|*.tga|*.tif|*.wal|*.act|*.pal";

// May give null, so each caller tests the result before using it.
CRPrint* pPrintOf(CVogDoc& doc) { return doc.m_pData->m_Print.pAs<CRPrint>(); }

// A number with at most two decimals, trailing zeros and point dropped.
CString sScaleText(double d) {
  CString s = CString::Formatted("%.2f", d);
  // The two decimals guarantee a point, which stops the loop before it reaches zeros of the whole
  // part: 100 gives "100.00", then "100.", then "100"; 12.5 gives "12.50", then "12.5".
  std::string t = s.str();
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == '.') t.pop_back();
  return CString(t.c_str());
}

// The files of the folder matching the pattern, names only; a name that
// starts with a letter is shown in upper case.
QStringList FilesOf(const CString& sFolder, const char* pszPattern) {
  // A folder that does not exist gives an empty list. Sorting happens here, before the names are
  // put in upper case.
  QStringList names =
      QDir(QText(sNativePath(sFolder))).entryList({QString::fromLatin1(pszPattern)}, QDir::Files, QDir::Name);
  for (QString& s : names)
    if (!s.isEmpty() && s[0].isLetter()) s = s.toUpper();
  return names;
}

// Entry 0 (none) and the names; the entry equal to the value (any case) is selected.
void vFillFileCombo(QComboBox* pCombo, const QStringList& names, const CString& sValue) {
  pCombo->clear();
  pCombo->addItem(QText(sLoadString(IDS_PRN_NO_FILE)));
  pCombo->addItems(names);
  // A value that matches no file leaves entry 0 selected, which sFileOf reads back as an empty
  // name. The search starts at 1 because entry 0 is a text, not a file.
  int nSel = 0;
  for (int i = 1; i < pCombo->count(); ++i)
    if (pCombo->itemText(i).compare(QText(sValue), Qt::CaseInsensitive) == 0) nSel = i;
  pCombo->setCurrentIndex(nSel);
}

// The text of a file combo: empty for entry 0.
CString sFileOf(const QComboBox* pCombo) {
  // An index of -1, nothing selected, also gives an empty name. Callers that must tell it from a
  // chosen entry 0 test the index first, as OnOK does.
  return pCombo->currentIndex() <= 0 ? CString() : CText(pCombo->currentText());
}

// Checks characters only, not the form of the list: "50, 100" and an empty text pass, "1:50" and
// "12.5" do not. Spaces are let through because OnOK removes them.
bool bScaleListText(const CString& sText) { return sText.str().find_first_not_of("0123456789, ") == std::string::npos; }

}  // namespace

CRPrefPrn::CRPrefPrn(CVogDoc& doc) : CRPropPage(kTemplate, 0), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_PRN_CAPTION));
  // Four frame files, three switches, language, scale, automatic scale,
  // scale list, quality, fat lines, two texts, colour, option 11, picture, setting 16.
  const CStringArray t = Labels(IDS_PREF_PRN_LABELS, 19);
  auto* pLayout = new QFormLayout(this);
  const int anFrameIds[4] = {kIdFrame0, kIdFrame1, kIdFrame2, kIdFrame3};
  for (int i = 0; i < 4; ++i) {
    m_apFrame[i] = pNewControl<QComboBox>(this, anFrameIds[i]);
    pLayout->addRow(QText(t[i]), m_apFrame[i]);
  }
  const int anSwitchIds[3] = {kIdSwitch0, kIdSwitch1, kIdSwitch3};
  for (int i = 0; i < 3; ++i) {
    // A check box carries its own text, so its label goes into the control; the other controls get
    // theirs from the form row.
    m_apSwitch[i] = pNewControl<QCheckBox>(this, anSwitchIds[i], t[4 + i]);
    pLayout->addRow(m_apSwitch[i]);
  }
  m_pLanguage = pNewControl<QComboBox>(this, kIdLanguage);
  pLayout->addRow(QText(t[7]), m_pLanguage);
  m_pScale = pNewControl<QComboBox>(this, kIdScale);
  m_pScale->setEditable(true);
  pLayout->addRow(QText(t[8]), m_pScale);
  m_pAutoScale = pNewControl<QCheckBox>(this, kIdAutoScale, t[9]);
  pLayout->addRow(m_pAutoScale);
  m_pScaleList = pNewControl<QLineEdit>(this, kIdScaleList);
  pLayout->addRow(QText(t[10]), m_pScaleList);
  m_pQuality = pNewControl<QSlider>(this, kIdQuality);
  m_pQuality->setOrientation(Qt::Horizontal);
  pLayout->addRow(QText(t[11]), m_pQuality);
  m_pFatLines = pNewControl<QCheckBox>(this, kIdFatLines, t[12]);
  pLayout->addRow(m_pFatLines);
  m_pText12 = pNewControl<QLineEdit>(this, kIdText12);
  m_pText13 = pNewControl<QLineEdit>(this, kIdText13);
  pLayout->addRow(QText(t[13]), m_pText12);
  pLayout->addRow(QText(t[14]), m_pText13);
  m_pColour = pNewControl<QCheckBox>(this, kIdColour, t[15]);
  m_pOption11 = pNewControl<QCheckBox>(this, kIdOption11, t[16]);
  pLayout->addRow(m_pColour);
  pLayout->addRow(m_pOption11);
  m_pPicture = pNewControl<QComboBox>(this, kIdPicture);
  pLayout->addRow(QText(t[17]), m_pPicture);
  m_pSetting16 = pNewControl<QCheckBox>(this, kIdSetting16, t[18]);
  pLayout->addRow(m_pSetting16);
  // The clicked signal comes from the user only, not from setChecked, so OnInitDialog has to call
  // the rule itself after loading the box.
  connect(m_pAutoScale, &QCheckBox::clicked, this, [this] { vApplyAutoScaleRule(); });
  // Held in a function member so that another source of the page size can be put in its place.
  // Millimetres times ten are rounded: an A4 page of 210 x 297 mm gives 2100 x 2970.
  m_getPrinterPage = [](int& nWidth, int& nHeight) {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) return false;
    const QSizeF size = printer.defaultPageSize().size(QPageSize::Millimeter);
    nWidth = static_cast<int>(std::lround(size.width() * 10));
    nHeight = static_cast<int>(std::lround(size.height() * 10));
    return true;
  };
  // The activated signal is not sent when the code fills the combo or sets its index, so loading
  // the page does not write a print key.
  connect(m_pLanguage, qOverload<int>(&QComboBox::activated), this, [this](int) { OnLanguageChanged(); });
}

BOOL CRPrefPrn::OnInitDialog() {
  CRPropPage::OnInitDialog();
  CRPrint* pPrint = pPrintOf(m_doc);
  // Leaves m_bInitialised false, which keeps OK and Cancel from acting on controls that were never
  // loaded.
  if (!pPrint) return TRUE;
  const CString sData = m_doc.sGetSettingsDir();
  for (int i = 0; i < 4; ++i) vFillFileCombo(m_apFrame[i], FilesOf(sData, kFramePatterns[i]), pPrint->sGetFrameFile(i));

  // The range must come before the value: a slider starts with a maximum of 99 and would cut a
  // stored 100.
  m_pQuality->setRange(0, 100);
  m_pQuality->setValue(
      nReadIniWhole(kPrinterSection, "OpenGLQuality", kQualityDefault, 0, 100, EIniOutOfRange::kClamp));
  m_pFatLines->setChecked(nReadIniWhole(kPrinterSection, "OpenGLFatLines", kFatLinesDefault, 0, 1) != 0);

  QStringList pictures;
  CStringArray patterns;
  // The names are sorted within each pattern, not over the whole list: the .dxf files come first,
  // then the .bmp files and so on.
  vSplitString(kPicturePatterns, "|", patterns);
  for (int i = 0; i < patterns.GetSize(); ++i) pictures += FilesOf(sData, patterns[i].c_str());
  CString sPicture;
  vGetSettingString(SETTING_PRINTING, kSettingPicture, sPicture);
  vFillFileCombo(m_pPicture, pictures, sPicture);
  m_pSetting16->setChecked(nGetSetting(SETTING_PRINTING, kSettingPicture16) != 0);
  for (int i = 0; i < 3; ++i) m_apSwitch[i]->setChecked(pPrint->nGetKindValue(kSwitchKinds[i]) != 0);

  m_pScale->clear();
  m_pScale->addItems({"50", "100", "200"});
  // Set after the entries are added, because filling an empty combo selects its first entry and
  // would show 50 in place of the stored scale.
  m_pScale->setEditText(QText(sScaleText(pPrint->m_dFixedScale)));
  m_pAutoScale->setChecked(pPrint->m_bAutoScale != 0);
  CRAutoScale scales;
  // The argument false loads the list from the INI; OnOK passes true to save it.
  scales.vIniLoadSave(false);
  m_pScaleList->setText(QText(scales.sGetText()));

  // The languages: the stems of the language files.
  QStringList languages;
  // Drops the 5 characters of "lang_" and the 4 of ".int": "lang_de.int" has 11, so mid(5, 2)
  // leaves "de".
  for (const QString& s : QDir(QText(sNativePath(sGetFolderSetting(kFolderLanguages))))
                              .entryList({QStringLiteral("lang_*.int")}, QDir::Files, QDir::Name))
    languages += s.mid(5, s.size() - 9);
  // Kept for OnCancel, since OnLanguageChanged overwrites the key in CRPrint while the page is
  // open.
  m_sLanguageAtOpen = pPrint->sGetPrintKey();
  vFillFileCombo(m_pLanguage, languages, m_sLanguageAtOpen);

  CString sText;
  vGetSettingString(SETTING_PRINTING, kSettingText12, sText);
  m_pText12->setText(QText(sText));
  vGetSettingString(SETTING_PRINTING, kSettingText13, sText);
  m_pText13->setText(QText(sText));
  m_pColour->setChecked(bGetOption(kOptionColour));
  m_pOption11->setChecked(bGetOption(kOptionZedArevar));

  // A plotter of a page larger than 3 m both ways prints every kind whole.
  int nWidth = 0, nHeight = 0;
  // Both sides must exceed 30000: a roll of 9000 x 36000 leaves the switches usable. Disabling
  // does not alter the ticks, and OnOK still stores them.
  if (m_getPrinterPage && m_getPrinterPage(nWidth, nHeight) && nWidth > kLargePage && nHeight > kLargePage)
    for (QCheckBox* p : m_apSwitch) p->setEnabled(false);
  vApplyAutoScaleRule();
  m_bInitialised = true;
  return TRUE;
}

void CRPrefPrn::vApplyAutoScaleRule() {
  const bool bAuto = m_pAutoScale->isChecked();
  m_pScaleList->setEnabled(bAuto);
  m_pScale->setEnabled(!bAuto);
  // Shows the scale in effect while the field is locked. Unticking the box does not bring the
  // earlier text back; this figure stays as the starting point for typing.
  if (CRPrint* pPrint = pPrintOf(m_doc); pPrint && bAuto) m_pScale->setEditText(QText(sScaleText(pPrint->dGetScale())));
}

void CRPrefPrn::OnLanguageChanged() {
  CRPrint* pPrint = pPrintOf(m_doc);
  if (!pPrint) return;
  // The key is stored before the PDF page is told, so the new language is in place when that page
  // reacts.
  pPrint->vSetPrintKey(sFileOf(m_pLanguage));
  if (m_pPdfPage) m_pPdfPage->vOnLanguageChanged();
}

void CRPrefPrn::OnCancel() {
  // Before loading, m_sLanguageAtOpen is still empty, and restoring it would wipe the project's
  // print key.
  if (!m_bInitialised) return;
  if (CRPrint* pPrint = pPrintOf(m_doc)) pPrint->vSetPrintKey(m_sLanguageAtOpen);
  if (m_pPdfPage) m_pPdfPage->vOnLanguageChanged();
}

bool CRPrefPrn::bValuesValid() {
  // An unloaded page has an empty scale field, which the check below would refuse, so the page
  // could not be left.
  if (!m_bInitialised) return true;
  const CString sScale = CText(m_pScale->currentText());
  char* pEnd = nullptr;
  const double dScale = std::strtod(sScale.c_str(), &pEnd);
  // The whole text must be used up: an empty field fails because nothing was read, "50x" because
  // the reading stops before the end.
  const bool bNumber = pEnd && pEnd != sScale.c_str() && *pEnd == 0;
  // With the automatic scale on, the field holds a computed figure that OnOK does not store, so it
  // must not block closing.
  if (!m_pAutoScale->isChecked() && (!bNumber || dScale < 1 || dScale > kMaxScale)) {
    CString sText;
    sText.Format(IDS_PREF_PRN_SCALE_RANGE, sScale.c_str(), static_cast<int>(kMaxScale));
    nMessageBoxText(sText, MB_OK | MB_ICONWARNING);
    return false;
  }
  // Checked even when the list is disabled, because OnOK saves it whatever the box says.
  const CString sList = CText(m_pScaleList->text());
  if (!bScaleListText(sList)) {
    CString sText;
    sText.Format(IDS_PREF_PRN_SCALE_LIST, sList.c_str());
    nMessageBoxText(sText, MB_OK | MB_ICONWARNING);
    return false;
  }
  return true;
}

BOOL CRPrefPrn::bCanClose() { return bValuesValid(); }

// A refused value ends the test before the base class is called, so the page stays active.
BOOL CRPrefPrn::OnKillActive() { return bValuesValid() && CRPropPage::OnKillActive(); }

void CRPrefPrn::OnOK() {
  if (!m_bInitialised) return;
  CRPrint* pPrint = pPrintOf(m_doc);
  if (!pPrint) return;
  // Entry 0 is stored as an empty name; a combo with no selection at all is skipped and keeps the
  // stored file.
  for (int nKind : {0, 1, 3, 2})
    if (m_apFrame[nKind]->currentIndex() >= 0) pPrint->vSetFrameFile(nKind, sFileOf(m_apFrame[nKind]));
  const CString sIni = sGetProgramIni();
  bWriteIniInt(kPrinterSection, "OpenGLQuality", m_pQuality->value(), sIni.c_str());
  bWriteIniInt(kPrinterSection, "OpenGLFatLines", m_pFatLines->isChecked() ? 1 : 0, sIni.c_str());
  for (int i = 0; i < 3; ++i) {
    // Each switch goes to two places, the project's CRPrint and the numbered setting; OnInitDialog
    // reads the CRPrint value back.
    const int nValue = m_apSwitch[i]->isChecked() ? 1 : 0;
    pPrint->nSetKindValue(kSwitchKinds[i], nValue);
    vSetSetting(SETTING_PRINTING, kSwitchSettings[i], nValue);
  }
  if (m_pLanguage->currentIndex() >= 0) pPrint->vSetPrintKey(sFileOf(m_pLanguage));
  // With the automatic scale the field shows the effective scale, which is not typed.
  if (!m_pAutoScale->isChecked()) {
    // The limits are tested again here, so a number outside them leaves the stored fixed scale as
    // it was.
    const double dScale = std::atof(CText(m_pScale->currentText()).c_str());
    if (dScale >= 1 && dScale <= kMaxScale) pPrint->m_dFixedScale = dScale;
  }
  pPrint->m_bAutoScale = m_pAutoScale->isChecked() ? 1 : 0;
  CRAutoScale scales;
  // Loads the stored state first, so that the save below starts from it and not from a newly
  // constructed object.
  scales.vIniLoadSave(false);
  CString sList = CText(m_pScaleList->text());
  sList.Remove(' ');
  scales.vSetFromText(sList);
  scales.vIniLoadSave(true);
  vSetSettingString(SETTING_PRINTING, kSettingText12, CText(m_pText12->text()));
  vSetSettingString(SETTING_PRINTING, kSettingText13, CText(m_pText13->text()));
  vSetOption(kOptionColour, m_pColour->isChecked());
  vSetOption(kOptionZedArevar, m_pOption11->isChecked());
  // The plan views draw at the printout's scale.
  m_doc.vApplyPrintScale();
  // Comes last, after the scale fields are written and applied, so that the redrawn views use the
  // new values.
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(m_doc);
  CRPropPage::OnOK();
}
