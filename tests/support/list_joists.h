// A designed plain joist (main type 2, sub-type 0) for the list texts: its
// own list of one named dimension of kind 41, quantity 1, in the project's
// truss list. Its design file is the caller's.
#pragma once

#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

inline CRTruss& AddListJoist(CVogDoc& doc, const char* pszMark, int nDepth, const char* pszQuality,
                             const char* pszProfile = "", bool bOwnList = true) {
  auto* t = new CRTruss(&doc, CRTrussKind(2, 0));
  t->m_sMark = pszMark;
  t->m_sDesignName = pszMark;
  t->m_dPlyThickness = 45;
  t->m_nQuantity = 1;
  auto* pDims = t->m_Dimensions.pAs<CRDimensions>();
  pDims->vRemoveAll();
  pDims->vSetDefaultForm(!bOwnList);
  pDims->vAddRecord(41, 0, nDepth, pszQuality, -1, 0, pszProfile);
  t->m_nDesignStatus = 1;
  doc.pGetTrussAr()->Add(t);
  return *t;
}
