// Truss blocks of macro files: the call of a truss macro
// ("TrussMacroStart" ... "TrussMacroEnd"), collected during the run and
// executed by the caller once the run's other objects are placed.
#pragma once

#include "geometry/point.h"
#include "platform/collections.h"
#include "platform/tstring.h"

class CObArray;
class CVogDoc;

class CRTrussMacroParser {
 public:
  CRTrussMacroParser(CVogDoc* pDoc, int nLayer);
  // The support question's preset answer of the block ends with the parser.
  ~CRTrussMacroParser();
  CRTrussMacroParser(const CRTrussMacroParser&) = delete;
  CRTrussMacroParser& operator=(const CRTrussMacroParser&) = delete;

  // One line of the block (blanks removed, the name in upper case); an
  // unknown name or a bad value raises CRMacroLineError.
  void vReadLine(const CString& sName, const CString& sValue);
  // The block's end: the program-wide chord depths are taken.
  void vTakeDepths(int nTCDepth, int nBCDepth);

  // Executes the block at the placement offset: the macro of "ID" among the
  // project's truss macros, with the values, its trusses adjusted. Answers
  // the number of trusses made (0 when "ID" names no macro).
  int vRun(const CGPoint& offset);
  // The values given to the trusses a macro made.
  void vAdjustTrusses(CObArray& trusses);

  int m_nQty = 1;
  int m_nQtyMain = 1;
  int m_nQtyMainGirder = -1;
  int m_nId = -1;
  CStringArray m_asDims;
  CStringArray m_asSets;
  CStringArray m_asFlags;
  double m_adStub[3] = {0, 0, 0};
  double m_adHorn[3] = {0, 0, 0};
  CGPoint m_pos;
  int m_nLadderCount = 0;
  double m_dLadderValue = 0;
  CString m_sGroup;
  int m_nAdjustAnswer = 0;  // 1-based; 0 none
  int m_nSupportAnswer = 0;
  // The block preset the support question's answer (until the parser goes).
  bool m_bSupportPreset = false;
  int m_nTCDepth = 0;
  int m_nBCDepth = 0;

 private:
  CVogDoc* m_pDoc;
  int m_nLayer;
};

class CRTruss;
// Sets a chord depth of member kind k (0 top chord, 2 bottom chord) on a
// truss: the depth of the kind and, with bSecondSize, a second size that lies
// between 0 and the depth. A depth of 0 or less changes nothing.
void vSetTrussChordDepth(CRTruss& truss, int nKind, int nDepth, bool bSecondSize);
