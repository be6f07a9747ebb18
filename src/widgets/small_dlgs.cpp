/*
 * Builds and runs the program's small modal dialogs, and the window shown during a deletion, with
 * their controls created in code instead of from a resource. Each constructor lays out its
 * controls and gives them ids; OnInitDialog fills them, DoDataExchange or OnOK reads them back,
 * and OnCommand reacts to single buttons. Results stay in members for the caller, except where
 * OnOK writes them to the document's common settings or the INI file. The deletion dialogs work as
 * a set: one chooses the folder, one confirms files, one takes the request to cancel.
 */
#include "widgets/small_dlgs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/common.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "util/format.h"
#include "util/host.h"
#include "util/stringlist.h"
#include "widgets/menus.h"
#include "widgets/parsed_edit.h"
#include "widgets/qt_text.h"

namespace {

// One switch for the whole process: it affects each chamfer warning opened later and is not stored
// here, so it starts as true in every run.
bool g_bChamferWarnings = true;

CString sSmallDlgsIniPath() { return GetAppIniNames().m_sIniPath; }

// OK and Cancel in a row at the bottom of a vertical layout.
void vAddOkCancel(CDialog& dlg, QBoxLayout* pLayout) {
  auto* pButtons = new QHBoxLayout;
  pButtons->addStretch();
  pButtons->addWidget(dlg.pAddButton(IDOK, sButtonText(kIdsButtonOk), &dlg));
  pButtons->addWidget(dlg.pAddButton(IDCANCEL, sButtonText(kIdsButtonCancel), &dlg));
  pLayout->addLayout(pButtons);
}

template <class T>
T* pAdd(QWidget* pDialog, QBoxLayout* pLayout, int nId) {
  auto* p = new T(pDialog);
  // The id is what GetDlgItem and the data exchange use to find the control later, so it is given
  // as soon as the control exists.
  vSetDlgCtrlId(p, nId);
  pLayout->addWidget(p);
  return p;
}

}  // namespace

// ---------------------------------------------------------------- warning

CRChamferWarningDlg::CRChamferWarningDlg(int nIconKind, QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_nIconKind(nIconKind) {
  auto* pLayout = new QVBoxLayout(this);
  auto* pRow = new QHBoxLayout;
  m_pIcon = new QLabel(this);
  m_pMessage = new QLabel(this);
  m_pMessage->setWordWrap(true);
  vSetDlgCtrlId(m_pIcon, kIdIcon);
  vSetDlgCtrlId(m_pMessage, kIdMessage);
  pRow->addWidget(m_pIcon);
  pRow->addWidget(m_pMessage, 1);
  pLayout->addLayout(pRow);
  pAdd<QCheckBox>(this, pLayout, kIdSilence)->setText(QText(sLoadString(kIdsDoNotShowAgain)));
  auto* pButtons = new QHBoxLayout;
  pButtons->addStretch();
  pButtons->addWidget(pAddButton(IDOK, sButtonText(kIdsButtonOk), this));
  pLayout->addLayout(pButtons);
}

// With warnings off the caller gets IDOK at once, as if the user had confirmed, and no window is
// opened.
int CRChamferWarningDlg::DoModal() { return g_bChamferWarnings ? CRDialog::DoModal() : IDOK; }

void CRChamferWarningDlg::vEnable(bool bEnable) { g_bChamferWarnings = bEnable; }

bool CRChamferWarningDlg::bIsEnabled() { return g_bChamferWarnings; }

CString CRChamferWarningDlg::sGetShownText() const {
  // A message set as text wins over the message id. The check of the placeholders matters because
  // formatting would otherwise read arguments that are not passed, or read the text as another
  // type.
  const CString format = m_sMessage.IsEmpty() ? sLoadString(m_nMessageId) : m_sMessage;
  std::string kinds;
  // Only a format that takes exactly one text is filled in; any other is shown as it is.
  if (bFormatArgKinds(format.c_str(), kinds) && kinds == "s")
    return CString::Formatted(format.c_str(), m_sArgument.c_str());
  return format;
}

BOOL CRChamferWarningDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  SetWindowText(sLoadString(m_nCaptionId));
  m_pMessage->setText(QText(sGetShownText()));
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (m_nIconKind) {
    case 16:
      icon = QMessageBox::Critical;
      break;
    case 32:
      icon = QMessageBox::Question;
      break;
    case 48:
      icon = QMessageBox::Warning;
      break;
    case 64:
      icon = QMessageBox::Information;
      break;
    default:
      break;
  }
  if (icon != QMessageBox::NoIcon) {
    // This message box is never shown; it only supplies the style's own pixmap for the icon.
    QMessageBox sample;
    sample.setIcon(icon);
    m_pIcon->setPixmap(sample.iconPixmap());
  }
  // Hiding the label lets the layout give its room to the message when the kind has no icon.
  m_pIcon->setVisible(icon != QMessageBox::NoIcon);
  return TRUE;
}

