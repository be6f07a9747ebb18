// Functions on arrays of trusses used by the truss list, the marks and the
// variants: filtering, searching and splicing by mark, design name and key.
// None owns a truss; arrays change in place unless a function says otherwise.
// "Without regard to case" compares the whole texts case-insensitively.
#pragma once

#include <memory>

#include "platform/tstring.h"

class CRTruss;
class CRTrussAr;
class CRTrussLinks;

// What a key filter compares: a truss's key text.
class CRKeyGetter {
 public:
  virtual ~CRKeyGetter() = default;
  virtual CString sGetKey(const CRTruss& truss) const = 0;
};
// The key is the truss's mark.
class CRLittraGetter : public CRKeyGetter {
 public:
  CString sGetKey(const CRTruss& truss) const override;
};
// The key is the truss's variant: its linked design name in the project's
// truss link tables (the mark alone without tables).
class CRVariantGetter : public CRKeyGetter {
 public:
  explicit CRVariantGetter(const CRTrussLinks* pLinks) : m_pLinks(pLinks) {}
  CString sGetKey(const CRTruss& truss) const override;

 private:
  const CRTrussLinks* m_pLinks;
};

class CRKeyFilter {
 public:
  explicit CRKeyFilter(std::unique_ptr<CRKeyGetter> pGetter) : m_pGetter(std::move(pGetter)) {}
  // From index - 1 down to 0, removes every truss whose key equals the text
  // without regard to case; answers how many went.
  int nRemoveKey(const CString& sKey, int nIndex, CRTrussAr& trusses) const;
  // Of each key only the last occurrence stays.
  void vRemoveDuplicates(CRTrussAr& trusses) const;

 private:
  std::unique_ptr<CRKeyGetter> m_pGetter;
};

// Index of the last truss whose mark equals the text exactly; -1 when none.
int nFindLastMark(const CString& sMark, const CRTrussAr& trusses);
// False when a mark of the other array has its last occurrence in the array
// strictly between a and b.
bool bNoMarkBetween(const CRTrussAr& trusses, int a, int b, const CRTrussAr& other);
// Of each design name (without regard to case) only the first truss stays.
void vRemoveDuplicateDesigns(CRTrussAr& trusses);
// Removes the trusses whose exchange file says their load transfer is done
// ("Load_Trans" "OK" = 1).
void vDropDoneTransfers(CRTrussAr& trusses);
// Index of the first truss whose mark equals the text without regard to case; -1 when none.
int nFindMark(const CRTrussAr& trusses, const CString& sMark);
// True for an empty array; false when the truss's mark occurs more than once
// in the array or is the mark of its last truss.
bool bMarkFree(const CRTruss& truss, const CRTrussAr& trusses);
// Compares two mark sequences from their ends (after a common first mark):
// the out array holds a2 less its first truss and less the tail that matches
// a1; answers the index in a1 where the comparison stopped, -1 when all of a1
// matched, when the first marks differ or when an array is empty.
int nMatchTail(const CRTrussAr* a1, const CRTrussAr* a2, CRTrussAr& out);
// Inserts what nMatchTail leaves of a2 into a1 after the index where it
// stopped; false when nothing was inserted.
bool bSpliceTail(CRTrussAr& a1, const CRTrussAr& a2);
