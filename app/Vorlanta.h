#pragma once

// Creates the forms for the mode the command line asks for and runs the loop.
void Vorlanta();
