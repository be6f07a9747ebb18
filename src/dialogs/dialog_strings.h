// Catalogue ids of the texts the property dialogs of the plan annotation
// objects show. Captions and labels that no older id covers live in 59700 to
// 59799.
#pragma once

#include "platform/string_ids.h"
#include "platform/types.h"

namespace dlgstr {

// Older ids the dialogs share with the rest of the program.
inline constexpr UINT kThicknessCode3 = IDS_THICKNESS_CODE3;  // the entry of thickness code 3 (no visible line)
inline constexpr UINT kNoPattern = 62093;                     // the hatch list's entry for no pattern
inline constexpr UINT kTextPositions = 61945;                 // count, then the ten text positions of dimension lines
inline constexpr UINT kArchiveIndexKey = IDS_TEXT_STORE_INDEX_KEY;   // "%d": index keys of the stored texts
inline constexpr UINT kArchiveFetch = 64158;                         // caption: fetch a stored text
inline constexpr UINT kArchiveStore = 64159;                         // caption: store the text
inline constexpr UINT kArchiveIndex = IDS_TEXT_STORE_INDEX_SECTION;  // index section of "text.dat"
inline constexpr UINT kArchiveTextKey = IDS_TEXT_STORE_TEXT_KEY;     // key of a stored text
inline constexpr UINT kArchiveDelete = 64162;                        // asks before deleting a stored text
inline constexpr UINT kArchiveReplace = 64163;                       // "%s": asks before replacing a stored text
inline constexpr UINT kArchiveTooLong = 64918;                       // warns that a text is cut to 2,000 characters
inline constexpr UINT kArcCommand = 33324;  // the arc command: its menu text is the arc dialog's caption
inline constexpr UINT kArcMenu = 289;

// Captions and labels of this program's own.
inline constexpr UINT kLineCaption = 59700;
inline constexpr UINT kCircleCaption = 59701;
inline constexpr UINT kRectangleCaption = 59702;
inline constexpr UINT kPolygonCaption = 59703;
inline constexpr UINT kMLineCaption = 59704;
inline constexpr UINT kTextCaption = 59705;
inline constexpr UINT kArcCaption = 59706;  // when the menus lack the arc command
inline constexpr UINT kLineType = 59710;
inline constexpr UINT kThickness = 59711;
inline constexpr UINT kOwnColour = 59712;
inline constexpr UINT kFilled = 59713;
inline constexpr UINT kEditLineTypes = 59714;
inline constexpr UINT kOutline = 59715;
inline constexpr UINT kFill = 59716;
inline constexpr UINT kHatchLines = 59717;
inline constexpr UINT kPattern = 59718;
inline constexpr UINT kSnapToHatch = 59719;
inline constexpr UINT kSpacing = 59720;
inline constexpr UINT kMLineShape = 59721;
inline constexpr UINT kMLineChain = 59722;
inline constexpr UINT kMLineRunning = 59723;
inline constexpr UINT kMLineArrows = 59724;
inline constexpr UINT kMLineAngle = 59725;
inline constexpr UINT kMLineLevel = 59726;
inline constexpr UINT kMLineForward = 59727;
inline constexpr UINT kMLineBackward = 59728;
inline constexpr UINT kMLineJoin = 59729;
inline constexpr UINT kMLineDirection = 59730;
inline constexpr UINT kMLineAligned = 59731;
inline constexpr UINT kMLineVertical = 59732;
inline constexpr UINT kMLineHorizontal = 59733;
inline constexpr UINT kMLineAskAlign = 59734;
inline constexpr UINT kTextHeight = 59735;
inline constexpr UINT kLegLength = 59736;
inline constexpr UINT kScale = 59737;
inline constexpr UINT kUserText = 59738;
inline constexpr UINT kTextPosition = 59739;
inline constexpr UINT kHeightOnPaper = 59740;
inline constexpr UINT kHeightInModel = 59741;
inline constexpr UINT kAngle = 59742;
inline constexpr UINT kFont = 59743;
inline constexpr UINT kInsertTable = 59744;
inline constexpr UINT kArchiveName = 59745;
inline constexpr UINT kArchiveText = 59746;
inline constexpr UINT kArchiveDeleteButton = 59747;
inline constexpr UINT kArchiveBadName = 59748;
inline constexpr UINT kLineTypesCaption = 59749;
inline constexpr UINT kLineTypeKind = 59750;
inline constexpr UINT kLineTypeA = 59751;
inline constexpr UINT kLineTypeB = 59752;
inline constexpr UINT kLineTypeC = 59753;
inline constexpr UINT kLineTypeNew = 59754;
inline constexpr UINT kLineTypeDelete = 59755;
inline constexpr UINT kPrintColourCaption = 59756;
inline constexpr UINT kWallPage1 = 59757;
inline constexpr UINT kWallPage2 = 59758;
inline constexpr UINT kWallPage3 = 59759;
inline constexpr UINT kWallPage4 = 59760;
inline constexpr UINT kWallType = 59761;
inline constexpr UINT kWallBase = 59762;
inline constexpr UINT kWallTop = 59763;
inline constexpr UINT kWallCavity = 59764;
inline constexpr UINT kWallOffset = 59765;
inline constexpr UINT kWallDirection = 59766;
inline constexpr UINT kWallReference = 59767;
inline constexpr UINT kWallSameHeights = 59768;
inline constexpr UINT kWallOpen = 59769;
inline constexpr UINT kWallBearing = 59770;
inline constexpr UINT kWallCutTruss = 59771;
inline constexpr UINT kWallFromRoof = 59772;
inline constexpr UINT kWallStart = 59773;
inline constexpr UINT kWallEnd = 59774;
inline constexpr UINT kWallX = 59775;
inline constexpr UINT kWallY = 59776;
inline constexpr UINT kWallRole = 59777;
inline constexpr UINT kWallTolerance = 59778;
inline constexpr UINT kWallAngle = 59779;
inline constexpr UINT kWallEndOffset = 59780;
inline constexpr UINT kWallLinked = 59781;
inline constexpr UINT kWallEndFlag = 59782;
inline constexpr UINT kWallAbsAngle = 59783;
inline constexpr UINT kWallCount1 = 59784;  // to 59786: the three counted quantities

}  // namespace dlgstr
