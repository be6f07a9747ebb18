/*
 * Runs the dialog that edits one or more texts together, and the archive dialog it opens to store
 * or fetch a text by name. On opening, CRTextEdit gives the values to show, and one it leaves
 * unset leaves its control blank or unpressed. Toolbar buttons and the table menu's choices go
 * through OnCommand, where a style or alignment command also sets a changed flag. OnOK gathers the
 * height, angle and text as they stand, adds the flagged values, and hands them to
 * CRTextEdit::vApply; the print colours follow by a separate path. The archive dialog works in two
 * modes, 0 to store and 1 to fetch, and passes the text through m_sText.
 */
#include "dialogs/text_dlg.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include "annotation/text.h"
#include "commands/insert_menus.h"
#include "dialogs/attr_controls.h"
#include "dialogs/dialog_services.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/dlg_util.h"
#include "dialogs/print_color_dlg.h"
#include "dialogs/text_tables.h"
#include "document/vogdoc.h"
#include "model/draw_link.h"
#include "platform/messages.h"
#include "platform/qt/ddx.h"
#include "truss/truss.h"
#include "util/format.h"
#include "widgets/colour_btn.h"
#include "widgets/combos.h"
#include "widgets/parsed_edit.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// The dialog's texts use line feeds; stored texts "\r\n".
CString sToStored(const QString& s) {
  // Rests on s having bare line feeds, as QPlainTextEdit::toPlainText gives them. A "\r\n" already
  // in s would come out as "\r\r\n".
  CString c = FromQ(s);
  c.Replace("\n", "\r\n");
  return c;
}

// The way back from sToStored: "A\r\nB" becomes "A\nB". A line feed that stands alone passes
// unchanged.
QString FromStored(const CString& s) {
  CString c = s;
  c.Replace("\r\n", "\n");
  return ToQ(c);
}

// Sizes of the dialog's layout scaled to the screen like every dialog constant.
int nScaled(int n, const QWidget* pWnd) {
  // Sizes are given for 96 dpi and rounded to the nearest pixel: 350 at 120 dpi is 437.5 and gives
  // 438. A widget without a screen counts as 96 dpi.
  const QScreen* pScreen = pWnd->screen();
  const double dDpi = pScreen ? pScreen->logicalDotsPerInch() : 96.0;
  return static_cast<int>(n * dDpi / 96.0 + 0.5);
}

}  // namespace

