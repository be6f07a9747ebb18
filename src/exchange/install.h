// What the design-record classes of this library give the libraries below it:
// the truss's access to its design records and to the project's truss-mark
// formats. (What the document asks of these records, the composition root
// gives it: wiring/records_truss.cpp.)
#pragma once

class CObject;
class CVogDoc;

void vInstallExchange();

// The truss's services on its design records (the truss library's hooks of
// these names): a record assigned whole to another of its class; a field of
// the first record of a kind read (false when the list holds none) and the
// field of every record of the kind set (ERTrussRecordField numbers).
void vAssignDesignRecord(CObject& dst, const CObject& src);
bool bGetRecordField(const CObject& records, int nField, int nKind, double& dValue);
void vSetRecordField(CObject& records, int nField, int nKind, double dValue);

// The ply thickness the project's mark formats give a kind: for main type 5
// the formats' real of the sub-type, else the common real of the main type
// (45 when it has none).
double dGetDefaultPlyThickness(const CVogDoc* pDoc, short nMain, short nSub);
