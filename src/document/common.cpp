/*
 * Holds a project's numbered settings in four fixed-size tables and carries them across file
 * versions. The constructor fills in defaults; loading then overwrites as many entries as the file
 * has, and entries it lacks keep their value or are derived from another entry or the design code.
 * vUpdateOldSettings and vUpdateOldTemplate adjust the result by archive version and design code,
 * so they need the tables to be read and the archive to have a document. The file stores entries
 * by position, so an entry's number must not change.
 */
#include "document/common.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "document/doc_services.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "platform/ini.h"
#include "platform/string_ids.h"
#include "util/log.h"

IMPLEMENT_SERIAL(CRCommon, CObject, 1)

namespace {

bool bIsUk(int nCode) { return nCode == 3 || nCode == 102; }

// The document a record of the settings section belongs to: the archive's
// (the project's Serialize makes itself the archive's document).
CVogDoc* pDocOf(CArchive& ar) { return dynamic_cast<CVogDoc*>(ar.m_pDocument); }

// Without the design-code service the path is empty, which the callers take as having no code
// file.
CString sCodeFile(const CVogDoc& doc) {
  auto* pCodes = pDocService<CRDocDesignCodeServices>();
  return pCodes ? pCodes->sGetCodeFilePath(doc) : CString();
}

// Gives nDefault when there is no code file, so callers need no test of their own.
int nCodeInt(const CVogDoc& doc, const char* section, const char* key, int nDefault) {
  const CString file = sCodeFile(doc);
  if (file.IsEmpty()) return nDefault;
  return nGetIniInt(section, key, nDefault, file);
}

// Drops n stored elements of a table that holds fewer entries.
template <class T>
void vSkip(CArchive& ar, ULONGLONG n) {
  // Reads the elements by type instead of skipping bytes, since stored strings differ in length.
  T dropped{};
  for (ULONGLONG i = 0; i < n; ++i) ar >> dropped;
}

}  // namespace

CString CRComResetValue::sGetText() const {
  CString s;
  s.LoadString(static_cast<UINT>(m_nTextId));
  return s;
}

bool CRComResetValue::bIsChecked(const CRCommon& common) const {
  const short value = common.nGetShort(m_nSetting);
  return m_bInverted ? value == 0 : value != 0;
}

void CRComResetValue::vSetChecked(CRCommon& common, bool bChecked) const {
  // The comparison acts as an exclusive or: a checked box stores 1 normally and 0 when inverted,
  // an unchecked one the reverse.
  common.vSetShort(m_nSetting, bChecked != (m_bInverted != 0) ? 1 : 0);
}

CRCommon::CRCommon()
    : m_pShorts(new short[kShorts]),
      m_pDoubles(new double[kDoubles]),
      m_pStrings(new CString[kStrings]),
      m_pBools(new BYTE[kBools]) {
  // All four entries are inverted, and vSetDefaults leaves these settings at 0, so their boxes
  // start out checked.
  m_ResetValues = {{275, true, IDS_WARN_PLACEMENT_SWITCHED_OFF},
                   {123, true, IDS_WARN_CHAMFER_TRUSS},
                   {148, true, IDS_WARN_CHAMFER_AFTER_DESIGN},
                   {308, true, IDS_WARN_LOAD_TRANSFER_CYCLE}};
  vSetDefaults();
}

CRCommon::~CRCommon() {
  delete[] m_pShorts;
  delete[] m_pDoubles;
  delete[] m_pStrings;
  delete[] m_pBools;
}

// Used by Serialize for files that end before real value 87. The code -1 is what it passes when
// the archive has no document.
double dDefaultCommonReal87(int nDesignCode) {
  switch (nDesignCode) {
    case -1:
      return 148;
    case 1:
    case 7:
    case 101:
      return 170;
    case 2:
    case 104:
      return 148;
    case 4:
    case 13:
      return 240;
    case 6:
    case 8:
    case 103:
      return 150;
    case 10:
      return 160;
    case 11:
    case 12:
    case 17:
    case 106:
      return 140;
    case 15:
      return 73;
    default:
      return 100;
  }
}

