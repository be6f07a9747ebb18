// CRShowMode: the display settings of one view, 64 numbered items (mostly
// on/off switches, a few small numbers such as the level filter 37 and the
// symbol size 59). Plan views, 3-D views, the main frame, bookmarks and page
// details each keep their own.
#pragma once

#include "platform/object.h"
#include "platform/types.h"

class CRDxfSettings;

class CArchive;
class CDocument;

class CRShowMode : public CObject {
  DECLARE_SERIAL(CRShowMode)

 public:
  static constexpr int kItemCount = 64;

  CRShowMode();
  CRShowMode(const CRShowMode& other);
  // Copies the items only (not the saved items or the restore flag).
  CRShowMode& operator=(const CRShowMode& other);

  // Items above 63 read 0 and are not set.
  // In line: a paint asks it for every object in every pass.
  int bIsOn(int n) const { return n >= 0 && n < kItemCount ? m_Items[n] : 0; }
  short nGetValue(int n) const { return n >= 0 && n < kItemCount ? static_cast<short>(m_Items[n]) : 0; }
  void vSetValue(int n, short nValue);
  void vClearAll();
  void vSetDefaults();
  bool bEquals(const CRShowMode& other) const;

  // The check state of the item a view-menu command toggles; 0 for other ids.
  int nItemForCommand(UINT nCommand) const;
  // The all-brace-types toggle is enabled while braces are shown; every other command is.
  bool bCommandEnabled(UINT nCommand) const;
  // Toggles the command's item; true when the view must be redrawn because
  // the document holds objects of the kind the item shows.
  bool bToggleForCommand(UINT nCommand, CDocument* pDoc);

  // The number of items written follows the file version being saved.
  void Serialize(CArchive& ar) override;

  // DXF export: replaces the items that have a DXF key by the values of
  // "DXF2.INI", else "DXF.INI", when [GENERAL] "ACTIVE" is set; true when it did.
  // Without settings, the files are read now.
  bool bApplyDxfSettings();
  bool bApplyDxfSettings(const CRDxfSettings& settings);
  // Puts the items back after bApplyDxfSettings.
  void vRestoreItems();

  // After a template is read: item 48 on for file versions 310 and older.
  void vUpdateOld(CArchive& ar);

 private:
  // The view-menu command's item, -1 for other ids.
  static int nCommandItem(UINT nCommand);
  void vAfterSerialize();

  int m_Items[kItemCount];
  int m_SavedItems[kItemCount];
  BYTE m_bRestorePending = 0;
};

// When a template of file version 310 or older is read, item 48 of its show items is set.
void vFixShowItem48(CRShowMode& items, CArchive& ar);
