/*
 * Keeps and stores the signature block, which the document holds and pGetSignBlock hands out. A
 * new block starts with the workstation's texts; loading replaces them with the stored ones or,
 * for older versions, with the project's common texts.
 */
#include "services/records/sign_block.h"

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRSignBlock, CObject, 1)

CRSignBlock* pGetSignBlock(CVogDoc& doc) { return doc.m_Signatures.pAs<CRSignBlock>(); }

namespace {

// Signing resets the texts from the same two setting numbers, so both places must agree.
constexpr short kSettingDesignerText = 12;
constexpr short kSettingReviewerText = 13;
constexpr int kCommonDesignerText = 19;
constexpr int kCommonReviewerText = 18;

}  // namespace

CRSignBlock::CRSignBlock() {
  vGetSettingString(1, kSettingDesignerText, m_sDesignerText);
  vGetSettingString(1, kSettingReviewerText, m_sReviewerText);
}

bool CRSignBlock::bIsSigned(int nSigner) const {
  if (nSigner < 0 || nSigner > 1) return false;
  return !m_Signers[nSigner].sName.IsEmpty() && !m_Signers[nSigner].sInitials.IsEmpty();
}

CString CRSignBlock::sGetName(int nSigner) const {
  return nSigner < 0 || nSigner > 1 ? CString() : m_Signers[nSigner].sName;
}

// Any other signer number is ignored.
void CRSignBlock::vClearSignature(int nSigner) {
  if (nSigner >= 0 && nSigner <= 1) m_Signers[nSigner] = CRSigner();
}

// Writers use 262 and later; the gate holds in both directions so that every
// version the reader takes can be written too.
void CRSignBlock::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  // Both branches must keep the same order of four texts, since the archive is read back by
  // position alone.
  for (CRSigner& s : m_Signers) {
    if (ar.IsStoring())
      ar << s.sInitials << s.sName << s.sInitialsPicture << s.sSignaturePicture;
    else
      ar >> s.sInitials >> s.sName >> s.sInitialsPicture >> s.sSignaturePicture;
  }
  if (v >= kVerSignTexts) {
    if (ar.IsStoring())
      ar << m_sDesignerText << m_sReviewerText;
    else
      ar >> m_sDesignerText >> m_sReviewerText;
  } else if (ar.IsLoading()) {
    // Without a project behind the archive the texts from the constructor stay.
    if (auto* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument)) {
      m_sDesignerText = pDoc->sGetCommonString(kCommonDesignerText);
      m_sReviewerText = pDoc->sGetCommonString(kCommonReviewerText);
    }
  }
}