void CRChamferWarningDlg::DoDataExchange(CDataExchange* pDX) { DDX_Check(pDX, kIdSilence, m_nSilence); }

// ---------------------------------------------------------------- design-project import

void CRKbpImpSettings::vLoad() {
  // Without a document the settings keep the values they had, and vStore likewise writes nothing.
  if (CVogDoc* pDoc = m_pDoc) {
    m_nA = pDoc->nGetCommonShort(kCommonShortKeepFileMarks);
    m_nB = pDoc->nGetCommonShort(kCommonShortKeepSecondList);
    m_nC = pDoc->nGetCommonShort(kCommonShortDoNotAsk);
  }
}

void CRKbpImpSettings::vStore() const {
  if (CVogDoc* pDoc = m_pDoc) {
    pDoc->vSetCommonShort(kCommonShortKeepFileMarks, m_nA);
    pDoc->vSetCommonShort(kCommonShortKeepSecondList, m_nB);
    pDoc->vSetCommonShort(kCommonShortDoNotAsk, m_nC);
  }
}

CRKbpImpSettingsDlg::CRKbpImpSettingsDlg(CRKbpImpSettings* pSettings, const CString& fileName, QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_pSettings(pSettings), m_sFileName(fileName) {
  auto* pLayout = new QVBoxLayout(this);
  pAdd<QCheckBox>(this, pLayout, 1978)->setText(QText(sLoadString(kIdsKbpKeepMarks)));
  pAdd<QCheckBox>(this, pLayout, 1979)->setText(QText(sLoadString(kIdsKbpSendList)));
  pAdd<QCheckBox>(this, pLayout, 1454)->setText(QText(sLoadString(kIdsKbpDoNotAsk)));
  vAddOkCancel(*this, pLayout);
  // The caption still contains its placeholder here; OnInitDialog puts the file name in.
  setWindowTitle(QText(sLoadString(kTemplate)));
}

BOOL CRKbpImpSettingsDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  // The caption of the template holds one text placeholder for the file name.
  const CString caption = GetWindowText();
  std::string kinds;
  if (bFormatArgKinds(caption.c_str(), kinds) && kinds == "s")
    SetWindowText(CString::Formatted(caption.c_str(), m_sFileName.c_str()));
  return TRUE;
}

void CRKbpImpSettingsDlg::DoDataExchange(CDataExchange* pDX) {
  // The exchange works directly on the caller's settings object, which must therefore outlive the
  // dialog.
  DDX_Check(pDX, 1978, m_pSettings->m_nA);
  DDX_Check(pDX, 1979, m_pSettings->m_nB);
  DDX_Check(pDX, 1454, m_pSettings->m_nC);
}

void CRKbpImpSettingsDlg::OnOK() {
  // A failed exchange keeps the dialog open and the document unchanged. Only after a good one are
  // the values stored and the dialog closed.
  if (!UpdateData(TRUE)) return;
  m_pSettings->vStore();
  EndDialog(IDOK);
}

