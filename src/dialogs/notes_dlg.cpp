#include "dialogs/notes_dlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "commands/insert_menus.h"
#include "dialogs/dlg_util.h"
#include "document/common.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "services/project/project_notes.h"
#include "widgets/combos.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// The menu's variable items: ids above 704 and below 847.
constexpr int kFirstVariableItem = 705;
constexpr int kLastVariableItem = 846;

CString sWithCrLf(const QString& text) {
  CString s = FromQ(text);
  s.Replace("\r\n", "\n");
  s.Replace("\n", "\r\n");
  return s;
}

}  // namespace

CREditNotesDlg::CREditNotesDlg(CRNotes* pNote, bool bFromSupplied, int nIndex, bool bAutoOK, const CString& sUserFile,
                               QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_pNote(pNote),
      m_bFromSupplied(bFromSupplied),
      m_nIndex(bFromSupplied ? -1 : nIndex),
      m_bAutoOK(bAutoOK),
      m_sUserFile(sUserFile),
      m_pTitle(new QLineEdit(this)),
      m_pText(new QPlainTextEdit(this)) {
  setWindowTitle(Text(kIdsNotesCaption, "Note"));
  vSetDlgCtrlId(m_pTitle, kIdTitle);
  vSetDlgCtrlId(m_pText, kIdText);
  m_pText->setMinimumSize(420, 180);
  auto* pForm = new QFormLayout;
  pForm->addRow(Text(kIdsNotesTitle, "&Title:"), m_pTitle);
  pForm->addRow(Text(kIdsNotesText, "T&ext:"), m_pText);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pForm);
  pMain->addLayout(
      pOkCancelRow({pAddButton(kIdInsertVariable, FromQ(Text(kIdsNotesInsertVariable, "Insert &variable")))}));
}

BOOL CREditNotesDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  m_pTitle->setText(ToQ(m_pNote->sTitle));
  CString sText = sConvertNoteVariables(m_pNote->sText, true);
  sText.Replace("\r\n", "\n");
  m_pText->setPlainText(ToQ(sText));
  if (m_bAutoOK) OnOK();
  return TRUE;
}

void CREditNotesDlg::vInsertText(const CString& sText) {
  const int nFirstVisible = m_pText->verticalScrollBar()->value();
  QTextCursor cursor = m_pText->textCursor();
  const int nAt = cursor.selectionStart();
  cursor.clearSelection();
  cursor.setPosition(nAt);
  cursor.insertText(ToQ(sText));
  m_pText->setTextCursor(cursor);
  m_pText->verticalScrollBar()->setValue(nFirstVisible);
  m_pText->setFocus();
}

