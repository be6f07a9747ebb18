// The project document CVogDoc: every model object of one roof project, the
// project's settings records, the selection and the bookkeeping of the project
// file. CVogDoc is a facade over parts with one job each (below); the project
// data record CRProjectData is in document/project_data.h.
//
// Records whose classes live in the libraries above the document are held in
// CRRecordSlot members (document/record_slot.h) and reached through typed
// accessors that the owning library defines with IMPLEMENT_DOC_RECORD:
//
//   // walls/wall.cpp
//   IMPLEMENT_DOC_RECORD(CRWallAr, pGetWallAr, m_pData->m_Walls)
//
// Typed arrays of the framework (braces, openings, group marks, load areas ...)
// are held directly; the document owns the model objects and deletes them
// through their virtual destructors when its contents are cleared.
#pragma once

#include "document/design_files.h"
#include "document/doc_export.h"
#include "document/doc_frames.h"
#include "document/doc_new.h"
#include "document/doc_queries.h"
#include "document/doc_records.h"
#include "document/doc_state.h"
#include "document/doc_undo.h"
#include "document/draw_passes.h"
#include "document/life_cycle.h"
#include "document/object_section.h"
#include "document/object_services.h"
#include "document/object_sets.h"
#include "document/project_data.h"
#include "document/project_file.h"
#include "document/project_folders.h"
#include "document/project_texts.h"
#include "document/recalc.h"
#include "document/settings_section.h"
#include "document/truss_sets.h"
#include "document/viewer_package.h"

class CRObject;

// The object's own project (CRObject::pGetDoc) as the project document; null
// for an object made outside any project. The model asks this, never the
// current document: with two projects open the current one may be the other.
CVogDoc* pDocOf(const CRObject& obj);
// The project of the first model object of a list (the objects a dialog
// edits belong to one project); null for an empty list.
CVogDoc* pDocOfFirst(const CObArray& objects);

// Design codes the document itself knows by meaning.
inline constexpr int kDesignCodeRetired = 11;    // no longer offered: opened projects move on to
inline constexpr int kDesignCodeSuccessor = 12;  // this code
// The main frame's test flag that makes every opened project recalculate fully (kind 4).
inline constexpr int kTestFlagRecalcAfterOpen = 15;

// Whether the design statuses of an opened project need converting: common
// setting 191 is set, or the project folder has no "tmp" with an "FE*.DAT".
bool bDesignStatusesNeedConversion(const CVogDoc& doc);

// The project document: a facade over its parts, each with one job; a
// method's body is in the source named for its part. What stays here: the
// framework's overrides, construction and clearing, and the accessors that the
// libraries owning their records define.
class CVogDoc : public CDocument,
                public CDocRecords,
                public CDocQueries,
                public CDocObjectSets,
                public CDocObjectServices,
                public CDocTrussSets,
                public CDocDrawPasses,
                public CDocFrames,
                public CDocTexts,
                public CDocDesignFiles,
                public CDocFolders,
                public CDocRecalc,
                public CDocUndo,
                public CDocObjectSection,
                public CDocSettingsSection,
                public CDocFile,
                public CDocPackage,
                public CDocExport,
                public CDocNew,
                public CDocLifeCycle {
  DECLARE_DYNCREATE(CVogDoc)

 public:
  CVogDoc();
  ~CVogDoc() override;
  CVogDoc(const CVogDoc&) = delete;
  CVogDoc& operator=(const CVogDoc&) = delete;

  // Framework overrides, in the framework's slot order.
  void Serialize(CArchive& ar) override;
  void SetTitle(const CString& title) override;
  void SetPathName(const CString& path, bool bAddToMRU = true) override;
  bool IsModified() override;
  void SetModifiedFlag(bool bModified = true) override;
  void DeleteContents() override;

  // Marks the project changed (also for the autosave).
  void vSetChanged();
  CRProjectData* pGetData() { return m_pData; }
  CRMetalWorkData* pGetMetalWorkData();
  CRBattenData* pGetBattenData(int n);
  double dGetPrintValue();
  // The value set of plane macro n (0 to 14), created empty on first use;
  // null for a negative n (the roof library).
  CRDoubleAr* pGetPlaneMacroValues(int n);
  // The ladder of the truss's design name (the truss library).
  CRLadder* pGetLadder(const CRTruss* pTruss);
  // m_AllTrusses refilled with m_Trusses, then m_BasicTrusses; the truss
  // library's pGetAllTrusses answers it typed.
  CObArray* pRefillAllTrusses();
  CRTrussAr* pGetAllTrusses();
  void vReloadAllKbiData();
  // The records whose defaults depend on the document take them (a new
  // document, and a new project without a template).
  void vSetNewDocumentDefaults();
  void vAddToDrawList(CRObject* pObj, int nKind);

  using CDocObjectSets::vDeleteObjects;

 private:
  // Deletes the model objects the document owns; the background collections
  // only with bAll or a full save.
  // Clearing in the project's order: the model objects and drawing lists first,
  // then (after the macro dialogs stored their defaults) the remaining records.
  void vDeleteObjects(bool bAll);
  void vDeleteModelObjects(bool bAll);
  void vDeleteRecords();
};

// Defines a typed accessor of CVogDoc in the library that owns the record's
// class: the record object, or null while a placeholder stands in for it.
#define IMPLEMENT_DOC_RECORD(class_name, accessor, slot) \
  class_name* CDocRecords::accessor() { return (slot).pAs<class_name>(); }
