// The body of the page-frame templates' fuzz target: any bytes are run as a
// template on a recording A4 sheet, with the texts and their field
// references drawn. The project's texts and its note name their own fields
// (<12>, <13>, and <12> again through the notes' <120>), so that a template
// that draws them asks for endless expansion. A template ends within its caps,
// its texts within theirs, and never crashes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "document/vogdoc.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"
#include "printing/frame/frame_form.h"
#include "services/records/notes.h"

inline int nFuzzFrame(const uint8_t* data, size_t size) {
  static CVogDoc* s_pDoc = [] {
    auto* pDoc = new CVogDoc;
    pDoc->vSetProjectText(0, "Main house<1>Garage<2><101>");
    pDoc->vSetProjectText(5, "[BLOCK_ALIGN]\r\n[Arial,25]\r\n<12>\r\nab");
    pDoc->vSetProjectText(6, [] {
      std::string s = "<13>";
      for (int i = 0; i < 64; ++i) s += "\r\n";
      return CString(s + "<13>");
    }());
    if (CRNotesAr* pNotes = pDoc->pGetNotesAr()) pNotes->Add(CRNotes{"Self", "<12> <13>"});
    pDoc->vSetCommonShort(204, 1);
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
  size_t nTexts = 0;
  for (const CDCRecord& r : dc.Records()) nTexts += r.m_kind == CDCRecord::kText ? 1 : 0;
  if (nTexts > static_cast<size_t>(kMaxFrameTextLines)) std::abort();
  return 0;
}
