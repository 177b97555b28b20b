// The default names of the setup file, the clue list file and the matrix
// file, derived from the data file's name.
#pragma once

void default_setup_name();
void default_output_names();
// Ends the program (status 2) when an output file would overwrite the data
// file or the setup file.
void check_output_names();
