// The document's project services in the running program: signatures and the
// project fingerprint, the signed-in user, mail, packing a project back into
// its archive on closing, and the INI trace of the opened project's files.
#pragma once

void vInstallProjectServices();
