// Connects the program model to the modules that ask questions about the
// compiled program through interfaces of their own: the repair command's
// program library, the environment's unit-file questions and the update
// engine's compiled-unit test. It sits with the command, which puts the
// modules together; started and torn down with the other modules.
#pragma once

namespace Program_Model_Services {

// Installs the program model's answers.
void Initialize();
// Withdraws them and closes the program library.
void Finalize();

}  // namespace Program_Model_Services
