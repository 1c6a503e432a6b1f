/*
 * Hands the command line to BaselineRatio::RunBenchmarks and exits with its result.
 */
#include "BaselineRatio.h"

int main(int argc, char** argv) { return BaselineRatio::RunBenchmarks(argc, argv); }