BOOL CREditNotesDlg::OnCommand(int nId) {
  if (nId == kIdInsertVariable) {
    CRInsertVariableMenu menu(this);
    QWidget* pButton = GetDlgItem(kIdInsertVariable);
    if (pButton) {
      const QPoint at = pButton->mapToGlobal(QPoint(pButton->width() / 2, pButton->height()));
      menu.vSetPosition(at.x(), at.y());
    }
    const int nItem = menu.nTrackContextMenu(this);
    if (nItem >= kFirstVariableItem && nItem <= kLastVariableItem) {
      const char* pszText = pszGetCatalogueText(IDS_VARIABLE_TEXT_FIRST + static_cast<UINT>(nItem));
      if (pszText) vInsertText(pszText);
    }
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

void CREditNotesDlg::OnOK() {
  const CString sTitle = FromQ(m_pTitle->text());
  if (!m_bProjectNote) {
    if (m_bFromSupplied) {
      const int nAnswer = nMessageBox(kIdsNoteFromSupplied, MB_YESNOCANCEL | MB_ICONINFORMATION);
      if (nAnswer == IDNO) {
        EndDialog(IDCANCEL);
        return;
      }
      if (nAnswer == IDCANCEL) return;
    }
    const int n = nGetIniInt("General", "NumberOfNotes", 0, m_sUserFile);
    for (int i = 1; i <= n; ++i) {
      if (i == m_nIndex && !m_bFromSupplied) continue;
      CRNotes other;
      if (!bReadPredefinedNote(i, other, m_sUserFile) || other.sTitle.CompareNoCase(sTitle) != 0) continue;
      const int nAnswer = nMessageBox(kIdsNoteTitleExists, MB_YESNOCANCEL | MB_ICONQUESTION);
      if (nAnswer == IDNO) {
        EndDialog(IDCANCEL);
        return;
      }
      if (nAnswer == IDCANCEL) return;
      m_nIndex = i;
      m_bReplaced = true;
      break;
    }
  }
  m_pNote->sTitle = sTitle;
  m_pNote->sText = sConvertNoteVariables(sWithCrLf(m_pText->toPlainText()), false);
  CRDialog::OnOK();
}

CRNotesOptionsDlg::CRNotesOptionsDlg(CRCommon& common, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_common(common),
      m_pSize(new QLineEdit(this)),
      m_pFont(new CFontComboBox(this)),
      m_pWidth(new QLineEdit(this)),
      m_pCaption(new QCheckBox(Text(kIdsNotesCaptionCheck, "Print the &caption"), this)),
      m_pNumbered(new QCheckBox(Text(kIdsNotesNumbered, "&Numbered, with the variables filled in"), this)) {
  setWindowTitle(Text(kIdsNotesOptionsCaption, "Notes options"));
  vSetDlgCtrlId(m_pSize, kIdSize);
  vSetDlgCtrlId(m_pFont, kIdFont);
  vSetDlgCtrlId(m_pWidth, kIdWidth);
  vSetDlgCtrlId(m_pCaption, kIdCaption);
  vSetDlgCtrlId(m_pNumbered, kIdNumbered);
  auto* pForm = new QFormLayout;
  pForm->addRow(Text(kIdsNotesSize, "Text &size:"), m_pSize);
  pForm->addRow(Text(kIdsNotesFont, "&Font:"), m_pFont);
  pForm->addRow(Text(kIdsNotesWidth, "&Width:"), m_pWidth);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pForm);
  pMain->addWidget(m_pCaption);
  pMain->addWidget(m_pNumbered);
  pMain->addLayout(pOkCancelRow());
}

BOOL CRNotesOptionsDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  m_pSize->setText(QString::number(m_common.nGetShort(kCommonShortFrameTextSize) / 10.0, 'f', 1));
  m_pFont->vFillFonts();
  const QString sFont = ToQ(m_common.sGetString(kCommonTextFrameFont));
  m_pFont->setCurrentIndex(-1);
  for (int i = 0; i < m_pFont->count(); ++i)
    if (m_pFont->itemText(i).compare(sFont, Qt::CaseInsensitive) == 0) m_pFont->setCurrentIndex(i);
  m_pWidth->setText(QString::number(m_common.nGetShort(kCommonShortNotesWidth)));
  m_pCaption->setChecked(m_common.nGetShort(kCommonShortNotesCaption) != 0);
  m_pNumbered->setChecked(m_common.nGetShort(kCommonShortNotesNumbered) != 0);
  return TRUE;
}

void CRNotesOptionsDlg::OnOK() {
  bool bOk = false;
  const double dSize = m_pSize->text().replace(',', '.').toDouble(&bOk);
  if (bOk) m_common.vSetShort(kCommonShortFrameTextSize, static_cast<int>(dSize * 10));
  if (m_pFont->currentIndex() >= 0) m_common.vSetString(kCommonTextFrameFont, FromQ(m_pFont->currentText()));
  const int nWidth = m_pWidth->text().toInt(&bOk);
  if (bOk) m_common.vSetShort(kCommonShortNotesWidth, nWidth);
  m_common.vSetShort(kCommonShortNotesCaption, m_pCaption->isChecked() ? 1 : 0);
  m_common.vSetShort(kCommonShortNotesNumbered, m_pNumbered->isChecked() ? 1 : 0);
  CRDialog::OnOK();
}