// ---------------------------------------------------------------- camera

CRCameraDlg::CRCameraDlg(QWidget* pParent) : CRDialog(kTemplate, pParent) {
  auto* pLayout = new QVBoxLayout(this);
  const auto text = [](UINT nId) { return QText(sLoadString(nId)); };
  // The two outputs exclude each other, as the two orientations do.
  auto* pOrientation = new QGroupBox(text(kIdsOrientation), this);
  auto* pPage = new QVBoxLayout(pOrientation);
  pAdd<QRadioButton>(pOrientation, pPage, kIdPortrait)->setText(text(kIdsPortrait));
  pAdd<QRadioButton>(pOrientation, pPage, kIdLandscape)->setText(text(kIdsLandscape));
  auto* pScaleRow = new QHBoxLayout;
  auto* pScaleLabel = new QLabel(text(kIdsScale), pOrientation);
  pScaleRow->addWidget(pScaleLabel);
  pScaleLabel->setBuddy(pAdd<QLineEdit>(pOrientation, pScaleRow, kIdScale));
  pPage->addLayout(pScaleRow);
  pLayout->addWidget(pOrientation);
  auto* pOutput = new QGroupBox(text(kIdsOutput), this);
  auto* pOutputs = new QVBoxLayout(pOutput);
  auto* pPrinter = pAdd<QCheckBox>(pOutput, pOutputs, kIdOutputPrinter);
  auto* pFile = pAdd<QCheckBox>(pOutput, pOutputs, kIdOutputFile);
  pPrinter->setText(text(kIdsOutputPrinter));
  pFile->setText(text(kIdsOutputFile));
  // Check boxes do not exclude each other by themselves; the exclusive group makes them act like
  // radio buttons, so checking one clears the other.
  auto* pOutputGroup = new QButtonGroup(this);
  pOutputGroup->addButton(pPrinter);
  pOutputGroup->addButton(pFile);
  pOutputGroup->setExclusive(true);
  pLayout->addWidget(pOutput);
  // Needs the controls to exist already, since GetDlgItem finds them by the ids given above.
  for (int nId : {kIdPortrait, kIdLandscape, kIdOutputPrinter, kIdOutputFile})
    vConnectCommand(static_cast<QAbstractButton*>(GetDlgItem(nId)), nId);
  vAddOkCancel(*this, pLayout);
}

void CRCameraDlg::vProposeScale() {
  // Without the service the scale keeps its present value, so the field still has something to
  // show.
  if (CRCameraScaleServices* pViews = TRService<CRCameraScaleServices>::Get())
    m_nScale = pViews->nProposeScale(m_area, m_nOrientation);
}

BOOL CRCameraDlg::OnInitDialog() {
  // The top is the larger coordinate, so the height is top minus bottom. An area 300 wide and 200
  // high gives 300 > 200 and starts as landscape; a square one keeps the orientation already set.
  if (m_area.right - m_area.left > m_area.top - m_area.bottom) m_nOrientation = 1;
  // The proposal is made before the base class initialises the dialog, so that the scale is ready
  // when the fields are first filled.
  vProposeScale();
  CRDialog::OnInitDialog();
  SetWindowText(sGetMenuText(kCmdCamera, 0));
  // Anything but the file (1) is the printer, so that one of the two is always chosen.
  m_nOutput = nGetIniInt("Printer", "CameraOutput", 0, sSmallDlgsIniPath().c_str()) == 1 ? 1 : 0;
  // The output boxes are not part of DoDataExchange, so they are set here and read again in OnOK.
  vSetCheck(GetDlgItem(kIdOutputPrinter), m_nOutput == 0 ? 1 : 0);
  vSetCheck(GetDlgItem(kIdOutputFile), m_nOutput == 1 ? 1 : 0);
  vUpdateOutput();
  return TRUE;
}

