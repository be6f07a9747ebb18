#include "wiring/records_plan.h"

#include "annotation/groupmark.h"
#include "annotation/help_geometry.h"
#include "annotation/module_line.h"
#include "annotation/roof_section.h"
#include "dialogs/records/pieces.h"
#include "dialogs/records/truss_macro_values.h"
#include "document/doc_services.h"
#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "opengl/detail_3d.h"
#include "platform/service.h"
#include "printing/quote/quote_export.h"
#include "printing/quote/quote_writer.h"
#include "printing/records/detail.h"
#include "printing/records/pdf_output.h"
#include "printing/records/pricing.h"
#include "printing/records/print_records.h"
#include "printing/records/quotation.h"
#include "printing/records/truss_print_data.h"
#include "roof/plane_macro.h"
#include "services/records/notes.h"
#include "services/records/sign_block.h"
#include "truss/truss.h"
#include "util/log.h"
#include "views/records/bookmark.h"
#include "walls/opening.h"
#include "walls/wizard_macros.h"

namespace {

// ------------------------------------------------------------ print record

CRPrint* pPrintOf(const CVogDoc& doc) { return doc.m_pData->m_Print.pAs<CRPrint>(); }

// The print set-up (CRPrint) and the pricing defaults, as the document asks
// for them while it reads, writes, packs and prints a project.
class CRPrintRecordForDocument : public CRDocPrintRecordServices {
 public:
  CString sGetLogoName(CVogDoc& doc) override {
    const CRPrint* p = pPrintOf(doc);
    return p ? p->sGetLogoFile() : CString();
  }
  void vSetLogoName(CVogDoc& doc, const CString& sName) override {
    if (CRPrint* p = pPrintOf(doc)) p->vSetLogoFile(sName);
  }
  bool bGetPrintScale(CVogDoc& doc, bool& bAuto, double& dScale) override {
    const CRPrint* p = pPrintOf(doc);
    if (!p) return false;
    bAuto = p->m_bAutoScale != 0;
    // Once the automatic search found a scale, that one is the set-up's scale.
    dScale = p->dGetScale();
    return true;
  }
  void vSetFoundPrintScale(CVogDoc& doc, double dScale) override {
    if (CRPrint* p = pPrintOf(doc)) {
      p->m_dAutoScale = dScale;
      p->m_bAutoScaleFound = 1;
    }
  }
  void vFixOldPrintRecord(CVogDoc& doc) override {
    // A template older than the automatic-scaling switch: the new project scales automatically.
    if (CRPrint* p = pPrintOf(doc); p && p->m_bNewDocAutoScale) p->m_bAutoScale = 1;
  }
  CString sGetPrintLanguage(const CVogDoc& doc) override {
    // The set-up's print key is the language code.
    const CRPrint* p = pPrintOf(doc);
    return p ? p->sGetPrintKey() : CString();
  }
  void vCollectPrintFiles(CVogDoc& doc, CStringArray& names) override {
    const CRPrint* p = pPrintOf(doc);
    if (!p) return;
    names.Add(p->sGetFrameFile(0));
    names.Add(p->sGetFrameFile(2));
    names.Add(p->sGetLogoFile());
    names.Add(doc.sGetLanguageFilePath());
  }
  void vSetPricingLinks(CVogDoc& doc) override {
    // The legacy entries of version-380 tables belong to the floor-truss
    // settings, which keep none of them: the table reads past them. No link
    // of another project's reading stays behind.
    if (CRPricingTable* p = doc.pGetPricing()) p->vSetLinks(nullptr, nullptr);
  }
  void vNewDocumentDefaults(CVogDoc& doc) override {
    if (CRPricingTable* p = doc.pGetPricing()) p->vReadDefaults();
  }
};

// ------------------------------------------------------------ layer copies

// The page details and the whole-document detail keep layer tables of their own.
class CRDetailsForDocument : public CRDocDetailServices {
 public:
  void vCollectDetailLayerCopies(CVogDoc& doc, std::vector<CRLayerCopy>& copies) override {
    for (int i = 0; i < doc.m_Details.GetSize(); ++i)
      if (CRDetail* p = doc.m_Details.GetAt(i)) copies.push_back({&p->m_Layers, &p->m_nCurrentLayer});
    if (CRDocAsDetail* p = doc.pGetDocAsDetail()) copies.push_back({&p->m_Layers, &p->m_nCurrentLayer});
  }
  bool bGetDetailRect(CRDetail* pDetail, CRect& rect) override {
    if (!pDetail) return false;
    rect = pDetail->vGetScaledRect();
    return true;
  }
  void vDrawDetail(CRDetail* pDetail, CDC* pDC, CRDrawContext* pCtx, short) override {
    if (pDetail) pDetail->vDraw(pDC, pCtx);
  }
};

// The 3-D view's saved views keep layer tables of their own.
class CRBookmarksForDocument : public CRDoc3DViewServices {
 public:
  void vCollectBookmarkLayerCopies(CVogDoc& doc, std::vector<CRLayerCopy>& copies) override {
    if (CRBookmarkAr* pBookmarks = doc.pGetBookmarkAr())
      for (int i = 0; i < pBookmarks->GetSize(); ++i)
        if (CRBookmark* p = pBookmarks->pGetAt(i)) copies.push_back({&p->m_Layers, &p->m_nCurrentLayer});
  }
};

// The printouts' PDF names, as the document builds PDF paths.
class CRPdfNamesForDocument : public CRDocPrintingServices {
 public:
  CString sGetPrintoutFileName(const CVogDoc& doc, int nPrintingType, int nNumber) override {
    return sGetPdfName(doc, nPrintingType, false, false, CString(), nNumber);
  }
  // Before a save with the automatic export: the designed trusses' quote and
  // the pieces flag, so the design program reads the project as saved.
  void vExportQuotation(CVogDoc& doc) override {
    CObArray trusses;
    if (const CRTrussAr* pAll = doc.pGetAllTrusses())
      for (CObject* p : *pAll)
        if (auto* t = static_cast<CRTruss*>(p); t && t->bHasDesignStatus()) trusses.Add(t);
    // Quantities the design program was not told yet are offered first, so
    // that the quote it reads and its own designs agree.
    if (auto* pNames = TRService<CRQuoteNameMapShell>::Get()) bOfferNameUpdate(doc, trusses, *pNames);
    CRQuoteWriter writer(doc);
    if (!writer.bWrite(trusses)) vWriteLog(kLogLevelMiddle, "\tQuotation not exported: " + writer.sGetError() + "\n");
    const CRPieceAr* pPieces = doc.pGetPieceAr();
    writer.vWritePiecesFlag(pPieces && pPieces->GetSize() > 0);
  }
};

class CRPiecesForDocument : public CRDocPieceServices {
 public:
  void vWritePiecesKbi(CVogDoc& doc, const CString& sPath) override { vWriteProjectPiecesKbi(doc, sPath); }
};

}  // namespace

