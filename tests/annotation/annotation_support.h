// What the annotation tests share: the library installed once, a project
// document (never made current: the objects find it themselves), and a
// drawing pass into a recording device.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "annotation/line.h"
#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "document/vogdoc.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"
#include "platform/file.h"
#include "platform/stdio_file.h"

namespace annotest {

// A project document for the test's lifetime; it is not the current one.
class CProject {
 public:
  CVogDoc m_doc;
};

// A dimension line measuring the start points of short lines, in the given
// direction (0 aligned, 1 vertical, 2 horizontal).
class CMeasured {
 public:
  explicit CMeasured(const std::vector<CGPoint>& points, short nDirection = 0) : m_pDim(std::make_unique<CRMLine>()) {
    m_pDim->m_nDirection = nDirection;
    for (const CGPoint& p : points) {
      m_lines.push_back(std::make_unique<CRLine>(p, CGPoint(p.x + 10, p.y - 100)));
      m_pDim->m_arrMPoints.push_back(new CRMPointEnd(new CRIDLine(m_lines.back().get(), 1)));
    }
  }
  // The dimension line goes before the lines it measures.
  ~CMeasured() { m_pDim.reset(); }

  std::vector<std::unique_ptr<CRLine>> m_lines;
  std::unique_ptr<CRMLine> m_pDim;
};

// One drawing pass into a recording device and a point buffer; 1 model unit is
// 0.1 logical units (1:100), a paper millimetre is 100 model units. The pass
// draws for the given project (its line types and DXF layer), none by default.
struct CDrawPass {
  explicit CDrawPass(int nOutputMode = DRAWOUT_SCREEN, CVogDoc* pDoc = nullptr) {
    m_view.m_pDoc = pDoc;
    m_buffer.vSetDoc(pDoc);
    m_view.m_pTransform = &m_transform;
    m_view.m_pPntBuffer = &m_buffer;
    m_pCtx = std::make_unique<CRDrawContext>(m_dc, m_view, nOutputMode, nullptr);
    m_pCtx->vSetClipRect(CGRect(-1e7, 1e7, 1e7, -1e7) /* left, top, right, bottom */);
  }
  CRDrawContext& ctx() { return *m_pCtx; }

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const CDCRecord& r : m_dc.RecordsOf(CDCRecord::kText)) out.push_back(r.m_sText.str());
    return out;
  }

  CRecordingDC m_dc;
  CGViewTransform m_transform;
  CRPntBuffer m_buffer;
  CRDrawView m_view;
  std::unique_ptr<CRDrawContext> m_pCtx;
};

// The macro text an object writes.
template <class T>
std::string MacroOf(const T& obj) {
  CMemFile mem;
  CStdioFile file(&mem);
  obj.vWriteMacro(file);
  const std::vector<BYTE>& d = mem.Data();
  return std::string(d.begin(), d.end());
}

}  // namespace annotest
