// Project files our own code wrote in the file versions of four releases, read
// through the program's loader: each loads without a message, reports the
// version it was written in, and saved again in the current version gives the
// stored golden re-save byte for byte. A change that alters how an old file
// reads, or what the current version writes, shows here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "support/temp_folder.h"
#include "wiring/install_model.h"

namespace {

std::vector<char> DataFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(TestDataTest, OldProjectsReadAndSaveAgainAsTheirGoldenCopies) {
  vInstallModel();
  // The header names the program from the catalogue of the source tree.
  if (!pszGetCatalogueText(62433)) ASSERT_TRUE(bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang"));
  // Workstation settings of a home of its own: what other tests write to the
  // shared one must not change what is saved.
  CTempFolder home;
  const CScopedEnv homeEnv("TEGVALD_HOME", home.Path().c_str());
  const std::filesystem::path data = TEGVALD_TEST_DATA;
  for (const int nVersion : {262, 380, 463, 466}) {
    SCOPED_TRACE(nVersion);
    const std::string stem = "house_" + std::to_string(nVersion);
    CRScriptedMessages messages;
    CVogDoc doc;
    {
      CFile file(CString((data / (stem + ".vgp")).string().c_str()), CFile::modeRead | CFile::typeBinary);
      CArchive ar(&file, CArchive::load);
      doc.Serialize(ar);
    }
    EXPECT_TRUE(messages.Records().empty()) << "read without a message";
    EXPECT_EQ(doc.m_nVerLoaded, nVersion);

    CTempFolder folder;
    const std::filesystem::path resaved = folder.Path() / (stem + "_resaved.vgp");
    doc.m_pData->m_nSaveVersionKey = 0;
    ASSERT_TRUE(doc.OnSaveDocument(CString(resaved.string().c_str())));
    // TEGVALD_WRITE_FIXTURES=1 writes the golden copies anew (look at the difference before committing).
    if (const char* p = std::getenv("TEGVALD_WRITE_FIXTURES"); p && std::string(p) == "1")
      std::filesystem::copy_file(resaved, data / (stem + "_resaved.vgp"),
                                 std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(DataFileBytes(resaved) == DataFileBytes(data / (stem + "_resaved.vgp"))) << "the golden re-save";
  }
}
