// Plugs the annotation library into the program: the references to arcs and
// rectangles, and the dimension-line test of the extents. Idempotent; called once by the program's composition root.
#pragma once

void vInstallAnnotation();
