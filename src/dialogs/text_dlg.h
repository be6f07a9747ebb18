// The text dialogs: CRTextDlg edits one text or a selection (text, height on
// paper or in model units, angle, font, bold, underline, italic, alignments,
// print colour; tables appended from the project's lists; texts stored in and
// fetched from the text store), CRTextArchiveDlg lists the stored texts and
// stores the current one under a name or hands a chosen one back.
#pragma once

#include <optional>
#include <vector>

#include "annotation/text_edit.h"
#include "model/command_ids.h"
#include "platform/collections.h"
#include "widgets/dlg_help.h"

class CFontComboBox;
class CParsedEdit;
class CColorBtn;
class CRPrintColor;
class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

class CRTextDlg : public CGDlgToolBar {
  Q_OBJECT

 public:
  CRTextDlg(const CObArray& texts, bool bForSelection, QWidget* pParent = nullptr);
  ~CRTextDlg() override;

  static constexpr UINT kTemplate = 226;
  static constexpr UINT kToolBar = 327;
  static constexpr int kIdText = 1180;
  static constexpr int kIdOnPaper = 1574;
  static constexpr int kIdInModel = 1573;
  static constexpr int kIdPaperHeight = 1091;
  static constexpr int kIdModelHeight = 1572;
  static constexpr int kIdAngle = 1090;
  static constexpr int kIdFont = 1566;
  static constexpr int kIdOwnColour = 1796;
  static constexpr int kIdColourButton = 1480;
  static constexpr int kIdInsertTable = 1607;
  // Tool-bar commands.
  static constexpr int kCmdBold = 33076;
  static constexpr int kCmdUnderline = 33077;
  static constexpr int kCmdItalic = 33081;
  static constexpr int kCmdLeft = 33078;
  static constexpr int kCmdRight = 33079;
  static constexpr int kCmdCentre = 33080;
  static constexpr int kCmdTop = 33083;
  static constexpr int kCmdBaseline = 33084;
  static constexpr int kCmdBottom = 33085;
  static constexpr int kCmdFetch = ID_OPEN_ARCHIVE;
  static constexpr int kCmdStore = 32945;
  // The fixed font of inserted tables.
  static constexpr const char* kTableFont = "Courier New";

  BOOL OnCommand(int nId) override;
  // Appends the table of an insert command to the text.
  void vInsertTable(int nCommand);
  // Button 1607: the table menu below the button; the chosen table is appended.
  void vOpenTableMenu();
  // Whether a tool-bar button is pressed.
  bool bIsPressed(int nCommand) const;
  // The preview font's name (the font list's choice).
  const CString& sGetPreviewFont() const { return m_sPreviewFont; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  QAction* pAction(int nCommand) const;
  void vPress(int nCommand, bool bPressed);
  void vPaperHeightChanged();
  void vModelHeightChanged();
  void vFontChosen(const QString& name);
  void vUpdatePreview();
  void vStoreText();
  void vFetchText();

  CObArray m_texts;
  bool m_bForSelection;
  std::vector<CRPrintColor*> m_aPrintColors;
  QPlainTextEdit* m_pText;
  QRadioButton* m_pOnPaper;
  QRadioButton* m_pInModel;
  CParsedEdit* m_pPaperHeight;
  CParsedEdit* m_pModelHeight;
  CParsedEdit* m_pAngle;
  CFontComboBox* m_pFont;
  QCheckBox* m_pOwnColour;
  CColorBtn* m_pColourButton;
  bool m_bColourChosen = false;
  bool m_bBold = false;
  bool m_bUnderline = false;
  bool m_bItalic = false;
  CString m_sPreviewFont;
  bool m_bFontChanged = false;
  bool m_bBoldChanged = false;
  bool m_bUnderlineChanged = false;
  bool m_bItalicChanged = false;
  bool m_bHAlignChanged = false;
  bool m_bVAlignChanged = false;
  double m_dFactor = 1.0;
  bool m_bInHeightEcho = false;
};

class CRTextArchiveDlg : public CRDialog {
  Q_OBJECT

 public:
  // nMode 1 fetches a text, 0 stores m_sText.
  CRTextArchiveDlg(int nMode, QWidget* pParent = nullptr, const CString& sPath = CRTextArchive::sDefaultPath());

  static constexpr UINT kTemplate = 328;
  static constexpr int kIdNames = 1263;
  static constexpr int kIdName = 1262;
  static constexpr int kIdStoredText = 1264;
  static constexpr int kIdDelete = 1265;

  CString m_sText;  // in: the text to store; out: the fetched text

  BOOL OnCommand(int nId) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void vNameChanged(const QString& name);
  void vSelectionChanged();
  void vDelete();
  void vShowEntry(int nRow);

  int m_nMode;
  CRTextArchive m_archive;
  std::vector<CRStoredText> m_texts;
  QListWidget* m_pNames;
  QLineEdit* m_pName;
  QPlainTextEdit* m_pStoredText;
};
