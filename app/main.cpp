/*
 * Hands the command line to runCalculator() and returns its exit code.
 */
#include "application.h"

int main(int argc, char **argv)
{
    return runCalculator(argc, argv);
}