// Clears all four tables first, so an entry not named below is 0, empty or off. Calling it again
// discards every current value.
void CRCommon::vSetDefaults() {
  for (int i = 0; i < kShorts; ++i) m_pShorts[i] = 0;
  for (int i = 0; i < kDoubles; ++i) m_pDoubles[i] = 0.0;
  for (int i = 0; i < kStrings; ++i) m_pStrings[i].Empty();
  for (int i = 0; i < kBools; ++i) m_pBools[i] = 0;

  // 16-bit values: single numbers and inclusive ranges {first, last}.
  const std::initializer_list<std::pair<int, int>> ones = {
      {2, 2},     {4, 6},     {11, 11},   {14, 14},   {17, 17},   {22, 23},   {26, 26},   {29, 29},
      {35, 35},   {43, 43},   {45, 52},   {65, 66},   {73, 73},   {81, 84},   {86, 87},   {89, 89},
      {91, 91},   {97, 97},   {101, 105}, {107, 107}, {110, 112}, {115, 119}, {121, 121}, {125, 125},
      {127, 127}, {129, 129}, {131, 131}, {134, 137}, {155, 155}, {157, 157}, {161, 161}, {164, 164},
      {167, 167}, {175, 175}, {178, 178}, {183, 183}, {195, 195}, {198, 199}, {204, 204}, {217, 217},
      {223, 223}, {229, 229}, {243, 243}, {250, 250}, {257, 257}, {265, 266}, {272, 272}, {274, 274},
      {276, 277}, {282, 283}, {291, 292}, {301, 301}, {306, 306}, {310, 310}, {315, 315}, {318, 318}};
  // Both ends count: {45, 52} sets eight entries.
  for (const auto& [first, last] : ones)
    for (int n = first; n <= last; ++n) m_pShorts[n] = 1;
  for (int n : {1, 15, 16, 34, 128, 232, 255, 313, 316}) m_pShorts[n] = 2;
  for (int n : {71, 209, 218, 244, 296}) m_pShorts[n] = 3;
  const std::initializer_list<std::pair<int, int>> values = {{77, 6},    {231, 8},   {297, 8},   {268, 14},
                                                             {215, 25},  {271, 80},  {216, 85},  {256, 97},
                                                             {252, 145}, {317, 333}, {179, 600}, {322, 2001}};
  for (const auto& [n, value] : values) m_pShorts[n] = static_cast<short>(value);
  for (int n : {174, 180, 205, 212, 320, 321}) m_pShorts[n] = -1;
  // The same pairing with 130 that Serialize uses for files without entry 325. It must come after
  // the lists above so that it copies the final value.
  m_pShorts[325] = m_pShorts[130];

  const std::initializer_list<std::pair<int, double>> reals = {
      {0, 45},    {1, 1200},  {3, -2400},  {4, 3},      {5, 3},     {6, 6},      {7, 27},     {9, 1000},
      {10, 45},   {11, 45},   {12, 45},    {13, 1500},  {14, 800},  {15, 1.25},  {16, 3},     {17, 3},
      {19, 145},  {21, 45},   {23, 1000},  {24, 900},   {25, 50},   {26, 45},    {27, 1000},  {28, 45},
      {29, 1},    {33, 2250}, {36, 50},    {37, 300},   {38, 9999}, {39, 1000},  {41, 2000},  {42, 600},
      {43, 9000}, {44, 600},  {45, 800},   {46, 25},    {47, 50},   {48, 1000},  {49, 300},   {50, 50},
      {51, 2000}, {52, 8000}, {53, 1200},  {54, 47},    {55, 2400}, {56, 800},   {57, 1400},  {58, 9999},
      {59, 2},    {62, 4000}, {63, 2340},  {64, 500},   {65, 150},  {67, 400},   {69, 45},    {72, 1000},
      {73, 100},  {74, 100},  {75, 97},    {76, 72},    {77, 1200}, {78, 2000},  {79, 2000},  {80, 3},
      {81, 300},  {84, 600},  {87, 170},   {88, 2400},  {89, 900},  {91, 600},   {92, 800},   {93, 800},
      {95, 95},   {96, 2100}, {97, 73},    {98, 450},   {105, 25},  {106, 3000}, {107, 7000}, {108, 12000},
      {109, 300}, {111, 20},  {112, 10},   {114, 1},    {115, 1},   {116, 1},    {117, 0.5},  {118, -1},
      {122, 24},  {123, -1},  {124, 1},    {126, -1},   {128, 22},  {129, 2150}, {130, 740},  {131, 35},
      {132, 80},  {133, 80},  {134, 7500}, {135, 2000}, {139, -1},  {140, 0.5},  {141, 15},   {142, 2000},
      {143, 650}, {144, 72}};
  for (const auto& [n, value] : reals) m_pDoubles[n] = value;
  // Kept as single-precision values by the wind-load calculator.
  m_pDoubles[113] = static_cast<double>(1.01f);
  // Widened from float, the stored number differs slightly from the double 1.59, so a comparison
  // with it has to use the float value too.
  m_pDoubles[121] = static_cast<double>(1.59f);

  m_pStrings[4] = "wall01.bmp";
  m_pStrings[5] = "wall02.bmp";
  m_pStrings[6] = "wall02.bmp";
  m_pStrings[7] = "roof01.bmp";
  m_pStrings[8] = "wall01.bmp";
  m_pStrings[10] = "wood01.bmp";
  m_pStrings[11] = "wood01.bmp";
  m_pStrings[12] = "Arial";
  // A copy of entry 4, which must be set before it.
  m_pStrings[13] = m_pStrings[4];
  m_pStrings[14] = "prof01.bmp";
  m_pStrings[15] = "prof01.bmp";
  m_pStrings[16] = "ceil01.bmp";
  m_pStrings[17] = "Arial";
  vGetSettingString(1, 13, m_pStrings[18]);
  vGetSettingString(1, 12, m_pStrings[19]);
  m_pStrings[20] = "wood01g.bmp";
  m_pStrings[23] = "Cassette %";

  for (int n : {1, 6, 8, 9, 20, 21, 22, 23}) m_pBools[n] = 1;
}

