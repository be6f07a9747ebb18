// Separately produced pieces: loose timber members produced apart from the
// trusses and delivered with them, each with a name, a kind, a count, four
// measures, a mark group and a note. The project keeps them in CRPieceAr.
#pragma once

#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"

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

 protected:
  const CRuntimeClass* GetElementClass() const override { return RUNTIME_CLASS(CRSepPiece); }
};
