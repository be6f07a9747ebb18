// Every model object knows the project it belongs to, whichever project is
// being worked on: the one it was added to, read into, or copied from.
#include <gtest/gtest.h>

#include "model/object.h"
#include "platform/archive.h"
#include "platform/document.h"
#include "support/archive_io.h"

namespace object_doc_test {

// A stored kind that notes which project it knew while its fields were read.
class CDocNode : public CRObject {
  DECLARE_SERIAL(CDocNode)

 public:
  CDocument* m_pDocWhileReading = nullptr;
  CDocument* m_pAddedTo = nullptr;
  CDocument* m_pRemovedFrom = nullptr;
  CDocument* m_pKnownWhileRemoved = nullptr;

  void Serialize(CArchive& ar) override {
    int nValue = 7;
    if (ar.IsStoring()) {
      ar << nValue;
    } else {
      ar >> nValue;
      m_pDocWhileReading = pGetDoc();
    }
  }

 protected:
  void vOnAdd(CDocument* pDoc) override { m_pAddedTo = pDoc; }
  void vOnRemove(CDocument* pDoc) override {
    m_pRemovedFrom = pDoc;
    m_pKnownWhileRemoved = pGetDoc();
  }
};
IMPLEMENT_SERIAL(CDocNode, CRObject, 1)

TEST(ObjectDoc, AddingRemovingAndAddingAgainMoveTheProject) {
  CDocument a;
  CDocument b;
  CDocNode node;
  EXPECT_EQ(node.pGetDoc(), nullptr);

  node.vAdd(&a);
  EXPECT_EQ(node.pGetDoc(), &a);
  EXPECT_EQ(node.m_pAddedTo, &a);

  // Taken out of another project (an undo step of B's): still A's.
  node.vRemove(&b);
  EXPECT_EQ(node.pGetDoc(), &a);

  node.vRemove(&a);
  EXPECT_EQ(node.pGetDoc(), nullptr);
  EXPECT_EQ(node.m_pRemovedFrom, &a);
  // The kind takes itself out while it still knows its project.
  EXPECT_EQ(node.m_pKnownWhileRemoved, &a);

  node.vAddAlt(&b);
  EXPECT_EQ(node.pGetDoc(), &b);
  EXPECT_EQ(node.m_pAddedTo, &b);
}

TEST(ObjectDoc, ACopyWorksInItsOriginalsProjectUntilAddedElsewhere) {
  CDocument a;
  CDocument b;
  CDocNode original;
  original.vAdd(&a);
  CDocNode copy(original);
  EXPECT_EQ(copy.pGetDoc(), &a);
  EXPECT_EQ(copy.m_pAddedTo, &a);  // a field of the kind, copied; the base did not add it again

  copy.vAdd(&b);  // pasted into B
  EXPECT_EQ(copy.pGetDoc(), &b);
  EXPECT_EQ(original.pGetDoc(), &a);

  // Assigning values keeps each object's own project.
  CDocNode other;
  other.vAdd(&b);
  other = original;
  EXPECT_EQ(other.pGetDoc(), &b);
}

TEST(ObjectDoc, AnObjectReadKnowsTheArchivesProjectBeforeItsFields) {
  struct Case {
    bool bWithDocument;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.bWithDocument ? "archive with a document" : "archive without one");
    CMemFile out;
    {
      CArchive ar(&out, CArchive::store);
      CDocNode node;
      ar << static_cast<CObject*>(&node);
      ar.Close();
    }
    CDocument project;
    CMemFile in(out.Detach());
    CArchive ar(&in, CArchive::load);
    if (c.bWithDocument) ar.m_pDocument = &project;
    CObject* pRead = nullptr;
    ar >> pRead;
    auto* pNode = dynamic_cast<CDocNode*>(pRead);
    ASSERT_NE(pNode, nullptr);
    CDocument* pExpected = c.bWithDocument ? &project : nullptr;
    EXPECT_EQ(pNode->m_pDocWhileReading, pExpected);
    EXPECT_EQ(pNode->pGetDoc(), pExpected);
    EXPECT_EQ(pNode->m_pAddedTo, nullptr);  // reading adds to no collection
    delete pNode;
  }
}

}  // namespace object_doc_test