// Each table is stored as its count followed by its elements, in the order shorts, doubles,
// strings, on/off values. Reading has to follow the same order, and the count lets a file with a
// shorter or longer table be read.
void CRCommon::Serialize(CArchive& ar) {
  CVogDoc* pDoc = pDocOf(ar);
  const int nVersion = ar.nGetVersion();
  if (ar.IsStoring()) {
    // Brings the wind values from the design records into these tables, so it must run before the
    // first table is written. vCommonToWind in vUpdateOldSettings is the way back.
    if (pDoc && pDoc->m_nDesignCode != 3)
      if (auto* pRecords = pDocService<CRDocDesignRecordServices>()) pRecords->vWindToCommon(*pDoc);
    ar << static_cast<WORD>(kShorts);
    for (int i = 0; i < kShorts; ++i) ar << m_pShorts[i];
    ar << static_cast<WORD>(kDoubles);
    for (int i = 0; i < kDoubles; ++i) ar << m_pDoubles[i];
    ar << static_cast<WORD>(kStrings);
    for (int i = 0; i < kStrings; ++i) ar << m_pStrings[i];
    // Archives below this version have no on/off table. Writing one would shift everything stored
    // after it.
    if (nVersion < kVerCommonBools) return;
    ar << static_cast<WORD>(kBools);
    // Entry 2 is stored as on whatever its value; the others are reduced to 0 or 1.
    for (int i = 0; i < kBools; ++i) ar << static_cast<BYTE>(i == 2 || m_pBools[i] != 0 ? 1 : 0);
    return;
  }

  WORD count = 0;
  ar >> count;
  ar.CheckCount(count, sizeof(short));
  const int nShorts = count < kShorts ? count : kShorts;
  for (int i = 0; i < nShorts; ++i) ar >> m_pShorts[i];
  // Surplus entries must still be read, or the count of the next table would be taken from the
  // middle of this one.
  vSkip<short>(ar, count - nShorts);
  // A count of 156 covers entries 0 to 155, so count <= 156 means that entry 156 was not stored.
  // It then takes the value of an older entry, which has been read by now.
  if (count <= 156) m_pShorts[156] = m_pShorts[144];
  if (count <= 164) m_pShorts[164] = m_pShorts[161];
  if (count <= 294) m_pShorts[294] = m_pShorts[109];
  if (count <= 300) m_pShorts[300] = m_pShorts[6];
  if (count <= 325) {
    m_pShorts[325] = m_pShorts[130];
    // The value 2 of entry 130 is not carried over to 325 but becomes 0.
    if (m_pShorts[325] == 2) m_pShorts[325] = 0;
  }

  ar >> count;
  ar.CheckCount(count, sizeof(double));
  const int nDoubles = count < kDoubles ? count : kDoubles;
  for (int i = 0; i < nDoubles; ++i) ar >> m_pDoubles[i];
  vSkip<double>(ar, count - nDoubles);
  // The design code decides some of the fallbacks below, so the document must already have it when
  // this section is read.
  const int nCode = pDoc ? pDoc->m_nDesignCode : -1;
  if (nDoubles <= 39) m_pDoubles[39] = m_pDoubles[9];
  if (nDoubles <= 69) m_pDoubles[69] = m_pDoubles[10];
  // Entries 87, 88 and 95 depend on the design code when the file lacks them, so the general
  // defaults from vSetDefaults do not survive here.
  if (nDoubles <= 87) m_pDoubles[87] = dDefaultCommonReal87(nCode);
  if (nDoubles <= 88) m_pDoubles[88] = (nCode == 4 || nCode == 13) ? 2850 : 2400;
  if (nDoubles <= 95) {
    if (nCode == 2 || nCode == 104)
      m_pDoubles[95] = 98;
    else if (nCode == 3 || nCode == 102)
      m_pDoubles[95] = 97;
    else
      m_pDoubles[95] = 95;
  }
  if (nDoubles <= 99) m_pDoubles[99] = m_pDoubles[2];
  if (nDoubles <= 144) m_pDoubles[144] = m_pDoubles[76];

  ar >> count;
  ar.CheckCount(count, 1);
  const int nStrings = count < kStrings ? count : kStrings;
  for (int i = 0; i < nStrings; ++i) ar >> m_pStrings[i];
  vSkip<CString>(ar, count - nStrings);

  if (nVersion < kVerCommonBools) return;  // on/off values keep their current values
  ar >> count;
  ar.CheckCount(count, 1);
  const int nBools = count < kBools ? count : kBools;
  for (int i = 0; i < nBools; ++i) {
    BYTE b = 0;
    ar >> b;
    // Only a stored 1 means on; any other byte is read as off.
    m_pBools[i] = b == 1 ? 1 : 0;
  }
  vSkip<BYTE>(ar, count - nBools);
  // Files that end before entry 25 get it switched on, while vSetDefaults leaves it off for a new
  // project.
  if (count <= 25) m_pBools[25] = 1;
}

