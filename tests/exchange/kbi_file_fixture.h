// A document whose project folder is a fresh temporary folder, current while
// the test runs, with the bytes a writer leaves in a fresh exchange file and
// a file of given bytes to read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "document/vogdoc.h"
#include "exchange/kbi_exchange.h"
#include "support/temp_folder.h"

class KbiFileTest : public ::testing::Test {
 protected:
  KbiFileTest() { m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str()); }

  // The file a writer leaves in a fresh file.
  template <class F>
  std::string Written(F&& fnWrite) {
    const std::string path = m_folder / "w.kbi";
    std::remove(path.c_str());
    {
      CRKbiSession w(CString(path.c_str()));
      fnWrite(w);
    }
    return CTempFolder::Read(path);
  }

  CString File(const std::string& bytes) { return CString(m_folder.Write("r.kbi", bytes).c_str()); }

  CTempFolder m_folder;
  CVogDoc m_doc;
};