// Builds the controls and connects them, but fills in no values; OnInitDialog does that. The
// connections therefore already exist when the values go in, so filling a control runs the same
// handlers as typing does.
CRTextDlg::CRTextDlg(const CObArray& texts, bool bForSelection, QWidget* pParent)
    : CGDlgToolBar(kTemplate, pParent),
      m_bForSelection(bForSelection),
      m_pText(new QPlainTextEdit(this)),
      m_pOnPaper(new QRadioButton(Text(dlgstr::kHeightOnPaper, "Height on paper (mm):"), this)),
      m_pInModel(new QRadioButton(Text(dlgstr::kHeightInModel, "Height in the model:"), this)),
      m_pPaperHeight(new CParsedEdit(this)),
      m_pModelHeight(new CParsedEdit(this)),
      m_pAngle(new CParsedEdit(this)),
      m_pFont(new CFontComboBox(this)),
      m_pOwnColour(new QCheckBox(Text(dlgstr::kOwnColour, "Own colour"), this)),
      m_pColourButton(new CColorBtn(this)) {
  // The flag is handed over by address. OnOK passes a colour on only when it is set, so the colour
  // the button merely shows is not written to the texts.
  vWatchColourChoice(m_pColourButton, &m_bColourChosen);
  // Copies the list, not the texts: the dialog works on the caller's own text objects.
  m_texts.Append(texts);
  vSetToolBarId(kToolBar);
  vSetName("TextDialog");
  vSetResizable(true);
  vSetDlgCtrlId(m_pText, kIdText);
  vSetDlgCtrlId(m_pOnPaper, kIdOnPaper);
  vSetDlgCtrlId(m_pInModel, kIdInModel);
  vSetDlgCtrlId(m_pPaperHeight, kIdPaperHeight);
  vSetDlgCtrlId(m_pModelHeight, kIdModelHeight);
  vSetDlgCtrlId(m_pAngle, kIdAngle);
  vSetDlgCtrlId(m_pFont, kIdFont);
  vSetDlgCtrlId(m_pOwnColour, kIdOwnColour);
  vSetDlgCtrlId(m_pColourButton, kIdColourButton);
  m_pFont->setEditable(true);
  // Keeps a typed name out of the list when Return is pressed. The findText calls in OnInitDialog
  // and vInsertTable then search just the names that were filled in.
  m_pFont->setInsertPolicy(QComboBox::NoInsert);

  auto* pGrid = new QGridLayout;
  pGrid->addWidget(m_pOnPaper, 0, 0);
  pGrid->addWidget(m_pPaperHeight, 0, 1);
  pGrid->addWidget(new QLabel(Text(dlgstr::kFont, "Font:"), this), 0, 2);
  pGrid->addWidget(m_pFont, 0, 3);
  pGrid->addWidget(m_pInModel, 1, 0);
  pGrid->addWidget(m_pModelHeight, 1, 1);
  pGrid->addWidget(m_pOwnColour, 1, 2);
  pGrid->addWidget(m_pColourButton, 1, 3);
  pGrid->addWidget(new QLabel(Text(dlgstr::kAngle, "Angle:"), this), 2, 0);
  pGrid->addWidget(m_pAngle, 2, 1);
  pGrid->setColumnStretch(3, 1);

  QAbstractButton* pInsert = pAddButton(kIdInsertTable, FromQ(Text(dlgstr::kInsertTable, "Insert table")));
  // Without the table services the button stays grey; vInsertTable still tests for them, since a
  // table command reaches it through OnCommand and not from this button directly.
  pInsert->setEnabled(TRService<CRTextTableServices>::bInstalled());
  auto* pButtons = pOkCancelRow({pInsert});
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addWidget(m_pText, 1);
  pMain->addLayout(pButtons);
  setMinimumSize(nScaled(350, this), nScaled(315, this));
  resize(nScaled(640, this), nScaled(400, this));

  connect(m_pOnPaper, &QRadioButton::toggled, this, [this](bool bOn) {
    m_pPaperHeight->setEnabled(bOn);
    m_pModelHeight->setEnabled(!bOn);
  });
  connect(m_pPaperHeight, &QLineEdit::textChanged, this, [this] { vPaperHeightChanged(); });
  connect(m_pModelHeight, &QLineEdit::textChanged, this, [this] { vModelHeightChanged(); });
  connect(m_pFont, &QComboBox::currentTextChanged, this, [this](const QString& s) { vFontChosen(s); });
  // The check box can also stand at indeterminate, when the texts differ. That state disables the
  // colour button just as unchecked does.
  connect(m_pOwnColour, &QCheckBox::stateChanged, this,
          [this](int nState) { m_pColourButton->setEnabled(nState == Qt::Checked); });
}

CRTextDlg::~CRTextDlg() = default;

// Finds a button by position: entry i of the toolbar's command list belongs to action i of the
// bar. Both lists must keep the same order and the same entries, or each button after the
// difference answers to the wrong command. Gives null without a bar or for a command not on it,
// which bIsPressed reads as not pressed and vPress ignores.
QAction* CRTextDlg::pAction(int nCommand) const {
  std::vector<int> commands;
  if (!pGetToolBar() || !bGetToolBar(kToolBar, commands)) return nullptr;
  const QList<QAction*> actions = pGetToolBar()->actions();
  for (size_t i = 0; i < commands.size() && i < static_cast<size_t>(actions.size()); ++i)
    if (commands[i] == nCommand) return actions[static_cast<int>(i)];
  return nullptr;
}

