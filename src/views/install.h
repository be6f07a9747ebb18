#pragma once

// Installs what the plan view serves to the libraries below it: the view link
// (drawing on the plan views outside a paint) and the drawing link's active
// view and frame transformation. Idempotent.
void vInstallViews();
// The main frame's deselecting flag, which the view link sets.
bool bIsDeselecting();
// What the command engine needs of the plan views; part of vInstallViews.
void vInstallCommandLink();
// Whether the snapshot dialog's scale proposer is installed (the hook table asks).
bool bHasCameraScaleProposer();
