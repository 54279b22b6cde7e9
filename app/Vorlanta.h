#pragma once

// Whether to run the saver: always inside a host saver's window, else when the
// command line asks for it with "/S" first, in any letter case.
bool SaverMode();

// Creates the forms for the mode the command line asks for and runs the loop.
void Vorlanta();
