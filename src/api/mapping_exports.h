#pragma once

namespace cvn {

// Lets go of held keys when the process ends without CvnShutdown. Only for the module entry.
void ReleaseInputAtProcessExit();

}  // namespace cvn
