// Connects the log to the configuration it reads when it writes: the log
// sits below the configuration, so the source of its settings (the analysis
// switches, the configuration-policy directory and the version texts, read
// as they stand at each question) is installed from here at start-up.
#pragma once

namespace Log_Settings_Source {

// Installs the source into Log_Settings; Disconnect removes it.
void Connect();
void Disconnect();

}  // namespace Log_Settings_Source
