// The document's export commands: the plan as DXF and the viewer package with
// its options. The document asks nobody itself: the program's root installs
// the dialogs behind the hooks below, tests install scripted stand-ins.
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

struct CRDocExportHooks {
  // A save dialog for an export file: default extension, proposed file name,
  // filter and initial folder go in; false when cancelled, else the chosen path.
  bool (*pfnChooseExportFile)(const CString& sDefExt, const CString& sFileName, const CString& sFilter,
                              const CString& sFolder, CString& sChosen) = nullptr;
  // The viewer-package options dialog; false unless it ended with OK.
  bool (*pfnViewerPackageOptions)(CVogDoc& doc, CRViewerPackageOptions& options) = nullptr;
  // The work of CVogDoc::vExportDxf: the plan of the active view written as a
  // DXF file (the plan pictures and DXF export).
  void (*pfnExportDxf)(CVogDoc& doc, const CString& path) = nullptr;

  static CRDocExportHooks& Get();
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
