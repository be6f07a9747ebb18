// The settings section of project and template files: the project's settings
// records in a fixed order, each gated on the file version v. Records a file
// is too old to hold keep the values of a new project.
//
// The gates of the records are listed in document/version_table.h.

#include <memory>

#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/show_mode.h"
#include "model/version_gates.h"
#include "platform/archive.h"

namespace {

// A record that lives only while the section runs (the macro dialogs' values,
// the display settings when the document has no window).
using TempRecord = std::unique_ptr<CObject>;

TempRecord pMakeTemp(const char* pszClassName) {
  return TempRecord(CRRecordFactory::pCreateOrPlaceholder(pszClassName));
}

void vSerializeWord(CArchive& ar, short& n) {
  if (ar.IsStoring()) {
    ar << static_cast<WORD>(n);
  } else {
    WORD w = 0;
    ar >> w;
    n = static_cast<short>(w);
  }
}

void vSerializeInt(CArchive& ar, int& n) {
  if (ar.IsStoring())
    ar << n;
  else
    ar >> n;
}

}  // namespace

void CDocSettingsSection::vSerializeSettings(CArchive& ar) {
  try {
    vRunSettingsSection(ar);
  } catch (const CException&) {
    throw;
  } catch (const std::exception& e) {
    throw CArchiveException(CArchiveException::genericException, CString(e.what()),
                            ar.GetFile() ? ar.GetFile()->GetFilePath() : CString());
  } catch (...) {
    throw CArchiveException(CArchiveException::genericException, "unknown error in the settings section",
                            ar.GetFile() ? ar.GetFile()->GetFilePath() : CString());
  }
}

