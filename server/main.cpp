/*
 * Passes the arguments after the program's name to BackendMain.
 */
#include "Cli.h"

int main(int argc, char** argv) { return BackendMain({argv + 1, argv + argc}); }