bool CRTextDlg::bIsPressed(int nCommand) const {
  const QAction* p = pAction(nCommand);
  return p && p->isChecked();
}

void CRTextDlg::vPress(int nCommand, bool bPressed) {
  if (QAction* p = pAction(nCommand)) p->setChecked(bPressed);
}

BOOL CRTextDlg::OnInitDialog() {
  CGDlgToolBar::OnInitDialog();
  setWindowTitle(Text(dlgstr::kTextCaption, "Text"));
  if (QToolBar* pBar = pGetToolBar()) {
    // The bar sits above the layout.
    if (QLayout* pLayout = layout()) {
      // The bar is no part of the layout, so the top margin grows by its height to keep the
      // controls clear of it: a margin of 9 and a bar of 30 give 39. resizeEvent keeps the bar as
      // wide as the window.
      const QMargins m = pLayout->contentsMargins();
      pLayout->setContentsMargins(m.left(), m.top() + pBar->height(), m.right(), m.bottom());
    }
    // Must come before the vPress calls below, because an action that is not checkable cannot be
    // shown as pressed.
    for (int nCommand :
         {kCmdBold, kCmdUnderline, kCmdItalic, kCmdLeft, kCmdRight, kCmdCentre, kCmdTop, kCmdBaseline, kCmdBottom})
      if (QAction* p = pAction(nCommand)) p->setCheckable(true);
  }
  vCollectDrawAttrs(m_texts, m_aPrintColors);
  m_pFont->vFillFonts();
  m_pPaperHeight->bSubclassEdit(kIdPaperHeight, this, PS_REAL);
  m_pModelHeight->bSubclassEdit(kIdModelHeight, this, PS_REAL);
  m_pAngle->bSubclassEdit(kIdAngle, this, PS_REAL);
  m_pPaperHeight->setEnabled(false);
  m_pModelHeight->setEnabled(false);
  m_pFont->setCurrentIndex(-1);
  m_pFont->setEditText(QString());

  const CRTextEdit edit(m_texts);
  // A height comes with its kind: m_bHeightOnPaper is read without a test, so CRTextEdit must set
  // it whenever it sets m_dHeight.
  if (edit.m_dHeight) {
    // The factor has to be known before either setText below, since that fires textChanged and the
    // handler converts with it at once.
    m_dFactor = dTextHeightFactor(pGetFrameTransform());
    const CString sHeight = CString::Formatted("%f", *edit.m_dHeight);
    if (*edit.m_bHeightOnPaper) {
      m_pOnPaper->setChecked(true);
      m_pPaperHeight->setText(ToQ(sHeight));
      vPaperHeightChanged();
      m_pPaperHeight->vFormatText(0, 2, 0);
    } else {
      m_pInModel->setChecked(true);
      m_pModelHeight->setText(ToQ(sHeight));
      vModelHeightChanged();
      m_pModelHeight->vFormatText(0, 2, 0);
    }
  }
  if (edit.m_dAngle) {
    m_pAngle->setText(ToQ(CString::Formatted("%f", *edit.m_dAngle)));
    m_pAngle->vFormatText(0, 2, 0);
  }
  if (edit.m_sText) m_pText->setPlainText(FromStored(*edit.m_sText));
  if (edit.m_nWeight) {
    // Any weight other than zero counts as bold.
    m_bBold = *edit.m_nWeight != 0;
    vPress(kCmdBold, m_bBold);
  }
  if (edit.m_bUnderline) {
    m_bUnderline = *edit.m_bUnderline;
    vPress(kCmdUnderline, m_bUnderline);
  }
  if (edit.m_bItalic) {
    m_bItalic = *edit.m_bItalic;
    vPress(kCmdItalic, m_bItalic);
  }
  if (edit.m_nHAlign) {
    const int a = *edit.m_nHAlign;
    // Left is the fallback: a value that is neither centre nor right presses it. Top plays the
    // same part for the vertical alignment, and OnOK falls back the same way.
    vPress(a == kTextAlignCentre ? kCmdCentre : a == kTextAlignRight ? kCmdRight : kCmdLeft, true);
  }
  if (edit.m_nVAlign) {
    const int a = *edit.m_nVAlign;
    vPress(a == kTextAlignBaseline ? kCmdBaseline : a == kTextAlignBottom ? kCmdBottom : kCmdTop, true);
  }
  // The state is 0 for no, 1 for yes and 2 for texts that differ, which shows as indeterminate.
  // OnOK turns the check box back into the same three codes.
  const int nColour = nSharedOwnColourState(m_aPrintColors);
  dlgutil::vShowShared(m_pOwnColour, nColour == 2 ? std::nullopt : std::optional<bool>(nColour == 1));
  m_pColourButton->m_color = nSharedPrintColour(m_aPrintColors, m_pColourButton->m_color);
  m_pColourButton->setEnabled(m_pOwnColour->checkState() == Qt::Checked);
  if (edit.m_sFont) {
    // A font that is not in the list gives -1 and an empty box. The texts keep their font as long
    // as the user picks no other, because m_bFontChanged stays false.
    const int n = m_pFont->findText(ToQ(*edit.m_sFont), Qt::MatchExactly);
    m_pFont->setCurrentIndex(n);
    if (n < 0) m_pFont->setEditText(QString());
  }
  // Filling the box above may have run vFontChosen, so the preview name is set again from the
  // final selection, and the changed flag is cleared after it. Code that sets the font box on
  // opening belongs before this point.
  m_sPreviewFont = m_pFont->currentIndex() >= 0 ? FromQ(m_pFont->currentText()) : CString();
  // Filling the list is no choice of the user's.
  m_bFontChanged = false;
  vUpdatePreview();
  if (m_bForSelection) {
    m_pPaperHeight->setFocus();
    m_pPaperHeight->selectAll();
  } else {
    m_pText->setFocus();
  }
  return TRUE;
}

