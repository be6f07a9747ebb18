// The document's export commands: the plan as DXF and the viewer package with
// its options. Their dialogs are reached through CRDocDialogServices
// (document/doc_shell.h).
#pragma once

#include "platform/tstring.h"
#include "platform/types.h"

class CVogDoc;

// What goes into a viewer package, as its options dialog answers it.
struct CRViewerPackageOptions {
  bool bBackground = false;
  bool bLayers = false;
  bool bAttachPdf = false;
  CString sPdfFolder;  // used only with bAttachPdf
};

// Catalogue ids of the DXF export's file dialog.
enum : UINT {
  kIdsDxfExtension = 62599,  // the default extension; its last four characters end the file name
  kIdsDxfFilter = 62600,     // the file filter
};
inline constexpr int kDxfExtensionMax = 5;
inline constexpr int kDxfFilterMax = 39;

// The proposed DXF file name: the title without its design-code suffix, every
// "*" removed, the last four characters of the extension text appended, all
// in lower case, and every ".vgp" taken out ("House.vgp" gives "house.dxf").
CString sBuildDxfExportName(const CString& sTitleWithoutCode, const CString& sExtensionText);