// Applies one step for each version gate the archive lies below, so a very old file passes through
// many of them. It does nothing when storing or without a document. Several steps read entries
// that others set, so their order matters.
void CRCommon::vUpdateOldSettings(CArchive& ar) {
  if (!ar.IsLoading()) return;
  CVogDoc* pDoc = pDocOf(ar);
  if (!pDoc) return;
  CVogDoc& doc = *pDoc;
  auto* pRecords = pDocService<CRDocDesignRecordServices>();
  const int v = ar.nGetVersion();
  const int c = doc.m_nDesignCode;
  const bool bUk = bIsUk(c);

  if (v < kVerDesignCodeFirst && bUk) {
    m_pShorts[110] = 3;
    m_pShorts[104] = 0;
  }
  // The newer entry is derived from an older one: 12 in entry 58 gives 1, anything else 0.
  if (v < kVerTrussRoom) m_pShorts[147] = m_pShorts[58] == 12 ? 1 : 0;
  if (v < kVerUpliftMode && c == 4) m_pShorts[162] = 1;
  if (v < 242) m_pDoubles[66] = bUk ? 600 : 300;
  if (v < kVerBraceSteel) m_pStrings[15] = m_pStrings[14];
  if (v < kVerOffsetChordSide) m_pShorts[190] = c == 7 ? 0 : 1;
  if (v < 291) {
    CString section;
    CString key;
    section.LoadString(IDS_INI_VIEW_SECTION);
    key.LoadString(IDS_INI_SHOW_TRUSS_INFO_KEY);
    // These three come from the program INI and not from the project, so the same old file can
    // load with different values on another workstation.
    m_pShorts[192] = static_cast<short>(nGetIniInt(section, key, 0, sGetProgramIni()));
    m_pShorts[193] = static_cast<short>(nGetIniInt("InfoSettings", "DrawCamber", 0, sGetProgramIni()));
    m_pShorts[194] = static_cast<short>(nGetIniInt("InfoSettings", "DrawCutBill", 1, sGetProgramIni()));
  }
  if (v < kVerRoomOption) m_pShorts[214] = m_pShorts[124] == 2 ? 1 : 0;
  if (v < 316 && c == 15) {
    m_pShorts[221] = 1;
    m_pDoubles[73] = 500;
  }
  if (v < 336 && c == 15) m_pShorts[230] = 1;
  if (v < kVerDormerTypes && bUk) m_pShorts[239] = 1;
  if (v < kVerDimensionsWide) {
    // Without the design-record service entry 75 keeps the value it was loaded with.
    if (!bUk && pRecords) m_pDoubles[75] = pRecords->nGetDimensionValue(doc, 0);
    if (c == 7 || c == 101) m_pDoubles[77] = 600;
  }
  if (v < kVerBuildingType && c == 15) m_pShorts[241] = 1;
  if (v < 353) {
    if (c == 15) m_pShorts[251] = 1;
    if (m_pShorts[114] == 0) m_pShorts[253] = 1;
  }
  // -1 stands for not chosen and is looked up at any version; a value of 0 or more is replaced
  // only in older archives and not for code 14. If the code file has no default either, the entry
  // stays -1 and is looked up again at the next load.
  if (m_pShorts[205] == -1 || (m_pShorts[205] >= 0 && c != 14 && v < kVerBuildingType))
    m_pShorts[205] = static_cast<short>(nCodeInt(doc, "BuildingType", "Default", -1));
  if (v < 373) {
    m_pShorts[263] = c == 15 ? 1 : 0;
    if (pRecords) m_pDoubles[97] = pRecords->nGetDimensionValue(doc, 20);
  }
  if (v < kVerSnowZone) m_pShorts[267] = static_cast<short>(nCodeInt(doc, "SnowZone", "Default", -1));
  if (v < kVerBuildingSize) {
    const CString file = sCodeFile(doc);
    if (!file.IsEmpty()) {
      const std::pair<const char*, int> reals[] = {{"Height", 106}, {"Width", 107}, {"Length", 108}};
      for (const auto& [key, n] : reals) {
        char buffer[256];
        // A key that is missing or empty returns length 0 and leaves the entry as it is.
        if (nGetIniString("BuildingDimensions", key, "", buffer, sizeof buffer, file) > 0)
          m_pDoubles[n] = dTextToDouble(buffer);
      }
      char buffer[256];
      if (nGetIniString("BuildingDimensions", "OutsideSupport", "", buffer, sizeof buffer, file) > 0)
        m_pShorts[283] = static_cast<short>(lTextToLong(buffer));
    }
  }
  // Building height 118 left to the project (-1) takes the model's height
  // once the objects are read (the project file's reader): here the model is
  // empty still, and its 0 would stand for the height of every project read.
  if (c != 3 && pRecords) pRecords->vCommonToWind(doc);
  // Entry 305 marks that this step has been done. It starts at 0 and is set to 1 below, so once
  // the project is saved, later loads no longer overwrite entry 125 with entry 14.
  if (m_pShorts[305] < 1) {
    if (c == 14) m_pShorts[295] = 1;
    m_pDoubles[125] = m_pDoubles[14];
  }
  m_pShorts[305] = 1;
  if (v < 427 && c == 15) m_pBools[19] = 1;
  if (v < kVerPrintSettings34) {
    if (c == 13)
      m_pShorts[178] = 0;
    else if (c == 7)
      m_pShorts[315] = 0;
  }
  // Applies only where the code file switches DeadUplift on; without a code file the 0 skips it.
  if (v < kVerRimJoists && !bUk && nCodeInt(doc, "Code", "DeadUplift", 0) != 0 && pRecords) {
    // Takes nine tenths and rounds down to a multiple of 10: 333 gives 299.7 and then 290.
    const auto round90 = [](double x) { return std::floor(x * 0.9 * 0.1) * 10; };
    m_pDoubles[64] = round90(pRecords->dGetDeadLoadValue(doc, 0));
    m_pDoubles[65] = round90(pRecords->dGetDeadLoadValue(doc, 1));
  }
}

