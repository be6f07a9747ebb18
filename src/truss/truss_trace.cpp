// The trace of one truss for debugging: one text per level, in the program's
// Swedish debugging vocabulary. Traces reach no output: the text is formed and
// dropped. What lasts are the side effects of a few levels (the outline corner
// cache made anew, the members read back).
#include <cstddef>

#include "document/vogdoc.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "truss/truss_services.h"

namespace {

// Where the trace text would go; no sink is attached.
void vDropTrace(const CString& sText) { (void)sText; }

// Turns a typed pointer into the const void* that %p expects, since a variadic call does no such
// conversion itself.
const void* pAddr(const void* p) { return p; }

}  // namespace

// Validity is raised last, after both the corners and their count are stored, so a set flag means
// the two belong together. Corners are written straight into the member array, while the count
// passes through a local int.
void CRTruss::vRefreshOutlineCorners() {
  // The cache is made anew even when it was valid: the corners are what the
  // outline gives now.
  m_bOutlineValid = 0;
  int n = 0;
  vGetOutlinePoints(m_pntCorners, n);
  m_nOutlinePnts = n;
  m_bOutlineValid = 1;
}

// One text is gathered in s for the level asked for and handed on at the end. Although const, the
// method can change the truss: levels -1 and 34 rewrite the corner cache through a cast. Without a
// document, levels 26 and 32 write just their heading.
void CRTruss::vTrace(int nLevel) const {
  CVogDoc* pDoc = pDocOf(*this);
  const int nNo = nIndexInTrussArray(pDoc ? pDoc->pGetTrussAr() : nullptr, this);
  const CString sMarkText = sGetMarkText();
  const auto nIndexOf = [&](const CObject* p) { return nIndexInTrussArray(pDoc ? pDoc->pGetTrussAr() : nullptr, p); };
  CString s;
  // Adds the line break itself, so a format that also ends in one leaves an empty line after it.
  const auto vLine = [&s](const CString& sLine) {
    s += sLine;
    s += "\n";
  };
  const auto vRectAndOutline = [&] {
    // Corners of the enclosing rectangle, then the outline corners made anew.
    CGPoint r[4];
    vGetEnclosingRect(r);
    for (const CGPoint& p : r) vLine(CString::Formatted("%.2f, %.2f", p.x, p.y));
    // The refresh writes members and this method is const, hence the cast. It must run before the
    // loop below, which takes both its bound and its points from the refreshed cache.
    auto* pSelf = const_cast<CRTruss*>(this);
    pSelf->vRefreshOutlineCorners();
    for (int i = 0; i < m_nOutlinePnts; ++i)
      vLine(CString::Formatted("%.2f, %.2f", m_pntCorners[i].x, m_pntCorners[i].y));
  };

  switch (nLevel) {
    case 4:
    case -1: {
      vLine(CString::Formatted("\nTakstol %p %s", pAddr(this), m_sMark.c_str()));
      // The casts to int here and below make the argument match %d whatever integer type the
      // member has, as a variadic call checks nothing.
      vLine(CString::Formatted("Referenslinje: %d", static_cast<int>(m_nRefLine)));
      vLine(CString::Formatted("Huvudtyp: %d, undertyp: %d", static_cast<int>(m_nMainType),
                               static_cast<int>(m_nSubType)));
      vLine(CString::Formatted("Design status: %d", static_cast<int>(m_nDesignStatus)));
      vLine(CString::Formatted("Antal länkar: %d", static_cast<int>(m_aLinkedBy.GetSize())));
      // Entries that are not trusses are passed over, so fewer lines may follow than the count
      // written above. With 3 entries of which one is no truss, the text says 3 and lists 2.
      for (CObject* p : m_aLinkedBy)
        if (const auto* t = dynamic_cast<const CRTruss*>(p))
          vLine(CString::Formatted("\t%s = %p", t->m_sDesignName.c_str(), pAddr(t)));
      vLine(CString::Formatted("Vänster %.2f,%.2f,  %.2f   länk: %p, typ: %d, used: %d", m_pntEnd[0].x, m_pntEnd[0].y,
                               m_dHeight[0], pAddr(m_pLink[0]), static_cast<int>(m_nLinkType[0]), m_nLinkUsed[0]));
      vLine(CString::Formatted("Höger   %.2f,%.2f,  %.2f  länk: %p, typ: %d, used: %d", m_pntEnd[1].x, m_pntEnd[1].y,
                               m_dHeight[1], pAddr(m_pLink[1]), static_cast<int>(m_nLinkType[1]), m_nLinkUsed[1]));
      // The one difference between the two levels: -1 also writes rectangle and corners and
      // thereby renews the cache, while 4 leaves the cache alone.
      if (nLevel == -1) vRectAndOutline();
      for (int i = 0; i < m_aRefs.GetSize(); ++i) vLine(CString::Formatted("  %p\n", pAddr(m_aRefs.pGetRef(i))));
      break;
    }
    case 24:
      vLine(CString::Formatted("Takstol #%d, %s; m_bActLTReceiver = %d, m_bActLTSource = %d", nNo, sMarkText.c_str(),
                               m_bActLTReceiver ? 1 : 0, m_bActLTSource ? 1 : 0));
      // The load container's own trace at this level writes nothing either.
      break;
    case 26: {
      vLine(CString::Formatted("Takstol #%d, %s; %.2f, %.2f;  %.2f, %.2f", nNo, sMarkText.c_str(), m_pntEnd[0].x,
                               m_pntEnd[0].y, m_pntEnd[1].x, m_pntEnd[1].y));
      CRTrussSupportServices* pSupports = TRService<CRTrussSupportServices>::Get();
      if (pDoc && pSupports) {
        // The crossings must be gathered first, because the end support query below takes them as
        // input.
        CGPointArray walls;
        pSupports->vGetWallCrossingsEx(*pDoc, *this, walls, 0);
        // Crossings are read as pairs, the first point in full and the second by its x. The bound
        // i + 1 keeps the second index inside the array: 4 points give the pairs 0-1 and 2-3, and
        // a single point gives none.
        for (int i = 0; i + 1 < walls.GetSize(); i += 2)
          vLine(CString::Formatted("  %.2f, %.2f, %.2f;  %.2f", walls[i].x, walls[i].y, walls[i].z, walls[i + 1].x));
        CGPointArray ends;
        pSupports->vGetEndSupports(*pDoc, *this, walls, ends);
        for (int i = 0; i < ends.GetSize(); ++i)
          vLine(CString::Formatted("  %.2f, %.2f, %.2f", ends[i].x, ends[i].y, ends[i].z));
        CGPointArray line;
        pSupports->vGetLoadLine(*pDoc, *this, line, 0);
        line.vSortSegsByX();
      }
      break;
    }
    case 27:
      vLine(CString::Formatted("Takstol #%d, %s; Referens = %d, Typ: %d, %d", nNo, sMarkText.c_str(),
                               static_cast<int>(m_nRefLine), static_cast<int>(m_nMainType),
                               static_cast<int>(m_nSubType)));
      for (int e = 0; e < 2; ++e) {
        // Both formats take the same three numbers, so only the word for left or right depends on
        // the end.
        vLine(CString::Formatted(e == 0 ? "Vänster %.2f,%.2f,%.2f" : "Höger %.2f,%.2f,%.2f", m_pntEnd[e].x,
                                 m_pntEnd[e].y, m_dHeight[e]));
        // A link type above 99 is written as a roof line, with no index looked up. Type 100
        // therefore gives the roof line text, while 99 gives the linked truss's index in the
        // project's array.
        if (m_nLinkType[e] > 99)
          vLine(CString::Formatted("\tlänk: taklinje, typ: %d, used: %d", static_cast<int>(m_nLinkType[e]),
                                   m_nLinkUsed[e]));
        else
          vLine(CString::Formatted("\tlänk: %d, typ: %d, used: %d", nIndexOf(m_pLink[e]),
                                   static_cast<int>(m_nLinkType[e]), m_nLinkUsed[e]));
      }
      if (m_aLinkedBy.GetSize() > 0) {
        vLine(CString::Formatted("Antal länkar: %d", static_cast<int>(m_aLinkedBy.GetSize())));
        // Written by index, where levels 4 and -1 write design name and address, so this text does
        // not depend on where the trusses lie in memory.
        for (CObject* p : m_aLinkedBy) vLine(CString::Formatted("\t%d", nIndexOf(p)));
      }
      break;
    case 32: {
      vLine(CString::Formatted("Takstol #%d, %s", nNo, sMarkText.c_str()));
      CRTrussSupportServices* pSupports = TRService<CRTrussSupportServices>::Get();
      if (pDoc && pSupports) {
        CGPointArray line;
        pSupports->vGetLoadLine(*pDoc, *this, line, 0);
        // A load line lies in the truss's own frame, so x and z are written and y is left out.
        for (const CGPoint& p : line) vLine(CString::Formatted("%.2f, %.2f", p.x, p.z));
      }
      break;
    }
    case 33:
      vLine(CString::Formatted("Takstol #%d, %s; Typ: %d, %d", nNo, sMarkText.c_str(), static_cast<int>(m_nMainType),
                               static_cast<int>(m_nSubType)));
      for (int e = 0; e < 2; ++e) {
        // An end without a support is skipped, so the heading stands alone when neither end has
        // one.
        if (!m_pLoads->m_bEndSupported[e]) continue;
        vLine(CString::Formatted("\t%.2f, %.2f", m_pLoads->m_pntEndSupport[e].x, m_pLoads->m_pntEndSupport[e].y));
        vLine(CString::Formatted("\tLinked: %d", nIndexOf(m_pLoads->m_pEndSupport[e])));
      }
      break;
    case 34:
      vLine(CString::Formatted("Takstol #%d, %s", nNo, sMarkText.c_str()));
      vLine(CString::Formatted("Referenslinje: %d", static_cast<int>(m_nRefLine)));
      vLine(CString::Formatted("Huvudtyp: %d, undertyp: %d", static_cast<int>(m_nMainType),
                               static_cast<int>(m_nSubType)));
      vLine(CString::Formatted("Antal länkar: %d", static_cast<int>(m_aLinkedBy.GetSize())));
      // Every entry gets a line here, whether or not it is a truss, unlike the list of levels 4
      // and -1.
      for (CObject* p : m_aLinkedBy) vLine(CString::Formatted("\t%d", nIndexOf(p)));
      vLine(CString::Formatted("Vänster %.2f,%.2f,  %.2f,   länktyp: %d, used: %d", m_pntEnd[0].x, m_pntEnd[0].y,
                               m_dHeight[0], static_cast<int>(m_nLinkType[0]), m_nLinkUsed[0]));
      vLine(CString::Formatted("Höger   %.2f,%.2f,  %.2f  länktyp: %d, used: %d", m_pntEnd[1].x, m_pntEnd[1].y,
                               m_dHeight[1], static_cast<int>(m_nLinkType[1]), m_nLinkUsed[1]));
      // Like level -1, this renews the outline corner cache as a side effect.
      vRectAndOutline();
      break;
    case 36:
      vLine(CString::Formatted("Takstol #%d, %s: %d", nNo, sMarkText.c_str(), static_cast<int>(m_nDesignStatus)));
      break;
    case 37:
    case 41: {
      vLine(CString::Formatted("Takstol #%d, %s", nNo, sMarkText.c_str()));
      const CGPoint origin = pntGetKbwOrigin(0, -1);
      // Level 37 writes reference line, types and the origin with two decimals; level 41 writes
      // the origin alone, through the point's own format. Both then go on to the same member
      // loading.
      if (nLevel == 37) {
        vLine(CString::Formatted("Referenslinje: %d", static_cast<int>(m_nRefLine)));
        vLine(CString::Formatted("Huvudtyp: %d, undertyp: %d", static_cast<int>(m_nMainType),
                                 static_cast<int>(m_nSubType)));
        vLine(CString::Formatted("Startpunkt: %.2f, %.2f, %.2f\n", origin.x, origin.y, origin.z));
      } else {
        vLine(CString::Formatted("Startpunkt: %s\n", origin.sFormat(3).c_str()));
      }
      // The members are read back when the truss holds none; their own
      // traces at this level write nothing.
      bLoadMembers(pDoc);
      break;
    }
    case 39:
      vLine(CString::Formatted("\nTakstol %s: %s", m_sMark.c_str(), lnGetLine().sFormat(2).c_str()));
      break;
    case 42:
      // Transferred loads come with the load container's transfer records.
      break;
    case 43:
      vLine(CString::Formatted("%s @ %s: %d\n", sMarkText.c_str(), lnGetLine().sFormat(2).c_str(), 0));
      break;
    default:
      // An unknown level leaves before the text is handed on; nothing has been added to it by
      // then.
      return;
  }
  // Reached by each handled level through its break, also by 42, whose text is empty.
  vDropTrace(s);
}
