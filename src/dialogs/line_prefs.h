// The drawing-preference pages of module lines (CRModuleLinePref) and roof
// sections (CRSectionLinePref): the values that new module lines and
// sections of the project take. An empty or unreadable number keeps its
// setting.
#pragma once

#include "dialogs/attr_controls.h"
#include "widgets/prop_sheet.h"

class CVogDoc;
class CFontComboBox;
class CParsedEdit;
class CRLineThick;
class CRModuleLineSettings;
class CRRoofSectionSettings;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CRModuleLinePref : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 891;
  static constexpr int kIdAutoLabel = 1762;
  static constexpr int kIdTextHeight = 1091;
  static constexpr int kIdFont = 1566;
  static constexpr int kIdMainLeft = 1765;
  static constexpr int kIdMainRight = 1766;
  static constexpr int kIdCrossUpper = 1767;
  static constexpr int kIdCrossLower = 1768;
  static constexpr int kIdMainAngle = 1090;
  static constexpr int kIdMainLetters = 1763;
  static constexpr int kIdLineType = 1188;
  static constexpr int kIdEditLineTypes = 1579;
  static constexpr int kIdThickness = 1113;
  static constexpr int kIdMainAscending = 1773;
  static constexpr int kIdCrossAscending = 1771;
  static constexpr int kIdFirstLetter = 1775;
  static constexpr int kIdFirstNumber = 1776;

  // The settings of the project given, whose module lines are renumbered on OK.
  CRModuleLinePref(CVogDoc& doc, CRModuleLineSettings& settings);

  BOOL OnInitDialog() override;
  // Writes every field back and labels the project's module lines anew.
  void OnOK() override;

 private:
  CParsedEdit* pNumber(int nId) const;

  CVogDoc& m_doc;
  CRModuleLineSettings& m_settings;
  CRLineTypePicker m_lineType;
  CRLineThick* m_pThickness;
  CFontComboBox* m_pFont;
  QCheckBox* m_pAutoLabel;
  QCheckBox* m_pEnds[4];  // main left, main right, cross upper, cross lower
  // The first button of each radio pair; the second is its opposite.
  QRadioButton* m_pMainLetters;
  QRadioButton* m_pMainAscending;
  QRadioButton* m_pCrossAscending;
  QLineEdit* m_pFirstLetter;
  QLineEdit* m_pFirstNumber;
};

class CRSectionLinePref : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 923;
  static constexpr int kIdLineType = 1188;
  static constexpr int kIdEditLineTypes = 1579;
  static constexpr int kIdThickness = 1113;
  static constexpr int kIdTextHeight = 1091;
  static constexpr int kIdFont = 1566;
  static constexpr int kIdMarkStyle = 1111;
  static constexpr int kIdMarkSize = 1143;
  static constexpr int kIdUpper = 1819;
  static constexpr int kIdUpperLimit = 1821;
  static constexpr int kIdLower = 1820;
  static constexpr int kIdLowerLimit = 1822;
  static constexpr int kIdName = 1775;

  // The settings of that project's new roof sections.
  CRSectionLinePref(CVogDoc& doc, CRRoofSectionSettings& settings);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CParsedEdit* pNumber(int nId) const;
  // The limit heights are open only while their switches are on.
  void vEnableLimitFields();

  CVogDoc& m_doc;
  CRRoofSectionSettings& m_settings;
  CRLineTypePicker m_lineType;
  CRLineThick* m_pThickness;
  CFontComboBox* m_pFont;
  QComboBox* m_pMarkStyle;
  QCheckBox* m_pUpper;
  QCheckBox* m_pLower;
  QLineEdit* m_pName;
};

// The two boxes of a family of label ends as the ends value: neither 0, the
// first only 1, the second only 2, both 3; and back (any other value checks none).
int nEndsFromBoxes(bool bFirst, bool bSecond);
void vEndsToBoxes(int nEnds, bool& bFirst, bool& bSecond);
