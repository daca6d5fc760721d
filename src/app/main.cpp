/*
 * Hands the command line to RunTessarin and returns its exit code.
 */
#include "app/run_tessarin.h"

int main(int argc, char** argv) {
    return tessarin::RunTessarin(argc, argv);
}
