// What the line-type editor does to the project, without the dialog: it edits
// the document's user line types in place (every picker repaints with the new
// patterns at once), protects the line types in use, renumbers every
// reference when line types are deleted on OK, and puts everything back on
// Cancel.
//
// References by index: lines (module lines included), arcs, circles,
// rectangles (image rectangles included) and polygons (outline and hatch) of
// the document's drawing-object lists, the project's default line type
// (16-bit common setting 21), and the braces and brace types of the bracing
// (CRLineTypeBraceServices of dialogs/dialog_services.h).
#pragma once

#include <vector>

class CRLineTypeAr;
class CRUserLineType;
class CVogDoc;

// The kind list's entries and the kinds they stand for.
int nKindOfEntry(int nEntry);  // 0 -> 1, 1 -> 2, 2 -> 3, 3 -> 0; -1 otherwise
int nEntryOfKind(int nKind);   // the inverse; -1 for the kinds without an entry (4, 5)

// Whether a drawing object of the project uses line type n (by its index).
bool bDrawingObjectsUse(CVogDoc& doc, int nLineType);
// Every drawing-object index above the removed one is lowered by one.
void vRenumberDrawingObjects(CVogDoc& doc, int nRemoved);

class CRLineTypeEdit {
 public:
  // Remembers the document's table (its pointers and a copy of each value).
  explicit CRLineTypeEdit(CVogDoc& doc);
  // Neither OK nor Cancel: the document is put back as on Cancel.
  ~CRLineTypeEdit();
  CRLineTypeEdit(const CRLineTypeEdit&) = delete;
  CRLineTypeEdit& operator=(const CRLineTypeEdit&) = delete;

  int nCount() const;
  CRUserLineType* pGetType(int nRow) const;

  // The deletion rule: never the only row; always one created in this run;
  // otherwise not while anything refers to its initial index.
  bool bCanDelete(int nRow) const;
  // A copy of the selected row (or kind 1, 20, 20, 0 without one) appended;
  // answers its row.
  int nNew(int nSelectedRow);
  // Takes the row out of the table (it is deleted on OK); answers the row to
  // select next, -1 when none is left. Refused (-2) when it may not be deleted.
  int nDelete(int nRow);
  // Entry e of the kind list becomes the row's kind.
  void vSetKindEntry(int nRow, int nEntry);
  // The three numbers as typed (atoi: empty or not a number is 0); true when one changed.
  bool bSetNumbers(int nRow, const char* pszA, const char* pszB, const char* pszC);
  // OK is allowed only while the selected row's first number is not 0.
  bool bCanAccept(int nRow) const;

  // OK: renumbers the references of every deleted line type in deletion order,
  // then deletes them. The table already holds the final list.
  void vCommit();
  // Cancel: the initial entries in their order and with their values; the
  // line types created in this run are deleted.
  void vRestore();

 private:
  struct SLineTypeIndex {
    CRUserLineType* pType;
    int nIndex;
  };
  int nInitialIndex(const CRUserLineType* pType) const;

  CVogDoc& m_doc;
  CRLineTypeAr& m_table;
  std::vector<SLineTypeIndex> m_arRemoved;
  std::vector<SLineTypeIndex> m_arAdded;
  std::vector<CRUserLineType*> m_arInitial;
  std::vector<CRUserLineType*> m_arSaved;  // owned copies, by position
  bool m_bDone = false;
};
