// The project's signature block: the designer and reviewer texts and, for
// signer 0 (designer) and signer 1 (reviewer), initials, name and the keys
// of the initials picture and the signature picture.
#pragma once

#include "platform/object.h"
#include "platform/tstring.h"

// The signature block stores the designer and reviewer texts (older files
// take them from the common texts).
inline constexpr int kVerSignTexts = 358;

class CRSignBlock : public CObject {
  DECLARE_SERIAL(CRSignBlock)

 public:
  struct CRSigner {
    CString sInitials;
    CString sName;
    CString sInitialsPicture;
    CString sSignaturePicture;
  };

  // The texts from workstation settings (1, 12) and (1, 13); no signers.
  CRSignBlock();
  CRSignBlock(const CRSignBlock&) = default;
  CRSignBlock& operator=(const CRSignBlock&) = default;

  // Both the name and the initials of the signer (0 or 1) are set.
  bool bIsSigned(int nSigner) const;
  CString sGetName(int nSigner) const;
  // Empties the signer's initials, name and both picture keys.
  void vClearSignature(int nSigner);

  // Each signer's four texts, then (358 on) the designer and reviewer texts;
  // an older file takes them from common texts 19 and 18 of the project.
  void Serialize(CArchive& ar) override;

  CString m_sDesignerText;
  CString m_sReviewerText;
  CRSigner m_Signers[2];
  // The project fingerprint the signatures were last checked against (the
  // sum over walls, roof surfaces, trusses and braces); 0 when the block is
  // made, never saved.
  int m_nFingerprint = 0;
};

class CVogDoc;
// The document's signature block (null only while its class is not part of the program).
CRSignBlock* pGetSignBlock(CVogDoc& doc);
