// CRPrefType: the wall-type page of the program preference sheet. It lists
// the sheet's working copy of the project's wall types in project order and
// creates, edits, deletes and reorders them (dragging a row; a row dragged
// out of the list is deleted when no wall uses its type). It never touches
// the project: the sheet merges the copy on OK and drops it on Cancel.
//
// Wall-type sets: the whole list saved under a name, and a saved set loaded
// in place of the types no wall uses, through an INI file shared by every
// project of the workstation (written at once, whatever the sheet ends with).
#pragma once

#include <functional>
#include <vector>

#include "platform/collections.h"
#include "platform/string_ids.h"
#include "widgets/prop_sheet.h"

class CRPrefWallTypeAr;
class CRWallType;
class CVogDoc;
class QListWidget;

enum : UINT {
  IDS_WALL_SET_TYPE_KEY = 62277,               // "%d": a wall type's key in its set
  IDS_WALL_SET_COUNT_KEY = 62279,              // the number of wall types of a set
  IDS_WALL_SET_UPDATE = 62286,                 // "%s": a loaded type of a kept type's name, take its values?
  IDS_WALL_SET_OVERWRITE = 64243,              // "%s": a set of that name exists, replace it?
  IDS_WALL_TYPES_COLUMN = IDS_INFO_WALL_TYPE,  // the list's column title
  IDS_PREF_TYPE_CAPTION = 60507,
  IDS_PREF_TYPE_BUTTONS = 60508,  // New, Edit, Delete, Load set, Save set, "|"-separated
};

class CRPrefType : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 275;
  static constexpr int kIdList = 1004;
  static constexpr int kIdNew = 1007;
  static constexpr int kIdEdit = 1011;
  static constexpr int kIdDelete = 1013;
  static constexpr int kIdLoadSet = 1074;
  static constexpr int kIdSaveSet = 1076;

  CRPrefType(CVogDoc& doc, CRPrefWallTypeAr& types);

  // The type to select when the page opens (null: the first row).
  void vSetInitialType(CRWallType* pType) { m_pInitialType = pType; }
  BOOL OnInitDialog() override;
  BOOL OnCommand(int nId);

  void vNew();
  void vEdit();
  void vDelete();
  // A dragged row released: over the list on the target row (-1: below the
  // last row), or outside the list.
  void vDrop(int nSource, bool bOverList, int nTarget);
  void vSaveSet();
  void vLoadSet();
  // The set file: the settings folder and the file's name.
  static CString sSetFile();
  // The readable wall types of the named set, in the file's order (the caller owns them).
  static std::vector<CRWallType*> ReadSet(const CString& sFile, const CString& sName);

  QListWidget* m_pList;
  // The sheet's wall page refills its list with the entry at the index chosen (-1: its own choice kept).
  std::function<void(int)> m_refillWallPage;

 private:
  void vFillRows();
  void vUpdateDelete();
  CStringArray RowNames() const;

  CVogDoc& m_doc;
  CRPrefWallTypeAr& m_types;
  CRWallType* m_pInitialType = nullptr;
};
