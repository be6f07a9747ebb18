// The skip guard of the document's draw passes: objects whose deletion flag is
// set are left out of every pass. The plan view sets it on the selection for
// the time of a paint, so that the selection is drawn once, last.
#pragma once

class CObArray;

class CRSkipDrawGuard {
 public:
  // Sets the flag of every object of the array (none without an array).
  explicit CRSkipDrawGuard(CObArray* pArray);
  // Clears the flags again, also when the scope ends through an exception.
  ~CRSkipDrawGuard() { vRestore(); }
  CRSkipDrawGuard(const CRSkipDrawGuard&) = delete;
  CRSkipDrawGuard& operator=(const CRSkipDrawGuard&) = delete;
  void vRestore();

 private:
  CObArray* m_pArray;
};
