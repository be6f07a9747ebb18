// CRCmdInfillPost makes infill posts (trusses of main type 5, sub-type 10):
// the user picks the objects that make the posts, confirms with Return,
// picks the objects across which they are made and confirms again; all posts
// of one run take the mark of the mark field, which then offers the next
// free mark. It runs inside the truss placement command while that
// command's combo shows the infill-post type, so the combo and the mark
// field stay in the command bar.
#pragma once

#include "commands/command.h"
#include "model/obarray.h"

class CRCmdTruss;

enum : UINT {
  IDS_INFILL_POST_PROMPT_MAKERS = 64541,   // pick the objects that make the posts
  IDS_INFILL_POST_PROMPT_TARGETS = 64536,  // pick the objects the posts go across
};

class CRCmdInfillPost : public CRCommand {
  DECLARE_DYNAMIC(CRCmdInfillPost)

 public:
  enum class EStep : short { kStart = 0, kMakers = 1, kTargets = 2 };

  // The truss placement command whose mark field names the posts.
  explicit CRCmdInfillPost(CRCmdTruss* pOwner);

  void vOnEscape() override;
  void vOnReturn() override;
  void vDrawBand() override;
  void vDo() override;
  void vTerminate() override;
  // The picked objects are the project's: none of them may be deleted while
  // held, and an undo drops them (the makers are asked again).
  bool bMayDelete(CRObject* pObj) override;
  void vBeforeReload() override;
  void vAfterReload() override;

  // One pick: a click toggles the truss or wall under it, a rectangle the
  // objects in it (crossing when dragged leftwards).
  void vPickAt();
  // The posts of every maker across the targets, as one undo step; the number made.
  int nCreatePosts();

  CGPoint m_pntPress;
  CGPoint m_pntRelease;
  int m_pPressFlag = 0;
  CRSelAr m_aMakers;
  CRSelAr m_aTargets;

 private:
  bool bIsWindowDrag() const;
  // The document's selection goes into the list and is deselected.
  void vTakeSelection(CRSelAr& list);
  void vAsk(UINT nPrompt);

  CRCmdTruss* m_pOwner = nullptr;
};

// Removes from the array every object the list holds.
void vRemoveListed(CObArray& array, const CObArray& list);
