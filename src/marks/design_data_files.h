// The truss-design program's data files beside a project and in its own data
// folder: the hip-definition lists, the prices and single values of a
// design's exchange file, copies of a design's files under another name, and
// the design program's temporary data folders.
//
// Design names that would name a file outside the project's folders are
// refused (with a message where files would be written) and nothing is touched.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CRTruss;
class CVogDoc;

// The hip lists "hipdef02.dat" and "hipdef01.dat" of the design program's data
// folder (numbered setting 0/1); the first one answers first.
void vGetHipDefinitionNames(CStringArray& names);
void vReadHipDefinition(const CString& sName, float& fFirst, float& fSecond, CStringArray& items);
CString sGetHipDefinitionItem(const CString& sName, int n);
int nGetHipDefinitionItemCount(const CString& sName, int nLargest);

// The prices of a design (timber, plate, treatment, press set-up, press time,
// cut set-up, cut time, area, opening area, total); all 0 without its ".KBP".
void vGetDesignPrices(CVogDoc& doc, const CString& sDesignName, bool bLadder, double prices[10]);
// A value of the design's exchange file; empty when missing.
CString sGetKbiValue(CVogDoc& doc, const CString& sDesignName, const CString& sSection, const CString& sKey);
// The design's ".kbp", ".kbi" and temporary data copied under the target name.
void vCopyDesignFiles(CVogDoc& doc, const CString& sFrom, const CString& sTo);
CString sMakeTmpDatPath(const CString& sFolder, const CString& sDesignName);
// Asks (Yes/No) whether the truss's exchange and project files go.
void vAskDeleteTrussFiles(CVogDoc* pDoc, CRTruss* pTruss);
// Appends, depth first, every folder named "tmp" (any case) below the root that
// holds ".DAT" files, each path as it is on disk.
void vFindTmpFolders(const CString& sRoot, CStringArray& folders);
// The project's "tmp" folder holds the design program's "FE*.DAT" working files.
bool bHasFeDatFiles(const CString& sProjectFolder);
