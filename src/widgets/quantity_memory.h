// Remembers, per truss mark, the quantity last handed to the design program,
// finds the marks whose quantity has changed since, and sends those again.
// One memory belongs to each open project; it is not saved with it.
//
// The trusses belong to the truss library above this one: the memory sees
// them through CRQuantityLink, which the truss lists provide and the
// composition root installs. Until then no truss is found and nothing is sent.
#pragma once

#include <map>
#include <vector>

#include "platform/collections.h"
#include "platform/service.h"
#include "platform/tstring.h"

class CDocument;
class CObject;

inline constexpr UINT kIdsSendChangedQuantities = 64724;
// The design program's command that takes a list of marks to design again.
inline constexpr int kKbwCmdDesignMarks = 14;

class CRQuantityLink {
 public:
  static constexpr const char* kServiceName = "quantity memory <- truss lists";
  virtual ~CRQuantityLink() = default;
  // The truss's mark and its quantity (CRTruss::nGetQuantity with its flag set).
  virtual CString sGetMark(CObject* pTruss) = 0;
  virtual int nGetQuantity(CObject* pTruss) = 0;
  // Whether its design status was read from the design program.
  virtual bool bHasDesignStatus(CObject* pTruss) = 0;
  // The first truss of the document with the mark (pFindTrussByMark over pGetAllTrusses).
  virtual CObject* pFindTrussByMark(CDocument* pDoc, const CString& mark) = 0;
  // Writes the design exchange files of the truss's mark (CRTrussLinks::vWriteFiles).
  virtual void vWriteFiles(CDocument* pDoc, CObject* pTruss) = 0;
  // Sends a command to the design program when it runs (CMainFrame::vSendToKbw)
  // and brings its window to the front; false when it does not run.
  virtual bool bSendToKbw(int nCommand, const CString& text) = 0;
};

class CRQuantityMemory {
 public:
  explicit CRQuantityMemory(CDocument* pDoc) : m_pDoc(pDoc) {}

  // Stores the quantity of each distinct mark of the trusses (of the
  // document's first truss with that mark).
  void vRecordAll(const std::vector<CObject*>& trusses);
  void vRecord(CObject* pTruss);
  // Appends the marks of the trusses whose quantity differs from the stored
  // one (and the marks never stored), in the order of their first truss.
  void vGetChangedMarks(const std::vector<CObject*>& trusses, CStringArray& marks) const;
  // Writes the exchange files of the marks and sends them to the design program.
  void vSendChanged(const CStringArray& marks);
  static CString sTranslateMark(const CString& mark, const CStringArray& oldNames, const CStringArray& newNames);
  void vRenameMarks(const CStringArray& oldNames, const CStringArray& newNames);

  // The stored quantity text of a mark; false when it has none.
  bool bLookup(const CString& mark, CString& quantity) const;
  int nGetCount() const { return static_cast<int>(m_quantities.size()); }

 private:
  // The distinct marks of the trusses in their order.
  static std::vector<CString> Marks(const std::vector<CObject*>& trusses);

  CDocument* m_pDoc;
  std::map<CString, CString> m_quantities;
};
