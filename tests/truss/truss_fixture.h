// What the truss tests share: the library installed once, a document for
// each test (never made current: the trusses know their project), trusses
// made for it, and the truss section written and read at a chosen file
// version.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/exchange_provides.h"
#include "platform/resources.h"
#include "support/archive_io.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "wiring/install_model.h"

namespace trusstest {

using Bytes = std::vector<BYTE>;

// Stand-ins for the subsystems above the truss. Each answers as the truss
// does without that subsystem; a test derives one, overrides what it serves
// and installs it for its scope (TRServiceScope).

// The project's truss-mark formats with twenty sub-types per main type (the
// ply thickness as the formats give it).
class CTestTrussFormats : public CRMarkFormatsForTrusses {
 public:
  bool bKindOfTypeIndex(CVogDoc*, int nIndex, short& nMain, short& nSub) override {
    nMain = static_cast<short>(nIndex / 20);
    nSub = static_cast<short>(nIndex % 20);
    return true;
  }
  int nTypeIndexOfKind(CVogDoc*, short nMain, short nSub) override { return nMain * 20 + nSub; }
};

class CTestTrussMarks : public CRTrussMarkServices {
 public:
  void vGroupmarkDrop(CObject&, CRTruss&) override {}
  void vSetupQuantitiesByMark(CVogDoc&) override {}
  bool bFormatShowsLabel(CVogDoc*, short, short) override { return false; }
  bool bFormatColour(CVogDoc*, short, short, COLORREF&) override { return false; }
  void vAddFormatsPlanPrint(CVogDoc*, CRPlanFingerprint&) override {}
};

// The design records: none to read or change.
class CTestTrussRecords : public CRTrussRecordServices {
 public:
  void vAssignDesignRecord(CObject&, const CObject&) override {}
  void vSetDimensionValue(CObject&, int, int) override {}
  int nGetDimensionValue(const CObject&, int) override { return 0; }
  int nGetMaxDimensionValue(const CObject&, int) override { return 0; }
  void vClearDimensionText(CObject&, int) override {}
  bool bGetRecordField(const CObject&, int, int, double&) override { return false; }
  void vSetRecordField(CObject&, int, int, double) override {}
  void vSetDefaultForm(CObject&, bool) override {}
};

class CTestTrussLoads : public CRTrussLoadServices {
 public:
  void vGetReceivers(const CRTruss&, CObArray&) override {}
  bool bLoadLineApex(CVogDoc&, const CRTruss&, CGPoint&, double&, double&) override { return false; }
  bool bNearestWallHeight(CVogDoc&, const CRTruss&, double&) override { return false; }
  void vMetalWorkItems(const CRTruss&, CObArray&) override {}
  bool bMetalWorkFindNearest(const CObject&, const CRTruss&, const CGPoint&, double&, int&) override { return false; }
  bool bTakesRovingLoads(const CRTruss&) override { return false; }
  CObject* pNewRovingLoadLine(CRTruss&, const CGPointArray&, const CGLine&) override { return nullptr; }
  void vGetSupportPositions(const CRTruss&, int, std::vector<CRSupportPos>&) override {}
  void vGetLoadMarkers(const CRTruss&, std::vector<CRLoadMarker>&) override {}
  bool bGetEndPiece(const CRTruss&, int, CGPoint[4]) override { return false; }
  void vDrawLoadAreasOver(CVogDoc&, const CRTruss&, CDC*, CRDrawContext&) override {}
};

class CTestTrussExchange : public CRTrussExchangeServices {
 public:
  void vReadExchange(CRTruss&, int) override {}
  void vGetChordOutlines(const CRTruss&, CVogDoc*, int, std::vector<CGPointArray>&) override {}
  void vGetChordRects(const CRTruss&, CVogDoc*, int, std::vector<CGPointArray>&) override {}
  void vGetPanelBoxes(const CRTruss&, CVogDoc*, std::vector<CRSideBox>&) override {}
  void vGetChordTopEdges(const CRTruss&, std::vector<CGLine>&) override {}
  bool bGetKbwOrigin(const CRTruss&, int, int, CGPoint&) override { return false; }
  bool bGetSupportJointAt(const CRTruss&, CVogDoc*, int, CGPoint&) override { return false; }
  bool bGetOuterEnd(const CRTruss&, int, CGPoint&) override { return false; }
  bool bCountInPlan(const CRTruss& truss) override { return truss.bInPlan(); }
  void vDrawJoints(const CRTruss&, CDC*, CRDrawContext&, short) override {}
};

class TrussEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!pszGetCatalogueText(62433)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
    // Projects hold wall and roof records too.
    vInstallModel();  // the model libraries, the records and the document's services
    static CTestTrussFormats s_formats;
    TRService<CRTrussFormatServices>::Set(&s_formats);
  }
};

class TrussTest : public ::testing::Test {
 protected:
  TrussTest() : m_pDoc(std::make_unique<CVogDoc>()) {}

  CVogDoc& Doc() { return *m_pDoc; }
  CRTrussAr& Trusses() { return *m_pDoc->pGetTrussAr(); }

  // A truss of the kind made for the document and added to its truss array.
  CRTruss* Add(short nMain, short nSub, const CString& sMark, CGPoint a = {0, 0}, CGPoint b = {6000, 0}) {
    auto* p = new CRTruss(m_pDoc.get(), CRTrussKind(nMain, nSub));
    p->iSetMark(sMark);
    p->m_pntEnd[0] = a;
    p->m_pntEnd[1] = b;
    Trusses().Add(p);
    return p;
  }

  // A one-ply truss 45 wide centred on its line, added like Add.
  CRTruss* AddCentred(short nMain, short nSub, const CString& sMark, CGPoint a, CGPoint b) {
    CRTruss* t = Add(nMain, nSub, sMark, a, b);
    t->m_nPlies = 1;
    t->m_dPlyThickness = 45;
    t->m_nRefLine = 1;
    t->m_dRefOffset = 0;
    return t;
  }

  // The truss array of the document written at a file version.
  Bytes Store(CVogDoc& doc, short nVersion) {
    return StoreWith(doc, nVersion, [&](CArchive& ar) { doc.pGetTrussAr()->Serialize(ar); });
  }
  // Read into a fresh document.
  std::unique_ptr<CVogDoc> Load(short nVersion, const Bytes& bytes) {
    auto pDoc = std::make_unique<CVogDoc>();
    vCopyCommon(*pDoc);
    LoadWith(*pDoc, nVersion, bytes, [&](CArchive& ar) { pDoc->pGetTrussAr()->Serialize(ar); });
    return pDoc;
  }
  // The settings the truss records depend on travel with the document.
  void vCopyCommon(CVogDoc& to) {
    for (int n : {100, 254}) to.vSetCommonShort(n, m_pDoc->nGetCommonShort(n));
  }

  std::unique_ptr<CVogDoc> m_pDoc;
};

}  // namespace trusstest
