// Connects the renaming repairs to the repair command: the loader of the
// renaming-modifications policy that the option code calls, and the state
// that the Modify_Renaming repair reads for the rest of the run.
#pragma once

namespace Renaming_Services {

// Start-up: an unloaded renaming-modifications policy, the hooks in place.
void Initialize();
// Tear-down: the hooks withdrawn, the policy forgotten.
void Finalize();

}  // namespace Renaming_Services
