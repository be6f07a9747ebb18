// The gates of the document's own fields in the settings and object sections,
// each at the version before, at and after it: a project file of that version
// is laid out byte by byte around the sections, written from a document whose
// field differs from what a reader assumes without it, and read into a new
// document. The field arrives exactly from its gate on, and the bytes after
// the sections are read in their place.
#include <gtest/gtest.h>

#include <functional>

#include "doc_fixture.h"
#include "document/version_table.h"
#include "document/vogdoc.h"

namespace {

using documenttest::Bytes;

Bytes RawProject(CVogDoc& source, int v) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    const Bytes header = documenttest::HeaderBytes(static_cast<WORD>(v));
    ar.Write(header.data(), header.size());
    ar.m_pDocument = &source;
    source.m_nVerToLoad = static_cast<short>(v);
    ar << 0;                // no first preview picture
    if (v >= 323) ar << 0;  // no second one
    if (v >= 431) source.m_asString.Serialize(ar);
    if (v >= 420) ar << 0;  // not a viewer package
    source.vSerializeSettings(ar);
    source.vSerializeObjects(ar);
    ar << 70000 << -80000;         // print offset
    ar << static_cast<short>(-1);  // no current wall type
    ar << 0x5EED;
    ar.Close();
  }
  return file.Detach();
}

struct FieldGate {
  const char* pszName;
  int nGate;
  std::function<void(CVogDoc&)> set;           // a value no reader assumes
  std::function<bool(const CVogDoc&)> stored;  // whether the read document has it
};

class SectionGateEdges : public documenttest::DocTest {};

TEST_F(SectionGateEdges, DocumentFieldsAppearExactlyAtTheirVersion) {
  const FieldGate gates[] = {
      {"template name", 266, [](CVogDoc& d) { d.m_pData->m_sTemplateName = "roof.vgt"; },
       [](const CVogDoc& d) { return d.m_pData->m_sTemplateName == "roof.vgt"; }},
      {"next truss number", 277, [](CVogDoc& d) { d.m_pData->m_nNextTrussNo = 41; },
       [](const CVogDoc& d) { return d.m_pData->m_nNextTrussNo == 41; }},
      {"first texture colour", 388, [](CVogDoc& d) { d.m_clrTexture1 = RGB(1, 2, 3); },
       [](const CVogDoc& d) { return d.m_clrTexture1 == RGB(1, 2, 3); }},
      {"second texture colour", 394, [](CVogDoc& d) { d.m_clrTexture2 = RGB(4, 5, 6); },
       [](const CVogDoc& d) { return d.m_clrTexture2 == RGB(4, 5, 6); }},
      {"drawing page texts", 398,
       [](CVogDoc& d) {
         d.m_asDrawPageTexts.Add("page");
         d.m_nDrawPageMode = 7;
       },
       [](const CVogDoc& d) { return d.m_asDrawPageTexts.GetSize() == 1 && d.m_nDrawPageMode == 7; }},
      {"layers in use", 421, [](CVogDoc& d) { d.m_pData->m_bUseLayers = 0; },
       [](const CVogDoc& d) { return d.m_pData->m_bUseLayers == 0; }},
      {"printing locked", 466, [](CVogDoc& d) { d.m_pData->m_bLockPrinting = 1; },
       [](const CVogDoc& d) { return d.m_pData->m_bLockPrinting == 1; }},
  };
  for (const FieldGate& g : gates) {
    for (const int v : {g.nGate - 1, g.nGate, g.nGate + 1}) {
      if (v > kCurrentFileVersion) continue;
      SCOPED_TRACE(testing::Message() << g.pszName << " at " << v);
      CVogDoc source;
      g.set(source);
      const Bytes bytes = RawProject(source, v);
      CVogDoc doc;
      CMemFile file(bytes);
      CArchive ar(&file, CArchive::load);
      doc.Serialize(ar);
      ASSERT_TRUE(doc.GetLoadResult().bOk()) << doc.GetLoadResult().sReason.str();
      int nSentinel = 0;
      ASSERT_NO_THROW(ar >> nSentinel);
      EXPECT_EQ(nSentinel, 0x5EED) << "every byte was read in its place";
      EXPECT_EQ(doc.m_ptPrintOffset, CPoint(70000, -80000));
      EXPECT_EQ(g.stored(doc), v >= g.nGate);
    }
  }
}

}  // namespace
