// Design names that are paths: a project or a viewer package can carry a
// truss's design name such as "../x", "sub/x", "sub\x" or "c:\x". Joined to
// the project's folder, each would read (or write) an exchange file outside
// it; the document and the truss both refuse them, and the design joints the
// installed services read for such a name are none. Exchange files with
// joints lie at each place such a name would reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "platform/paths.h"
#include "platform/service.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_joints.h"
#include "truss/truss_kind.h"
#include "wiring/install_model.h"

namespace {

const char* const kJoints =
    "[Geo_Kbw]\n"
    "Jnt_No=3\n"
    "Jnt_1=1,0,0,2,75,0,1\n"
    "Jnt_2=1,3600,1800,1,3600,1800,1,1\n"
    "Jnt_3=1,7200,0,2,7125,0,1\n";

class DesignNamePathsTest : public ::testing::Test {
 protected:
  DesignNamePathsTest() {
    vInstallModel();
    m_sOldDrives = sGetDriveRoot();
    vSetDriveRoot(CString((m_root.Path() / "drives").string().c_str()));
    m_root.Write("project/K12.kbi", kJoints);    // the plain name's own file
    m_root.Write("evil.kbi", kJoints);           // beside the project's folder
    m_root.Write("project/sub/x.kbi", kJoints);  // in a folder of the project
    m_root.Write("drives/c/evil.kbi", kJoints);  // on drive c:
    m_doc.m_pData->m_sProjectDir = CString((m_root.Path() / "project").string().c_str()) + "/";
  }
  ~DesignNamePathsTest() override { vSetDriveRoot(m_sOldDrives); }

  CTempFolder m_root;
  CString m_sOldDrives;
  CVogDoc m_doc;
};

TEST_F(DesignNamePathsTest, ANameThatIsAPathReachesNoFile) {
  auto* pJoints = TRService<CRTrussJointServices>::Get();
  ASSERT_NE(pJoints, nullptr);
  std::vector<CRJointPos> joints;
  // The plain name finds its file and its three joints.
  ASSERT_FALSE(m_doc.sGetKbiPath("K12").IsEmpty());
  ASSERT_TRUE(pJoints->bGetJoints(m_doc, "K12", joints));
  EXPECT_EQ(joints.size(), 3u);

  const char* const kHostile[] = {"../evil", "..\\evil", "sub/x", "sub\\x", "c:\\evil", "C:evil", "..", ".", ""};
  for (const char* pszName : kHostile) {
    SCOPED_TRACE(pszName);
    EXPECT_EQ(m_doc.sGetKbiPath(pszName), CString());
    joints.clear();
    EXPECT_FALSE(pJoints->bGetJoints(m_doc, pszName, joints));
    EXPECT_TRUE(joints.empty());
    // A truss refuses the same names, for its design name and for its mark.
    CRTruss truss(&m_doc, CRTrussKind(0, 0));
    truss.m_sDesignName = pszName;
    truss.m_sMark = pszName;
    EXPECT_EQ(truss.sGetKbiPath(&m_doc), CString());
    EXPECT_EQ(truss.sGetKbiPathOfMark(&m_doc), CString());
    EXPECT_EQ(truss.sGetTmpDatPath(&m_doc), CString());
  }
}

}  // namespace