// Shows the same height in the other unit: with a factor of 50, 2.5 on paper gives 125.00 in the
// model. An entry that does not read as a number leaves the other field as it was.
void CRTextDlg::vPaperHeightChanged() {
  if (m_bInHeightEcho) return;
  m_bInHeightEcho = true;
  double d = 0.0;
  if (m_pPaperHeight->bGetValue(d)) m_pModelHeight->setText(ToQ(CString::Formatted("%.2f", d * m_dFactor)));
  m_bInHeightEcho = false;
}

void CRTextDlg::vModelHeightChanged() {
  if (m_bInHeightEcho) return;
  // The guard stops the echo from coming back through vPaperHeightChanged, which would write a
  // rounded value over the user's typing. With a factor of 3, typing 1 gives 0.33 on paper, and
  // that would return as 0.99.
  m_bInHeightEcho = true;
  double d = 0.0;
  if (m_pModelHeight->bGetValue(d)) m_pPaperHeight->setText(ToQ(CString::Formatted("%.2f", d / m_dFactor)));
  m_bInHeightEcho = false;
}

// Runs for each change of the box's text, so also for each letter typed into it. Comparing with
// the last name keeps a repeated signal from counting as a change.
void CRTextDlg::vFontChosen(const QString& name) {
  const CString sName = FromQ(name);
  if (sName == m_sPreviewFont) return;
  m_bFontChanged = true;
  m_sPreviewFont = sName;
  vUpdatePreview();
}

