#pragma once

// Whether the command line asks for the saver: "/S" first, in any letter case.
bool SaverMode();

// Creates the forms for the mode the command line asks for and runs the loop.
void Vorlanta();
