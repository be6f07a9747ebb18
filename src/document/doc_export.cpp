// The document's export commands: the DXF plan export and the viewer package
// with its options dialog.

#include "document/doc_export.h"

#include <filesystem>
#include <memory>

#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/draw_passes.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/common_settings.h"
#include "model/draw_context.h"
#include "model/dxf_context.h"
#include "model/extents.h"
#include "model/obarray.h"
#include "model/plan_passes.h"
#include "model/show_mode.h"
#include "platform/dc_record.h"
#include "platform/dxf_writer.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/string_ids.h"
#include "util/pathutil.h"

CString sBuildDxfExportName(const CString& sTitleWithoutCode, const CString& sExtensionText) {
  CString name = sTitleWithoutCode;
  name.Remove('*');
  name += sExtensionText.GetLength() > 4 ? sExtensionText.Right(4) : sExtensionText;
  name.MakeLower();
  name.Replace(".vgp", "");
  return name;
}

// ---------------------------------------------------------------- DXF

CString CDocExport::sGetDxfExportName() const {
  CString extension;
  extension.LoadString(kIdsDxfExtension);
  return sBuildDxfExportName(Doc().sGetTitleWithoutCode(), extension.Left(kDxfExtensionMax));
}

CString CDocExport::sGetDxfExportFolder() const { return sGetPathDir(sStoredPath(Doc().GetPathName())); }

bool CDocExport::OnExportDxf() {
  auto* pDialogs = pDocService<CRDocDialogServices>();
  if (!pDialogs) return false;
  CString extension;
  extension.LoadString(kIdsDxfExtension);
  extension = extension.Left(kDxfExtensionMax);
  CString filter;
  filter.LoadString(kIdsDxfFilter);
  filter = filter.Left(kDxfFilterMax);
  extension.TrimLeft('.');
  CString chosen;
  if (!pDialogs->bChooseExportFile(Doc(), extension, sGetDxfExportName(), filter, sGetDxfExportFolder(), chosen) ||
      chosen.IsEmpty())
    return false;
  vExportDxf(chosen);
  return true;
}

void CDocExport::vExportDxf(const CString& path) { vWriteDxf(path, nullptr); }

namespace {

// The catalogue texts that name the DXF layers of the plan export's passes.
enum : UINT {
  kIdsDxfLayerPlanes = IDS_DXF_ROOF,
  kIdsDxfLayerMLines = 62598,
  kIdsDxfLayerGroupmarks = IDS_DXF_TRUSS_MARK,
  kIdsDxfLayerMetalWork = 64540,
  kIdsDxfLayerCassettes = 62120,
  kIdsDxfLayerDrawObjects = 62601,
  kIdsDxfLayerTexts = 62602,
};

}  // namespace

void CDocExport::vWriteDxf(const CString& path, const CGRect* pRegion) {
  // The plan of the active view, with the display settings of the document's
  // first window: without either there is nothing to export.
  auto* pFrames = pDocService<CRDocFrameLink>();
  CRDrawView view;
  if (!pFrames || !pFrames->bGetActiveDrawView(view) || !view.m_pShowMode) return;
  view.m_pDoc = &Doc();
  CObject* pFrameShowMode = nullptr;
  int* pFrameLayer = nullptr;
  vGetDocFrameSettings(Doc(), &pFrameShowMode, &pFrameLayer);
  if (!pFrameShowMode) return;

  // The passes name their layers through the current document's DXF layer text.
  CDxfWriter writer;
  {
    CRDxfDrawContext dxf(view, writer);
    CDC& dc = dxf.DC();
    CRDrawContext& ctx = dxf.Context();
    if (pRegion)
      ctx.vSetClipRect(*pRegion);
    else
      ctx.vSetClipping(false);
    // Selected objects are left out of the file.
    CRSkipDrawGuard skipSelection(m_pSelection);
    CDC* p = &dc;
    CRDrawContext* c = &ctx;
    const auto layer = [this](UINT nId) { m_sDxfLayer.LoadString(nId); };
    Doc().vDrawWalls(p, c, 0, kPassAll);
    for (int nPass : {kTrussPassOutline, kTrussPassCentreLines, kTrussPassSupports, kTrussPassLadderOutline})
      Doc().vDrawTrusses(p, c, 0, nPass);
    Doc().vDrawBraces(p, c, 0, 0);
    layer(kIdsDxfLayerPlanes);
    Doc().vDrawPlanes(p, c, 0, 0);
    layer(kIdsDxfLayerMLines);
    Doc().vDrawMLines(p, c, 0, 0);
    layer(kIdsDxfLayerGroupmarks);
    Doc().vDrawGroupmarks(p, c, 0, 0);
    Doc().vDrawTrusses(p, c, 0, kTrussPassMarks);
    layer(kIdsDxfLayerMetalWork);
    Doc().vDrawTrusses(p, c, 0, kTrussPassMetalWork);
    layer(kIdsDxfLayerCassettes);
    Doc().vDrawCassettes(p, c, 0, 0);
    layer(kIdsDxfLayerDrawObjects);
    Doc().vDrawDrawObjs(p, c, 0, 0);
    Doc().vDrawDrawObjs2(p, c, 0, 0);
    layer(kIdsDxfLayerTexts);
    Doc().vDrawTexts(p, c, 0, 0);
  }
  // A file that cannot be written leaves nothing behind and says nothing.
  CString sError;
  writer.bSave(path, sError);
}