// Styles the whole edit box, as the font and style apply to the entire text and not to a marked
// part. The pixel size is fixed, so the height fields have no effect here. An empty font name
// keeps the family in use.
void CRTextDlg::vUpdatePreview() {
  QFont font = m_pText->font();
  if (!m_sPreviewFont.IsEmpty()) font.setFamily(ToQ(m_sPreviewFont));
  font.setPixelSize(19);
  font.setWeight(m_bBold ? QFont::Bold : QFont::Normal);
  font.setItalic(m_bItalic);
  font.setUnderline(m_bUnderline);
  m_pText->setFont(font);
}

BOOL CRTextDlg::OnCommand(int nId) {
  // The member flag decides, not the button: it is flipped first and the button is then set to
  // match, so both agree even though Qt has already switched the clicked action itself.
  const auto toggle = [this](bool& bFlag, bool& bChanged, int nCommand) {
    bFlag = !bFlag;
    bChanged = true;
    vPress(nCommand, bFlag);
    vUpdatePreview();
    return TRUE;
  };
  // Sets each button of the group anew, so exactly one ends up pressed. Clicking the pressed one
  // makes Qt release it, and this presses it again.
  const auto group = [this](std::initializer_list<int> commands, int nPressed, bool& bChanged) {
    for (int n : commands) vPress(n, n == nPressed);
    bChanged = true;
    return TRUE;
  };
  switch (nId) {
    case kCmdBold:
      return toggle(m_bBold, m_bBoldChanged, kCmdBold);
    case kCmdUnderline:
      return toggle(m_bUnderline, m_bUnderlineChanged, kCmdUnderline);
    case kCmdItalic:
      return toggle(m_bItalic, m_bItalicChanged, kCmdItalic);
    case kCmdLeft:
    case kCmdRight:
    case kCmdCentre:
      return group({kCmdLeft, kCmdRight, kCmdCentre}, nId, m_bHAlignChanged);
    case kCmdTop:
    case kCmdBaseline:
    case kCmdBottom:
      return group({kCmdTop, kCmdBaseline, kCmdBottom}, nId, m_bVAlignChanged);
    case kCmdStore:
      vStoreText();
      return TRUE;
    case kCmdFetch:
      vFetchText();
      return TRUE;
    case kIdInsertTable:
      vOpenTableMenu();
      return TRUE;
    default:
      // Table commands arrive here from vOpenTableMenu, which passes the chosen menu item back
      // through OnCommand.
      for (int nTable : kTableCommands)
        if (nId == nTable) {
          vInsertTable(nId);
          return TRUE;
        }
      return CGDlgToolBar::OnCommand(nId);
  }
}

void CRTextDlg::vOpenTableMenu() {
  // The menu greys what the project cannot fill; it gets the project's marks.
  CStringArray asMarks;
  // Each mark goes in once, in the order of first appearance: trusses T1, T2, T1 give T1, T2.
  // Without a project or its trusses the menu gets an empty list.
  if (CVogDoc* pDoc = pDocOfFirst(m_texts))
    if (CObArray* pAll = pDoc->pRefillAllTrusses())
      for (CObject* p : *pAll)
        if (const auto* pTruss = dynamic_cast<const CRTruss*>(p)) {
          bool bSeen = false;
          for (int i = 0; i < asMarks.GetSize() && !bSeen; ++i) bSeen = asMarks[i] == pTruss->m_sMark;
          if (!bSeen) asMarks.Add(pTruss->m_sMark);
        }
  CRInsertTableMenu menu(asMarks, false, this);
  // Centred below the button.
  if (QWidget* pButton = GetDlgItem(kIdInsertTable)) {
    const QPoint below = pButton->mapToGlobal(QPoint(pButton->width() / 2, pButton->height()));
    menu.vSetPosition(below.x(), below.y());
  }
  // Zero means the menu was left without a choice.
  if (const int nChosen = menu.nTrackContextMenu(this)) OnCommand(nChosen);
}

