/*
 * Passes the command line to runEntry and returns its status unchanged.
 */
#include "app/entry.h"

int main(int argc, char** argv) { return ondivar::runEntry(argc, argv); }
