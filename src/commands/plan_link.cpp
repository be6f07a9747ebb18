/*
 * Fetches the plan link from its service slot on each call.
 */
#include "commands/plan_link.h"

CRPlanLink* pPlanLink() { return TRService<CRPlanLink>::Get(); }
