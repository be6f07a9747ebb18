// The kind answers the drawing shapes share (CRObject::bKindOffers).
#pragma once

#include <optional>

#include "model/command_ids.h"
#include "platform/types.h"

// Lines, polygons, texts, circles, arcs and rectangles are scaled and go to
// the background; a shape without a direction of its own (texts, circles,
// arcs, rectangles) is not moved along an angle. Empty for the commands a
// shape leaves to its base class.
inline std::optional<bool> DrawingShapeOffers(UINT nCmd, bool bHasDirection) {
  if (nCmd == ID_EDIT_SCALE || nCmd == ID_MOVE_TO_BACKGROUND) return true;
  if (nCmd == ID_EDIT_MOVE_ANGLED && !bHasDirection) return false;
  return std::nullopt;
}
