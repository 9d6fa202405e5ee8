// Connects the program model to the modules below it that ask questions
// about the compiled program: the repair command's program library, the
// environment's unit-file questions and the update engine's compiled-unit
// test. Started and torn down with the other modules of the command.
#pragma once

namespace Program_Model_Services {

// Installs the program model's answers.
void Initialize();
// Withdraws them and closes the program library.
void Finalize();

}  // namespace Program_Model_Services