void CRCameraDlg::DoDataExchange(CDataExchange* pDX) {
  if (pDX->m_bSaveAndValidate) {
    // Only the landscape button is read: the two buttons exclude each other, so anything else is
    // portrait, 0.
    m_nOrientation = nGetCheck(GetDlgItem(kIdLandscape)) ? 1 : 0;
  } else {
    vSetCheck(GetDlgItem(kIdPortrait), m_nOrientation == 0 ? 1 : 0);
    vSetCheck(GetDlgItem(kIdLandscape), m_nOrientation == 1 ? 1 : 0);
  }
  DDX_Text(pDX, kIdScale, m_nScale);
}

void CRCameraDlg::vUpdateOutput() {
  const bool bFile = nGetCheck(GetDlgItem(kIdOutputFile)) == 1;
  // Orientation and scale can be edited only for the printer. Called on opening and after each
  // click on an output box, so the fields always match the choice.
  for (int nId : {kIdPortrait, kIdLandscape, kIdScale}) GetDlgItem(nId)->setEnabled(!bFile);
}

BOOL CRCameraDlg::OnCommand(int nId) {
  if (nId == kIdOutputPrinter || nId == kIdOutputFile) {
    vUpdateOutput();
    return TRUE;
  }
  if (nId == kIdPortrait || nId == kIdLandscape) {
    // The new orientation has to be read before a scale is proposed for it, and the result is then
    // written back, replacing a scale the user typed. If the fields cannot be read, they stay as
    // they are.
    if (UpdateData(TRUE)) {
      vProposeScale();
      UpdateData(FALSE);
    }
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

void CRCameraDlg::OnOK() {
  m_nOutput = nGetCheck(GetDlgItem(kIdOutputPrinter)) == 1 ? 0 : 1;
  // The choice is kept under the key that OnInitDialog reads, so the next opening starts with it.
  bWriteIniInt("Printer", "CameraOutput", m_nOutput, sSmallDlgsIniPath().c_str());
  CRDialog::OnOK();
}

// ---------------------------------------------------------------- deletion

namespace {

// The texts of the temporary-folder dialog: without them its choices, which
// decide what is deleted, would stand there unnamed.
constexpr UINT kIdsDelDlgTitle = 59404;
constexpr UINT kIdsDelDlgOwnTmp = 59405;
constexpr UINT kIdsDelDlgFolderTmp = 59406;
constexpr UINT kIdsDelDlgConfirm = 59407;

}  // namespace

CRDelDlg::CRDelDlg(QWidget* pParent) : CRDialog(kTemplate, pParent) {
  auto* pLayout = new QVBoxLayout(this);
  setWindowTitle(QText(sLoadString(kIdsDelDlgTitle)));
  pAdd<QRadioButton>(this, pLayout, kIdTemp)->setText(QText(sLoadString(kIdsDelDlgOwnTmp)));
  pAdd<QRadioButton>(this, pLayout, kIdFolder)->setText(QText(sLoadString(kIdsDelDlgFolderTmp)));
  pAdd<QLineEdit>(this, pLayout, kIdPath);
  pAdd<QCheckBox>(this, pLayout, kIdConfirm)->setText(QText(sLoadString(kIdsDelDlgConfirm)));
  // Both buttons report their clicks to OnCommand, which switches the path field.
  vConnectCommand(static_cast<QAbstractButton*>(GetDlgItem(kIdTemp)), kIdTemp);
  vConnectCommand(static_cast<QAbstractButton*>(GetDlgItem(kIdFolder)), kIdFolder);
  vAddOkCancel(*this, pLayout);
}

bool CRDelDlg::bIsDeletableFolder(const CString& folder) {
  CString f = folder;
  f.Trim();
  // With one kind of separator the tests below need to know only the backslash: "C:/tmp" becomes
  // "C:\tmp".
  f.Replace('/', '\\');
  if (f.IsEmpty()) return false;
  // Absolute: from the root of the file system or of a drive.
  const bool bDrive =
      f.GetLength() >= 2 && f.GetAt(1) == ':' && ((f.GetAt(0) | 0x20) >= 'a' && (f.GetAt(0) | 0x20) <= 'z');
  // A drive needs a backslash after the colon, because "C:tmp" depends on the current folder of
  // that drive. Without a drive the path must begin with a backslash.
  if (bDrive ? (f.GetLength() < 3 || f.GetAt(2) != '\\') : f.GetAt(0) != '\\') return false;
  // What remains after the root must name a folder ("." alone does not, ".." never may).
  bool bNamed = false;
  CStringArray parts;
  // The root is cut off first: three characters for "C:\tmp", one for "\tmp", both leaving "tmp".
  // For "C:\" nothing is left, no part is named and the answer is false.
  vSplitString(f.Mid(bDrive ? 3 : 1), "\\", parts);
  for (int i = 0; i < parts.GetSize(); ++i) {
    CString part = parts[i];
    part.Trim();
    // One such part refuses the whole path, wherever it stands: "C:\tmp\.." would lead back to the
    // root. The trim before it catches the part with blanks around it too.
    if (part == "..") return false;
    if (!part.IsEmpty() && part != ".") bNamed = true;
  }
  return bNamed;
}

BOOL CRDelDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  // Mode 1 starts with the first choice and leaves both open. In any other mode only the folder
  // can be chosen, so the path field is enabled from the start.
  if (m_nMode == 1) {
    vSetCheck(GetDlgItem(kIdTemp), 1);
    GetDlgItem(kIdPath)->setEnabled(false);
  } else {
    vSetCheck(GetDlgItem(kIdFolder), 1);
    GetDlgItem(kIdPath)->setEnabled(true);
    GetDlgItem(kIdTemp)->setEnabled(false);
  }
  return TRUE;
}

void CRDelDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kIdPath, m_sPath);
  DDX_Check(pDX, kIdConfirm, m_nConfirm);
}

