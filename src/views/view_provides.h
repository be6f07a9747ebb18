// What the plan and 3-D views serve the libraries below them: one instance of
// each for the run, which the composition root installs (src/wiring/program/).
#pragma once

class COffscreenContextFactory;
class CRCameraScaleServices;
class CRDrawViewServices;
class CRPlanLink;
class CRViewLink;

// Drawing on the plan views outside a paint, their refresh and the main
// frame's deselecting flag (the model's objects and selections).
CRViewLink& PlanViewLink();
// The active plan view's visible rectangle and the main frame's transformation (drawing).
CRDrawViewServices& PlanViewDrawServices();
// What the command engine needs of the plan views.
CRPlanLink& PlanViewCommandLink();
// The scale the active plan view proposes for a snapshot (the snapshot dialog).
CRCameraScaleServices& PlanViewCameraScale();
// Off-screen pictures of the 3-D scene: a hidden context of the window system.
COffscreenContextFactory& QtOffscreenContextFactory();

// The main frame's deselecting flag, which the view link sets.
bool bIsDeselecting();
