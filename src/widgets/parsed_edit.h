// The numeric edit field of the dialogs.
//
// Per field a parse style (the PS_ bits) decides which typed characters are
// accepted; a refused character beeps and changes nothing. The field shows a
// value rounded to its decimals while it keeps the raw text, so reading it
// back gives the value as it was ("2.4999" with one decimal shows "2.5" and
// reads 2.4999). A typed decimal comma reads as a point. Slope fields turn
// "30%" or "1/2" into degrees when left. Spin arrows step an integer within
// 0..32767. With unit settings, shown values are converted from and to the
// internal unit.
//
// Calling pattern in a dialog's DoDataExchange, for each field:
//   m_field.bSubclassEdit(id, this, PS_REAL);
//   m_field.vUnformatText(pDX->m_bSaveAndValidate);
//   DDX_Text(pDX, id, m_dValue);  DDV_MinMaxDouble(pDX, m_dValue, 0, 90);
//   m_field.vFormatText(pDX->m_bSaveAndValidate, 1, 0);
// or, without data exchange, vSetValue / vSetText to fill and dGetValue /
// bGetValue to read.
#pragma once

#include <QLineEdit>
#include <QPointer>

#include "model/command_ids.h"
#include "platform/qt/dialog.h"
#include "widgets/dlg_help.h"

class CRUnit;
class QAbstractButton;

// Character classes (parse style bits).
enum : WORD {
  PS_DIGITS = 0x0001,
  PS_LETTERS = 0x0002,
  PS_OTHER = 0x0004,
  PS_NATIONAL = 0x0008,
  PS_FILENAME = 0x0010,
  PS_POINT = 0x0020,
  PS_PLUS = 0x0040,
  PS_MINUS = 0x0080,
  PS_PATH = 0x0100,
  PS_SLOPE = 0x0200,
};
// The styles the dialogs use.
inline constexpr WORD PS_REAL = PS_DIGITS | PS_POINT | PS_MINUS;      // 0x00A1, signed real
inline constexpr WORD PS_UREAL = PS_DIGITS | PS_POINT;                // 0x0021
inline constexpr WORD PS_UINT = PS_DIGITS;                            // 0x0001
inline constexpr WORD PS_REAL_OR_SLOPE = PS_REAL | PS_SLOPE;          // 0x02A1
inline constexpr WORD PS_PLUS_REAL = PS_DIGITS | PS_POINT | PS_PLUS;  // 0x0061
inline constexpr WORD PS_SIGNED_REAL = PS_PLUS_REAL | PS_MINUS;       // 0x00E1
inline constexpr WORD PS_ALNUM = PS_DIGITS | PS_LETTERS;              // 0x0003

// Notification code a field sends its parent when it refuses input.
inline constexpr int kNotifyBadInput = 0x8000;

// The class of a character for a field of that style (file-name and path
// styles widen their classes); a control character (below 32) is in every class.
WORD nCharClass(char32_t ch, WORD nStyle);
// Whether a field of that style holding that text accepts the typed character.
bool bAcceptChar(WORD nStyle, const CString& text, char32_t ch);

// Spin step on a field's text: the new text, or false when the step is
// refused (not an integer, or the result outside 0..32767).
bool bSpinStep(const CString& text, int nStep, CString& newText);

class CParsedEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit CParsedEdit(QWidget* pParent = nullptr);

  // Binds the field to the dialog's control of that id (a CParsedEdit the
  // dialog built) with the style; TRUE at once when bound already, FALSE
  // when the dialog has no such field.
  BOOL bSubclassEdit(int nId, QWidget* pDialog, WORD nStyle);
  // The field is the control itself: gives it its style.
  void vSetStyle(WORD nStyle) { m_nStyle = nStyle; }
  WORD nGetStyle() const { return m_nStyle; }

  void vSetUnit(const CRUnit* pUnit, int nConverter) {
    m_pUnit = pUnit;
    m_nConverter = nConverter;
  }
  // Mode 1 (reading the dialog) does nothing; otherwise keeps the shown text
  // as the raw text and shows it rounded to at most nMaxDec decimals.
  void vFormatText(int nMode, int nMaxDec, int nMinDec);
  // Mode 1 only: shows the raw text again when the rounded one is unchanged,
  // else reads a typed decimal comma as a point.
  void vUnformatText(int nMode);
  void vSetText(const CString& text, int nMaxDec);
  void vSetValue(double dValue, int nMaxDec);
  // The unrounded value; what the field shows does not change.
  double dGetValue();
  // As dGetValue; false (value untouched) when the field is empty.
  bool bGetValue(double& dValue);
  double dTextToValue(const CString& text) const;

  // Spin arrows: request 0 steps up, 1 down; other requests are ignored.
  void OnVScroll(int nRequest);
  // Wires two buttons as the field's spin arrows.
  void vAttachSpin(QAbstractButton* pUp, QAbstractButton* pDown);

  CString sGetText() const;
  const CString& sGetRawText() const { return m_sRawText; }
  const CString& sGetFormattedText() const { return m_sFormattedText; }

  // Types one character as the keyboard would (filter, then insert).
  void vTypeChar(char32_t ch);

 signals:
  // A character, spin step or slope was refused (the field's id).
  void badInput(int nId);

 protected:
  virtual void vOnBadInput();
  void keyPressEvent(QKeyEvent* pEvent) override;
  void focusOutEvent(QFocusEvent* pEvent) override;

 private:
  void vShow(const CString& text);
  void vConvertSlope();
  CString sReadUnformatted();

  WORD m_nStyle = 0;
  int m_nDecimals = 0;
  CString m_sRawText;
  CString m_sFormattedText;
  const CRUnit* m_pUnit = nullptr;
  int m_nConverter = 0;
};

// The overhang dialog: the overhang of the selected roof surfaces and an addition.
class CROverhangDlg : public CRDialog {
  Q_OBJECT

 public:
  explicit CROverhangDlg(QWidget* pParent = nullptr);

  CString m_sOverhang;  // filled by the caller, read back on OK
  CString m_sAddition;  // starts empty, read back on OK

  static constexpr UINT kTemplate = 599;
  static constexpr int kIdOverhang = 1694;
  static constexpr int kIdAddition = 1093;
  static constexpr UINT kMenu = 288;
  static constexpr UINT kCommand = ID_OVERHANG;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CParsedEdit* m_pOverhang;
  CParsedEdit* m_pAddition;
};
