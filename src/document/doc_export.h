// The document's export commands: the plan as DXF and the viewer package with
// its options. Their dialogs are reached through CRDocDialogServices
// (document/doc_shell.h).
#pragma once

#include "document/doc_state.h"
#include "document/viewer_package.h"

#include "platform/string_ids.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CDxfWriter;
class CObArray;
class CVogDoc;

// The workstation's export option that adds the project's own dimension lines
// bound to the exported cassettes (program INI [Export] "CassettesIncludeDim").
inline constexpr int kOptionCassetteDimIncluded = 15;

// What goes into a viewer package, as its options dialog answers it.
struct CRViewerPackageOptions {
  bool bBackground = false;
  bool bLayers = false;
  bool bAttachPdf = false;
  CString sPdfFolder;  // used only with bAttachPdf
};

// Catalogue ids of the DXF export's file dialog.
enum : UINT {
  kIdsDxfExtension = 62599,        // the default extension; its last four characters end the file name
  kIdsDxfFilter = IDS_FILTER_DXF,  // the file filter
};
inline constexpr int kDxfExtensionMax = 5;
inline constexpr int kDxfFilterMax = 39;

// The proposed DXF file name: the title without its design-code suffix, every
// "*" removed, the last four characters of the extension text appended, all
// in lower case, and every ".vgp" taken out ("House.vgp" gives "house.dxf").
CString sBuildDxfExportName(const CString& sTitleWithoutCode, const CString& sExtensionText);

// A part of the project document (document/vogdoc.h): the DXF and viewer-package exports. The bodies are in
// document/doc_export.cpp.
class CDocExport : public virtual CDocState {
 public:
  // Command 32838: the DXF export's file dialog, then vExportDxf; false when cancelled.
  bool OnExportDxf();
  CString sGetDxfExportName() const;
  CString sGetDxfExportFolder() const;
  void vExportDxf(const CString& path);
  // The plan of the active plan view as a DXF file, only the region of it
  // when one is given: the passes of the plan in their DXF order and layers,
  // with the display items of the DXF settings, the selected objects left
  // out. Nothing is written, and nobody told, without an active plan view,
  // without a window of this document, or when the file cannot be written.
  void vWriteDxf(const CString& path, const CGRect* pRegion);
  // Chosen objects as DXF (each cassette with its member trusses and braces):
  // the trusses, the dimension lines (the cassettes' own, and with option 15
  // the project's lines bound to the set), braces, metal work and cassettes,
  // then with [Export] "CassettesIncludeProfiles" the elevations of the joist
  // trusses below the drawing and with "CassettesIncludeInfo" the cassettes'
  // information text above it. False when nothing could be drawn (no plan
  // view or window) or the file could not be written; nobody is told here.
  bool vExportObjectsDxf(const CObArray& objects, const CString& path);
  // The drawing of vExportObjectsDxf into a writer; false without a plan view or window.
  bool bDrawObjectsDxf(const CObArray& objects, CDxfWriter& writer);
  // Designed trusses (one per design name) and those with a PDF drawing named
  // after their mark, else their design name, in the folder.
  void vCountTrussPdfs(const CString& sFolder, int& nFound, int& nExpected);
  // The options dialog, then the package at the path; the window's display
  // settings are put back whatever happens. False when the dialog was
  // cancelled (no package); else what the creation came to in *pResult.
  bool vExportViewerPackage(const CString& path, CDocPackage::CRPackageResult* pResult = nullptr);

 protected:
  CDocExport() = default;
  ~CDocExport() = default;
};
