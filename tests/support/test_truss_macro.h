// A truss macro that fulfils the truss-macro contract, for the tests of the
// truss-macro dialog, the commands that lay macros and the project record
// (the program's own registry offers no macro): three value rows "Spacing",
// "Length" and "Extra" (a switch row), a stored record of its values, and
// trusses laid along the x axis from its floor area's base line or its
// surface's first outline corner, one per spacing.
#pragma once

#include <map>
#include <vector>

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "truss/truss.h"
#include "walls/macro_manager.h"
#include "walls/truss_macro_bas.h"

namespace testmacro {

// What the macros of a test did, shared by all of them.
struct CMacroLog {
  int nMade = 0;
  int nCancelled = 0;
  int nDeleted = 0;
  int nChosen = 0;
  std::vector<CRRoofSurface*> surfaces;
  std::vector<CRFloorArea> areas;
  // The stored values of each macro kind (the project's record of them).
  std::map<int, std::vector<double>> stored;
};

class CTestTrussMacro final : public CRTrussMacroBas {
 public:
  CTestTrussMacro(CVogDoc* pDoc, int nNameId, int nKind, int nSet, CMacroLog& log)
      : CRTrussMacroBas(pDoc, nKind, nSet, false, false), m_nNameId(nNameId), m_log(log) {
    m_sValueNames = "Spacing|Length|Extra";
    const auto it = log.stored.find(nKind);
    m_adValues = it != log.stored.end() ? it->second : std::vector<double>{600.0, 4000.0, -1.0};
    m_anValueIndexes = {1};
  }
  ~CTestTrussMacro() override { ++m_log.nDeleted; }

  int nGetNameId() const override { return m_nNameId; }
  bool bAcceptsSurface(const CRRoofSurface&) const override { return m_bAccept; }
  // Trusses of the length, one per spacing over the length, from the floor
  // area's line start (or the origin on a surface).
  int nCreate(CObject*) override {
    if (!m_pDoc || (!m_pSurface && !m_bHasFloorArea)) return 0;
    if (m_pSurface) m_log.surfaces.push_back(m_pSurface);
    if (m_bHasFloorArea) m_log.areas.push_back(m_FloorArea);
    const CGPoint start = m_bHasFloorArea ? m_FloorArea.m_line.m_pntStart : CGPoint();
    const double dSpacing = m_adValues[0];
    const int n = dSpacing > 0 ? static_cast<int>(m_nMake) : 0;
    for (int i = 0; i < n; ++i) {
      auto* t = new CRTruss(m_pDoc, CRTrussKind(0, 0));
      t->m_pntEnd[0] = start + CGPoint(i * dSpacing, 0);
      t->m_pntEnd[1] = start + CGPoint(i * dSpacing, m_adValues[1]);
      m_pDoc->pGetTrussAr()->Add(t);
      m_aCreated.Add(t);
    }
    m_log.nMade += n;
    return n;
  }
  void vSetDefaults(CVogDoc*) override { m_log.stored[nGetMacroNumber()] = m_adValues = {600.0, 4000.0, -1.0}; }
  void vSetStoredValue(double d) override { m_adValues[0] = d; }
  bool bValidValues(const std::vector<double>& values, int) const override { return !values.empty() && values[0] > 0; }
  void vOnCancel() override { ++m_log.nCancelled; }
  void vOnChosen() override { ++m_log.nChosen; }
  bool bExcluded() const override { return m_bExcluded; }
  bool bHasStateRows() const override { return true; }
  bool bIsSwitchRow(int nRow, int) const override { return nRow == 3; }
  void vSetSwitch(int nRow, int, int nState) override { m_switches[nRow] = nState; }
  int nGetSwitch(int nRow, int) const override {
    const auto it = m_switches.find(nRow);
    return it == m_switches.end() ? 0 : it->second;
  }
  int nGetPointCount() const override { return m_nPoints; }
  // The record of a project: the three values of its kind.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      for (double d : m_adValues) ar << d;
    } else {
      for (double& d : m_adValues) ar >> d;
      m_log.stored[nGetMacroNumber()] = m_adValues;
    }
  }

  bool m_bAccept = true;
  bool m_bExcluded = false;
  int m_nMake = 2;
  int m_nPoints = 0;
  std::map<int, int> m_switches;

 private:
  int m_nNameId;
  CMacroLog& m_log;
};

// The application's registry for one test: the given macros (name id, kind,
// set, excluded) in the standalone (100), floor (6), beam (8) and stored
// (101) lists; installed while the object lives.
class CTestMacroRegistry final : public CRMacroManagerServices {
 public:
  struct CEntry {
    int nNameId;
    int nKind;
    bool bExcluded;
  };
  CTestMacroRegistry(CMacroLog& log, std::vector<CEntry> entries)
      : m_pPrevious(TRService<CRMacroManagerServices>::Set(this)) {
    std::vector<CRTrussMacroEntry> catalogue;
    for (const CEntry& e : entries)
      catalogue.push_back({[e, &log](CVogDoc* pDoc) -> CRTrussMacroBas* {
                             auto* p = new CTestTrussMacro(pDoc, e.nNameId, e.nKind, 1, log);
                             p->m_bExcluded = e.bExcluded;
                             return p;
                           },
                           {100, 6, 8, 101}});
    m_manager.vSetCatalogue(std::move(catalogue));
  }
  ~CTestMacroRegistry() override { TRService<CRMacroManagerServices>::Set(m_pPrevious); }
  CTestMacroRegistry(const CTestMacroRegistry&) = delete;
  CTestMacroRegistry& operator=(const CTestMacroRegistry&) = delete;
  CRMacroManager* pGetMacroManager() override { return &m_manager; }

  CRMacroManager m_manager;

 private:
  CRMacroManagerServices* m_pPrevious;
};

}  // namespace testmacro
