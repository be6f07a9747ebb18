// The project's common settings, named: the numbers of the four tables of
// CRCommon (16-bit values, reals, texts, on/off values) that more than one
// file reads or writes, or that a caller once used bare. The tables are
// separate, so one number can name a setting in each of them; within a
// table a number has exactly one name, here (scripts/check-ids rejects a
// bare number in a common-setting call and a second name for a number
// named here). A setting read in one file only may keep a name of its own
// beside the code that reads it.
#pragma once

// The 16-bit values (0..325).
inline constexpr int kCommonShortMarkAlong = 0;
inline constexpr int kCommonShortWallReference = 1;
inline constexpr int kCommonShortWallDirection = 2;
inline constexpr int kCommonShortTrussMacroOption3 = 3;
inline constexpr int kCommonShortTrussMacroOption4 = 4;
inline constexpr int kCommonShortTrussMacroOption5 = 5;
inline constexpr int kCommonShortTrussMacroOption6 = 6;
inline constexpr int kCommonShortMarkAcross = 10;
inline constexpr int kCommonShortDrawTexts = 11;
inline constexpr int kCommonShortUseCC = 14;
inline constexpr int kCommonShortCodeChoiceA = 15;
inline constexpr int kCommonShortCodeChoiceB = 16;
inline constexpr int kCommonShortUseCodeLoads = 17;
inline constexpr int kCommonShortLineType = 21;
inline constexpr int kCommonShortLineThickness = 22;
inline constexpr int kCommonShortTrussMacroFlag = 23;
inline constexpr int kCommonShortHipReference = 24;
inline constexpr int kCommonShortHipType = 25;
inline constexpr int kCommonShortQuantityLock = 26;
inline constexpr int kCommonShortSurfaceChoice = 27;
inline constexpr int kCommonShortValleyReference = 28;
inline constexpr int kCommonShortValleyType = 29;
inline constexpr int kCommonShortHipSetting31 = 31;
inline constexpr int kCommonShortHipSetting32 = 32;
inline constexpr int kCommonShortTrussMacroOption33 = 33;
inline constexpr int kCommonShortTrussMacroOption35 = 35;
inline constexpr int kCommonShortHipCutLength = 36;
inline constexpr int kCommonShortValleyDiagonal = 37;
inline constexpr int kCommonShortTrussMacroOption38 = 38;
inline constexpr int kCommonShortFacingSwitch39 = 39;
inline constexpr int kCommonShortFacingSwitch40 = 40;
inline constexpr int kCommonShortTrussMacroOption43 = 43;
inline constexpr int kCommonShortPlaneMacroSwitch4 = 45;
inline constexpr int kCommonShortPlaneMacroSwitch5 = 46;
inline constexpr int kCommonShortHipOpenByGeometry = 54;
inline constexpr int kCommonShortGirderSideDistance = 55;
inline constexpr int kCommonShortTrussFamily = 58;
inline constexpr int kCommonShortHip60 = 60;
inline constexpr int kCommonShortValley61 = 61;
inline constexpr int kCommonShortShort2Ply = 62;
inline constexpr int kCommonShortUkHip = 65;
inline constexpr int kCommonShortSplice = 66;
inline constexpr int kCommonShortTrussMacroOption67 = 67;
inline constexpr int kCommonShortTrussMacroOption68 = 68;
// Suffix letters of names are capitals.
inline constexpr int kCommonShortCapitalSuffixes = 69;
// Group marks are kept (0 deletes them all).
inline constexpr int kCommonShortGroupMarksOn = 70;
inline constexpr int kCommonShortGroupMarkCount = 71;
// The load-transfer stages run for the project.
inline constexpr int kCommonShortLoadTransfer = 72;
inline constexpr int kCommonShortCantilever = 73;
inline constexpr int kCommonShortStubbed = 74;
inline constexpr int kCommonShortConfigOn = 78;
inline constexpr int kCommonShortClientConfig = 79;
inline constexpr int kCommonShortUkOption = 80;
inline constexpr int kCommonShortHipOpenOn = 90;
inline constexpr int kCommonShortTrussMacroOption91 = 91;
// Trusses made together share one mark (0: each gets a new mark); hoist-load checks skip trusses that ask to.
inline constexpr int kCommonShortSharedMarks = 100;
inline constexpr int kCommonShortOverhangCutoff = 101;
inline constexpr int kCommonShortShort102 = 102;
inline constexpr int kCommonShortIntSup1 = 103;
inline constexpr int kCommonShortWallDimRuns = 112;
inline constexpr int kCommonShortTopHatKind = 113;
// Roof planes take the fixed height (real 8) instead of one from the pitch.
inline constexpr int kCommonShortFixedHeight = 114;
inline constexpr int kCommonShortValley119 = 119;
inline constexpr int kCommonShortOverhang = 124;
inline constexpr int kCommonShortSmallBuilding = 125;
inline constexpr int kCommonShortSupportType = 126;
inline constexpr int kCommonShortOpeningInfillLoad = 129;
inline constexpr int kCommonShortPlaneMacroSwitch0 = 135;
inline constexpr int kCommonShortPlaneMacroSwitch1 = 136;
inline constexpr int kCommonShortPricingTransportOn = 140;
// Masters of sub-types 1 and 5 are strict; also whether masters go with a batch.
inline constexpr int kCommonShortMastersSmart = 142;
// Masters of sub-types 2, 3 and 8 are strict.
inline constexpr int kCommonShortMastersStrict = 143;
inline constexpr int kCommonShortRoomActive = 146;
// The project has attic trusses: truss rooms, attic beams and the UK valley macro choice.
inline constexpr int kCommonShortAtticTrusses = 147;
inline constexpr int kCommonShortNoPendingLoadsWarning = 148;
// Hoist loads and time cases follow each change; held at 0 while undo or a run rebuilds them.
inline constexpr int kCommonShortHoistLoadsUpdate = 151;
// New trusses are fitted to their links and matched with identical trusses.
inline constexpr int kCommonShortMatchNewTrusses = 152;
// Quantity multiplier of trusses, plates and pieces.
inline constexpr int kCommonShortQuantityMultiplier = 155;
inline constexpr int kCommonShortDeadUplift = 158;
// Roof planes of every layer count for a truss, not only its own layer.
inline constexpr int kCommonShortAllRoofPlanesForTruss = 161;
inline constexpr int kCommonShortUpliftMode = 162;
inline constexpr int kCommonShortEndSupport = 163;
// Walls and trusses of every layer count for a truss, not only its own layer.
inline constexpr int kCommonShortAllLayersForTruss = 164;
// Roof reference point of a wall (0: the wall's start point).
inline constexpr int kCommonShortRoofWallReference = 168;
// The eaves offset is corrected by the wall type's reference offsets.
inline constexpr int kCommonShortEavesOffsetByWallType = 169;
inline constexpr int kCommonShortNoGirderCheck = 170;
inline constexpr int kCommonShortPlasterBoard = 171;
inline constexpr int kCommonShortUkDesign = 173;
inline constexpr int kCommonShortDefaultTreatment = 174;
// Separate pieces are multiplied by the quantity multiplier.
inline constexpr int kCommonShortPiecesMultiplied = 175;
inline constexpr int kCommonShortShort178 = 178;
inline constexpr int kCommonShortProjectNumber = 179;
inline constexpr int kCommonShortSpliceMethod = 180;
inline constexpr int kCommonShortSecondWeb = 182;
// 3-D details render in the print preview (0: only their outline).
inline constexpr int kCommonShortDetailsInPreview = 183;
// The project's design statuses are of the current kind.
inline constexpr int kCommonShortDesignStatusCurrent = 191;
inline constexpr int kCommonShortShow3DMembers = 192;
inline constexpr int kCommonShortShow3DCamber = 193;
inline constexpr int kCommonShortShow3DPlates = 194;
// Inter joists between attic trusses (set from a spacing of 601 or more in old templates).
inline constexpr int kCommonShortInterJoists = 196;
inline constexpr int kCommonShortWindRegion = 198;
inline constexpr int kCommonShortWindExposure = 199;
inline constexpr int kCommonShortNotesNumbered = 204;
inline constexpr int kCommonShortBuildingType = 205;
// Roof planes are made as surfaces or ceilings.
inline constexpr int kCommonShortSurfaceMode = 208;
inline constexpr int kCommonShortSplicePin = 212;
inline constexpr int kCommonShortRoomByStrut = 213;
inline constexpr int kCommonShortValley214 = 214;
// Page-frame text size.
inline constexpr int kCommonShortFrameTextSize = 215;
inline constexpr int kCommonShortNotesWidth = 216;
inline constexpr int kCommonShortNotesCaption = 217;
inline constexpr int kCommonShortAutoTCLive = 223;
// The project keeps no local files in its mail.
inline constexpr int kCommonShortNoLocalFiles = 227;
inline constexpr int kCommonShortCodeValue0 = 229;
inline constexpr int kCommonShortValley230 = 230;
inline constexpr int kCommonShortKronfeltDepth = 231;
inline constexpr int kCommonShortRaisedSupport = 235;
// Wall straps are counted.
inline constexpr int kCommonShortCountStraps = 239;
inline constexpr int kCommonShortHipPerpendicular = 240;
inline constexpr int kCommonShortRafterEnd0 = 243;
inline constexpr int kCommonShortRafterEnd1 = 244;
// The project is in floor mode when this is 1.
inline constexpr int kCommonShortFloorMode = 245;
inline constexpr int kCommonShortKronfeltFlagsOn = 250;
// The input dialog opens by itself.
inline constexpr int kCommonShortAutoInput = 253;
// Truss groups are in use.
inline constexpr int kCommonShortGroupsInUse = 254;
// The number of truss groups.
inline constexpr int kCommonShortGroupCount = 255;
inline constexpr int kCommonShortWallPanelTopChords = 257;
inline constexpr int kCommonShortWallPanelRotTopChord = 258;
inline constexpr int kCommonShortWallPanelRotTopLayer = 260;
inline constexpr int kCommonShortWallPanelLintelLayer = 261;
inline constexpr int kCommonShortWallPanelHorSpacing = 262;
inline constexpr int kCommonShortSmallDialogCheck = 263;
inline constexpr int kCommonShortKronfeltEndNum = 264;
inline constexpr int kCommonShortWallPanelAutoWeb = 265;
inline constexpr int kCommonShortHoistAllLayers = 266;
inline constexpr int kCommonShortSnowZone = 267;
inline constexpr int kCommonShortRafterEndB = 269;
inline constexpr int kCommonShortRafterEndA = 270;
inline constexpr int kCommonShortTransparency = 271;
// Design-program import switches A, B and C (273 to 275).
inline constexpr int kCommonShortKeepFileMarks = 273;
inline constexpr int kCommonShortKeepSecondList = 274;
inline constexpr int kCommonShortDoNotAsk = 275;
inline constexpr int kCommonShortCodeValue1 = 276;
inline constexpr int kCommonShortOutsideSupport = 283;
inline constexpr int kCommonShortWedgeGrade = 291;
inline constexpr int kCommonShortWallPanelCorner = 292;
inline constexpr int kCommonShortLoadPartDuo = 293;
inline constexpr int kCommonShortInsideWind = 295;
inline constexpr int kCommonShortWallPanelBottomChords = 306;
inline constexpr int kCommonShortWallPanelTreatBottomChord = 307;
inline constexpr int kCommonShortKronfeltFlag310 = 310;
inline constexpr int kCommonShortWallDimReference = 313;
inline constexpr int kCommonShortWindOnOverhang = 314;
inline constexpr int kCommonShortManLoad = 315;
inline constexpr int kCommonShortPlateModel = 316;
inline constexpr int kCommonShortKronfeltFlag318 = 318;
inline constexpr int kCommonShortSnowDuration = 320;
inline constexpr int kCommonShortWindDuration = 321;
inline constexpr int kCommonShortFloorOpeningVariant = 325;

