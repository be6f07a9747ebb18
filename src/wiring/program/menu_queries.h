// The context menus' questions that the model libraries and the main frame
// answer: installed once by the program's composition root.
#pragma once

class CRListForm;

void vInstallMenuQueries();

// The truss list of the active window, when it has one.
CRListForm* pActiveListForm();
