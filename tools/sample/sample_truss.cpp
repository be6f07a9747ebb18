#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "model/display_items.h"
#include "model/show_mode.h"
#include "sample.h"
#include "truss/truss.h"

namespace {

// The sample is saved without a window. The display settings it stores for
// its first window are the defaults with trusses switched on.
class CRSampleWindow : public CRNoDocFrames {
 public:
  void vGetFrameSettings(CVogDoc&, CObject** ppShowMode, int** ppLayer) override {
    static CRShowMode s_showMode;
    s_showMode.vSetValue(SHOW_TRUSSES, 1);
    *ppShowMode = &s_showMode;
    *ppLayer = nullptr;
  }
};

}  // namespace

void vSampleTruss(CVogDoc& doc) {
  // Common trusses across the house from wall face to wall face at 600 centres,
  // standing on the wall tops; the one over the inner wall is a two-ply girder.
  constexpr double kCentres = 600.0;
  constexpr double kPlyThickness = 45.0;
  for (double x = kCentres; x < kHouseLength - 1.0; x += kCentres) {
    const bool bGirder = x > kInnerWallX - kCentres / 2 && x <= kInnerWallX + kCentres / 2;
    auto* pTruss = new CRTruss(&doc, CRTrussKind(0, 0));
    pTruss->iSetMark(bGirder ? "G1" : "T1");
    pTruss->vSetEnd(0, CGPoint(x, 0.0));
    pTruss->vSetEnd(1, CGPoint(x, kHouseWidth));
    pTruss->m_dHeight[0] = pTruss->m_dHeight[1] = kWallHeight;
    pTruss->vSetPlyThickness(kPlyThickness, false);
    pTruss->vSetPlies(bGirder ? 2 : 1, false);
    pTruss->vSetGirder(bGirder);
    pTruss->m_nQuantity = 1;
    // Mark labels 2.5 mm high on paper.
    pTruss->m_dMarkTextHeight = 2.5;
    pTruss->vAdd(&doc);
  }
  static CRSampleWindow s_window;
  TRService<CRDocFrameLink>::Set(&s_window);
}
