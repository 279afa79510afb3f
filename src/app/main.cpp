/*
 * Hands the process arguments to CompositionRoot::run and exits with its result.
 */
#include "app/CompositionRoot.h"

int main(int argc, char** argv)
{
    return CompositionRoot::run(argc, argv);
}
