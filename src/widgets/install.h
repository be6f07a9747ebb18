// Installs what the widget library provides to the libraries below it.
#pragma once

// The reader of clipboard pictures for the image object and the status-bar
// display of long operations' progress. Idempotent.
void vInstallWidgets();
