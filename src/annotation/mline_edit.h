// What the dimension-line dialog edits, without the dialog: the kind as its
// shape buttons show it, the direction, sizes, scale, the user's text with its
// list of remembered texts, the text position and the align-point switch, for
// one line or a selection. The dialog binds its controls to these.
#pragma once

#include <optional>
#include <vector>

#include "annotation/mline.h"
#include "platform/collections.h"
#include "platform/tstring.h"

// The shape buttons: chain with ticks, running, arrow chain, angle, level mark;
// the forward and backward radios and the join switch.
struct CRMLineShape {
  enum EShape { none, chain, running, arrows, angle, level };
  EShape m_eShape = none;
  bool m_bForward = false;
  bool m_bBackward = false;
  bool m_bJoin = false;

  static CRMLineShape FromKind(short nKind);
  // The kind the buttons name; none when they name no kind (the level mark is never set here).
  std::optional<short> nGetKind() const;
};

// The entries the user typed last, newest first, at most nLimit.
void vRememberText(CStringArray& texts, const CString& sText, int nLimit = 20);

class CRMLineEdit {
 public:
  // The lines edited (at least one) and the document's dimension lines for the text choices.
  CRMLineEdit(const std::vector<CRMLine*>& lines, const CObArray* pDocLines, const CStringArray& remembered,
              bool bFromCommand);

  // Shown values: set only when every edited line agrees.
  std::optional<CRMLineShape> m_shape;
  std::optional<short> m_nDirection;
  std::optional<double> m_dTextHeight;  // within 0.1
  std::optional<double> m_dLegLength;   // within 0.01
  std::optional<CRScaleRatio> m_scale;
  std::optional<int> m_nTextPos;
  CString m_sInitialText;
  bool m_bAskAlignPoints = false;
  // Which buttons may be used.
  bool m_bAngleAllowed = false;
  bool m_bLevelAllowed = false;
  bool m_bVerticalAllowed = true;
  bool m_bHorizontalAllowed = true;
  bool m_bAlignSwitchEnabled = false;
  // The text choices: the texts of the document's lines, "-----", the remembered ones.
  std::vector<CString> m_textChoices;

  // OK: what the controls hold is written into every line; empty number texts
  // keep each line's value; a changed text is remembered. Answers the new leg
  // length for the project's default when one was typed.
  std::optional<double> vApply(const CRMLineShape& shape, std::optional<short> nDirection, const CString& sTextHeight,
                               const CString& sLegLength, const CString& sScale, const CString& sText,
                               std::optional<int> nTextPos, bool bAskAlignPoints, CStringArray& remembered) const;

 private:
  std::vector<CRMLine*> m_lines;
};
