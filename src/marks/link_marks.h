// Linking the trusses that share a mark: the trusses of a mark that cannot
// share one design are split into variants, each named by the mark and a
// suffix letter (its design name), kept in the document's CRTrussLinks.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

class CObArray;
class CRTruss;
class CRTrussLinks;
class CVogDoc;

// What linking reads and sets on a truss beyond its mark, plies and kind.
class CRLinkInputs {
 public:
  virtual ~CRLinkInputs() = default;
  // The two trusses may share one design.
  virtual bool bSameDesign(CVogDoc& doc, const CRTruss& representative, const CRTruss& truss) = 0;
  virtual int nGetLinkID(const CRTruss& truss) = 0;
  // Stores the ID; true when a designed truss (its design asked for again)
  // had another non-zero ID.
  virtual bool bSetLinkID(CRTruss& truss, int nID) = 0;
  virtual int nGetLinkClass(const CRTruss& truss) = 0;
};

// What the trusses themselves keep: the link ID (0 = none) and the link
// class saved with each truss, and whether two trusses stand in the same load
// context so that they may share one design.
class CRModelLinkInputs : public CRLinkInputs {
 public:
  bool bSameDesign(CVogDoc& doc, const CRTruss& representative, const CRTruss& truss) override;
  int nGetLinkID(const CRTruss& truss) override;
  // Reports a change only for a designed truss whose exchange file asks for
  // its design to be made again ("Regen" above 0).
  bool bSetLinkID(CRTruss& truss, int nID) override;
  int nGetLinkClass(const CRTruss& truss) override;
};

// The variants of one mark among all marks of the document; marks whose
// designs changed identity are appended to the redesign list once.
void vLinkMark(CVogDoc& doc, CRTrussLinks& links, CRLinkInputs& inputs, const CStringArray& allMarks,
               const CString& sMark, const CObArray& trusses, CStringArray& redesign);
// Every mark linked anew (with linking on, common setting 100), design names
// rewritten, designs of marks whose variant count changed invalidated, and
// section "Link" of the project's "general.kbi" written. The marks whose
// designs must be made again are appended to the list.
void vRebuildLinks(CVogDoc& doc, CRTrussLinks& links, CRLinkInputs& inputs, CStringArray& redesign);
// The document's own links rebuilt from the trusses' data; with test flag 42
// a designed truss whose mark changed its number of variants is reported.
// Then the user is asked about the marks whose designs changed identity.
void vRebuildTrussLinks(CVogDoc& doc);
// The variants of one mark built again (with linking on, common setting 100),
// among all marks of the document; the trusses' design names follow. Nothing
// else of a rebuild: no other mark, no "Link" section, no question.
void vRebuildMark(CVogDoc& doc, const CString& sMark);
// Asks (Yes/No) whether the marks' trusses are designed again; Yes selects
// them and posts the command that sends the selected trusses' marks to the
// design program. Nothing for an empty list.
void vAskRedesign(CVogDoc& doc, const CStringArray& redesign);

// One truss per variant of the truss's mark (the truss itself for its own);
// the truss alone without variants.
void vGetVariantTrusses(CVogDoc& doc, const CRTrussLinks& links, CRTruss& truss, CObArray& out, bool bSelectedOnly);
// The exchange files of every variant of the truss's mark exchanged (the
// truss's own among them), so that a changed mark leaves no variant with a
// stale file: the writer of all variants that every command sending trusses to
// the design program uses. Only selected trusses when nParts holds
// kKbiPartsSelectedOnly; nothing for a null truss.
void vWriteFiles(CVogDoc& doc, CRTruss* pTruss, bool bWrite, int nParts, bool bNoApply);
// The distinct design names of the trusses of the truss's mark, or the mark alone.
void vGetDesignNames(CVogDoc& doc, const CRTruss& truss, CStringArray& names);
// Section "Link": per mark its sorted design names, joined by ",".
void vWriteLinkSection(CVogDoc& doc);
