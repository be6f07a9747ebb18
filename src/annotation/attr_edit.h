// What the property dialogs of the drawing objects edit, without the dialog:
// the values all edited objects share (a value shows only when every object
// has it) and, on OK, the values left determined written into every object.
// The dialogs bind their controls to these; the print colours are their base
// dialog's.
#pragma once

#include <optional>
#include <vector>

#include "platform/collections.h"
#include "platform/types.h"

class CRObject;

// Line type, thickness, fill flag and fill colour of lines, arcs, circles,
// rectangles (and image rectangles) and polygons (outline attributes, fill
// colour, pattern, hatch line type and thickness, snap flag, spacing).
class CRDrawAttrEdit {
 public:
  // Reads the shared values of the objects (at least one).
  explicit CRDrawAttrEdit(const CObArray& objects);

  // Writes every determined value into every object.
  void vApply() const;

  std::optional<short> m_nLineType;
  std::optional<short> m_nThickness;
  std::optional<BOOL> m_bFilled;        // indeterminate: the objects differ
  std::optional<COLORREF> m_fillColor;  // set when the user chose one (or all share it)
  // Polygons only.
  std::optional<int> m_nPattern;
  std::optional<short> m_nHatchLineType;
  std::optional<short> m_nHatchThickness;
  std::optional<BOOL> m_bSnapToHatch;
  std::optional<double> m_dSpacing;  // shared within 0.1; below 0.9 ignored on apply

 private:
  std::vector<CObject*> m_objects;
};