// The reals (0..144).
// Default wall height.
inline constexpr int kCommonRealWallHeight = 2;
inline constexpr int kCommonRealWallBase = 3;
// The same real is also the height at which a roof section's title stands:
// two meanings share the number, each with its own name.
inline constexpr int kCommonRealSectionTitleHeight = 3;
inline constexpr int kCommonRealMarkTextHeight = 4;
inline constexpr int kCommonRealDimTextHeight = 5;
inline constexpr int kCommonRealDimLegLength = 6;
// Default roof pitch.
inline constexpr int kCommonRealRoofPitch = 7;
inline constexpr int kCommonRealRoofHeight = 8;
// Truss spacing.
inline constexpr int kCommonRealTrussSpacing = 9;
inline constexpr int kCommonRealTrussMacroHeight10 = 10;
inline constexpr int kCommonRealSnow = 13;
inline constexpr int kCommonRealWind = 14;
inline constexpr int kCommonRealCodeListValue = 15;
inline constexpr int kCommonRealTextHeight = 16;
inline constexpr int kCommonRealSurface17 = 17;
inline constexpr int kCommonRealHipRiseAllowance = 18;
inline constexpr int kCommonRealSurface20 = 20;
inline constexpr int kCommonRealBattenDefault = 21;
inline constexpr int kCommonRealValleyTypeDim = 22;
inline constexpr int kCommonRealValleyLimit = 24;
inline constexpr int kCommonRealValleyHorn = 25;
inline constexpr int kCommonRealSpacerTopGap = 26;
inline constexpr int kCommonRealTrussDepth = 27;
inline constexpr int kCommonRealInfillWidth = 28;
inline constexpr int kCommonRealWallOffset = 30;
inline constexpr int kCommonRealWallCavity = 31;
inline constexpr int kCommonRealHipTypeDim = 32;
inline constexpr int kCommonRealInfillReal1 = 36;
inline constexpr int kCommonRealInfillReal2 = 37;
inline constexpr int kCommonRealInfillReal3 = 38;
inline constexpr int kCommonRealGroupMarkReach = 39;
inline constexpr int kCommonRealSurface48 = 48;
inline constexpr int kCommonRealWallDimDistance = 51;
inline constexpr int kCommonRealWallDimRunTolerance = 52;
inline constexpr int kCommonRealPartnerHeightLimit = 58;
inline constexpr int kCommonRealMetalMarkTextHeight = 59;
// Ceiling level of attic rooms.
inline constexpr int kCommonRealCeilingLevel = 60;
inline constexpr int kCommonRealPricingTransportCost = 61;
inline constexpr int kCommonRealRoomWidth = 62;
// Room height of attic rooms.
inline constexpr int kCommonRealRoomHeight = 63;
inline constexpr int kCommonRealUplift1 = 64;
inline constexpr int kCommonRealUplift2 = 65;
inline constexpr int kCommonRealLongestFiller = 66;
inline constexpr int kCommonRealPlasterBoard = 68;
inline constexpr int kCommonRealCeilingPitch = 70;
inline constexpr int kCommonRealMoisture = 71;
inline constexpr int kCommonRealRoomStrut = 72;
inline constexpr int kCommonRealOverhangDim = 74;
inline constexpr int kCommonRealGableStrapSpacing = 78;
inline constexpr int kCommonRealWallplateStrapSpacing = 79;
inline constexpr int kCommonRealWedgeLength = 81;
inline constexpr int kCommonRealLastPanelHeight = 88;
inline constexpr int kCommonRealTank = 89;
inline constexpr int kCommonRealLastPanelEndHeight = 90;
inline constexpr int kCommonRealWallPanelSpacing = 91;
inline constexpr int kCommonRealWallPanelHorSpacing1 = 92;
inline constexpr int kCommonRealWallPanelHorSpacing2 = 93;
inline constexpr int kCommonRealWallPanelTolerance = 94;
inline constexpr int kCommonRealSmallSpanFirst = 96;
inline constexpr int kCommonRealSmallSpanSecond = 97;
inline constexpr int kCommonRealFloorTrussDepth = 98;
inline constexpr int kCommonRealBuildingHeight = 106;
inline constexpr int kCommonRealBuildingWidth = 107;
inline constexpr int kCommonRealBuildingLength = 108;
inline constexpr int kCommonRealLeaderOffset = 109;
inline constexpr int kCommonRealWallPanelCornerSize = 110;
inline constexpr int kCommonRealInsideWind = 125;
inline constexpr int kCommonRealStudsOverlap = 127;
inline constexpr int kCommonRealChipBoardThickness = 128;
inline constexpr int kCommonRealChipBoardFactor = 129;
inline constexpr int kCommonRealChipBoardWeight = 130;
inline constexpr int kCommonRealStudsOverlapSloping = 136;
inline constexpr int kCommonRealHeelDim1 = 137;
inline constexpr int kCommonRealHeelDim2 = 138;
inline constexpr int kCommonRealPlateTolerance = 139;
inline constexpr int kCommonRealLoadAreaScale = 140;
inline constexpr int kCommonRealPlasterBoardThickness = 141;
inline constexpr int kCommonRealPlasterBoardFactor = 142;
inline constexpr int kCommonRealPlasterBoardWeight = 143;

