// CRMLineDlg, the property dialog of dimension lines (one line or a
// selection): shape and direction, text height, leg length, scale, the user's
// text with the remembered texts, the text position, and from the create
// command whether align points are asked for. CRIniList keeps the remembered
// texts in the program INI.
#pragma once

#include <vector>

#include "platform/collections.h"
#include "widgets/dlg_help.h"

class CParsedEdit;
class CRMLine;
class QAbstractButton;
class QComboBox;
class QLineEdit;

// A list of texts kept in the program INI (taken when the list is made) under
// a section and an item name: keys <item>_No and <item>_1 .. <item>_n.
class CRIniList : public CStringArray {
 public:
  CRIniList(const CString& sSection, const CString& sItem);
  void vRead();
  void vWrite() const;

 private:
  CString m_sSection;
  CString m_sItem;
  CString m_sIniPath;
};

class CRMLineDlg : public CRDialog {
  Q_OBJECT

 public:
  // The edited dimension lines (at least one); bFromCommand enables the align-point switch.
  CRMLineDlg(const CObArray& lines, bool bFromCommand, QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 249;
  static constexpr int kIdChain = 1083;
  static constexpr int kIdRunning = 1085;
  static constexpr int kIdArrows = 2151;
  static constexpr int kIdAngle = 1226;
  static constexpr int kIdLevel = 1266;
  static constexpr int kIdForward = 1087;
  static constexpr int kIdBackward = 1088;
  static constexpr int kIdJoin = 1089;
  static constexpr int kIdAligned = 1079;
  static constexpr int kIdVertical = 1080;
  static constexpr int kIdHorizontal = 1081;
  static constexpr int kIdAskAlign = 1701;
  static constexpr int kIdTextHeight = 1091;
  static constexpr int kIdLegLength = 1143;
  static constexpr int kIdScale = 1145;
  static constexpr int kIdText = 1180;
  static constexpr int kIdTextPos = 1095;
  // The remembered texts: section and item of the program INI, and how many.
  static constexpr const char* kTextSection = "DimTexts";
  static constexpr const char* kTextItem = "Text";
  static constexpr int kRememberedTexts = 20;

  BOOL OnCommand(int nId) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  QAbstractButton* pButton(int nId) const;
  // Checked and enabled.
  bool bIsSet(int nId) const;
  void vCheck(int nId, bool bCheck = true);
  void vEnable(std::initializer_list<int> ids, bool bEnable);
  // The enabling that follows a shape button.
  void vOnShape(int nId);

  std::vector<CRMLine*> m_lines;
  bool m_bFromCommand;
  CRIniList m_texts;
  CString m_sInitialText;
  CParsedEdit* m_pTextHeight;
  CParsedEdit* m_pLegLength;
  QLineEdit* m_pScale;
  QComboBox* m_pText;
  QComboBox* m_pTextPos;
};
