// The exports of the project windows (the bodies in app/mainfrm_exports.cpp).
#pragma once

#include "platform/tstring.h"

class CChildFrame;
class CVogDoc;
class CVogView;

// The formats of the export dialog, by the chosen file's extension (any case).
enum class EExportKind { none, dxf, picture, macroText, viewerPackage };
EExportKind eExportKindOf(const CString& sPath);

// The plan as the view shows it, without the marks of the selection, as a
// PNG picture; false when it could not be written.
bool bExportPlanPicture(CVogView& view, const CString& sPath);
// Writes what the window shows in the format of the path's extension; false
// for an unknown extension, a failed picture or a cancelled package.
bool bExportTo(CChildFrame& frame, const CString& sPath);
// The quick DXF export's file: the project folder, the project name, ".dxf".
CString sQuickDxfPath(const CVogDoc& doc);
