// The body of the page-frame templates' fuzz target: any bytes are run as a
// template on a recording A4 sheet, with the texts and their field
// references drawn. A template ends within its caps and never crashes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "document/vogdoc.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"
#include "printing/frame/frame_form.h"

inline int nFuzzFrame(const uint8_t* data, size_t size) {
  static CVogDoc* s_pDoc = [] {
    auto* pDoc = new CVogDoc;
    pDoc->vSetProjectText(0, "Main house<1>Garage<2><101>");
    pDoc->vSetProjectText(5, "[BLOCK_ALIGN]\r\n[Arial,25]\r\n<12>\r\nab");
    return pDoc;
  }();
  CDeviceInfo info;
  info.m_nWidth = 2970;
  info.m_nHeight = 2100;
  info.m_nDpiX = info.m_nDpiY = 254;
  info.m_bPrinting = true;
  CRecordingDC dc(info);
  CGViewTransform vt;
  CRFrameForm form(&dc, &vt, s_pDoc);
  form.vSetReduce(size % 2 == 1);
  std::vector<CRFramePage> areas;
  form.vRunText(std::string_view(reinterpret_cast<const char*>(data), size), CRFramePage{0, 0, 2970, -2100}, 0, areas,
                true);
  if (areas.size() > static_cast<size_t>(kMaxFramePictureAreas)) std::abort();
  if (form.TextJobs().size() > static_cast<size_t>(kMaxFrameTextJobs)) std::abort();
  return 0;
}
