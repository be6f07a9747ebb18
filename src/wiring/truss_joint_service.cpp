// The design joints of a truss for the truss library: the joints of the
// design name's exchange file, in the design program's frame.
#include <vector>

#include "document/vogdoc.h"
#include "exchange/kbw_joint.h"
#include "platform/service.h"
#include "truss/truss_joints.h"
#include "wiring/truss_members.h"

namespace {

class CRTrussJointsFromExchange final : public CRTrussJointServices {
 public:
  bool bGetJoints(CVogDoc& doc, const CString& sName, std::vector<CRJointPos>& out) override {
    out.clear();
    if (sName.IsEmpty()) return false;
    CRKbwJointAr joints;
    vReadKbwJoints(doc.sGetKbiPath(sName), joints);
    for (const auto& j : joints) {
      if (!j) continue;
      CRJointPos p;
      p.nType = j->nGetType();
      p.x = j->dGetPos();
      p.z = j->dGetHeight();
      // The second point along a plan direction of 0 from the origin is (x2, 0, z2).
      const CGPoint second = j->pntGetSecondPoint(CGPoint(), 0);
      p.x2 = second.x;
      p.z2 = second.z;
      out.push_back(p);
    }
    return !out.empty();
  }
};

}  // namespace

void vInstallTrussJointServices() { ProvideService<CRTrussJointServices, CRTrussJointsFromExchange>(); }
