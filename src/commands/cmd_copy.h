// Copy, cut and paste through the main window's paste buffer (CRClipboard).
//
// CRCmdCopy (32776) asks a base point and puts copies of the selection with
// it into the buffer; CRCmdCut (32899) also deletes the selection, as one undo
// step. CRCmdPaste (32900) makes copies of the buffer's copies and lets the
// user place them: as copied or mirrored, the insertion point (where the base
// point lands), then the angle about it; the copies follow the cursor as a
// ghost and are inserted into the project as one undo step.
//
// A paste that cannot be made is refused with a message and leaves the
// project and its undo history as they were: trusses into a project of
// another design code, or a buffer none of whose objects can be copied.
#pragma once

#include <memory>

#include "commands/command.h"
#include "model/obarray.h"
#include "platform/string_ids.h"

class CRClipboard;
class CVogDoc;

enum : UINT {
  IDS_COPY_PROMPT_BASE = IDS_PROMPT_BASE_POINT,        // the base point (copy) and the insertion point (paste)
  IDS_PASTE_PROMPT_MIRROR = 62237,                     // as copied or mirrored
  IDS_PASTE_AS_COPIED = 62210,                         // the choice "as copied"
  IDS_PASTE_MIRRORED = 62209,                          // the choice "mirrored"
  IDS_PASTE_PROMPT_ANGLE = IDS_PROMPT_NEXT_DIRECTION,  // the angle about the insertion point
  IDS_PASTE_OTHER_DESIGN_CODE = 61908,                 // trusses cannot go into a project of another design code
  IDS_PASTE_NOTHING = 62211,                           // the buffer holds nothing that can be pasted
  IDS_PASTE_KEEP_MARKS = 65237,                        // trusses from another project: keep their free marks?
};

class CRCmdCopy : public CRCommand {
  DECLARE_DYNAMIC(CRCmdCopy)

 public:
  enum class EStep : short { kAsk = 0, kBase = 1, kCopy = 2 };

  CRCmdCopy(UINT nID, CRSelAr* pSel);
  ~CRCmdCopy() override;

  void vDo() override;
  virtual void vCopyObjects();
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vOnEscape() override { vEnd(); }
  void vOnReturn() override { vDo(); }
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID != ID_CMD_TOGGLE && nID != ID_CMD_STEP_BACK; }
  bool bMayPick(CRObject* pObj) override;
  bool bAllowUndo() override { return false; }

  std::unique_ptr<CRSelAr> m_pSel;
  CGPoint m_pntBase;
};

class CRCmdCut : public CRCmdCopy {
  DECLARE_DYNAMIC(CRCmdCut)

 public:
  CRCmdCut(UINT nID, CRSelAr* pSel);
  void vCopyObjects() override;
};

class CRCmdPaste : public CRCommand {
  DECLARE_DYNAMIC(CRCmdPaste)

 public:
  enum class EStep : short { kAsk = 0, kMirror = 1, kInsert = 2, kAngle = 3, kInserted = 4 };

  // Prepares the copies; refuses (with a message) and ends when nothing can be pasted.
  CRCmdPaste(UINT nID, bool bKeepLayers, bool bRecordUndo);
  ~CRCmdPaste() override;

  void vDo() override;
  void vOnMouseMove(UINT nFlags, CPoint point) override;
  void vOnComboSelect() override;
  void vOnEscape() override;
  void vOnReturn() override { vDo(); }
  void vDraw(CDC* pDC, CRDrawContext* pCtx) override;
  void vTerminate() override;
  bool bInUse(UINT nID) const override { return nID != ID_CMD_TOGGLE && nID != ID_CMD_STEP_BACK; }

  void vDrawGhost(CDC* pDC = nullptr, CRDrawContext* pCtx = nullptr);
  // Hands the copies to the project.
  virtual void vInsertObjects();
  // Moves and turns every copy (not yet in the project).
  void vMoveCopies(double dx, double dy);
  void vRotateCopies(const CGPoint& centre, double dAngle);
  // Sets the mirror choice: the copies are mirrored about the vertical through the ghost when it changes.
  void vSetMirror(int nIndex);

  const CObArray& Pasted() const { return m_aPasted; }

  // Signing: the source project's signature section ("SIGN") and signature
  // files ("us???") lie beside this project, as "SIGN.TMP" in its design
  // program's general file and as ".TMP" copies, while the pasted trusses
  // go to the design program; removed again after.
  void vCopySignFiles(CVogDoc& doc) const;
  void vRemoveSignFiles(CVogDoc& doc) const;

  CString m_sFromPath;
  // The folder of the copied project's design and signature files.
  CString m_sFromFolder;
  CGPoint m_pntInsert;
  CGPoint m_pntGhost;
  CObArray m_aPasted;
  CObArray m_aJoin;
  // The copies of trusses from another project while users sign their work:
  // handed to the design program once inserted (not owned).
  CObArray m_aNewTrusses;
  // The marks whose project file came along from the buffer's project.
  CStringArray m_aCopiedMarks;
  // The design files of the buffer's trusses were handled (another project,
  // or a basic truss alone).
  BYTE m_bFilesHandled = 0;
  int m_nMirror = 0;
  BYTE m_bKeepLayers = 0;
  BYTE m_bUndoRecorded = 0;
  BYTE m_bGhostShown = 0;

 protected:
  // For commands that prepare their copies themselves: nothing is read from
  // the paste buffer and no step runs yet.
  struct CRNoCopies {};
  CRCmdPaste(UINT nID, bool bRecordUndo, CRNoCopies);
  // The walls and limit lines of m_aJoin joined to their neighbours, each
  // chain once; m_aJoin is empty after.
  void vJoinCopies();
  // The copies go into the project (into its background with bBackground),
  // after the undo point when the command records one; the trusses among
  // them are listed in trusses.
  void vAddPasted(CVogDoc& doc, bool bBackground, CObArray& trusses);
  // The trusses just placed: the project's truss links built anew, then each
  // one's design data and design status read from its files.
  static void vReadPlacedTrusses(CVogDoc& doc, const CObArray& trusses);
  // The copies are ready: a single basic truss goes in at once and the
  // command ends (false); anything else hangs on the cursor, moved from the
  // buffer's base point, for placing (true).
  bool bHangOnCursor(const CRClipboard& buffer);
  // The new trusses become the selection and go to the design program with
  // their source's signature data beside the project.
  void vHandOverNewTrusses(CVogDoc& doc);
};

// The id of the paste buffer's commands, with their menu state.
CRCmdPaste* pNewPaste(UINT nID);

// What the paste commands share: whether the objects are one basic truss
// alone (inserted without placing), the cursor in model units (unsnapped; the
// origin without a view), and the command bar's combo box taken away.
bool bIsSingleBasicTruss(const CObArray& objects);
CGPoint pntPasteCursor();
void vHidePasteCombo();
