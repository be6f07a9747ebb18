/*
 * Filters, rounds and reads back numeric text in a line edit, and builds a dialog with two such
 * fields. A typed key must pass bAcceptChar before the line edit gets it, while text set by code
 * goes in unfiltered. Formatting stores a pair, the raw text and its rounded form; unformatting
 * compares the shown text with the rounded form to decide whether the raw text still holds. Typing
 * therefore empties the rounded form. The free functions hold the character and spin rules and
 * keep no state.
 */
#include "widgets/parsed_edit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include "model/units.h"
#include "platform/string_ids.h"
#include "util/format.h"
#include "widgets/menus.h"

namespace {

QString ParsedEditToQ(const CString& s) { return QString::fromUtf8(s.c_str()); }

bool bIsFileNameException(char32_t ch) {
  switch (ch) {
    case U'"':
    case U'*':
    case U'.':
    case U'/':
    case U':':
    case U'<':
    case U'>':
    case U'?':
    case U'\\':
    case U'|':
      return true;
    default:
      return false;
  }
}

bool bIsPathException(char32_t ch) { return ch != U'\\' && bIsFileNameException(ch); }

}  // namespace

WORD nCharClass(char32_t ch, WORD nStyle) {
  WORD nClass = PS_OTHER;
  // All bits set, so a control character such as backspace shares a bit with any non-zero style
  // and passes bAcceptChar. A field whose style is still 0 refuses even these.
  if (ch < 32) return 0xFFFF;
  if (ch >= U'0' && ch <= U'9')
    nClass = PS_DIGITS;
  else if ((ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z'))
    nClass = PS_LETTERS;
  else if (ch == 196 || ch == 197 || ch == 214 || ch == 228 || ch == 229 || ch == 246)
    nClass = PS_NATIONAL;
  else if (ch == U'#' || ch == U'$' || ch == U'_')
    nClass = PS_FILENAME;
  else if (ch == U'.')
    nClass = PS_POINT;
  else if (ch == U'+')
    nClass = PS_PLUS;
  else if (ch == U'-')
    nClass = PS_MINUS;
  else if (ch == U'%' || ch == U'/')
    nClass = PS_SLOPE;
  // Digits and letters are reclassed too, so the PS_FILENAME bit alone admits them. An excepted
  // character keeps its own class: "." stays PS_POINT and needs that bit as well.
  if ((nStyle & PS_FILENAME) && !bIsFileNameException(ch)) nClass = PS_FILENAME;
  if ((nStyle & PS_PATH) && !bIsPathException(ch)) nClass = PS_PATH;
  return nClass;
}

bool bAcceptChar(WORD nStyle, const CString& text, char32_t ch) {
  const WORD nClass = nCharClass(ch, nStyle);
  if ((nStyle & nClass) == 0) return false;
  // One slope sign at most: a "%" or a "/", once.
  if (nClass == PS_SLOPE && (text.Find('%') >= 0 || text.Find('/') >= 0)) return false;
  return true;
}

// The whole text must be an integer, so "2.5" and an empty text are refused. "32767" stepped up
// and "0" stepped down are refused too, and newText is then left untouched.
bool bSpinStep(const CString& text, int nStep, CString& newText) {
  bool bOk = false;
  const int nValue = ParsedEditToQ(text).trimmed().toInt(&bOk);
  if (!bOk) return false;
  const long nNew = static_cast<long>(nValue) + nStep;
  if (nNew < 0 || nNew > 0x7FFF) return false;
  newText = CString::Formatted("%ld", nNew);
  return true;
}

// --- CParsedEdit -------------------------------------------------------------

CParsedEdit::CParsedEdit(QWidget* pParent) : QLineEdit(pParent) {}

BOOL CParsedEdit::bSubclassEdit(int nId, QWidget* pDialog, WORD nStyle) {
  // The style is set before the lookup, so it holds even when the result is FALSE.
  m_nStyle = nStyle;
  QWidget* pControl = pGetDlgItem(pDialog, nId);
  if (pControl == nullptr) return FALSE;
  // Dialogs build their fields as CParsedEdit controls; binding is finding it.
  return pControl == this ? TRUE : FALSE;
}

CString CParsedEdit::sGetText() const { return CString(text().toUtf8().toStdString()); }

void CParsedEdit::vShow(const CString& text) { setText(ParsedEditToQ(text)); }

void CParsedEdit::vFormatText(int nMode, int nMaxDec, int nMinDec) {
  if (nMode == 1) return;
  // Kept ahead of the style test because vConvertSlope later rounds with it.
  m_nDecimals = nMaxDec;
  if ((m_nStyle & (PS_DIGITS | PS_POINT)) == 0) return;
  // Whatever is shown becomes the raw text. Formatting twice without vUnformatText(1) in between
  // loses decimals: "2.4999" shows "2.5", and the second call would keep "2.5" as raw.
  m_sRawText = sGetText();
  if (m_sRawText.IsEmpty()) return;
  vFormatDecimals(m_sRawText, m_sFormattedText, static_cast<short>(nMaxDec), static_cast<short>(nMinDec));
  vShow(m_sFormattedText);
}

void CParsedEdit::vUnformatText(int nMode) {
  if (nMode != 1 || (m_nStyle & (PS_DIGITS | PS_POINT)) == 0) return;
  const CString shown = sGetText();
  // An emptied field stays empty: only an untouched rounded text stands for the raw one.
  if (!m_sFormattedText.IsEmpty() && shown == m_sFormattedText) {
    vShow(m_sRawText);
    return;
  }
  // Only the first comma is changed, so "2,5" becomes "2.5".
  const int nComma = shown.Find(',');
  if (nComma >= 0) {
    CString withPoint = shown;
    withPoint.SetAt(nComma, '.');
    vShow(withPoint);
  }
}

void CParsedEdit::vSetText(const CString& text, int nMaxDec) {
  vShow(text);
  vFormatText(0, nMaxDec, 0);
}

void CParsedEdit::vSetValue(double dValue, int nMaxDec) {
  if (m_pUnit) dValue = m_pUnit->dConvert(m_nConverter, dValue, TRUE);
  // "%f" writes six decimals, so the raw text of one third is "0.333333" however few decimals are
  // shown.
  vShow(CString::Formatted("%f", dValue));
  vFormatText(0, nMaxDec, 0);
}

// Works by really putting the raw text into the control and then restoring the old one, so slots
// on textChanged can run during a read. setText moves the cursor, hence the saved position; a
// selection is not restored.
CString CParsedEdit::sReadUnformatted() {
  // What the user sees does not change.
  const QString shown = text();
  const int nCursor = cursorPosition();
  vUnformatText(1);
  const CString read = sGetText();
  setText(shown);
  setCursorPosition(nCursor);
  return read;
}

double CParsedEdit::dGetValue() { return dTextToValue(sReadUnformatted()); }

bool CParsedEdit::bGetValue(double& dValue) {
  const CString read = sReadUnformatted();
  if (read.IsEmpty()) return false;
  dValue = dTextToValue(read);
  return true;
}

double CParsedEdit::dTextToValue(const CString& text) const {
  double d = dTextToDouble(text.c_str());
  if (m_pUnit) d = m_pUnit->dConvert(m_nConverter, d, FALSE);
  return d;
}

void CParsedEdit::vOnBadInput() {
  emit badInput(nGetDlgCtrlId(this));
  QApplication::beep();
}

void CParsedEdit::vTypeChar(char32_t ch) {
  if (!bAcceptChar(m_nStyle, sGetText(), ch)) {
    vOnBadInput();
    return;
  }
  // Retyping the same digits must count as new input. With "2.5" shown for 2.4999, removing the 5
  // and typing it again reads 2.5, not 2.4999.
  m_sFormattedText.Empty();
  if (ch == 8) {
    backspace();
  } else if (ch >= 32) {
    insert(QString::fromUcs4(&ch, 1));
  }
}

void CParsedEdit::keyPressEvent(QKeyEvent* pEvent) {
  const QString typed = pEvent->text();
  const bool bShortcut = pEvent->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
  // Arrow keys carry no text and keep the rounded form, so moving the cursor does not lose the raw
  // value.
  if (typed.isEmpty() || bShortcut || typed.at(0).unicode() < 32 || typed.at(0).unicode() == 127) {
    // Editing keys, navigation and the clipboard keys pass; pasting is not filtered.
    if (!typed.isEmpty() || pEvent->key() == Qt::Key_Delete) m_sFormattedText.Empty();
    QLineEdit::keyPressEvent(pEvent);
    return;
  }
  for (char32_t ch : typed.toUcs4()) {
    if (!bAcceptChar(m_nStyle, sGetText(), ch)) {
      vOnBadInput();
      return;
    }
  }
  m_sFormattedText.Empty();
  QLineEdit::keyPressEvent(pEvent);
}

void CParsedEdit::OnVScroll(int nRequest) {
  int nStep = 0;
  if (nRequest == 0)
    nStep = 1;
  else if (nRequest == 1)
    nStep = -1;
  else
    return;
  setFocus();
  CString newText;
  if (bSpinStep(sGetText(), nStep, newText))
    vShow(newText);
  else
    vOnBadInput();
  // Runs after a refused step too, so the next typed digit replaces the whole number.
  selectAll();
}

void CParsedEdit::vAttachSpin(QAbstractButton* pUp, QAbstractButton* pDown) {
  if (pUp) connect(pUp, &QAbstractButton::clicked, this, [this] { OnVScroll(0); });
  if (pDown) connect(pDown, &QAbstractButton::clicked, this, [this] { OnVScroll(1); });
}

void CParsedEdit::vConvertSlope() {
  CString converted = sGetText();
  // Result 1 means the text was converted and 2 that it is refused, which leaves it as typed; with
  // other results nothing happens.
  const int nResult = nSlopeToDegrees(converted);
  if (nResult == 1) {
    vShow(converted);
    vFormatText(0, m_nDecimals, 0);
  } else if (nResult == 2) {
    vOnBadInput();
  }
}

void CParsedEdit::focusOutEvent(QFocusEvent* pEvent) {
  QLineEdit::focusOutEvent(pEvent);
  if (m_nStyle & PS_SLOPE) vConvertSlope();
}

// --- CROverhangDlg -------------------------------------------------------------

CROverhangDlg::CROverhangDlg(QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_pOverhang(new CParsedEdit(this)), m_pAddition(new CParsedEdit(this)) {
  // The ids must be in place before OnInitDialog, where bSubclassEdit finds each field by its id.
  vSetDlgCtrlId(m_pOverhang, kIdOverhang);
  vSetDlgCtrlId(m_pAddition, kIdAddition);
  auto* pLabelOverhang = new QLabel(ParsedEditToQ(sLoadString(IDS_LABEL_OVERHANG)), this);
  auto* pLabelAddition = new QLabel(ParsedEditToQ(sLoadString(IDS_LABEL_ADDITION)), this);
  pLabelOverhang->setGeometry(10, 12, 120, 22);
  m_pOverhang->setGeometry(140, 10, 100, 24);
  pLabelAddition->setGeometry(10, 44, 120, 22);
  m_pAddition->setGeometry(140, 42, 100, 24);
  pAddButton(IDOK, sButtonText(kIdsButtonOk))->setGeometry(60, 80, 85, 26);
  pAddButton(IDCANCEL, sButtonText(kIdsButtonCancel))->setGeometry(155, 80, 85, 26);
  resize(250, 116);
}

BOOL CROverhangDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  SetWindowText(sGetMenuText(kCommand, 0, kMenu));
  // Styles come before vFormatText, which does no rounding without a digit or point bit.
  m_pOverhang->bSubclassEdit(kIdOverhang, this, PS_REAL);
  m_pAddition->bSubclassEdit(kIdAddition, this, PS_REAL);
  vSetDlgItemText(m_pOverhang, m_sOverhang);
  m_pOverhang->vFormatText(0, 1, 0);
  // With the field still empty this only records its one decimal.
  m_pAddition->vFormatText(0, 1, 0);
  return TRUE;
}

void CROverhangDlg::OnOK() {
  // Must precede the reads below: an overhang of "2.4999" shown as "2.5" would otherwise be
  // returned as "2.5".
  m_pOverhang->vUnformatText(1);
  m_pAddition->vUnformatText(1);
  m_sOverhang = m_pOverhang->sGetText();
  m_sAddition = m_pAddition->sGetText();
  EndDialog(IDOK);
}