// Works like vUpdateOldSettings but changes only these tables: the document is const here and just
// supplies the design code and its file.
void CRCommon::vUpdateOldTemplate(CArchive& ar) {
  if (!ar.IsLoading()) return;
  CVogDoc* pDoc = pDocOf(ar);
  if (!pDoc) return;
  const CVogDoc& doc = *pDoc;
  const int v = ar.nGetVersion();
  const int c = doc.m_nDesignCode;

  // With 0 as the fallback the entry is settled after this step, unlike 320 and 321 below, which
  // stay at -1 when the code file names no duration.
  if (m_pShorts[212] == -1) m_pShorts[212] = static_cast<short>(nCodeInt(doc, "SplicePin", "Default", 0));
  if (v <= 227) m_pShorts[151] = 1;
  if (v < kVerDimensions21To24) {
    // Entries 4 and 5 change only if they still hold the default picture, compared without regard
    // to case. Entries 8, 7 and 10 are replaced whatever they held.
    if (m_pStrings[4].CompareNoCase("wall01.bmp") == 0) m_pStrings[4] = "wall03.bmp";
    if (m_pStrings[5].CompareNoCase("wall02.bmp") == 0) m_pStrings[5] = "wall04y.bmp";
    m_pStrings[8] = "wall05.bmp";
    m_pStrings[7] = "roof02.bmp";
    m_pStrings[10] = "wood01l.bmp";
  }
  // The switch follows from a length: 600 in real value 9 gives 0, and 1000 gives 1.
  if (v < 296) m_pShorts[196] = m_pDoubles[9] > 601 ? 1 : 0;
  if (v < kVerWindOnOverhang) {
    // The default from the code file counts only if the option is active there; otherwise the
    // entry is 0.
    m_pShorts[314] = static_cast<short>(
        nCodeInt(doc, "Code", "WindOnOverhangActive", 0) != 0 ? nCodeInt(doc, "Code", "WindOnOverhangDefault", 1) : 0);
    if (c == 7) m_pShorts[295] = 1;
  }
  if (m_pShorts[320] == -1) m_pShorts[320] = static_cast<short>(nCodeInt(doc, "Durations", "Snow", -1));
  if (m_pShorts[321] == -1) m_pShorts[321] = static_cast<short>(nCodeInt(doc, "Durations", "Wind", -1));
}

// Logs for kind 13 only, and just the 16-bit and real values. Reals are cut to two decimals, so
// 0.004 appears as 0.00.
void CRCommon::vTrace(int nKind) const {
  if (nKind != 13) return;
  for (int i = 0; i < kShorts; ++i) vWriteLog(kLogLevelLow, CString::Formatted("%2d: %d", i, m_pShorts[i]));
  for (int i = 0; i < kDoubles; ++i) vWriteLog(kLogLevelLow, CString::Formatted("%2d: %.2f", i, m_pDoubles[i]));
}
