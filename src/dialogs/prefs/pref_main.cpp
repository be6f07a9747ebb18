/*
 * Copies the project's common settings into the controls when the page opens, keeps the controls
 * consistent while the user works, and writes them back in OnOK; before that the page stores
 * nothing in the document. vApplyRules works out enabling and visibility afresh from the present
 * state of the controls, so it can run after any change. The attic box has its own method because
 * observers are told of it too. The family and splice-pin lists depend on the design code, so they
 * are filled at opening and again by vOnCodeChanged, which keeps the selected entry where the new
 * list still has it.
 */
#include "dialogs/prefs/pref_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <fstream>
#include <string>

#include "dialogs/codes/code_files.h"
#include "dialogs/codes/design_codes.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/qt/ddx.h"
#include "truss/chord.h"
#include "truss/truss.h"
#include "util/format.h"
#include "util/kbwenv.h"
#include "util/stringlist.h"
#include "widgets/control_utils.h"
#include "widgets/parsed_edit.h"
#include "widgets/picture_btn.h"

namespace {

// The common settings the page edits.
enum : int {
  kShort57 = 57,
  kShortIntSup2 = 105,
  kRealIntSup = 49,
};
// The event number given to the observers, together with 1 or 0 for the attic box.
constexpr int kEventAttic = 11;
// The combo index is added to the first bitmap id, so the bitmaps must be numbered in the order of
// the entries: overhang index 2 shows bitmap 913.
constexpr UINT kBitmapOverhangFirst = 911;
constexpr UINT kBitmapHeelFirst = 436;
constexpr int kOverhangWithDim = 3;  // types above it have a dimension
// The two combo indexes at which a heel dimension field appears, each with a field of its own.
constexpr int kHeelDim1 = 5;
constexpr int kHeelDim2 = 6;
constexpr int kMaxDecimals = 3;

QString QMain(const CString& s) { return QString::fromUtf8(s.c_str()); }

// Fits only widgets built from a text and a parent; the combo boxes and pictures are therefore
// made by hand in the constructor. The page, as Qt parent, deletes the control.
template <class T>
T* pMainControl(QWidget* pPage, int nId, const CString& sText = CString()) {
  auto* p = new T(QMain(sText), pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

CParsedEdit* pMainField(QWidget* pPage, int nId, WORD nStyle) {
  auto* p = new CParsedEdit(pPage);
  vSetDlgCtrlId(p, nId);
  p->vSetStyle(nStyle);
  return p;
}

// The value as the field shows it (rounded), the way the page stores it.
double dShown(const CParsedEdit* pField) { return dTextToDouble(pField->text().toStdString().c_str()); }

// OnOK reads this text back, so decimals beyond kMaxDecimals are lost from the setting on OK even
// if the user never touched the field.
void vShowReal(CParsedEdit* pField, double d) { pField->vSetText(CString::Formatted("%f", d), kMaxDecimals); }

// The design program's base-text file of the project's design code; empty when none is found.
CString sFindBaseTextFile(CVogDoc& doc) {
  // The code's own name is only the default: if the project has a code file, its Code entry under
  // Kbw replaces it.
  CString sCode = sGetCodeName(doc.m_nDesignCode);
  const CString sCodeFile = doc.sGetCodeFilePath();
  if (!sCodeFile.IsEmpty()) sCode = sGetIniString("Kbw", "Code", sCode, sCodeFile);
  if (sCode.GetLength() > 80) sCode = sCode.Left(80);
  // The folder set for this particular code is tried first, the general one only if that finds
  // nothing.
  CString sFound = sFindInKbwEnv("ENV" + sCode, "KBW2", "grundtxt.dat");
  if (sFound.IsEmpty()) sFound = sFindInKbwEnv("ENV", "KBW2", "grundtxt.dat");
  return sFound;
}

}  // namespace

CRPrefMain::CRPrefMain(CVogDoc& doc, std::vector<Observer>* pObservers)
    : CRPrefNoApply(kTemplate), m_doc(doc), m_pObservers(pObservers) {
  vSetCaption(sLoadString(IDS_PREF_MAIN_CAPTION));
  CStringArray t;
  // Captions are taken by position, so the order of the parts in the string resource is fixed. The
  // padding below lets a string with too few parts give blank captions instead of an index past
  // the end.
  vSplitString(sLoadString(IDS_PREF_MAIN_LABELS), "|", t);
  while (t.GetSize() < 32) t.Add(CString());
  m_pCheck57 = pMainControl<QCheckBox>(this, kIdCheck57, t[0]);
  m_pCantilever = pMainControl<QCheckBox>(this, kIdCantilever, t[1]);
  m_pStubbed = pMainControl<QCheckBox>(this, kIdStubbed, t[2]);
  m_pFamily = new QComboBox(this);
  vSetDlgCtrlId(m_pFamily, kIdFamily);
  m_pCodeLabel = pMainControl<QLabel>(this, kIdCodeLabel, t[4]);
  m_pCheck102 = pMainControl<QCheckBox>(this, kIdCheck102, t[5]);
  m_pCheck101 = pMainControl<QCheckBox>(this, kIdCheck101, t[6]);
  m_pIntSup1 = pMainControl<QCheckBox>(this, kIdIntSup1, t[7]);
  m_pIntSup2 = pMainControl<QCheckBox>(this, kIdIntSup2, t[8]);
  m_pIntSupValue = pMainField(this, kIdIntSupValue, PS_REAL);
  m_pCeilingLevel = pMainField(this, kIdCeilingLevel, PS_REAL);
  m_pCeilingPitch = pMainField(this, kIdCeilingPitch, PS_REAL);
  m_pRoomActive = pMainControl<QCheckBox>(this, kIdRoomActive, t[12]);
  m_pRoomByStrut = pMainControl<QCheckBox>(this, kIdRoomByStrut, t[13]);
  m_pRoomWidth = pMainField(this, kIdRoomWidth, PS_UREAL);
  m_pRoomWidthLabel = pMainControl<QLabel>(this, kIdRoomWidthLabel, t[14]);
  m_pRoomStrut = pMainField(this, kIdRoomStrut, PS_UREAL);
  m_pRoomStrutLabel = pMainControl<QLabel>(this, kIdRoomStrutLabel, t[15]);
  m_pRoomHeight = pMainField(this, kIdRoomHeight, PS_UREAL);
  m_pAttic = pMainControl<QCheckBox>(this, kIdAttic, t[17]);
  m_pIntLayout = pMainControl<QCheckBox>(this, kIdIntLayout, t[18]);
  m_pCheck151 = pMainControl<QCheckBox>(this, kIdCheck151, t[19]);
  m_pOverhang = new QComboBox(this);
  vSetDlgCtrlId(m_pOverhang, kIdOverhang);
  m_pOverhangPicture = new CGPicture(this);
  vSetDlgCtrlId(m_pOverhangPicture, kIdOverhangPicture);
  m_pOverhangDim = pMainField(this, kIdOverhangDim, PS_UREAL);
  m_pHeel = new QComboBox(this);
  vSetDlgCtrlId(m_pHeel, kIdHeel);
  m_pHeelPicture = new CGPicture(this);
  vSetDlgCtrlId(m_pHeelPicture, kIdHeelPicture);
  m_pHeelDim1 = pMainField(this, kIdHeelDim1, PS_UREAL);
  m_pHeelDim1Label = pMainControl<QLabel>(this, kIdHeelDim1Label, t[24]);
  m_pHeelDim2 = pMainField(this, kIdHeelDim2, PS_UREAL);
  m_pHeelDim2Label = pMainControl<QLabel>(this, kIdHeelDim2Label, t[25]);
  m_pSpliceMethod = new QComboBox(this);
  vSetDlgCtrlId(m_pSpliceMethod, kIdSpliceMethod);
  m_pSplicePin = new QComboBox(this);
  vSetDlgCtrlId(m_pSplicePin, kIdSplicePin);
  m_pSplicePinLabel = pMainControl<QLabel>(this, kIdSplicePinLabel, t[27]);
  m_pFamily91Switch = pMainControl<QCheckBox>(this, kIdFamily91Switch, t[28]);

  auto* pLayout = new QFormLayout(this);
  pLayout->addRow(m_pCheck57);
  pLayout->addRow(m_pCantilever);
  pLayout->addRow(m_pStubbed);
  pLayout->addRow(QMain(t[3]), m_pFamily);
  pLayout->addRow(m_pFamily91Switch);
  pLayout->addRow(m_pCodeLabel);
  pLayout->addRow(m_pCheck102);
  pLayout->addRow(m_pCheck101);
  pLayout->addRow(m_pIntSup1);
  pLayout->addRow(m_pIntSup2);
  pLayout->addRow(QMain(t[9]), m_pIntSupValue);
  pLayout->addRow(QMain(t[10]), m_pCeilingLevel);
  pLayout->addRow(QMain(t[11]), m_pCeilingPitch);
  pLayout->addRow(m_pRoomActive);
  pLayout->addRow(m_pRoomByStrut);
  pLayout->addRow(m_pRoomWidthLabel, m_pRoomWidth);
  pLayout->addRow(m_pRoomStrutLabel, m_pRoomStrut);
  pLayout->addRow(QMain(t[16]), m_pRoomHeight);
  pLayout->addRow(m_pAttic);
  pLayout->addRow(m_pIntLayout);
  pLayout->addRow(m_pCheck151);
  pLayout->addRow(QMain(t[20]), m_pOverhang);
  pLayout->addRow(m_pOverhangPicture);
  pLayout->addRow(QMain(t[21]), m_pOverhangDim);
  pLayout->addRow(QMain(t[22]), m_pHeel);
  pLayout->addRow(m_pHeelPicture);
  pLayout->addRow(m_pHeelDim1Label, m_pHeelDim1);
  pLayout->addRow(m_pHeelDim2Label, m_pHeelDim2);
  pLayout->addRow(QMain(t[26]), m_pSpliceMethod);
  pLayout->addRow(m_pSplicePinLabel, m_pSplicePin);

  // clicked comes only from the user, not from setChecked, so OnInitDialog can set the boxes one
  // by one without running the rules on a half-filled page.
  for (QCheckBox* p : {m_pCheck102, m_pIntSup1, m_pIntSup2, m_pRoomActive, m_pRoomByStrut})
    connect(p, &QCheckBox::clicked, this, [this](bool) { vApplyRules(); });
  connect(m_pAttic, &QCheckBox::clicked, this, [this](bool) { vApplyAttic(); });
  connect(m_pIntLayout, &QCheckBox::clicked, this, [this](bool bOn) {
    if (bOn) vWarnIntegratedLayout();
  });
  // currentIndexChanged, unlike clicked, also fires when code changes the combo, which is why the
  // fillings below block the signals.
  for (QComboBox* p : {m_pFamily, m_pOverhang, m_pHeel})
    connect(p, &QComboBox::currentIndexChanged, this, [this](int) { vApplyRules(); });
}

// The rules run after the controls they read have their values; vApplyAttic also reports the
// opening state of the attic box to the observers.
BOOL CRPrefMain::OnInitDialog() {
  CRPrefNoApply::OnInitDialog();
  m_pIntLayout->setChecked(m_doc.nGetCommonShort(kCommonShortInterJoists) != 0);
  m_pCheck151->setChecked(m_doc.nGetCommonShort(kCommonShortHoistLoadsUpdate) != 0);
  m_pCheck57->setChecked(m_doc.nGetCommonShort(kShort57) != 0);
  m_pCantilever->setChecked(m_doc.nGetCommonShort(kCommonShortCantilever) != 0);
  m_pStubbed->setChecked(m_doc.nGetCommonShort(kCommonShortStubbed) != 0);
  vFillFamilies(true);
  m_pCheck102->setChecked(m_doc.nGetCommonShort(kCommonShortShort102) != 0);
  m_pCheck101->setChecked(m_doc.nGetCommonShort(kCommonShortOverhangCutoff) != 0);
  m_pIntSup1->setChecked(m_doc.nGetCommonShort(kCommonShortIntSup1) != 0);
  m_pIntSup2->setChecked(m_doc.nGetCommonShort(kShortIntSup2) != 0);
  m_pAttic->setChecked(m_doc.nGetCommonShort(kCommonShortAtticTrusses) != 0);
  m_pFamily91Switch->setChecked(m_doc.bGetCommonBool(kCommonBoolFloorMacroAreaSteps) != 0);
  vShowReal(m_pIntSupValue, m_doc.dGetCommonDouble(kRealIntSup));
  vShowReal(m_pCeilingLevel, m_doc.dGetCommonDouble(kCommonRealCeilingLevel));
  vShowReal(m_pCeilingPitch, m_doc.dGetCommonDouble(kCommonRealCeilingPitch));
  m_pRoomActive->setChecked(m_doc.nGetCommonShort(kCommonShortRoomActive) != 0);
  m_pRoomByStrut->setChecked(m_doc.nGetCommonShort(kCommonShortRoomByStrut) != 0);
  vShowReal(m_pRoomWidth, m_doc.dGetCommonDouble(kCommonRealRoomWidth));
  vShowReal(m_pRoomStrut, m_doc.dGetCommonDouble(kCommonRealRoomStrut));
  vShowReal(m_pRoomHeight, m_doc.dGetCommonDouble(kCommonRealRoomHeight));

  {
    // Clearing and adding entries moves the current index, and each move would otherwise run
    // vApplyRules while the list is incomplete.
    const QSignalBlocker block(m_pOverhang);
    m_pOverhang->clear();
    m_pOverhang->addItem(QMain(sLoadString(IDS_MAIN_NO_OVERHANG)));
    vFillComboFromStrings(IDS_MAIN_OVERHANG_TYPES, m_pOverhang, false, false, false);
    const int n = m_doc.nGetCommonShort(kCommonShortOverhang);
    // The setting is the combo index itself, 0 being the entry added above. A number outside the
    // list selects nothing, and OnOK then leaves the stored one alone.
    m_pOverhang->setCurrentIndex(n >= 0 && n < m_pOverhang->count() ? n : -1);
  }
  vShowReal(m_pOverhangDim, m_doc.dGetCommonDouble(kCommonRealOverhangDim));
  {
    const QSignalBlocker block(m_pHeel);
    m_pHeel->clear();
    vFillComboFromStrings(IDS_MAIN_HEEL_TYPES, m_pHeel, true, false, false);
    const int n = m_doc.nGetCommonShort(kCommonShortEndSupport);
    m_pHeel->setCurrentIndex(n >= 0 && n < m_pHeel->count() ? n : -1);
  }
  vShowReal(m_pHeelDim1, m_doc.dGetCommonDouble(kCommonRealHeelDim1));
  vShowReal(m_pHeelDim2, m_doc.dGetCommonDouble(kCommonRealHeelDim2));

  m_pSpliceMethod->clear();
  m_pSpliceMethod->addItem(QMain(sLoadString(IDS_MAIN_NO_SPLICE)));
  vFillComboFromStrings(IDS_MAIN_SPLICE_METHODS, m_pSpliceMethod, false, false, false);
  // The setting counts from -1 for no splice and the combo from 0, so a stored 2 selects index 3;
  // OnOK takes the 1 off again. A number outside the list falls back to index 0.
  const int nMethod = m_doc.nGetCommonShort(kCommonShortSpliceMethod) + 1;
  m_pSpliceMethod->setCurrentIndex(nMethod >= 0 && nMethod < m_pSpliceMethod->count() ? nMethod : 0);

  vApplyRules();
  vApplyAttic();
  vFillSpliceTypes(true);
  return TRUE;
}

// Reads the families from the base-text file. With bOpening the project's stored family is
// selected; otherwise the caller must restore the selection. When no file is found at opening the
// combo stays empty, its index is -1 and OnOK does not touch the stored family.
void CRPrefMain::vFillFamilies(bool bOpening) {
  const CString sFile = sFindBaseTextFile(m_doc);
  if (sFile.IsEmpty()) return;
  std::ifstream in(sNativePath(sFile).str());
  std::string sLine;
  // The first line is a header; a file without it leaves the list as it is.
  if (!in || !std::getline(in, sLine)) return;
  // Holds until the method returns, so selecting the family at the end raises no signal either;
  // both callers run vApplyRules themselves.
  const QSignalBlocker block(m_pFamily);
  m_pFamily->clear();
  m_pFamily->addItem(QMain(sLoadString(IDS_MAIN_NO_FAMILY)), 0);
  while (std::getline(in, sLine)) {
    // Files with CR LF line ends leave the CR on the line where the stream does not translate it,
    // and it would show in the entry.
    if (!sLine.empty() && sLine.back() == '\r') sLine.pop_back();
    // A line is a two-character number, one separator and the name: "07 Abc" becomes the entry "07
    // - Abc" with data 7. Lines of up to three characters have no name, and on the shortest ones
    // substr(3) would throw.
    if (sLine.size() <= 3) continue;
    const int nFamily = std::atoi(sLine.substr(0, 2).c_str());
    m_pFamily->addItem(QMain(CString(sLine.substr(0, 2) + " - " + sLine.substr(3))), nFamily);
  }
  if (!bOpening) return;
  // Looked up by the family number kept as item data, since numbers in the file need not match
  // list positions.
  const int nAt = m_pFamily->findData(static_cast<int>(m_doc.nGetCommonShort(kCommonShortTrussFamily)));
  m_pFamily->setCurrentIndex(nAt >= 0 ? nAt : 0);
}

// Offers the splice-pin types that fit the document, and hides the combo and its label when there
// are none. With bOpening the stored type is selected, otherwise the one the user had.
void CRPrefMain::vFillSpliceTypes(bool bOpening) {
  CDWordArray types;
  vGetSplicePinTypes(&m_doc, types);
  m_pSplicePin->setVisible(types.GetSize() > 0);
  m_pSplicePinLabel->setVisible(types.GetSize() > 0);
  if (types.GetSize() == 0) return;
  // Must be read before the clear below, which drops the current selection and its data.
  const int nKeep = bOpening ? m_doc.nGetCommonShort(kCommonShortSplicePin)
                             : (m_pSplicePin->currentIndex() >= 0 ? m_pSplicePin->currentData().toInt() : 0);
  m_pSplicePin->clear();
  m_pSplicePin->addItem(QMain(sLoadString(IDS_MAIN_NO_SPLICE)), 0);
  for (int i = 0; i < types.GetSize(); ++i) {
    const int nType = static_cast<int>(types[i]);
    // The type number picks the text and is also kept as item data, because the types offered may
    // have gaps: types 2 and 5 would sit at indexes 1 and 2.
    m_pSplicePin->addItem(QMain(sLoadString(IDS_MAIN_SPLICE_PIN_FIRST + static_cast<UINT>(nType))), nType);
  }
  // A type the new list does not offer falls back to the first entry, with data 0.
  const int nAt = m_pSplicePin->findData(nKeep);
  m_pSplicePin->setCurrentIndex(nAt >= 0 ? nAt : 0);
}

// Only enabling, visibility and pictures change here, never a value, so a greyed or hidden field
// keeps its content and OnOK still stores it.
void CRPrefMain::vApplyRules() {
  m_pIntSup2->setEnabled(m_pIntSup1->isChecked());
  // The value needs both boxes: with the first one cleared, the second is greyed but may still be
  // checked.
  m_pIntSupValue->setEnabled(m_pIntSup1->isChecked() && m_pIntSup2->isChecked());
  m_pCheck101->setEnabled(m_pCheck102->isChecked());
  const bool bUkOrSa = bIsUkOrSaDoc(&m_doc);
  for (QWidget* p : std::initializer_list<QWidget*>{m_pCheck102, m_pCheck101, m_pCodeLabel}) p->setVisible(bUkOrSa);
  const bool bRoom = m_pRoomActive->isChecked();
  for (QWidget* p : std::initializer_list<QWidget*>{m_pRoomByStrut, m_pRoomWidth, m_pRoomHeight, m_pRoomStrut})
    p->setEnabled(bRoom);
  // Width and strut are alternatives sharing one place in the form; the box decides which of them
  // is shown, whether or not the room is active.
  const bool bStrut = m_pRoomByStrut->isChecked();
  m_pRoomStrut->setVisible(bStrut);
  m_pRoomStrutLabel->setVisible(bStrut);
  m_pRoomWidth->setVisible(!bStrut);
  m_pRoomWidthLabel->setVisible(!bStrut);
  const int nOverhang = m_pOverhang->currentIndex();
  // Index 3 leaves the dimension greyed, index 4 opens it; no selection (-1) greys it too.
  m_pOverhangDim->setEnabled(nOverhang > kOverhangWithDim);
  // With nothing selected the former picture stays, as -1 would give the id before the first
  // bitmap.
  if (nOverhang >= 0) m_pOverhangPicture->vSetBitmap(kBitmapOverhangFirst + static_cast<UINT>(nOverhang));
  const int nHeel = m_pHeel->currentIndex();
  m_pHeelDim1->setVisible(nHeel == kHeelDim1);
  m_pHeelDim1Label->setVisible(nHeel == kHeelDim1);
  m_pHeelDim2->setVisible(nHeel == kHeelDim2);
  m_pHeelDim2Label->setVisible(nHeel == kHeelDim2);
  if (nHeel >= 0) m_pHeelPicture->vSetBitmap(kBitmapHeelFirst + static_cast<UINT>(nHeel));
  // The family number, not the list position, is compared; an empty combo counts as family 0.
  const int nFamily = m_pFamily->currentIndex() >= 0 ? m_pFamily->currentData().toInt() : 0;
  m_pFamily91Switch->setEnabled(nFamily == kFamilyWithSwitch);
}

// Clearing the attic box greys the layout box without unchecking it. The observers are reached
// through a pointer that may be null, and are read at each call, so ones added after the page was
// built are told as well.
void CRPrefMain::vApplyAttic() {
  m_pIntLayout->setEnabled(m_pAttic->isChecked());
  if (m_pObservers)
    for (const Observer& observer : *m_pObservers) observer(kEventAttic, m_pAttic->isChecked() ? 1 : 0);
}

// True as soon as one truss with a design status has a chord of the integrated kind. Trusses
// without that status and objects that are not trusses are passed over, and a project without a
// truss array gives false.
bool CRPrefMain::bAnyDesignWithSecondSideKind() {
  if (CRTrussAr* pTrusses = m_doc.pGetTrussAr())
    for (CObject* o : *pTrusses) {
      auto* t = dynamic_cast<CRTruss*>(o);
      if (!t || !t->bHasDesignStatus()) continue;
      for (const auto& pChord : t->m_aChords)
        if (pChord->m_nType == kChordKindIntegrated) return true;
    }
  return false;
}

void CRPrefMain::vWarnIntegratedLayout() {
  // The box stays checked: the user is told, not stopped.
  if (bAnyDesignWithSecondSideKind()) nMessageBox(IDS_MAIN_INTEGRATED_DESIGNS, MB_OK | MB_ICONINFORMATION);
}

// To be called once the document has its new design code, since both fillings read the code from
// there.
void CRPrefMain::vOnCodeChanged() {
  // Taken before the refill, which empties the combo and leaves it at its first entry.
  const int nFamily = m_pFamily->currentIndex() >= 0 ? m_pFamily->currentData().toInt() : 0;
  vFillFamilies(false);
  const int nAt = m_pFamily->findData(nFamily);
  m_pFamily->setCurrentIndex(nAt >= 0 ? nAt : 0);
  // Called outright because the selection above raises no signal if the index stays the same, for
  // example when the family is gone and the list already stands at 0.
  vApplyRules();
  vFillSpliceTypes(false);
}

void CRPrefMain::OnOK() {
  CRPrefNoApply::OnOK();
  auto vCheck = [this](int n, const QCheckBox* p) { m_doc.vSetCommonShort(n, p->isChecked() ? 1 : 0); };
  vCheck(kShort57, m_pCheck57);
  vCheck(kCommonShortCantilever, m_pCantilever);
  vCheck(kCommonShortStubbed, m_pStubbed);
  vCheck(kCommonShortAtticTrusses, m_pAttic);
  // Without a selection there is no item data; toInt would give 0 and overwrite the stored family.
  if (m_pFamily->currentIndex() >= 0) m_doc.vSetCommonShort(kCommonShortTrussFamily, m_pFamily->currentData().toInt());
  vCheck(kCommonShortShort102, m_pCheck102);
  vCheck(kCommonShortOverhangCutoff, m_pCheck101);
  // Compared before the next line stores the box, after which the two would always agree.
  const bool bSupChanged = (m_doc.nGetCommonShort(kCommonShortIntSup1) != 0) != m_pIntSup1->isChecked();
  vCheck(kCommonShortIntSup1, m_pIntSup1);
  vCheck(kShortIntSup2, m_pIntSup2);
  // The shown, rounded value is the one stored.
  m_doc.vSetCommonDouble(kRealIntSup, dShown(m_pIntSupValue));
  m_doc.vSetCommonDouble(kCommonRealCeilingLevel, dShown(m_pCeilingLevel));
  m_doc.vSetCommonDouble(kCommonRealCeilingPitch, dShown(m_pCeilingPitch));
  vCheck(kCommonShortRoomActive, m_pRoomActive);
  vCheck(kCommonShortRoomByStrut, m_pRoomByStrut);
  // Strut and width are both stored, although only one is visible, so switching the box later
  // brings back the other value.
  m_doc.vSetCommonDouble(kCommonRealRoomStrut, dShown(m_pRoomStrut));
  m_doc.vSetCommonDouble(kCommonRealRoomWidth, dShown(m_pRoomWidth));
  m_doc.vSetCommonDouble(kCommonRealRoomHeight, dShown(m_pRoomHeight));
  if (m_pOverhang->currentIndex() >= 0) m_doc.vSetCommonShort(kCommonShortOverhang, m_pOverhang->currentIndex());
  m_doc.vSetCommonDouble(kCommonRealOverhangDim, dShown(m_pOverhangDim));
  if (m_pHeel->currentIndex() >= 0) m_doc.vSetCommonShort(kCommonShortEndSupport, m_pHeel->currentIndex());
  m_doc.vSetCommonDouble(kCommonRealHeelDim1, dShown(m_pHeelDim1));
  m_doc.vSetCommonDouble(kCommonRealHeelDim2, dShown(m_pHeelDim2));
  // Index 0, no splice, is stored as -1.
  m_doc.vSetCommonShort(kCommonShortSpliceMethod, m_pSpliceMethod->currentIndex() - 1);
  // A code without splice-pin types has no selection: -1, as in a new project.
  m_doc.vSetCommonShort(kCommonShortSplicePin,
                        m_pSplicePin->currentIndex() >= 0 ? m_pSplicePin->currentData().toInt() : -1);
  vCheck(kCommonShortInterJoists, m_pIntLayout);
  vCheck(kCommonShortHoistLoadsUpdate, m_pCheck151);
  // The recalculation is run only if the first box really changed and the project shares marks; it
  // comes after the new setting is stored, so that it works from that.
  if (bSupChanged && m_doc.nGetCommonShort(kCommonShortSharedMarks) != 0) {
    m_doc.vRecalc(kRecalcAll);
    m_bViewsChanged = true;
  }
  m_doc.vSetCommonBool(kCommonBoolFloorMacroAreaSteps, m_pFamily91Switch->isChecked() ? 1 : 0);
}
