// CRClipboard: the main window's paste buffer. It owns copies of objects
// (never in any project) with the path and design code of the project they
// came from, the base point given to Copy or Cut and the time of the copy.
// It lives as long as the program's one main window, so objects copied in one
// project can be pasted into another.
//
// vCopyObjectSet makes copies that refer to copies: references between
// objects copied together move over to the copies, references to objects
// left behind are dropped, and dimension lines that so lose their measure
// points are not copied at all.
#pragma once

#include <cstdint>

#include "geometry/point.h"
#include "model/obarray.h"
#include "platform/collections.h"
#include "platform/tstring.h"

class CVogDoc;

// The folder of a path up to and with its last separator (stored "\\" or
// native "/"); empty without one. Names are joined to it as they are.
CString sFolderOfPath(const CString& sPath);

class CRClipboard : public CRObAr {
 public:
  CRClipboard() = default;
  ~CRClipboard() override;
  CRClipboard(const CRClipboard&) = delete;
  CRClipboard& operator=(const CRClipboard&) = delete;

  // Deletes every copy and empties the buffer.
  void vClear();
  void vStampTime();
  // The time of the last copy; false while the buffer has never been filled.
  bool bGetTime(int64_t& tTime) const;
  // Appends every element of the class code.
  void vCollectByCode(short nCode, CObArray& out) const;
  // Replaces the contents by copies of the objects of a project, with the base point.
  void vFill(const CObArray& objects, CVogDoc* pFrom, const CGPoint& pntBase);
  // The buffer's trusses go into the project: each mark group keeps its mark
  // (bKeepFreeMarks, when the project does not use it; a used one asks
  // whether to give a new mark, leave the group out into skipped, or cancel)
  // or gets the next free mark of its type, and its design files are copied
  // from the buffer's project folder under that mark; the marks whose
  // project file was copied are appended to copiedMarks. 0 the user
  // cancelled (or no project), 1 trusses handled, 2 no trusses.
  int nCopyDesignFiles(CVogDoc* pDoc, CStringArray& copiedMarks, CObArray& skipped, bool bKeepFreeMarks);
  // nCopyDesignFiles giving every group a new mark.
  int nCopyDesignFilesNewMarks(CVogDoc* pDoc);

  // The buffer now counts as copied from this project: its path and the
  // folder of its design files (the design code stays the one it was
  // designed under).
  void vSetFrom(const CVogDoc* pFrom);
  // The folder the design files of the buffer's project lie in, ending in a
  // separator: the project's own folder (a viewer package's unpack folder)
  // while the buffer still names the project it was filled from, else the
  // folder of the named path.
  CString sGetFromDesignFolder() const;

  CString m_sFromPath;
  short m_nFromCode = 0;
  CGPoint m_pntBase;
  int64_t m_tTime = 0;
  BYTE m_bTimeSet = 0;

 private:
  // The design-file folder of the project the buffer was filled from, and
  // the path it belongs to.
  CString m_sFromDesignFolder;
  CString m_sDesignFolderPath;
};

// The main window's paste buffer.
CRClipboard& GetPasteBuffer();

// Copies the objects in three stages (pCopy on each, the old and new lists
// paired, vReplaceRefs on each copy), then drops the dimension lines that
// lost their measure points. The copies, never null, are appended to out in
// the order of the objects; with bKeepLayers each copy takes its object's layer.
void vCopyObjectSet(const CObArray& objects, CObArray& out, bool bKeepLayers = false);

// Deletes copies that are in no project, and empties the array.
void vDeleteCopies(CObArray& copies);

// True when an element is a truss (class code 4).
bool bHasTruss(const CObArray& objects);