// The texts (0..25).
inline constexpr int kCommonTextHipDefinition = 1;
inline constexpr int kCommonTextGirderPrefix = 9;
inline constexpr int kCommonTextTextFont = 12;
// Page-frame font face.
inline constexpr int kCommonTextFrameFont = 17;
inline constexpr int kCommonTextProdDate = 22;
inline constexpr int kCommonTextCassetteName = 23;
inline constexpr int kCommonTextLogoName = 24;
inline constexpr int kCommonTextLanguage = 25;

// The on/off values (0..29).
inline constexpr int kCommonBoolShow3DOption1 = 1;
inline constexpr int kCommonBoolIntermediateStability = 3;
inline constexpr int kCommonBoolTimeCases = 5;
inline constexpr int kCommonBoolSecondBuildingTypes = 7;
inline constexpr int kCommonBoolPrintingTypesInSettings = 16;
inline constexpr int kCommonBoolWallPanelReducedTopChord = 17;
inline constexpr int kCommonBoolWallPanelOverlapTopChord = 18;
inline constexpr int kCommonBoolGroupMarkSpacingMode = 19;
// Wall dimensions measure the walls' own end points.
inline constexpr int kCommonBoolWallDimAtEnds = 21;
inline constexpr int kCommonBoolNsOption = 23;
// The floor macro runs in area steps.
inline constexpr int kCommonBoolFloorMacroAreaSteps = 29;
