// The truss whose design a truss takes: hips, jacks and girders of one
// design name that stand at different distances from their neighbours are
// designed through one master truss that the project's layout policy picks.
#pragma once

#include <functional>

#include "model/obarray.h"

class CRTruss;
class CVogDoc;

// The answer to the question whether the candidate's design is to be used.
enum class EDesignMasterAnswer { Yes, No, Cancel };
using DesignMasterAsk = std::function<EDesignMasterAnswer(const CRTruss& truss, const CRTruss& candidate)>;

// The truss whose design the truss takes among the trusses: the truss itself
// unless it is a variant (design name other than its mark) of main type 0
// with sub-type 1 or 5 under the centre policy and common setting 25 at 2 or
// 3, or with sub-type 3 and common setting 55 on. Then the policy's
// neighbour is the candidate; it is taken when a group of the design's
// trusses at one side distance (within 1.0) holds both. Otherwise a
// different candidate is put to the question (without one: taken), where No
// keeps the truss and Cancel gives null. Null for a null truss.
CRTruss* pGetDesignMaster(CVogDoc& doc, CRTruss* pTruss, const CObArray& trusses, const DesignMasterAsk& ask = {});
