#include "cli/cli.h"

int main(int argc, char** argv) { return mzrw::cli::runCli(argc, argv); }
