/*
 * Hands the arguments over and returns the status as exit code.
 */
#include "toolkit/ToolkitCompositionRoot.h"

int main(int argc, char** argv)
{
    return ToolkitCompositionRoot::run(argc, argv);
}
