// CRPrefSheet: the program preference sheet, over the program's own settings
// and the project's preferences: program settings (undo, backups, autosave,
// the release projects are saved for), project notes, roof and miscellaneous
// defaults and the project's wall types.
//
// It is opened in one of five modes (program preferences, and printing
// preferences from the 3-D view, the print preview, the print wizard and the
// wall property page). Its wall page offers the working copy of the wall
// types while the sheet edits them, else the project's own. While it is open it keeps a working copy of the
// project's wall types (CRPrefWallTypeAr); OK merges the copy back so that
// every wall type that stays keeps its identity and walls keep theirs, and
// Cancel drops it, leaving the project as it was.
//
// Opened by the main frame's commands 32856 (program preferences), 32789
// (wall types) and 33030 (without printing pages), and by the house guide
// in guide mode.
#pragma once

#include <memory>
#include <vector>

#include "dialogs/prefs/pref_bracing.h"
#include "dialogs/prefs/pref_draw.h"
#include "dialogs/prefs/pref_macro.h"
#include "dialogs/prefs/pref_pdf.h"
#include "dialogs/prefs/pref_prn.h"
#include "dialogs/prefs/pref_prog.h"
#include "dialogs/prefs/pref_roof.h"
#include "dialogs/prefs/pref_sheet.h"
#include "dialogs/prefs/pref_type.h"
#include "dialogs/wall_macro_dlg.h"
#include "dialogs/wall_sheet.h"
#include "model/command_ids.h"

class CRCommandTable;
class CRPrefNotes;
class CRWallType;
class CVogDoc;

enum : UINT {
  ID_PROGRAM_PREFS_WALL_TYPES = 32789,
  ID_PROGRAM_PREFS_BATTENS = 33030,
  // Sent to the views after the wall types changed: the 3-D views reload
  // their named textures on it.
  ID_WALL_TYPES_CHANGED = ID_3D_RELOAD_NAMED_TEXTURES,
};

// The working copy of the project's wall types: each entry with its origin,
// the project's wall type it was copied from (null for one made while the
// sheet is open), in the order the project takes on OK. Entries are owned;
// origins never are.
class CRPrefWallTypeAr {
 public:
  CRPrefWallTypeAr() = default;
  ~CRPrefWallTypeAr();
  CRPrefWallTypeAr(const CRPrefWallTypeAr&) = delete;
  CRPrefWallTypeAr& operator=(const CRPrefWallTypeAr&) = delete;

  int GetSize() const { return static_cast<int>(m_entries.size()); }
  CRWallType* pGetAt(int i) const { return m_entries.at(static_cast<size_t>(i)); }
  void vAddCopy(CRWallType* pOrigin);
  // Takes the wall type over.
  void vAddNew(CRWallType* pType);
  bool bHasOrigin(const CRWallType* pType) const;
  // An index outside the array raises CInvalidArgException.
  CRWallType* pGetOrigin(int i) const;
  // An entry of no origin, or whose origin no wall of the project uses.
  bool bCanRemove(int i, CVogDoc& doc) const;
  void vRemoveAt(int i);
  // Moves entry and origin from the source to the target index (an index
  // after the removal; past the end: to the end).
  void vMove(int nSource, int nTarget);
  // Writes the copy into the project's wall types (see the sheet's OK).
  void vApply(CVogDoc& doc);

 private:
  std::vector<CRWallType*> m_entries;
  std::vector<CRWallType*> m_origins;
};

class CRPrefSheet : public CRPropPrefSheet {
  Q_OBJECT

 public:
  enum EMode : int {
    kModeProgram = 0,
    kModePrint3D = 1,
    kModePrintPreview = 2,
    kModePrintWizard = 3,
    kModeWallPage = 4,
  };
  // The start keys of the keyed pages.
  static constexpr short kKeyPdf = 1;
  static constexpr short kKeyPrintWizard = 2;
  static constexpr short kKeyPostProc = 3;

  CRPrefSheet(const CString& sCaption, int nMode, CVogDoc& doc, QWidget* pParent = nullptr);
  ~CRPrefSheet() override;

  // Runs the sheet on its project; a start key of no page leaves the
  // remembered page as it is (-1: none).
  virtual int nDoModal(short nStartKey);
  // The sheet copies and merges the project's wall types.
  bool bEditsWallTypes() const;
  // The page index every program preference sheet starts on next.
  static short& RememberedPage();
  CVogDoc* GetDoc() const { return m_pDoc; }
  // The wall-type opener's type: the wall-type page selects it, and the
  // sheet then edits the wall types only.
  void vSetInitialWallType(CRWallType* pType);

  int m_nMode;
  BYTE m_bNoPrintPages = 0;
  int m_bWallTypesOnly = 0;
  CRWallType* m_pSavedWallType = nullptr;
  CRPrefWallTypeAr m_arWallTypes;

  CRPrefProg m_pageProg;
  CRPrefType m_pageType;
  CRPrefPrn m_pagePrn;
  CRPrefPDF m_pagePdf;
  CRPrefPrnWizMisc m_pageWizMisc;
  CRPrefPrnPostProc m_pagePostProc;
  std::unique_ptr<CRPrefNotes> m_pPageNotes;
  CRPrefDraw m_pageDraw;
  CRWallProp1 m_pageWall;  // the defaults of new walls and the current wall type
  CRPrefRoof m_pageRoof;
  CRPrefMisc m_pageMisc;
  CRPrefMacro m_pageMacro;
  CRPrefBracing m_pageBracing;
  CRPrefBattens m_pageBattens;
  // Lives only while the sheet runs (nDoModal).
  std::unique_ptr<CRPrefMetalwork> m_pPageMetalwork;

 protected:
  void vOnSheetOK() override;

 private:
  CVogDoc* m_pDoc;
};

// Commands 32856, 32789 and 33030 in the table of the program's commands.
void vAddProgramPrefCommands(CRCommandTable& table);
// What command 32856, 32789 or 33030 does on the project; the sheet's result.
// pWallType: the type the wall-type opener selects (32789; none from the menu).
int nRunProgramPrefs(CVogDoc& doc, UINT nCommand, CRWallType* pWallType = nullptr);

// The wall-macro dialog's wall-types button: the wall-type page on the type of that name.
class CRWallTypePrefs final : public CRWallTypeEditor {
 public:
  void vEditWallTypes(CVogDoc& doc, const CString& sSelected) override;
};

// The guide's run of the sheet on the project: guide mode, captioned with the
// title; the sheet's exit code (1099 next, 1101 back, 1100 finish, 2 cancelled).
int nRunProgramPrefInGuide(CVogDoc& doc, const CString& sTitle);