void vInstallRecordsPlan() {
  // The records register their classes themselves; naming them makes their
  // libraries part of the program.
  (void)PlanRecordClasses();
  // The truss-macro values of the settings section, stored under the dialog's name.
  CRRecordFactory::vRegister("CRTrussMacroDlg", []() -> CObject* { return new CRTrussMacroValues; });
  ProvideService<CRDocPrintRecordServices, CRPrintRecordForDocument>();
  ProvideService<CRDocPrintingServices, CRPdfNamesForDocument>();
  ProvideService<CRDocDetailServices, CRDetailsForDocument>();
  ProvideService<CRDoc3DViewServices, CRBookmarksForDocument>();
  ProvideService<CRDocPieceServices, CRPiecesForDocument>();
}

std::vector<const CRuntimeClass*> PlanRecordClasses() {
  return {
      // Plane macros.
      RUNTIME_CLASS(CRPlaneMacroBas),
      RUNTIME_CLASS(CRPlaneMDummy),
      RUNTIME_CLASS(CRPlaneMacro1),
      RUNTIME_CLASS(CRPlaneMacro1A),
      RUNTIME_CLASS(CRPlaneMacro1B),
      RUNTIME_CLASS(CRPlaneMacro1C),
      RUNTIME_CLASS(CRPlaneMacro2),
      RUNTIME_CLASS(CRPlaneMacro2A),
      RUNTIME_CLASS(CRPlaneMacro2B),
      RUNTIME_CLASS(CRPlaneMacro2C),
      RUNTIME_CLASS(CRPlaneMacro3),
      RUNTIME_CLASS(CRPlaneMacro3A),
      RUNTIME_CLASS(CRPlaneMacro3B),
      RUNTIME_CLASS(CRPlaneMacro3C),
      RUNTIME_CLASS(CRPlaneMacro5),
      RUNTIME_CLASS(CRPlaneMacro5A),
      RUNTIME_CLASS(CRPlaneMacro5B),
      RUNTIME_CLASS(CRPlaneMacro5C),
      RUNTIME_CLASS(CRPlaneMacro6A),
      RUNTIME_CLASS(CRPlaneMacro6B),
      RUNTIME_CLASS(CRPlaneMacro6C),
      // Openings and the wizards' wall macros.
      RUNTIME_CLASS(CROpening),
      RUNTIME_CLASS(CRFloorOpening),
      RUNTIME_CLASS(CROpeningWallMacro),
      RUNTIME_CLASS(CRDormerWallMacro),
      // Annotations.
      RUNTIME_CLASS(CRHelpLine),
      RUNTIME_CLASS(CRSpaceLine),
      RUNTIME_CLASS(CRHelpCircle),
      RUNTIME_CLASS(CRHelpLineAr),
      RUNTIME_CLASS(CRSpaceAr),
      RUNTIME_CLASS(CRGroupmark),
      RUNTIME_CLASS(CRModuleLine),
      RUNTIME_CLASS(CRModuleLineSettings),
      RUNTIME_CLASS(CRRoofSection),
      RUNTIME_CLASS(CRRoofSectionSettings),
      // The document's records.
      RUNTIME_CLASS(CRPrint),
      RUNTIME_CLASS(CRPrintSettings),
      RUNTIME_CLASS(CRPrintingTypeAr),
      RUNTIME_CLASS(CRPrintTrussData),
      RUNTIME_CLASS(CRDetail),
      RUNTIME_CLASS(CRDocAsDetail),
      RUNTIME_CLASS(CR3dDetail),
      RUNTIME_CLASS(CRPricingTable),
      RUNTIME_CLASS(CRQuoRoof),
      RUNTIME_CLASS(CRQuoRoofAr),
      RUNTIME_CLASS(CRQuoTruss),
      RUNTIME_CLASS(CRQuoTrussAr),
      RUNTIME_CLASS(CRBookmark),
      RUNTIME_CLASS(CRBookmarkAr),
      RUNTIME_CLASS(CRSepPiece),
      RUNTIME_CLASS(CRPieceAr),
      RUNTIME_CLASS(CRNotesAr),
      RUNTIME_CLASS(CRSignBlock),
  };
}
