/*
 * Passes the command line to run_application() and returns its exit code.
 */
#include "prog/app.h"

int main(int argc, char** argv)
{
    return kiv::prog::run_application(argc, argv);
}
