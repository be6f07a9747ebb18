// What the plan view's picture tests share: a design file of three members
// and two supports, the fixture that writes it into the project folder and
// installs the view services, and the snapping records of a paint as text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "commands/engine.h"
#include "document/vogdoc.h"
#include "model/point_buffer.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "wiring/program/shell_services.h"

namespace plantest {

// Two rafters and a ceiling member: a designed truss drawn as member
// rectangles with support symbols and its mark.
inline const char* const kDesignD1 =
    "[Result]\nStatus=2\n[Geo_Kbw]\nMember_no=3\n"
    "Member_1=45,4,0,0,3000,2100,3000,1920,253,0,0,1,0\n"
    "Member_2=45,4,3000,2100,6000,0,5747,0,3000,1920,0,2,0\n"
    "Member_3=45,4,0,0,6000,0,6000,120,0,120,0,3,0\n"
    "[Load_Trans]\nSup_No=2\nSup_1=2,75,0,150,2\nSup_2=2,5925,0,150,2\n";

class PlanPictureTest : public testing::Test {
 protected:
  void SetUp() override {
    TestQtApp();
    vInstallViewServices();
    GetCommandEngine().vSetCommand(nullptr);
    m_folder.Write("D1.kbi", kDesignD1);
  }
  CTempFolder m_folder;
};

// The snapping records of the last paint, one a line: the number of the
// truss owning it (-1 for none), shape, colour index and points.
inline std::string sPlanRecords(const CRPntBuffer& buffer, CVogDoc& doc) {
  std::string s;
  for (int i = 0; i < buffer.nGetCount(); ++i) {
    const CRPntBufItem& e = buffer.GetItem(i);
    int nOwner = -1;
    for (int k = 0; k < doc.pGetTrussAr()->GetSize(); ++k)
      if (doc.pGetTrussAr()->GetAt(k) == e.pObject) nOwner = k;
    s += std::to_string(nOwner) + " " + std::to_string(e.nShape) + ":" + std::to_string(e.nKind) + " " +
         std::to_string(e.P1.x) + "," + std::to_string(e.P1.y) + " " + std::to_string(e.P2.x) + "," +
         std::to_string(e.P2.y) + "\n";
  }
  return s;
}

}  // namespace plantest
