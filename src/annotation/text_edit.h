// What the text dialog edits, without the dialog: the values all edited texts
// share, the rule between the two height fields, and on OK the values given or
// changed written into every text. CRTextArchive is the store of named texts,
// "text.dat" in the program's settings folder.
#pragma once

#include <optional>
#include <vector>

#include "platform/collections.h"
#include "platform/tstring.h"

class CGViewTransform;
class CRText;

// Horizontal and vertical alignment codes of texts.
inline constexpr int kTextAlignLeft = 0;
inline constexpr int kTextAlignRight = 2;
inline constexpr int kTextAlignCentre = 6;
inline constexpr int kTextAlignTop = 0;
inline constexpr int kTextAlignBottom = 8;
inline constexpr int kTextAlignBaseline = 24;

// Model units per paper millimetre of the drawing: the height fields' factor.
// 1.0 without a transformation and whenever it would be below 1.
double dTextHeightFactor(const CGViewTransform* pTransform);
// The number at the start of a field's text; 0 when there is none.
double dLeadingNumber(const CString& sText);

class CRTextEdit {
 public:
  // The edited texts; with none every value stays undetermined.
  explicit CRTextEdit(const CObArray& texts);

  // Shown values: set only when every text agrees.
  std::optional<double> m_dHeight;       // with the height-on-paper flag
  std::optional<bool> m_bHeightOnPaper;  // set only with m_dHeight
  std::optional<double> m_dAngle;
  std::optional<CString> m_sText;
  std::optional<int> m_nWeight;
  std::optional<bool> m_bUnderline;
  std::optional<bool> m_bItalic;
  std::optional<int> m_nHAlign;
  std::optional<int> m_nVAlign;
  std::optional<CString> m_sFont;

  // What OK takes from the dialog: a value is written only when given
  // (height and angle fields not empty, a non-empty text) or changed (styles,
  // alignments, font).
  struct CValues {
    std::optional<CString> sHeight;  // the field of the checked height radio
    bool bHeightOnPaper = true;
    CString sAngle;
    CString sText;
    std::optional<bool> bBold, bUnderline, bItalic;
    std::optional<int> nHAlign, nVAlign;
    std::optional<CString> sFont;
  };
  void vApply(const CValues& values) const;

 private:
  std::vector<CRText*> m_texts;
};

// One stored text.
struct CRStoredText {
  CString sName;
  CString sText;  // line breaks as "\r\n"
};

class CRTextArchive {
 public:
  // The store in that INI file; the default is "text.dat" in the settings folder.
  explicit CRTextArchive(const CString& sPath = sDefaultPath());
  static CString sDefaultPath();
  // The longest stored text.
  static constexpr int kMaxText = 2000;

  // The stored texts in index order (index keys from 1 up to the first missing or empty one).
  std::vector<CRStoredText> ReadAll() const;
  // The position of a stored name equal to the name without regard to case; -1 when none.
  static int nFind(const std::vector<CRStoredText>& texts, const CString& sName);
  // Stores under index position nIndex (0-based; the next free one when -1);
  // false when the file refuses the name (a line end, "]" or "=" in it).
  bool bStore(const CString& sName, const CString& sText, int nIndex = -1) const;
  // Writes the index anew from the texts (after a deletion); the deleted
  // name's own section stays in the file, unlisted.
  void vWriteIndex(const std::vector<CRStoredText>& texts) const;

  // "\r\n" as "||" and back.
  static CString sEncode(const CString& sText);
  static CString sDecode(const CString& sStored);

 private:
  CString sIndexKey(int n) const;
  CString m_sPath;
};
