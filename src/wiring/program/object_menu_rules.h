// When the object menus offer the commands of the libraries above the
// commands library: the building commands' own rules, and the rules of the
// main frame's commands, which ask the menu queries and the model. Installed
// once by the program's composition root (again: the same rules).
#pragma once

void vInstallMenuRules();