// ---------------------------------------------------------------- chosen objects

namespace {

constexpr const char* kExportSection = "Export";
// The information text above the drawing: its distance and font.
constexpr double kInfoAbove = 500.0;
constexpr const char* kInfoFont = "Courier New";

bool bExportSwitch(const char* pszKey) { return nGetIniInt(kExportSection, pszKey, 0, sGetProgramIni()) != 0; }

// Each object once, in the order first met.
void vAddOnce(CRObAr& array, CObject* p) {
  if (p && array.Find(p) < 0) array.Add(p);
}

// Dimension lines made for the export alone, deleted when it ends.
class CROwnedLines {
 public:
  CROwnedLines() = default;
  ~CROwnedLines() {
    for (CObject* p : m_lines) delete p;
  }
  CROwnedLines(const CROwnedLines&) = delete;
  CROwnedLines& operator=(const CROwnedLines&) = delete;
  CObArray m_lines;
};

}  // namespace

bool CDocExport::bDrawObjectsDxf(const CObArray& objects, CDxfWriter& writer) {
  auto* pFrames = pDocService<CRDocFrameLink>();
  CRDrawView view;
  if (!pFrames || !pFrames->bGetActiveDrawView(view) || !view.m_pShowMode) return false;
  view.m_pDoc = &Doc();
  CObject* pFrameShowMode = nullptr;
  int* pFrameLayer = nullptr;
  vGetDocFrameSettings(Doc(), &pFrameShowMode, &pFrameLayer);
  if (!pFrameShowMode) return false;

  auto* pExport = pDocService<CRDocObjectExportServices>();
  // The export set: the objects and their members, each sorted by its kind.
  CRObAr set;
  for (CObject* p : objects) {
    vAddOnce(set, p);
    CObArray members;
    if (pExport) pExport->vGetCassetteMembers(p, members, members);
    for (CObject* m : members) vAddOnce(set, m);
  }
  CRObAr cassettes, trusses, mlines, braces;
  for (CObject* p : set) switch (nGetClassCode(p)) {
      case kClassCassette:
        cassettes.Add(p);
        break;
      case kClassTruss:
        trusses.Add(p);
        break;
      case kClassMLine:
        mlines.Add(p);
        break;
      case kClassBrace:
        braces.Add(p);
        break;
      default:
        break;
    }
  // The project's own lines that measure only what is exported, when asked
  // for; the cassettes' own lines in any case (their kinds have options of their own).
  if (bGetOption(kOptionCassetteDimIncluded)) nCollectBoundMLines(Doc(), set, mlines);
  CROwnedLines made;
  if (pExport)
    for (CObject* p : cassettes) pExport->vCreateCassetteDimensions(p, made.m_lines);
  for (CObject* p : made.m_lines) mlines.Add(p);

  CRDxfDrawContext dxf(view, writer);
  CDC& dc = dxf.DC();
  CRDrawContext& ctx = dxf.Context();
  ctx.vSetClipping(false);
  CDC* p = &dc;
  CRDrawContext* c = &ctx;
  const auto layer = [this](UINT nId) { m_sDxfLayer.LoadString(nId); };
  for (int nPass : {kTrussPassOutline, kTrussPassCentreLines, kTrussPassSupports, kTrussPassLadderOutline})
    Doc().vDrawTrussArray(&trusses, p, c, 0, nPass);
  layer(kIdsDxfLayerMLines);
  Doc().vDrawMLineArray(&mlines, p, c, 0, 0);
  Doc().vDrawBraceArray(&braces, p, c, 0, 0);
  Doc().vDrawTrussArray(&trusses, p, c, 0, kTrussPassMarks);
  layer(kIdsDxfLayerMetalWork);
  Doc().vDrawTrussArray(&trusses, p, c, 0, kTrussPassMetalWork);
  layer(kIdsDxfLayerCassettes);
  Doc().vDrawCassetteArray(&cassettes, p, c, 0, 0);

  CRObAr all;
  all.Append(set);
  for (CObject* m : mlines) vAddOnce(all, m);
  CGMinMax x, y;
  if (!bGetCommonExtent(all, x, y)) return true;
  if (bExportSwitch("CassettesIncludeProfiles")) {
    layer(IDS_DXF_TRUSS_DRAG);
    Doc().vDrawTrussElevations(p, c, 0, trusses, CGPoint(x.m_Min.m_Value, y.m_Min.m_Value));
  }
  if (bExportSwitch("CassettesIncludeInfo") && pExport && !cassettes.IsEmpty()) {
    const CString sInfo = pExport->sGetCassettesInfo(Doc(), cassettes);
    if (!sInfo.IsEmpty())
      pExport->vDrawTextOnce(p, ctx, sInfo, CGPoint(x.m_Min.m_Value, y.m_Max.m_Value + kInfoAbove),
                             Doc().dGetCommonDouble(kCommonRealTextHeight), kInfoFont);
  }
  return true;
}

