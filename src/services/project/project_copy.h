// The files of a project saved as a new project: the other files of the old
// project folder copied into the new one, those named after the old project
// taking the new name, and on request the design program's files and the
// "tmp" folder. Every copy that fails is listed and the copy goes on with the
// next file; nothing in the old folder is changed.
#pragma once

#include <functional>

#include "platform/collections.h"
#include "platform/tstring.h"

inline constexpr unsigned kIdsTmpNotCreated = 63032;       // the new "tmp" folder could not be made
inline constexpr unsigned kIdsCopyRejectedDesign = 62184;  // copy design files the check rejects?

// Whether the folder holds design-program files ("*.kb?").
bool bHasDesignFiles(const CString& sFolder);

// The name a copied file takes: a name that begins with the old project name
// and a dot (in any letter case) takes the new name in its place.
CString sCopiedFileName(const CString& sFile, const CString& sOldName, const CString& sNewName);

// Copies every other file of the old folder into the new one (overwriting),
// except the design files ("kbp", "kbi"), the project file ("vgp") and the
// temporary saves ("$$$", "__#"). Only plain files are copied: a link could
// lead anywhere. The names of the files that could not be copied are added.
void vCopyProjectFiles(const CString& sOldFolder, const CString& sNewFolder, const CString& sOldName,
                       const CString& sNewName, CStringArray& failed);

struct CRDesignCopy {
  // Whether a design file (name without folder) may be copied; the general
  // file always is.
  std::function<bool(const CString& sFile)> fnAccepts;
  // Asked once, before the first rejected file: copy them anyway?
  std::function<bool()> fnCopyRejected;
  CStringArray failed;  // file names; those of the "tmp" folder as "TMP/" + name
  bool bTmpNotCreated = false;
};

// The design files: the old "general.kbi" also as "general.kbi.tmp" in the new
// folder, every "*.kb?" file, then the files of the "tmp" folder.
void vCopyDesignFiles(const CString& sOldFolder, const CString& sNewFolder, CRDesignCopy& copy);

// After the copy: when the new folder's "general.kbi" differs from the old
// one's, "general.kbi.tmp" takes its place; "general.kbi.tmp" then goes.
void vSettleGeneralKbi(const CString& sOldFolder, const CString& sNewFolder);
