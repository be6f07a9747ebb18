/*
 * Fills the text dialog with the values that the chosen texts share, writes the entered values
 * back into them, and keeps named texts in an INI file. CRTextEdit picks the CRText objects out of
 * a selection once, and vApply later writes into those same objects, so they must still exist
 * then. CRTextArchive holds just a path and reads the file anew on each call; its index section
 * lists names, and each name has a section with its encoded text.
 */
#include "annotation/text_edit.h"

#include <cstdlib>

#include "annotation/text.h"
#include "document/numbered_settings.h"
#include "model/draw_utils.h"
#include "platform/ini.h"
#include "platform/string_ids.h"
#include "util/format.h"

namespace {}  // namespace

double dTextHeightFactor(const CGViewTransform* pTransform) {
  if (!pTransform) return 1.0;
  const double dFactor = dMillimetresToModel(1.0, *pTransform);
  // A factor of 0.5 is raised to 1.0, while 50.0 is passed on as it is.
  return dFactor < 1.0 ? 1.0 : dFactor;
}

double dLeadingNumber(const CString& sText) { return std::atof(sText.c_str()); }

// Objects of another type in the selection are skipped. After the early return for an empty list,
// front() is sure to have an element.
CRTextEdit::CRTextEdit(const CObArray& texts) {
  for (CObject* p : texts)
    if (auto* t = dynamic_cast<CRText*>(p)) m_texts.push_back(t);
  if (m_texts.empty()) return;
  const CRText& first = *m_texts.front();
  CObArray all;
  for (CRText* t : m_texts) all.Add(t);
  // Height and flag are set together or not at all: 3.0 on paper and 3.0 in model units are
  // different sizes, so equal numbers alone do not count as agreement.
  if (CRText::bAllAgree(0, all) && CRText::bAllAgree(9, all)) {
    m_dHeight = first.m_dHeight;
    m_bHeightOnPaper = first.m_bHeightOnPaper != 0;
  }
  if (CRText::bAllAgree(1, all)) m_sText = first.m_sText;
  if (CRText::bAllAgree(2, all)) m_dAngle = first.m_dAngle;
  if (CRText::bAllAgree(3, all)) m_nWeight = first.m_nWeight;
  if (CRText::bAllAgree(4, all)) m_bUnderline = first.m_bUnderline != 0;
  if (CRText::bAllAgree(5, all)) m_nHAlign = first.m_nHAlign;
  if (CRText::bAllAgree(6, all)) m_bItalic = first.m_bItalic != 0;
  if (CRText::bAllAgree(7, all)) m_sFont = first.m_sFont;
  if (CRText::bAllAgree(8, all)) m_nVAlign = first.m_nVAlign;
}

void CRTextEdit::vApply(const CValues& v) const {
  for (CRText* t : m_texts) {
    // An empty field leaves each text its own height and its own flag, so a mixed selection keeps
    // its differences.
    if (v.sHeight && !v.sHeight->IsEmpty()) {
      t->m_dHeight = dLeadingNumber(*v.sHeight);
      t->m_bHeightOnPaper = v.bHeightOnPaper ? 1 : 0;
    }
    if (!v.sAngle.IsEmpty()) t->m_dAngle = dLeadingNumber(v.sAngle);
    if (!v.sText.IsEmpty()) t->m_sText = v.sText;
    if (v.bUnderline) t->m_bUnderline = *v.bUnderline ? 1 : 0;
    // The weight has three values but the choice only two: false writes 0, which also turns a thin
    // text (2) into a normal one.
    if (v.bBold) t->m_nWeight = *v.bBold ? 1 : 0;
    if (v.bItalic) t->m_bItalic = *v.bItalic ? 1 : 0;
    if (v.nHAlign) t->m_nHAlign = *v.nHAlign;
    if (v.nVAlign) t->m_nVAlign = *v.nVAlign;
    if (v.sFont) t->m_sFont = *v.sFont;
  }
}

CRTextArchive::CRTextArchive(const CString& sPath) : m_sPath(sPath) {}

CString CRTextArchive::sDefaultPath() {
  CString sFolder;
  vGetSettingString(0, 1, sFolder);
  return sFolder + "text.dat";
}

CString CRTextArchive::sIndexKey(int n) const {
  return CString::Formatted(sLoadString(IDS_TEXT_STORE_INDEX_KEY, "Text%d").c_str(), n);
}

CString CRTextArchive::sEncode(const CString& sText) {
  CString s = sText;
  // The pair must be replaced before the single characters, or one line break would become "||||"
  // and come back as two.
  s.Replace("\r\n", "||");
  // A lone line feed would break the INI line: it is a line break too.
  s.Replace("\n", "||");
  s.Replace("\r", "||");
  return s;
}

CString CRTextArchive::sDecode(const CString& sStored) {
  CString s = sStored;
  s.Replace("||", "\r\n");
  return s;
}

std::vector<CRStoredText> CRTextArchive::ReadAll() const {
  const CString sIndex = sLoadString(IDS_TEXT_STORE_INDEX_SECTION, "Index");
  const CString sTextKey = sLoadString(IDS_TEXT_STORE_TEXT_KEY, "Text");
  std::vector<CRStoredText> texts;
  for (int n = 1;; ++n) {
    const CString sName = sGetIniString(sIndex.c_str(), sIndexKey(n).c_str(), "", m_sPath.c_str());
    if (sName.IsEmpty()) break;
    CString sStored = sGetIniString(sName.c_str(), sTextKey.c_str(), "", m_sPath.c_str());
    if (sStored.GetLength() > kMaxText) sStored = sStored.Left(kMaxText);
    texts.push_back({sName, sDecode(sStored)});
  }
  return texts;
}

int CRTextArchive::nFind(const std::vector<CRStoredText>& texts, const CString& sName) {
  for (size_t i = 0; i < texts.size(); ++i)
    if (texts[i].sName.CompareNoCase(sName.c_str()) == 0) return static_cast<int>(i);
  return -1;
}

bool CRTextArchive::bStore(const CString& sName, const CString& sText, int nIndex) const {
  const CString sIndex = sLoadString(IDS_TEXT_STORE_INDEX_SECTION, "Index");
  // Index keys count from 1: with three stored texts nIndex becomes 3 and the name goes under the
  // fourth key.
  if (nIndex < 0) nIndex = static_cast<int>(ReadAll().size());
  // The text first: a name the file refuses leaves no index entry behind.
  if (!bWriteIniString(sName.c_str(), sLoadString(IDS_TEXT_STORE_TEXT_KEY, "Text").c_str(), sEncode(sText).c_str(),
                       m_sPath.c_str()))
    return false;
  return bWriteIniString(sIndex.c_str(), sIndexKey(nIndex + 1).c_str(), sName.c_str(), m_sPath.c_str());
}

void CRTextArchive::vWriteIndex(const std::vector<CRStoredText>& texts) const {
  const CString sIndex = sLoadString(IDS_TEXT_STORE_INDEX_SECTION, "Index");
  // The null key drops the whole section first. Without this, an index shortened from five names
  // to four would keep its fifth key, and ReadAll would still list that name.
  bWriteIniString(sIndex.c_str(), nullptr, nullptr, m_sPath.c_str());
  for (size_t i = 0; i < texts.size(); ++i) bStore(texts[i].sName, texts[i].sText, static_cast<int>(i));
}
