// The context menus' questions that the model libraries and the main frame
// answer: installed once by the program's composition root.
#pragma once

void vInstallMenuQueries();
