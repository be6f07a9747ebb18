// A drawing pass for the benchmarks: one model unit a pixel, y up, every
// display item as a fresh show mode has it, nothing recorded for picking.
#pragma once

#include "model/draw_view.h"
#include "model/layers.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "model/view_transform.h"

struct CPass {
  CGViewTransform transform;
  bool bPainting = true;
  CRPntBuffer buffer;
  CRShowMode show;
  CRLayers layers;
  CRDrawView view;
  CPass() {
    transform.dScale = 1.0;
    view.m_pTransform = &transform;
    view.m_pbPainting = &bPainting;
    view.m_pPntBuffer = &buffer;
    view.m_pShowMode = &show;
    view.m_pLayers = &layers;
  }
};