BOOL CRDelDlg::OnCommand(int nId) {
  if (nId == kIdTemp || nId == kIdFolder) {
    // The path field can be edited only while the folder choice is active.
    GetDlgItem(kIdPath)->setEnabled(nId == kIdFolder);
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

void CRDelDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // 1 stands for the first choice and 0 for the folder. The path is checked only for 0, since the
  // other choice does not use it.
  m_nChoice = nGetCheck(GetDlgItem(kIdTemp)) == 1 ? 1 : 0;
  // Every file below the folder goes: a folder that is empty, relative or a
  // root is refused before anything is deleted.
  if (m_nChoice == 0 && !bIsDeletableFolder(m_sPath)) {
    nMessageBox(kIdsUnsafeDeleteFolder, MB_OK | MB_ICONWARNING);
    if (QWidget* pEdit = GetDlgItem(kIdPath)) pEdit->setFocus();
    // Returning without EndDialog keeps the dialog open, with the focus in the path field for
    // another try.
    return;
  }
  EndDialog(IDOK);
}

CRConfDelDlg::CRConfDelDlg(QWidget* pParent) : CRDialog(kTemplate, pParent) {
  auto* pLayout = new QVBoxLayout(this);
  pAdd<QLabel>(this, pLayout, kIdFile);
  pAdd<QLabel>(this, pLayout, kIdSecond);
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(pAddButton(IDOK, sButtonText(kIdsButtonYes), this));
  pButtons->addWidget(pAddButton(kIdYesToAll, sLoadString(kIdsYesToAll), this));
  pButtons->addWidget(pAddButton(kIdNo, sButtonText(kIdsButtonNo), this));
  pButtons->addWidget(pAddButton(IDCANCEL, sButtonText(kIdsButtonCancel), this));
  pLayout->addLayout(pButtons);
}

BOOL CRConfDelDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  SetDlgItemText(kIdFile, m_sFile);
  SetDlgItemText(kIdSecond, m_sSecond);
  // With a single file there is nothing further for "yes to all" to cover.
  if (m_nSingleFile == 1) GetDlgItem(kIdYesToAll)->setEnabled(false);
  return TRUE;
}