void CRTextDlg::vInsertTable(int nCommand) {
  CRTextTableServices* pTables = TRService<CRTextTableServices>::Get();
  CVogDoc* pDoc = pDocOfFirst(m_texts);
  if (!pTables || !pDoc) return;
  CString sTable;
  bool bFixed = false;
  if (!pTables->bBuildTable(*pDoc, nCommand, sTable, bFixed)) return;
  // The table goes to the end of the text wherever the cursor stood, and what is already written
  // stays.
  m_pText->moveCursor(QTextCursor::End);
  m_pText->insertPlainText(FromStored(sTable));
  if (bFixed) {
    // Selecting the font runs vFontChosen, so it counts as a change and OnOK writes it for the
    // whole text. If the font is not in the list, the present one stays.
    const int n = m_pFont->findText(QString::fromUtf8(kTableFont), Qt::MatchExactly);
    if (n >= 0) m_pFont->setCurrentIndex(n);
  }
}

void CRTextDlg::vStoreText() {
  CRTextArchiveDlg dlg(0, this);
  dlg.m_sText = sToStored(m_pText->toPlainText());
  if (dlg.m_sText.GetLength() > CRTextArchive::kMaxText) nMessageBox(dlgstr::kArchiveTooLong, MB_OK);
  dlg.DoModal();
}

void CRTextDlg::vFetchText() {
  CRTextArchiveDlg dlg(1, this);
  // The fetched text replaces everything in the box; on Cancel nothing changes.
  if (dlg.DoModal() == IDOK) m_pText->setPlainText(FromStored(dlg.m_sText));
}

void CRTextDlg::OnOK() {
  // These come before sGetText below, which reads whatever text the fields then hold.
  m_pPaperHeight->vUnformatText(1);
  m_pModelHeight->vUnformatText(1);
  m_pAngle->vUnformatText(1);
  CRTextEdit::CValues v;
  // With neither button checked, as when no common height was found, both height values stay
  // unset.
  if (m_pOnPaper->isChecked()) {
    v.sHeight = m_pPaperHeight->sGetText();
    v.bHeightOnPaper = true;
  } else if (m_pInModel->isChecked()) {
    v.sHeight = m_pModelHeight->sGetText();
    v.bHeightOnPaper = false;
  }
  v.sAngle = m_pAngle->sGetText();
  v.sText = sToStored(m_pText->toPlainText());
  if (m_bUnderlineChanged) v.bUnderline = m_bUnderline;
  if (m_bBoldChanged) v.bBold = m_bBold;
  if (m_bItalicChanged) v.bItalic = m_bItalic;
  // The buttons are read only after a click in their group. Otherwise texts with differing
  // alignment, where none is pressed, would all fall through to left.
  if (m_bHAlignChanged)
    v.nHAlign = bIsPressed(kCmdCentre) ? kTextAlignCentre : bIsPressed(kCmdRight) ? kTextAlignRight : kTextAlignLeft;
  if (m_bVAlignChanged)
    v.nVAlign = bIsPressed(kCmdBaseline) ? kTextAlignBaseline
                : bIsPressed(kCmdBottom) ? kTextAlignBottom
                                         : kTextAlignTop;
  if (m_bFontChanged) v.sFont = m_sPreviewFont;
  CRTextEdit(m_texts).vApply(v);
  // An indeterminate box gives no value and is passed as 2, the code for differing texts.
  const std::optional<bool> own = dlgutil::Determined(m_pOwnColour);
  const std::optional<COLORREF> chosen =
      m_bColourChosen ? std::optional<COLORREF>(m_pColourButton->m_color) : std::nullopt;
  vApplyPrintColors(own ? (*own ? 1 : 0) : 2, chosen, m_aPrintColors);
  EndDialog(IDOK);
}

void CRTextDlg::resizeEvent(QResizeEvent* pEvent) {
  CGDlgToolBar::resizeEvent(pEvent);
  // No layout stretches the bar, so it is fitted to the new width by hand.
  if (QToolBar* pBar = pGetToolBar()) pBar->setGeometry(0, 0, width(), pBar->height());
}