void CDocSettingsSection::vRunSettingsSection(CArchive& ar) {
  auto* pPrint = pDocService<CRDocPrintRecordServices>();
  auto* pRecords = pDocService<CRDocDesignRecordServices>();
  auto* pFormats = pDocService<CRDocMarkFormatServices>();
  const bool bLoading = ar.IsLoading();
  const int v = ar.nGetVersion();
  CRProjectData& d = *m_pData;
  const TempRecord pWallMacro = pMakeTemp("CRWallMacroDlg");
  const TempRecord pPlaneMacro = pMakeTemp("CRPlaneMacroDlg");
  const TempRecord pTrussMacro = pMakeTemp("CRTrussMacroDlg");

  if (v >= kVerDesignCodeFirst) vSerializeWord(ar, m_nDesignCode);
  m_WallTypes.Serialize(ar);
  if (CObArray* pWallTypes = m_WallTypes.pGetObArray())
    for (int i = pWallTypes->GetSize() - 1; i >= 0; --i)
      if (!pWallTypes->GetAt(i)) pWallTypes->RemoveAt(i);
  m_PickMode.Serialize(ar);
  m_SnapMode.Serialize(ar);

  // The display settings and current layer of the first window; a document
  // without a window writes a new record, or reads one and drops it.
  CObject* pFrameShowMode = nullptr;
  int* pFrameLayer = nullptr;
  vGetDocFrameSettings(Doc(), &pFrameShowMode, &pFrameLayer);
  TempRecord pNoFrameShowMode;
  if (!pFrameShowMode) {
    pNoFrameShowMode = pMakeTemp("CRShowMode");
    pFrameShowMode = pNoFrameShowMode.get();
  }
  pFrameShowMode->Serialize(ar);
  if (v >= 324) {
    int nLayer = pFrameLayer ? *pFrameLayer : 0;
    vSerializeInt(ar, nLayer);
    if (bLoading && pFrameLayer) *pFrameLayer = nLayer;
  }

  d.m_Formats.Serialize(ar);
  d.m_Common.Serialize(ar);
  if (!d.m_Common.sGetString(kCommonTextLogoName).IsEmpty() && pPrint)
    pPrint->vSetLogoName(Doc(), d.m_Common.sGetString(kCommonTextLogoName));
  pWallMacro->Serialize(ar);
  pPlaneMacro->Serialize(ar);
  pTrussMacro->Serialize(ar);  // the truss macros store nothing while m_bViewerPackage is set
  d.m_Print.Serialize(ar);
  d.m_DeadLoad.Serialize(ar);
  d.m_LiveLoad.Serialize(ar);
  if (v >= kVerDesignSettings) {
    d.m_Bracing.Serialize(ar);
    d.m_Dimensions.Serialize(ar);
  }
  if (bLoading && v < kVerDesignCodeFirst && pRecords) pRecords->vDimensionsCodeDefaults(Doc());
  if (v >= 126 && v < kVerDesignCodeFirst) vSerializeWord(ar, m_nDesignCode);
  if (!bLoading || v >= 137)
    vSerializeWord(ar, m_nDisplayFactor);
  else
    m_nDisplayFactor = 1000;
  if (v >= 138) {
    d.m_QuoTrusses.Serialize(ar);
    d.m_QuoRoofs.Serialize(ar);
  }
  if (v >= kVerUnitsGirdersWallLayers) d.m_Unit.Serialize(ar);
  if (v >= 156 && m_nDesignCode == 3) m_WindCalc.Serialize(ar);
  if (v >= kVerObjectLayer) d.m_Layers.Serialize(ar);
  if (bLoading && pFormats) pFormats->vFormatsAfterRead(Doc(), ar);
  d.m_Common.vUpdateOldSettings(ar);
  if (v >= kVerBraceSettings) d.m_BraceSettings.Serialize(ar);
  d.m_LineTypes.Serialize(ar);
  if (pPrint) pPrint->vSetPricingLinks(Doc());
  if (v >= kVerProjectPricing) d.m_Pricing.Serialize(ar);
  if (v >= 263) d.m_DocDetail.Serialize(ar);
  // The conversions of older files below change only a document being read:
  // saving in an older format leaves the document as it is.
  if (v >= 264)
    d.m_LayoutGrid.Serialize(ar);
  else if (bLoading)
    d.m_LayoutGrid.vSetSpacing(d.m_Common.dGetDouble(kCommonRealTrussSpacing),
                               d.m_Common.dGetDouble(kCommonRealTrussSpacing));
  if (bLoading && v < kVerJoistSpacing && m_nDesignCode == 4 && pFormats) pFormats->vSetFormatText(Doc(), 2, 2, "ZB%");
  if (v >= kVerModuleLines) d.m_ModuleLineSettings.Serialize(ar);
  if (v >= kVerNotesInSettings) d.m_Notes.Serialize(ar);
  if (v >= kVerHoistLoadLines) d.m_HoistLineSettings.Serialize(ar);
  if (v >= 328) d.m_RoofSectionSettings.Serialize(ar);
  if (v >= kVerRovingLines) d.m_RovingLineSettings.Serialize(ar);
  if (v >= 388) {
    int clr = static_cast<int>(m_clrTexture1);
    vSerializeInt(ar, clr);
    m_clrTexture1 = static_cast<COLORREF>(clr);
  }
  if (v >= 394) {
    int clr = static_cast<int>(m_clrTexture2);
    vSerializeInt(ar, clr);
    m_clrTexture2 = static_cast<COLORREF>(clr);
  }
  if (v >= 398) {
    m_asDrawPageTexts.Serialize(ar);
    vSerializeInt(ar, m_nDrawPageMode);
  }
  if (v >= kVerSteelBeamPlate)
    d.m_SteelBeamPlate.Serialize(ar);
  else if (bLoading && m_nDesignCode == 3)
    if (auto* pTrusses = pDocService<CRDocTrussServices>()) pTrusses->vSetSteelBeamPlateUsed(Doc());
  if (v >= kVerBattens) {
    for (CRRecordSlot& batten : d.m_Battens) batten.Serialize(ar);
  } else if (bLoading) {
    if (auto* pBracingRecords = pDocService<CRDocBracingRecordServices>())
      for (int i = 0; i < 4; ++i) pBracingRecords->vBattenDefaults(Doc(), i);
  }
  if (v >= kVerPrintingTypesInSettings) d.m_PrintingTypes.Serialize(ar);
  if (v >= 455) {
    if (auto* p3D = pDocService<CRDoc3DObjectServices>()) p3D->vClearSettingsPoints(Doc());
    d.m_3DObjectSettings.Serialize(ar);
  }
  if (v >= kVerRimJoists) d.m_RimJoistSettings.Serialize(ar);
  if (v >= 461) d.m_PolygonSettings.Serialize(ar);
}