BOOL CRConfDelDlg::OnCommand(int nId) {
  // Yes, yes to all and no all close with IDOK, so the caller must read m_nAnswer to tell them
  // apart. Only yes to all sets m_nAll, and IDCANCEL is left for breaking off.
  switch (nId) {
    case IDOK:
      m_nAnswer = 1;
      EndDialog(IDOK);
      return TRUE;
    case kIdYesToAll:
      m_nAnswer = 1;
      m_nAll = 1;
      EndDialog(IDOK);
      return TRUE;
    case kIdNo:
      m_nAnswer = 0;
      EndDialog(IDOK);
      return TRUE;
    default:
      return CRDialog::OnCommand(nId);
  }
}

void CRConfDelDlg::OnCancel() {
  // The answer is cleared as well, so a caller that looks only at m_nAnswer does not take a cancel
  // for a yes.
  m_nAnswer = 0;
  EndDialog(IDCANCEL);
}

CRDelProc::CRDelProc() : CRDialog(kTemplate, nullptr) {
  auto* pLayout = new QVBoxLayout(this);
  pAdd<QLabel>(this, pLayout, kIdText);
  auto* pButtons = new QHBoxLayout;
  pButtons->addStretch();
  pButtons->addWidget(pAddButton(IDCANCEL, sButtonText(kIdsButtonCancel), this));
  pLayout->addLayout(pButtons);
}

BOOL CRDelProc::Create() { return CRDialog::Create() ? TRUE : FALSE; }

void CRDelProc::vSetText(const CString& text) { SetDlgItemText(kIdText, text); }

// Cancel only leaves a mark: the window stays open until the code that created it reads the flag
// and closes it.
void CRDelProc::OnCancel() { m_bCancelRequested = true; }

// ---------------------------------------------------------------- number dialogs

CRElevationDlg::CRElevationDlg(QWidget* pParent) : CDialog(kTemplate, pParent) {
  auto* pLayout = new QVBoxLayout(this);
  pAdd<QLineEdit>(this, pLayout, kIdAngle);
  vAddOkCancel(*this, pLayout);
}

void CRElevationDlg::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, kIdAngle, m_nAngle); }

CRRedrawDlg::CRRedrawDlg(QWidget* pParent) : CDialog(kTemplate, pParent) {
  auto* pLayout = new QVBoxLayout(this);
  pAdd<QLineEdit>(this, pLayout, kIdCount);
  vAddOkCancel(*this, pLayout);
}

void CRRedrawDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kIdCount, m_nCount);
  // The range check directly follows the exchange of its field, as the dialog data functions
  // expect, so that a failure is tied to this field. Values 0 and 32767 pass, 32768 does not.
  DDV_MinMaxInt(pDX, m_nCount, 0, 32767);
}

CRUpdateDlg::CRUpdateDlg(QWidget* pParent) : CDialog(kTemplate, pParent) {
  auto* pLayout = new QVBoxLayout(this);
  pAdd<QLineEdit>(this, pLayout, kIdCount);
  pAdd<QLineEdit>(this, pLayout, kIdKind);
  vAddOkCancel(*this, pLayout);
}

void CRUpdateDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kIdCount, m_nCount);
  // The count is checked before the kind is exchanged, so each check belongs to the field just
  // read.
  DDV_MinMaxInt(pDX, m_nCount, 0, 32767);
  DDX_Text(pDX, kIdKind, m_nKind);
  DDV_MinMaxInt(pDX, m_nKind, 0, 32767);
}