CRTextArchiveDlg::CRTextArchiveDlg(int nMode, QWidget* pParent, const CString& sPath)
    : CRDialog(kTemplate, pParent),
      m_nMode(nMode),
      m_archive(sPath),
      m_pNames(new QListWidget(this)),
      m_pName(new QLineEdit(this)),
      m_pStoredText(new QPlainTextEdit(this)) {
  vSetDlgCtrlId(m_pNames, kIdNames);
  vSetDlgCtrlId(m_pName, kIdName);
  vSetDlgCtrlId(m_pStoredText, kIdStoredText);
  m_pStoredText->setReadOnly(true);
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(m_pNames, 0, 0, 3, 1);
  pGrid->addWidget(new QLabel(Text(dlgstr::kArchiveName, "Name:"), this), 0, 1);
  pGrid->addWidget(m_pName, 0, 2);
  pGrid->addWidget(new QLabel(Text(dlgstr::kArchiveText, "Text:"), this), 1, 1, Qt::AlignTop);
  pGrid->addWidget(m_pStoredText, 1, 2, 2, 1);
  auto* pButtons = pOkCancelRow({pAddButton(kIdDelete, FromQ(Text(dlgstr::kArchiveDeleteButton, "Delete")))});
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addLayout(pButtons);
  resize(460, 300);
  connect(m_pName, &QLineEdit::textChanged, this, [this](const QString& s) { vNameChanged(s); });
  connect(m_pNames, &QListWidget::itemSelectionChanged, this, [this] { vSelectionChanged(); });
  // The OK is posted rather than called, so the dialog closes after the list has finished handling
  // the double click.
  connect(m_pNames, &QListWidget::itemDoubleClicked, this, [this] {
    if (m_nMode == 1) vPostToWindow(this, [this] { OnCommand(IDOK); });
  });
}

BOOL CRTextArchiveDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  m_texts = m_archive.ReadAll();
  for (size_t i = 0; i < m_texts.size(); ++i) {
    auto* pItem = new QListWidgetItem(ToQ(m_texts[i].sName), m_pNames);
    // Each item carries its index into m_texts, through which the text of a row is looked up.
    pItem->setData(Qt::UserRole, static_cast<int>(i));
  }
  if (m_nMode == 1) {
    setWindowTitle(Text(dlgstr::kArchiveFetch, "Fetch a stored text"));
  } else {
    setWindowTitle(Text(dlgstr::kArchiveStore, "Store the text"));
    GetDlgItem(kIdDelete)->hide();
    // The names are a reference list here.
    m_pNames->setStyleSheet(QStringLiteral("QListWidget { color: rgb(128, 128, 128); background: white; }"));
    // When storing, the box shows the text about to be stored until the typed name matches an
    // existing entry.
    m_pStoredText->setPlainText(FromStored(m_sText));
  }
  // OK starts disabled in both modes: storing needs a name, fetching an entry.
  GetDlgItem(IDOK)->setEnabled(false);
  return TRUE;
}

void CRTextArchiveDlg::vShowEntry(int nRow) {
  QListWidgetItem* pItem = nRow >= 0 ? m_pNames->item(nRow) : nullptr;
  if (!pItem) {
    m_pNames->clearSelection();
    m_pStoredText->clear();
    return;
  }
  // Without the block, setCurrentRow would run vSelectionChanged, which puts the entry's full name
  // into the name field: typing "Ro" would at once turn into "Roof".
  const QSignalBlocker block(m_pNames);
  m_pNames->setCurrentRow(nRow);
  m_pNames->scrollToItem(pItem, QAbstractItemView::PositionAtTop);
  m_pStoredText->setPlainText(FromStored(m_texts[pItem->data(Qt::UserRole).toInt()].sText));
}

