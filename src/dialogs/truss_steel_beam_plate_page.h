// CRSteelBeamPlatePropPage: the property page of the timber plate on steel
// beams. It edits a list of plate records at once: the truss property sheet
// hands it the records of the selected steel beams, the truss preferences the
// project's default record. A control shows a value only when every record
// agrees on it; on OK only what the user left determined is written back, to
// every record.
#pragma once

#include <optional>
#include <vector>

#include "platform/string_ids.h"
#include "widgets/prop_sheet.h"

class CGPicture;
class CParsedEdit;
class CRSteelBeamPlate;
class QCheckBox;
class QComboBox;

// What the records agree on; a real agrees within 0.1 of the first record's.
struct CRSharedPlateValues {
  std::optional<bool> bUsed;
  std::optional<int> nPosition;
  std::optional<double> dHeight;
  std::optional<double> dWidth;
  std::optional<double> dOffset;
};
CRSharedPlateValues SharedPlateValues(const std::vector<CRSteelBeamPlate*>& plates);
// Writes each determined value into every record.
void vApplyPlateValues(const CRSharedPlateValues& values, const std::vector<CRSteelBeamPlate*>& plates);

class CRSteelBeamPlatePropPage : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 3067;
  static constexpr UINT kPositionPictures = 3068;  // + the position
  static constexpr UINT kPositionTexts = IDS_POSITION_TEXTS;
  static constexpr int kIdUsed = 1151;
  static constexpr int kIdPosition = 1132;
  static constexpr int kIdPicture = 1048;
  static constexpr int kIdHeight = 1203;
  static constexpr int kIdWidth = 1476;
  static constexpr int kIdOffset = 1093;

  explicit CRSteelBeamPlatePropPage(std::vector<CRSteelBeamPlate*> plates);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The controls' values as the page would write them.
  CRSharedPlateValues EditedValues();
  // Every control but the check box follows it: a clear box disables them.
  void vUpdateEnabling();

  QCheckBox* m_pUsed;
  QComboBox* m_pPosition;
  CGPicture* m_pPicture;
  CParsedEdit* m_pHeight;
  CParsedEdit* m_pWidth;
  CParsedEdit* m_pOffset;

 private:
  void vShowPositionPicture();

  std::vector<CRSteelBeamPlate*> m_aPlates;
};
