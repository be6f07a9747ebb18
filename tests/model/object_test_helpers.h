// Helpers of the object-base, reference and selection tests: archives in
// memory under a chosen file version, a project document with object arrays
// reached through the document link, and model objects that report any class
// name and record what is done to them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/document_link.h"
#include "model/meas_obj.h"
#include "model/object.h"
#include "platform/archive.h"
#include "platform/collections.h"
#include "platform/document.h"
#include "platform/file.h"
#include "support/archive_io.h"
#include "util/host.h"

namespace objtest {

// A document whose arrays the model reaches through the document link while
// the fixture lives. It is never the current document (there is none): the
// model finds it through its objects and its callers only. Archives made by
// StoreAt/LoadAt belong to it.
class CTestProject : public CRDocumentLink {
 public:
  CTestProject() {
    m_pPrevious = TRService<CRDocumentLink>::Set(this);
    m_pPreviousServices = TRService<CRDocServices>::Set(&m_services);
  }
  ~CTestProject() override {
    TRService<CRDocServices>::Set(m_pPreviousServices);
    TRService<CRDocumentLink>::Set(m_pPrevious);
  }
  CTestProject(const CTestProject&) = delete;
  CTestProject& operator=(const CTestProject&) = delete;

  CObArray* pGetArray(CDocument* pDoc, ERDocArray eArray) const override {
    if (pDoc != &m_doc) return nullptr;
    return &m_arrays[eArray];
  }
  CObArray& rArray(ERDocArray eArray) { return m_arrays[eArray]; }

  std::vector<BYTE> StoreAt(short nVersion, const std::function<void(CArchive&)>& write) {
    return StoreWith(m_doc, nVersion, write);
  }
  void LoadAt(short nVersion, std::vector<BYTE> bytes, const std::function<void(CArchive&)>& read) {
    LoadWith(m_doc, nVersion, std::move(bytes), read);
  }

  CDocument m_doc;

 private:
  mutable std::map<ERDocArray, CObArray> m_arrays;
  CRDefaultDocServices m_services;  // without a current document
  CRDocumentLink* m_pPrevious = nullptr;
  CRDocServices* m_pPreviousServices = nullptr;
};

// How often a text occurs in stored bytes (class names in class records).
inline int nCountText(const std::vector<BYTE>& bytes, const std::string& text) {
  const std::string s(bytes.begin(), bytes.end());
  int n = 0;
  for (size_t pos = s.find(text); pos != std::string::npos; pos = s.find(text, pos + 1)) ++n;
  return n;
}

// A measurable object that reports the class name it was given and logs the
// calls it receives; its points are (10 * i, i, 0).
class CTestObj : public CRMeasObj {
 public:
  explicit CTestObj(const char* pszClassName = "CTestObj", std::vector<std::string>* pLog = nullptr)
      : m_rc{pszClassName, static_cast<int>(sizeof(CTestObj)), kNoSchema, nullptr, &CObject::GetThisClass},
        m_pLog(pLog) {}
  const CRuntimeClass* GetRuntimeClass() const override { return &m_rc; }

  void vBeginMove() override { vLog("BeginMove"); }
  void vEndMove() override { vLog("EndMove"); }
  void vMove(double dx, double dy) override { vLog("Move " + std::to_string(int(dx)) + "," + std::to_string(int(dy))); }
  void vMoveDir(double, double) override { vLog("MoveDir"); }
  void vMovePnt(int nPnt, double dx, double dy) override {
    vLog("MovePnt " + std::to_string(nPnt) + " " + std::to_string(int(dx)) + "," + std::to_string(int(dy)));
  }
  void vBeginRotate() override { vLog("BeginRotate"); }
  void vEndRotate() override { vLog("EndRotate"); }
  void vRotate(const CGPoint&, double) override { vLog("Rotate"); }
  void vRotatePnt(int nPnt, const CGPoint&, double) override { vLog("RotatePnt " + std::to_string(nPnt)); }
  void vUpdate() override { vLog("Update"); }
  void vDraw(CDC*, CRDrawContext*, short nMode, int) override { vLog("Draw " + std::to_string(nMode)); }
  void vGetPnt(int nPnt, CGPoint& pnt) const override { pnt = CGPoint(10.0 * nPnt, nPnt, 0.0); }
  void vFilterSel(UINT, CRSelAr* pSel) override;
  bool bUses(CObject* pObj) const override { return pObj == m_pUsed; }
  bool bAllowCommand(UINT nCmd) const override { return nCmd == m_nAllowed; }

  std::string m_sName;
  CObject* m_pUsed = nullptr;
  UINT m_nAllowed = 0;             // the one command the object allows
  bool m_bLeaveSelection = false;  // vFilterSel takes the object out of the selection

 private:
  void vLog(const std::string& s) {
    if (m_pLog) m_pLog->push_back((m_sName.empty() ? std::string() : m_sName + ":") + s);
  }

  CRuntimeClass m_rc;
  std::vector<std::string>* m_pLog;
};

inline void CTestObj::vFilterSel(UINT, CRSelAr* pSel) {
  vLog("FilterSel");
  if (m_bLeaveSelection) pSel->vRemoveAt(nFindPtr(*pSel, this));
}

}  // namespace objtest