void CRTextArchiveDlg::vSelectionChanged() {
  // When storing, a click in the list must not overwrite the name being typed.
  if (m_nMode != 1) return;
  const int nRow = m_pNames->currentRow();
  if (nRow < 0) return;
  GetDlgItem(IDOK)->setEnabled(true);
  // Setting the name must not start the search in vNameChanged, which takes the first entry that
  // begins with it. With "Roof 2" listed above "Roof", a click on "Roof" would jump to "Roof 2".
  const QSignalBlocker block(m_pName);
  m_pName->setText(m_pNames->item(nRow)->text());
  vShowEntry(nRow);
}

// Storing looks for the exact name, to show what would be replaced; fetching takes the first entry
// that starts with the typed letters. Both respect upper and lower case. When fetching, an empty
// name matches nothing, although every string starts with it.
void CRTextArchiveDlg::vNameChanged(const QString& name) {
  int nFound = -1;
  for (int i = 0; i < m_pNames->count() && nFound < 0; ++i) {
    const QString s = m_pNames->item(i)->text();
    if (m_nMode == 0 ? s == name : (!name.isEmpty() && s.startsWith(name))) nFound = i;
  }
  vShowEntry(nFound);
  if (m_nMode == 0) {
    GetDlgItem(IDOK)->setEnabled(!name.isEmpty());
    // Has to follow vShowEntry, which empties the box when no entry matches.
    if (nFound < 0) m_pStoredText->setPlainText(FromStored(m_sText));
  } else if (nFound >= 0) {
    GetDlgItem(IDOK)->setEnabled(true);
  }
}

BOOL CRTextArchiveDlg::OnCommand(int nId) {
  if (nId == kIdDelete) {
    vDelete();
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

void CRTextArchiveDlg::vDelete() {
  const int nRow = m_pNames->currentRow();
  if (m_nMode != 1 || nRow < 0) return;
  if (nMessageBox(dlgstr::kArchiveDelete, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  const int nText = m_pNames->item(nRow)->data(Qt::UserRole).toInt();
  m_texts.erase(m_texts.begin() + nText);
  delete m_pNames->takeItem(nRow);
  for (int i = 0; i < m_pNames->count(); ++i) m_pNames->item(i)->setData(Qt::UserRole, i);
  // The index is written at once and not on OK, so leaving with Cancel does not bring the entry
  // back.
  m_archive.vWriteIndex(m_texts);
  // The entry that moved up into the row is shown next, or the new last one if the last was
  // deleted. With the list empty this passes -1, which clears the box.
  vShowEntry(nRow < m_pNames->count() ? nRow : m_pNames->count() - 1);
}

void CRTextArchiveDlg::OnOK() {
  if (m_nMode == 1) {
    const int nRow = m_pNames->currentRow();
    if (nRow >= 0) m_sText = m_texts[m_pNames->item(nRow)->data(Qt::UserRole).toInt()].sText;
    EndDialog(IDOK);
    return;
  }
  const CString sName = FromQ(m_pName->text()).Trim();
  // A name of blanks enables OK in vNameChanged but is empty once trimmed; the dialog then simply
  // stays open.
  if (sName.IsEmpty()) return;
  // Looks for the name in a fresh reading of the archive, not in the list loaded on opening. A
  // negative index means the name is new; otherwise bStore gets the index of the entry to replace.
  const std::vector<CRStoredText> stored = m_archive.ReadAll();
  int nIndex = CRTextArchive::nFind(stored, sName);
  if (nIndex >= 0) {
    const CString sAsk = CString::Formatted(sLoadString(dlgstr::kArchiveReplace).c_str(), sName.c_str());
    // No is the default button, so a quick Return replaces nothing. Any answer but Yes leaves the
    // dialog open for another name, as does a failed bStore below.
    if (nMessageBoxText(sAsk, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) return;
  }
  if (!m_archive.bStore(sName, m_sText, nIndex)) {
    nMessageBox(dlgstr::kArchiveBadName, MB_OK | MB_ICONERROR);
    return;
  }
  EndDialog(IDOK);
}