CREqualCantDlg::CREqualCantDlg(QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_pFirst(new CParsedEdit(this)), m_pSecond(new CParsedEdit(this)) {
  vSetDlgCtrlId(m_pFirst, kIdFirst);
  vSetDlgCtrlId(m_pSecond, kIdSecond);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pFirst);
  pLayout->addWidget(m_pSecond);
  vAddOkCancel(*this, pLayout);
}

BOOL CREqualCantDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  SetWindowText(sGetMenuText(kCommand, 0, kMenu));
  // The edits are set up for real numbers before they get text, because the formatting below
  // relies on that set-up.
  m_pFirst->bSubclassEdit(kIdFirst, this, PS_REAL);
  m_pSecond->bSubclassEdit(kIdSecond, this, PS_REAL);
  SetDlgItemText(kIdFirst, m_sFirst);
  // "%f" writes six decimals, so 1.5 goes in as "1.500000"; vFormatText then turns it into the
  // form the user sees.
  SetDlgItemText(kIdSecond, CString::Formatted("%f", m_dSecond));
  m_pFirst->vFormatText(0, 1, 0);
  m_pSecond->vFormatText(0, 1, 0);
  return TRUE;
}

void CREqualCantDlg::OnOK() {
  // The display format is taken off before the texts are read, since dTextToDouble is to get a
  // plain number. The first value stays text, the second becomes a double.
  m_pFirst->vUnformatText(1);
  m_pSecond->vUnformatText(1);
  m_sFirst = m_pFirst->sGetText();
  m_dSecond = dTextToDouble(m_pSecond->sGetText().c_str());
  EndDialog(IDOK);
}

CRSmallSpanDlg::CRSmallSpanDlg(CRCommon* pCommon, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_pCommon(pCommon),
      m_pFirst(new CParsedEdit(this)),
      m_pSecond(new CParsedEdit(this)),
      m_pCheck(new QCheckBox(this)) {
  vSetDlgCtrlId(m_pFirst, kIdFirst);
  vSetDlgCtrlId(m_pSecond, kIdSecond);
  vSetDlgCtrlId(m_pCheck, kIdCheck);
  vConnectCommand(m_pCheck, kIdCheck);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pCheck);
  pLayout->addWidget(m_pFirst);
  pLayout->addWidget(m_pSecond);
  vAddOkCancel(*this, pLayout);
}

BOOL CRSmallSpanDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  m_pFirst->bSubclassEdit(kIdFirst, this, PS_REAL);
  m_pSecond->bSubclassEdit(kIdSecond, this, PS_REAL);
  m_pFirst->vSetValue(m_pCommon->dGetDouble(kCommonRealSmallSpanFirst), 1);
  m_pSecond->vSetValue(m_pCommon->dGetDouble(kCommonRealSmallSpanSecond), 1);
  // Only a stored 1 counts as checked; any other value opens with both fields disabled.
  m_pCheck->setChecked(m_pCommon->nGetShort(kCommonShortSmallDialogCheck) == 1);
  // Called here as well as on a click, so that the fields match the box from the first moment.
  vUpdateEnabled();
  return TRUE;
}

void CRSmallSpanDlg::vUpdateEnabled() {
  m_pFirst->setEnabled(m_pCheck->isChecked());
  m_pSecond->setEnabled(m_pCheck->isChecked());
}

BOOL CRSmallSpanDlg::OnCommand(int nId) {
  if (nId == kIdCheck) {
    vUpdateEnabled();
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

void CRSmallSpanDlg::OnOK() {
  m_pCommon->vSetShort(kCommonShortSmallDialogCheck, m_pCheck->isChecked() ? 1 : 0);
  // Both values are stored even when the box is clear and the fields are disabled, so they are
  // there again when it is next checked. Before OK nothing in the common settings changes.
  m_pCommon->vSetDouble(kCommonRealSmallSpanFirst, m_pFirst->dGetValue());
  m_pCommon->vSetDouble(kCommonRealSmallSpanSecond, m_pSecond->dGetValue());
  EndDialog(IDOK);
}