bool CDocExport::vExportObjectsDxf(const CObArray& objects, const CString& path) {
  CDxfWriter writer;
  if (!bDrawObjectsDxf(objects, writer)) return false;
  CString sError;
  return writer.bSave(path, sError);
}

// ---------------------------------------------------------------- viewer package

void CDocExport::vCountTrussPdfs(const CString& sFolder, int& nFound, int& nExpected) {
  nFound = 0;
  nExpected = 0;
  auto* pDesign = pDocService<CRDocTrussDesignServices>();
  if (!pDesign) return;
  CStringArray designs;
  CStringArray marks;
  pDesign->vCollectPdfNames(Doc(), designs, marks);
  const std::filesystem::path folder(sNativePath(sFolder).str());
  std::error_code ec;
  const auto exists = [&](const CString& stem) {
    // Marks and design names come from files: one that is no plain name names no drawing here.
    return bIsPlainName(stem) && std::filesystem::is_regular_file(folder / (stem + ".pdf").str(), ec);
  };
  for (int i = 0; i < designs.GetSize(); ++i) {
    ++nExpected;
    const CString mark = i < marks.GetSize() ? marks[i] : CString();
    if (exists(mark) || exists(designs[i])) ++nFound;
  }
}

namespace {

// Puts the window's display settings back when the export ends, however it ends.
class CRShowModeKeeper {
 public:
  explicit CRShowModeKeeper(CVogDoc& doc) {
    CObject* pShowMode = nullptr;
    int* pLayer = nullptr;
    vGetDocFrameSettings(doc, &pShowMode, &pLayer);
    m_pShowMode = dynamic_cast<CRShowMode*>(pShowMode);
    if (m_pShowMode) m_pSaved = std::make_unique<CRShowMode>(*m_pShowMode);
  }
  ~CRShowModeKeeper() {
    if (m_pShowMode && m_pSaved) *m_pShowMode = *m_pSaved;
  }
  CRShowModeKeeper(const CRShowModeKeeper&) = delete;
  CRShowModeKeeper& operator=(const CRShowModeKeeper&) = delete;

 private:
  CRShowMode* m_pShowMode = nullptr;
  std::unique_ptr<CRShowMode> m_pSaved;
};

}  // namespace

bool CDocExport::vExportViewerPackage(const CString& path, CDocPackage::CRPackageResult* pResult) {
  // The options dialog may change the display settings the package's project is saved with.
  const CRShowModeKeeper keeper(Doc());
  auto* pDialogs = pDocService<CRDocDialogServices>();
  CRViewerPackageOptions options;
  if (!pDialogs || !pDialogs->bViewerPackageOptions(Doc(), options)) return false;
  CDocPackage::CRPackageResult result = Doc().vCreateViewerPackage(path, options.bBackground, options.bLayers,
                                                                   options.bAttachPdf ? options.sPdfFolder : "");
  if (pResult) *pResult = std::move(result);
  return true;
}
