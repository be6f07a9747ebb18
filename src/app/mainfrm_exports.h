// The exports of the project windows (the bodies in app/mainfrm_exports.cpp).
#pragma once

#include <vector>

#include "platform/tstring.h"

class CChildFrame;
class CVogDoc;
class CVogView;

// The formats of the export dialog, by the chosen file's extension (any case).
enum class EExportKind { none, dxf, picture, macroText, viewerPackage, polygons };
EExportKind eExportKindOf(const CString& sPath);

// The plan as the view shows it, without the marks of the selection, as a
// PNG picture; false when it could not be written.
bool bExportPlanPicture(CVogView& view, const CString& sPath);
// Writes what the window shows in the format of the path's extension; false
// for an unknown extension, a failed picture or a cancelled package.
bool bExportTo(CChildFrame& frame, const CString& sPath);
// The quick exports' file: the project folder, the project name, the extension.
CString sQuickExportPath(const CVogDoc& doc, const char* pszExtension);
CString sQuickDxfPath(const CVogDoc& doc);
// The 3-D scene of the window's document, drawn with the window's display
// settings and layer, as polygon text ("Version 103", then a "Poly 0,0"
// line per filled polygon); false when the file could not be written.
bool bExportVge(CChildFrame& frame, const CString& sPath);
// Command 33383: every selected cassette as a DXF drawing named after it in
// the project folder (the selection emptied, common setting 70 off for the
// time of the export); the files that could not be written.
std::vector<CString> vExportCassettesDxf(CVogDoc& doc);
