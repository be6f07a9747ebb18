// A plan drawing that paints nothing: a screen context over a recording
// device, its point buffer and a clip rectangle taking in the whole plane,
// for tests that look at what a drawing routine drew.
#pragma once

#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"

class CRRecordingPlan {
 public:
  CRRecordingPlan() : m_view(ViewOf(m_transform, m_buffer)), m_ctx(m_dc, m_view, DRAWOUT_SCREEN, nullptr) {
    m_ctx.vSetClipRect(CGRect(-1e7, 1e7, 1e7, -1e7));
  }
  CRRecordingPlan(const CRRecordingPlan&) = delete;
  CRRecordingPlan& operator=(const CRRecordingPlan&) = delete;

  CRecordingDC m_dc;
  CGViewTransform m_transform;
  CRPntBuffer m_buffer;
  CRDrawView m_view;
  CRDrawContext m_ctx;

 private:
  static CRDrawView ViewOf(CGViewTransform& transform, CRPntBuffer& buffer) {
    CRDrawView view;
    view.m_pTransform = &transform;
    view.m_pPntBuffer = &buffer;
    return view;
  }
};
