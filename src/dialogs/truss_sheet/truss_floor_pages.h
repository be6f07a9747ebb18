// CRFloorTrussProp and CRRimJoistProp: the pages of floor trusses (main type
// 10) and rim joists (main type 11). Each edits the plain record the truss
// carries in its load record; in defaults mode the project's record that a
// new truss copies (the floor-truss page also the end height of new floor
// trusses). In the property sheet OK also writes the records of the trusses
// sharing an edited mark.
//
// The pages refer to the records; they own none of them.
#pragma once

#include <vector>

#include "dialogs/truss_sheet/special_page.h"
#include "platform/string_ids.h"

class CGPicture;
class CRFloorTrussData;
class CRRimJoistData;
class QRadioButton;

class CRFloorTrussProp : public CRSpecialKindPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 3001;
  static constexpr int kIdHeight = 1091;
  static constexpr int kIdVerticalsLimit = 1962;
  static constexpr int kIdBayKind0 = 1026;  // the bay-length flag set
  static constexpr int kIdBayKind1 = 1027;  // the flag clear
  static constexpr int kIdMaxBay = 1960;
  static constexpr int kIdFixedBay = 1961;
  static constexpr int kIdDirection = 1124;
  static constexpr int kIdInsideHeel = 1568;
  static constexpr int kIdEndHeight = 1819;
  static constexpr int kIdEndHeightLabel = 1273;
  static constexpr int kIdPicture = 1205;
  static constexpr int kIdHeelPicture = 1206;
  static constexpr int kCommonEndHeight = 99;
  // Pictures of the bay kinds (short: the verticals limit below the height).
  static constexpr UINT kPictureFixedBay = 3004, kPictureFixedBayShort = 3006;
  static constexpr UINT kPictureMaxBay = 3002, kPictureMaxBayShort = 3007;
  static constexpr UINT kPictureMaxBayTurned = 3003, kPictureMaxBayTurnedShort = 3005;
  static constexpr UINT kPictureHeel = 3009, kPictureNoHeel = 3008;

  // Defaults mode over the project's record.
  explicit CRFloorTrussProp(CVogDoc& doc);
  // Property mode over the edited trusses' records.
  explicit CRFloorTrussProp(const std::vector<CRTruss*>& trusses);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void vApplyPictureRule();
  void vApplyKindRule();
  void vApplyHeelRule();

  std::vector<CRFloorTrussData*> m_records;
  QRadioButton* m_pKind[2];
  QCheckBox* m_pDirection;
  QCheckBox* m_pInsideHeel;
  CGPicture* m_pPicture;
  CGPicture* m_pHeelPicture;

 private:
  void vBuild();
  // The truss a record belongs to (none for the project's record).
  CRTruss* FloorRecordOwner(const CRFloorTrussData* pRecord) const;
  std::vector<CRTruss*> m_owners;
};

class CRRimJoistProp : public CRSpecialKindPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 3116;
  static constexpr UINT kEndKindTexts = IDS_END_LINK_KINDS;  // item data = position
  static constexpr int kIdHeight = 1091;
  static constexpr int kIdSpacing = 1465;
  static constexpr int kIdEndKind[2] = {1945, 1946};

  explicit CRRimJoistProp(CVogDoc& doc);
  explicit CRRimJoistProp(const std::vector<CRTruss*>& trusses);

  BOOL OnInitDialog() override;
  void OnOK() override;

  std::vector<CRRimJoistData*> m_records;
  QComboBox* m_pEndKind[2];

 private:
  void vBuild();
};
