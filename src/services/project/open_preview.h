// The preview of a project file: the two pictures a project file carries
// near its start, read without reading the project, and painted fitted into
// a rectangle. The open dialog, the project search and the archiving dialog
// show them.
#pragma once

#include "platform/emf.h"
#include "platform/tstring.h"

class CDC;

class CRProjectPreview {
 public:
  // Forgets both pictures.
  void vClearPreview();
  // Reads the pictures of a project file. A viewer package (".vgv") changes
  // nothing; a file that cannot be opened, is empty or holds no pictures
  // leaves both empty. A damaged picture is left out.
  void vPreviewFile(const CString& sPath);
  // Previews the project file of a folder: the one named after the folder,
  // else the first ".vgp" file in it (by name); without one the pictures
  // stay as they were.
  void vPreviewFolder(const CString& sFolder);
  // White rectangle, then picture 0 or 1 fitted into it less 3 pixels a side.
  void vPaintPreview(CDC& dc, int nLeft, int nTop, int nWidth, int nHeight, int nPicture) const;

  // Where a picture of the aspect (width over height) goes in the box: the
  // box's height, unless the width then exceeds the box's, then its width;
  // centred.
  static CRect rcFit(double dAspect, const CRect& box);
  // The project file a folder is previewed through; empty for none.
  static CString sFolderProjectFile(const CString& sFolder);

  const CEnhMetaFile& GetPicture(int nPicture) const { return nPicture == 1 ? m_picture1 : m_picture0; }
  bool bHasPicture(int nPicture) const { return !GetPicture(nPicture).bIsEmpty(); }

 private:
  CEnhMetaFile m_picture0;
  CEnhMetaFile m_picture1;
};
