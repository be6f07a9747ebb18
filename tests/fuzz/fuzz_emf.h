// The body of the preview picture reader's fuzz target: any bytes are read as
// an enhanced metafile and, when read, played into a rectangle. A refused
// picture is empty and says why. Never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/dc_record.h"
#include "platform/emf.h"

inline int nFuzzEmf(const uint8_t* data, size_t size) {
  CEnhMetaFile picture;
  std::string reason;
  const bool bRead = picture.bRead(data, size, &reason);
  if (bRead == picture.bIsEmpty() || (!bRead && reason.empty())) std::abort();
  if (bRead) {
    CRecordingDC dc;
    picture.vPlay(dc, CRect(0, 0, 117, 138));
  }
  return 0;
}
