// Separately produced pieces: loose timber members produced apart from the
// trusses and delivered with them, each with a name, a kind, a count, four
// measures, a mark group and a note. The project keeps them in CRPieceAr.
#pragma once

#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"

class CVogDoc;

// Pieces store their fourth measure (older files: the third's value).
inline constexpr int kVerPieceFourthMeasure = 146;
// Pieces store their mark group.
inline constexpr int kVerPieceGroup = 355;

class CRSepPiece : public CObject {
  DECLARE_SERIAL(CRSepPiece)

 public:
  CRSepPiece() = default;
  CRSepPiece(const CRSepPiece&) = default;
  CRSepPiece& operator=(const CRSepPiece&) = default;

  // Name, kind, count, three measures, note, fourth measure (146 on), mark
  // group (355 on). The fourth measure follows the note.
  void Serialize(CArchive& ar) override;
  // One section of the design program's settings file: name, kind (its code
  // + 1, 0 for none), count (times the roof quantity when the project counts
  // pieces per roof), mark group, the four measures and the note.
  void vWriteKbi(const CVogDoc& doc, const CString& sSection, const CString& sPath) const;

  CString m_sName;
  short m_nKind = -1;  // 0 to 14, -1 none
  short m_nCount = 0;
  short m_nGroup = 1;  // 1-based mark group
  double m_dValue1 = 0;
  double m_dValue2 = 0;
  double m_dValue3 = 0;
  double m_dValue4 = 0;
  CString m_sNote;
};

// The project's pieces: the framework's object-array layout with class
// records. The project deletes the pieces.
class CRPieceAr : public CObArray {
  DECLARE_SERIAL(CRPieceAr)

 public:
  CRPieceAr() = default;
  CRSepPiece* pGetAt(int i) const { return static_cast<CRSepPiece*>(GetAt(i)); }
  // The pieces of mark group nGroup (every piece for 0 or less), in list
  // order, each into its numbered section, then their number into the
  // summary section. Without a document nothing is written.
  void vWriteKbi(const CVogDoc* pDoc, const CString& sPath, int nGroup) const;
  // Deletes the pieces and empties the list.
  void vDeleteAll();

 protected:
  const CRuntimeClass* GetElementClass() const override { return RUNTIME_CLASS(CRSepPiece); }
};

// The project's pieces into its "general.kbi" (the path given): all of them,
// or, for a project without pieces, a count of 0. Sections of pieces an
// earlier writing left beyond the new count are removed.
void vWriteProjectPiecesKbi(CVogDoc& doc, const CString& sPath);
