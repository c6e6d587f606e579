#pragma once
// Starting the toolkit's platform plugin, with one honest line when it fails.
#include <QtGlobal>

// Collects what the platform plugin says while the application object is
// built, so that a failure becomes one line naming its real cause (a display
// that cannot be opened, or the plugin and its own reason) and exit status 1,
// instead of the toolkit's page of advice and a core dump.
// With a refused argument already told (status 2), a failed start adds
// nothing to that line and ends with its status.
void watch_platform_start(int refused_status = 0);
// The application object is built: the collected messages go, as they would
// have, to the handler installed before (app/message_output.h).
void platform_start_finished();
